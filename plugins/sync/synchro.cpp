#include "plugins/sync/synchro.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_watch.h"
#include "libs/reader/data_reader.h"

namespace tandril {
namespace {

// A match closer than this is taken as exact: the scan for it ends there.
constexpr double kExact = 0.001;
// The distance a scan starts from; a match must come closer than this, and
// closer than kUsable to be written.
constexpr double kNoMatch = 1e10;
constexpr double kUsable = 1e9;

// The rows of the synchronisation file from the current match onwards, read
// once through their own reader and kept as (time, row) until the match
// passes them.
//
// The match for a target time t is the row a forward scan from the previous
// match would pick: the first row of smallest |time - t| among the rows up to
// the first one that lies more than the maximum error after t or within
// 0.001 of it (or the end of the file). Rows that the validity test passes
// over, and rows whose time is not a number, can never be picked nor end a
// scan, so they are not kept. While the kept times are in ascending order,
// which is what the files are expected to be, the scan's pick is settled at
// the first row at or after t; otherwise the scan runs to its end, still
// without reading any row again. What is kept reaches from the previous
// match to where the current scan ends, so a very large maximum error keeps
// many rows (24 bytes each).
//
// A kept row also keeps the text appended for it, taken while its fields
// are split anyway, as long as the texts kept stay within the budget: then
// the file is read once. A row kept beyond the budget keeps no text; its
// fields are read again (MatchedFields) should it become a match.
class SyncWindow {
public:
    SyncWindow(IDataReader& lead, const SynchroParams& params) : m_lead(lead), m_params(params) {
        m_more = m_lead.MoveFirst() != 0;
    }

    // The file row number (0 = first data row) and distance of the match for
    // t, and its appended text when kept (empty otherwise; a kept text is
    // never empty). Valid until the next call. False when no row comes
    // closer than kUsable.
    bool match(double t, int64_t& row, double& distance, std::string_view& text) {
        // No time lies a finite distance from an infinite or undefined one.
        if (!std::isfinite(t)) return false;
        while (m_more && m_descents == 0 && (size() == 0 || !endsScan(size() - 1, t))) readOne();
        size_t found = 0;
        double best = m_descents == 0 ? bestInOrder(t, found) : bestByScan(t, found);
        if (best > kUsable) return false;
        row = at(found).row;
        distance = best;
        dropFront(found);  // the match is the first kept row now
        text = std::string_view(m_texts).substr(m_textsFrom - m_textsBase, at(0).textEnd - m_textsFrom);
        return true;
    }

private:
    struct Kept {
        double time;  // the offset already added
        int64_t row;
        // Where its text ends in the texts appended since the start; it
        // begins where the previous kept row's ends.
        uint64_t textEnd;
    };

    size_t size() const { return m_rows.size() - m_head; }
    const Kept& at(size_t k) const { return m_rows[m_head + k]; }
    double diff(size_t k, double t) const { return at(k).time - t; }
    bool endsScan(size_t k, double t) const {
        double d = diff(k, t);
        return d > m_params.maxError || std::fabs(d) < kExact;
    }

    void readOne() {
        m_lead.SplitLine();
        bool valid = !m_params.validityOn || tess::toInteger(m_lead.GetField(m_params.validityColumn)) != 0;
        if (valid) {
            double s = tess::toDouble(m_lead.GetField(m_params.syncTimeColumn));
            double time = m_params.offsetOn ? s + m_params.timeOffset : s;
            if (!std::isnan(time)) {
                if (size() > 0 && time < at(size() - 1).time) ++m_descents;
                if (m_textsBase + m_texts.size() - m_textsFrom < m_params.keptTextBudget) {
                    for (int column : m_params.columns) {
                        m_texts += ' ';
                        m_texts += m_lead.GetField(column);
                    }
                }
                m_rows.push_back(Kept{time, m_nextRow, m_textsBase + m_texts.size()});
            }
        }
        ++m_nextRow;
        m_more = m_lead.MoveNext() != 0;
    }

    bool reach(size_t k) {
        while (size() <= k && m_more) readOne();
        return size() > k;
    }

    // Kept times ascending, and kept up to where the scan ends (or the file's
    // end): the distances fall up to the first row at or after t and rise
    // from there, so the scan's pick (the first of the smallest distance) is
    // settled at that row. The rows passed before it are dropped with the
    // match, so all these walks together pass each row about once.
    double bestInOrder(double t, size_t& found) const {
        double best = kNoMatch;
        for (size_t k = 0; k < size(); ++k) {
            const double d = diff(k, t);
            if (std::fabs(d) < best) {
                best = std::fabs(d);
                found = k;
            }
            if (d >= 0 || d > m_params.maxError || best < kExact) break;
        }
        return best;
    }

    // The scan itself, for times out of order.
    double bestByScan(double t, size_t& found) {
        double best = kNoMatch;
        for (size_t k = 0; reach(k); ++k) {
            double d = diff(k, t);
            if (std::fabs(d) < best) {
                best = std::fabs(d);
                found = k;
            }
            if (d > m_params.maxError || best < kExact) break;
        }
        return best;
    }

    void dropFront(size_t count) {
        for (size_t k = 0; k < count && k + 1 < size(); ++k)
            if (at(k + 1).time < at(k).time) --m_descents;
        if (count > 0) m_textsFrom = at(count - 1).textEnd;
        m_head += count;
        if (m_head >= 4096 && m_head * 2 >= m_rows.size()) {
            m_rows.erase(m_rows.begin(), m_rows.begin() + static_cast<std::ptrdiff_t>(m_head));
            m_head = 0;
        }
        const uint64_t dropped = m_textsFrom - m_textsBase;
        if (dropped >= 65536 && dropped * 2 >= m_texts.size()) {
            m_texts.erase(0, dropped);
            m_textsBase = m_textsFrom;
        }
    }

    IDataReader& m_lead;
    const SynchroParams& m_params;
    std::vector<Kept> m_rows;
    size_t m_head = 0;
    // The texts of the kept rows (and of some dropped ones before them):
    // m_texts[0] is text byte m_textsBase; the kept rows' begin at m_textsFrom.
    std::string m_texts;
    uint64_t m_textsBase = 0, m_textsFrom = 0;
    int64_t m_descents = 0;  // kept neighbours whose time falls
    int64_t m_nextRow = 0;
    bool m_more = false;
};

// The appended text of a matched row, read by a second reader on the
// synchronisation file that only moves forward, as the matches do.
class MatchedFields {
public:
    MatchedFields(IDataReader& cursor, const std::vector<int>& columns) : m_cursor(cursor), m_columns(columns) {
        m_cursor.MoveFirst();
    }

    const std::string& of(int64_t row) {
        if (row == m_textRow) return m_text;
        for (; m_row < row; ++m_row) m_cursor.MoveNext();
        m_cursor.SplitLine();
        m_text.clear();
        for (int column : m_columns) {
            m_text += ' ';
            m_text += m_cursor.GetField(column);
        }
        m_textRow = row;
        return m_text;
    }

private:
    IDataReader& m_cursor;
    const std::vector<int>& m_columns;
    int64_t m_row = 0;
    int64_t m_textRow = -1;
    std::string m_text;
};

SynchroResult run(const SynchroParams& params, tess::Feedback& feedback) {
    SynchroResult result;
    if (params.columns.empty()) {
        feedback.reportFailure(kNoColumnText);
        return result;
    }
    // Declared before the readers, which live on Penwold's heap.
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        feedback.reportFailure(tess::kLoadFailedText);
        return result;
    }
    // A read that lost data ends a reader's walk as if its file ended there:
    // the watch over Penwold's count of such reads tells the two apart.
    const tess::ReadWatch watch;
    auto readFailed = [&] { return watch.failed(); };
    ReaderHolder<IDataReader> target(create());
    ReaderHolder<IDataReader> cursor(create());
    ReaderHolder<IDataReader> lead(create());
    if (!target || !cursor || !lead || !target->Open(params.targetPath.c_str()) ||
        !cursor->Open(params.syncPath.c_str()) || !lead->Open(params.syncPath.c_str())) {
        feedback.reportFailure(tess::kOpenFailedText);
        return result;
    }

    result.outputPath = tess::outputPathFor(params.targetPath, kSynchSuffix);
    tess::OutputFile out;
    // Refused when the output would be one of the inputs (a sync file named
    // like the target's output): truncating it would lose what is being read.
    if (!out.create(result.outputPath, {params.targetPath, params.syncPath})) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    out.write("% Synchro By: ");
    out.write(params.syncPath);
    out.write("\r\n%\r\n");
    out.write(target->GetHeader());
    std::string columnLine = target->GetColumnLine();
    if (!columnLine.empty()) {
        lead->SplitHeader();
        for (int column : params.columns) {
            columnLine += ' ';
            columnLine += lead->GetField(column);
        }
        out.writeLine(columnLine);
    }

    const int units = histogramUnits(params.maxError);
    std::vector<int64_t> counters(static_cast<size_t>(units) + 2, 0);
    SyncWindow window(*lead.get(), params);
    MatchedFields fields(*cursor.get(), params.columns);
    for (BOOL more = target->MoveFirst(); more; more = target->MoveNext()) {
        target->SplitLine();
        double t = tess::toDouble(target->GetField(params.targetTimeColumn));
        int64_t row = 0;
        double distance = 0.0;
        std::string_view text;
        if (!window.match(t, row, distance, text)) {
            if (readFailed()) break;
            out.close();
            feedback.reportFailure(kNoMatchText);
            return result;
        }
        ++counters[static_cast<size_t>(histogramCounter(distance, units))];
        out.write(lineBytes(*target.get()));
        out.write(text.empty() ? std::string_view(fields.of(row)) : text);
        out.write("\r\n");
        ++result.rows;
    }
    // Neither a file that could not be read whole nor a full disk ends in
    // "文件同步完成!"; the shortened output goes.
    if (readFailed()) {
        out.discard();
        feedback.reportFailure(tess::kOpenFailedText);
        return result;
    }
    if (!out.close()) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    result.counters = std::move(counters);
    result.ok = true;
    return result;
}

}  // namespace

int histogramUnits(double maxError) {
    double units = std::ceil(std::fabs(maxError));
    if (std::isnan(units)) return 0;
    return units > kMaxHistogramUnits ? kMaxHistogramUnits : static_cast<int>(units);
}

int histogramCounter(double distance, int units) {
    if (!(distance <= units + kExact)) return units + 1;  // beyond the last unit, or not a number
    if (distance < kExact) return 0;
    int64_t i = static_cast<int64_t>(std::floor(distance - kExact)) + 1;
    // The floor may land one off next to a boundary; the boundaries decide.
    while (i > 0 && distance < static_cast<double>(i - 1) + kExact) --i;
    while (i <= units && !(distance < static_cast<double>(i) + kExact)) ++i;
    return static_cast<int>(i);
}

std::vector<std::string> histogramLines(const std::vector<int64_t>& counters) {
    std::vector<std::string> lines;
    if (counters.size() < 2) return lines;
    const size_t last = counters.size() - 1;
    for (size_t i = 0; i < last; ++i)
        lines.push_back(tess::formatC("Match     %ld:  %ld;", static_cast<long>(i), static_cast<long>(counters[i])));
    lines.push_back(tess::formatC("Match >=%ld:  %ld.", static_cast<long>(last - 1), static_cast<long>(counters[last])));
    return lines;
}

SynchroResult synchronise(const SynchroParams& params, tess::Feedback& feedback) {
    // Running out of memory (a huge maximum error keeps many rows) ends the
    // run with its message instead of leaving through the C export.
    try {
        return run(params, feedback);
    } catch (...) {
        feedback.reportFailure(tess::thrownFailureText());
        return SynchroResult{};
    }
}

}  // namespace tandril
