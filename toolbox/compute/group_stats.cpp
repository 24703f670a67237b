#include "toolbox/compute/group_stats.h"

#include <utility>

#include "libs/common/interval_set.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/row_order.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {
namespace {

// " <Min text> <Max text>", then the d-decimal columns (Mid first when
// asked), Sum, Mean, Std and Rms, and the line end. A set without values
// writes "0" for both texts and zeros.
void appendOwnStats(std::string& line, const ValueSetStats& s, int64_t decimals, bool mid) {
    const bool empty = s.Num() == 0;
    line += ' ';
    line += empty ? std::string_view("0") : std::string_view(s.MinText());
    line += ' ';
    line += empty ? std::string_view("0") : std::string_view(s.MaxText());
    if (mid) appendValue(line, s.Mid(), decimals);
    for (StatKind k : {StatKind::Sum, StatKind::Mean, StatKind::Std, StatKind::Rms}) appendValue(line, s.value(k), decimals);
    line += "\r\n";
}

// A set's line: the text it is written under, " <number> <Num>", then its
// statistics.
void appendNumberedStats(std::string& line, int64_t number, const ValueSetStats& s, int64_t decimals, bool mid) {
    line += ' ';
    line += std::to_string(number);
    line += ' ';
    line += std::to_string(s.Num());
    appendOwnStats(line, s, decimals, mid);
}

// One group of the same-value statistics: the text of its first row and
// its values.
struct TextGroup {
    std::string firstRow;
    ValueSetStats stats{ClosingForm::B};
};

}  // namespace

std::string_view ownFieldText(IDataReader& reader, int i) {
    if (i < 0 || i > reader.GetFieldCount()) return "0";
    return reader.GetField(i);
}

bool runSameStatis(const SameStatisParams& p, tess::Feedback& feedback) {
    Operation op("Fun_SameStatis", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_SameStatis"), {in.path})) return false;
        std::string title = "Value";
        const char* header = r.GetHeader();
        if (header && *header) {
            r.SplitHeader();
            title = r.GetField(p.groupColumn);
        }
        out.write(std::string(1, r.GetMark()) + " Cnt " + title + " Num\r\n");

        tess::FirstSeenIndex groups;
        std::vector<int64_t> counts;
        if (r.MoveFirst()) {
            do {
                r.SplitLine();
                const int64_t k = groups.indexOf(r.GetField(p.groupColumn));
                if (k == static_cast<int64_t>(counts.size())) counts.push_back(0);
                ++counts[static_cast<size_t>(k)];
            } while (r.MoveNext());
        }
        std::string line;
        for (int64_t k = 0; k < groups.size() && !out.failed(); ++k) {
            line = std::to_string(k + 1);
            line += ' ';
            line += groups.text(k);
            line += ' ';
            line += std::to_string(counts[static_cast<size_t>(k)]);
            line += "\r\n";
            out.write(line);
        }
        return op.closeOutput(out);
    });
}

bool runSameDataStatis(const SameDataStatisParams& p, tess::Feedback& feedback) {
    Operation op("Fun_SameDataStatis", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_SameDataStatis"), {in.path})) return false;
        out.write(extendedHeader(r, " Cnt Num Min Max Sum Mean Std Rms"));

        // One pass: the hash map numbers the groups in the order they first
        // appear, and a run of rows of one group skips even the lookup.
        tess::FirstSeenIndex index;
        std::vector<TextGroup> groups;
        std::string previous;
        int64_t current = -1;
        if (r.MoveFirst()) {
            do {
                r.SplitLine();
                const std::string_view text = r.GetField(p.groupColumn);
                if (current < 0 || text != previous) {
                    current = index.indexOf(text);
                    previous.assign(text);
                    if (current == static_cast<int64_t>(groups.size())) groups.push_back(TextGroup{std::string(lineBytes(r))});
                }
                // The text a set takes for a field: the field as it stands,
                // and past the row's last field the reader's placeholder for
                // a missing field ("0_" and the column number), which reads
                // as 0 but is never taken for a measured 0 where it is
                // written as an extreme.
                const std::string_view value = r.GetField(p.valueColumn);
                groups[static_cast<size_t>(current)].stats.Add(tess::toDouble(value), value);
            } while (r.MoveNext());
        }
        std::string line;
        for (size_t k = 0; k < groups.size() && !out.failed(); ++k) {
            groups[k].stats.Close();
            line = groups[k].firstRow;
            appendNumberedStats(line, static_cast<int64_t>(k) + 1, groups[k].stats, p.decimals, false);
            out.write(line);
        }
        return op.closeOutput(out);
    });
}

bool runGroupStatis(const GroupStatisParams& p, tess::Feedback& feedback) {
    // A count below 1 (the preset "0.1" reads 0) cannot make groups.
    if (!groupCountAccepted(p.grouping, feedback)) return false;
    Operation op("Fun_GroupStatis", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_GroupStatis"), {in.path})) return false;
        out.write(extendedHeader(r, " Cnt Num Min Max Mid Sum Mean Std Rms"));

        // An input without rows makes no group and writes no group line.
        const int64_t rows = tess::groupingNeedsRowCount(p.grouping.criterion) ? r.GetRowCount() : 0;
        tess::SequentialGrouping grouping(p.grouping.criterion, p.grouping.threshold, p.grouping.count, rows);
        ValueSetStats group(ClosingForm::B, true);
        std::string firstRow, line;
        int64_t number = 0;
        walkGroups(
            r, p.grouping, grouping, true,
            [&] {
                if (group.Num() == 0) firstRow.assign(lineBytes(r));
                const std::string_view value = r.GetField(p.valueColumn);
                group.Add(tess::toDouble(value), value);
            },
            [&] {
                group.Close();
                line = firstRow;
                appendNumberedStats(line, ++number, group, p.decimals, true);
                out.write(line);
                group.Reset();
            });
        return op.closeOutput(out);
    });
}

bool runIntervalStatis(const IntervalStatisParams& p, tess::Feedback& feedback) {
    Operation op("Fun_IntervalStatis", feedback);
    if (!op.bindPenwold()) return false;
    struct Interval {
        std::string text;
        ValueSetStats stats{ClosingForm::B};
    };
    std::vector<Interval> intervals;
    std::vector<std::pair<double, double>> bounds;
    std::string header;
    {
        ReaderHolder<IDataReader> file(op.newReader());
        if (!file || !file->Open(p.intervalPath.c_str())) {
            op.fail(op.texts().openFailed);
            return false;
        }
        // The outputs' header is the interval file's, extended.
        header = extendedHeader(*file.get(), " Cnt Num Min Max Sum Mean Std Rms");
        if (file->MoveFirst()) {
            do {
                file->SplitLine();
                intervals.push_back(Interval{std::string(lineBytes(*file.get()))});
                bounds.emplace_back(fieldValue(*file.get(), p.lowerColumn), fieldValue(*file.get(), p.upperColumn));
            } while (file->MoveNext());
        }
    }
    // The closed intervals holding a value, found by sorted bounds; a value
    // on a bound belongs to neither side of it.
    const tess::IntervalIndex index(bounds);
    std::vector<int64_t> holding;
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_IntervalStatis"), {in.path})) return false;
        out.write(header);
        for (Interval& interval : intervals) interval.stats.Reset();
        if (r.MoveFirst()) {
            do {
                r.SplitLine();
                const std::string_view text = r.GetField(p.valueColumn);
                const double v = tess::toDouble(text);
                holding.clear();
                index.holding(v, holding);
                for (int64_t k : holding) {
                    const auto [lower, upper] = bounds[static_cast<size_t>(k)];
                    if (lower < v && v < upper) intervals[static_cast<size_t>(k)].stats.Add(v, text);
                }
            } while (r.MoveNext());
        }
        std::string line;
        for (size_t k = 0; k < intervals.size() && !out.failed(); ++k) {
            intervals[k].stats.Close();
            line = intervals[k].text;
            appendNumberedStats(line, static_cast<int64_t>(k) + 1, intervals[k].stats, p.decimals, false);
            out.write(line);
        }
        return op.closeOutput(out);
    });
}

bool runRowStatis(const RowStatisParams& p, tess::Feedback& feedback) {
    if (p.columns.size() < 2) {
        feedback.reportFailure(kRowStatisTwoColumnsText);
        return false;
    }
    Operation op("Fun_RowStatis", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& r = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_RowStatis"), {in.path})) return false;
        out.write(extendedHeader(r, " Min Max Sum Mean Std Rms"));
        ValueSetStats fields(ClosingForm::B);
        std::string line;
        if (r.MoveFirst()) {
            do {
                r.SplitLine();
                fields.Reset();
                for (int column : p.columns) {
                    const std::string_view text = r.GetField(column);
                    fields.Add(tess::toDouble(text), text);
                }
                fields.Close();
                line.assign(lineBytes(r));
                appendOwnStats(line, fields, p.decimals, false);
                out.write(line);
            } while (r.MoveNext() && !out.failed());
        }
        return op.closeOutput(out);
    });
}

}  // namespace brackwell
