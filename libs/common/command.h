#pragma once
// The shape every row, column and file command shares: bind Penwold by name,
// create and open a reader on the input, ask the parameters, name and create
// the output, write the header, walk the rows, release everything. A command
// states only its own parts (suffix, dialog, rows) and calls runCommand.
//
//   tess::CommandSteps steps;
//   steps.suffix = "_Ascend";
//   steps.ask = [&](tess::CommandContext& c) { return askColumn(c.reader, params); };
//   steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
//       return writeAscending(c.reader, out, params.column); };
//   return tess::runCommand(path, steps, feedback).ok;
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "libs/common/output.h"
#include "libs/common/tess_export.h"
#include "libs/reader/data_reader.h"

namespace tess {

// The fixed failure texts of the commands.
inline constexpr char kLoadFailedText[] = "内存映射读取失败!";   // a library or export is missing
inline constexpr char kOpenFailedText[] = "打开文件失败!";       // an input cannot be opened
inline constexpr char kWriteFailedText[] = "写入文件失败!";      // the output cannot be created or written
inline constexpr char kNoColumnText[] = "未选择列!";             // an empty column choice

// Where a command reports what the user must see. The program shows each
// report in a message box; tests and benchmarks keep them.
class TESS_EXPORT Feedback {
public:
    virtual ~Feedback();
    // One failure, reported once, with its fixed text.
    virtual void reportFailure(const std::string& text) = 0;
};

// Keeps the reports in order.
class TESS_EXPORT RecordingFeedback : public Feedback {
public:
    void reportFailure(const std::string& text) override;
    std::vector<std::string> failures;
};

// What a command's own parts get to work with.
struct CommandContext {
    IDataReader& reader;          // open on inputPath (not yet open in ask when askBeforeOpen)
    std::string inputPath;        // the path argument, or the one ask chose
    PenwoldCreateFn createReader; // for a second reader of the same or another file
    Feedback& feedback;
};

// A column the command appends: its name on the extended column-name line is
// prefix followed by the name of the source column, or, for a fixed name
// (NewColumn::named("DVe")), prefix alone.
struct NewColumn {
    std::string prefix;
    int sourceColumn = 0;
    bool fixedName = false;

    static NewColumn named(std::string name) { return NewColumn{std::move(name), 0, true}; }
};

struct CommandSteps {
    // Put into the input's name to name the output ("_AntiOrder").
    std::string suffix;
    // The reader is created before ask but opened after it, on the path ask
    // puts into inputPath (commands whose dialog names the input).
    bool askBeforeOpen = false;
    // Asks the parameters and checks them before the output exists; false
    // ends the command: Cancel when nothing was reported, otherwise a refusal
    // ask reported through the context's feedback. Empty: the command asks
    // nothing.
    std::function<bool(CommandContext&)> ask;
    // The columns named on the extended column-name line, asked after ask.
    // Empty, or no columns: the header is written as the input has it.
    std::function<std::vector<NewColumn>()> newColumns;
    // With new columns: the extended line takes the place of the input's own
    // column-name line, so the output has one; otherwise it follows the
    // whole header, as the described plug-ins write it.
    bool extendedLineReplaces = false;
    // Writes the data rows (the header is already written). False ends the
    // command with false; the skeleton reports "写入文件失败!" when the output
    // failed, otherwise writeRows has reported what went wrong itself.
    std::function<bool(CommandContext&, OutputFile&)> writeRows;
    // Commands that show figures instead of writing a file: set, it replaces
    // the output and writeRows; it fills the text to show and returns false
    // (after reporting why) when there is nothing to show.
    std::function<bool(CommandContext&, std::string& text)> showText;
};

struct CommandResult {
    bool ok = false;         // the output was written completely
    bool cancelled = false;  // ask answered Cancel (and reported nothing)
    std::string outputPath;  // formed once the parameters were known
    std::string text;        // what showText gave
};

// Runs the steps in their fixed order and reports each failure once through
// feedback: Penwold or Fun_Create missing "内存映射读取失败!", the input not
// opened "打开文件失败!", and (without showText) the output not created (or
// the same file as the input) or not written "写入文件失败!"; anything thrown
// by the steps (memory ran out) with tess::thrownFailureText, the output then
// removed. A read of any reader the command made that lost data (memory ran
// out in the middle of a file, IDataReader::ReadFailed) ends it as an input
// that cannot be read, "打开文件失败!" unless the command reported something
// itself, with no output left and nothing shown. The reader is deleted and
// Penwold freed on every path. Never throws.
TESS_EXPORT CommandResult runCommand(const std::string& path, const CommandSteps& steps, Feedback& feedback);

// The items of a column picker: the column-name line without its leading
// "%" characters, split at blanks and tabs, item k (from 1) as "k:name"
// ("%ld:%s").
TESS_EXPORT std::vector<std::string> columnPickerItems(const std::string& columnLine);
// The column a picker's text names: its leading integer (atoi), 0 (the row
// number) for no choice.
TESS_EXPORT int columnFromPickerText(const std::string& text);
// The tokens of text between runs of the separator characters.
TESS_EXPORT std::vector<std::string> splitTokens(const std::string& text, const char* separators);
// A column set as typed into a dialog: the tokens between runs of the
// separators, each read as a column picker's text ("2,3" is column 2, a
// token that is no number column 0, the row number).
TESS_EXPORT std::vector<int> parseColumnSet(const std::string& text, const char* separators = " \t");

// The column-name line extended by the new columns, with "\r\n"; "" when the
// input has none. Splits the header: the reader's fields are replaced.
TESS_EXPORT std::string extendedColumnLine(IDataReader& reader, const std::vector<NewColumn>& columns);

}  // namespace tess
