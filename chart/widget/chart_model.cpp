/*
 * Keeps the per-point columns of a series in step while points and map shapes are added, inserted
 * or removed, and turns values into range colours and date texts. An optional column is either
 * empty or exactly as long as points, and the accessors index on that promise without checking
 * bounds. Shape starts are positions in the same points, so removal from a series with shapes goes
 * through eraseIf, which renumbers them. A new per-point column must be handled in append, erase,
 * eraseIf, clear and addShapePoint alike.
 */
#include "chart/widget/chart_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace chart {

bool isLineClass(int seriesClass) {
    return seriesClass == figure::kLine || seriesClass == figure::kFastLine ||
           seriesClass == figure::kSurveyLine;
}

bool isGridClass(int seriesClass) {
    return seriesClass == figure::kSurface || seriesClass == figure::kContour ||
           seriesClass == figure::kColourGrid;
}

Colour Series::pointColour(int64_t i) const {
    if (colours.empty()) return colour;
    Colour c = colours[static_cast<size_t>(i)];
    return c == kSeriesColour ? colour : c;
}

const std::string& Series::label(int64_t i) const {
    // Static, because the caller receives a reference that must outlive the call.
    static const std::string none;
    return labels.empty() ? none : labels[static_cast<size_t>(i)];
}

int64_t Series::append(Point p, const std::string& text, Colour c, bool isNull) {
    const size_t n = points.size();
    points.push_back(p);
    // A column comes into being with the first point that needs it (the
    // very first point too) and is kept one entry a point from then on.
    if (isNull || !nulls.empty()) {
        // The resize fills in the earlier points when the column is new: if the third point is the
        // first null one, nulls becomes 0, 0, 1. On a column already in use it changes nothing.
        nulls.resize(n, 0);
        nulls.push_back(isNull ? 1 : 0);
    }
    if (c != kSeriesColour || !colours.empty()) {
        colours.resize(n, kSeriesColour);
        colours.push_back(c);
    }
    if (!text.empty() || !labels.empty()) {
        labels.resize(n);
        labels.push_back(text);
    }
    // These two columns are started only by setThird and setEnd; here they just grow, with the
    // same values thirdValue and end give for an empty column.
    if (!third.empty()) third.push_back(0);
    if (!ends.empty()) ends.push_back(p);
    return static_cast<int64_t>(n);
}

void Series::setThird(int64_t i, double value) {
    if (third.empty()) third.assign(points.size(), 0.0);
    third[static_cast<size_t>(i)] = value;
}

void Series::setEnd(int64_t i, Point p) {
    // Starting from a copy of points gives the other entries an end equal to their start, as end()
    // reported before the column existed.
    if (ends.empty()) ends = points;
    ends[static_cast<size_t>(i)] = p;
}

namespace {

template <typename T>
void eraseRange(std::vector<T>& column, int64_t start, int64_t count) {
    // An unused column has no entries at start, so the iterator arithmetic below would run out of
    // range.
    if (column.empty()) return;
    column.erase(column.begin() + start, column.begin() + start + count);
}

}  // namespace

void Series::erase(int64_t start, int64_t n) {
    const int64_t size = count();
    if (start < 0 || start >= size || n <= 0) return;
    // Of 10 points, start 8 and n 5 leave n at 2. Comparing with size - start also avoids overflow
    // in start + n for a huge n.
    n = std::min(n, size - start);
    if (!shapeStarts.empty()) {
        eraseIf([&](int64_t i, const Point&) { return i >= start && i < start + n; });
        return;
    }
    eraseRange(points, start, n);
    eraseRange(nulls, start, n);
    eraseRange(colours, start, n);
    eraseRange(labels, start, n);
    eraseRange(third, start, n);
    eraseRange(ends, start, n);
}

int64_t Series::eraseIf(const std::function<bool(int64_t, const Point&)>& remove) {
    const int64_t n = count();
    // Entry i counts the survivors before old index i, which is the new index of the first
    // survivor at or after it. The extra last entry serves the end of the last shape.
    std::vector<int64_t> keptBefore(static_cast<size_t>(n) + 1, 0);
    int64_t kept = 0;
    for (int64_t i = 0; i < n; ++i) {
        keptBefore[static_cast<size_t>(i)] = kept;
        const auto from = static_cast<size_t>(i), to = static_cast<size_t>(kept);
        // kept never passes i, so the predicate still sees the point's original index and
        // coordinates.
        if (remove(i, points[from])) continue;
        points[to] = points[from];
        if (!nulls.empty()) nulls[to] = nulls[from];
        if (!colours.empty()) colours[to] = colours[from];
        if (!labels.empty()) labels[to] = std::move(labels[from]);
        if (!third.empty()) third[to] = third[from];
        if (!ends.empty()) ends[to] = ends[from];
        ++kept;
    }
    keptBefore[static_cast<size_t>(n)] = kept;
    const auto size = static_cast<size_t>(kept);
    points.resize(size);
    if (!nulls.empty()) nulls.resize(size);
    if (!colours.empty()) colours.resize(size);
    if (!labels.empty()) labels.resize(size);
    if (!third.empty()) third.resize(size);
    if (!ends.empty()) ends.resize(size);
    if (!shapeStarts.empty()) {
        // A shape starts where its first survivor now is; a shape that lost
        // all its vertices goes (one not yet given any stays).
        std::vector<int64_t> starts;
        std::vector<Colour> shapeCols;
        for (int64_t s = 0; s < shapeCount(); ++s) {
            const int64_t b0 = shapeStarts[static_cast<size_t>(s)];
            // The last shape ends at the old count n; shapeEnd would use points, which have
            // already shrunk.
            const int64_t e0 = s + 1 < shapeCount() ? shapeStarts[static_cast<size_t>(s + 1)] : n;
            const int64_t b = keptBefore[static_cast<size_t>(b0)], e = keptBefore[static_cast<size_t>(e0)];
            // With starts 0, 3, 5 and 8 points, removing points 3 and 4 maps the middle shape to
            // 3..3, so it is dropped and the starts become 0, 3.
            if (e == b && e0 > b0) continue;
            starts.push_back(b);
            shapeCols.push_back(shapeColours[static_cast<size_t>(s)]);
        }
        shapeStarts = std::move(starts);
        shapeColours = std::move(shapeCols);
    }
    return n - kept;
}

void Series::clear() {
    points.clear();
    nulls.clear();
    colours.clear();
    labels.clear();
    third.clear();
    ends.clear();
    shapeStarts.clear();
    shapeColours.clear();
}

int64_t Series::shapeEnd(int64_t s) const {
    return s + 1 < shapeCount() ? shapeStarts[static_cast<size_t>(s + 1)] : count();
}

int64_t Series::addShape(Colour c) {
    // A new shape is empty, with its start equal to the point count, so several empty shapes may
    // share one start.
    shapeStarts.push_back(count());
    shapeColours.push_back(c);
    return shapeCount() - 1;
}

int64_t Series::addShapePoint(int64_t s, Point p) {
    if (s < 0 || s >= shapeCount()) return -1;
    const int64_t at = shapeEnd(s);
    const int64_t within = at - shapeBegin(s);
    // Also true for an earlier shape when only empty shapes follow it; their starts still move in
    // the loop below.
    if (at == count()) {
        append(p);
    } else {
        // A vertex for an earlier shape goes in at the end of that shape's
        // run; the shapes after it start one later.
        points.insert(points.begin() + at, p);
        if (!nulls.empty()) nulls.insert(nulls.begin() + at, 0);
        if (!colours.empty()) colours.insert(colours.begin() + at, kSeriesColour);
        if (!labels.empty()) labels.insert(labels.begin() + at, std::string());
        if (!third.empty()) third.insert(third.begin() + at, 0.0);
        if (!ends.empty()) ends.insert(ends.begin() + at, p);
    }
    // With starts 0, 3, 5, a vertex added to shape 0 goes in at 3 and the starts become 0, 4, 6.
    for (int64_t t = s + 1; t < shapeCount(); ++t) ++shapeStarts[static_cast<size_t>(t)];
    return within;
}

Colour rangeColour(double v, double lo, double hi, Colour low, Colour mid, Colour high) {
    // An empty or reversed range has no scale to divide by and takes the middle colour.
    double f = (hi > lo) ? (v - lo) / (hi - lo) : 0.5;
    if (!(f >= 0)) f = 0;  // NaN too
    if (f > 1) f = 1;
    Colour a = low, b = mid;
    double t = f * 2;
    if (f > 0.5) {
        a = mid;
        b = high;
        t = f * 2 - 1;
    }
    Colour out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        // Halfway from blue 0xFF0000 to yellow 0x00FFFF each component is 127.5, cut to 127,
        // giving 0x7F7F7F.
        auto c = static_cast<Colour>(ca + (cb - ca) * t);
        out |= std::min<Colour>(c, 255) << shift;
    }
    return out;
}

namespace {

// Proleptic Gregorian date of a day count from 1970-01-01.
void civilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    // Shifts the count to start at 0000-03-01, so a leap day falls at the end of its counted year.
    z += 719468;
    // Division truncates toward zero, so negative counts are adjusted to round down: z = -1 gives
    // era -1, and doe stays within 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close a year counted from March, so they belong to the next calendar
    // year.
    if (m <= 2) ++y;
}

}  // namespace

std::string formatDateTime(double days, const std::string& format) {
    constexpr int64_t kMsPerDay = 86400000;
    constexpr int64_t kDaysTo1970 = 25569;  // 1899-12-30 to 1970-01-01
    // The limit keeps the millisecond product near 8.64e15 at most, well inside int64_t. Values
    // beyond it, infinities and NaN give an empty text.
    if (!std::isfinite(days) || std::fabs(days) > 1e8) return std::string();
    const auto ms = static_cast<int64_t>(std::llround(days * kMsPerDay));
    int64_t day = ms / kMsPerDay;
    int64_t msOfDay = ms % kMsPerDay;
    // Moves a negative remainder into the previous day: -0.25 becomes 18:00 on 1899-12-29.
    if (msOfDay < 0) {
        msOfDay += kMsPerDay;
        --day;
    }
    int64_t year;
    int month, mday;
    civilFromDays(day - kDaysTo1970, year, month, mday);
    const int64_t hour = msOfDay / 3600000, minute = msOfDay / 60000 % 60, second = msOfDay / 1000 % 60,
                  milli = msOfDay % 1000;
    struct Field {
        const char* token;
        int64_t value;
        int width;
    };
    // The first match wins, so a longer token must stand before its own prefix, as yyyy before yy
    // and MM before M. Case separates month from minute, while HH and hh both give the 24-hour
    // value.
    const Field fields[] = {{"yyyy", year, 4}, {"zzz", milli, 3}, {"yy", year % 100, 2}, {"MM", month, 2},
                            {"dd", mday, 2},   {"HH", hour, 2},   {"hh", hour, 2},       {"mm", minute, 2},
                            {"ss", second, 2}, {"M", month, 1},   {"d", mday, 1},        {"H", hour, 1},
                            {"h", hour, 1},    {"m", minute, 1},  {"s", second, 1}};
    std::string out;
    for (size_t i = 0; i < format.size();) {
        bool matched = false;
        for (const Field& f : fields) {
            const size_t n = std::char_traits<char>::length(f.token);
            if (format.compare(i, n, f.token) == 0) {
                char buf[32];
                // The width is a minimum: month 3 prints as 03 for MM and 3 for M, and a
                // five-digit year keeps its digits.
                std::snprintf(buf, sizeof buf, "%0*lld", f.width, static_cast<long long>(f.value));
                out += buf;
                i += n;
                matched = true;
                break;
            }
        }
        // Characters that start no token are copied as they are. There is no quoting, so a letter
        // such as d or s in literal text is read as a field.
        if (!matched) out += format[i++];
    }
    return out;
}

}  // namespace chart
