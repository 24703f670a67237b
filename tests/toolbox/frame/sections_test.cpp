// The section walker: where sections begin and end, their names and row
// numbers, and going back to a section's start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"
#include "toolbox/frame/operation.h"
#include "toolbox/frame/sections.h"

namespace {

// Drives the section walker over small files and the three-section test file, turning what it
// yields into plain values that compare with ==. The fixture's walk opens a path through an
// Operation, loops nextSection and nextRow, and can rewind in mid-section and again after the last
// row to show that nothing changes. The remaining tests set the walker against a row-by-row read
// of the same file, and leave sections before their end. Each collected row is a string of file
// line, row number and text, so one comparison covers position, numbering and content.
struct Section {
    std::string name;
    bool endedAtComment = false;
    std::vector<std::string> rows;  // "line:row number:text"

    bool operator==(const Section&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Section& s) {
    os << s.name << (s.endedAtComment ? " (comment)" : "") << " [";
    for (const std::string& r : s.rows) os << r << "; ";
    return os << "]";
}

std::string rowOf(IDataReader& reader) {
    return std::to_string(reader.GetLineNo()) + ":" + reader.GetField(0) + ":" + reader.GetLine();
}

class Sections : public ::testing::Test {
protected:
    // Every section of the file, walked once, or twice with a rewind after
    // its first row and again after its last.
    std::vector<Section> walk(const std::string& path, bool twice) {
        std::vector<Section> sections;
        brackwell::Operation op("Fun_ExampleCopy", feedback);
        EXPECT_TRUE(op.forEachInput(path, brackwell::Inputs::OneFile, [&](brackwell::Input& in) {
            // The factory gives the walker a second reader, which rewind depends on; a walker
            // built without one answers false to rewind.
            brackwell::SectionWalker walker(in.reader, "title", [&] { return op.newReader(); });
            while (walker.nextSection()) {
                Section s{walker.name(), false, {}};
                // Compared before the section is pushed, so the list is still empty for the first
                // section and no longer for later ones.
                EXPECT_EQ(walker.isFirst(), sections.empty());
                // Rewinds with one row read and the section's end not yet reached. The rows
                // gathered below must still start at the first one. A section without rows skips
                // this, as nextRow is already false.
                if (twice && walker.nextRow()) {
                    EXPECT_TRUE(walker.rewind());
                }
                while (walker.nextRow()) s.rows.push_back(rowOf(in.reader));
                // Asked after nextRow has run out, when it is known whether a comment row or the
                // end of the file closed the section.
                s.endedAtComment = walker.endedAtComment();
                if (twice) {
                    EXPECT_TRUE(walker.rewind());
                    // The name is asked again too, so a rewind that slipped into the next
                    // section's name would break the comparison.
                    Section again{walker.name(), false, {}};
                    while (walker.nextRow()) again.rows.push_back(rowOf(in.reader));
                    again.endedAtComment = walker.endedAtComment();
                    EXPECT_EQ(again, s);
                }
                sections.push_back(s);
            }
            return true;
        }));
        return sections;
    }

    tess_test::TempDir dir{"tess_sections"};
    tess::RecordingFeedback feedback;
};

TEST_F(Sections, NamesRowsAndTheirNumbersPerSection) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Section> sections;
    };
    // The first section is named by the title handed to the walker, not by the header row. Comment
    // rows at the very end close the last section but open no further one: "% x, 1, %2 B, % x"
    // gives one section with endedAtComment set.
    const Case cases[] = {
        {"no comment rows", "% x y\n1 1\n2 2\n", {{"title", false, {"2:1:1 1", "3:2:2 2"}}}},
        {"header only", "% x y\n", {{"title", false, {}}}},
        {"ends among comment rows", "% x\n1\n%2 B\n% x\n", {{"title", true, {"2:1:1"}}}},
        {"a run of comment rows is one opener named by its first",
         "% x\n1\n%2 B\n%3 C\n2\n",
         {{"title", true, {"2:1:1"}}, {"B", false, {"5:1:2"}}}},
        {"an opener of the mark alone has no name", "% x\n1\n%\n2\n", {{"title", true, {"2:1:1"}}, {"", false, {"4:1:2"}}}},
        {"the mark after blanks opens too", "% x\n1\n  %2 B\n2\n", {{"title", true, {"2:1:1"}}, {"B", false, {"4:1:2"}}}},
        {"split-format file",
         tess_test::readAll(std::string(TESS_TEST_DATA) + "/toolbox/three_sections.dat"),
         {{"title", true, {"3:1:1 1", "4:2:2 2"}},
          {"East", true, {"7:1:3 3"}},
          {"South", false, {"9:1:4 4", "10:2:5 5", "11:3:6 6"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("f.dat", c.text);
        EXPECT_EQ(walk(path, false), c.sections);
        EXPECT_EQ(walk(path, true), c.sections);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Sections, TheWalkersRowsAreThoseOfAPlainWalk) {
    const std::string path = std::string(TESS_TEST_DATA) + "/toolbox/three_sections.dat";
    std::vector<std::string> plain, walked;
    // Drops the row number, which a plain read does not have: "3:1:1 1" becomes "3" plus ":1 1".
    // This works because the test file's rows hold no colon.
    for (const Section& s : walk(path, true))
        for (const std::string& r : s.rows) walked.push_back(r.substr(0, r.find(':')) + r.substr(r.rfind(':')));
    brackwell::Operation op("Fun_ExampleCopy", feedback);
    op.forEachInput(path, brackwell::Inputs::OneFile, [&](brackwell::Input& in) {
        if (in.reader.MoveFirst()) {
            do {
                in.reader.SplitLine();
                if (!brackwell::isCommentRow(in.reader))
                    plain.push_back(std::to_string(in.reader.GetLineNo()) + ":" + in.reader.GetLine());
            } while (in.reader.MoveNext());
        }
        return true;
    });
    EXPECT_EQ(walked, plain);
    // Keeps the comparison above from passing on two empty lists.
    EXPECT_EQ(plain.size(), 6u);
}

TEST_F(Sections, LeavingASectionEarlyMovesOnToTheNext) {
    const std::string path = std::string(TESS_TEST_DATA) + "/toolbox/three_sections.dat";
    brackwell::Operation op("Fun_ExampleCopy", feedback);
    op.forEachInput(path, brackwell::Inputs::OneFile, [&](brackwell::Input& in) {
        brackwell::SectionWalker walker(in.reader, "title");
        std::vector<std::string> firsts;
        // Takes one row per section, so nextSection itself has to pass over what is left, such as
        // "2 2" in the first section.
        while (walker.nextSection())
            if (walker.nextRow()) firsts.push_back(walker.name() + "=" + in.reader.GetLine());
        EXPECT_EQ(firsts, (std::vector<std::string>{"title=1 1", "East=3 3", "South=4 4"}));
        EXPECT_FALSE(walker.rewind());  // no second reader given
        return true;
    });
}

}  // namespace
