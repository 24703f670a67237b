// Reads that run out of memory in the middle of a file, made through
// Penwold's seam: the reader ends the walk as at the end of the file, but
// says that it did not reach the end.
#include <string>

#include "read_failure.h"
#include "tests/libs/reader/reader_fixture.h"

namespace {

std::string tenRows() {
    std::string text = "% survey\n% t v\n";
    for (int i = 1; i <= 10; ++i) text += std::to_string(i) + " " + std::to_string(i * 10) + "\n";
    return text;
}

TEST_F(ReaderTest, AReadThatRunsOutOfMemoryEndsTheWalkAndIsReported) {
    const std::string path = write("ten.dat", tenRows());
    ReaderHolder<IDataReader> r(create());
    ASSERT_TRUE(r->Open(path.c_str()));
    EXPECT_FALSE(r->ReadFailed());
    ASSERT_EQ(r->MoveFirst(), 1);
    {
        // Rows 2 to 4 are read; the read of row 5 fails.
        tess_test::FailingLineRead seam(4);
        ASSERT_TRUE(seam.armed());
        const int64_t before = seam.failures();
        int64_t rows = 1;
        while (r->MoveNext()) ++rows;
        EXPECT_EQ(rows, 4);
        EXPECT_TRUE(r->ReadFailed());
        EXPECT_EQ(seam.failures(), before + 1);
        // What the end of a file leaves: the last row read stays current.
        EXPECT_STREQ(r->GetLine(), "4 40");

        // The reader stays failed until the next Open, and is counted once.
        ASSERT_EQ(r->MoveFirst(), 1);
        while (r->MoveNext()) {
        }
        EXPECT_STREQ(r->GetLine(), "10 100");
        EXPECT_TRUE(r->ReadFailed());
        EXPECT_EQ(seam.failures(), before + 1);
    }
    ASSERT_TRUE(r->Open(path.c_str()));
    EXPECT_FALSE(r->ReadFailed());
    EXPECT_EQ(r->GetRowCount(), 10);
}

// Open reads the header and three data lines: a failure there fails the open,
// which its caller reports, and counts as no lost read. A failure in the
// first move after it is the reader's.
TEST_F(ReaderTest, AFailedReadWhileOpeningFailsTheOpen) {
    const std::string path = write("ten.dat", tenRows());
    struct Case {
        int64_t failingRead;
        bool opens;
        bool moves;
    };
    const Case cases[] = {
        {1, false, false}, {3, false, false}, {5, false, false},  // header, first, third data line
        {6, true, false},                                         // MoveFirst's line 1
        {9, true, true},                                          // past MoveFirst
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingRead);
        ReaderHolder<IDataReader> r(create());
        tess_test::FailingLineRead seam(c.failingRead);
        const int64_t before = seam.failures();
        EXPECT_EQ(r->Open(path.c_str()), c.opens);
        if (!c.opens) {
            EXPECT_EQ(seam.failures(), before);
            ASSERT_TRUE(r->Open(path.c_str()));  // the reader is as good as new
            EXPECT_EQ(r->GetHeaderCount(), 2);
            EXPECT_STREQ(r->GetThirdLine(), "3 30");
            continue;
        }
        EXPECT_EQ(r->MoveFirst() != 0, c.moves);
        EXPECT_EQ(r->ReadFailed(), !c.moves);
        EXPECT_EQ(seam.failures(), before + (c.moves ? 0 : 1));
    }
}

}  // namespace
