// Rows held in memory keep their bytes, come out in any order with their
// line ends, and a cleared store takes new rows as a fresh one would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/common/output.h"
#include "libs/common/row_store.h"
#include "test_files.h"

namespace {

TEST(RowStore, RowsKeepTheirBytesAndAClearedStoreStartsOver) {
    tess::RowStore rows;
    const std::string withZero("a\0b", 3);
    for (const std::string& r : {std::string("first"), withZero, std::string()}) rows.add(r);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1], withZero);
    EXPECT_EQ(rows.line(2), "\r\n");

    rows.clear();
    EXPECT_TRUE(rows.empty());
    rows.add("again");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.line(0), "again\r\n");

    tess_test::TempDir dir("tess_row_store");
    rows.add("two");
    rows.add("three");
    tess::OutputFile out;
    ASSERT_TRUE(out.create(dir.path() + "/out.dat"));
    const std::vector<int64_t> order = {2, 0, 1, 2};
    EXPECT_TRUE(tess::writeRowsInOrder(out, rows, order));
    ASSERT_TRUE(out.close());
    EXPECT_EQ(tess_test::readAll(dir.path() + "/out.dat"), "three\r\nagain\r\ntwo\r\nthree\r\n");
}

}  // namespace
