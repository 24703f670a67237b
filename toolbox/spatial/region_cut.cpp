#include "toolbox/spatial/region_cut.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/segment_cross.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/spatial/region_file.h"
#include "toolbox/spatial/unit_frame.h"

namespace brackwell {
namespace {

// How near the segment an edge's end must lie to count as on it, so that
// the crossing there counts on the next edge instead.
constexpr double kOnSegment = 1e-12;

// The decimals the X and Y fields of a region file's first vertex row show,
// which the coordinates computed from it keep (0 and 0 without such a row).
std::pair<int64_t, int64_t> firstRowDecimals(IDataReader& reader, int x, int y) {
    if (!reader.MoveFirst()) return {0, 0};
    do {
        reader.SplitLine();
        if (!isCommentRow(reader)) return {tess::decimalsOf(reader.GetField(x)), tess::decimalsOf(reader.GetField(y))};
    } while (reader.MoveNext());
    return {0, 0};
}

// The text an input whose cutting went past its limits is named in.
std::string unfinishedText(const std::string& path) { return path + ": 封闭区域相交未完成,未写出结果!"; }

}  // namespace

// ------------------------------------------------------------ 封闭域交集

bool runInterClosed(const InterClosedParams& p, tess::Feedback& feedback) {
    Operation op("Fun_InterClosed", feedback);
    std::vector<Region> given;
    if (!readRegions(op, p.regionPath, Inputs::OneFile, RegionColumns{p.x2, p.y2}, given)) return false;
    const Region& b = given.front();
    const int mode = static_cast<int>(std::clamp<int64_t>(p.mode, INT_MIN, INT_MAX));
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        const Region a = readRegion(in.reader, RegionColumns{p.x1, p.y1});
        std::vector<std::vector<double>> xs, ys;
        if (!ClosedIntersect(a.xs.data(), a.ys.data(), a.size(), b.xs.data(), b.ys.data(), b.size(), mode, xs, ys,
                             p.limits)) {
            // Only this region is left out; the others are cut as usual.
            op.fail(unfinishedText(in.path).c_str());
            return true;
        }
        const auto [kx, ky] = firstRowDecimals(in.reader, p.x1, p.y1);
        const std::string fx = tess::fixedFormat(kx), fy = tess::fixedFormat(ky);
        const std::string head = std::string(1, in.reader.GetMark()) + " X Y\r\n";
        for (size_t k = 0; k < xs.size(); ++k) {
            tess::OutputFile out;
            if (!op.createOutput(out, tess::numberedOutputPathFor(in.path, "_Sub%ld", static_cast<int64_t>(k) + 1),
                                 {in.path, p.regionPath}))
                return false;
            out.write(head);
            for (size_t v = 0; v < xs[k].size(); ++v)
                out.write(" " + tess::formatNumber(fx.c_str(), xs[k][v]) + " " +
                          tess::formatNumber(fy.c_str(), ys[k][v]) + "\r\n");
            if (!op.closeOutput(out)) return false;
        }
        return true;
    });
}

// ------------------------------------------------------------ 线段切割封闭域

bool ClosedSegCut(const double* xs, const double* ys, int64_t n, double x1, double y1, double x2, double y2,
                  SegmentCut& cut) {
    // Edge i crosses the segment, at t along it, and its end is off it.
    auto crossing = [&](int64_t i, double& t) {
        const int64_t k = i + 1 == n ? 0 : i + 1;
        const tess::SegmentCrossing c =
            tess::crossSegments(x1, y1, x2, y2, xs[i], ys[i], xs[k], ys[k], tess::kToolboxCrossTolerances);
        t = c.t1;
        return c.meets && PointSegDistance(x1, y1, x2, y2, xs[k], ys[k]) >= kOnSegment;
    };
    for (int64_t i = 0; i < n; ++i) {
        double t1;
        if (!crossing(i, t1)) continue;
        int64_t i1 = i;
        for (int64_t j = i + 1; j < n; ++j) {
            double t2;
            if (!crossing(j, t2)) continue;
            // The stretch of the segment between the two crossings lies in
            // the region when its midpoint does; else the second crossing
            // starts the next stretch. A midpoint on the border is no cut:
            // the rows put in at earlier crossings make the segment run along
            // the border, and a stretch from one such row to another would
            // cut off ground outside the region as a piece.
            const double mid = (t1 + t2) / 2;
            if (PointInPolygon(xs, ys, n, x1 + mid * (x2 - x1), y1 + mid * (y2 - y1), kOnSegment) == -1) {
                cut = SegmentCut{i1, j, t1, t2};
                return true;
            }
            i1 = j;
            t1 = t2;
        }
    }
    return false;
}

std::string ReplaceField(std::string_view row, std::string_view replacement, int64_t column,
                         std::string_view separators) {
    auto separator = [&](char c) { return separators.find(c) != std::string_view::npos; };
    int64_t field = 0;
    for (size_t i = 0; i < row.size();) {
        while (i < row.size() && separator(row[i])) ++i;
        if (i == row.size()) break;
        const size_t start = i;
        while (i < row.size() && !separator(row[i])) ++i;
        if (++field == column) {
            std::string out(row.substr(0, start));
            out.append(replacement).append(row.substr(i));
            return out;
        }
    }
    return std::string(row);
}

bool runSegCutClosed(const SegCutClosedParams& p, tess::Feedback& feedback) {
    Operation op("Fun_SegCutClosed", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        std::vector<std::string> rows;
        Region region = readRegion(in.reader, RegionColumns{p.x, p.y}, &rows);
        const auto [kx, ky] = firstRowDecimals(in.reader, p.x, p.y);
        const std::string fx = tess::fixedFormat(kx), fy = tess::fixedFormat(ky);
        const std::string header = in.reader.GetHeader();
        const std::string separators = in.reader.GetSeps();

        // The cut runs in a frame of the region's size: its tolerances are
        // absolute, and the points put in at the crossings must lie on the
        // segment within them, or they would be crossed again without end.
        const double sx[2] = {p.x1, p.x2}, sy[2] = {p.y1, p.y2};
        const UnitFrame f = UnitFrame::around(region.xs.data(), region.ys.data(), region.size(), extentOf(sx, sy, 2));
        std::vector<double> us, vs;
        for (int64_t k = 0; k < region.size(); ++k) {
            us.push_back(f.u(region.xs[static_cast<size_t>(k)]));
            vs.push_back(f.v(region.ys[static_cast<size_t>(k)]));
        }
        const double u1 = f.u(p.x1), v1 = f.v(p.y1), u2 = f.u(p.x2), v2 = f.v(p.y2);

        for (int64_t k = 1;; ++k) {
            SegmentCut cut;
            const bool found =
                ClosedSegCut(us.data(), vs.data(), static_cast<int64_t>(us.size()), u1, v1, u2, v2, cut);
            tess::OutputFile out;
            if (!op.createOutput(out, tess::numberedOutputPathFor(in.path, "_Sub%ld", k), {in.path})) return false;
            out.write(header);
            if (!found) {
                // The rest of the region, whole when the segment cut nothing.
                for (const std::string& row : rows) out.writeLine(row);
                return op.closeOutput(out);
            }
            const auto first = static_cast<std::ptrdiff_t>(cut.i1 + 1), last = static_cast<std::ptrdiff_t>(cut.i2 + 1);
            if (p.form == 2) {
                // Rows at the crossings: the rows of the edges' first points
                // with their X and Y fields put at the crossing points.
                auto rowAt = [&](int64_t i, double t) {
                    const std::string x = tess::formatNumber(fx.c_str(), p.x1 + t * (p.x2 - p.x1));
                    const std::string y = tess::formatNumber(fy.c_str(), p.y1 + t * (p.y2 - p.y1));
                    return ReplaceField(ReplaceField(rows[static_cast<size_t>(i)], x, p.x, separators), y, p.y,
                                        separators);
                };
                const std::string row1 = rowAt(cut.i1, cut.t1), row2 = rowAt(cut.i2, cut.t2);
                out.writeLine(row1);
                for (auto r = first; r < last; ++r) out.writeLine(rows[static_cast<size_t>(r)]);
                out.writeLine(row2);
                rows.erase(rows.begin() + first, rows.begin() + last);
                us.erase(us.begin() + first, us.begin() + last);
                vs.erase(vs.begin() + first, vs.begin() + last);
                rows.insert(rows.begin() + first, {row1, row2});
                us.insert(us.begin() + first, {u1 + cut.t1 * (u2 - u1), u1 + cut.t2 * (u2 - u1)});
                vs.insert(vs.begin() + first, {v1 + cut.t1 * (v2 - v1), v1 + cut.t2 * (v2 - v1)});
            } else {
                for (auto r = first; r < last; ++r) out.writeLine(rows[static_cast<size_t>(r)]);
                rows.erase(rows.begin() + first, rows.begin() + last);
                us.erase(us.begin() + first, us.begin() + last);
                vs.erase(vs.begin() + first, vs.begin() + last);
            }
            if (!op.closeOutput(out)) return false;
        }
    });
}

// ------------------------------------------------------------ the exports

namespace {

// Quesmer is freed when this returns, before any file is read.
bool askInterClosed(InterClosedParams& p, tess::Feedback& feedback) {
    Pages pages("Fun_InterClosed", feedback);
    Page page(Page::Form::TwoFiles);
    page.file("1 封闭区域")
        .row(1, kFileTypeRow)
        .row(2, "-1 X1")
        .row(3, "-1 Y1")
        .file2("1 指定区域")
        .row(4, "1 模式 1:区域内 2:区域外\n")
        .row(5, "-1 X2")
        .row(6, "-1 Y2");
    if (!pages.ask(page)) return false;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.x1 = static_cast<int>(page.integer(2));
    p.y1 = static_cast<int>(page.integer(3));
    p.regionPath = page.path2();
    p.mode = page.integer(4);
    p.x2 = static_cast<int>(page.integer(5));
    p.y2 = static_cast<int>(page.integer(6));
    return true;
}

}  // namespace
}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_InterClosed() try {
    plat::MessageBoxFeedback feedback;
    InterClosedParams p;
    if (!askInterClosed(p, feedback)) return;
    if (runInterClosed(p, feedback)) plat::MessageBox(kInterClosedDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_SegCutClosed() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_SegCutClosed", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "-1 X")
        .row(3, "-1 Y")
        .row(5, "1 线段X1 0.0")
        .row(6, "1 线段Y1 0.0")
        .row(7, "1 子域形式 1:取原集 2:取相交点\n")
        .row(8, "1 线段X2 0.0")
        .row(9, "1 线段Y2 0.0");
    if (!pages.ask(page)) return;
    SegCutClosedParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.x = static_cast<int>(page.integer(2));
    p.y = static_cast<int>(page.integer(3));
    p.x1 = page.real(5);
    p.y1 = page.real(6);
    p.form = page.integer(7);
    p.x2 = page.real(8);
    p.y2 = page.real(9);
    if (runSegCutClosed(p, feedback)) plat::MessageBox(kSegCutClosedDoneText);
} catch (...) {
    tess::reportThrown();
}
