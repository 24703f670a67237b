// The exports of 多配置统计量 and 时序区间统计: their pages, the chosen
// file, the conditions, the page of the quantity kind, then the core.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/quantity_stats.h"

namespace brackwell {
namespace {

constexpr char kRowConditionRow[] = "2 筛选条件 1:是 2:否\n";
constexpr char kValueConditionRow[] = "2 结果条件 1:是 2:否\n";

constexpr char kMutiDpositionNote[] =
    "\r点击\"确定\"下一步\r,配置设置.\r,条件筛选.\r,结果筛选.\r筛选条件,进行行条件筛选.\r结果条件,进行物理量结果筛选."
    "\r明细存储,把目标物理量添加到每行尾部.\rMid中位数,偶数个时取中间两数均值,该功能需分配数据内存排序."
    "\n2:3:1 2 3 5 6\n\n4 10 8;5 1 5;6 1 6;8 1 7\n5 1 1 3;6 1 1 4;2 1 1 2;2 2 1 2;2 3 1 2;2 5 1 2;2 6 1 2";
constexpr char kTimePartSequenceNote[] =
    "注:点击\"确定\"进入下一步.截取时序区间进行统计,每个时序行视为一个子文件,父文件支持智能文件集.";
constexpr char kTimePartStatNote[] =
    "\r点击\"确定\"下一步\r,配置设置.\r,条件筛选.\r,结果筛选.\r筛选条件,进行行条件筛选.\r结果条件,进行物理量结果筛选."
    "\rMid中位数,偶数个时取中间两数均值,该功能需分配数据内存排序."
    "\n2:3:1 2 3 5\n\n4 10 7;5 1 5;6 1 6;\n5 1 1 3;6 1 1 4;2 1 1 2;2 2 1 2;2 3 1 2;2 5 1 2";

// The page that says where the quantities come from, for every kind but
// the single column. Each kind keeps its page in a section of its own:
// firstSection for the position errors, then the columns, the expressions,
// the single position error and the single expression.
struct KindPage {
    int firstSection;  // 2 for 多配置统计量, 3 for 时序区间统计
    // Shown for the kind Expression alone; each export passes its own because their example lines
    // differ.
    const char* expressionNote;
};

// Asks the one further page a quantity kind needs and copies its answers into s. Both exports call
// it last before the core, after the conditions. False means the page was not accepted, and s is
// then left as it came in.
bool askKindPage(Pages& pages, const KindPage& k, const std::string& chosenPath, QuantitySource& s) {
    // The column of this kind was already read from the main page into s.single.valueColumn, so
    // there is nothing left to ask.
    if (s.kind == QuantityKind::SingleColumn) return true;
    // SingleColumn has no page and so takes no section: the kinds after it move down by one more
    // to close the gap. A kind valued 5 gives 5 - 2 = 3, which with a firstSection of 2 is section
    // 5.
    const int offset =
        s.kind < QuantityKind::SingleColumn ? static_cast<int>(s.kind) - 1 : static_cast<int>(s.kind) - 2;
    const bool positionError = s.kind == QuantityKind::PositionError || s.kind == QuantityKind::SinglePositionError;
    // The single expression is typed into the second file field, which is why its page needs the
    // two-file form.
    Page page(s.kind == QuantityKind::SingleExpression ? Page::Form::TwoFiles : Page::Form::OneFile);
    page.section(k.firstSection + offset);
    // The single kinds show the chosen file, its columns in the pickers.
    const std::string fixedFile = "-3 文件 " + chosenPath;
    // The row numbers chosen here are the keys by which the second switch reads the answers, so
    // both must change together. The name sits on row 1 for position errors because row 2 is taken
    // by the coordinate mode there; columns and expressions have it on row 2.
    switch (s.kind) {
    case QuantityKind::PositionError:
        page.file("1 配置文件")
            .row(1, "-1 Name 1")
            .row(5, "-1 X1列号 2")
            .row(6, "-1 Y1列号 3")
            .row(8, "-1 X2列号 4")
            .row(9, "-1 Y2列号 5")
            .note("注:求解P2-P1的定位误差;文件每行表一种误差配置,如\"inserr 2 3 7 8\".\n4:5:2;4:6:2");
        break;
    case QuantityKind::Column:
        page.file("1 配置文件")
            .row(2, "-1 Name 1")
            .row(5, "-1 列号 2")
            .note("注:文件每行表一种列号配置,如\"grav 23\".");
        break;
    case QuantityKind::Expression:
        page.file("1 配置文件").row(2, "-1 Name 1").row(5, "-1 表达式 2").note(k.expressionNote);
        break;
    case QuantityKind::SinglePositionError:
        page.file(fixedFile)
            .row(1, "1 Name InsErr")
            .row(5, "-1 X1列号")
            .row(6, "-1 Y1列号")
            .row(8, "-1 X2列号")
            .row(9, "-1 Y2列号")
            .note("注:求解P2-P1的定位误差.\n4:5:2;4:6:2");
        break;
    case QuantityKind::SingleExpression:
        // Row 2 only shows the column numbers to write the expression with; its answer is not read
        // back.
        page.file(fixedFile)
            .row(1, "1 Name Var")
            .row(2, "-1 列号示范")
            .file2("-1 表达式 ")
            .note("注:直接取表达式,如\"X1+2*X4\".");
        break;
    case QuantityKind::SingleColumn: break;
    }
    // Added once for both position error kinds, and read back under the same test below.
    if (positionError) page.row(2, kThreeModeRow).row(4, kErrorModeRow);
    if (!pages.ask(page)) return false;

    // Set for the single kinds as well, whose quantity itself comes from s.single.
    s.configPath = page.path();
    if (positionError) {
        s.mode = coordinateModeOf(ModeRow::ThreeModes, page.integer(2));
        s.errorMode = errorModeOf(page.integer(4));
    }
    switch (s.kind) {
    case QuantityKind::PositionError:
        s.nameColumn = page.column(1);
        s.x1Column = page.column(5);
        s.y1Column = page.column(6);
        s.x2Column = page.column(8);
        s.y2Column = page.column(9);
        break;
    case QuantityKind::Column:
    case QuantityKind::Expression:
        s.nameColumn = page.column(2);
        // For Column this configuration column holds a column number, for Expression the text of
        // an expression.
        s.valueColumn = page.column(5);
        break;
    case QuantityKind::SinglePositionError:
        s.single.name = page.text(1);
        s.single.x1Column = page.column(5);
        s.single.y1Column = page.column(6);
        s.single.x2Column = page.column(8);
        s.single.y2Column = page.column(9);
        break;
    case QuantityKind::SingleExpression:
        s.single.name = page.text(1);
        // The second file field carries the expression here, not a path.
        s.single.expression = page.path2();
        break;
    case QuantityKind::SingleColumn: break;
    }
    return true;
}

}  // namespace
}  // namespace brackwell

using namespace brackwell;

// Asks the main page, the conditions and the page of the kind in turn, and runs the core only once
// all are answered. Leaving at any stage returns before runMutiDposition, so no output has been
// started.
TESS_C_EXPORT void Fun_MutiDposition() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_MutiDposition", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRowListFirst)
        .row(2, kQuantityKindRow)
        .row(3, "-1 列号")
        .row(4, kStatKindRow)
        .row(5, kRowConditionRow)
        .row(6, kValueConditionRow)
        .row(7, kGainRow)
        .row(8, "2 明细存储 1:Yes 2:No\n")
        .row(9, "1 小数位 3")
        .note(kMutiDpositionNote);
    if (!pages.ask(page)) return;
    MutiDpositionParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.quantities.kind = quantityKindOf(page.integer(2));
    // Read whatever the kind is, but it matters only to SingleColumn, which gets no page of its
    // own.
    p.quantities.single.valueColumn = page.column(3);
    p.choice.stat = statKindOf(page.integer(4));
    p.choice.gain = page.real(7);
    // Only the answer 1 turns the detail file on; any other leaves it off.
    p.detail = page.integer(8) == 1;
    p.choice.decimals = page.integer(9);

    Operation chooser("Fun_MutiDposition", feedback);
    SourceColumns file;
    // The order matters: the columns are read only after the binding succeeded, and askConditions
    // needs the column line they yield. The third argument tells whether the path is a list file
    // rather than a data file.
    if (!chooser.bindPenwold() || !readSourceColumns(chooser, p.path, p.inputs == Inputs::List, file)) return;
    if (!askConditions(chooser, page.integer(5) == 1, page.integer(6) == 1, file.columnLine, p.choice.meets,
                       p.choice.accepts))
        return;
    if (!askKindPage(pages, {2, "注:文件每行表一种表达式配置,如\"grav X1+2*X4\". "}, p.path, p.quantities)) return;
    // The done message appears on success alone; a failure has already been reported through
    // feedback.
    if (runMutiDposition(p, feedback)) plat::MessageBox(kMutiDpositionDoneText);
} catch (...) {
    // Ends every exception here, so that none crosses the C interface into the caller.
    tess::reportThrown();
}

// Takes two pages where the other export takes one: first the files and the interval columns, then
// the statistic. The rest runs in the same order, conditions before the page of the kind.
TESS_C_EXPORT void Fun_TimePartStatic() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_TimePartStatic", feedback);
    Page first(Page::Form::TwoFiles);
    first.file("1 父文件")
        .row(2, "-1 时序列")
        .file2("1 时序文件")
        .row(4, "-1 Name 1")
        .row(5, "-1 Start 2")
        .row(6, "-1 End 3")
        .note(kTimePartSequenceNote);
    if (!pages.ask(first)) return;
    TimePartStaticParams p;
    p.parentPath = first.path();
    p.timeColumn = first.column(2);
    p.sequencePath = first.path2();
    p.nameColumn = first.column(4);
    p.startColumn = first.column(5);
    p.endColumn = first.column(6);

    Page second;
    // Shows the parent path accepted on the first page, so this page can be built only after that
    // one was answered.
    second.file("-3 父文件 " + p.parentPath)
        .row(2, kQuantityKindRowNoExpression)
        .row(3, "-1 列号")
        .row(4, kStatKindRow)
        .row(5, kRowConditionRow)
        .row(6, kValueConditionRow)
        .row(7, kGainRow)
        .row(8, "1 小数位 3")
        .note(kTimePartStatNote);
    if (!pages.ask(second)) return;
    // SinglePositionError is passed as the bound because this operation takes kinds 1 to 5,
    // leaving out the single expression. Expressions from a configuration file remain possible,
    // hence the note given to askKindPage below.
    p.quantities.kind = quantityKindOf(second.integer(2), QuantityKind::SinglePositionError);
    p.quantities.single.valueColumn = second.column(3);
    p.choice.stat = statKindOf(second.integer(4));
    p.choice.gain = second.real(7);
    p.choice.decimals = second.integer(8);

    Operation chooser("Fun_TimePartStatic", feedback);
    SourceColumns parent;
    if (!chooser.bindPenwold(true) || !readSourceColumns(chooser, p.parentPath, false, parent)) return;
    // The conditions are chosen against the columns of the parent, whose rows are counted, not
    // those of the time-sequence file.
    if (!askConditions(chooser, second.integer(5) == 1, second.integer(6) == 1, parent.columnLine,
                       p.choice.meets, p.choice.accepts))
        return;
    // Sections start at 3 here because the two pages before it come first.
    if (!askKindPage(pages, {3, "注:文件每行表一种表达式配置,如\"X1+2*X4\". "}, p.parentPath, p.quantities)) return;
    if (runTimePartStatic(p, feedback)) plat::MessageBox(kTimePartStaticDoneText);
} catch (...) {
    tess::reportThrown();
}
