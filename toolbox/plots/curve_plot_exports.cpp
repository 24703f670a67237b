// The exports of 多配置曲线图, 时序区间图 and 跨文件作图: their pages built from
// the values each kept (every value kept again after the OK of its page),
// the input opened for the condition dialogs and the column lists, then the
// drawing.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/plots/curve_plots.h"

using namespace brackwell;

namespace {

// The exports compare these answers with 1, so only 1 turns a condition on; 2 or another number
// leaves it out.
constexpr char kRowConditionText[] = " 行条件 1:是 2:否\n";
constexpr char kResultConditionText[] = " 结果条件 1:是 2:否\n";
// Read by comparing with 2: only that answer sets gapBlank, and another number keeps the line
// joined.
constexpr char kGapText[] = " 连线间隔 1:连接 2:空白\n";
// Both position-error kinds take this as their figure name, since their pages offer no row for
// one.
constexpr char kErrorFigureName[] = "定位误差(nmile)";

// Keys kept as "%ld" of their row's leading number, and keys kept as their
// row's text (names, factors, gains), each with its row.
void keepNumbers(const PlotSettings& kept, const Page& page, std::initializer_list<std::pair<const char*, int>> keys) {
    // A key's number need not match its row: {"Com8", 7} stores the integer of row 7 under Com8,
    // so the pairs given here must repeat the pairing used when the page was built.
    for (const auto& [key, row] : keys) kept.keepNumber(key, page.integer(row));
}
// Storing the text preserves what an integer would cut, for example the decimals of a factor such
// as 57.295780.
void keepTexts(const PlotSettings& kept, const Page& page, std::initializer_list<std::pair<const char*, int>> keys) {
    for (const auto& [key, row] : keys) kept.keep(key, page.text(row));
}

// The input as the pages see it: open, for the condition dialogs and the
// column lists of the expression page.
class OpenInput {
public:
    OpenInput(const char* operation, tess::Feedback& feedback) : m_op(operation, feedback) {}
    // Binds the library, creates the reader, then opens the path. False tells the export to stop;
    // a missing reader or a failed open is reported here through m_op.
    bool open(const std::string& path) {
        if (!m_op.bindPenwold(true)) return false;
        m_reader = std::make_unique<ReaderHolder<IDataReader>>(m_op.newReader());
        // The first test covers a holder without a reader, so Open is never called through an
        // empty one.
        if (!*m_reader || !(*m_reader)->Open(path.c_str())) {
            m_op.fail(m_op.texts().openFailed);
            return false;
        }
        return true;
    }
    // Dereferences the holder without a check, so it is valid only after open() has returned true;
    // the reader stays owned by this object.
    IDataReader& reader() { return *m_reader->get(); }
    const Operation& op() const { return m_op; }

private:
    // Declared before m_reader, so the reader is destroyed first, while the operation that made it
    // still exists.
    Operation m_op;
    std::unique_ptr<ReaderHolder<IDataReader>> m_reader;
};

// Rows 3 to 9 of a position-error page (coordinate mode, error mode, the
// columns of P1, the result gain, the columns of P2), each kept under key and
// its row number ("Com2" keeps "Com23" to "Com29"); points: the presets of
// X1, Y1, X2 and Y2.
void addErrorRows(Page& page, const PlotSettings& kept, const std::string& key, const char* const (&points)[4],
                  const char* gain, const char* gainList = kCurveGainList) {
    // Joins key and row number, so "Com6" with row 3 looks up "Com63"; readErrorRows builds the
    // same keys when it stores them.
    auto get = [&](int row, const char* preset) { return kept.get((key + std::to_string(row)).c_str(), preset); };
    // These rows occupy 3 to 9 in full, which leaves a caller rows 1 and 2 for its own fields.
    page.row(3, plotChoiceRow(get(3, "1"), kCurveModeText))
        .row(4, plotChoiceRow(get(4, "1"), kCurveErrorModeText))
        .row(5, "-1 X1列号 " + get(5, points[0]))
        .row(6, "-1 Y1列号 " + get(6, points[1]))
        .row(7, "1 结果增益 " + get(7, gain) + gainList)
        .row(8, "-1 X2列号 " + get(8, points[2]))
        .row(9, "-1 Y2列号 " + get(9, points[3]));
}

// Keeps the rows addErrorRows made and reads them: the modes and the gain
// into settings, the columns of P1 and P2 into x1, y1, x2, y2.
void readErrorRows(const Page& page, const PlotSettings& kept, const std::string& key, CurveSettings& settings,
                   int& x1, int& y1, int& x2, int& y2) {
    // Row 7 is missing from this list because the gain may have decimals and is stored as text
    // below.
    for (int row : {3, 4, 5, 6, 8, 9}) kept.keepNumber((key + std::to_string(row)).c_str(), page.integer(row));
    kept.keep((key + "7").c_str(), page.text(7));
    settings.mode = coordinateModeOf(ModeRow::ThreeModes, page.integer(3));
    settings.errorMode = errorModeOf(page.integer(4));
    settings.gain = page.real(7);
    // The caller picks the targets: PositionError passes columns of the configuration file, whose
    // fields hold the data columns, while SinglePositionError passes the data columns themselves.
    x1 = page.column(5);
    y1 = page.column(6);
    x2 = page.column(8);
    y2 = page.column(9);
}

// The second page of 多配置曲线图 and 时序区间图: where the curves come from,
// by quantity kind. figureNames: 时序区间图, whose curves also name their
// figure.
bool askCurvePage(Pages& pages, const PlotSettings& kept, bool figureNames, IDataReader& input,
                  const std::string& inputPath, CurveConfig& config, CurveSettings& settings) {
    // Shown in the file row by the two kinds that plot columns of the input directly; for them
    // page.path() is not read back.
    const std::string fixedInput = "-3 文件 " + inputPath;
    const CurveKind kind = config.kind;
    // SingleExpressions needs both path fields, because its X and Y expressions are typed there
    // instead of file names.
    Page page(kind == CurveKind::SingleExpressions ? Page::Form::TwoFiles : Page::Form::OneFile);
    // Builds the page for the kind. The switch after ask() reads the same row numbers and keys, so
    // a row moved here must be moved there too. Presets depend on figureNames: for Expressions
    // with figure names they run 1, 2, 3, 4 for figure, curve, X and Y, and without them they are
    // blank.
    switch (kind) {
    case CurveKind::PositionError:
        page.file("4 配置文件 " + kept.get("Path2", ""))
            .row(1, "-1 曲线名 " + kept.get("Com21", "1"))
            .row(2, "-1 X表达式 " + kept.get("Com22", figureNames ? "1" : ""));
        // Stores under Com23 to Com29, next to Com21 and Com22 of the rows above; 60.0 is the gain
        // offered when nothing is kept.
        addErrorRows(page, kept, "Com2", {"3", "4", "5", "6"}, "60.0");
        page.note(std::string("注:P2-P1的定位误差,配置文件每行表一种误差配置,空白行新建视图,如\"(X3-F3-M2)/60,2,3,7,8\","
                              "以\"F\"表示首行,以\"M\"表示该列均值,") +
                  (figureNames ? "FM及X0以父文件计." : "FM的计算忽略条件设置.") + "\n4:5:2;4:6:2");
        break;
    case CurveKind::Expressions:
        page.file("4 配置文件 " + kept.get("Path3", ""));
        // Row 1 exists only for figure names, so the reading switch touches Com31 under the same
        // test.
        if (figureNames) page.row(1, "-1 图名 " + kept.get("Com31", "1"));
        page.row(2, "-1 曲线名 " + kept.get("Com32", figureNames ? "2" : ""))
            .row(5, "-1 X表达式 " + kept.get("Com35", figureNames ? "3" : ""))
            .row(8, "-1 Y表达式 " + kept.get("Com38", figureNames ? "4" : ""))
            .note(figureNames ? "注:配置文件每行为一种表达式配置,空行新建视图,如\"X1+2*X4-F5,X3-M3+F2\",以\"F\"表示首行,"
                                "以\"M\"表示该列均值,FM及X0以父文件计."
                              : "注:每行为一种配置,空行新建视图,如\"X1+2*X4-F5,(X3-M3)/G3\",以\"F\"表首行,以\"M\"表均值,"
                                "以\"G\"表跨度,以\"N\"表文件序号,FMG的计算忽略条件设置.");
        break;
    case CurveKind::Columns:
        page.file("4 配置文件 " + kept.get("Path4", ""));
        if (figureNames) page.row(1, "-1 图名 " + kept.get("Com41", "1"));
        page.row(2, "-1 曲线名 " + kept.get("Com42", "1"))
            .row(5, "-1 X列号 " + kept.get("Com45", "2"))
            .row(6, "1 X轴系数 " + kept.get("Com46", "1.0") + kCurveXFactorList)
            .row(8, "-1 Y列号 " + kept.get("Com48", "3"))
            .row(9, "1 Y轴系数 " + kept.get("Com49", "1.0") + kCurveGainList)
            .note("注:配置文件每行为一种曲线配置,空白行新建视图,如\"GPS 3 4\".");
        break;
    case CurveKind::SingleColumns:
        page.file(fixedInput);
        // Here the names are literal text, not column numbers as in the kinds with a configuration
        // file.
        if (figureNames)
            page.row(1, "1 图名 " + kept.get("Com51", "Fig")).row(2, "1 曲线名 " + kept.get("Com52", "Ser"));
        page.row(5, "-1 X列号 " + kept.get("Com55", figureNames ? "1" : ""))
            .row(6, "1 X轴系数 " + kept.get("Com56", "1.0") + kCurveXFactorList)
            .row(8, "-1 Y列号 " + kept.get("Com58", figureNames ? "1" : ""))
            .row(9, "1 Y轴系数 " + kept.get("Com59", "1.0") + kCurveGainList)
            .note("注:直接取原文件XY作图.");
        break;
    case CurveKind::SinglePositionError:
        page.file(fixedInput)
            .row(1, "-1 X轴 " + kept.get("Com61", "-2"))
            .row(2, "1 X轴系数 " + kept.get("Com62", "1.0") + kCurveXFactorList);
        // Same rows as for PositionError, but the numbers name data columns directly and no preset
        // is offered for them.
        addErrorRows(page, kept, "Com6", {"", "", "", ""}, "60.0");
        page.note("注:直接取原文件X,X1Y1X2Y2作图.\n4:5:2;4:6:2");
        break;
    case CurveKind::SingleExpressions:
        page.file("-1 X表达式 " + kept.get("Path7", ""))
            .row(3, columnReferenceRow(input))
            .file2("-1 Y表达式 " + kept.get("Path8", ""));
        if (figureNames)
            page.row(4, "1 图名 " + kept.get("Com74", "Fig")).row(5, "1 曲线名 " + kept.get("Com75", "Ser"));
        page.note(figureNames ? "注:直接取XY表达式,如\"X1+2*X4-F5,(X3-M3)/G3\",以\"F\"表示首行,以\"M\"表示该列均值,"
                                "以\"G\"表示跨度,FMG以父文件计."
                              : "注:直接取XY表达式,如\"X1+2*X4-F5,(X3-M3)/G3\",以\"F\"表首行,以\"M\"表均值,以\"G\"表跨度,"
                                "以\"N\"表文件序号,FMG的计算忽略条件设置.");
        break;
    }
    // Up to here kept values were only looked up; a page that is not accepted leaves them, config
    // and settings unchanged.
    if (!pages.ask(page)) return false;

    // buildCurveList goes by config.kind and GroupCurves by settings.kind, so both must hold the
    // same kind.
    settings.kind = kind;
    // The three Single kinds describe their one curve here; buildCurveList copies it instead of
    // reading a configuration file.
    CurveEntry& single = config.single;
    switch (kind) {
    case CurveKind::PositionError:
        kept.keep("Path2", page.path());
        keepNumbers(kept, page, {{"Com21", 1}, {"Com22", 2}});
        // config receives where to look, not what to plot: a 3 in x1Column means that field 3 of a
        // configuration line holds the data column of X1.
        readErrorRows(page, kept, "Com2", settings, config.x1Column, config.y1Column, config.x2Column,
                      config.y2Column);
        config.path = page.path();
        config.nameColumn = page.column(1);
        config.xColumn = page.column(2);
        config.figureName = kErrorFigureName;
        break;
    case CurveKind::Expressions:
        kept.keep("Path3", page.path());
        if (figureNames) keepNumbers(kept, page, {{"Com31", 1}});
        keepNumbers(kept, page, {{"Com32", 2}, {"Com35", 5}, {"Com38", 8}});
        config.path = page.path();
        // entryOfLine takes a value of 0 or more as the column to read the figure name from;
        // without figure names the default stays.
        if (figureNames) config.figureNameColumn = page.column(1);
        config.nameColumn = page.column(2);
        config.xColumn = page.column(5);
        config.yColumn = page.column(8);
        break;
    case CurveKind::Columns:
        kept.keep("Path4", page.path());
        if (figureNames) keepNumbers(kept, page, {{"Com41", 1}});
        keepNumbers(kept, page, {{"Com42", 2}, {"Com45", 5}, {"Com48", 8}});
        keepTexts(kept, page, {{"Com46", 6}, {"Com49", 9}});
        config.path = page.path();
        if (figureNames) config.figureNameColumn = page.column(1);
        config.nameColumn = page.column(2);
        // Plain X and Y columns share the x1Column and y1Column slots with PositionError;
        // entryOfLine reads them in its default branch.
        config.x1Column = page.column(5);
        config.y1Column = page.column(8);
        settings.xFactor = page.real(6);
        settings.yFactor = page.real(9);
        break;
    case CurveKind::SingleColumns:
        if (figureNames) keepTexts(kept, page, {{"Com51", 1}, {"Com52", 2}});
        keepNumbers(kept, page, {{"Com55", 5}, {"Com58", 8}});
        keepTexts(kept, page, {{"Com56", 6}, {"Com59", 9}});
        // Without figureNames the page has no row 2 to take a name from, so the curve gets a fixed
        // one.
        single.name = figureNames ? page.text(2) : "Line";
        single.figureName = page.text(1);
        single.x1 = page.column(5);
        single.y1 = page.column(8);
        // GroupCurves::values multiplies the coordinates by these factors, so an X factor of 60
        // turns a field of 0.5 into 30.
        settings.xFactor = page.real(6);
        settings.yFactor = page.real(9);
        break;
    case CurveKind::SinglePositionError:
        keepNumbers(kept, page, {{"Com61", 1}});
        keepTexts(kept, page, {{"Com62", 2}});
        readErrorRows(page, kept, "Com6", settings, single.x1, single.y1, single.x2, single.y2);
        single.name = figureNames ? "dPos" : "PosErr";
        single.figureName = kErrorFigureName;
        // X comes straight from a column in this kind and is scaled by xFactor; the error on Y is
        // scaled by the gain read above.
        single.xAxis = page.column(1);
        settings.xFactor = page.real(2);
        break;
    case CurveKind::SingleExpressions:
        // path() and path2() return the typed expressions here, so Path7 and Path8 keep formulas
        // rather than file names.
        kept.keep("Path7", page.path());
        kept.keep("Path8", page.path2());
        if (figureNames) keepTexts(kept, page, {{"Com74", 4}, {"Com75", 5}});
        single.name = figureNames ? page.text(5) : "Line";
        single.figureName = page.text(4);
        single.x = page.path();
        single.y = page.path2();
        break;
    }
    return true;
}

}  // namespace

// Asks two pages with the condition dialogs between them, then draws into graph. The first page
// sets the input, figure mode, conditions and curve kind; askCurvePage asks for the details of
// that kind. A page not accepted or a failed step ends the export without drawing. The
// function-level try hands a thrown exception to reportThrown instead of letting it cross the C
// export.
TESS_C_EXPORT void Fun_MutiPosError(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_MutiPosError", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_MutiPosError");
    Page first;
    first.file(plotFileRow(kept.get("Path", "")))
        .row(1, plotChoiceRow(kept.get("Com2", "2"), kFigureModeText))
        .row(2, plotChoiceRow(kept.get("Com3", "3"), kCurveKindText))
        .row(3, plotChoiceRow(kept.get("Com4", "1"),
                              " 曲线类型 1:连线图 2:点图 3:连线图+点图 4:连线图(全部)+点图(条件)\n220"))
        .row(4, plotChoiceRow(kept.get("Com5", "2"), kRowConditionText))
        .row(5, plotChoiceRow(kept.get("Com6", "2"), kResultConditionText))
        .row(6, "1 图名 " + kept.get("Com7", "位置误差图(-)"))
        .row(7, plotChoiceRow(kept.get("Com8", "1"), kGapText))
        .note("注:同文件的多条曲线对比(多图),不同文件的曲线对比(单图);配置文件空行表示作图分割. "
              "点击\"确定\"进入下一步.\n5 4 6:8:1:1;  6 4 5:8:1:1");
    if (!pages.ask(first)) return;
    kept.keep("Path", first.path());
    // Com2 to Com8 belong to rows 1 to 7, each key one ahead of its row; row 6 is the title and is
    // kept as text below.
    keepNumbers(kept, first, {{"Com2", 1}, {"Com3", 2}, {"Com4", 3}, {"Com5", 4}, {"Com6", 5}, {"Com8", 7}});
    kept.keep("Com7", first.text(6));

    MultiCurveParams p;
    p.path = first.path();
    p.multiFigure = first.integer(1) == 2;
    p.curveType = static_cast<int>(first.integer(3));
    p.title = first.text(6);
    p.gapBlank = first.integer(7) == 2;
    OpenInput input("Fun_MutiPosError", feedback);
    // Opened before the dialogs, because askConditions takes the column line and askCurvePage may
    // list the column names.
    if (!input.open(p.path)) return;
    // The two flags say which conditions to ask for; an empty p.meets or p.accepts means no
    // condition to the drawing.
    if (!askConditions(input.op(), first.integer(4) == 1, first.integer(5) == 1, input.reader().GetColumnLine(),
                       p.meets, p.accepts))
        return;
    // Checked before the cast: 1 to 6 are valid kinds, and a 0 or 7 ends the export without a
    // message.
    if (!isCurveKind(first.integer(2))) return;
    p.config.kind = static_cast<CurveKind>(first.integer(2));
    // false: the curves of this export name no figure of their own, so the page leaves out the
    // figure-name rows and their keys.
    if (!askCurvePage(pages, kept, false, input.reader(), p.path, p.config, p.settings)) return;
    drawMultiCurve(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}

// Plots intervals cut out of a parent file. The first page names the parent with its time column
// and the sequence file with its columns for name, start and end. No condition dialogs are asked,
// so the curve page follows at once. Only the parent is opened here; the path of the sequence file
// is passed on to drawTimePart.
TESS_C_EXPORT void Fun_TimePartFig(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_TimePartFig", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_TimePartFig");
    Page first(Page::Form::TwoFiles);
    first.file("4 父文件 " + kept.get("PathX", ""))
        .row(1, "-1 时序列 " + kept.get("Com1", "1"))
        .row(2, plotChoiceRow(kept.get("Com2", "2"), kFigureModeText))
        .row(3, plotChoiceRow(kept.get("Com3", "3"), kCurveKindText))
        .file2("4 时序文件 " + kept.get("PathY", ""))
        .row(4, "-1 Name " + kept.get("Com4", "1"))
        .row(5, "-1 Start " + kept.get("Com5", "2"))
        .row(6, "-1 End " + kept.get("Com6", "3"))
        .note("注:点击\"确定\"进入下一步.截取时序区间进行作图,每个时序行视为一个子文件,父文件支持文件集和分割式.");
    if (!pages.ask(first)) return;
    kept.keep("PathX", first.path());
    kept.keep("PathY", first.path2());
    // In this export each key carries the number of its row, unlike Fun_MutiPosError, where the
    // keys are one ahead.
    keepNumbers(kept, first, {{"Com1", 1}, {"Com2", 2}, {"Com3", 3}, {"Com4", 4}, {"Com5", 5}, {"Com6", 6}});

    TimePartParams p;
    p.parentPath = first.path();
    p.timeColumn = first.column(1);
    p.multiFigure = first.integer(2) == 2;
    p.sequencePath = first.path2();
    p.nameColumn = first.column(4);
    p.startColumn = first.column(5);
    p.endColumn = first.column(6);
    OpenInput input("Fun_TimePartFig", feedback);
    if (!input.open(p.parentPath)) return;
    // Must precede the cast and askCurvePage, whose switches have no default and would leave the
    // page without rows for an unknown kind.
    if (!isCurveKind(first.integer(3))) return;
    p.config.kind = static_cast<CurveKind>(first.integer(3));
    // true asks for figure names as well, from a column or as text depending on the kind; the
    // error kinds keep their fixed one.
    if (!askCurvePage(pages, kept, true, input.reader(), p.parentPath, p.config, p.settings)) return;
    drawTimePart(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}

// Takes no graph, because drawFileGroups makes its own charts. The first page names the
// configuration file and says how figures and curves are named; the second asks for that file's
// columns, either for X and Y expressions or for position errors. The configuration file, not a
// data file, is the one opened for the condition dialogs.
TESS_C_EXPORT void Fun_MergeFile() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_MergeFile", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_MergeFile");
    Page first;
    first.file("4 配置文件 " + kept.get("Path", ""))
        .row(1, plotChoiceRow(kept.get("Com1", "1"), kFigureModeText))
        .row(2, plotChoiceRow(kept.get("Com2", "1"), " 图名 1:取文件名 2:取指定列 3:文件名+指定列\n130"))
        .row(3, plotChoiceRow(kept.get("Com3", "1"), " 曲线名 1:取文件名 2:取配置指定列 3:文件名+指定列\n130"))
        .row(4, plotChoiceRow(kept.get("Com4", "1"), " 物理量 1:XY表达式 2:定位误差"))
        .row(5, "-1 图名列 " + kept.get("Com5", ""))
        .row(6, "-1 曲线名列 " + kept.get("Com6", ""))
        .row(7, plotChoiceRow(kept.get("Com7", "2"), kRowConditionText))
        .row(8, plotChoiceRow(kept.get("Com8", "2"), kResultConditionText))
        .row(9, plotChoiceRow(kept.get("Com9", "1"), kGapText))
        .note("点击确定进入下一步.\r跨文件作图,不同格式文件集,组间的1对1曲线对比,空白行新建对比节;"
              "而多配置作图,每个文件遵循相同配置,且全部同时对比.\r以每节创建新图的文件名为图名.\r"
              "以每节创建新图的对应列为图名.\r以具体文件为线名.\r以曲线配置行对应列为线名.\r行条件,进行行条件筛选.\r"
              "结果条件,进行物理量结果筛选.\r间隔连接,被筛掉直线连接.\r间隔空白,被筛掉部分显示空白.\r"
              "跨文件作图,把文件分组,每组拥有自己的配置,然后进行组间一对一对比,如某测线不同设备采集文件的对比.\r"
              "单图,每节作一个图.\r多图,每节按文件集含最多文件数作图.\n2:5:1;3:6:1; 7 8:9:1:1; 8 7:9:1:1\n\n"
              "2 1 2;2 2 3;3 1 4;3 2 5;7 1 6;8 1 7;9 1 8;9 2 9;4 1 1;4 2 10;1 1 11;1 2 12");
    if (!pages.ask(first)) return;
    kept.keep("Path", first.path());
    keepNumbers(kept, first, {{"Com1", 1}, {"Com2", 2}, {"Com3", 3}, {"Com4", 4}, {"Com5", 5}, {"Com6", 6},
                              {"Com7", 7}, {"Com8", 8}, {"Com9", 9}});

    FileGroupParams p;
    p.configPath = first.path();
    p.multiFigure = first.integer(1) == 2;
    // Mode 1 uses the current name alone, so the two name columns below matter just for modes 2
    // and 3.
    p.figureNameMode = static_cast<int>(first.integer(2));
    p.curveNameMode = static_cast<int>(first.integer(3));
    p.figureNameColumn = first.column(5);
    p.curveNameColumn = first.column(6);
    p.gapBlank = first.integer(9) == 2;
    OpenInput config("Fun_MergeFile", feedback);
    if (!config.open(p.configPath)) return;
    RowCondition condition;
    // condition is handed back besides the test in p.meets, so that its columns can be moved for
    // each group.
    if (!askConditions(config.op(), first.integer(7) == 1, first.integer(8) == 1, config.reader().GetColumnLine(),
                       p.meets, p.accepts, &condition))
        return;
    if (p.meets) {
        // The condition names configuration columns; each group moves it.
        p.conditionColumns = condition.target();
        // The lambda holds its own copy of condition, so it does not depend on this local
        // variable.
        p.retarget = [condition](const ConditionTarget& t) { condition.retarget(t); };
    }

    // The branches below treat whatever is not 1 as position error, so numbers other than 1 and 2
    // must stop here.
    const int64_t quantity = first.integer(4);
    if (quantity != 1 && quantity != 2) return;
    Page page;
    page.file("-3 配置文件 " + p.configPath);
    // The two forms use the same row numbers for different fields, so each has its own keys:
    // Com22, Com25 and Com28 here, Com31 to Com39 for position errors.
    if (quantity == 1) {
        page.row(2, "-1 文件名列 " + kept.get("Com22", ""))
            .row(5, "-1 X表达式 " + kept.get("Com25", ""))
            .row(8, "-1 Y表达式 " + kept.get("Com28", ""))
            .note("注:XY表达式如\"X1+2*X4-F5,(X3-M3)/G3\",以\"F\"表示首行,以\"M\"表示该列均值,以\"G\"表示跨度,"
                  "FMG的计算忽略条件设置.\r文件集列,文件名(全路径)不能含有空格符.\n\n\n2 * 1");
    } else {
        page.row(1, "-1 文件名列 " + kept.get("Com31", "1"))
            .row(2, "-1 X表达式 " + kept.get("Com32", "2"));
        // This page's gain list has no blank before its width.
        addErrorRows(page, kept, "Com3", {"3", "4", "5", "6"}, "1.0",
                     " 1.0 60.0(度->分) 57.295780(弧->度) 3437.746771(弧->分) 111319.2(度->m) 6378137.0(弧->m)\r180");
        page.note("注:P2-P1的定位误差,X1Y1X2Y2为列号.\rX表达式如\"(X3-F3-M2)/60,2,3,7,8\",以\"F\"表示首行,"
                  "以\"M\"表示该列均值,FM的计算忽略条件设置.\r文件集列,文件名(全路径)不能含有空格符.\n4:5:2;4:6:2\n\n"
                  "1 * 2;2 * 1");
    }
    if (!pages.ask(page)) return;
    // Must branch as the page was built: row 2 is the file column in one form and the X expression
    // column in the other.
    if (quantity == 1) {
        keepNumbers(kept, page, {{"Com22", 2}, {"Com25", 5}, {"Com28", 8}});
        // There is no CurveConfig in this export, so the kind is recorded in settings alone.
        p.settings.kind = CurveKind::Expressions;
        p.fileColumn = page.column(2);
        p.xColumn = page.column(5);
        p.yColumn = page.column(8);
    } else {
        keepNumbers(kept, page, {{"Com31", 1}, {"Com32", 2}});
        readErrorRows(page, kept, "Com3", p.settings, p.x1Column, p.y1Column, p.x2Column, p.y2Column);
        p.settings.kind = CurveKind::PositionError;
        p.fileColumn = page.column(1);
        p.xColumn = page.column(2);
    }
    drawFileGroups(p, feedback);
} catch (...) {
    tess::reportThrown();
}
