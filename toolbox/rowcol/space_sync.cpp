#include "toolbox/rowcol/space_sync.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/plain_text.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/point_index.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {
namespace {

// The distance a search starts from: a point must come nearer than this.
constexpr double kNoMatch = 1e100;

// Chosen fields of points, one after another.
class FieldTexts {
public:
    void clear() {
        m_texts.clear();
        m_ends.clear();
    }
    void add(std::string_view field) {
        m_texts += field;
        m_ends.push_back(m_texts.size());
    }
    // Field k of point `point`, of `columns` fields a point.
    std::string_view at(size_t point, size_t columns, size_t k) const {
        const size_t i = point * columns + k;
        const size_t from = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_texts).substr(from, m_ends[i] - from);
    }

private:
    std::string m_texts;
    std::vector<size_t> m_ends;
};

// A target row of the block being matched.
struct TargetRow {
    std::string line;                 // 保留全部列: the row as read
    std::vector<std::string> pieces;  // 选择列: the target fields taken
    double x = 0, y = 0;
    std::optional<PointIndex::Found> match;
    std::vector<std::string> fields;  // mode 2: the match's chosen fields
    bool settled = false;             // mode 2: the early stop found its point
};

class SpaceSync {
public:
    SpaceSync(const SpaceSyncParams& params, Operation& op) : m_p(params), m_op(op) {}

    bool run() {
        if (!m_op.bindPenwold(true)) return false;
        ReaderHolder<IDataReader> chosen(m_op.newReader());
        if (!chosen || !chosen->Open(m_p.syncPath.c_str())) {
            m_op.fail(m_op.texts().openFailed);
            return false;
        }
        bool anyRow = false;
        if (!(m_p.inMemory ? loadPoints(anyRow) : surveySet(anyRow))) return false;
        // Nothing could be joined from a set without rows: refused before
        // any output, instead of distances of 1e50 and fields of no row.
        if (!anyRow) {
            m_op.fail(kSpaceSyncEmptyText);
            return false;
        }
        if (m_p.inMemory) m_index = std::make_unique<PointIndex>(std::move(m_points));
        m_threshold = std::min(std::pow(m_p.distanceCoefficient * m_p.optimisationDistance, 2.0), kNoMatch);
        m_format = tess::fixedFormat(m_p.decimals);

        std::vector<std::string> inputs{m_p.targetPath, m_p.syncPath};
        inputs.insert(inputs.end(), m_setPaths.begin(), m_setPaths.end());
        if (!m_op.createOutput(m_sheet, tess::outputPathFor(m_p.targetPath, kSpaceSyncSheetSuffix), inputs))
            return false;
        const std::string mark(1, chosen->GetMark());
        m_sheet.write(mark + " Max Synch Error--with scale\r\n");
        m_sheet.write(mark + " File Error\r\n");

        ReaderHolder<IFileSet> targets(m_op.newFileSet());
        if (!targets) {
            m_op.fail(m_op.texts().openFailed);
            return false;
        }
        targets->Open(m_p.targetPath.c_str(), -1);
        while (targets->Next()) {
            const std::string path = targets->GetPath();
            if (!synchroniseFile(path, inputs)) return false;
        }
        return m_op.closeOutput(m_sheet);
    }

private:
    size_t columns() const { return m_p.syncColumns.size(); }

    // Calls each(reader) on every file of the set in order, one open at a
    // time; false after an open failure was said, or when each says stop.
    template <typename Each>
    bool forEachSetFile(Each&& each) {
        ReaderHolder<IFileSet> set(m_op.newFileSet());
        ReaderHolder<IDataReader> reader(m_op.newReader());
        if (!set || !reader) {
            m_op.fail(m_op.texts().openFailed);
            return false;
        }
        set->Open(m_p.syncPath.c_str(), -1);
        while (set->Next()) {
            const std::string path = set->GetPath();
            if (!reader->Open(path.c_str())) {
                m_op.fail(m_op.texts().openFailed);
                return false;
            }
            if (!each(path, *reader.get())) return false;
        }
        return true;
    }

    // Mode 1: every data row of every file of the set, in order: its point
    // and its chosen fields.
    bool loadPoints(bool& anyRow) {
        return forEachSetFile([&](const std::string& path, IDataReader& r) {
            m_setPaths.push_back(path);
            for (bool more = r.MoveFirst() != 0; more; more = r.MoveNext() != 0) {
                r.SplitLine();
                m_points.push_back(PlanePoint{fieldNumber(r, m_p.syncX), fieldNumber(r, m_p.syncY)});
                for (const SyncColumn& c : m_p.syncColumns) m_fields.add(r.GetField(c.column));
                anyRow = true;
            }
            return true;
        });
    }

    // Mode 2: that every file opens and whether any holds a row, and the
    // first row's fields, which a row nothing comes near to takes.
    bool surveySet(bool& anyRow) {
        return forEachSetFile([&](const std::string& path, IDataReader& r) {
            m_setPaths.push_back(path);
            if (!anyRow && r.MoveFirst()) {
                r.SplitLine();
                for (const SyncColumn& c : m_p.syncColumns) m_firstFields.emplace_back(r.GetField(c.column));
                anyRow = true;
            }
            return true;
        });
    }

    // The point of a set (or of a slice of it, searched after the slices
    // before) that a scan in order ends with: the nearest, the first among
    // equal ones, only when strictly nearer than `limit`; with the early stop
    // the first below the threshold when one is.
    std::optional<PointIndex::Found> search(const PointIndex& index, double x0, double y0, double limit) const {
        const double c = eastScale(m_p.mode, y0);
        const double w = c * c;
        const std::vector<PlanePoint>& pts = index.points();
        auto d2 = [&](size_t i) { return scaledSquaredDistance(w, x0, y0, pts[i].x, pts[i].y); };
        std::optional<PointIndex::Found> nearest = index.nearest(x0, y0, w, d2, limit);
        if (m_p.earlyStop && nearest && nearest->d2 < m_threshold)
            return index.firstWithin(x0, y0, w, d2, m_threshold);
        return nearest;
    }

    // Mode 2: the set read once for the whole block, a slice of points at a
    // time; each slice's index answers every row not yet settled.
    bool matchFromFiles(std::vector<TargetRow>& block, size_t rows) {
        std::vector<PlanePoint> points;
        FieldTexts fields;
        auto searchSlice = [&] {
            if (points.empty()) return;
            const PointIndex index(std::move(points));
            for (size_t k = 0; k < rows; ++k) {
                TargetRow& row = block[k];
                if (row.settled) continue;
                const double limit = row.match ? row.match->d2 : kNoMatch;
                const std::optional<PointIndex::Found> m = search(index, row.x, row.y, limit);
                if (!m) continue;
                row.match = m;
                row.settled = m_p.earlyStop && m->d2 < m_threshold;
                for (size_t j = 0; j < columns(); ++j) row.fields[j].assign(fields.at(m->index, columns(), j));
            }
            points.clear();
            fields.clear();
        };
        const size_t most = static_cast<size_t>(std::max<int64_t>(m_p.pointsAtOnce, 1));
        const bool read = forEachSetFile([&](const std::string&, IDataReader& r) {
            for (bool more = r.MoveFirst() != 0; more; more = r.MoveNext() != 0) {
                r.SplitLine();
                points.push_back(PlanePoint{fieldNumber(r, m_p.syncX), fieldNumber(r, m_p.syncY)});
                for (const SyncColumn& c : m_p.syncColumns) fields.add(r.GetField(c.column));
                if (points.size() == most) searchSlice();
            }
            return true;
        });
        if (!read) return false;
        searchSlice();
        return true;
    }

    bool synchroniseFile(const std::string& path, const std::vector<std::string>& inputs) {
        ReaderHolder<IDataReader> target(m_op.newReader());
        if (!target || !target->Open(path.c_str())) {
            m_op.fail(m_op.texts().openFailed);
            return false;
        }
        tess::OutputFile out;
        if (!m_op.createOutput(out, tess::outputPathFor(path, kSpaceSyncSuffix), inputs)) return false;
        IDataReader& t = *target.get();

        out.write(t.GetHeaderWithoutColumnLine());
        if (m_p.keepAllColumns) {
            std::string names;
            for (const SyncColumn& c : m_p.syncColumns) names += ' ' + c.name;
            if (m_p.errorColumn) names += " SyncError";
            out.write(t.GetColumnLineEx(names.c_str()));
        } else {
            std::string names(1, t.GetMark());
            for (const OutputColumn& c : m_p.outputColumns) names += ' ' + c.name;
            if (m_p.errorColumn) names += " SyncError";
            out.writeLine(names);
        }

        double largest = 0;
        const size_t blockRows = static_cast<size_t>(std::max<int64_t>(m_p.targetRowsAtOnce, 1));
        std::vector<TargetRow> block;
        std::string line;
        bool more = t.MoveFirst() != 0;
        while (more && !out.failed()) {
            size_t n = 0;
            for (; more && n < blockRows; more = t.MoveNext() != 0, ++n) {
                t.SplitLine();
                if (block.size() <= n) block.emplace_back();
                TargetRow& row = block[n];
                if (m_p.keepAllColumns) {
                    row.line.assign(lineBytes(t));
                } else {
                    row.pieces.clear();
                    for (const OutputColumn& c : m_p.outputColumns)
                        if (c.fromTarget) row.pieces.emplace_back(t.GetField(c.column));
                }
                row.x = fieldNumber(t, m_p.targetX);
                row.y = fieldNumber(t, m_p.targetY);
                row.match.reset();
                row.settled = false;
                if (m_p.inMemory)
                    row.match = search(*m_index, row.x, row.y, kNoMatch);
                else
                    row.fields.assign(m_firstFields.begin(), m_firstFields.end());
            }
            if (!m_p.inMemory && !matchFromFiles(block, n)) return false;

            for (size_t k = 0; k < n; ++k) {
                const TargetRow& row = block[k];
                // A row nothing comes near to takes the first point's fields.
                const size_t matched = row.match ? row.match->index : 0;
                auto field = [&](size_t j) -> std::string_view {
                    return m_p.inMemory ? m_fields.at(matched, columns(), j) : std::string_view(row.fields[j]);
                };
                const double best = row.match ? row.match->d2 : kNoMatch;
                largest = std::max(largest, best);
                line.clear();
                if (m_p.keepAllColumns) {
                    line = row.line;
                    for (size_t j = 0; j < columns(); ++j) line.append(" ").append(field(j));
                } else {
                    size_t fromTarget = 0;
                    for (const OutputColumn& c : m_p.outputColumns) {
                        line += ' ';
                        if (c.fromTarget)
                            line += row.pieces[fromTarget++];
                        else
                            line += field(static_cast<size_t>(c.column));
                    }
                }
                if (m_p.errorColumn) line.append(" ").append(distanceText(best));
                out.writeLine(line);
            }
        }
        if (!m_op.closeOutput(out)) return false;
        m_sheet.writeLine(std::string(tess::fileTitleOf(path)) + ' ' + distanceText(largest));
        return true;
    }

    std::string distanceText(double d2) const {
        return tess::formatNumber(m_format.c_str(), std::sqrt(d2) * m_p.errorCoefficient);
    }

    const SpaceSyncParams& m_p;
    Operation& m_op;
    std::vector<std::string> m_setPaths;  // never to be written over
    // Mode 1: every point, then its index, and the chosen fields of each.
    std::vector<PlanePoint> m_points;
    std::unique_ptr<PointIndex> m_index;
    FieldTexts m_fields;
    // Mode 2: the first point's fields.
    std::vector<std::string> m_firstFields;
    double m_threshold = 0;
    std::string m_format;
    tess::OutputFile m_sheet;
};

}  // namespace

bool runSpaceSync(const SpaceSyncParams& params, tess::Feedback& feedback) {
    Operation op("Fun_SpaceSync", feedback);
    // Memory for the synchronised points, most of all: ends the run with
    // what ran out instead of leaving the export.
    try {
        return SpaceSync(params, op).run();
    } catch (...) {
        op.fail(tess::thrownFailureText().c_str());
        return false;
    }
}

}  // namespace brackwell
