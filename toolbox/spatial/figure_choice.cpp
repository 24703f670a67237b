/*
 * Picks the rows of target files whose point lies inside the rectangles or circles of a figure
 * file, and writes them to new files. An exported entry asks for the parameters on two pages, then
 * a run function reads the figure file once into a FigureTable and hands that table with each
 * target to a per-target function. The mode decides whether rows are tested against the figures in
 * a single pass or the target is read again for each figure. Rectangle outputs come into being at
 * their first row, while circle outputs get their header before any row is tested.
 */
#include "toolbox/spatial/figure_choice.h"

#include <cmath>
#include <utility>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/spatial/figure_file.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {
namespace {

// A figure file read whole, before any target.
bool readFigures(Operation& op, const std::string& path, int nameColumn, const std::vector<int>& columns,
                 FigureTable& table) {
    // The table keeps its own strings and numbers, so it stays usable for the targets after this
    // callback has ended.
    return op.forEachInput(path, Inputs::OneFile, [&](Input& in) {
        table = readFigureTable(in.reader, nameColumn, columns);
        return true;
    });
}

// An output made at its first row, so a target none of whose rows is
// selected leaves no file behind. Every output is created with the target
// and the figure file as inputs, which it is never allowed to be.
class OutputAtFirstRow {
public:
    // The operation and the reader are held by reference, so this object must not outlive the
    // target's callback.
    OutputAtFirstRow(const Operation& op, std::string path, const Input& in, const std::string& figurePath)
        : m_op(op), m_path(std::move(path)), m_inputs{in.path, figurePath}, m_reader(in.reader) {}

    // False when the file could not be created (said).
    bool writeRow() {
        // The open state doubles as the "header written" flag, so the header goes out once, just
        // ahead of the first row.
        if (!m_out.isOpen()) {
            if (!m_op.createOutput(m_out, m_path, m_inputs)) return false;
            m_out.write(m_reader.GetHeader());
        }
        m_out.writeLine(lineBytes(m_reader));
        return true;
    }
    // A file that was never opened counts as closed well: selecting no row is not a failure.
    bool close() { return !m_out.isOpen() || m_op.closeOutput(m_out); }

private:
    const Operation& m_op;
    std::string m_path;
    std::vector<std::string> m_inputs;
    IDataReader& m_reader;
    tess::OutputFile m_out;
};

// A rectangle from two corners in either order; its border is inside, and a
// rectangle of no width or height is the segment between its corners.
bool insideRect(const double* r, double x, double y) {
    // Compares twice the distance from the middle with the full width, which makes corner order
    // irrelevant. For corners 2 and 6, x = 6 gives |12 - 8| = 4, inside, and x = 7 gives 6,
    // outside. The 1e-30 matters only where both sides are almost zero.
    return std::fabs(r[0] - r[2]) + 1e-30 >= std::fabs(2 * x - r[0] - r[2]) &&
           std::fabs(r[1] - r[3]) + 1e-30 >= std::fabs(2 * y - r[1] - r[3]);
}

// The folder of a path, up to and including its last separator ("" without one).
std::string folderOf(const std::string& path) {
    const size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

// The extension of a path's file name, from its last '.' ("" without one).
std::string extensionOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t sep = path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "run.1/data" has no extension.
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return {};
    return path.substr(dot);
}

// Whether a row is kept in the single-file modes: mode 1 wants it inside
// every figure (so every row when there is none), mode 2 inside one.
template <typename Inside>
bool keptByFigures(int64_t mode, int64_t figures, Inside&& inside) {
    // The first figure that settles the answer ends the loop: one the point is outside of in mode
    // 1, one that holds it in mode 2. With no figures mode 2 keeps nothing.
    const bool every = mode == 1;
    for (int64_t i = 0; i < figures; ++i)
        if (inside(i) != every) return !every;
    return every;
}

// Modes 1 and 2 read the target once and test each row against the table; mode 3 goes through the
// whole target again for each rectangle. Any other mode writes nothing and still succeeds.
bool runRectTarget(const Operation& op, const RectChoiceProParams& p, const FigureTable& rects, Input& in) {
    IDataReader& reader = in.reader;
    if (p.mode == 1 || p.mode == 2) {
        OutputAtFirstRow out(op, tess::outputPathFor(in.path, "_InRect"), in, p.figurePath);
        if (reader.MoveFirst()) {
            do {
                reader.SplitLine();
                const double x = fieldNumber(reader, p.x), y = fieldNumber(reader, p.y);
                const bool keep =
                    keptByFigures(p.mode, rects.size(), [&](int64_t i) { return insideRect(rects.figure(i), x, y); });
                if (keep && !out.writeRow()) return false;
            } while (reader.MoveNext());
        }
        return out.close();
    }
    if (p.mode != 3) return true;
    for (int64_t i = 0; i < rects.size(); ++i) {
        // Under the second naming the ordinal, counted from 1, keeps rectangles of equal name
        // apart, as in "_1_A" and "_2_A".
        const std::string path = p.naming == 1
                                     ? folderOf(in.path) + fileNamePart(rects.names[i]) + extensionOf(in.path)
                                     : figureOutputPath(in.path, i + 1, rects.names[i]);
        OutputAtFirstRow out(op, path, in, p.figurePath);
        if (reader.MoveFirst()) {
            do {
                reader.SplitLine();
                if (insideRect(rects.figure(i), fieldNumber(reader, p.x), fieldNumber(reader, p.y)) && !out.writeRow())
                    return false;
            } while (reader.MoveNext());
        }
        if (!out.close()) return false;
    }
    return true;
}

bool insideCircle(const double* c, double x, double y) {
    // Comparing squares needs no root, and a point on the circle is inside: radius 5 around (0, 0)
    // takes (3, 4), as 25 <= 25.
    return (x - c[0]) * (x - c[0]) + (y - c[1]) * (y - c[1]) <= c[2] * c[2];
}

// The rows circle i picks from the target, written to out. Rows a circle has
// taken are marked by their ordinal (1 for the first data row) in taken, so
// the picks that take no row twice skip them without a search.
void pickRows(IDataReader& reader, tess::OutputFile& out, const CircleInChoiceParams& p, const double* circle,
              std::vector<bool>& taken) {
    if (p.pick < 1 || p.pick > 4) return;
    // If two circles both hold rows 2 and 4, pick 1 writes row 2 for each, pick 2 both rows for
    // each, pick 3 row 2 and then row 4, and pick 4 both rows for the first circle and none for
    // the second.
    const bool single = p.pick == 1 || p.pick == 3;
    const bool once = p.pick == 3 || p.pick == 4;
    if (!reader.MoveFirst()) return;
    size_t ordinal = 0;
    do {
        // Counted before any skip, so the ordinal names the same row in every circle's pass.
        ++ordinal;
        if (once && ordinal < taken.size() && taken[ordinal]) continue;
        reader.SplitLine();
        if (!insideCircle(circle, fieldNumber(reader, p.x), fieldNumber(reader, p.y))) continue;
        out.writeLine(lineBytes(reader));
        if (once) {
            // The vector grows only as far as the highest row taken; rows past its end are
            // untaken. Index 0 stays unused.
            if (ordinal >= taken.size()) taken.resize(ordinal + 1);
            taken[ordinal] = true;
        }
        // A failed write also ends the loop; nothing is returned here, so the callers take their
        // result from closeOutput.
        if (single) break;
    } while (!out.failed() && reader.MoveNext());
}

bool runCircleTarget(const Operation& op, const CircleInChoiceParams& p, const FigureTable& circles, Input& in) {
    IDataReader& reader = in.reader;
    const std::vector<std::string> inputs{in.path, p.figurePath};
    // Lives for one target and is shared by its circles, so each target starts with no row taken.
    std::vector<bool> taken;
    if (p.mode == 4) {
        // Checked before the loop, since each pass creates its file whether or not a row is
        // picked.
        if (circles.size() == 0 || p.pick < 1 || p.pick > 4) return true;
        for (int64_t i = 0; i < circles.size(); ++i) {
            tess::OutputFile out;
            if (!op.createOutput(out, figureOutputPath(in.path, i + 1, circles.names[i]), inputs)) return false;
            out.write(reader.GetHeader());
            pickRows(reader, out, p, circles.figure(i), taken);
            if (!op.closeOutput(out)) return false;
        }
        return true;
    }
    if (p.mode < 1 || p.mode > 3) return true;
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(in.path, "_InCircle"), inputs)) return false;
    out.write(reader.GetHeader());
    if (p.mode == 3) {
        // Rows come out grouped by circle, and under picks 1 and 2 a row may appear once for each
        // circle that holds it.
        for (int64_t i = 0; i < circles.size(); ++i) pickRows(reader, out, p, circles.figure(i), taken);
    } else if (reader.MoveFirst()) {
        do {
            reader.SplitLine();
            const double x = fieldNumber(reader, p.x), y = fieldNumber(reader, p.y);
            // Modes 1 and 2 do not look at pick; a row is written at most once, in file order.
            if (keptByFigures(p.mode, circles.size(), [&](int64_t i) { return insideCircle(circles.figure(i), x, y); }))
                out.writeLine(lineBytes(reader));
        } while (!out.failed() && reader.MoveNext());
    }
    return op.closeOutput(out);
}

}  // namespace

bool runRectChoicePro(const RectChoiceProParams& p, tess::Feedback& feedback) {
    // Only mode 3 uses the naming, so a bad value is refused there alone, before any file is read.
    if (p.mode == 3 && p.naming != 1 && p.naming != 2) {
        feedback.reportFailure(kNamingErrorText);
        return false;
    }
    Operation op("Fun_RectChoicePro", feedback);
    FigureTable rects;
    // The column order here is the layout insideRect indexes: r[0], r[1] one corner, r[2], r[3]
    // the other.
    if (!readFigures(op, p.figurePath, p.name, {p.x1, p.y1, p.x2, p.y2}, rects)) return false;
    return op.forEachInput(p.path, p.inputs, [&](Input& in) { return runRectTarget(op, p, rects, in); });
}

bool runCircleInChoice(const CircleInChoiceParams& p, tess::Feedback& feedback) {
    Operation op("Fun_CircleInChoice", feedback);
    FigureTable circles;
    // insideCircle relies on this order: centre x, centre y, radius.
    if (!readFigures(op, p.figurePath, p.name, {p.x0, p.y0, p.r0}, circles)) return false;
    return op.forEachInput(p.path, p.inputs, [&](Input& in) { return runCircleTarget(op, p, circles, in); });
}

namespace {

// Both pages; Quesmer is freed when this returns, before any file is read.
bool askRectChoicePro(RectChoiceProParams& p, tess::Feedback& feedback) {
    Pages pages("Fun_RectChoicePro", feedback);
    Page rects;
    rects.file("1 矩形文件")
        .row(1, "-1 Name")
        .row(2, "-1 X1")
        .row(3, "-1 Y1")
        .row(5, "-1 X2")
        .row(6, "-1 Y2")
        .row(8, "1 条件模式 1:所有矩形内-单文件 2:某个矩形内-单文件 3:每个矩形内-多文件\n180")
        .row(9, "1 文件名 1:仅Name 2:父文件+Name\n")
        .note("注:矩形边界不区分顺序,XY设置相同可实现线段选取.非空行才会生成文件,可替换标准提取功能."
              "点击\"确定\"进入下一步.\n8:9:1 2");
    if (!pages.ask(rects)) return false;
    Page targets;
    targets.file("1 测线文件").row(2, kFileTypeRow).row(5, "-1 X").row(8, "-1 Y");
    if (!pages.ask(targets)) return false;
    // p is filled only once both pages are answered, so an early return leaves it untouched. The
    // numbers passed to integer() are the row numbers given above and must change with them.
    p.figurePath = rects.path();
    p.name = static_cast<int>(rects.integer(1));
    p.x1 = static_cast<int>(rects.integer(2));
    p.y1 = static_cast<int>(rects.integer(3));
    p.x2 = static_cast<int>(rects.integer(5));
    p.y2 = static_cast<int>(rects.integer(6));
    p.mode = rects.integer(8);
    p.naming = rects.integer(9);
    p.path = targets.path();
    p.inputs = inputsOfFileType(targets.integer(2));
    p.x = static_cast<int>(targets.integer(5));
    p.y = static_cast<int>(targets.integer(8));
    return true;
}

bool askCircleInChoice(CircleInChoiceParams& p, tess::Feedback& feedback) {
    Pages pages("Fun_CircleInChoice", feedback);
    Page targets;
    targets.file("1 目标文件")
        .row(2, kFileTypeRow)
        .row(5, "-1 X")
        .row(6, "-1 Y")
        .row(8, "1 条件模式 1:所有圆内---------单文件 2:某圆内(文件顺序)-单文件 3:某圆内(圆顺序)---单文件 "
                "4:每个圆内---多文件\n220")
        .row(9, "1 取点模式 1:仅单点-可重复 2:全部---可重复 3:仅单点-不重复 4:全部---不重复\n150")
        .note("注:点击\"确定\"进入下一步选择圆文件.\r\"仅单点\"表每个圆内最多取1个点;\r"
              "\"不重复\"表前面已取的点,后面不能再取.\n8:9:1 2\n\n9 1 1;9 3 1 2;9 4 2;8");
    // The targets come first here, the reverse of the rectangle pages.
    if (!pages.ask(targets)) return false;
    Page circles;
    circles.file("1 圆文件").row(1, "-1 Name 1").row(4, "-1 X0 2").row(5, "-1 Y0 3").row(6, "-1 R0 4");
    if (!pages.ask(circles)) return false;
    p.path = targets.path();
    p.inputs = inputsOfFileType(targets.integer(2));
    p.x = static_cast<int>(targets.integer(5));
    p.y = static_cast<int>(targets.integer(6));
    p.mode = targets.integer(8);
    p.pick = targets.integer(9);
    p.figurePath = circles.path();
    p.name = static_cast<int>(circles.integer(1));
    p.x0 = static_cast<int>(circles.integer(4));
    p.y0 = static_cast<int>(circles.integer(5));
    p.r0 = static_cast<int>(circles.integer(6));
    return true;
}

}  // namespace
}  // namespace brackwell

using namespace brackwell;

// The function-level try hands whatever the body throws to reportThrown instead of letting it
// cross the C interface.
TESS_C_EXPORT void Fun_RectChoicePro() try {
    plat::MessageBoxFeedback feedback;
    RectChoiceProParams p;
    if (!askRectChoicePro(p, feedback)) return;
    if (runRectChoicePro(p, feedback)) plat::MessageBox(kRectChoiceProDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_CircleInChoice() try {
    plat::MessageBoxFeedback feedback;
    CircleInChoiceParams p;
    if (!askCircleInChoice(p, feedback)) return;
    // The done message appears only when the run returned true.
    if (runCircleInChoice(p, feedback)) plat::MessageBox(kCircleInChoiceDoneText);
} catch (...) {
    tess::reportThrown();
}
