/*
 * Turns segments, rectangles and circles read from data rows into lists of X Y points. The
 * exported command gathers the choices on one page, or two for circles, and runTransClosed walks
 * the inputs with a single ClosedCurves. That object sends points either to one shared split
 * output, with a section per curve, or to a separate output it opens and closes for each curve.
 * Circles that cannot be drawn are collected in the result, which the command shows before the
 * completion text.
 */
#include "toolbox/spatial/trans_closed.h"

#include <cmath>
#include <memory>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/sexagesimal.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "libs/reader/plain_text.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/spatial/figure_file.h"
#include "toolbox/spatial/row_selection.h"
#include "toolbox/spatial/split_format.h"

namespace brackwell {
namespace {

// cos(90°) comes out near 6e-17, not 0: below this a circle's centre is at a
// pole, where no widening of its x offsets exists.
constexpr double kPoleCosine = 1e-12;
// Circles at a pole named one by one in the box; "..." stands for the rest.
constexpr size_t kPoleCirclesShown = 20;

std::string xyLine(char mark) { return std::string(1, mark) + " X Y\r\n"; }

// Two field texts of the row just split, as they stand.
void writePoint(tess::OutputFile& out, IDataReader& reader, int x, int y) {
    // The texts are copied without being parsed, so segment and rectangle coordinates keep the
    // digits of the input.
    std::string line = reader.GetField(x);
    line += ' ';
    line += reader.GetField(y);
    out.writeLine(line);
}

// Holds references to the operation, parameters and result, so these must outlive it. A null
// m_split means one output per curve, and m_splitOut is then not written to.
class ClosedCurves {
public:
    ClosedCurves(const Operation& op, const TransClosedParams& p, SplitFormatWriter* split, tess::OutputFile* splitOut,
                 TransClosedResult& result)
        : m_op(op), m_p(p), m_split(split), m_splitOut(splitOut), m_result(result) {
        const int64_t item = p.coordinateMode;
        // Only items 1 and 2 are looked up; any other number is taken as plane coordinates.
        m_mode = item == 1 || item == 2 ? coordinateModeOf(ModeRow::ThreeModes, item) : CoordinateMode::PlaneDegrees;
    }

    // Any figure other than 1 is handled row by row. A number other than 2 or 3 still opens a
    // section or file for each row, but writeFigure puts no points in it.
    bool input(Input& in) { return m_p.figure == 1 ? segments(in) : figures(in); }

private:
    // Segments: the input is one curve.
    bool segments(Input& in) {
        IDataReader& reader = in.reader;
        tess::OutputFile own;
        tess::OutputFile* out = m_splitOut;
        // The section line or the header has to be written before the rows. An input without rows
        // therefore still leaves its section, or a file holding just the header.
        if (m_split) {
            m_split->beginSection(tess::fileTitleOf(in.path));
        } else {
            if (!m_op.createOutput(own, tess::outputPathFor(in.path, "_ToClosed"), {in.path, m_p.path})) return false;
            own.write(xyLine(reader.GetMark()));
            out = &own;
        }
        if (reader.MoveFirst()) {
            do {
                reader.SplitLine();
                writePoint(*out, reader, m_p.x1, m_p.y1);
                writePoint(*out, reader, m_p.x2, m_p.y2);
            } while (reader.MoveNext());
        }
        // The shared output stays open for the next input; runTransClosed closes it after the
        // walk.
        return m_split || m_op.closeOutput(own);
    }

    // Rectangles and circles: each row is one curve.
    bool figures(Input& in) {
        IDataReader& reader = in.reader;
        if (!reader.MoveFirst()) return true;
        int64_t r = 0;
        do {
            ++r;
            reader.SplitLine();
            const std::string name = reader.GetField(m_p.name);
            if (m_split) {
                m_split->beginSection(name);
                writeFigure(*m_splitOut, in, r, name);
                // In a do-while loop, continue goes to the condition, so MoveNext still advances
                // to the next row.
                continue;
            }
            tess::OutputFile out;
            if (!m_op.createOutput(out, figureOutputPath(in.path, r, name), {in.path, m_p.path})) return false;
            out.write(xyLine(reader.GetMark()));
            writeFigure(out, in, r, name);
            if (!m_op.closeOutput(out)) return false;
        } while (reader.MoveNext());
        return true;
    }

    void writeFigure(tess::OutputFile& out, Input& in, int64_t r, const std::string& name) {
        IDataReader& reader = in.reader;
        if (m_p.figure == 2) {
            // The corners go round the border, changing one coordinate at a time: (0, 0) and (2,
            // 1) give 0 0, 2 0, 2 1, 0 1. The first corner is not repeated at the end.
            writePoint(out, reader, m_p.x1, m_p.y1);
            writePoint(out, reader, m_p.x2, m_p.y1);
            writePoint(out, reader, m_p.x2, m_p.y2);
            writePoint(out, reader, m_p.x1, m_p.y2);
        } else if (m_p.figure == 3) {
            writeCircle(out, in, r, name);
        }
    }

    // n points from the rotation on, counter-clockwise; the radius is in the
    // unit of y, so in the sphere modes x offsets widen by 1 / cos(latitude).
    void writeCircle(tess::OutputFile& out, Input& in, int64_t r, const std::string& name) {
        IDataReader& reader = in.reader;
        const std::string xText = reader.GetField(m_p.x0);
        const std::string yText = reader.GetField(m_p.y0);
        const double xc = tess::toDouble(xText), yc = tess::toDouble(yText);
        const double radius = fieldNumber(reader, m_p.radius);
        const double q = eastScale(m_mode, yc);
        // Tested before the loop because q divides each x offset. The caller has already opened
        // the section or file, so returning here leaves it without points.
        if (std::fabs(q) < kPoleCosine) {
            m_result.poleCircles.push_back(tess::formatC("%s 第%ld行 %s", in.path.c_str(), static_cast<long>(r),
                                                         name.c_str()));
            return;
        }
        // Computed points are written with as many decimals as the centre's own texts, x and y
        // separately.
        const std::string xFormat = tess::fixedFormat(tess::decimalsOf(xText));
        const std::string yFormat = tess::fixedFormat(tess::decimalsOf(yText));
        const double rotation = m_p.rotation * tess::kRadiansPerDegree;
        for (int64_t i = 0; i < m_p.points; ++i) {
            // Whole steps of 360 / points degrees, with the rotation added in radians. With 4
            // points and a rotation of 90, i = 1 gives 180 degrees, the point at xc - radius / q
            // and yc. The loop stops one step short of the full turn, so the first point is not
            // written twice. At latitude 60 in a sphere mode q is 0.5, and a radius of 1 reaches 2
            // units in x.
            const double a = static_cast<double>(i) * 360.0 / static_cast<double>(m_p.points) *
                                 tess::kRadiansPerDegree + rotation;
            std::string line = tess::formatNumber(xFormat.c_str(), radius * std::cos(a) / q + xc);
            line += ' ';
            line += tess::formatNumber(yFormat.c_str(), radius * std::sin(a) + yc);
            out.writeLine(line);
        }
    }

    const Operation& m_op;
    const TransClosedParams& m_p;
    SplitFormatWriter* m_split;
    tess::OutputFile* m_splitOut;
    TransClosedResult& m_result;
    CoordinateMode m_mode;
};

}  // namespace

// done stays false on each early return, while poleCircles keeps what was found before a failure.
TransClosedResult runTransClosed(const TransClosedParams& p, tess::Feedback& feedback) {
    TransClosedResult result;
    Operation op("Fun_TransClosed", feedback);
    if (!op.bindPenwold()) return result;
    ReaderHolder<IDataReader> chosen(op.newReader());
    if (!chosen || !chosen->Open(p.path.c_str())) {
        op.fail(op.texts().chosenOpenFailed);
        return result;
    }
    // Made before any input is read, so a list without entries leaves it empty.
    tess::OutputFile splitOut;
    std::unique_ptr<SplitFormatWriter> split;
    if (p.result == 2) {
        if (!op.createOutput(splitOut, tess::outputPathFor(p.path, "_ToClosed"), {p.path})) return result;
        // The writer keeps a reference to splitOut, so splitOut is declared first and is destroyed
        // after it.
        split = std::make_unique<SplitFormatWriter>(splitOut, chosen->GetMark(), xyLine(chosen->GetMark()));
    }
    ClosedCurves curves(op, p, split.get(), &splitOut, result);
    const bool walked = op.forEachInput(p.path, p.inputs, [&](Input& in) { return curves.input(in); });
    if (!walked) {
        splitOut.close();  // what was written before the failure stays; the failure is said
        return result;
    }
    // Without a split output nothing is left to close here, since each curve's own file was closed
    // as it was finished.
    result.done = !split || op.closeOutput(splitOut);
    return result;
}

std::string poleCirclesText(const std::vector<std::string>& circles) {
    if (circles.empty()) return {};
    std::string text = "圆心位于极点,以下圆未生成点:";
    // With 21 circles the text names the first 20 and ends with the dots; with exactly 20 there
    // are no dots.
    for (size_t i = 0; i < circles.size() && i < kPoleCirclesShown; ++i) text += "\n" + circles[i];
    if (circles.size() > kPoleCirclesShown) text += "\n...";
    return text;
}

}  // namespace brackwell

// The function-level catch keeps exceptions from crossing the C interface. Leaving either page
// unconfirmed returns before runTransClosed is called, so nothing is written.
TESS_C_EXPORT void Fun_TransClosed() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_TransClosed", feedback);
    brackwell::Page first;
    first.file("")
        .row(1, brackwell::kFileTypeRow)
        .row(2, "2 原图类型 1:线段 2:矩形 3:圆形\n")
        .row(4, "-1 Name 1")
        .row(5, "-1 X1 2")
        .row(6, "-1 Y1 3")
        .row(7, "2 成果文件 1:多文件 2:分割式文件\n")
        .row(8, "-1 X2 4")
        .row(9, "-1 Y2 5")
        .note("注:点击\"确定\"进入下一步.\n2:4:1 3;2:10:1 2;2:5:3;2:6:3;2:8:3;2:9:3");
    if (!pages.ask(first)) return;
    brackwell::TransClosedParams p;
    p.path = first.path();
    p.inputs = brackwell::inputsOfFileType(first.integer(1));
    p.figure = first.integer(2);
    p.result = first.integer(7);
    p.name = tess::columnFromPickerText(first.text(4));
    p.x1 = tess::columnFromPickerText(first.text(5));
    p.y1 = tess::columnFromPickerText(first.text(6));
    p.x2 = tess::columnFromPickerText(first.text(8));
    p.y2 = tess::columnFromPickerText(first.text(9));
    // Only circles need the second page; other figures keep the defaults for the mode, points and
    // rotation. The name column is asked again there and replaces the first page's choice.
    if (p.figure == 3) {
        brackwell::Page circles;
        circles.file("-3 原文件 " + p.path)
            .row(1, "3 坐标参数 1:球面-度 2:球面-弧度 3:直角\n")
            .row(2, "1 圆等分 360 3 4 5 6")
            .row(3, "1 逆转角-o 0.0 90.0")
            .row(4, "-1 Name 1")
            .row(7, "-1 X0 2")
            .row(8, "-1 Y0 3")
            .row(9, "-1 Re 4");
        if (!pages.ask(circles)) return;
        p.coordinateMode = circles.integer(1);
        p.points = circles.integer(2);
        p.rotation = circles.real(3);
        p.name = tess::columnFromPickerText(circles.text(4));
        p.x0 = tess::columnFromPickerText(circles.text(7));
        p.y0 = tess::columnFromPickerText(circles.text(8));
        p.radius = tess::columnFromPickerText(circles.text(9));
    }
    const brackwell::TransClosedResult result = brackwell::runTransClosed(p, feedback);
    // Shown even when done is false, so circles skipped before a failure are still named.
    if (!result.poleCircles.empty()) plat::MessageBox(brackwell::poleCirclesText(result.poleCircles));
    if (result.done) plat::MessageBox(brackwell::kTransClosedDoneText);
} catch (...) {
    tess::reportThrown();
}
