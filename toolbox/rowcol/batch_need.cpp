#include "toolbox/rowcol/batch_need.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/spatial/split_format.h"

namespace brackwell {
namespace {

// Where the pieces of one data file go. Each call that can fail has said its
// failure when it returns false.
class PieceSink {
public:
    PieceSink(const Operation& op, const Input& in, std::vector<std::string> inputs)
        : m_op(op), m_in(in), m_inputs(std::move(inputs)) {}
    virtual ~PieceSink() = default;
    // Before the first row.
    virtual bool open() { return true; }
    // Piece k (from 1) begins at the current row, whose time is firstTime.
    virtual bool begin(int64_t k, const std::string& firstTime) = 0;
    // The current row goes out: into the open piece, or into the one file.
    virtual void row(std::string_view text) { m_out.writeLine(text); }
    // The open piece ends; lastTime is its last row's time.
    virtual bool end(const std::string& lastTime) = 0;
    virtual bool close() { return m_op.closeOutput(m_out); }
    // Whether the pieces need the rows' times.
    virtual bool wantsTimes() const { return false; }

protected:
    // The one "_Need" of the data file.
    bool createNeed() { return m_op.createOutput(m_out, tess::outputPathFor(m_in.path, "_Need"), m_inputs); }

    const Operation& m_op;
    const Input& m_in;
    std::vector<std::string> m_inputs;
    tess::OutputFile m_out;
};

// Extraction 1: every meeting row into "_Need", after the header.
class WholeFile : public PieceSink {
public:
    using PieceSink::PieceSink;
    bool open() override {
        if (!createNeed()) return false;
        m_out.write(m_in.reader.GetHeader());
        return true;
    }
    bool begin(int64_t, const std::string&) override { return true; }
    bool end(const std::string&) override { return true; }
};

// A file per piece, each with the header: "_Need_%ld" per run,
// "_Cut_%ld" per cut piece.
class PieceFiles : public PieceSink {
public:
    PieceFiles(const Operation& op, const Input& in, std::vector<std::string> inputs, const char* suffix)
        : PieceSink(op, in, std::move(inputs)), m_suffix(suffix) {}
    bool begin(int64_t k, const std::string&) override {
        if (!m_op.createOutput(m_out, tess::numberedOutputPathFor(m_in.path, m_suffix, k), m_inputs,
                               kPieceCreateFailedText))
            return false;
        m_out.write(m_in.reader.GetHeader());
        return true;
    }
    bool end(const std::string&) override { return m_op.closeOutput(m_out); }
    // Every piece has been closed at its end.
    bool close() override { return true; }

private:
    const char* m_suffix;
};

// One split-format "_Need": a section "File_k" per piece, the header after
// the first section line only, so a file without pieces stays empty.
class SplitFile : public PieceSink {
public:
    SplitFile(const Operation& op, const Input& in, std::vector<std::string> inputs)
        : PieceSink(op, in, std::move(inputs)), m_split(m_out, in.reader.GetMark(), in.reader.GetHeader()) {}
    bool open() override { return createNeed(); }
    bool begin(int64_t k, const std::string&) override {
        m_split.beginSection(tess::formatC("File_%ld", static_cast<long>(k)));
        return true;
    }
    bool end(const std::string&) override { return true; }

private:
    SplitFormatWriter m_split;
};

// One time file "_Need": its head line, then "NeedSub_k <first> <last>" per
// piece, the times copied as the rows have them.
class TimeFile : public PieceSink {
public:
    using PieceSink::PieceSink;
    bool open() override {
        if (!createNeed()) return false;
        m_out.write(std::string(1, m_in.reader.GetMark()) + " FileSub Star End\r\n");
        return true;
    }
    bool begin(int64_t k, const std::string& firstTime) override {
        m_line = tess::formatC("NeedSub_%ld", static_cast<long>(k));
        m_line.append(" ").append(firstTime);
        return true;
    }
    void row(std::string_view) override {}
    bool end(const std::string& lastTime) override {
        m_line.append(" ").append(lastTime);
        m_out.writeLine(m_line);
        return true;
    }
    bool wantsTimes() const override { return true; }

private:
    std::string m_line;
};

// The one walk behind every extraction: a run begins at a meeting row after
// one that did not meet and holds the meeting rows; a cut piece begins at row
// 1 and at every meeting row and holds every row up to the next. Extracting
// every meeting row has no pieces at all.
bool walkPieces(IDataReader& reader, const BatchNeedParams& p, const RowTest& meets, PieceSink& sink) {
    const int64_t rows = reader.GetRowCount();
    if (!sink.open()) return false;
    const bool times = sink.wantsTimes();
    std::string time, previousTime;
    bool open = false, previousMet = false;
    int64_t pieces = 0;
    if (reader.MoveFirst()) {
        int64_t r = 0;
        do {
            ++r;
            const bool met = meets(r, reader.GetLine(), rows);
            const bool starts = p.extraction == 2 ? met && !previousMet : p.extraction == 3 && (r == 1 || met);
            const bool kept = p.extraction == 3 || met;
            if (times) {
                reader.SplitLine();
                time = reader.GetField(p.timeColumn);
            }
            if (open && (starts || !kept)) {
                open = false;
                if (!sink.end(previousTime)) return false;
            }
            if (starts) {
                if (!sink.begin(++pieces, time)) return false;
                open = true;
            }
            if (kept) sink.row(lineBytes(reader));
            previousMet = met;
            if (times) previousTime.swap(time);
        } while (reader.MoveNext());
    }
    if (open && !sink.end(previousTime)) return false;
    return sink.close();
}

std::unique_ptr<PieceSink> sinkFor(const Operation& op, const BatchNeedParams& p, const Input& in,
                                   std::vector<std::string> inputs) {
    if (p.extraction == 1) return std::make_unique<WholeFile>(op, in, std::move(inputs));
    if (p.extraction != 2 && p.extraction != 3) return nullptr;
    switch (p.fileMode) {
    case 1: return std::make_unique<PieceFiles>(op, in, std::move(inputs), p.extraction == 2 ? "_Need_%ld" : "_Cut_%ld");
    case 2: return std::make_unique<SplitFile>(op, in, std::move(inputs));
    case 3: return std::make_unique<TimeFile>(op, in, std::move(inputs));
    default: return nullptr;
    }
}

// Actions 2 to 4: every row into "_Need", changed or marked.
bool rewriteRows(const Operation& op, const BatchNeedParams& p, const RowTest& meets, Input& in,
                 const std::vector<std::string>& inputs) {
    IDataReader& reader = in.reader;
    const int64_t rows = p.action == 4 ? 0 : reader.GetRowCount();
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(in.path, "_Need"), inputs)) return false;
    out.write(p.action == 3 ? extendedHeader(reader, " bNeed") : std::string(reader.GetHeader()));
    const char mark = reader.GetMark();
    const std::string leading = std::string(reader.GetSeps()) + mark;
    std::string line;
    if (reader.MoveFirst()) {
        int64_t r = 0;
        do {
            ++r;
            std::string_view text = lineBytes(reader);
            if (p.action == 4) {
                text.remove_prefix(std::min(text.find_first_not_of(leading), text.size()));
                out.writeLine(text);
                continue;
            }
            const bool met = meets(r, reader.GetLine(), rows);
            line.clear();
            if (p.action == 2 && met) line += mark;
            line += text;
            if (p.action == 3) line += met ? " 1" : " 0";
            out.writeLine(line);
        } while (!out.failed() && reader.MoveNext());
    }
    return op.closeOutput(out);
}

}  // namespace

bool runBatchNeed(const BatchNeedParams& p, const AskCondition& ask, tess::Feedback& feedback) {
    Operation op("Fun_BatchNeed", feedback);
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> chooser(op.newReader());
    if (!chooser || !chooser->Open(p.path.c_str())) {
        op.fail(op.texts().chosenOpenFailed);
        return false;
    }
    RowTest meets;
    if (p.action != 4 && !ask(chooser->GetColumnLine(), meets)) return false;
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        std::vector<std::string> inputs{in.path, p.path};
        if (p.action == 1) {
            std::unique_ptr<PieceSink> sink = sinkFor(op, p, in, std::move(inputs));
            return !sink || walkPieces(in.reader, p, meets, *sink);
        }
        if (p.action < 2 || p.action > 4) return true;
        return rewriteRows(op, p, meets, in, inputs);
    });
}

}  // namespace brackwell

TESS_C_EXPORT void Fun_BatchNeed() try {
    plat::MessageBoxFeedback feedback;
    brackwell::BatchNeedParams p;
    {
        // Quesmer goes as soon as the page is answered.
        brackwell::Pages pages("Fun_BatchNeed", feedback);
        brackwell::Page page;
        page.file("")
            .row(1, brackwell::kFileTypeRow)
            .row(4, "1 操作 1:直接提取 2:首加注释 3:尾加标记 4:删除注释分割\n")
            .row(7, "1 提取模式 1:单提取 2:多量提取 3:分割提取\n")
            .row(8, "1 文件模式 1:多文件 2:分割式文件 3:时序文件\n")
            .row(9, "-1 时间列号")
            .note("\r点击\"确定\",进入下一步.\r删除正文每行头部的注释符和分割符.\r单提取--所有满足条件提取为一个文件.\r"
                  "多量提取--相邻满足条件形成一个文件.\r分割提取--以满足条件切割文件.\r多文件--直接生成多个子文件.\r"
                  "分割式文件--形成一个标准分割式文件.\r时序文件--只形成子文件的时序号.\n"
                  "4:7:2 3 4;4 7:8:2 3 4;7 4:8:1;4 7 8:9:2 3 4;7 4 8:9:1;8 4 7:9:1 2\n  \n"
                  "4 4 2;7 1 3;7 2 4;7 3 5;8 1 6;8 2 7;8 3 8   \n4 1 1;4 2 1;4 3 1");
        if (!pages.ask(page)) return;
        p.path = page.path();
        p.inputs = brackwell::inputsOfFileType(page.integer(1));
        p.action = page.integer(4);
        p.extraction = page.integer(7);
        p.fileMode = page.integer(8);
        p.timeColumn = tess::columnFromPickerText(page.text(9));
    }
    // Sieveron stays loaded: the condition set here is there for the next
    // operation too.
    brackwell::RowCondition condition;
    auto ask = [&](const std::string& columnLine, brackwell::RowTest& meets) {
        if (!condition.bind()) {
            feedback.reportFailure(brackwell::operationTexts("Fun_BatchNeed").sieveronMissing);
            return false;
        }
        if (!condition.ask(columnLine)) return false;
        meets = condition.test();
        return true;
    };
    if (brackwell::runBatchNeed(p, ask, feedback)) plat::MessageBox(brackwell::kBatchNeedDoneText);
} catch (...) {
    tess::reportThrown();
}
