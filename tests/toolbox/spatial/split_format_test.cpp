// The split-format file: sections written by the writer and found again by
// the section walker from the file's top, with what Penwold's reader makes
// of the same file, and the ways a file may open its sections.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/output.h"
#include "spatial_fixture.h"
#include "toolbox/frame/operation.h"
#include "toolbox/frame/sections.h"
#include "toolbox/spatial/split_format.h"

namespace {

using Lines = std::vector<std::string>;

// What the walker reports for one section, held as plain texts so that whole files compare in one
// expectation.
struct Found {
    std::string name;
    Lines block;
    Lines rows;  // "row number:text"

    bool operator==(const Found&) const = default;
};

// Lets gtest print a mismatch readably; it has to share the namespace of `Found` to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Found& f) {
    os << f.name << " {";
    for (const std::string& l : f.block) os << l << "; ";
    os << "} [";
    for (const std::string& r : f.rows) os << r << "; ";
    return os << "]";
}

class SplitFormat : public spatial_test::SpatialTest {
protected:
    // Every section, each walked twice: once on, once again after a rewind.
    std::vector<Found> find(const std::string& path) {
        std::vector<Found> sections;
        brackwell::Operation op("Fun_TransClosed", feedback);
        EXPECT_TRUE(op.forEachInput(path, brackwell::Inputs::OneFile, [&](brackwell::Input& in) {
            // "first" is the name a section gets when body lines open it without a section line.
            // Starting at the file's top makes the leading comment lines the first section's block
            // instead of a skipped header.
            brackwell::SectionWalker walk(in.reader, "first", [&] { return op.newReader(); },
                                          brackwell::SectionWalker::Start::FileTop);
            // Walks from the current position to the section's end. Field 0 is the row number,
            // which restarts at 1 in each section, so putting it before the text checks the
            // numbering too.
            auto rows = [&] {
                Lines r;
                while (walk.nextRow()) r.push_back(std::string(in.reader.GetField(0)) + ":" + std::string(lineBytes(in.reader)));
                return r;
            };
            while (walk.nextSection()) {
                // Braced initializers are evaluated left to right, so the name and the block are
                // taken before `rows()` moves the reader on.
                Found f{walk.name(), walk.commentBlock(), rows()};
                EXPECT_TRUE(walk.rewind());
                // The second walk must give the same texts and the same numbers, and it leaves the
                // reader at the section's end again for `nextSection()`.
                EXPECT_EQ(rows(), f.rows) << "again after a rewind";
                sections.push_back(f);
            }
            return true;
        }));
        return sections;
    }

    tess::RecordingFeedback feedback;
};

TEST_F(SplitFormat, ThreeSectionsWrittenAreFoundAgainAndPenwoldSeesTheFirstSectionLineAsHeader) {
    // The qualification is needed: inside its own initializer the local `path` already hides the
    // fixture's method of that name.
    const std::string path = SplitFormat::path("three.dat");
    tess::OutputFile out;
    ASSERT_TRUE(out.create(path));
    // The column line passed here is written once, below the first section line; later sections
    // get their section line alone, as the expected bytes show.
    brackwell::SplitFormatWriter split(out, '%', "% X Y\r\n");
    EXPECT_EQ(split.beginSection("North"), 1);
    out.writeLine("1 1");
    out.writeLine("2 2");
    EXPECT_EQ(split.beginSection("East"), 2);
    out.writeLine("3 3");
    EXPECT_EQ(split.beginSection("South"), 3);
    out.writeLine("4 4");
    // The file is closed before it is read back, so that buffered lines are on disk.
    ASSERT_TRUE(out.close());
    EXPECT_EQ(read("three.dat"), "%1 North\r\n% X Y\r\n1 1\r\n2 2\r\n%2 East\r\n3 3\r\n%3 South\r\n4 4\r\n");

    EXPECT_EQ(find(path), (std::vector<Found>{{"North", {"%1 North", "% X Y"}, {"1:1 1", "2:2 2"}},
                                              {"East", {"%2 East"}, {"1:3 3"}},
                                              {"South", {"%3 South"}, {"1:4 4"}}}));

    brackwell::Operation op("Fun_TransClosed", feedback);
    op.forEachInput(path, brackwell::Inputs::OneFile, [&](brackwell::Input& in) {
        // Only the unbroken comment lines at the top count as header: "%1 North" and "% X Y", the
        // last of them being the column line. The section lines further down come out as data
        // rows, which is why sections need the walker.
        EXPECT_EQ(in.reader.GetHeaderCount(), 2);
        EXPECT_STREQ(in.reader.GetColumnLine(), "% X Y");
        Lines data;
        if (in.reader.MoveFirst()) {
            // `MoveFirst()` already stands on the first row, so the line is taken before each
            // `MoveNext()`.
            do data.emplace_back(in.reader.GetLine());
            while (in.reader.MoveNext());
        }
        EXPECT_EQ(data, (Lines{"1 1", "2 2", "%2 East", "3 3", "%3 South", "4 4"}));
        return true;
    });
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(SplitFormat, SectionsAsTheFileOpensThem) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Found> sections;
    };
    // Each case gives a file's text and the sections expected from it. In " ,%2 B" the comma
    // counts as a blank before the mark, yet the block keeps the line as it stands. In "%1
    // A\r\n\r\n1\r\n\r\n" the blank lines take row numbers of their own, giving "1:", "2:1" and
    // "3:".
    const Case cases[] = {
        {"a first body line opens section 1 without a section line",
         "1 1\r\n2 2\r\n%2 B\r\n3 3\r\n",
         {{"first", {}, {"1:1 1", "2:2 2"}}, {"B", {"%2 B"}, {"1:3 3"}}}},
        {"two section lines in a row are one section whose block holds both",
         "%1 A\r\n% x\r\n1\r\n%2 B\r\n%3 C\r\n2\r\n",
         {{"A", {"%1 A", "% x"}, {"1:1"}}, {"B", {"%2 B", "%3 C"}, {"1:2"}}}},
        {"blank lines are body lines, also right after a block",
         "%1 A\r\n\r\n1\r\n\r\n%2 B\r\n\n",
         {{"A", {"%1 A"}, {"1:", "2:1", "3:"}}, {"B", {"%2 B"}, {"1:"}}}},
        {"a name with a blank reads back as its first word", "%1 two words\r\n1\r\n", {{"two", {"%1 two words"}, {"1:1"}}}},
        {"the mark after blanks opens a block", "  %1 A\r\n1\r\n ,%2 B\r\n2\r\n",
         {{"A", {"  %1 A"}, {"1:1"}}, {"B", {" ,%2 B"}, {"1:2"}}}},
        {"a block at the end is a last section without rows", "%1 A\r\n1\r\n%2 B\r\n% x y\r\n",
         {{"A", {"%1 A"}, {"1:1"}}, {"B", {"%2 B", "% x y"}, {}}}},
        {"a section line of the mark alone has no name", "%\r\n1\r\n", {{"", {"%"}, {"1:1"}}}},
        {"an empty file is one section with nothing", "", {{"first", {}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the same file, and `find` has its operation and reader gone by the
        // time it returns.
        EXPECT_EQ(find(write("f.dat", c.text)), c.sections);
    }
    // One check is enough for all the cases, since the fixture's feedback keeps the failures of
    // every `find` above.
    EXPECT_TRUE(feedback.failures.empty());
}

}  // namespace
