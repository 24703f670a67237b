// IIR滤波 and 延时处理: the recursive filter from the first value, the rows
// shifted both ways with the first or last row repeated, the names of the
// new columns, and both commands through their dialogs.
#include "toolbox/compute/iir_delay.h"

#include "filters_fixture.h"
#include "toolbox/operations.h"

namespace compute_test {
namespace {

using brackwell::DelayParams;
using brackwell::IirParams;

TEST_F(FilterTest, TheRecursiveFilterStartsOnTheFirstValue) {
    struct Case {
        double k;
        std::vector<std::string> x;
        std::vector<std::string> y;  // scipy.signal.lfilter([k], [1, k - 1], x, zi=[(1 - k) * x[0]])
    };
    const Case cases[] = {
        {0.5, {"0.0", "2.0", "2.0"}, {"0.0", "1.0", "1.5"}},
        {1.0, {"0.00", "2.25", "-7.5"}, {"0.00", "2.25", "-7.50"}},
        {0.0, {"3", "2", "2"}, {"3", "3", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        IirParams p;
        p.path = dir.write("i.dat", columnFile(c.x));
        p.k = c.k;
        p.columns = {1};
        ASSERT_TRUE(brackwell::runIirProcess(p, feedback));
        const std::string out = output("i_IIR.dat");
        EXPECT_EQ(out.substr(0, out.find("\r\n")), "% x x_IIR");
        EXPECT_EQ(fieldsOf(out, 2), c.y);
    }
}

TEST_F(FilterTest, DelayRepeatsTheFirstRowAheadOrTheLastRowBehind) {
    struct Case {
        int64_t n;
        const char* appended;  // each row's two new fields
    };
    // A negative N whose size reaches the rows takes no row at all: each
    // field is the reader's placeholder for a missing one, "0_" and its column.
    const char* const missing = "0_1:0_2 0_1:0_2 0_1:0_2 0_1:0_2 0_1:0_2";
    const Case cases[] = {{2, "a:1 a:1 a:1 b:2 c:3"}, {-2, "c:3 d:4 e:5 e:5 e:5"}, {0, "a:1 b:2 c:3 d:4 e:5"},
                          {-4, "e:5 e:5 e:5 e:5 e:5"}, {-5, missing},          {-9, missing},
                          {9, "a:1 a:1 a:1 a:1 a:1"},  {INT64_MIN, missing}};
    const std::string path = dir.write("d.dat", "% n v\r\na 1\r\nb 2\r\nc 3\r\nd 4\r\ne 5\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        DelayParams p;
        p.path = path;
        p.rows = c.n;
        p.columns = {1, 2};
        ASSERT_TRUE(brackwell::runDelayProcess(p, feedback));
        const std::string out = output("d_Delay.dat");
        EXPECT_EQ(out.substr(0, out.find("\r\n")), "% n v n_D v_D");
        const std::vector<std::string> names = fieldsOf(out, 3), values = fieldsOf(out, 4);
        std::string got;
        for (size_t r = 0; r < names.size(); ++r) got += (r ? " " : "") + names[r] + ":" + values[r];
        EXPECT_EQ(got, c.appended);
    }
}

TEST_F(FilterTest, AFileWithoutAColumnLineGetsNoNames) {
    const std::string path = dir.write("h.dat", "1.5 x\r\n2.5 y\r\n");
    IirParams iir;
    iir.path = path;
    iir.k = 0.5;
    iir.columns = {1};
    ASSERT_TRUE(brackwell::runIirProcess(iir, feedback));
    EXPECT_EQ(output("h_IIR.dat"), "1.5 x 1.5\r\n2.5 y 2.0\r\n");
    DelayParams delay;
    delay.path = path;
    delay.rows = 1;
    delay.columns = {2};
    ASSERT_TRUE(brackwell::runDelayProcess(delay, feedback));
    EXPECT_EQ(output("h_Delay.dat"), "1.5 x x\r\n2.5 y x\r\n");
}

// A list of two files, one relative to the list's folder; the pick list of
// a list shows the list's own column names and no values.
TEST_F(FilterTest, DelayOfAListOfTwoFilesThroughItsDialogs) {
    fs::create_directories(dir.path() + "/sub");
    const std::string a = dir.write("sub/a.dat", "% t v\r\n1 10\r\n2 20\r\n3 30\r\n");
    const std::string b = dir.write("b.dat", "% t v\r\n7 70\r\n8 80\r\n");
    const std::string list = dir.write("runs.lst", "% t v\r\nsub/a.dat\r\n" + b + "\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, list);
        d.Choose(kCombo[1], 0);  // 1:文件集
        d.Type(kCombo[4], "-1");
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(quesmer_test::cells(d, kPickSources),
                  (std::vector<std::vector<std::string>>{{"1", "t", ""}, {"2", "v", ""}}));
        pickRows(d, {1});
    });
    Fun_DelayProcess();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"延时处理完成!"});
    EXPECT_EQ(output("sub/a_Delay.dat"), "% t v v_D\r\n1 10 20\r\n2 20 30\r\n3 30 30\r\n");
    EXPECT_EQ(output("b_Delay.dat"), "% t v v_D\r\n7 70 80\r\n8 80 80\r\n");
    EXPECT_EQ(ProgramFolder::setting("DelayProcess", "Com5"), "-1");
}

TEST_F(FilterTest, TheRecursiveFilterThroughItsDialogs) {
    const std::string path = dir.write("w.dat", "% t x\r\n1 4.00\r\n2 0.00\r\n3 8.00\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Choose(kCombo[1], 1);  // 2:单文件
        d.Type(kCombo[4], "0.25");
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(quesmer_test::cells(d, kPickSources)[1], (std::vector<std::string>{"2", "x", "4.00"}));
        pickRows(d, {1});
    });
    Fun_IIRProcess();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"IIR滤波处理完成!"});
    // y = 4; 0.25 * 0 + 0.75 * 4 = 3; 0.25 * 8 + 0.75 * 3 = 4.25
    EXPECT_EQ(output("w_IIR.dat"), "% t x x_IIR\r\n1 4.00 4.00\r\n2 0.00 3.00\r\n3 8.00 4.25\r\n");
    EXPECT_EQ(ProgramFolder::setting("IIRProcess", "Com5"), "0.25");
}

}  // namespace
}  // namespace compute_test
