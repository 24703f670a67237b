/*
 * Converts binary grids into text files, with a marked header, one line per node, or both.
 * GridToText collects the settings in a dialog and passes them to runGridToText, which checks
 * them, opens the path with a reader for its mark and, in list mode, for the names of the grids.
 * Each grid then goes through GridWriter::convert, which reads the header, derives the spacing and
 * streams the nodes. Work stops at the first grid that fails, and texts finished before it stay on
 * disk.
 */
#include "companions/customplot/grid_to_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "libs/common/library.h"
#include "libs/dialogs/dialogs.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "libs/reader/file_set.h"

namespace ophrand {
namespace {

constexpr size_t kHeaderBytes = 52;  // counts and the six doubles after the id
// Nodes read per pass; at four bytes each the buffer takes 256 KiB whatever the size of the grid.
constexpr size_t kChunkNodes = 1 << 16;
// Held in file order and compared with the raw bytes of a node, so no floating-point comparison is
// involved.
constexpr uint8_t kBlankNode[4] = {0xEE, 0xFF, 0xFF, 0x7E};

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

// The file's numbers are little-endian and are put together byte by byte, so the host's byte order
// and the alignment of p do not matter. Bytes 34 12 (hex) give 0x1234, which is 4660.
uint16_t u16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
double doubleAt(const uint8_t* p) {
    uint64_t bits = 0;
    // Runs from the last byte to the first, so that p[0] ends up in the lowest eight bits. The
    // finished pattern is copied into the double with memcpy, since reading it through a cast
    // pointer would break the aliasing rules.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
float floatAt(const uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a high byte of 0x80 or more shifted
    // by 24 would run into the sign bit.
    uint32_t bits = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                    (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Clamps while the value is still 64 bits wide, so a huge setting cannot wrap in the cast to int.
// A negative count becomes 0.
int decimalsOf(int64_t d) { return static_cast<int>(std::clamp<int64_t>(d, 0, tess::kMostDecimals)); }

// Failed has already been reported through the feedback; CutShort means the file ended inside its
// id or header and carries no report.
enum class GridStatus { Written, Failed, CutShort };

// Holds the parameters and the feedback by reference, so both must outlive it. Nothing is carried
// from one convert call to the next, which lets one writer serve a whole list.
class GridWriter {
public:
    GridWriter(const GridToTextParams& p, char mark, tess::Feedback& feedback)
        : m_p(p), m_mark(mark), m_feedback(feedback), m_xd(decimalsOf(p.xDecimals)), m_yd(decimalsOf(p.yDecimals)),
          m_vd(decimalsOf(p.vDecimals)) {}

    GridStatus convert(const std::string& grid) {
        // Only a regular file: a named pipe would block the open for ever.
        std::unique_ptr<FILE, FileCloser> in(tess::openRegularStream(grid));
        if (!in) return fail(kGridOpenFailedText);
        uint8_t id[4];
        if (std::fread(id, 1, 4, in.get()) != 4) return GridStatus::CutShort;
        // Only the two layouts of the dialog's note are read; another id
        // beginning "DS" would have its bytes taken for nodes.
        if (std::memcmp(id, "DSBB", 4) != 0 && std::memcmp(id, "DSAA", 4) != 0) return fail(kGridNotGridText);
        uint8_t head[kHeaderBytes];
        if (std::fread(head, 1, kHeaderBytes, in.get()) != kHeaderBytes) return GridStatus::CutShort;
        // Columns come first in the file, then rows. The six doubles follow at offsets 4 to 44,
        // and the last one ends at byte 52, the full header.
        const int64_t nx = u16At(head), ny = u16At(head + 2);
        const double xmin = doubleAt(head + 4), xmax = doubleAt(head + 12), ymin = doubleAt(head + 20),
                     ymax = doubleAt(head + 28), vmin = doubleAt(head + 36), vmax = doubleAt(head + 44);
        // Nodes are placed by their column, which needs at least one.
        if (nx == 0) return fail(kGridNotGridText);
        // One column or row spans no distance: its spacing is 0.
        const double dx = nx > 1 ? (xmax - xmin) / static_cast<double>(nx - 1) : 0.0;
        const double dy = ny > 1 ? (ymax - ymin) / static_cast<double>(ny - 1) : 0.0;

        tess::OutputFile out;
        // Created only after the id, the header and the column count have been accepted, so a file
        // refused by those checks leaves no output behind.
        if (!out.create(gridTextPathFor(grid), {grid})) return fail(kGridWriteFailedText);
        std::string text;
        if (m_p.mode != GridTextMode::NodesOnly) {
            const std::string m(1, m_mark);
            // The text names rows before columns, the reverse of the file: 5 columns by 3 rows are
            // printed as 3 5.
            text += m + " " + tess::formatC(" %lld %lld\r\n", static_cast<long long>(ny), static_cast<long long>(nx));
            text += m + " ";
            // This line and the next collect the minima and the maxima of the header. The value on
            // each is the grid's extreme, not the value of the node at that corner.
            appendNode(text, xmin, ymin, vmin);
            text += m + " ";
            appendNode(text, xmax, ymax, vmax);
            text += m + " Dx,Dy:      ";
            appendTextNode(text, dx, dy, "");
            text += m + " Dx*60,Dy*60:";
            appendTextNode(text, dx * 60, dy * 60, "");
        }
        if (m_p.mode != GridTextMode::HeaderOnly) {
            text += m_mark;
            text += " X Y V\r\n";
            // The header text is still unwritten and goes along in the same string, so writeNodes
            // may flush it together with the first nodes.
            writeNodes(in.get(), out, text, nx, xmin, ymin, dx, dy);
        }
        // Writes whatever is left: the whole header in HeaderOnly mode, otherwise also the nodes
        // gathered since the last flush.
        out.write(text);
        if (!out.close()) return fail(kGridWriteFailedText);
        return GridStatus::Written;
    }

private:
    // Reports and yields the status in one expression, so that convert can leave with a plain
    // return.
    GridStatus fail(const char* text) {
        m_feedback.reportFailure(text);
        return GridStatus::Failed;
    }
    void appendNode(std::string& text, double x, double y, double v) const {
        tess::appendFixed(text, x, m_xd, false);
        text += ' ';
        tess::appendFixed(text, y, m_yd, false);
        text += ' ';
        tess::appendFixed(text, v, m_vd, false);
        text += "\r\n";
    }
    void appendTextNode(std::string& text, double x, double y, const std::string& v) const {
        tess::appendFixed(text, x, m_xd, false);
        text += ' ';
        tess::appendFixed(text, y, m_yd, false);
        text += ' ';
        text += v;
        text += "\r\n";
    }

    // Nodes are read until fewer than four bytes are left, whatever the
    // header's counts say. The x texts repeat on every row, so each is
    // formatted once.
    void writeNodes(FILE* in, tess::OutputFile& out, std::string& text, int64_t nx, double xmin, double ymin,
                    double dx, double dy) const {
        std::vector<std::string> xTexts;
        // The step must be at least 1 or this loop would not end; runGridToText refuses anything
        // less. With 10 columns and a thinning of 3, columns 0, 3, 6 and 9 get a text, found again
        // below as c / 3.
        for (int64_t c = 0; c < nx; c += m_p.xThinning) {
            std::string x;
            // Each position is computed from xmin rather than by adding dx again and again, so
            // rounding errors do not build up along the row.
            tess::appendFixed(x, xmin + static_cast<double>(c) * dx, m_xd, false);
            x += ' ';
            xTexts.push_back(std::move(x));
        }
        std::vector<uint8_t> buffer(kChunkNodes * 4);
        size_t held = 0;
        int64_t r = 0, c = 0;
        std::string yText;
        bool rowKept = true;
        // Must run once before the first node and again whenever r changes, because the node loop
        // relies on rowKept and yText matching the current row. Skipped rows cost no formatting.
        auto startRow = [&] {
            rowKept = r % m_p.yThinning == 0;
            if (!rowKept) return;
            yText.clear();
            tess::appendFixed(yText, ymin + static_cast<double>(r) * dy, m_yd, false);
            yText += ' ';
        };
        startRow();
        for (;;) {
            // Reads behind the bytes left from the previous pass. Fewer than four are ever left
            // over, so there is always room and a result of 0 cannot stem from a full buffer.
            const size_t got = std::fread(buffer.data() + held, 1, buffer.size() - held, in);
            held += got;
            // Rounds down to complete nodes: with 10 bytes held, 8 are used now and 2 wait for the
            // next read.
            const size_t whole = held / 4 * 4;
            for (size_t at = 0; at < whole; at += 4) {
                if (rowKept && c % m_p.xThinning == 0) {
                    text += xTexts[static_cast<size_t>(c / m_p.xThinning)];
                    text += yText;
                    const uint8_t* node = buffer.data() + at;
                    // Tested before decoding, so a blank node prints the user's text instead of a
                    // number.
                    if (std::memcmp(node, kBlankNode, 4) == 0) {
                        text += m_p.blankText;
                    } else {
                        tess::appendFixed(text, static_cast<double>(floatAt(node)), m_vd, false);
                    }
                    text += "\r\n";
                }
                // Counts every node, kept or not, because position in the file is the only thing
                // that tells column and row. It relies on nx being at least 1, which convert has
                // checked.
                if (++c == nx) {
                    c = 0;
                    ++r;
                    startRow();
                }
            }
            // Moves the incomplete node to the front, where the next read continues it. This has
            // to come before held is reduced, as the length is taken from both counts.
            std::memmove(buffer.data(), buffer.data() + whole, held - whole);
            held -= whole;
            // Keeps memory bounded on large grids. The size is looked at once per pass, so the
            // string may exceed 1 MiB by the lines of one chunk.
            if (text.size() >= (1u << 20)) {
                out.write(text);
                text.clear();
            }
            if (got == 0) break;
        }
    }

    const GridToTextParams& m_p;
    char m_mark;
    tess::Feedback& m_feedback;
    int m_xd, m_yd, m_vd;
};

}  // namespace

std::string gridTextPathFor(const std::string& grid) {
    const size_t slash = grid.rfind('/');
    const size_t dot = grid.rfind('.');
    // A dot counts only behind the last slash. "d/x.grd" becomes "d/x_Text.txt", while "a.b/x" has
    // no extension and becomes "a.b/x_Text.txt".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? grid.substr(0, dot) : grid) + "_Text.txt";
}

bool runGridToText(const GridToTextParams& params, PenwoldCreateFn createReader, tess::Feedback& feedback) {
    // The node loop keeps every k-th row and column: k must be a count.
    if (params.xThinning < 1 || params.yThinning < 1) {
        feedback.reportFailure(kGridThinningInvalidText);
        return false;
    }
    if (!createReader) {
        feedback.reportFailure(kGridPenwoldMissingText);
        return false;
    }
    ReaderHolder<IDataReader> reader(createReader());
    if (!reader || !reader->Open(params.path.c_str())) {
        feedback.reportFailure(kGridOpenFailedText);
        return false;
    }
    // The mark comes from the reader, so even a single grid has to be opened by it first, although
    // convert opens the file again to read the bytes.
    GridWriter writer(params, reader->GetMark(), feedback);
    if (!params.list) return writer.convert(params.path) == GridStatus::Written;
    // An empty list converts nothing and still counts as success, provided the reader reports no
    // failure.
    if (reader->MoveFirst()) {
        do {
            const std::string entry(lineBytes(*reader.get()));
            const std::string grid = tess::resolveListEntry(entry, params.path, tess::kGridListEntryRule);
            if (writer.convert(grid) != GridStatus::Written) return false;
        } while (reader->MoveNext());
    }
    // The list could not be read to its end: the grids it did name are done.
    if (reader->ReadFailed()) {
        feedback.reportFailure(kGridOpenFailedText);
        return false;
    }
    return true;
}

void GridToText() {
    plat::MessageBoxFeedback feedback;
    LibHolder quesmer("Quesmer.dll");
    auto ask = quesmer.find<CreatFileOpenSizedFn>("CreatFileOpenSized");
    if (!ask) {
        feedback.reportFailure(kGridQuesmerMissingText);
        return;
    }
    constexpr size_t kSize = 4096;
    // The dialog gets writable buffers of kSize bytes, and the answers are read back from the same
    // buffers. Copying at most kSize - 1 bytes into zero-filled storage guarantees the terminating
    // zero.
    auto row = [](const char* descriptor) {
        std::vector<char> buffer(kSize, '\0');
        std::strncpy(buffer.data(), descriptor, kSize - 1);
        return buffer;
    };
    std::vector<char> file = row("1 Grd文件"), fileType = row("2 文件类型 1:文件集 2:单文件\n"),
                      xDecimals = row("2 X小数位 6 7 8"), xThinning = row("1 X稀化倍 1"),
                      mode = row("1 模式 1:全部 2:仅帧头 3:仅正文\n"), yDecimals = row("2 Y小数位 6 7 8"),
                      yThinning = row("1 Y稀化倍 1"), vDecimals = row("2 V小数位 2 3 5"),
                      blank = row("1 V无效时 null");
    const char* note =
        "Grd协议:帧头(4byte-DSAA,DSBB)+列(2)+行(2)+Xmin(8)+Xmax(8)+Ymin(8)+Ymax(8)+Vmin(8)+Vmax(8)+正文元素(4),"
        "元素顺序为左下-向右,V无效EEFFFF7E.\n4:3:2;4:6:2;4:9:2";
    if (!ask(file.data(), fileType.data(), xDecimals.data(), xThinning.data(), mode.data(), yDecimals.data(),
             yThinning.data(), nullptr, vDecimals.data(), blank.data(), note, 1, "Brackwell.ini", kGridSettingsSection,
             kSize))
        return;
    GridToTextParams p;
    p.path = file.data();
    p.list = tess::toInteger(fileType.data()) == 1;
    p.xDecimals = tess::toInteger(xDecimals.data());
    p.yDecimals = tess::toInteger(yDecimals.data());
    p.vDecimals = tess::toInteger(vDecimals.data());
    p.xThinning = tess::toInteger(xThinning.data());
    p.yThinning = tess::toInteger(yThinning.data());
    const int64_t m = tess::toInteger(mode.data());
    // Every answer other than 2 or 3 falls back to All.
    p.mode = m == 2 ? GridTextMode::HeaderOnly : m == 3 ? GridTextMode::NodesOnly : GridTextMode::All;
    p.blankText = blank.data();
    // Stays in scope until the conversion is over, since the create function handed to
    // runGridToText comes from this library.
    LibHolder penwold("Penwold.dll");
    // The closing message appears only if every grid was written.
    if (runGridToText(p, penwold.find<PenwoldCreateFn>("Fun_Create"), feedback)) plat::MessageBox(kGridDoneText);
}

}  // namespace ophrand
