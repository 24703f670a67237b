/*
 * Thins each input table by going through it twice. The first pass collects the coordinates by
 * row, and the values where the priority needs them; radiusKeep then chooses points one at a time,
 * each choice striking out its neighbours, and returns one flag per row. The second pass copies
 * the flagged rows below the header. Row order is all that ties a flag to its row, so both passes
 * must see the same sequence.
 */
#include "toolbox/spatial/radius_thinning.h"

#include <cmath>
#include <queue>

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {

namespace {

// The order in which the value priorities choose: the top is the largest
// (smallest) value, the lowest index among equal ones.
struct Ranked {
    double value;
    size_t index;
};
// Tells std::priority_queue when a ranks below b, so the element that nothing outranks comes out
// on top. Of two values 7 at indices 4 and 2, index 2 surfaces first. NaN has no place in this
// ordering and must stay out of the queue.
struct RankedBelow {
    bool largestFirst;
    bool operator()(const Ranked& a, const Ranked& b) const {
        if (a.value != b.value) return largestFirst ? a.value < b.value : a.value > b.value;
        return a.index > b.index;
    }
};

}  // namespace

std::vector<bool> radiusKeep(const std::vector<PlanePoint>& points, const std::vector<double>& values,
                             CoordinateMode mode, double radius, RadiusPriority priority) {
    const size_t n = points.size();
    // With a radius of 0 nothing is strictly nearer than r2, so every point stays, duplicates
    // included.
    const double r2 = radius * radius;
    std::vector<bool> chosen(n, false), gone(n, false);  // gone: chosen or removed
    const PointIndex index(points);

    // Chooses point i and removes every remaining point within r of it.
    auto choose = [&](size_t i) {
        chosen[i] = true;
        // Marked here and not left to the search: the index never finds a point with a coordinate
        // that is not finite, and at radius 0 no point lies below r2, so the choosing loop would
        // pick the same point forever.
        gone[i] = true;
        const PlanePoint p = points[i];
        const double c = eastScale(mode, p.y);
        const double w = c * c;
        index.forEachCandidate(p.x, p.y, w, r2, [&](size_t j) {
            // The search may also offer points at the radius or just beyond, so this strict test
            // decides: with r = 0.5, a squared distance of 0.25 is not below r2 and the point
            // remains.
            if (!gone[j] && scaledSquaredDistance(w, p.x, p.y, points[j].x, points[j].y) < r2) gone[j] = true;
        });
    };

    const bool byValue = priority == RadiusPriority::Largest || priority == RadiusPriority::Smallest;
    std::priority_queue<Ranked, std::vector<Ranked>, RankedBelow> ranked(RankedBelow{priority == RadiusPriority::Largest});
    if (byValue)
        for (size_t i = 0; i < n; ++i)
            if (!std::isnan(values[i])) ranked.push(Ranked{values[i], i});

    // first: the lowest index still remaining. A choice by value starts from
    // it and takes a later one only for a strictly better value, which a
    // value that is no number never is, nor is beaten by.
    for (size_t first = 0;;) {
        while (first < n && gone[first]) ++first;
        if (first == n) break;
        if (!byValue || std::isnan(values[first])) {
            choose(first);
            continue;
        }
        while (gone[ranked.top().index]) ranked.pop();
        // The queue cannot run dry: first still remains and has a value, so its own entry stops
        // the popping at the latest. The chosen entry stays queued and is dropped later as gone.
        choose(ranked.top().index);
    }
    return chosen;
}

bool runRadiusWeak(const RadiusWeakParams& p, tess::Feedback& feedback) {
    const bool byValue = p.priority == RadiusPriority::Largest || p.priority == RadiusPriority::Smallest;
    Operation op("Fun_RadiusWeak", feedback);  // RadiusWeakPro says the same texts
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, kRadiusWeakSuffix), {in.path})) return false;
        IDataReader& reader = in.reader;
        std::vector<PlanePoint> points;
        std::vector<double> values;
        if (reader.MoveFirst()) {
            do {
                reader.SplitLine();
                points.push_back(PlanePoint{fieldNumber(reader, p.xColumn), fieldNumber(reader, p.yColumn)});
                if (byValue) values.push_back(fieldNumber(reader, p.valueColumn));
            } while (reader.MoveNext());
        }
        const std::vector<bool> keep = radiusKeep(points, values, p.mode, p.radius, p.priority);
        out.write(reader.GetHeader());
        size_t row = 0;
        writeRowsWhere(reader, out, [&](IDataReader&) {
            // Relies on one call per data row, in the order of the first pass; row advances for
            // rejected rows too, or the flags would shift.
            const size_t i = row++;
            return i < keep.size() && keep[i];
        });
        return op.closeOutput(out);
    });
}

}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_RadiusWeak() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_RadiusWeak", feedback);
    Page page;
    page.file("")
        .row(2, "2 文件模式 1:文件集 2:单文件\n")
        .row(5, "-1 X")
        .row(6, "-1 Y")
        .row(7, kThreeModeRow)
        .row(8, "1 稀化半径 0.5 1.0")
        .note("在半径内只取一个点,优先取排序靠前的点.");
    if (!pages.ask(page)) return;
    // The priority is not asked for and keeps its default, FileOrder, so no value column is read.
    RadiusWeakParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(2));
    p.xColumn = static_cast<int>(page.integer(5));
    p.yColumn = static_cast<int>(page.integer(6));
    p.mode = coordinateModeOf(ModeRow::ThreeModesPlaneOtherwise, page.integer(7));
    p.radius = page.real(8);
    if (runRadiusWeak(p, feedback)) plat::MessageBox(kRadiusWeakDoneText);
} catch (...) {
    tess::reportThrown();
}

void RadiusWeakPro() {
    plat::MessageBoxFeedback feedback;
    Pages pages("RadiusWeakPro", feedback);
    Page page;
    page.file("")
        .row(1, "2 文件模式 1:文件集 2:单文件\n")
        .row(2, "-1 X")
        .row(3, "-1 Y")
        .row(4, "2 优先模式 1:大值优先 2:小值优先 3:顺序优先\n")
        .row(5, "-1 值列")
        .row(7, kThreeModeRow)
        .row(8, "1 稀化半径 0.5 1.0")
        .note("在半径内只取一个点,设定优先选取最大值/最小值/顺序.");
    if (!pages.ask(page)) return;
    RadiusWeakParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.xColumn = static_cast<int>(page.integer(2));
    p.yColumn = static_cast<int>(page.integer(3));
    const int64_t priority = page.integer(4);
    // An answer such as 0 or 9 falls through to file order, and the value column set below then
    // goes unread.
    p.priority = priority == 1 ? RadiusPriority::Largest
                 : priority == 2 ? RadiusPriority::Smallest
                                 : RadiusPriority::FileOrder;
    p.valueColumn = static_cast<int>(page.integer(5));
    p.mode = coordinateModeOf(ModeRow::ThreeModesPlaneOtherwise, page.integer(7));
    p.radius = page.real(8);
    if (runRadiusWeak(p, feedback)) plat::MessageBox(kRadiusWeakDoneText);
}
