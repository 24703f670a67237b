#include "toolbox/compute/outlier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>

#include "chart/scovel_binding.h"
#include "libs/common/number.h"
#include "libs/reader/ahead_feeder.h"
#include "libs/reader/data_reader.h"
#include "toolbox/compute/group_stats.h"
#include "toolbox/compute/window.h"
#include "toolbox/rowcol/column_choice.h"

namespace brackwell {
namespace {

constexpr plat::COLORREF kBandColour = 255;       // red
constexpr plat::COLORREF kValueColour = 0xff0000;  // blue
constexpr plat::COLORREF kNewColour = 0xff00;      // green

struct PreviewSeries {
    const char* title;
    plat::COLORREF colour;
    bool points;  // drawn as point marks
};

// Up to four preview points per row: the bands, the value, the accepted value.
using PreviewPoints = std::array<double, 4>;

// Judges the rows of one data file, pass after pass (the preview, the
// search for the first normal row, the writing).
class Detector {
public:
    virtual ~Detector() = default;
    // Before the passes over a data file; false after a reported failure.
    virtual bool prepare(const Operation& op, Input& in) = 0;
    // Frees what prepare took for the file, while Penwold is still loaded.
    virtual void release() {}
    // A pass over the file starts at its first row.
    virtual void startPass() = 0;
    // Row r (from 1) split in row, v its value: whether it is normal. Fills
    // points (one per series) when it is not null.
    virtual bool judge(IDataReader& row, int64_t r, double v, PreviewPoints* points) = 0;
    virtual std::vector<PreviewSeries> series() const = 0;
    virtual std::string question() const = 0;
    // Whether the repair state starts from the first row whose value is
    // normal, searched for before the writing: the verdict of a row depends
    // on its value alone. Otherwise the first row is always normal.
    virtual bool searchesFirstNormal() const { return false; }
    // Whether a list's column dialog shows the list's first line as the
    // sample row.
    virtual bool listSample() const { return true; }
};

struct Names {
    const char* operation;
    const char* suffix;
};

// The last normal row: its line as read, its value's text, and its fields
// as the data file's separators split it.
struct RepairState {
    std::string line;
    std::string value;
    std::vector<std::string> fields;  // fields[i - 1] is field i; kept for RelatedColumns only
};

void takeRow(IDataReader& row, int valueField, bool keepFields, RepairState& state) {
    state.line.assign(lineBytes(row));
    // A value column the row lacks is written as the 0 it reads as.
    state.value.assign(ownFieldText(row, valueField));
    if (!keepFields) return;
    const int count = row.GetFieldCount();
    state.fields.resize(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) state.fields[static_cast<size_t>(i - 1)].assign(row.GetField(i));
}

// Walks the data rows of reader from the first, each split, with its number
// from 1; stops when each returns false.
template <typename Each>
void forEachRow(IDataReader& reader, Each&& each) {
    if (!reader.MoveFirst()) return;
    int64_t r = 0;
    do {
        reader.SplitLine();
        if (!each(++r)) return;
    } while (reader.MoveNext());
}

// The chart of one data file with the detector's series and a point per row
// in each; false after a reported failure.
bool drawPreview(const Operation& op, IDataReader& reader, int valueField, Detector& detector) {
    ScovelCreateFn create = figure::bindScovel();
    IFigure* chart = create ? create() : nullptr;
    if (!chart) {
        op.fail(kScovelMissingText);
        return false;
    }
    // The window owns itself from here on and stays open after the operation.
    chart->Create(nullptr, 1);
    const std::vector<PreviewSeries> series = detector.series();
    std::vector<int> indexes;
    for (const PreviewSeries& s : series) {
        const int index = chart->AddSeries(figure::kLine);
        chart->SetSeriesTitle(index, s.title);
        chart->SetSeriesColor(index, s.colour);
        if (s.points) chart->ChangeSeriesType(index, figure::kPoint);
        indexes.push_back(index);
    }
    detector.startPass();
    PreviewPoints points{};
    forEachRow(reader, [&](int64_t r) {
        detector.judge(reader, r, tess::toDouble(reader.GetField(valueField)), &points);
        for (size_t k = 0; k < indexes.size(); ++k) chart->Add(indexes[k], points[k]);
        return true;
    });
    return true;
}

// Mode PreviousValue: the row's own fields with field c replaced by the last
// normal value, each separated by one blank. A row shorter than c keeps its
// fields as they are; c below 1 puts the value before them.
void rebuildWithValue(IDataReader& row, int64_t c, const std::string& value, std::string& line) {
    const int64_t m = row.GetFieldCount();
    line.clear();
    auto add = [&](std::string_view text) {
        if (!line.empty()) line += ' ';
        line += text;
    };
    if (c < 1) add(value);
    for (int64_t i = 1; i <= m; ++i) add(i == c ? std::string_view(value) : row.GetField(static_cast<int>(i)));
}

// Mode RelatedColumns: field i from the last normal row when column i is
// related and that row has it, else the row's own field; joined by blanks.
void rebuildRelated(IDataReader& row, const std::vector<bool>& related, const RepairState& state, std::string& line) {
    const int m = row.GetFieldCount();
    line.clear();
    for (int i = 1; i <= m; ++i) {
        const size_t k = static_cast<size_t>(i);
        const bool fromNormal = k < related.size() && related[k] && k <= state.fields.size();
        if (i > 1) line += ' ';
        line += fromNormal ? std::string_view(state.fields[k - 1]) : std::string_view(row.GetField(i));
    }
}

bool repairOutliers(const Names& names, const OutlierRepairParams& p, int64_t valueColumn, Detector& detector,
                    tess::Feedback& feedback) {
    Operation op(names.operation, feedback);
    if (!op.bindPenwold()) return false;
    std::vector<bool> related;
    if (p.mode == RepairMode::RelatedColumns &&
        !chooseRelatedColumns(op, p.path, p.inputs == Inputs::List, detector.listSample(), p.askRelated, related))
        return false;
    const int valueField = fieldIndex(valueColumn);
    const bool keepFields = p.mode == RepairMode::RelatedColumns;

    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& reader = in.reader;
        struct Release {
            Detector& detector;
            ~Release() { detector.release(); }
        } release{detector};
        if (!detector.prepare(op, in)) return false;
        if (p.preview && !in.fromList) {
            if (!drawPreview(op, reader, valueField, detector)) return false;
            // No ends the whole operation here, before this file is written;
            // the chart stays for the user to look at.
            if (p.confirm && !p.confirm(detector.question())) return false;
        }
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, names.suffix), {in.path})) return false;
        out.write(reader.GetHeader());

        RepairState state;
        if (p.mode != RepairMode::Drop && detector.searchesFirstNormal()) {
            // The first normal row, else the last row, stands in for the
            // abnormal rows before it.
            detector.startPass();
            forEachRow(reader, [&](int64_t r) {
                takeRow(reader, valueField, keepFields, state);
                return !detector.judge(reader, r, tess::toDouble(reader.GetField(valueField)), nullptr);
            });
        }
        detector.startPass();
        std::string line;
        forEachRow(reader, [&](int64_t r) {
            const bool normal = detector.judge(reader, r, tess::toDouble(reader.GetField(valueField)), nullptr);
            if (normal) takeRow(reader, valueField, keepFields, state);
            switch (p.mode) {
            case RepairMode::PreviousValue:
                rebuildWithValue(reader, valueColumn, state.value, line);
                out.writeLine(line);
                break;
            case RepairMode::PreviousRow:
                out.writeLine(state.line);
                break;
            case RepairMode::Drop:
                if (normal) out.writeLine(lineBytes(reader));
                break;
            case RepairMode::RelatedColumns:
                rebuildRelated(reader, related, state, line);
                out.writeLine(line);
                break;
            }
            return !out.failed();
        });
        return op.closeOutput(out);
    });
}

// ------------------------------------------------------------ value range

class WrongSizeDetector : public Detector {
public:
    explicit WrongSizeDetector(const WrongSizeParams& p) : m_p(p), m_min(p.min), m_max(p.max) {}

    bool prepare(const Operation&, Input& in) override {
        if (m_p.smart) smartRange(in.reader);
        return true;
    }
    void startPass() override {}
    bool judge(IDataReader&, int64_t, double v, PreviewPoints* points) override {
        if (points) *points = {m_min, m_max, v, 0.0};
        return m_min < v && v < m_max;
    }
    std::vector<PreviewSeries> series() const override {
        return {{"Min", kBandColour, false}, {"Max", kBandColour, false}, {"Var", kValueColour, false}};
    }
    std::string question() const override { return tess::formatC("区间[%.6lf  %.6lf],是否继续?", m_min, m_max); }
    bool searchesFirstNormal() const override { return true; }
    bool listSample() const override { return false; }

private:
    // The range around the crowd of the values: bins of equal width between
    // the extremes, the fullest bin (the first of equals), and the centres
    // of the nearest empty bins on either side of it; the extremes widened
    // by 1e-14 where no bin on a side is empty. Only bins that hold a value
    // are kept, so any number of bins costs no more than the rows.
    void smartRange(IDataReader& reader) {
        const int field = fieldIndex(m_p.valueColumn);
        double a = 1e100, b = -1e100;
        forEachRow(reader, [&](int64_t) {
            const double v = tess::toDouble(reader.GetField(field));
            if (v <= a) a = v;
            if (v >= b) b = v;
            return true;
        });
        const int64_t bins = m_p.bins;
        auto edge = [&](int64_t k) { return (b - a) * static_cast<double>(k) / static_cast<double>(bins) + a; };
        std::map<int64_t, int64_t> counts;
        forEachRow(reader, [&](int64_t) {
            const double v = tess::toDouble(reader.GetField(field));
            // The first bin whose upper edge (widened) lies above v; the
            // upper edges rise with the bin, so a later bin cannot take v
            // when this one's lower edge does not.
            int64_t low = 0, high = bins;  // answer in [low, high]; high: none
            while (low < high) {
                const int64_t mid = low + (high - low) / 2;
                if (v < edge(mid + 1) + 1e-14) high = mid;
                else low = mid + 1;
            }
            if (low < bins && edge(low) - 1e-14 < v) ++counts[low];
            return true;
        });
        int64_t mode = 0, most = 0;
        for (const auto& [bin, count] : counts) {
            if (count > most) {
                most = count;
                mode = bin;
            }
        }
        auto centre = [&](int64_t k) { return (edge(k) + edge(k + 1)) / 2; };
        m_min = a - 1e-14;
        for (int64_t k = mode - 1; k >= 0; --k) {
            if (!counts.contains(k)) {
                m_min = centre(k);
                break;
            }
        }
        m_max = b + 1e-14;
        for (int64_t k = mode + 1; k < bins; ++k) {
            if (!counts.contains(k)) {
                m_max = centre(k);
                break;
            }
        }
    }

    const WrongSizeParams& m_p;
    double m_min, m_max;
};

// ------------------------------------------------------------ rate of change

class WrongDiffDetector : public Detector {
public:
    explicit WrongDiffDetector(const WrongDiffParams& p) : m_p(p) {}

    bool prepare(const Operation&, Input&) override { return true; }
    void startPass() override { m_time = m_value = 0; }
    bool judge(IDataReader& row, int64_t r, double v, PreviewPoints* points) override {
        const double t = tess::toDouble(fieldAt(row, m_p.timeColumn));
        const double dt = std::fabs(t - m_time);
        // Two rows at one time have no rate to judge by: the later one counts
        // as normal.
        const bool sameTime = dt < 1e-20;
        const bool normal = r == 1 || sameTime || std::fabs((v - m_value) / (t - m_time)) < m_p.rate;
        if (points) {
            if (r == 1) *points = {v, v};
            else if (sameTime) *points = {-std::fabs(v), std::fabs(v)};
            else *points = {m_value - dt * m_p.rate, m_value + dt * m_p.rate};
        }
        if (normal) {
            m_time = t;
            m_value = v;
        }
        if (points) {
            (*points)[2] = v;
            (*points)[3] = m_value;
        }
        return normal;
    }
    std::vector<PreviewSeries> series() const override { return bandSeries(); }
    std::string question() const override { return "是否继续?"; }

    static std::vector<PreviewSeries> bandSeries() {
        return {{"Min", kBandColour, false}, {"Max", kBandColour, false}, {"Var", kValueColour, false},
                {"New", kNewColour, true}};
    }

private:
    const WrongDiffParams& m_p;
    double m_time = 0, m_value = 0;  // of the last normal row
};

// ------------------------------------------------------------ moving deviation

class WrongStdDetector : public Detector {
public:
    // A half beyond any file's rows judges nothing more than one of them
    // does (every row is then one of the first half), and keeps 2 half + 1 in
    // range.
    explicit WrongStdDetector(const WrongStdParams& p)
        : m_p(p), m_half(std::min<int64_t>(p.half, int64_t{1} << 60)), m_before(m_half), m_after(m_half + 1) {}

    bool prepare(const Operation& op, Input& in) override {
        m_ahead.reset(op.newReader());
        if (!m_ahead || !m_ahead->Open(in.path.c_str())) {
            op.fail(op.texts().openFailed);
            return false;
        }
        m_feeder = std::make_unique<tess::AheadFeeder>(*m_ahead.get());
        return true;
    }
    void release() override {
        m_feeder.reset();
        m_ahead.reset(nullptr);
    }
    // While row r is judged its window holds the accepted values of the half
    // before it (m_before) and the raw values of r and the half after it
    // (m_after), read half rows ahead. Both are sliding sums, so a far-off
    // value that left the window leaves nothing behind.
    void startPass() override {
        m_before.reset();
        m_after.reset();
        m_accepted = 0;
        m_feeder->skip(0);
        // Rows 1 .. half; a file that ends before them has no row with a
        // window, and every row of it is kept as it is.
        for (int64_t fed = 0; fed < m_half; ++fed) {
            IDataReader& ahead = m_feeder->next();
            if (m_feeder->pastEnd()) break;
            m_after.push(value(ahead));
        }
    }
    bool judge(IDataReader&, int64_t r, double v, PreviewPoints* points) override {
        IDataReader& ahead = m_feeder->next();
        const bool pastEnd = m_feeder->pastEnd();
        if (!pastEnd) m_after.push(value(ahead));
        // Without rows on both sides, and at a correction point, a row keeps
        // its own value: a correction point also frees a repaired series
        // that would otherwise stay on an old value.
        const bool kept = r <= m_half || pastEnd || (m_p.correction && r % m_p.interval == 0);
        bool normal = kept;
        double low = v, high = v;
        if (!kept) {
            const Moments window = join(m_before.sums(), m_after.sums()).moments;
            const double mean = window.mean();
            const double h = m_p.k * std::sqrt(window.m2 / static_cast<double>(window.count - 1));
            low = mean - h;
            high = mean + h;
            normal = std::fabs(window.deviation(v)) < h;
        }
        if (normal) m_accepted = v;
        m_before.push(m_accepted);
        if (points) *points = {low, high, v, m_accepted};
        return normal;
    }
    std::vector<PreviewSeries> series() const override { return WrongDiffDetector::bandSeries(); }
    std::string question() const override { return "是否继续?"; }

private:
    double value(IDataReader& row) const { return tess::toDouble(fieldAt(row, m_p.valueColumn)); }

    const WrongStdParams& m_p;
    int64_t m_half;
    SlidingSums<ValueTraits> m_before, m_after;
    ReaderHolder<IDataReader> m_ahead;
    std::unique_ptr<tess::AheadFeeder> m_feeder;
    double m_accepted = 0;
};

}  // namespace

bool chooseRelatedColumns(const Operation& op, const std::string& path, bool list, bool listSample,
                          const RelatedColumnsAsk& ask, std::vector<bool>& flags) {
    flags.clear();
    ReaderHolder<IDataReader> chosen(op.newReader());
    if (!chosen || !chosen->Open(path.c_str())) {
        op.fail(list ? op.texts().listOpenFailed : op.texts().chosenOpenFailed);
        return false;
    }
    SourceColumns file = sourceColumns(*chosen.get(), list);
    if (list && listSample) file.row = chosen->GetFirstLine();
    return !ask || ask(file, flags);
}

RelatedColumnsAsk relatedColumnsFromQuesmer(const Operation& op) {
    return [&op](const SourceColumns& file, std::vector<bool>& flags) {
        ColumnChoiceTexts texts;
        if (!askColumnChoice(op, file, {}, texts)) return false;
        flags.clear();
        for (const ColumnChoice& c : readColumnChoice(file.count, texts)) flags.push_back(c.chosen);
        return true;
    };
}

bool runWrongSize(const WrongSizeParams& params, tess::Feedback& feedback) {
    if (params.smart && params.bins < 1) {
        feedback.reportFailure(kSmartFactorText);
        return false;
    }
    WrongSizeDetector detector(params);
    return repairOutliers({"Fun_WrongSize", "_WrongSize"}, params.repair, params.valueColumn, detector, feedback);
}

bool runWrongDiff(const WrongDiffParams& params, tess::Feedback& feedback) {
    WrongDiffDetector detector(params);
    return repairOutliers({"Fun_WrongDiff", "_WrongDiff"}, params.repair, params.valueColumn, detector, feedback);
}

bool runWrongStd(const WrongStdParams& params, tess::Feedback& feedback) {
    if (params.half < 1 || (params.correction && params.interval < 1)) {
        feedback.reportFailure(kWindowRefusedText);
        return false;
    }
    WrongStdDetector detector(params);
    return repairOutliers({"Fun_WrongStd", "_WrongStd"}, params.repair, params.valueColumn, detector, feedback);
}

}  // namespace brackwell
