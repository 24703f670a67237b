/*
 * Converts text files to the ANSI code page, writes the characters of a code range to a file, and
 * computes new data files from the row number. Each run function makes its own Operation, creates
 * outputs through it, and lets closeOutput decide whether a finished output counts as success. The
 * code table is built whole in memory and written once, while a new file goes out row by row.
 * newColumnsOf prepares the dialog's table as the columns that runNewFile takes.
 */
#include "toolbox/files/encodings.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include "libs/common/codepage.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "libs/expr/row_eval.h"
#include "toolbox/files/binary/frames.h"
#include "toolbox/files/binary/text_encoding.h"

namespace brackwell {

bool runEncode2Asc(const Encode2AscParams& p, tess::Feedback& feedback, int64_t* replaced) {
    Operation op("Fun_Encode2ASC", feedback);
    int64_t total = 0;
    const bool ok = op.forEachInputPath(p.path, p.inputs, [&](const std::string& inputPath, int64_t) {
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(inputPath, "_ASCii"), {inputPath})) return false;
        tess::ByteInput in;
        if (!in.open(inputPath)) {
            out.close();
            op.fail((inputPath + " :Open File Failed!").c_str());
            return false;
        }
        const TextEncoding encoding = detectTextEncoding(in);
        // Detection has already read from the input, so it is rewound first; otherwise the
        // conversion would miss what the detection consumed. lost stays empty when the rewind or
        // the conversion gives no count.
        const std::optional<int64_t> lost = in.rewind() ? writeAnsiText(in, encoding, out) : std::nullopt;
        // A count alone does not prove that the input was read to its end, so the read state is
        // checked too. Either way the partial output is discarded.
        if (!lost || in.failed()) {
            out.discard();
            op.fail(lost ? op.texts().openFailed : op.texts().writeFailed);
            return false;
        }
        total += *lost;
        return op.closeOutput(out);
    });
    // Set after a failed walk as well, where it holds the sum of the inputs converted up to then.
    if (replaced) *replaced = total;
    return ok;
}

std::string encode2AscDoneText(int64_t replaced) {
    std::string text = kEncode2AscDoneText;
    if (replaced > 0) text += tess::formatC("\n%lld个字符ANSI编码中没有,已写为'?'.", static_cast<long long>(replaced));
    return text;
}

namespace {

// ASCII text as UTF-16 units, low byte first.
std::string widened(std::string_view ascii) {
    std::string units;
    // The braces pass a list of two chars, so the zero byte is kept: "A" becomes 41 00.
    for (char c : ascii) units.append({c, '\0'});
    return units;
}

}  // namespace

bool runCodeSheep(const CodeSheepParams& p, tess::Feedback& feedback) {
    Operation op("Fun_CodeSheep", feedback);
    constexpr char kHeader[] = "十进制 H进制 字符\r\n";
    const std::optional<std::string> ansiHeader = tess::recode(kHeader, "UTF-8", tess::kAnsiCodePage);
    const std::optional<std::string> unicodeHeader = tess::recode(kHeader, "UTF-8", "UTF-16LE");
    tess::OutputFile out;
    if (!op.createOutput(out, p.path, {})) return false;
    // The output already exists here, so a header that cannot be recoded has to discard it before
    // leaving.
    if (!ansiHeader || !unicodeHeader) {
        out.discard();
        op.fail(op.texts().writeFailed);
        return false;
    }
    const bool table = p.output == 2;
    std::string text;
    if (p.type == 1) {
        if (!table) {
            // Code 0 goes last, after 1 to 127, which makes 128 bytes; the table form starts with
            // it instead.
            for (int c = 1; c <= 0x7F; ++c) text += static_cast<char>(c);
            text += '\0';
        } else {
            text = *ansiHeader;
            // append(1, c) adds by count, so the zero byte of the first row is kept too.
            for (int c = 0; c <= 0x7F; ++c)
                text.append(tess::formatC("%3d %02X ", c, c)).append(1, static_cast<char>(c)).append("\r\n");
        }
    } else if (p.type == 2) {
        if (table) text = *ansiHeader;
        for (int lead = 0x80; lead <= 0xFF; ++lead) {
            for (int trail = 0x80; trail <= 0xFF; ++trail) {
                // The pair is read as a 16-bit number with its low byte first: lead 80 and trail
                // 81 give 33152, shown as 8180, while the bytes are written 80 81.
                const int value = trail * 256 + lead;
                if (table) text += tess::formatC("%5d %04X ", value, value);
                text.append({static_cast<char>(lead), static_cast<char>(trail)});
                if (table) text += " \r\n";
            }
        }
    } else if (p.type == 3) {
        // This mark announces units with the low byte first, so the codes and line ends of the
        // table must be widened to match. For 4E00 the row holds 19968 and 4E00 in widened digits,
        // then the bytes 00 4E.
        text = "\xFF\xFE";
        if (table) text += *unicodeHeader;
        const std::string lineEnd = widened(" \r\n");
        for (int hi = 0; hi <= 0xFF; ++hi) {
            for (int lo = 0; lo <= 0xFF; ++lo) {
                const int value = hi * 256 + lo;
                if (table) text += widened(tess::formatC("%5d %04X ", value, value));
                text.append({static_cast<char>(lo), static_cast<char>(hi)});
                if (table) text += lineEnd;
            }
        }
    }
    out.write(text);
    return op.closeOutput(out);
}

std::vector<NewColumn> newColumnsOf(const StringColumns& table) {
    // The shortest column sets the count: 3 names with 2 expressions give 2 columns, and the
    // surplus name is dropped.
    const size_t rows = std::min({table[0].size(), table[1].size(), table[2].size()});
    std::vector<NewColumn> columns(rows);
    for (size_t i = 0; i < rows; ++i) {
        NewColumn& c = columns[i];
        std::remove_copy(table[0][i].begin(), table[0][i].end(), std::back_inserter(c.name), ' ');
        if (c.name.empty()) c.name = "None";
        c.expression = table[1][i];
        // A negative number of decimals becomes 0.
        c.decimals = std::max<int64_t>(tess::toInteger(table[2][i]), 0);
    }
    return columns;
}

bool runNewFile(const NewFileParams& p, tess::Feedback& feedback) {
    Operation op("Fun_NewFile", feedback);
    const char mark = penwoldMark();
    LibHolder morvath("Morvath.dll");
    // Both functions are looked up before the output is created, so a missing library leaves no
    // new file behind. The holder must outlive the evaluators, which are given its handle.
    if (!morvath.find<ExprtoVFn>("Fun_ExprtoV") || !morvath.find<ExprtoSFn>("Fun_ExprtoS")) {
        op.fail(kMorvathMissingText);
        return false;
    }
    // X0 is the row number; every other reference stays as written, where
    // the expression reads it as 0.
    tess::expr::SlotList slots;
    // Slot 0 is the index of the row number in the number array below; the two must stay in step.
    slots.add("X0", 0);
    std::vector<std::unique_ptr<tess::expr::RowEvaluator>> values;
    std::vector<std::string> formats;
    std::vector<std::string> names;
    for (const NewColumn& c : p.columns) {
        values.push_back(std::make_unique<tess::expr::RowEvaluator>(morvath.handle(), c.expression, slots));
        formats.push_back(tess::fixedFormat(c.decimals));
        names.push_back(c.name);
    }

    tess::OutputFile out;
    if (!op.createOutput(out, p.path, {})) return false;
    out.writeLine(nameRow(mark, names));
    std::string line;
    // With 0 rows only the name row is written. A write error ends the loop early, and closeOutput
    // then gives the result.
    for (int64_t row = 1; row <= p.rows && !out.failed(); ++row) {
        line.clear();
        const double number[] = {static_cast<double>(row)};
        for (size_t k = 0; k < values.size(); ++k)
            line.append(tess::formatNumber(formats[k].c_str(), (*values[k])(number, 1))).append(" ");
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // Each value was followed by a blank, so the trailing blanks were stripped first: "1 0.50
        // " is written as "1 0.50".
        out.writeLine(line);
    }
    return op.closeOutput(out);
}

}  // namespace brackwell
