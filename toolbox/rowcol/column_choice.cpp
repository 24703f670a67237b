/*
 * Runs the column selection dialog over zero-filled character buffers, turns the texts it leaves
 * into one record per column, and builds output lines field by field. askColumnChoice hands its
 * texts over only when the dialog is accepted; readColumnChoice then splits them, using the same
 * column count. RowText keeps a single line: appending extends it, finish closes it and returns a
 * view into it, and the next append clears it.
 */
#include "toolbox/rowcol/column_choice.h"

#include <algorithm>
#include <climits>

#include "libs/common/number.h"
#include "libs/dialogs/dialogs.h"

namespace brackwell {

bool askColumnChoice(const Operation& op, const SourceColumns& file, const ColumnChoiceAsk& ask,
                     ColumnChoiceTexts& texts) {
    LibHolder quesmer("Quesmer.dll");
    auto colSelect = quesmer.find<CreateColSelectSizedFn>("CreateColSelectSized");
    if (!colSelect) {
        op.fail(op.texts().quesmerMissing);
        return false;
    }
    // Room for every name of the file and a long expression per column; the
    // dialog keeps itself open rather than return more than this.
    const int count = static_cast<int>(std::clamp<int64_t>(file.count, 0, INT32_MAX));
    // One size is passed for all the buffers, so they are made equally long. Three columns with a
    // name line of 40 bytes give 65536 + 80 + 1536 = 67152 bytes each.
    const size_t size = 65536 + 2 * file.nameLine.size() + static_cast<size_t>(count) * 512;
    auto buffer = [&](const std::string& preset) {
        // At most size - 1 bytes are copied into zeroed storage, so the text stays terminated even
        // when a long preset is cut.
        std::vector<char> b(size, '\0');
        std::copy_n(preset.begin(), std::min(preset.size(), size - 1), b.begin());
        return b;
    };
    std::vector<char> checks = buffer(""), names = buffer(""), extra1 = buffer(ask.extra1), extra2 = buffer(ask.extra2);
    // A null pointer stands for a column that was not asked for, although its buffer exists.
    const bool ok = colSelect(count, file.nameLine.c_str(), file.row.empty() ? nullptr : file.row.c_str(),
                              checks.data(), ask.names ? names.data() : nullptr,
                              ask.extra1.empty() ? nullptr : extra1.data(), ask.extra2.empty() ? nullptr : extra2.data(),
                              static_cast<int64_t>(size));
    if (!ok) return false;
    texts.checks = checks.data();
    // A text not asked for is left empty, and readColumnChoice then yields "0" for it in every
    // column.
    texts.names = ask.names ? names.data() : "";
    texts.extra1 = ask.extra1.empty() ? "" : extra1.data();
    texts.extra2 = ask.extra2.empty() ? "" : extra2.data();
    return true;
}

std::vector<ColumnChoice> readColumnChoice(int64_t count, const ColumnChoiceTexts& texts) {
    const std::vector<std::string> checks = tess::splitTokens(texts.checks, " ");
    const std::vector<std::string> names = tess::splitTokens(texts.names, " ");
    const std::vector<std::string> expressions = tess::splitTokens(texts.extra1, " ");
    const std::vector<std::string> decimals = tess::splitTokens(texts.extra2, " ");
    auto token = [](const std::vector<std::string>& list, int64_t k) {
        // k counts from 1 and must not be 0, because k - 1 would wrap. With two tokens, k = 3
        // yields "0".
        return static_cast<size_t>(k) <= list.size() ? list[static_cast<size_t>(k - 1)] : std::string("0");
    };
    // One element more than count, for the unused index 0; a negative count leaves just that
    // element and skips the loop.
    std::vector<ColumnChoice> columns(static_cast<size_t>(std::max<int64_t>(count, 0)) + 1);
    for (int64_t k = 1; k <= count; ++k) {
        ColumnChoice& c = columns[static_cast<size_t>(k)];
        c.chosen = tess::toInteger(token(checks, k)) != 0;
        c.name = token(names, k);
        c.expression = token(expressions, k);
        c.decimals = magnitude(tess::toInteger(token(decimals, k)));
    }
    return columns;
}

void appendDecimals(std::string& out, double v, int64_t decimals) {
    // Clamped while still 64 bits wide, so a huge value cannot wrap in the cast to int.
    tess::appendFixed(out, v, static_cast<int>(std::clamp<int64_t>(decimals, 0, tess::kMostDecimals)), false);
}

void RowText::field(std::string_view text) {
    // Starting a new line clears the old one first, so text must not be a view that finish
    // returned from this same object.
    startField();
    m_line += text;
    m_line += ' ';
}

void RowText::value(double v, int64_t decimals) {
    startField();
    appendDecimals(m_line, v, decimals);
    m_line += ' ';
}

void RowText::startField() {
    // Clearing waits for the next append, which keeps the view returned by finish readable until
    // then.
    if (!m_finished) return;
    m_line.clear();
    m_finished = false;
}

std::string_view RowText::finish() {
    startField();  // a row without fields is an empty line
    const size_t end = m_line.find_last_not_of(' ');
    // Fields "a" and "b" stand as "a b " here and leave as "a b" plus the line end. Empty fields
    // at the end of a row vanish with the blanks.
    m_line.resize(end == std::string::npos ? 0 : end + 1);
    m_line += "\r\n";
    m_finished = true;
    return m_line;
}

}  // namespace brackwell
