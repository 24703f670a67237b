#include "toolbox/rowcol/file_reshape.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>
#include <memory>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/operations.h"

namespace brackwell {
namespace {

constexpr size_t kMaxToken = 1023;

// A data file read as bytes: its header block, then its body token by token.
class BodyReader {
public:
    BodyReader(char mark, const char* seps) : m_mark(mark) {
        for (const char* s = seps ? seps : ""; *s; ++s) m_sep[static_cast<unsigned char>(*s)] = true;
    }
    ~BodyReader() {
        if (m_file) std::fclose(m_file);
    }

    // Only regular files. Line 1 begins after a byte-order mark.
    bool open(const std::string& path) {
        m_file = tess::openRegularStream(path);
        if (!m_file) return false;
        std::setvbuf(m_file, nullptr, _IOFBF, 1 << 20);
        char head[tess::kByteOrderMark.size()] = {};
        const size_t got = std::fread(head, 1, sizeof head, m_file);
        m_bodyStart = static_cast<int64_t>(tess::byteOrderMarkLength(std::string_view(head, got)));
        m_byteOrderMark = m_bodyStart > 0;
        return fseeko(m_file, m_bodyStart, SEEK_SET) == 0;
    }

    // Reads the header block, writing it to copy when given (with the
    // file's byte-order mark in front), and leaves the file at the first
    // byte of the body.
    bool header(tess::OutputFile* copy) {
        if (copy && m_byteOrderMark) {
            const int c = getc_unlocked(m_file);
            if (c == static_cast<unsigned char>(m_mark)) copy->write(tess::kByteOrderMark);
            if (c != EOF) std::ungetc(c, m_file);
        }
        bool lineStart = true;
        int c;
        while ((c = getc_unlocked(m_file)) != EOF) {
            if (lineStart && c != static_cast<unsigned char>(m_mark)) {
                std::ungetc(c, m_file);
                break;
            }
            const char byte = static_cast<char>(c);
            if (copy) copy->write(std::string_view(&byte, 1));
            ++m_bodyStart;
            lineStart = c == '\n';
        }
        return !std::ferror(m_file);
    }

    bool rewindBody() { return fseeko(m_file, m_bodyStart, SEEK_SET) == 0; }

    enum class Step { Token, LineEnd, End, Overflow };
    // The next token of the body, or the end of a line (an LF), or the end of
    // the file. endedByEof tells a token that runs up to the end of the file.
    Step next(std::string& token) {
        int c;
        do c = getc_unlocked(m_file);
        while (c != EOF && c != '\n' && m_sep[c]);
        if (c == EOF) return Step::End;
        if (c == '\n') return Step::LineEnd;
        token.clear();
        for (; c != EOF && c != '\n' && !m_sep[c]; c = getc_unlocked(m_file)) {
            if (token.size() == kMaxToken) return Step::Overflow;
            token.push_back(static_cast<char>(c));
        }
        endedByEof = c == EOF;
        if (c == '\n') std::ungetc(c, m_file);
        return Step::Token;
    }

    // Copies the rest of the file as it stands.
    bool copyRest(tess::OutputFile& out) {
        std::vector<char> buffer(1 << 20);
        size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), m_file)) > 0) out.write(std::string_view(buffer.data(), n));
        return !std::ferror(m_file);
    }

    bool failed() const { return std::ferror(m_file) != 0; }
    char mark() const { return m_mark; }

    // Whether the body ends in a line without LF (an empty body has none).
    // Leaves the file at the start of the body.
    bool lastLineOpen() {
        bool open = false;
        if (fseeko(m_file, 0, SEEK_END) == 0) {
            const int64_t size = ftello(m_file);
            if (size > m_bodyStart && fseeko(m_file, size - 1, SEEK_SET) == 0) open = getc_unlocked(m_file) != '\n';
        }
        rewindBody();
        return open;
    }

    bool endedByEof = false;

private:
    char m_mark;
    bool m_sep[256] = {};
    std::FILE* m_file = nullptr;
    int64_t m_bodyStart = 0;
    bool m_byteOrderMark = false;
};

// General mode: column k0 written while the body is read, the next columns
// of the block held until the pass ends; a block holding more than the
// bound gives up its last columns to later passes.
bool transposeGeneral(BodyReader& body, tess::OutputFile& out, int64_t cols, int64_t passBytes) {
    std::string token;
    std::vector<std::string> held;
    for (int64_t k0 = 0; k0 < cols;) {
        if (!body.rewindBody()) return false;
        // At most 65,536 columns a pass, so the texts' own bookkeeping stays small.
        held.assign(static_cast<size_t>(std::min<int64_t>(cols - k0 - 1, int64_t{1} << 16)), std::string());
        int64_t k1 = k0 + 1 + static_cast<int64_t>(held.size()), heldBytes = 0;
        int64_t t = 0;
        for (BodyReader::Step s; (s = body.next(token)) != BodyReader::Step::End;) {
            if (s == BodyReader::Step::LineEnd) {
                t = 0;
                continue;
            }
            if (s == BodyReader::Step::Overflow) return false;
            if (t == k0) {
                token.push_back(' ');
                out.write(token);
            } else if (t > k0 && t < k1) {
                std::string& h = held[static_cast<size_t>(t - k0 - 1)];
                h.append(token).push_back(' ');
                heldBytes += static_cast<int64_t>(token.size()) + 1;
                while (heldBytes > passBytes && k1 > k0 + 1) {
                    const int64_t keep = k0 + 1 + (k1 - k0 - 1) / 2;
                    for (int64_t k = keep; k < k1; ++k) {
                        std::string& gone = held[static_cast<size_t>(k - k0 - 1)];
                        heldBytes -= static_cast<int64_t>(gone.size());
                        std::string().swap(gone);
                    }
                    k1 = keep;
                }
            }
            ++t;
        }
        out.write("\r\n");
        for (int64_t k = k0 + 1; k < k1; ++k) {
            std::string& h = held[static_cast<size_t>(k - k0 - 1)];
            out.write(h);
            out.write("\r\n");
            std::string().swap(h);
        }
        k0 = k1;
    }
    return !body.failed();
}

// Fast mode: the body as rows x cols texts, missing ones empty, extra ones
// dropped, each column then written with its texts joined by one blank.
bool transposeFast(BodyReader& body, tess::OutputFile& out, int64_t rows, int64_t cols) {
    if (!body.rewindBody()) return false;
    std::vector<std::string> cells(static_cast<size_t>(rows * cols));
    std::string token;
    int64_t r = 0, t = 0;
    for (BodyReader::Step s; (s = body.next(token)) != BodyReader::Step::End;) {
        if (s == BodyReader::Step::LineEnd) {
            ++r;
            t = 0;
        } else {
            if (r < rows && t < cols) cells[static_cast<size_t>(r * cols + t)] = token;
            ++t;
        }
    }
    std::string line;
    for (int64_t k = 0; k < cols; ++k) {
        line.clear();
        for (int64_t i = 0; i < rows; ++i) {
            if (i > 0) line.push_back(' ');
            line += cells[static_cast<size_t>(i * cols + k)];
        }
        line += "\r\n";
        out.write(line);
    }
    return !body.failed();
}

// The walk both share: each file of the chosen list (or the chosen file)
// read as bytes into its own output, the header block copied or dropped.
using Reshape = std::function<bool(BodyReader&, tess::OutputFile&, const Operation&)>;

bool reshapeEach(const char* operation, const std::string& path, Inputs inputs, bool keepHeader,
                 const char* suffix, tess::Feedback& feedback, const Reshape& reshape) {
    Operation op(operation, feedback);
    return op.forEachInput(path, inputs, [&](Input& in) {
        BodyReader body(in.reader.GetMark(), in.reader.GetSeps());
        if (!body.open(in.path)) {
            op.fail(op.texts().openFailed);
            return false;
        }
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, suffix), {in.path})) return false;
        if (!body.header(keepHeader ? &out : nullptr)) {
            op.fail(op.texts().openFailed);
            return false;
        }
        if (!reshape(body, out, op)) {
            op.closeOutput(out);
            return false;
        }
        return op.closeOutput(out);
    });
}

}  // namespace

bool runFileTpose(const FileTposeParams& p, tess::Feedback& feedback) {
    return reshapeEach("Fun_FileTpose", p.path, p.inputs, p.keepHeader, "_Tpose", feedback,
                       [&](BodyReader& body, tess::OutputFile& out, const Operation& op) {
        // rows: the LFs of the body, plus its last line when that has no LF
        // of its own; cols: the tokens of its first line.
        // Every token is read here once, so an overlong one is found before
        // any of the body is written.
        int64_t lfs = 0, cols = 0;
        std::string token;
        for (BodyReader::Step s; (s = body.next(token)) != BodyReader::Step::End;) {
            if (s == BodyReader::Step::Overflow) {
                op.fail(kTokenOverflowText);
                return false;
            }
            if (s == BodyReader::Step::LineEnd) ++lfs;
            else if (lfs == 0) ++cols;
        }
        const int64_t rows = lfs + (body.lastLineOpen() ? 1 : 0);
        std::string names(1, body.mark());
        for (int64_t r = 1; r <= rows; ++r) names += " Row" + std::to_string(r);
        names += "\r\n";
        out.write(names);
        const bool done = p.fast ? transposeFast(body, out, rows, cols) : transposeGeneral(body, out, cols, p.passBytes);
        if (!done) op.fail(op.texts().openFailed);
        return done;
    });
}

bool runFileReform(const FileReformParams& p, tess::Feedback& feedback) {
    return reshapeEach("Fun_FileReform", p.path, p.inputs, p.keepHeader, "_Reform", feedback,
                       [&](BodyReader& body, tess::OutputFile& out, const Operation& op) {
        if (p.columns < 0) {
            if (body.copyRest(out)) return true;
            op.fail(op.texts().openFailed);
            return false;
        }
        if (p.columns == 0) return true;
        std::string token;
        int64_t inRow = 0;
        for (BodyReader::Step s; (s = body.next(token)) != BodyReader::Step::End;) {
            if (s == BodyReader::Step::Overflow) {
                op.fail(kTokenOverflowText);
                return false;
            }
            if (s == BodyReader::Step::LineEnd) continue;
            // A token the file ends in closes its row at once.
            const bool closes = body.endedByEof || ++inRow == p.columns;
            token += closes ? "\r\n" : " ";
            out.write(token);
            if (closes) inRow = 0;
        }
        if (inRow > 0) out.write("\r\n");
        if (!body.failed()) return true;
        op.fail(op.texts().openFailed);
        return false;
    });
}

}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_FileTpose() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_FileTpose", feedback);
    Page page;
    page.file("")
        .row(2, "2 文件模式 1:文件集 2:单文件\n")
        .row(5, "1 文件注释 1:保留 2:不保留\n")
        .row(8, "2 处理模式 1:通用 2:快速\n")
        .note("注:将文件行列转置.通用模式支持大列数原文件,但速度较慢;快速模式不支持大文件,但速度较快.");
    if (!pages.ask(page)) return;
    FileTposeParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(2));
    p.keepHeader = page.integer(5) == 1;
    p.fast = page.integer(8) == 2;
    if (runFileTpose(p, feedback)) plat::MessageBox(kFileTposeDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_FileReform() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_FileReform", feedback);
    Page page;
    page.file("")
        .row(2, "2 文件模式 1:文件集 2:单文件\n")
        .row(5, "1 文件注释 1:保留 2:不保留\n")
        .row(8, "1 新列数 -1 1 3")
        .note("注:将文件元素按新列重构,不新增帧头.新列数<0表示正文不变,可用于去除大注释或大列注释.");
    if (!pages.ask(page)) return;
    FileReformParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(2));
    p.keepHeader = page.integer(5) == 1;
    p.columns = page.integer(8);
    if (runFileReform(p, feedback)) plat::MessageBox(kFileReformDoneText);
} catch (...) {
    tess::reportThrown();
}
