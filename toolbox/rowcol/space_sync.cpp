#include "toolbox/rowcol/space_sync.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/plain_text.h"
#include "toolbox/frame/operation.h"
#include "toolbox/rowcol/row_fetch.h"
#include "toolbox/spatial/point_index.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {
namespace {

// The distance a search starts from: a point must come nearer than this.
constexpr double kNoMatch = 1e100;
// Target rows matched at once, so that in mode 2 the matched rows of each
// synchronised file are read in file order.
constexpr size_t kBlockRows = 8192;

// One file of the synchronised set.
struct SyncFile {
    std::string path;
    std::unique_ptr<ReaderHolder<IDataReader>> reader;  // mode 2: kept open for the matched rows
    std::unique_ptr<RowFetch> fetch;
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
        if (!loadPoints()) return false;
        // Nothing could be joined from a set without rows: refused before
        // any output, instead of distances of 1e50 and fields of no row.
        if (m_points.empty()) {
            m_op.fail(kSpaceSyncEmptyText);
            return false;
        }
        m_index = std::make_unique<PointIndex>(std::move(m_points));
        m_threshold = std::min(std::pow(m_p.distanceCoefficient * m_p.optimisationDistance, 2.0), kNoMatch);
        m_format = tess::fixedFormat(m_p.decimals);

        std::vector<std::string> inputs{m_p.targetPath, m_p.syncPath};
        for (const SyncFile& f : m_files) inputs.push_back(f.path);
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
    // Every data row of every file of the set, in order: its point, and
    // either its chosen fields (mode 1) or its file and row (mode 2).
    bool loadPoints() {
        ReaderHolder<IFileSet> set(m_op.newFileSet());
        if (!set) {
            m_op.fail(m_op.texts().openFailed);
            return false;
        }
        set->Open(m_p.syncPath.c_str(), -1);
        while (set->Next()) {
            SyncFile file;
            file.path = set->GetPath();
            file.reader = std::make_unique<ReaderHolder<IDataReader>>(m_op.newReader());
            IDataReader* r = file.reader->get();
            if (!r || !r->Open(file.path.c_str())) {
                m_op.fail(m_op.texts().openFailed);
                return false;
            }
            int64_t row = 0;
            for (bool more = r->MoveFirst() != 0; more; more = r->MoveNext() != 0, ++row) {
                r->SplitLine();
                m_points.push_back(PlanePoint{fieldNumber(*r, m_p.syncX), fieldNumber(*r, m_p.syncY)});
                if (m_p.inMemory) {
                    for (const SyncColumn& c : m_p.syncColumns) {
                        m_texts += r->GetField(c.column);
                        m_fieldEnds.push_back(m_texts.size());
                    }
                } else {
                    m_placeFile.push_back(m_files.size());
                    m_placeRow.push_back(row);
                }
            }
            if (m_p.inMemory)
                file.reader.reset();  // its rows are all in memory
            else
                file.fetch = std::make_unique<RowFetch>(*r);
            m_files.push_back(std::move(file));
        }
        return true;
    }

    // The point a scan of the set in order ends with, and its d2; nothing
    // when no point comes nearer than 1e100.
    std::optional<PointIndex::Found> match(double x0, double y0) const {
        const double c = eastScale(m_p.mode, y0);
        const double w = c * c;
        const std::vector<PlanePoint>& pts = m_index->points();
        auto d2 = [&](size_t i) { return scaledSquaredDistance(w, x0, y0, pts[i].x, pts[i].y); };
        std::optional<PointIndex::Found> nearest = m_index->nearest(x0, y0, w, d2, kNoMatch);
        if (m_p.earlyStop && nearest && nearest->d2 < m_threshold)
            return m_index->firstWithin(x0, y0, w, d2, m_threshold);
        return nearest;
    }

    std::string_view memoryField(size_t point, size_t k) const {
        const size_t at = point * m_p.syncColumns.size() + k;
        const size_t from = at == 0 ? 0 : m_fieldEnds[at - 1];
        return std::string_view(m_texts).substr(from, m_fieldEnds[at] - from);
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
        const size_t columns = m_p.syncColumns.size();
        std::vector<std::string> lines;                 // 保留全部列: the target rows
        std::vector<std::vector<std::string>> pieces;   // 选择列: the target fields taken
        std::vector<size_t> matched;
        std::vector<double> best;
        std::vector<std::vector<std::string>> fetched;  // mode 2: the matched rows' fields
        std::string line;
        bool more = t.MoveFirst() != 0;
        while (more && !out.failed()) {
            size_t n = 0;
            matched.clear();
            best.clear();
            for (; more && n < kBlockRows; more = t.MoveNext() != 0, ++n) {
                t.SplitLine();
                if (m_p.keepAllColumns) {
                    if (lines.size() <= n) lines.emplace_back();
                    lines[n].assign(lineBytes(t));
                } else {
                    if (pieces.size() <= n) pieces.emplace_back();
                    pieces[n].clear();
                    for (const OutputColumn& c : m_p.outputColumns)
                        if (c.fromTarget) pieces[n].emplace_back(t.GetField(c.column));
                }
                const std::optional<PointIndex::Found> m = match(fieldNumber(t, m_p.targetX), fieldNumber(t, m_p.targetY));
                // A row nothing comes near to takes the first point's fields.
                matched.push_back(m ? m->index : 0);
                best.push_back(m ? m->d2 : kNoMatch);
                largest = std::max(largest, best.back());
            }
            if (!m_p.inMemory) fetchFields(matched, fetched);

            for (size_t k = 0; k < n; ++k) {
                auto field = [&](size_t j) -> std::string_view {
                    return m_p.inMemory ? memoryField(matched[k], j) : std::string_view(fetched[k][j]);
                };
                line.clear();
                if (m_p.keepAllColumns) {
                    line = lines[k];
                    for (size_t j = 0; j < columns; ++j) line.append(" ").append(field(j));
                } else {
                    size_t fromTarget = 0;
                    for (const OutputColumn& c : m_p.outputColumns) {
                        line += ' ';
                        if (c.fromTarget)
                            line += pieces[k][fromTarget++];
                        else
                            line += field(static_cast<size_t>(c.column));
                    }
                }
                if (m_p.errorColumn) line.append(" ").append(distanceText(best[k]));
                out.writeLine(line);
            }
        }
        if (!m_op.closeOutput(out)) return false;
        m_sheet.writeLine(std::string(tess::fileTitleOf(path)) + ' ' + distanceText(largest));
        return true;
    }

    // Mode 2: the chosen fields of each matched point, read file by file.
    void fetchFields(const std::vector<size_t>& matched, std::vector<std::vector<std::string>>& fetched) {
        fetched.resize(std::max(fetched.size(), matched.size()));
        std::vector<std::vector<size_t>> slots(m_files.size());
        for (size_t k = 0; k < matched.size(); ++k) {
            slots[m_placeFile[matched[k]]].push_back(k);
            fetched[k].assign(m_p.syncColumns.size(), std::string());
        }
        std::vector<int64_t> rows;
        for (size_t f = 0; f < m_files.size(); ++f) {
            if (slots[f].empty()) continue;
            rows.clear();
            for (size_t k : slots[f]) rows.push_back(m_placeRow[matched[k]]);
            m_files[f].fetch->fetch(rows, [&](size_t i, IDataReader& r) {
                std::vector<std::string>& fields = fetched[slots[f][i]];
                for (size_t j = 0; j < fields.size(); ++j) fields[j] = r.GetField(m_p.syncColumns[j].column);
            });
        }
    }

    std::string distanceText(double d2) const {
        return tess::formatNumber(m_format.c_str(), std::sqrt(d2) * m_p.errorCoefficient);
    }

    const SpaceSyncParams& m_p;
    Operation& m_op;
    std::vector<SyncFile> m_files;
    std::vector<PlanePoint> m_points;  // moved into the index once loaded
    std::unique_ptr<PointIndex> m_index;
    // Mode 1: the chosen fields of every point, one after another.
    std::string m_texts;
    std::vector<size_t> m_fieldEnds;
    // Mode 2: where each point's row is.
    std::vector<size_t> m_placeFile;
    std::vector<int64_t> m_placeRow;
    double m_threshold = 0;
    std::string m_format;
    tess::OutputFile m_sheet;
};

}  // namespace

bool runSpaceSync(const SpaceSyncParams& params, tess::Feedback& feedback) {
    Operation op("Fun_SpaceSync", feedback);
    // Memory for the synchronised points, most of all: ends the run like a
    // failed write instead of leaving the export.
    try {
        return SpaceSync(params, op).run();
    } catch (const std::exception&) {
        op.fail(op.texts().writeFailed);
        return false;
    }
}

}  // namespace brackwell
