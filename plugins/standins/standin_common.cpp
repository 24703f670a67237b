/*
 * Runs a command's dialog and turns the typed values into column numbers and rebuilt lines.
 * runStandin wraps a StandinSteps in the general command skeleton: its ask step builds the row
 * descriptors from the reader, shows the dialog and passes the answers to take, whose text, if not
 * empty, is reported and ends the command. The remaining functions are helpers for the commands:
 * parsing column lists, and joining the split fields of a row or of the header.
 */
#include "plugins/standins/standin_common.h"

#include <algorithm>
#include <array>
#include <optional>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/dialogs/dialogs.h"

namespace standins {
namespace {

// Matches the nine row pointers passed to the dialog function; raising it alone would not pass on
// more rows.
constexpr size_t kMaxRows = 9;

// Asks the rows in CreatFileOpen's one-file dialog. Nothing when the user
// cancels or Quesmer cannot be bound (reported here).
std::optional<Values> askRows(const std::string& inputPath, const std::vector<std::string>& rows,
                              const std::string& note, tess::Feedback& feedback) {
    // Has to stay alive until the call through ask has returned, since ask points into this
    // library.
    LibHolder quesmer("Quesmer.dll");
    auto ask = quesmer.find<CreatFileOpenSizedFn>("CreatFileOpenSized");
    if (!ask) {
        feedback.reportFailure(tess::kLoadFailedText);
        return std::nullopt;
    }
    // The path is shown, not typed, so it may be as long as the file system
    // allows; the buffers are sized for it and for generous typed values.
    const std::string file = "-3 文件 " + inputPath;
    size_t longest = file.size();
    for (const std::string& row : rows) longest = std::max(longest, row.size());
    // One size serves all the buffers because the dialog function gets a single capacity. A
    // longest text of 900 bytes gives 1156; short texts get 1024.
    const size_t size = std::max<size_t>(1024, longest + 256);

    std::vector<char> fileBuffer(size, '\0');
    std::copy(file.begin(), file.end(), fileBuffer.begin());
    std::array<std::vector<char>, kMaxRows> rowBuffers;
    // Value-initialised, so rows that are not used are passed as null pointers.
    std::array<char*, kMaxRows> rowPointers{};
    for (size_t i = 0; i < rows.size() && i < kMaxRows; ++i) {
        // The buffer gets its full size before its address is taken; resizing it later could leave
        // the pointer dangling. The zero fill also terminates the copied text.
        rowBuffers[i].assign(size, '\0');
        std::copy(rows[i].begin(), rows[i].end(), rowBuffers[i].begin());
        rowPointers[i] = rowBuffers[i].data();
    }
    const bool ok = ask(fileBuffer.data(), rowPointers[0], rowPointers[1], rowPointers[2], rowPointers[3],
                        rowPointers[4], rowPointers[5], rowPointers[6], rowPointers[7], rowPointers[8],
                        note.empty() ? nullptr : note.c_str(), 0, nullptr, nullptr, size);
    if (!ok) return std::nullopt;
    Values values;
    // The dialog's answers come back in the same buffers; each is read up to its first zero byte.
    for (size_t i = 0; i < rows.size() && i < kMaxRows; ++i) values.emplace_back(rowBuffers[i].data());
    return values;
}

}  // namespace

tess::CommandResult runStandin(const std::string& path, const StandinSteps& steps, tess::Feedback& feedback) {
    tess::CommandSteps command;
    command.suffix = steps.suffix;
    command.ask = [&](tess::CommandContext& c) {
        std::vector<std::string> rows = steps.rows ? steps.rows(c.reader) : std::vector<std::string>{};
        std::optional<Values> values = askRows(c.inputPath, rows, steps.note, feedback);
        // Ends without a message here: a cancel is meant to be quiet, and a library that could not
        // be bound has already been reported.
        if (!values) return false;
        // A command without take accepts whatever was entered.
        const std::string failure = steps.take ? steps.take(*values, c.reader) : std::string();
        if (!failure.empty()) {
            feedback.reportFailure(failure);
            return false;
        }
        return true;
    };
    command.newColumns = steps.newColumns;
    command.extendedLineReplaces = true;
    command.writeRows = steps.writeRows;
    return tess::runCommand(path, command, feedback);
}

// Runs of separators count as one, so "3, 1" gives 3 and 1. Order and repeats are kept. When a
// later number is out of range, columns still holds those before it, so use it only after an empty
// result.
std::string takeColumnList(const std::string& value, int columnCount, std::vector<int>& columns) {
    columns.clear();
    static const char kSeparators[] = " ,\t\r\n";
    size_t at = value.find_first_not_of(kSeparators);
    while (at != std::string::npos) {
        size_t end = value.find_first_of(kSeparators, at);
        if (end == std::string::npos) end = value.size();
        const int64_t column = tess::toInteger(std::string_view(value).substr(at, end - at));
        // Checked while still 64 bits wide, so the cast to int below cannot change the number.
        if (column < 1 || column > columnCount) return kColumnOverflowText;
        columns.push_back(static_cast<int>(column));
        at = value.find_first_not_of(kSeparators, end);
    }
    // A value that is empty or holds nothing but separators ends here.
    return columns.empty() ? kNoColumnText : "";
}

// Cutting at the colon keeps the name from being read as further columns: "2:lon lat" becomes "2".
// Without a colon the whole value is used, and of several numbers the first counts. column is left
// unchanged on failure.
std::string takeColumn(const std::string& value, int columnCount, int& column) {
    std::vector<int> columns;
    // A picker's item carries the name after its number ("2:lon"); only the
    // number counts.
    std::string failure = takeColumnList(value.substr(0, value.find(':')), columnCount, columns);
    if (!failure.empty()) return failure;
    column = columns.front();
    return "";
}

// For a row with fields a b c and columns 3 1 5, the result is "c a" when missing is null and "c a
// 0" when it is "0".
std::string joinFields(IDataReader& reader, const std::vector<int>& columns, const char* missing) {
    std::string line;
    bool first = true;
    const int fields = reader.GetFieldCount();
    for (int column : columns) {
        const bool present = column >= 1 && column <= fields;
        if (!present && !missing) continue;
        // A flag rather than a test for an empty line, so that an empty first field still gets its
        // blank after it.
        if (!first) line += ' ';
        first = false;
        line += present ? reader.GetField(column) : missing;
    }
    return line;
}

std::string columnLineFor(IDataReader& reader, const std::vector<int>& columns) {
    if (*reader.GetColumnLine() == '\0') return {};
    // From here GetField reads the header's fields, so a data row has to be split again before its
    // fields are used.
    reader.SplitHeader();
    std::string line = reader.GetField(0);
    for (int column : columns) {
        line += ' ';
        line += reader.GetField(column);
    }
    line += "\r\n";
    return line;
}

// Gives "1 2 3" for 3 columns and "" for 0; takeColumnList reads the text back as it is.
std::string allColumnsText(int columnCount) {
    std::string text;
    for (int column = 1; column <= columnCount; ++column) {
        if (column > 1) text += ' ';
        text += std::to_string(column);
    }
    return text;
}

}  // namespace standins
