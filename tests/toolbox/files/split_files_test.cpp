// 分割式文件分解 and 文件分解: sections to files or to the standard form,
// names taken from the files kept in their folder and off the inputs, and
// bytes, rows and sections cut into ranges and parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "libs/common/command.h"
#include "toolbox/files/file_inputs.h"
#include "toolbox/files/split_files.h"
#include "toolbox/spatial/spatial_fixture.h"

namespace {

using namespace std::string_literals;
using Files = std::map<std::string, std::string>;  // file name in the test's folder -> bytes

class SplitFiles : public spatial_test::SpatialTest {
protected:
    // Every file of the test's folder but those named in skip.
    Files folder(const std::vector<std::string>& skip) const {
        // The map sorts by name, so the order in which the directory is listed does not matter.
        // Comparing the whole map also catches a file too many, not just a missing or wrong one.
        // Subfolders are left out, which the tests below rely on.
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (std::find(skip.begin(), skip.end(), name) == skip.end() && entry.is_regular_file())
                files[name] = read(name);
        }
        return files;
    }

    tess::RecordingFeedback feedback;
};

// A numbered comment line such as %1 A opens a section; the comment lines and rows up to the next
// one belong to it.
const std::string kTwoSections = "%1 A\r\n% x y\r\n1 2\r\n%2 B\r\n% x y\r\n3 4\r\n";

// Column 2 of the line %1 A is A, the name a section gets under name mode 2. The head settings
// choose the line put before the rows: 1 repeats the section's first comment line, 2 its last, and
// 4 takes the typed text behind a percent sign.
brackwell::SepSubParams sepSub(const std::string& path, int processing, int nameMode) {
    brackwell::SepSubParams p;
    p.path = path;
    p.processing = processing;
    p.nameMode = nameMode;
    p.nameColumn = 2;
    p.firstHead = 2;
    p.otherHead = 2;
    return p;
}

TEST_F(SplitFiles, SepSubCutsSectionsIntoFilesOrTheStandardForm) {
    struct Case {
        const char* what;
        std::string input;  // written as "s.txt"
        int processing, nameMode, firstHead, otherHead;
        std::string manual;
        Files expected;
    };
    // Processing 1 writes a file for each section, 2 puts them all into s_Seped.txt, each opened
    // by a line with its number and name. So in the standard form %1 A stands twice: once as the
    // added opener and once as the section's own comment line, followed by % x y and its repeat as
    // the head.
    const Case cases[] = {
        {"by the first comment line", kTwoSections, 1, 2, 2, 2, "",
         {{"A.txt", "%1 A\r\n% x y\r\n% x y\r\n1 2\r\n"}, {"B.txt", "%2 B\r\n% x y\r\n% x y\r\n3 4\r\n"}}},
        {"standard form", kTwoSections, 2, 2, 2, 2, "",
         {{"s_Seped.txt", "%1 A\r\n%1 A\r\n% x y\r\n% x y\r\n1 2\r\n%2 B\r\n%2 B\r\n% x y\r\n% x y\r\n3 4\r\n"}}},
        {"a typed first head", kTwoSections, 2, 2, 4, 2, "t v",
         {{"s_Seped.txt", "%1 A\r\n%1 A\r\n% x y\r\n% t v\r\n1 2\r\n%2 B\r\n%2 B\r\n% x y\r\n% x y\r\n3 4\r\n"}}},
        // The first section has no comment lines; its head goes before its rows.
        {"body lines first, numbered names", "1 2\r\n%2 B\r\n3 4\r\n", 2, 1, 1, 4, "x",
         {{"s_Seped.txt", "%1 s_Sub1\r\n% x\r\n1 2\r\n%2 s_Sub2\r\n%2 B\r\n% x\r\n3 4\r\n"}}},
        {"numbered names, one file each", kTwoSections, 1, 1, 2, 2, "",
         {{"s_Sub1.txt", "%1 A\r\n% x y\r\n% x y\r\n1 2\r\n"}, {"s_Sub2.txt", "%2 B\r\n% x y\r\n% x y\r\n3 4\r\n"}}},
        // A comment block at the end is a section without rows, with its head line.
        {"a trailing comment block", "%1 A\r\n1 2\r\n%2 T\r\n", 1, 2, 1, 1, "",
         {{"A.txt", "%1 A\r\n%1 A\r\n1 2\r\n"}, {"T.txt", "%2 T\r\n%2 T\r\n"}}},
        // LF-only lines come out with CRLF; a name field beyond the line is Penwold's "0_2".
        {"a section line without a name", "%1\n1 2\n", 1, 2, 1, 1, "", {{"0_2.txt", "%1\r\n%1\r\n1 2\r\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison below takes in the whole folder, so outputs of the case before, such as
        // A.txt, would count as unexpected files.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        brackwell::SepSubParams p = sepSub(write("s.txt", c.input), c.processing, c.nameMode);
        p.firstHead = c.firstHead;
        p.otherHead = c.otherHead;
        p.manualHead = c.manual;
        EXPECT_TRUE(brackwell::runFileSepSub(p, feedback));
        EXPECT_EQ(folder({"s.txt"}), c.expected);
        // The input lies in the folder the outputs go to, so its bytes are checked as well.
        EXPECT_EQ(read("s.txt"), c.input);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

// Names from the file stay in the chosen folder and never overwrite an
// input, a list or a file this run already wrote: those get "_<section>".
TEST_F(SplitFiles, NamesFromContentStayInTheFolderAndOffTheInputs) {
    struct Case {
        const char* what;
        int kind;  // 0 分割式文件分解, 3 文件分解's sections
        Files inputs;
        std::string chosen;
        Files expected;  // the new files
    };
    // The slash of ../x becomes an underscore, which keeps the file in the folder. The suffix
    // counts within the section's own input: the A of q.txt is that file's first section and
    // becomes A_1, while the second A of one file becomes A_2. For kind 3 the numbered line is not
    // copied, and sections without a column-name line take over % x from the first.
    const Case cases[] = {
        {"a name leading up", 0, {{"s.txt", "%1 ../x\r\n1 2\r\n"}}, "s.txt", {{".._x.txt", "%1 ../x\r\n%1 ../x\r\n1 2\r\n"}}},
        {"a name twice", 0, {{"s.txt", "%1 A\r\n1\r\n%2 A\r\n2\r\n"}}, "s.txt",
         {{"A.txt", "%1 A\r\n%1 A\r\n1\r\n"}, {"A_2.txt", "%2 A\r\n%2 A\r\n2\r\n"}}},
        {"the input's own name", 0, {{"A.txt", "%1 A\r\n1 2\r\n"}}, "A.txt", {{"A_1.txt", "%1 A\r\n%1 A\r\n1 2\r\n"}}},
        {"the same name in two inputs of a list", 0,
         {{"l.lst", "p.txt\r\nq.txt\r\n"}, {"p.txt", "%1 A\r\n1\r\n"}, {"q.txt", "%1 A\r\n2\r\n"}}, "l.lst",
         {{"A.txt", "%1 A\r\n%1 A\r\n1\r\n"}, {"A_1.txt", "%1 A\r\n%1 A\r\n2\r\n"}}},
        {"sections: the input's name and a name twice", 3, {{"B.txt", "%1 B\r\n% x\r\n1\r\n%2 C\r\n2\r\n%3 C\r\n3\r\n"}},
         "B.txt", {{"B_1.txt", "% x\r\n1\r\n"}, {"C.txt", "% x\r\n2\r\n"}, {"C_3.txt", "% x\r\n3\r\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path());
        // The inputs go one level down so that a name leading up would land in the test's folder,
        // where the last check of the loop would find it.
        std::filesystem::create_directories(dir.path() + "/in");
        std::vector<std::string> names;
        for (const auto& [name, bytes] : c.inputs) {
            write("in/" + name, bytes);
            names.push_back(name);
        }
        const std::string chosen = path("in/" + c.chosen);
        const bool list = c.chosen == "l.lst";
        if (c.kind == 0) {
            brackwell::SepSubParams p = sepSub(chosen, 1, 2);
            // The list holds bare file names, which are found beside the list itself.
            p.inputs = list ? brackwell::Inputs::List : brackwell::Inputs::OneFile;
            // Both heads repeat the first comment line, hence the doubled %1 A lines expected
            // above.
            p.firstHead = p.otherHead = 1;
            EXPECT_TRUE(brackwell::runFileSepSub(p, feedback));
        } else {
            brackwell::SubParams p;
            p.path = chosen;
            p.kind = 3;
            EXPECT_TRUE(brackwell::runFileSub(p, feedback));
        }
        Files made;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/in")) {
            const std::string name = entry.path().filename().string();
            // Names of inputs are kept out of the new files; whether an input was overwritten is
            // checked by its bytes below.
            if (!c.inputs.count(name)) made[name] = read("in/" + name);
        }
        EXPECT_EQ(made, c.expected);
        for (const auto& [name, bytes] : c.inputs) EXPECT_EQ(read("in/" + name), bytes) << name;
        EXPECT_EQ(folder({}), Files{}) << "nothing beside the chosen folder";
    }
    EXPECT_TRUE(feedback.failures.empty());
}

// The values run upwards from first, so a cut at a wrong offset shows in the bytes: in
// bytesFrom(10, 6) the third byte is 12, and bytes 3 to 5 equal bytesFrom(12, 3).
std::string bytesFrom(int first, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>(first + i);
    return s;
}

// Both ends are included: rows(101, 300) has 200 rows, and a first beyond last gives an empty
// text.
std::string rows(int first, int last) {
    std::string s;
    for (int i = first; i <= last; ++i) s += std::to_string(i) + "\r\n";
    return s;
}

// Expectations checked with dd (ranges), split -n (near-equal parts) and
// sed -n (rows).
TEST_F(SplitFiles, FileSubCutsBytesRowsAndSections) {
    // Kind 1 cuts bytes, 2 rows, 3 sections. Extract 1 takes the range from..to, 2 joins the parts
    // from..to in one file, 3 writes each part to its own. Split 1 makes parts of size units, 2
    // makes count near-equal parts, and 3 deals out groups of size units, count to each part in
    // turn.
    struct Case {
        const char* what;
        std::string input;  // written as "f.dat"
        int kind, extract;
        int64_t from, to;
        int split;
        int64_t size, count;
        Files expected;
    };
    const std::string header = "% h\r\n";
    // Near-equal parts give the remainder to the first ones: 10 bytes in 4 parts are 3, 3, 2 and
    // 2, so parts 2 to 3 start at offset 3 and hold 5 bytes. With 3 bytes in 5 parts, the two
    // empty parts get no file. Alternating with size 4 and count 2 makes 4 / 2 = 2 parts, and
    // bytes 0, 1, 4, 5 go to the first. Rows are counted without the header, which is repeated in
    // each part.
    const Case cases[] = {
        {"bytes 3..5", bytesFrom(10, 6), 1, 1, 3, 5, 1, 1, 1, {{"f_Sub.dat", bytesFrom(12, 3)}}},
        {"bytes from after to", bytesFrom(10, 6), 1, 1, 5, 3, 1, 1, 1, {{"f_Sub.dat", ""}}},
        {"4 parts of 10 bytes", bytesFrom(0, 10), 1, 3, 1, 1, 2, 1, 4,
         {{"f_Sub1.dat", bytesFrom(0, 3)}, {"f_Sub2.dat", bytesFrom(3, 3)}, {"f_Sub3.dat", bytesFrom(6, 2)},
          {"f_Sub4.dat", bytesFrom(8, 2)}}},
        {"5 parts of 3 bytes", bytesFrom(0, 3), 1, 3, 1, 1, 2, 1, 5,
         {{"f_Sub1.dat", bytesFrom(0, 1)}, {"f_Sub2.dat", bytesFrom(1, 1)}, {"f_Sub3.dat", bytesFrom(2, 1)}}},
        {"parts 2..3 of 4", bytesFrom(0, 10), 1, 2, 2, 3, 2, 1, 4, {{"f_Sub.dat", bytesFrom(3, 5)}}},
        {"alternating groups of 4, 2 a part", bytesFrom(0, 8), 1, 3, 1, 1, 3, 4, 2,
         {{"f_Sub1.dat", "\x00\x01\x04\x05"s}, {"f_Sub2.dat", "\x02\x03\x06\x07"s}}},
        {"alternating, part 2 only", bytesFrom(0, 8), 1, 2, 2, 2, 3, 4, 2, {{"f_Sub.dat", "\x02\x03\x06\x07"s}}},
        {"parts of 3 bytes", bytesFrom(0, 7), 1, 3, 1, 1, 1, 3, 1,
         {{"f_Sub1.dat", bytesFrom(0, 3)}, {"f_Sub2.dat", bytesFrom(3, 3)}, {"f_Sub3.dat", bytesFrom(6, 1)}}},
        {"rows of parts 2..3 of 100", header + rows(1, 400), 2, 2, 2, 3, 1, 100, 1, {{"f_Sub.dat", header + rows(101, 300)}}},
        {"rows, parts of 2", header + rows(1, 5), 2, 3, 1, 1, 1, 2, 1,
         {{"f_Sub1.dat", header + rows(1, 2)}, {"f_Sub2.dat", header + rows(3, 4)}, {"f_Sub3.dat", header + rows(5, 5)}}},
        {"rows in 2 near-equal parts", header + rows(1, 5), 2, 3, 1, 1, 2, 1, 2,
         {{"f_Sub1.dat", header + rows(1, 3)}, {"f_Sub2.dat", header + rows(4, 5)}}},
        {"rows alternating", header + rows(1, 6), 2, 3, 1, 1, 3, 3, 1,
         {{"f_Sub1.dat", header + "1\r\n4\r\n"}, {"f_Sub2.dat", header + "2\r\n5\r\n"}, {"f_Sub3.dat", header + "3\r\n6\r\n"}}},
        {"sections", "%1 A\r\n% x y\r\n1 2\r\n%2 B\r\n3 4\r\n", 3, 1, 1, 1, 1, 1, 1,
         {{"A.dat", "% x y\r\n1 2\r\n"}, {"B.dat", "% x y\r\n3 4\r\n"}}},
        {"sections after body lines", "1 2\r\n%2 B\r\n3 4\r\n", 3, 1, 1, 1, 1, 1, 1,
         {{"f_Sub1.dat", "1 2\r\n"}, {"B.dat", "3 4\r\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        brackwell::SubParams p;
        p.path = write("f.dat", c.input);
        p.kind = c.kind;
        p.extract = c.extract;
        p.from = c.from;
        p.to = c.to;
        p.split = c.split;
        p.size = c.size;
        p.count = c.count;
        EXPECT_TRUE(brackwell::runFileSub(p, feedback));
        EXPECT_EQ(folder({"f.dat"}), c.expected);
    }
    // The feedback is shared by the cases, so one check after the loop covers them all, the empty
    // range from 5 to 3 included.
    EXPECT_TRUE(feedback.failures.empty());
}

// More parts than files are kept open: the parts beyond take further passes.
TEST_F(SplitFiles, AlternatingIntoMorePartsThanOpenFiles) {
    std::string input;
    // With 1200 bytes, groups of 600 and one byte a part, part k gets bytes k and k + 600. As 600
    // is no multiple of 26, the two letters differ: part 1 holds a and c, so a part that lost its
    // first byte or took it twice shows.
    for (int i = 0; i < 1200; ++i) input += static_cast<char>('a' + i % 26);
    brackwell::SubParams p;
    p.path = write("f.dat", input);
    p.extract = 3;
    p.split = brackwell::PartCut::Alternating;
    p.size = 600;
    p.count = 1;
    ASSERT_TRUE(brackwell::runFileSub(p, feedback));
    const Files made = folder({"f.dat"});
    // The lookups below throw on a missing name, so a wrong number of files ends the test here.
    ASSERT_EQ(made.size(), 600u);
    // The first and last part and two neighbours in between: a part written in a later pass must
    // hold its bytes just as one from the first does.
    for (int part : {1, 256, 257, 600})
        EXPECT_EQ(made.at("f_Sub" + std::to_string(part) + ".dat"), input.substr(part - 1, 1) + input.substr(part + 599, 1));
}

TEST_F(SplitFiles, PartSizesOfZeroAreRefusedAndAPartThatCannotBeCreatedEndsTheSplit) {
    const std::string input = write("f.dat", "abcdef");
    struct Case {
        int split;
        int64_t size, count;
    };
    // Each way of cutting is tried with a number it depends on: size for 1, count for 2, and both
    // for 3. Zero and a negative count are refused alike.
    for (const Case& c : {Case{1, 0, 1}, Case{2, 1, 0}, Case{3, 4, -1}, Case{3, 0, 2}}) {
        tess::RecordingFeedback refused;
        brackwell::SubParams p;
        p.path = input;
        p.extract = 3;
        p.split = c.split;
        p.size = c.size;
        p.count = c.count;
        EXPECT_FALSE(brackwell::runFileSub(p, refused));
        EXPECT_EQ(refused.failures, std::vector<std::string>{brackwell::kBadPartSizeText});
        // The refusal comes before any output is created, so not even an empty part is left
        // behind.
        EXPECT_EQ(folder({"f.dat"}), Files{});
    }

    // Part 2's name is taken by a folder: its bytes go nowhere, and no part follows.
    std::filesystem::create_directories(path("f_Sub2.dat"));
    // The split stays at its default, parts of a given size, so abcdef would become ab, cd and ef.
    brackwell::SubParams p;
    p.path = input;
    p.extract = 3;
    p.size = 2;
    EXPECT_FALSE(brackwell::runFileSub(p, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{path("f_Sub2.dat") + brackwell::kBytesWriteFailedText});
    // The part finished before the failure stays, and ef is not written. The folder named
    // f_Sub2.dat is no regular file and so is not listed.
    EXPECT_EQ(folder({"f.dat"}), (Files{{"f_Sub1.dat", "ab"}}));
}

}  // namespace
