#include "toolbox/spatial/lines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/plain_text.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/frame/paired_inputs.h"
#include "toolbox/spatial/figure_file.h"
#include "toolbox/spatial/geometry.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {

// ------------------------------------------------------------ segment index

namespace {

constexpr double kSlack = 1e-9;
// A segment whose box spans more cells than this is offered to every point
// instead: a few long segments must not fill the grid.
constexpr int64_t kMostCellsPerSegment = 64;

bool finite4(double a, double b, double c, double d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

}  // namespace

SegmentIndex::SegmentIndex(const double* x1, const double* y1, const double* x2, const double* y2, int64_t n,
                           double reach)
    : m_n(std::max<int64_t>(n, 0)) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    m_boxes.resize(static_cast<size_t>(m_n));
    m_all.resize(static_cast<size_t>(m_n));
    double biggest = 0;
    double minX = inf, maxX = -inf, minY = inf, maxY = -inf;
    int64_t finiteCount = 0;
    for (int64_t i = 0; i < m_n; ++i) {
        m_all[i] = i;
        if (!finite4(x1[i], y1[i], x2[i], y2[i])) {
            m_boxes[i] = Box{-inf, inf, -inf, inf};
            continue;
        }
        ++finiteCount;
        m_boxes[i] = Box{std::min(x1[i], x2[i]), std::max(x1[i], x2[i]), std::min(y1[i], y2[i]), std::max(y1[i], y2[i])};
        biggest = std::max({biggest, std::fabs(x1[i]), std::fabs(y1[i]), std::fabs(x2[i]), std::fabs(y2[i])});
        minX = std::min(minX, m_boxes[i].minX);
        maxX = std::max(maxX, m_boxes[i].maxX);
        minY = std::min(minY, m_boxes[i].minY);
        maxY = std::max(maxY, m_boxes[i].maxY);
    }
    // The foot of a perpendicular is computed, so it may stray from the
    // segment's box by rounding: the boxes are widened by more than that.
    const double margin = kSlack * (1.0 + biggest);
    for (Box& b : m_boxes) {
        b.minX -= margin;
        b.maxX += margin;
        b.minY -= margin;
        b.maxY += margin;
    }
    if (finiteCount == 0) {
        for (int64_t i = 0; i < m_n; ++i) m_everywhere.push_back(i);
        return;
    }
    minX -= margin, maxX += margin, minY -= margin, maxY += margin;
    const double w = maxX - minX, h = maxY - minY;
    const double count = static_cast<double>(finiteCount);
    double cell = std::max({std::sqrt(w * h / count), std::max(w, h) / count, reach > 0 ? reach : 0.0});
    if (!(cell > 0) || !std::isfinite(cell)) cell = std::max(w, h) > 0 ? std::max(w, h) : 1.0;
    const double mostCells = 4.0 * count + 16.0;
    for (;;) {
        const double nx = std::floor(w / cell) + 1, ny = std::floor(h / cell) + 1;
        if (nx * ny <= mostCells) {
            m_nx = static_cast<int64_t>(nx);
            m_ny = static_cast<int64_t>(ny);
            break;
        }
        cell *= 2;
    }
    m_minX = minX;
    m_minY = minY;
    m_cell = cell;

    auto cellOf = [&](double v, double lo, int64_t cells) {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((v - lo) / cell)), 0, cells - 1);
    };
    std::vector<int64_t> counts(static_cast<size_t>(m_nx * m_ny) + 1, 0);
    std::vector<bool> spread(static_cast<size_t>(m_n), false);
    for (int pass = 0; pass < 2; ++pass) {
        for (int64_t i = 0; i < m_n; ++i) {
            const Box& b = m_boxes[i];
            if (!std::isfinite(b.minX)) {
                if (pass == 0) m_everywhere.push_back(i);
                continue;
            }
            const int64_t ix0 = cellOf(b.minX, m_minX, m_nx), ix1 = cellOf(b.maxX, m_minX, m_nx);
            const int64_t iy0 = cellOf(b.minY, m_minY, m_ny), iy1 = cellOf(b.maxY, m_minY, m_ny);
            if ((ix1 - ix0 + 1) * (iy1 - iy0 + 1) > kMostCellsPerSegment) {
                if (pass == 0) {
                    m_everywhere.push_back(i);
                    spread[i] = true;
                }
                continue;
            }
            for (int64_t iy = iy0; iy <= iy1; ++iy)
                for (int64_t ix = ix0; ix <= ix1; ++ix) {
                    const size_t c = static_cast<size_t>(iy * m_nx + ix);
                    if (pass == 0) ++counts[c + 1];
                    else m_cellIds[static_cast<size_t>(counts[c]++)] = i;
                }
        }
        if (pass == 0) {
            for (size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
            m_cellStart = counts;
            m_cellIds.resize(static_cast<size_t>(counts.back()));
        }
    }
    std::sort(m_everywhere.begin(), m_everywhere.end());
}

int64_t SegmentIndex::candidates(double px, double py, double k, double r, const int64_t*& ids) const {
    if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(k)) {
        ids = m_all.data();
        return m_n;
    }
    const double reach = r * (1 + kSlack);
    const double ak = std::fabs(k);
    const double halfX = ak > 0 ? reach / ak : std::numeric_limits<double>::infinity();
    int64_t ix0 = 0, ix1 = -1, iy0 = 0, iy1 = -1;
    if (m_nx > 0) {
        const double maxX = m_minX + static_cast<double>(m_nx) * m_cell;
        const double maxY = m_minY + static_cast<double>(m_ny) * m_cell;
        auto range = [&](double lo, double hi, double gridLo, double gridHi, int64_t cells, int64_t& i0, int64_t& i1) {
            if (!(hi >= gridLo && lo <= gridHi)) return;
            i0 = lo <= gridLo ? 0 : std::min<int64_t>(static_cast<int64_t>((lo - gridLo) / m_cell), cells - 1);
            i1 = hi >= gridHi ? cells - 1 : std::min<int64_t>(static_cast<int64_t>((hi - gridLo) / m_cell), cells - 1);
        };
        range(py - reach, py + reach, m_minY, maxY, m_ny, iy0, iy1);
        if (halfX < 1e300) range(px - halfX, px + halfX, m_minX, maxX, m_nx, ix0, ix1);
        else ix0 = 0, ix1 = m_nx - 1;
    }
    const bool oneCell = ix0 == ix1 && iy0 == iy1;
    if (oneCell && m_everywhere.empty()) {
        const size_t c = static_cast<size_t>(iy0 * m_nx + ix0);
        ids = m_cellIds.data() + m_cellStart[c];
        return m_cellStart[c + 1] - m_cellStart[c];
    }
    m_scratch.assign(m_everywhere.begin(), m_everywhere.end());
    for (int64_t iy = iy0; iy <= iy1; ++iy)
        for (int64_t ix = ix0; ix <= ix1; ++ix) {
            const size_t c = static_cast<size_t>(iy * m_nx + ix);
            m_scratch.insert(m_scratch.end(), m_cellIds.begin() + m_cellStart[c], m_cellIds.begin() + m_cellStart[c + 1]);
        }
    if (!oneCell || !m_everywhere.empty()) {
        std::sort(m_scratch.begin(), m_scratch.end());
        m_scratch.erase(std::unique(m_scratch.begin(), m_scratch.end()), m_scratch.end());
    }
    ids = m_scratch.data();
    return static_cast<int64_t>(m_scratch.size());
}

bool SegmentIndex::withinBox(int64_t i, double px, double py, double k, double r) const {
    const Box& b = m_boxes[static_cast<size_t>(i)];
    const double dx = px < b.minX ? b.minX - px : px > b.maxX ? px - b.maxX : 0.0;
    const double dy = py < b.minY ? b.minY - py : py > b.maxY ? py - b.maxY : 0.0;
    const double reach = r * (1 + kSlack);
    // Written so that NaN (a point or scale not finite) keeps the segment.
    return !(k * k * dx * dx + dy * dy > reach * reach);
}

// ------------------------------------------------------------ stretches along lines

namespace {

double toLine(const OnLineTable& t, int64_t i, double px, double py) {
    return PointSegDistance(t.x1[i], t.y1[i], t.x2[i], t.y2[i], px, py);
}
double toPoint(double x, double y, double px, double py) {
    return std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
}

// The nearest of the index's segments to P when it is nearer than dOn, the
// first on equal distances; -1 when none is.
template <typename Distance>
int64_t nearestWithin(const SegmentIndex& index, double px, double py, double dOn, Distance&& distance) {
    double best = 1e300;
    int64_t line = -1;
    index.forEachCandidate(px, py, 1.0, dOn, [&](int64_t i) {
        const double d = distance(i);
        if (d < best) best = d, line = i;
        return true;
    });
    return line >= 0 && best < dOn ? line : -1;
}

}  // namespace

OnLineTable::OnLineTable(std::vector<double> ax1, std::vector<double> ay1, std::vector<double> ax2,
                         std::vector<double> ay2, double reach)
    : x1(std::move(ax1)), y1(std::move(ay1)), x2(std::move(ax2)), y2(std::move(ay2)),
      segments(x1.data(), y1.data(), x2.data(), y2.data(), static_cast<int64_t>(x1.size()), reach),
      starts(x1.data(), y1.data(), x1.data(), y1.data(), static_cast<int64_t>(x1.size()), reach) {}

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
        s = -(s + 1) - 1;
    }
    return false;
}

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
        reader.SplitLine();
        each(reader);
    } while (reader.MoveNext());
}

// The vertices of a centre or boundary file; closed: the first vertex again
// at the end.
void readVertices(IDataReader& reader, int xColumn, int yColumn, bool closed, std::vector<double>& xs,
                  std::vector<double>& ys) {
    xs.clear();
    ys.clear();
    forEachRow(reader, [&](IDataReader& r) {
        xs.push_back(fieldNumber(r, xColumn));
        ys.push_back(fieldNumber(r, yColumn));
    });
    if (closed && !xs.empty()) {
        xs.push_back(xs.front());
        ys.push_back(ys.front());
    }
}

std::string markText(IDataReader& reader) { return std::string(1, reader.GetMark()); }

}  // namespace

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
            line = s;
            startRow = row;
            startTag = tag;
        } else if (open && !on) {
            open = false;
            writeStretch(row - 1, previousTag);
        }
    });
    if (open) writeStretch(row, tag);
    return op.closeOutput(out);
}

// ------------------------------------------------------------ selection near a line

bool runFileNearLine(const FileNearLineParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileNearLine", feedback);
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> lineReader, list;
    if (!openReader(op, lineReader, p.linePath) || !openReader(op, list, p.listPath)) return false;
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
            return p.mode == 1 ? d <= p.threshold : p.mode == 2 && d >= p.threshold;
        });
        return op.closeOutput(out);
    });
}

namespace {

// The east scale PointSegDistanceLat gives a point of latitude y in mode.
double scaleOf(int mode, double y) {
    return eastScale(mode == 1   ? CoordinateMode::SphereDegrees
                     : mode == 2 ? CoordinateMode::SphereRadians
                                 : CoordinateMode::PlaneDegrees,
                     y);
}

}  // namespace

bool runFileNearFile(const FileNearFileParams& p, tess::Feedback& feedback) {
    Operation op("FileNearFile", feedback);
    std::vector<double> xs, ys;
    return forEachPair(op, PairedRow{p.trackPath, p.inputs}, PairedRow{p.centrePath, p.inputs},
                       [&](Input& track, Input& centre) {
        readVertices(centre.reader, p.centreXColumn, p.centreYColumn, p.centreMode == 2, xs, ys);
        const int64_t segments = std::max<int64_t>(static_cast<int64_t>(xs.size()) - 1, 0);
        // Only the segments near a row are measured; the index offers every
        // segment the distance could find within the radius, so the rows kept
        // are those a test of every segment keeps, in either hemisphere.
        const SegmentIndex index(xs.data(), ys.data(), xs.data() + 1, ys.data() + 1, segments, p.radius);
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(track.path, "_Side"), {track.path, centre.path})) return false;
        out.write(track.reader.GetHeader());
        writeRowsWhere(track.reader, out, [&](IDataReader& r) {
            const double px = fieldNumber(r, p.xColumn), py = fieldNumber(r, p.yColumn);
            bool near = false;
            index.forEachCandidate(px, py, scaleOf(p.coordinateMode, py), p.radius, [&](int64_t i) {
                near = PointSegDistanceLat(xs[i], ys[i], xs[i + 1], ys[i + 1], px, py, p.coordinateMode) <= p.radius;
                return !near;
            });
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

bool runLineClosest(const LineClosestParams& p, tess::Feedback& feedback) {
    Operation op("Fun_LineClosest", feedback);
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> segmentReader, chosen;
    if (!openReader(op, segmentReader, p.segmentPath) || !openReader(op, chosen, p.trackPath)) return false;
    tess::OutputFile a, b;
    if (!op.createOutput(a, tess::outputPathFor(p.segmentPath, "_Closest"), {p.segmentPath, p.trackPath})) return false;
    a.write(std::string(withoutLineEnd(segmentReader->GetHeader())) + " Xc Yc Dmin\r\n");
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
                if (!(d < dmin[i])) continue;
                dmin[i] = d;
                xTexts[i].assign(r.GetField(p.xColumn));
                yTexts[i].assign(r.GetField(p.yColumn));
                rowTexts[i].assign(lineBytes(r));
            }
        });
        if (in.fromList) {
            const std::string title(tess::fileTitleOf(in.path));
            a.write(segmentMark + " " + title + "\r\n");
            b.write(listMark + " " + title + "\r\n");
        }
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

bool runFileClosest(const FileClosestParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileClosest", feedback);
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> chosenTrack, chosenBoundary;
    if (!openReader(op, chosenTrack, p.trackPath) || !openReader(op, chosenBoundary, p.boundaryPath)) return false;
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(p.trackPath, "_Closest"), {p.trackPath, p.boundaryPath}))
        return false;
    std::string_view columns = chosenTrack->GetColumnLine();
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
            double d = 1e100;
            for (size_t j = 0; j < segments; ++j)
                d = std::min(d, PointSegDistanceLat(xs[j], ys[j], xs[j + 1], ys[j + 1], px, py, p.coordinateMode));
            if (d < best) best = d, closest.assign(lineBytes(r));
            if (d > worst) worst = d, farthest.assign(lineBytes(r));
        });
        out.write(std::string(tess::fileTitleOf(track.path)) + " " + (p.selection == 1 ? closest : farthest) + "\r\n");
        return !out.failed();
    });
    const bool closed = op.closeOutput(out);
    return ok && closed;
}

}  // namespace brackwell
