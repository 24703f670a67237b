#include "toolbox/rowcol/time_sync.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"
#include "toolbox/frame/operation.h"
#include "toolbox/rowcol/row_fetch.h"

namespace brackwell {
namespace {

// The configuration fails in Chinese (the operation's openFailed), a source
// or a base file in English.
constexpr char kMemberOpenFailed[] = "Open File Failed!";
// The time a match starts from: a row must come nearer than this.
constexpr double kNoTime = 1e20;
// Base rows matched at once in mode 3, so that a source's matched rows are
// read in file order, whatever order the base rows ask for them.
constexpr size_t kBlockRows = 8192;

struct TimedRow {
    double time;
    int64_t row;
};

struct Source {
    IDataReader* reader = nullptr;  // owned by the holder array
    int timeColumn = 0;
    std::vector<int> columns;
    std::string names;  // " <name>" per chosen column

    // Mode 1: where the forward pass stands.
    bool hasData = false;
    double bestTime = kNoTime;
    std::string values;

    // Modes 2 and 3: the times in ascending order, equal ones in file order;
    // times that are no number can never be nearer and are left out.
    std::vector<TimedRow> sorted;
    size_t hint = 0;  // where the last search ended
    std::string firstValues;
    double firstTime = kNoTime;  // the first row's time, NaN when it is no number
    // Mode 2: every row's values text, row k at [start[k], start[k + 1]).
    std::string texts;
    std::vector<size_t> start;
    // Mode 3: the matched rows read again through the source's reader.
    std::unique_ptr<RowFetch> fetch;

    double maxError = 0;
};

// " <field>" for each column of the row last split.
void appendValues(std::string& out, IDataReader& reader, const std::vector<int>& columns) {
    for (int c : columns) {
        out += ' ';
        out += reader.GetField(c);
    }
}

// "4:5:7:8" read with atoi piece by piece; '*' anywhere stands for every
// column 1..count.
std::vector<int> columnList(std::string_view text, int count) {
    std::vector<int> columns;
    if (text.find('*') != std::string_view::npos) {
        for (int c = 1; c <= count; ++c) columns.push_back(c);
        return columns;
    }
    size_t from = 0;
    while (from <= text.size()) {
        size_t colon = text.find(':', from);
        if (colon == std::string_view::npos) colon = text.size();
        const std::string_view piece = text.substr(from, colon - from);
        if (!piece.empty()) columns.push_back(static_cast<int>(tess::toInteger(piece)));
        from = colon + 1;
    }
    return columns;
}

// The first k in [0, n) for which pred is false (n when there is none),
// pred being true on a leading run and false after it; searched outward
// from hint in growing steps, so an answer near hint takes a step or two.
template <typename Pred>
size_t partitionNear(size_t n, size_t hint, Pred pred) {
    size_t lo = 0, hi = 0;  // the answer lies in [lo, hi]
    size_t step = 1;
    if (hint < n && pred(hint)) {
        lo = hint + 1;
        while (lo + step - 1 < n && pred(lo + step - 1)) {
            lo += step;
            step *= 2;
        }
        hi = std::min(lo + step - 1, n);
    } else {
        hi = std::min(hint, n);
        while (hi >= step && !pred(hi - step)) {
            hi -= step;
            step *= 2;
        }
        lo = hi >= step ? hi - step + 1 : 0;
    }
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (pred(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The row a scan of the whole source in file order ends with, starting from
// a match at time start: the smallest |t - t0| below |start - t0|, and of
// equal ones the lowest row. -1 when none comes that near (so never when
// start or t0 is NaN); bestTime is then start. hint: where the last search
// ended, updated.
int64_t nearestRow(const std::vector<TimedRow>& sorted, double t0, double start, double& bestTime, size_t& hint) {
    bestTime = start;
    if (std::isnan(t0) || std::isnan(start) || sorted.empty()) return -1;
    const size_t n = sorted.size();
    // Base times that rise ask for positions near the last one.
    const size_t p = hint = partitionNear(n, hint, [&](size_t k) { return sorted[k].time < t0; });
    const double limit = std::fabs(start - t0);
    auto dist = [&](size_t k) { return std::fabs(sorted[k].time - t0); };
    // Below t0 distances fall toward p, from p on they rise; each side's
    // nearest rows are one run next to p.
    const bool below = p > 0 && dist(p - 1) < limit;
    const bool above = p < n && dist(p) < limit;
    if (!below && !above) return -1;
    const double best = below && above ? std::min(dist(p - 1), dist(p)) : below ? dist(p - 1) : dist(p);
    size_t from = p, to = p;
    if (below && dist(p - 1) == best) from = partitionNear(p, p - 1, [&](size_t k) { return dist(k) > best; });
    if (above && dist(p) == best) to = p + partitionNear(n - p, 0, [&](size_t k) { return dist(p + k) <= best; });
    // Equal times keep file order, so each run of one time starts with its
    // lowest row; several times share a distance only through rounding.
    int64_t row = -1;
    for (size_t k = from; k < to;) {
        if (row < 0 || sorted[k].row < row) {
            row = sorted[k].row;
            bestTime = sorted[k].time;
        }
        const double t = sorted[k].time;
        k = static_cast<size_t>(std::upper_bound(sorted.begin() + static_cast<std::ptrdiff_t>(k),
                                                 sorted.begin() + static_cast<std::ptrdiff_t>(to), t,
                                                 [](double v, const TimedRow& r) { return v < r.time; }) -
                                sorted.begin());
    }
    return row;
}

class FileSynch {
public:
    FileSynch(const FileSynchParams& params, Operation& op) : m_p(params), m_op(op) {}

    bool run() {
        if (!m_op.bindPenwold(true)) return false;
        ReaderHolder<IDataReader> config(m_op.newReader());
        if (!config || !config->Open(m_p.configPath.c_str())) {
            m_op.fail(m_op.texts().openFailed);
            return false;
        }
        if (!readConfiguration(*config.get())) return false;
        if (m_p.mode != TimeSyncMode::Increasing) loadSources();

        std::vector<std::string> inputs{m_p.basePath, m_p.configPath};
        inputs.insert(inputs.end(), m_paths.begin(), m_paths.end());
        if (!m_op.createOutput(m_sheet, tess::outputPathFor(m_p.basePath, kSynchSheetSuffix), inputs)) return false;
        const std::string mark(1, config->GetMark());
        m_sheet.write(mark + " Max Synch Error\r\n");
        m_sheet.write(mark + " File" + m_sheetTitles + "\r\n");

        ReaderHolder<IFileSet> set(m_op.newFileSet());
        if (!set) {
            m_op.fail(kMemberOpenFailed);
            return false;
        }
        set->Open(m_p.basePath.c_str(), -1);
        while (set->Next()) {
            const std::string path = set->GetPath();
            if (!synchroniseFile(path, inputs)) return false;
        }
        return m_op.closeOutput(m_sheet);
    }

private:
    bool readConfiguration(IDataReader& config) {
        const int64_t n = config.GetRowCount();
        m_holders = std::make_unique<ReaderHolder<IDataReader>[]>(static_cast<size_t>(std::max<int64_t>(n, 0)));
        bool more = config.MoveFirst() != 0;
        for (int64_t k = 0; more && k < n; ++k, more = config.MoveNext() != 0) {
            config.SplitLine();
            const std::string name = config.GetField(m_p.nameColumn);
            const int timeColumn = static_cast<int>(tess::toInteger(config.GetField(m_p.timeColumn)));
            const std::string list = config.GetField(m_p.listColumn);
            m_sheetTitles += ' ';
            m_sheetTitles += tess::fileTitleOf(name);
            m_paths.push_back(tess::resolveListEntry(name, m_p.configPath, tess::kFileSetEntryRule));

            ReaderHolder<IDataReader>& holder = m_holders[static_cast<size_t>(k)];
            holder.reset(m_op.newReader());
            if (!holder || !holder->Open(m_paths.back().c_str())) {
                m_op.fail(kMemberOpenFailed);
                return false;
            }
            Source s;
            s.reader = holder.get();
            s.timeColumn = timeColumn;
            s.columns = columnList(list, s.reader->GetColumnCount());
            s.reader->SplitHeader();
            for (int c : s.columns) {
                s.names += ' ';
                s.names += s.reader->GetField(c);
            }
            m_sources.push_back(std::move(s));
        }
        // Nothing could be joined from a source without rows: refused before
        // any output, instead of errors of 1e20 and fields of no row.
        for (Source& s : m_sources)
            if (!s.reader->MoveFirst()) {
                m_op.fail(kSynchSourceEmptyText);
                return false;
            }
        return true;
    }

    void loadSources() {
        for (Source& s : m_sources) {
            IDataReader& r = *s.reader;
            const bool inMemory = m_p.mode == TimeSyncMode::InMemory;
            if (inMemory) s.start.push_back(0);
            int64_t row = 0;
            for (bool more = r.MoveFirst() != 0; more; more = r.MoveNext() != 0, ++row) {
                r.SplitLine();
                const double t = tess::toDouble(r.GetField(s.timeColumn));
                if (!std::isnan(t)) s.sorted.push_back(TimedRow{t, row});
                if (row == 0) {
                    appendValues(s.firstValues, r, s.columns);
                    s.firstTime = t;
                }
                if (inMemory) {
                    appendValues(s.texts, r, s.columns);
                    s.start.push_back(s.texts.size());
                }
            }
            std::stable_sort(s.sorted.begin(), s.sorted.end(),
                             [](const TimedRow& a, const TimedRow& b) { return a.time < b.time; });
            if (!inMemory) s.fetch = std::make_unique<RowFetch>(r);
        }
    }

    bool synchroniseFile(const std::string& path, const std::vector<std::string>& inputs) {
        ReaderHolder<IDataReader> base(m_op.newReader());
        if (!base || !base->Open(path.c_str())) {
            m_op.fail(kMemberOpenFailed);
            return false;
        }
        tess::OutputFile out;
        if (!m_op.createOutput(out, tess::outputPathFor(path, kSynchSuffix), inputs)) return false;
        IDataReader& b = *base.get();
        std::string names(1, b.GetMark());
        if (m_p.keepBaseTime) {
            b.SplitHeader();
            names += ' ';
            names += b.GetField(m_p.baseTimeColumn);
        }
        for (const Source& s : m_sources) names += s.names;
        out.writeLine(names);
        for (Source& s : m_sources) s.maxError = 0;

        if (m_p.mode == TimeSyncMode::Increasing)
            mergeForward(b, out);
        else if (m_p.mode == TimeSyncMode::InMemory)
            matchInMemory(b, out);
        else
            matchFromFile(b, out);
        if (!m_op.closeOutput(out)) return false;

        std::string line(tess::fileTitleOf(path));
        const std::string format = " " + tess::fixedFormat(m_p.decimals);
        for (const Source& s : m_sources) line += tess::formatNumber(format.c_str(), s.maxError);
        m_sheet.writeLine(line);
        return true;
    }

    void noteError(Source& s, double bestTime, double t0) {
        const double e = std::fabs(bestTime - t0);
        if (e > s.maxError) s.maxError = e;
    }

    // Mode 1: each source's reader moves on while its times do not pass t0,
    // and stays on the first row after t0 for the next base row.
    void mergeForward(IDataReader& base, tess::OutputFile& out) {
        for (Source& s : m_sources) {
            s.hasData = s.reader->MoveFirst() != 0;
            s.reader->SplitLine();
            s.bestTime = s.hasData ? tess::toDouble(s.reader->GetField(s.timeColumn)) : kNoTime;
            s.values.clear();
            appendValues(s.values, *s.reader, s.columns);
        }
        std::string line;
        if (!base.MoveFirst()) return;
        do {
            base.SplitLine();
            const char* timeText = base.GetField(m_p.baseTimeColumn);
            const double t0 = tess::toDouble(timeText);
            line = m_p.keepBaseTime ? timeText : "";
            for (Source& s : m_sources) {
                IDataReader& r = *s.reader;
                while (s.hasData) {
                    r.SplitLine();
                    const double t = tess::toDouble(r.GetField(s.timeColumn));
                    if (std::fabs(s.bestTime - t0) > std::fabs(t - t0)) {
                        s.bestTime = t;
                        s.values.clear();
                        appendValues(s.values, r, s.columns);
                    }
                    if (t > t0) break;
                    s.hasData = r.MoveNext() != 0;
                }
                noteError(s, s.bestTime, t0);
                line += s.values;
            }
            out.writeLine(line);
        } while (!out.failed() && base.MoveNext());
    }

    // Modes 2 and 3: the nearest row of src for t0 (-1: none nearer than
    // where the scan starts, so the first row's values), its error noted.
    // Mode 2 starts from no match at all (1e20), mode 3 from the first row,
    // as mode 1 does: a first row whose time is no number stays the match.
    int64_t matchRow(Source& src, double t0) {
        const double start = m_p.mode == TimeSyncMode::InMemory ? kNoTime : src.firstTime;
        double bestTime = kNoTime;
        const int64_t row = nearestRow(src.sorted, t0, start, bestTime, src.hint);
        noteError(src, bestTime, t0);
        return row;
    }

    // Mode 2, row by row from memory.
    void matchInMemory(IDataReader& base, tess::OutputFile& out) {
        if (!base.MoveFirst()) return;
        do {
            base.SplitLine();
            const char* timeText = base.GetField(m_p.baseTimeColumn);
            const double t0 = tess::toDouble(timeText);
            if (m_p.keepBaseTime) out.write(timeText);
            for (Source& src : m_sources) {
                const int64_t row = matchRow(src, t0);
                if (row < 0) {
                    out.write(src.firstValues);
                } else {
                    const size_t from = src.start[static_cast<size_t>(row)];
                    out.write(std::string_view(src.texts).substr(from, src.start[static_cast<size_t>(row) + 1] - from));
                }
            }
            out.write("\r\n");
        } while (!out.failed() && base.MoveNext());
    }

    // Mode 3, a block of base rows at a time, so that each source's matched
    // rows are read in file order.
    void matchFromFile(IDataReader& base, tess::OutputFile& out) {
        const size_t sources = m_sources.size();
        std::vector<std::string> times;
        std::vector<double> t0s;
        std::vector<std::vector<int64_t>> rows(sources);
        std::vector<std::vector<std::string>> fetched(sources);
        std::string line;
        bool more = base.MoveFirst() != 0;
        while (more && !out.failed()) {
            times.clear();
            t0s.clear();
            for (; more && times.size() < kBlockRows; more = base.MoveNext() != 0) {
                base.SplitLine();
                times.emplace_back(m_p.keepBaseTime ? base.GetField(m_p.baseTimeColumn) : "");
                t0s.push_back(tess::toDouble(base.GetField(m_p.baseTimeColumn)));
            }
            for (size_t s = 0; s < sources; ++s) {
                Source& src = m_sources[s];
                rows[s].resize(t0s.size());
                for (size_t k = 0; k < t0s.size(); ++k) rows[s][k] = matchRow(src, t0s[k]);
                fetched[s].assign(t0s.size(), std::string());
                src.fetch->fetch(rows[s], [&](size_t k, IDataReader& r) { appendValues(fetched[s][k], r, src.columns); });
            }
            for (size_t k = 0; k < t0s.size(); ++k) {
                line = times[k];
                for (size_t s = 0; s < sources; ++s)
                    line += rows[s][k] < 0 ? m_sources[s].firstValues : fetched[s][k];
                out.writeLine(line);
            }
        }
    }

    const FileSynchParams& m_p;
    Operation& m_op;
    std::unique_ptr<ReaderHolder<IDataReader>[]> m_holders;  // one per configuration row, filled as it is read
    std::vector<Source> m_sources;
    std::vector<std::string> m_paths;
    std::string m_sheetTitles;
    tess::OutputFile m_sheet;
};

}  // namespace

bool runFileSynch(const FileSynchParams& params, tess::Feedback& feedback) {
    Operation op("Fun_FileSynch", feedback);
    // Memory for the sources' times and fields, most of all: ends the run
    // with what ran out instead of leaving the export.
    try {
        return FileSynch(params, op).run();
    } catch (...) {
        op.fail(tess::thrownFailureText().c_str());
        return false;
    }
}

}  // namespace brackwell
