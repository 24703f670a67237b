// The reader that runs k rows ahead of the rows being written: what the
// pre-roll feeds, what each row of the walk is handed, and the last row
// repeated once the file has run out.
#include <string>

#include "libs/reader/ahead_feeder.h"
#include "reader_fixture.h"

namespace {

class AheadFeederTest : public ReaderTest {
protected:
    // rows data rows a, b, c, ... under a header, CRLF line ends.
    std::string file(int rows) {
        std::string text = "% survey\r\n% name value\r\n";
        for (int r = 0; r < rows; ++r) text += std::string(1, static_cast<char>('a' + r)) + " " + std::to_string(r + 1) + "\r\n";
        return write("rows" + std::to_string(rows) + ".dat", text);
    }
    // The number of the row named by its letter ("c" is row 3).
    static std::string number(IDataReader& r) { return std::to_string(r.GetField(1)[0] - 'a' + 1); }
};

TEST_F(AheadFeederTest, PreRollThenOneRowPerRowWithTheLastRowRepeated) {
    struct Case {
        int rows;
        int64_t k;
        const char* preRolled;  // field 1 of each row fed before the walk
        const char* handed;     // field 1 of the row handed to each row of the walk
    };
    const Case cases[] = {
        {5, 0, "", "abcde"},      {5, 2, "ab", "cdeee"},   {5, 5, "abcde", "eeeee"},
        {3, 5, "abccc", "ccc"},   {1, 3, "aaa", "a"},      {0, 2, "", ""},
        {5, -1, "", "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, k " << c.k);
        ReaderHolder<IDataReader> rows(create()), ahead(create());
        const std::string path = file(c.rows);
        ASSERT_TRUE(rows->Open(path.c_str()) && ahead->Open(path.c_str()));
        tess::AheadFeeder feeder(*ahead.get());
        std::string fed, handed;
        feeder.preRoll(c.k, [&](IDataReader& r) {
            fed += r.GetField(1);
            EXPECT_EQ(std::string(r.GetField(0)), number(r));
        });
        EXPECT_EQ(fed, c.preRolled);
        if (rows->MoveFirst()) {
            do {
                IDataReader& r = feeder.next();
                handed += r.GetField(1);
                // The whole row is split, and a repeated last row keeps its
                // own row number.
                EXPECT_EQ(std::string(r.GetField(2)), number(r));
                EXPECT_EQ(std::string(r.GetField(0)), number(r));
            } while (rows->MoveNext());
        }
        EXPECT_EQ(handed, c.handed);
    }
}

TEST_F(AheadFeederTest, SkipPassesRowsOverAndStopsOnTheLast) {
    const std::pair<int64_t, const char*> cases[] = {{0, "abcde"}, {2, "cdeee"}, {4, "eeeee"}, {9, "eeeee"},
                                                     {int64_t{1} << 62, "eeeee"}};
    const std::string path = file(5);
    for (auto [k, expected] : cases) {
        SCOPED_TRACE(k);
        ReaderHolder<IDataReader> ahead(create());
        ASSERT_TRUE(ahead->Open(path.c_str()));
        tess::AheadFeeder feeder(*ahead.get());
        feeder.skip(k);
        std::string handed;
        for (int r = 0; r < 5; ++r) {
            IDataReader& row = feeder.next();
            handed += row.GetField(1);
            EXPECT_EQ(std::string(row.GetField(0)), number(row));
        }
        EXPECT_EQ(handed, expected);
    }
}

}  // namespace
