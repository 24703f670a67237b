#include "toolbox/spatial/set_measures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "libs/reader/plain_text.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/row_values.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/delaunay.h"

namespace brackwell {
namespace {

// The walk both share: the chosen file opened for its comment mark, one
// output named after it with its title line, then one row per measured file
// (the file itself, or each file of its list), started with the file's
// title. A file that cannot be opened ends the walk; the rows written stay.
bool measureEachFile(std::string_view operation, const std::string& path, Inputs inputs, const char* suffix,
                     const char* names, tess::Feedback& feedback,
                     const std::function<void(IDataReader&, std::string& row)>& measure) {
    Operation op(operation, feedback);
    if (!op.bindPenwold()) return false;
    tess::OutputFile out;
    {
        ReaderHolder<IDataReader> chosen(op.newReader());
        if (!chosen || !chosen->Open(path.c_str())) {
            op.fail(op.texts().chosenOpenFailed);
            return false;
        }
        if (!op.createOutput(out, tess::outputPathFor(path, suffix), {path})) return false;
        out.writeLine(std::string(1, chosen->GetMark()) + names);
    }
    const bool walked = op.forEachInput(path, inputs, [&](Input& in) {
        std::string row(tess::fileTitleOf(in.path));
        measure(in.reader, row);
        out.writeLine(row);
        return true;
    });
    return op.closeOutput(out) && walked;
}

// One side of the rectangle: the extreme value, the text it was read from
// and its data row. Only a strictly further value replaces it, so of equal
// extremes the first row stays.
struct Extreme {
    explicit Extreme(double start) : value(start) {}
    double value;
    std::string text;
    int64_t row = 0;
    void offer(bool further, double v, const char* t, int64_t r) {
        if (!further) return;
        value = v;
        text = t;
        row = r;
    }
};

}  // namespace

double connectivityRadius2(const std::vector<PlanePoint>& points) {
    // The longest edge of the minimum spanning tree, grown by Kruskal's
    // rule over the Delaunay triangulation's edges, which hold such a tree
    // (every edge of one is an edge of the triangulation); points at one
    // place join their first at 0.
    const size_t n = points.size();
    if (n < 2) return 0;
    for (const PlanePoint& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::numeric_limits<double>::infinity();
    const Delaunay triangulation(points);
    struct Link {
        double d2;
        int64_t a, b;
    };
    std::vector<Link> links;
    for (const auto& [a, b] : triangulation.edges()) {
        const double dx = points[static_cast<size_t>(a)].x - points[static_cast<size_t>(b)].x;
        const double dy = points[static_cast<size_t>(a)].y - points[static_cast<size_t>(b)].y;
        links.push_back(Link{dx * dx + dy * dy, a, b});
    }
    std::sort(links.begin(), links.end(), [](const Link& l, const Link& r) { return l.d2 < r.d2; });
    std::vector<int64_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int64_t i) {
        while (parent[static_cast<size_t>(i)] != i) {
            parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
            i = parent[static_cast<size_t>(i)];
        }
        return i;
    };
    size_t groups = n;
    for (size_t i = 0; i < n; ++i) {
        const int64_t first = triangulation.representative(static_cast<int64_t>(i));
        if (first != static_cast<int64_t>(i)) {
            parent[i] = first;
            --groups;
        }
    }
    double longest = 0;
    for (const Link& l : links) {
        if (groups == 1) break;
        const int64_t ra = root(l.a), rb = root(l.b);
        if (ra == rb) continue;
        parent[static_cast<size_t>(ra)] = rb;
        --groups;
        longest = std::max(longest, l.d2);
    }
    return longest;
}

bool runRectBorder(const RectBorderParams& p, tess::Feedback& feedback) {
    const char* names = p.rowNumbers ? " File X1 Y1 X2 Y2 nX1 nY1 nX2 nY2" : " File X1 Y1 X2 Y2";
    return measureEachFile("Fun_RectBorder", p.path, p.inputs, "_RectBorder", names, feedback,
                           [&](IDataReader& reader, std::string& row) {
                               Extreme minX(5e99), minY(5e99), maxX(-5e99), maxY(-5e99);
                               int64_t number = 0;
                               if (reader.MoveFirst()) {
                                   do {
                                       reader.SplitLine();
                                       ++number;
                                       const char* xt = reader.GetField(p.xColumn);
                                       const double x = tess::toDouble(xt);
                                       minX.offer(x < minX.value, x, xt, number);
                                       maxX.offer(x > maxX.value, x, xt, number);
                                       const char* yt = reader.GetField(p.yColumn);
                                       const double y = tess::toDouble(yt);
                                       minY.offer(y < minY.value, y, yt, number);
                                       maxY.offer(y > maxY.value, y, yt, number);
                                   } while (reader.MoveNext());
                               }
                               for (const Extreme* e : {&minX, &minY, &maxX, &maxY}) row.append(" ").append(e->text);
                               // A file without rows has no extremes: empty texts and row 0.
                               if (p.rowNumbers)
                                   row += tess::formatC(" %ld %ld %ld %ld", minX.row, minY.row, maxX.row, maxY.row);
                           });
}

bool runConnectRad(const ConnectRadParams& p, tess::Feedback& feedback) {
    return measureEachFile("Fun_ConnectRad", p.path, p.inputs, "_ConnectRad", " File ConnectRad", feedback,
                           [&](IDataReader& reader, std::string& row) {
                               std::vector<PlanePoint> points;
                               if (reader.MoveFirst()) {
                                   do {
                                       reader.SplitLine();
                                       points.push_back(PlanePoint{fieldValue(reader, p.xColumn),
                                                                   fieldValue(reader, p.yColumn)});
                                   } while (reader.MoveNext());
                               }
                               // No radius without points: the title alone; one point is linked at 0.
                               if (!points.empty()) appendValue(row, std::sqrt(connectivityRadius2(points)), p.decimals);
                           });
}

}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_RectBorder() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_RectBorder", feedback);
    Page page;
    page.file("")
        .row(1, "2 文件模式 1:文件集 2:单文件\n")
        .row(2, "1 结果保留 1:仅边界 2:边界+行号\n")
        .row(5, "-1 X")
        .row(8, "-1 Y")
        .note("注:提取平面矩形边界.");
    if (!pages.ask(page)) return;
    RectBorderParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.rowNumbers = page.integer(2) == 2;
    p.xColumn = fieldIndex(page.integer(5));
    p.yColumn = fieldIndex(page.integer(8));
    if (runRectBorder(p, feedback)) plat::MessageBox(kRectBorderDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_ConnectRad() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_ConnectRad", feedback);
    Page page;
    page.file("").row(2, "2 文件模式 1:文件集 2:单文件\n").row(5, "-1 X").row(6, "-1 Y").row(8, "1 小数位 6");
    if (!pages.ask(page)) return;
    ConnectRadParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(2));
    p.xColumn = fieldIndex(page.integer(5));
    p.yColumn = fieldIndex(page.integer(6));
    p.decimals = page.integer(8);
    if (runConnectRad(p, feedback)) plat::MessageBox(kConnectRadDoneText);
} catch (...) {
    tess::reportThrown();
}
