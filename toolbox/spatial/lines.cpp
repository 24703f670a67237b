/*
 * Finds which segments lie near a point, and uses that to cut, filter or look up rows of track
 * files. SegmentIndex lays a grid over the boxes of the segments and offers a point the few that
 * could be within the radius; the caller then measures those exactly. The four on/off tests keep
 * their whole state between rows in one integer s, so rows must come in file order with the same
 * s, and runFileOnLine turns the changes into stretches. The other run functions keep the rows
 * near a line or path, or pick the row closest to a segment or closest to or farthest from a
 * boundary.
 */
#include "toolbox/spatial/lines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/plain_text.h"
#include "libs/common/sexagesimal.h"
#include "toolbox/frame/paired_inputs.h"
#include "toolbox/spatial/figure_file.h"
#include "toolbox/spatial/geometry.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {

// ------------------------------------------------------------ segment index

namespace {

// Relative slack that makes the index err towards offering too much: it widens the radius and the
// boxes and lowers the row scales. An extra candidate only costs one more measurement, while a
// missing one would change the results.
constexpr double kSlack = 1e-9;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
// Bounds of the grid: cells, and segment entries over all cells (a grid
// that would hold more is made coarser).
constexpr double kMostCells = 1.0e6;
constexpr int64_t kMostEntries = 16 * 1024 * 1024;

bool finite4(double a, double b, double c, double d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// The cell of a position t cells from the grid's start, the edge cells
// taking what lies beyond them.
int64_t cellAt(double t, int64_t cells) {
    // The negated test sends NaN to cell 0 together with the negative positions; converting NaN to
    // an integer would be undefined.
    if (!(t >= 0)) return 0;
    // Compared as doubles before the cast, so a huge or infinite position never reaches the
    // integer conversion.
    if (t >= static_cast<double>(cells - 1)) return cells - 1;
    return static_cast<int64_t>(t);
}

// The distance between the intervals [a0, a1] and [b0, b1] (0 when they meet).
double gap(double a0, double a1, double b0, double b1) { return a1 < b0 ? b0 - a1 : b1 < a0 ? a0 - b1 : 0.0; }

}  // namespace

// The factor on x differences at latitude y, by the same modes as PointSegDistanceLat. It turns
// negative beyond 90 degrees, so code that compares lengths takes its absolute value or its
// square.
double SegmentIndex::scaleAt(double y) const {
    if (m_mode == 1) return std::cos(y * tess::kRadiansPerDegree);
    if (m_mode == 2) return std::cos(y);
    return 1.0;
}

// Builds in three passes: a box per segment, the widened bounds of all finite boxes, then the
// grid. Where no grid can be built, candidates() answers from m_everywhere alone.
SegmentIndex::SegmentIndex(const double* x1, const double* y1, const double* x2, const double* y2, int64_t n,
                           double radius, int mode)
    : m_n(std::max<int64_t>(n, 0)), m_radius(radius), m_reach(radius * (1 + kSlack)), m_mode(mode) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    m_boxes.resize(static_cast<size_t>(m_n));
    m_all.resize(static_cast<size_t>(m_n));
    double biggest = 0;
    m_minX = inf, m_maxX = -inf, m_minY = inf, m_maxY = -inf;
    for (int64_t i = 0; i < m_n; ++i) {
        m_all[i] = i;
        if (!finite4(x1[i], y1[i], x2[i], y2[i])) {
            // A segment with a NaN or infinite coordinate has no usable place in the grid. Its box
            // covers the whole plane, so no box test can drop it, and it is offered to every
            // point.
            m_boxes[i] = Box{-inf, inf, -inf, inf};
            m_everywhere.push_back(i);
            continue;
        }
        m_boxes[i] = Box{std::min(x1[i], x2[i]), std::max(x1[i], x2[i]), std::min(y1[i], y2[i]), std::max(y1[i], y2[i])};
        biggest = std::max({biggest, std::fabs(x1[i]), std::fabs(y1[i]), std::fabs(x2[i]), std::fabs(y2[i])});
    }
    // The foot of a perpendicular is computed, so it may stray from the
    // segment's box by rounding: the boxes are widened by more than that.
    const double margin = kSlack * (1.0 + biggest);
    for (Box& b : m_boxes) {
        b.minX -= margin, b.maxX += margin, b.minY -= margin, b.maxY += margin;
        // An infinite box stays infinite after the widening and must not enter the bounds, or the
        // grid would have no finite size.
        if (!std::isfinite(b.minX)) continue;
        m_minX = std::min(m_minX, b.minX), m_maxX = std::max(m_maxX, b.maxX);
        m_minY = std::min(m_minY, b.minY), m_maxY = std::max(m_maxY, b.maxY);
    }
    const int64_t finiteCount = m_n - static_cast<int64_t>(m_everywhere.size());
    if (std::isinf(m_reach)) m_everywhere = m_all;  // an infinite radius reaches every segment
    // The negated comparison also stops a negative radius, and isfinite stops NaN and infinity.
    // For a NaN or negative radius m_everywhere still holds just the segments that are not finite.
    if (finiteCount == 0 || !std::isfinite(m_reach) || !(m_reach >= 0)) return;  // no grid: m_everywhere only
    const double w = m_maxX - m_minX, h = m_maxY - m_minY + 2 * m_reach;
    // Aims at about one cell per finite segment, but no cell smaller than half the reach, so that
    // a segment does not spread over very many cells. With w = h = 100, 400 segments and a reach
    // of 1, sqrt(10000 / 400) = 5 beats 0.5 and gives 20 by 20 cells.
    double cell = std::max(m_reach / 2, std::sqrt(w * h / static_cast<double>(finiteCount)));
    cell = std::max(cell, std::sqrt(w * h / kMostCells));
    if (!(cell > 0)) cell = std::max({w, h, 1.0});
    while (!build(cell, kMostEntries)) cell *= 2;
}

// Fills the grid for one cell size. It returns false once the entries pass mostEntries, and the
// constructor then tries again with the cell doubled; by then only m_cell, m_nx and m_ny have been
// set, and the next try overwrites them.
bool SegmentIndex::build(double cell, int64_t mostEntries) {
    m_cell = cell;
    m_nx = std::max<int64_t>(1, static_cast<int64_t>(std::ceil((m_maxX - m_minX) / cell)));
    m_ny = std::max<int64_t>(1, static_cast<int64_t>(std::ceil((m_maxY - m_minY + 2 * m_reach) / cell)));
    const double originY = m_minY - m_reach;
    // The least east scale over a row's latitudes, a little less for
    // rounding: no point looked up in the row has a smaller.
    std::vector<double> rowScale(static_cast<size_t>(m_ny));
    // Each grid row gets one scale that holds for all its latitudes. Between two zeros of the
    // cosine its absolute value is smallest at an end of the interval, so the two ends are enough
    // unless a zero lies in the row.
    for (int64_t iy = 0; iy < m_ny; ++iy) {
        double lo = originY + static_cast<double>(iy) * cell, hi = lo + cell;
        double k = 1.0;
        if (m_mode == 1 || m_mode == 2) {
            if (m_mode == 1) lo *= tess::kRadiansPerDegree, hi *= tess::kRadiansPerDegree;
            // For a row from 30 to 60 degrees, lo is 0.524 and the ceil gives 0, so the zero is at
            // 1.571, above hi = 1.047, and k becomes cos 60 = 0.5. For 80 to 100 degrees the zero
            // is within the row and k is 0.
            const double zero = kHalfPi + std::ceil((lo - kHalfPi) / kPi) * kPi;  // the first zero of cos from lo
            k = hi - lo >= kPi || zero <= hi ? 0.0 : std::min(std::fabs(std::cos(lo)), std::fabs(std::cos(hi)));
        }
        rowScale[static_cast<size_t>(iy)] = k * (1 - kSlack);
    }
    auto column = [&](double x) { return cellAt((x - m_minX) / cell, m_nx); };
    std::vector<std::vector<int64_t>> lists(static_cast<size_t>(m_nx * m_ny));
    int64_t entries = 0;
    for (int64_t i = 0; i < m_n; ++i) {
        const Box& b = m_boxes[static_cast<size_t>(i)];
        if (!std::isfinite(b.minX)) continue;
        // One row more on each side than computed, since rounding in the division may land in the
        // neighbouring cell; the gap test below drops the rows that are really out of reach.
        const int64_t iy0 = std::max<int64_t>(cellAt((b.minY - m_reach - originY) / cell, m_ny) - 1, 0);
        const int64_t iy1 = std::min<int64_t>(cellAt((b.maxY + m_reach - originY) / cell, m_ny) + 1, m_ny - 1);
        for (int64_t iy = iy0; iy <= iy1; ++iy) {
            const double y0 = originY + static_cast<double>(iy) * cell;
            if (gap(b.minY, b.maxY, y0, y0 + cell) > m_reach) continue;
            const double k = rowScale[static_cast<size_t>(iy)];
            // A point is in reach while k * dx <= m_reach, so dx may be as large as m_reach / k:
            // at k = 0.5 the segment is entered twice the radius to each side. At k = 0 the x
            // difference may not count at all, and the segment goes into every column.
            const double reachX = k > 0 ? m_reach / k : std::numeric_limits<double>::infinity();
            // Edge columns reach out without end: points beyond the grid are
            // looked up in them.
            const int64_t ix0 = b.minX - reachX <= m_minX ? 0 : column(b.minX - reachX);
            const int64_t ix1 = b.maxX + reachX >= m_maxX ? m_nx - 1 : column(b.maxX + reachX);
            entries += ix1 - ix0 + 1;
            // Tested before the pushes, so the temporary lists never hold more than mostEntries
            // ids.
            if (entries > mostEntries) return false;
            for (int64_t ix = ix0; ix <= ix1; ++ix) lists[static_cast<size_t>(iy * m_nx + ix)].push_back(i);
        }
    }
    // Nearest the cell's centre first: a point near the line then meets a
    // near segment at once.
    m_cellStart.assign(1, 0);
    m_cellIds.clear();
    // The segments of m_everywhere are repeated in every cell, so that a lookup can return one
    // contiguous range.
    m_cellIds.reserve(static_cast<size_t>(entries) + m_everywhere.size() * lists.size());
    for (int64_t iy = 0; iy < m_ny; ++iy) {
        const double cy = originY + (static_cast<double>(iy) + 0.5) * cell;
        const double k = rowScale[static_cast<size_t>(iy)];
        for (int64_t ix = 0; ix < m_nx; ++ix) {
            std::vector<int64_t>& list = lists[static_cast<size_t>(iy * m_nx + ix)];
            // The last column may stick out past m_maxX, so its centre is held back to the border.
            const double cx = std::min(m_minX + (static_cast<double>(ix) + 0.5) * cell, m_maxX);
            auto away = [&](int64_t i) {
                const Box& b = m_boxes[static_cast<size_t>(i)];
                const double dx = gap(b.minX, b.maxX, cx, cx) * k, dy = gap(b.minY, b.maxY, cy, cy);
                return dx * dx + dy * dy;
            };
            // This order affects speed, not results: nearestWithin settles ties by index itself,
            // and runFileNearFile only asks whether some segment is near.
            std::stable_sort(list.begin(), list.end(), [&](int64_t a, int64_t b) { return away(a) < away(b); });
            m_cellIds.insert(m_cellIds.end(), list.begin(), list.end());
            m_cellIds.insert(m_cellIds.end(), m_everywhere.begin(), m_everywhere.end());
            // Cells are stored row by row; cell c owns the ids from m_cellStart[c] up to but not
            // including m_cellStart[c + 1], hence the leading 0 and one start more than there are
            // cells.
            m_cellStart.push_back(static_cast<int64_t>(m_cellIds.size()));
            // Swapping with an empty vector gives the memory back at once, so the lists and their
            // flat copy are not both held in full to the end.
            std::vector<int64_t>().swap(list);
        }
    }
    return true;
}

// Points ids at the candidates for P and returns their number. The ids are a superset of the
// segments within the radius, so the caller still has to measure. They lie in the index's own
// arrays: do not free them or use them after the index is gone.
int64_t SegmentIndex::candidates(double px, double py, const int64_t*& ids) const {
    if (!std::isfinite(px) || !std::isfinite(py)) {
        ids = m_all.data();
        return m_n;
    }
    ids = m_everywhere.data();
    const int64_t everywhere = static_cast<int64_t>(m_everywhere.size());
    // The y difference alone is a lower bound of the distance, so beyond this band no finite
    // segment can be in reach.
    if (m_nx == 0 || py < m_minY - m_reach || py > m_maxY + m_reach) return everywhere;
    const double k = std::fabs(scaleAt(py));
    // A point beside the grid is given up only when its scaled distance to the border exceeds the
    // reach. With a reach of 1 and a point 2 to the left, k = 1 gives up, but k = 0.4 makes it 0.8
    // and the point is looked up in column 0.
    if ((px < m_minX && k * (m_minX - px) > m_reach) || (px > m_maxX && k * (px - m_maxX) > m_reach))
        return everywhere;
    const int64_t ix = cellAt((px - m_minX) / m_cell, m_nx);
    const int64_t iy = cellAt((py - (m_minY - m_reach)) / m_cell, m_ny);
    const size_t c = static_cast<size_t>(iy * m_nx + ix);
    ids = m_cellIds.data() + m_cellStart[c];
    return m_cellStart[c + 1] - m_cellStart[c];
}

// A cheap test before the real distance: the box contains its segment, so the distance to the box
// is never the larger one and false means out of reach. k is the scale at the point's latitude; it
// is squared, so its sign does not matter.
bool SegmentIndex::withinBox(int64_t i, double px, double py, double k) const {
    const Box& b = m_boxes[static_cast<size_t>(i)];
    const double dx = gap(b.minX, b.maxX, px, px), dy = gap(b.minY, b.maxY, py, py);
    // Written so that NaN (a point not finite) keeps the segment.
    return !(k * k * dx * dx + dy * dy > m_reach * m_reach);
}

// ------------------------------------------------------------ stretches along lines

namespace {

double toLine(const OnLineTable& t, int64_t i, double px, double py) {
    return PointSegDistance(t.x1[i], t.y1[i], t.x2[i], t.y2[i], px, py);
}
double toPoint(double x, double y, double px, double py) {
    return std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
}

// The nearest of the index's segments to P when it is nearer than the
// index's radius, the first on equal distances; -1 when none is.
template <typename Distance>
int64_t nearestWithin(const SegmentIndex& index, double px, double py, double dOn, Distance&& distance) {
    double best = 1e300;
    int64_t line = -1;
    index.forEachCandidate(px, py, [&](int64_t i) {
        const double d = distance(i);
        // Candidates do not come in index order, so the lowest index has to be chosen explicitly
        // on a tie. A NaN distance fails both comparisons and is never taken.
        if (d < best || (d == best && line >= 0 && i < line)) best = d, line = i;
        return true;
    });
    // Strict, although the index also offers segments exactly at its radius: a point exactly dOn
    // away is not on the line.
    return line >= 0 && best < dOn ? line : -1;
}

}  // namespace

// Both indexes are built from the members, because the parameters are already moved from; x1 to y2
// must therefore stay declared before segments and starts. In starts each segment is just its
// start point. Both use dOn as radius, so the tests below must not be called with a larger one or
// near lines would be missed.
OnLineTable::OnLineTable(std::vector<double> ax1, std::vector<double> ay1, std::vector<double> ax2,
                         std::vector<double> ay2, double dOn)
    : x1(std::move(ax1)), y1(std::move(ay1)), x2(std::move(ax2)), y2(std::move(ay2)),
      segments(x1.data(), y1.data(), x2.data(), y2.data(), static_cast<int64_t>(x1.size()), dOn, 3),
      starts(x1.data(), y1.data(), x1.data(), y1.data(), static_cast<int64_t>(x1.size()), dOn, 3) {}

bool OnLineUnordered(double px, double py, const OnLineTable& t, double dOn, double dOff, int64_t& s) {
    const int64_t n = t.n();
    if (s < 0) {
        const int64_t line = nearestWithin(t.segments, px, py, dOn, [&](int64_t i) { return toLine(t, i, px, py); });
        if (line >= 0) {
            s = line;
            return true;
        }
    }
    if (s >= 0 && s < n) {
        if (toLine(t, s, px, py) < dOn) return true;
        // No return here: the same row may already be beyond dOff, and then the line is released
        // at once by the test below.
        s += n;
    }
    if (s >= n && s < 2 * n && toLine(t, s - n, px, py) > dOff) s = -1;
    return false;
}

bool OnLineOrdered(double px, double py, const OnLineTable& t, double dOn, int64_t& s) {
    const int64_t n = t.n();
    if (s < 0) {
        const int64_t k = -s - 1;
        if (k < n && toLine(t, k, px, py) < dOn) {
            s = k;
            return true;
        }
        return false;
    }
    if (s < n) {
        if (toLine(t, s, px, py) < dOn) return true;
        // The row that leaves a line is not tested against the next one. That off row between two
        // lines is what lets runFileOnLine end one stretch before it starts another.
        s = -(s + 1) - 1;
    }
    return false;
}

// Goes on near a line's start point and stays on, however far the track strays from the line,
// until it comes within dOn of the end point; that row is already off. s is coded as in
// OnLineUnordered, with the release measured from the end point.
bool OnEndsUnordered(double px, double py, const OnLineTable& t, double dOn, double dOff, int64_t& s) {
    const int64_t n = t.n();
    if (s < 0) {
        const int64_t line =
            nearestWithin(t.starts, px, py, dOn, [&](int64_t i) { return toPoint(t.x1[i], t.y1[i], px, py); });
        if (line >= 0) {
            s = line;
            return true;
        }
    }
    if (s >= 0 && s < n) {
        if (toPoint(t.x2[s], t.y2[s], px, py) > dOn) return true;
        s += n;
    }
    if (s >= n && s < 2 * n && toPoint(t.x2[s - n], t.y2[s - n], px, py) > dOff) s = -1;
    return false;
}

// The start and end rule of OnEndsUnordered with the waiting code of OnLineOrdered: reaching the
// end of line s makes s wait for the start of line s + 1, with no dOff to clear first.
bool OnEndsOrdered(double px, double py, const OnLineTable& t, double dOn, int64_t& s) {
    const int64_t n = t.n();
    if (s < 0) {
        const int64_t k = -s - 1;
        if (k < n && toPoint(t.x1[k], t.y1[k], px, py) < dOn) {
            s = k;
            return true;
        }
        return false;
    }
    if (s < n) {
        if (toPoint(t.x2[s], t.y2[s], px, py) > dOn) return true;
        s = -(s + 1) - 1;
    }
    return false;
}

namespace {

// Opens path on a new reader of op; the operation's open text when it cannot.
bool openReader(Operation& op, ReaderHolder<IDataReader>& reader, const std::string& path) {
    reader.reset(op.newReader());
    if (reader && reader->Open(path.c_str())) return true;
    op.fail(op.texts().openFailed);
    return false;
}

// Every data row of an open file, split, handed to each.
template <typename Each>
void forEachRow(IDataReader& reader, Each&& each) {
    if (!reader.MoveFirst()) return;
    do {
        // Split before the callback, which can then read fields without doing it itself.
        reader.SplitLine();
        each(reader);
    } while (reader.MoveNext());
}

// The vertices of a centre or boundary file; closed: the first vertex again
// at the end.
void readVertices(IDataReader& reader, int xColumn, int yColumn, bool closed, std::vector<double>& xs,
                  std::vector<double>& ys) {
    // The callers reuse the same vectors for each pair of files, so the vertices of the previous
    // one have to go.
    xs.clear();
    ys.clear();
    forEachRow(reader, [&](IDataReader& r) {
        xs.push_back(fieldNumber(r, xColumn));
        ys.push_back(fieldNumber(r, yColumn));
    });
    // Three vertices become four, so walking the pairs (j, j + 1) also yields the closing edge. An
    // empty file stays empty.
    if (closed && !xs.empty()) {
        xs.push_back(xs.front());
        ys.push_back(ys.front());
    }
}

std::string markText(IDataReader& reader) { return std::string(1, reader.GetMark()); }

}  // namespace

// Feeds the track row by row to the test of the chosen mode and writes one line per unbroken run
// of on rows, numbered by a counter over the whole track. An unlisted mode is never on, so its
// output holds the column names only.
bool runFileOnLine(const FileOnLineParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileOnLine", feedback);
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> lineReader, track;
    if (!openReader(op, lineReader, p.linePath) || !openReader(op, track, p.trackPath)) return false;
    const FigureTable table = readFigureTable(*lineReader.get(), p.nameColumn, {p.x1Column, p.y1Column, p.x2Column, p.y2Column});
    std::vector<double> x1, y1, x2, y2;
    for (int64_t i = 0; i < table.size(); ++i) {
        const double* f = table.figure(i);
        x1.push_back(f[0]), y1.push_back(f[1]), x2.push_back(f[2]), y2.push_back(f[3]);
    }
    const OnLineTable lines(std::move(x1), std::move(y1), std::move(x2), std::move(y2), p.dOn);

    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(p.trackPath, "_OnLine"), {p.trackPath, p.linePath})) return false;
    out.write(markText(*track.get()) + " Line Tstar Tends Nstar Nends\r\n");

    int64_t s = -1, row = 0, counter = 0, line = 0, startRow = 0;
    bool open = false;
    std::string tag, previousTag, startTag;
    auto writeStretch = [&](int64_t endRow, const std::string& endTag) {
        out.write(tess::formatC("%ld_%s %s %s %ld %ld\r\n", static_cast<long>(counter), table.names[line].c_str(),
                                startTag.c_str(), endTag.c_str(), static_cast<long>(startRow),
                                static_cast<long>(endRow)));
    };
    forEachRow(*track.get(), [&](IDataReader& r) {
        ++row;
        // Keeps the tag of the row before, which is needed when a stretch turns out to have ended
        // there.
        std::swap(previousTag, tag);
        tag.assign(r.GetField(p.tagColumn));
        const double x = fieldNumber(r, p.xColumn), y = fieldNumber(r, p.yColumn);
        bool on = false;
        switch (p.mode) {
            case 1: on = OnLineUnordered(x, y, lines, p.dOn, p.dOff, s); break;
            case 2: on = OnLineOrdered(x, y, lines, p.dOn, s); break;
            case 3: on = OnEndsUnordered(x, y, lines, p.dOn, p.dOff, s); break;
            case 4: on = OnEndsOrdered(x, y, lines, p.dOn, s); break;
            default: break;
        }
        if (!open && on) {
            open = true;
            ++counter;
            // Remembered apart from s, because by the time the stretch is written s already holds
            // the code for having left the line.
            line = s;
            startRow = row;
            startTag = tag;
        } else if (open && !on) {
            open = false;
            // The current row is the first one off, so the stretch ended one row earlier: on from
            // row 5 and off at row 10 gives 5 and 9.
            writeStretch(row - 1, previousTag);
        }
    });
    // A track that ends while on has no off row to close its stretch, so the last row itself is
    // the end.
    if (open) writeStretch(row, tag);
    return op.closeOutput(out);
}

// ------------------------------------------------------------ selection near a line

bool runFileNearLine(const FileNearLineParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileNearLine", feedback);
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> lineReader, list;
    if (!openReader(op, lineReader, p.linePath) || !openReader(op, list, p.listPath)) return false;
    // Track k of the list is measured against line k of the line file, so the two must have
    // equally many rows.
    if (list->GetRowCount() != lineReader->GetRowCount()) {
        op.fail(kTwoFileMatchFailedText);
        return false;
    }
    const FigureTable table = readFigureTable(*lineReader.get(), 0, {p.x1Column, p.y1Column, p.x2Column, p.y2Column});
    // Tracks named relative to the list are found beside it, as every list
    // of the toolbox names them, wherever the program was started from.
    return op.forEachInput(p.listPath, Inputs::List, [&](Input& in) {
        if (in.number > table.size()) return true;
        const double* f = table.figure(in.number - 1);
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_Near"), {in.path, p.linePath})) return false;
        out.write(in.reader.GetHeader());
        writeRowsWhere(in.reader, out, [&](IDataReader& r) {
            const double d = PointSegDistance(f[0], f[1], f[2], f[3], fieldNumber(r, p.xColumn), fieldNumber(r, p.yColumn));
            // Both modes keep a row exactly at the threshold; any other mode keeps none.
            return p.mode == 1 ? d <= p.threshold : p.mode == 2 && d >= p.threshold;
        });
        return op.closeOutput(out);
    });
}

bool runFileNearFile(const FileNearFileParams& p, tess::Feedback& feedback) {
    Operation op("FileNearFile", feedback);
    std::vector<double> xs, ys;
    return forEachPair(op, PairedRow{p.trackPath, p.inputs}, PairedRow{p.centrePath, p.inputs},
                       [&](Input& track, Input& centre) {
        readVertices(centre.reader, p.centreXColumn, p.centreYColumn, p.centreMode == 2, xs, ys);
        // n vertices make n - 1 segments; the maximum keeps an empty centre file at 0 instead of
        // -1.
        const int64_t segments = std::max<int64_t>(static_cast<int64_t>(xs.size()) - 1, 0);
        // Only the segments near a row are measured; the index offers every
        // segment the distance could find within the radius, so the rows kept
        // are those a test of every segment keeps, in either hemisphere.
        const SegmentIndex index(xs.data(), ys.data(), xs.data() + 1, ys.data() + 1, segments, p.radius,
                                 p.coordinateMode);
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(track.path, "_Side"), {track.path, centre.path})) return false;
        out.write(track.reader.GetHeader());
        writeRowsWhere(track.reader, out, [&](IDataReader& r) {
            const double px = fieldNumber(r, p.xColumn), py = fieldNumber(r, p.yColumn);
            bool near = false;
            index.forEachCandidate(px, py, [&](int64_t i) {
                // near is overwritten by each candidate, which is right only because the walk
                // stops at the first hit; going on, a farther segment would reset it to false.
                near = PointSegDistanceLat(xs[i], ys[i], xs[i + 1], ys[i + 1], px, py, p.coordinateMode) <= p.radius;
                return !near;
            });
            // With no candidate near stays false, so selection 2 keeps the row.
            return p.selection == 1 ? near : p.selection == 2 && !near;
        });
        return op.closeOutput(out);
    });
}

// ------------------------------------------------------------ closest points

namespace {

// A header whose trailing line breaks are removed.
std::string_view withoutLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return text;
}

}  // namespace

// For each segment finds the nearest row of each track, measuring every row against every segment.
// One output repeats the segments with the coordinates and distance found, the other holds the
// matching track rows.
bool runLineClosest(const LineClosestParams& p, tess::Feedback& feedback) {
    Operation op("Fun_LineClosest", feedback);
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> segmentReader, chosen;
    if (!openReader(op, segmentReader, p.segmentPath) || !openReader(op, chosen, p.trackPath)) return false;
    tess::OutputFile a, b;
    if (!op.createOutput(a, tess::outputPathFor(p.segmentPath, "_Closest"), {p.segmentPath, p.trackPath})) return false;
    // A segment file without a header gets no column-name line: a line of
    // the names alone would read as its first data row.
    const std::string_view segmentHeader = segmentReader->GetHeader();
    if (!segmentHeader.empty()) a.write(std::string(withoutLineEnd(segmentHeader)) + " Xc Yc Dmin\r\n");
    if (!op.createOutput(b, tess::outputPathFor(p.trackPath, "_Closest"), {p.segmentPath, p.trackPath})) return false;
    b.write(chosen->GetHeader());

    std::vector<std::string> segmentTexts;
    std::vector<double> x1, y1, x2, y2;
    forEachRow(*segmentReader.get(), [&](IDataReader& r) {
        segmentTexts.emplace_back(lineBytes(r));
        x1.push_back(fieldNumber(r, p.x1Column)), y1.push_back(fieldNumber(r, p.y1Column));
        x2.push_back(fieldNumber(r, p.x2Column)), y2.push_back(fieldNumber(r, p.y2Column));
    });
    const size_t n = segmentTexts.size();
    const std::string distanceFormat = tess::fixedFormat(p.decimals);
    std::vector<double> dmin(n);
    std::vector<std::string> xTexts(n), yTexts(n), rowTexts(n);
    const std::string segmentMark = markText(*segmentReader.get()), listMark = markText(*chosen.get());

    const bool ok = op.forEachInput(p.trackPath, p.inputs, [&](Input& in) {
        // Every track starts from nothing: a segment it gives no row for is
        // written empty, never with the row of the track before.
        std::fill(dmin.begin(), dmin.end(), 1e300);
        for (size_t i = 0; i < n; ++i) xTexts[i].clear(), yTexts[i].clear(), rowTexts[i].clear();
        forEachRow(in.reader, [&](IDataReader& r) {
            const double px = fieldNumber(r, p.xColumn), py = fieldNumber(r, p.yColumn);
            for (size_t i = 0; i < n; ++i) {
                const double d = PointSegDistanceLat(x1[i], y1[i], x2[i], y2[i], px, py, p.coordinateMode);
                // Strict, so the earliest of equally near rows stays; the negated form also passes
                // over a NaN distance.
                if (!(d < dmin[i])) continue;
                dmin[i] = d;
                // Copied as text, so the output shows the coordinates with the digits they had in
                // the track.
                xTexts[i].assign(r.GetField(p.xColumn));
                yTexts[i].assign(r.GetField(p.yColumn));
                rowTexts[i].assign(lineBytes(r));
            }
        });
        // With several tracks in one output, each block opens with a marked line that names its
        // track.
        if (in.fromList) {
            const std::string title(tess::fileTitleOf(in.path));
            a.write(segmentMark + " " + title + "\r\n");
            b.write(listMark + " " + title + "\r\n");
        }
        // Both files get one line per segment in segment order, also when no row was found, so
        // that line i of a block means the same segment in both.
        for (size_t i = 0; i < n; ++i) {
            a.write(segmentTexts[i] + " " + xTexts[i] + " " + yTexts[i] + " " +
                    tess::formatNumber(distanceFormat.c_str(), p.gain * dmin[i]) + "\r\n");
            b.write(rowTexts[i] + "\r\n");
        }
        return true;
    });
    const bool closedA = op.closeOutput(a);
    return ok && closedA && op.closeOutput(b);
}

// Writes one row per pair of track and boundary. The distance of a track row is the least over the
// boundary's segments; the closest row has the smallest such distance, the farthest row the
// largest.
bool runFileClosest(const FileClosestParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileClosest", feedback);
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> chosenTrack, chosenBoundary;
    if (!openReader(op, chosenTrack, p.trackPath) || !openReader(op, chosenBoundary, p.boundaryPath)) return false;
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(p.trackPath, "_Closest"), {p.trackPath, p.boundaryPath}))
        return false;
    std::string_view columns = chosenTrack->GetColumnLine();
    // Strips the leading marks, since the new line brings its own: with the mark # the line "#X Y"
    // becomes "# File X Y". A line of marks alone finds nothing, and the minimum with size() then
    // removes it whole instead of overrunning.
    columns.remove_prefix(std::min(columns.find_first_not_of(chosenTrack->GetMark()), columns.size()));
    out.write(markText(*chosenTrack.get()) + " File " + std::string(columns) + "\r\n");

    std::vector<double> xs, ys;
    const bool ok = forEachPair(op, PairedRow{p.trackPath, p.inputs}, PairedRow{p.boundaryPath, p.inputs},
                                [&](Input& track, Input& boundary) {
        readVertices(boundary.reader, p.boundaryXColumn, p.boundaryYColumn, p.boundaryMode == 2, xs, ys);
        const size_t segments = xs.empty() ? 0 : xs.size() - 1;
        double best = 1e100, worst = -1e100;
        std::string closest, farthest;
        forEachRow(track.reader, [&](IDataReader& r) {
            const double px = fieldNumber(r, p.xColumn), py = fieldNumber(r, p.yColumn);
            // Without any segment d stays at 1e100, which is not below best but is above worst:
            // closest stays empty and farthest is the first row.
            double d = 1e100;
            for (size_t j = 0; j < segments; ++j)
                d = std::min(d, PointSegDistanceLat(xs[j], ys[j], xs[j + 1], ys[j + 1], px, py, p.coordinateMode));
            // Both comparisons are strict, so the first of equally distant rows is kept.
            if (d < best) best = d, closest.assign(lineBytes(r));
            if (d > worst) worst = d, farthest.assign(lineBytes(r));
        });
        out.write(std::string(tess::fileTitleOf(track.path)) + " " + (p.selection == 1 ? closest : farthest) + "\r\n");
        return !out.failed();
    });
    // Closed before ok is looked at, so the output is also closed after a pair has failed.
    const bool closed = op.closeOutput(out);
    return ok && closed;
}

}  // namespace brackwell
