#include "toolbox/rowcol/group_files.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "libs/common/number.h"
#include "libs/common/row_order.h"
#include "libs/common/utf8_text.h"
#include "toolbox/rowcol/row_buckets.h"

namespace brackwell {
namespace {

// The outputs one pass over a data file fills at once: a logic file of
// thousands of rows is read in passes of this many, never with thousands of
// files open.
constexpr size_t kOpenOutputs = 64;

// "_<n>_<text>" ("_<n>_<text>_<text2>"), the texts made fit to be part of a
// file name, so no value leads the output out of the data file's folder.
std::string numberedSuffix(int64_t n, std::string_view text) {
    return tess::formatC("_%ld_%s", static_cast<long>(n), fileNamePart(text).c_str());
}

}  // namespace

bool runSameGroupBreak(const SameGroupBreakParams& params, tess::Feedback& feedback) {
    Operation op("Fun_SameGroupBreak", feedback);
    return op.forEachInput(params.path, params.inputs, [&](Input& in) {
        IDataReader& reader = in.reader;
        // One pass gathers the rows by group; the groups' files are then
        // written one after the other, each complete before the next.
        RowBuckets buckets(in.path);
        tess::FirstSeenIndex groups;
        bool kept = true;
        if (reader.MoveFirst()) {
            do {
                reader.SplitLine();
                kept = buckets.add(groups.indexOf(reader.GetField(params.column)), lineBytes(reader));
            } while (kept && reader.MoveNext());
        }
        if (!kept) {
            op.fail(op.texts().writeFailed);
            return false;
        }
        if (params.confirm && !params.confirm(tess::formatC(kGroupFilesQuestion, static_cast<long>(in.number),
                                                            in.path.c_str(), static_cast<long>(groups.size()))))
            return false;
        const std::string header = reader.GetHeader();
        bool reported = false;
        const bool done = buckets.forEachBucket([&](int64_t group, const std::vector<std::string_view>& pieces) {
            tess::OutputFile out;
            const std::string outputPath = tess::outputPathFor(in.path, numberedSuffix(group + 1, groups.text(group)));
            reported = !op.createOutput(out, outputPath, {in.path});
            if (reported) return false;
            out.write(header);
            for (std::string_view piece : pieces) out.write(piece);
            reported = !op.closeOutput(out);
            return !reported;
        });
        if (!done && !reported) op.fail(op.texts().writeFailed);
        return done;
    });
}

LogicRow::LogicRow(int64_t test, std::string a, std::string b)
    : m_test(test), m_a(std::move(a)), m_b(std::move(b)), m_realA(tess::toDouble(m_a)), m_realB(tess::toDouble(m_b)),
      m_intA(tess::toInteger(m_a)), m_intB(tess::toInteger(m_b)) {}

LogicRow::Value LogicRow::Value::of(std::string_view text) {
    return Value{text, tess::toDouble(text), tess::toInteger(text)};
}

bool logicTestReadsB(int64_t test) {
    return test == static_cast<int64_t>(LogicTest::Between) || test == static_cast<int64_t>(LogicTest::Outside) ||
           test == static_cast<int64_t>(LogicTest::Divisible);
}

bool LogicRow::passes(const Value& v) const {
    switch (static_cast<LogicTest>(m_test)) {
    case LogicTest::AtMost: return v.real <= m_realA;
    case LogicTest::Between: return m_realA <= v.real && v.real <= m_realB;
    case LogicTest::AtLeast: return v.real >= m_realA;
    case LogicTest::Outside: return v.real <= m_realA || v.real >= m_realB;
    case LogicTest::EqualInteger: return v.integer == m_intA;
    case LogicTest::Divisible:
        // In 128 bits: neither the difference of two 64-bit integers nor its
        // remainder by -1 can overflow there.
        return m_intA != 0 && (static_cast<__int128>(v.integer) - m_intB) % m_intA == 0;
    case LogicTest::TextEqual: return v.text == m_a;
    case LogicTest::TextWithin: return tess::containsText(m_a, v.text);
    case LogicTest::AnyChar: return tess::containsAnyChar(v.text, m_a);
    }
    return false;
}

bool runFileLogic(const FileLogicParams& params, tess::Feedback& feedback) {
    Operation op("Fun_FileLogic", feedback);
    if (!op.bindPenwold()) return false;

    // The logic rows, read once and checked before any file is written.
    const bool twoBounds = logicTestReadsB(params.test);
    std::vector<LogicRow> logic;
    {
        ReaderHolder<IDataReader> reader(op.newReader());
        if (!reader || !reader->Open(params.logicPath.c_str())) {
            op.fail(op.texts().openFailed);
            return false;
        }
        if (reader->MoveFirst()) {
            do {
                reader->SplitLine();
                logic.emplace_back(params.test, reader->GetField(params.columnA),
                                   twoBounds ? reader->GetField(params.columnB) : "");
            } while (reader->MoveNext());
        }
    }
    if (params.test == static_cast<int64_t>(LogicTest::Divisible)) {
        for (size_t k = 0; k < logic.size(); ++k) {
            if (logic[k].integerA() != 0) continue;
            op.fail(tess::formatC(kDivisorZeroText, static_cast<long>(k + 1)).c_str());
            return false;
        }
    }

    return op.forEachInput(params.path, params.inputs, [&](Input& in) {
        IDataReader& reader = in.reader;
        const std::string header = reader.GetHeader();
        for (size_t first = 0; first < logic.size(); first += kOpenOutputs) {
            const size_t count = std::min(kOpenOutputs, logic.size() - first);
            auto outs = std::make_unique<tess::OutputFile[]>(count);
            // Files are made in logic order; when one cannot be, those made
            // before it are still filled, as if each were written in turn.
            size_t made = 0;
            for (; made < count; ++made) {
                const LogicRow& row = logic[first + made];
                std::string suffix = numberedSuffix(static_cast<int64_t>(first + made + 1), row.a());
                if (twoBounds) suffix += "_" + fileNamePart(row.b());
                if (!op.createOutput(outs[made], tess::outputPathFor(in.path, suffix), {in.path, params.logicPath}))
                    break;
                outs[made].write(header);
            }
            if (reader.MoveFirst()) {
                do {
                    reader.SplitLine();
                    const LogicRow::Value v = LogicRow::Value::of(reader.GetField(params.column));
                    const std::string_view line = lineBytes(reader);
                    for (size_t j = 0; j < made; ++j)
                        if (logic[first + j].passes(v)) outs[j].writeLine(line);
                } while (reader.MoveNext());
            }
            bool closed = true;
            for (size_t j = 0; j < made; ++j) {
                if (made < count || !closed)
                    outs[j].close();  // the one failure is said already
                else
                    closed = op.closeOutput(outs[j]);
            }
            if (made < count || !closed) return false;
        }
        return true;
    });
}

}  // namespace brackwell
