#pragma once
// The skeleton every toolbox operation is built on: its dialog pages through
// Quesmer with the values kept in "Brackwell.ini", its inputs (one file, a
// list file, or a nested file set) read through Penwold, its outputs named
// and created beside each input, and its failure texts, each said once.
//
// An operation is an export that asks, and a core that works:
//
//   TESS_C_EXPORT void Fun_FileWeak() try {              // nothing thrown leaves the library
//       plat::MessageBoxFeedback feedback;
//       brackwell::Pages pages("Fun_FileWeak", feedback);   // declared first: Quesmer is freed last
//       brackwell::Page page;
//       page.file("").row(2, "-2 每组个数").row(5, "-2 组组间隔");
//       if (!pages.ask(page)) return;                        // Cancel, or Quesmer missing (said)
//       WeakParams params{page.path(), page.integer(2), page.integer(5)};
//       if (runFileWeak(params, feedback)) plat::MessageBox("文件稀化完成!");
//   } catch (...) {
//       tess::reportThrown();                                // libs/common/export_guard.h
//   }
//
//   bool runFileWeak(const WeakParams& p, tess::Feedback& feedback) {
//       brackwell::Operation op("Fun_FileWeak", feedback);
//       return op.forEachInput(p.path, brackwell::Inputs::OneFile, [&](brackwell::Input& in) {
//           tess::OutputFile out;
//           if (!op.createOutput(out, tess::outputPathFor(in.path, "_Weak"), {in.path})) return false;
//           out.write(in.reader.GetHeader());
//           ... rows: out.writeLine(in.reader.GetLine()) ...
//           return op.closeOutput(out);
//       });
//   }
//
// The core is plain C++ that a test or a benchmark calls with a
// tess::RecordingFeedback; only the export touches dialogs and message boxes.
// tests/toolbox/frame/example_operation.cpp is a whole operation to copy.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/common/output.h"
#include "libs/common/read_watch.h"
#include "libs/reader/data_reader.h"
#include "libs/reader/file_set.h"

namespace brackwell {

// ------------------------------------------------------------ names and texts

inline constexpr char kSettingsFileName[] = "Brackwell.ini";

// The file-type row most operations show (single file preselected), and the
// one of the few that preselect the list.
inline constexpr char kFileTypeRow[] = "2 文件类型 1:文件集 2:单文件\n";
inline constexpr char kFileTypeRowListFirst[] = "1 文件类型 1:文件集 2:单文件\n";

// Texts of the other libraries an operation may load beside Penwold.
inline constexpr char kMorvathMissingText[] = "Not Find Morvath!";
inline constexpr char kDreftonMissingText[] = "Load Drefton Failed!";
inline constexpr char kHeftmoorMissingText[] = "Load Heftmoor failed!";
inline constexpr char kScovelMissingText[] = "Not Find Scovel!";

// The section of "Brackwell.ini" that keeps page `page` of an operation:
// its export name without "Fun_" ("Fun_FileWeak" -> "FileWeak"), with the
// page number after it from page 2 on ("MoveLonLatStd2"). "Fun_Sort2D" keeps
// its whole name, and the operations without an export go by their own name
// ("FileNearFile").
std::string settingsSection(std::string_view operation, int page = 1);

// The failure texts of one operation. Most share the first wording of each;
// the table in operation.cpp lists the operations that say it otherwise.
struct OperationTexts {
    const char* quesmerMissing;   // "Load QuesmerDll failed!" / "Load QuesmerDll Failed!"
    const char* penwoldMissing;   // "Not Find Penwold!" / "Load Penwold Failed!"
    const char* openFailed;       // "Open File Failed!" / "打开文件失败!"
    const char* writeFailed;      // "Write File Failed!" / "写入文件失败!"
    const char* sieveronMissing;  // "Load Sieveron failed!" / "Load Sieveron Failed!"
    const char* chosenOpenFailed; // the chosen file itself (a list, or the one input): mostly openFailed
    const char* listOpenFailed;   // the chosen file when it is a list: mostly chosenOpenFailed
};
OperationTexts operationTexts(std::string_view operation);

// ------------------------------------------------------------ dialog pages

// One page of an operation's dialog: Quesmer's one-file dialog (a file row
// and parameter rows 1 to 9) or its two-file dialog (a file row, rows 1 to 3,
// a second file row, rows 4 to 6). Each row is given as its descriptor (see
// libs/dialogs/dialogs.h); a row not given has no buffer at all, "-3" hides
// it.
class Page {
public:
    enum class Form { OneFile, TwoFiles };
    explicit Page(Form form = Form::OneFile) : m_form(form) {}

    // The file row; "" is the plain open-file row "文件".
    Page& file(std::string descriptor);
    // The second file row of the two-file dialog.
    Page& file2(std::string descriptor);
    Page& row(int k, std::string descriptor);
    Page& note(std::string text);

    // After OK: the values as the dialog returned them (a chosen item as it
    // stands, "2:单文件" or "2:单文件\n"); "" for a row not given.
    const std::string& path() const { return m_file.value; }
    const std::string& path2() const { return m_file2.value; }
    const std::string& text(int k) const;
    // The leading number of a row's value, as atoi reads it ("2:单文件" is 2,
    // "3:lat" column 3).
    int64_t integer(int k) const;
    // The row's value as atof reads it.
    double real(int k) const;
    // The column a column-picker row names ("3:lat" is 3); a number beyond
    // an int's range names no column (-1).
    int column(int k) const;

    // Keeps the page in the section of page `number` instead of the next
    // page's: an operation whose next page depends on a choice keeps each
    // choice's page in a section of its own (多配置统计量's second page of
    // its second kind in "MutiDposition3").
    Page& section(int number);

    Form form() const { return m_form; }

private:
    friend class Pages;
    struct Row {
        bool given = false;
        std::string descriptor;
        std::string value;
    };
    Row* slot(int k);

    Form m_form;
    int m_section = 0;  // 0: the next page's
    Row m_file, m_file2;
    Row m_rows[9];
    std::string m_note;
    bool m_hasNote = false;
};

// Quesmer's column-building list (CreateColAdd): the source columns named
// by nameLine with the values of row on the left, the entries the user builds
// from them on the right, each with a name, a source text and an optional
// third text.
struct ColumnPick {
    int64_t count = 0;     // source columns
    std::string nameLine;  // their names, separated by blanks
    std::string row;       // a value per column; "" shows none
    // Which of the entries' texts come back; a text not asked for stays empty.
    // With kinds, entries may also be typed in new ("新增", kind 1) beside
    // those taken from source columns (kind 0), and their kinds come back.
    bool names = false;
    bool sources = true;
    bool kinds = false;
    // The title of the source texts' column; empty: Quesmer's own.
    std::string sourceTitle;
    // The third text is asked for when set: its title, the text of an entry
    // typed in with the new-entry button, the text of an entry taken from a
    // source column.
    std::optional<std::vector<std::string>> extra;
    // Said when Quesmer has no CreateColAdd; null: the operation's own
    // quesmerMissing text.
    const char* missingText = nullptr;
};

// The entries as the user left them, copied out of Quesmer, one element per
// entry in list order in each text asked for.
struct ColumnPicks {
    std::vector<std::string> names, sources, extra;
    std::vector<uint32_t> kinds;
};

// Quesmer's string table (CreateStrMap): up to three text columns, each
// described as "<mode> <title> [<value per row>...][\n<choices>]" (modes in
// libs/dialogs/dialogs.h) or left out; nothing of it is kept in the
// settings file.
struct StringTable {
    std::optional<std::string> columns[3];
    std::optional<std::string> note;
    bool editRows = true;  // the user adds, loads and deletes rows
    // Said when Quesmer has no CreateStrMap; null: the operation's own
    // quesmerMissing text.
    const char* missingText = nullptr;
};

// The table's texts as the user left them, copied out of Quesmer: one list
// per column, one element per row, all three of one length (empty texts in
// a column left out).
using StringColumns = std::array<std::vector<std::string>, 3>;

// Shows an operation's pages one after the other, page k kept in section
// settingsSection(operation, k). Holds Quesmer until it goes, so declare it
// before anything that holds Penwold or its readers.
class Pages {
public:
    enum class Keep {
        InSettings,  // Quesmer reads and keeps the values in "Brackwell.ini"
        Nothing,     // the plots: they keep their values under keys of their own
    };
    Pages(std::string_view operation, tess::Feedback& feedback, Keep keep = Keep::InSettings);
    ~Pages();
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    // Shows the next page and on OK fills its values. False on Cancel (no
    // message) or when Quesmer or its dialog export cannot be bound (its text
    // said once); the operation then ends.
    bool ask(Page& page);

    // The column-building list of the Quesmer that showed the pages. False on
    // Cancel (no message) or when the export is missing (its text said once).
    bool pickColumns(const ColumnPick& pick, ColumnPicks& picks);

    // Quesmer's file selection (CreateStrSelect) with prompt (null for
    // none): the full paths the user collected, in list order. False on
    // Cancel (no message) or when the export is missing (its text said once).
    bool selectFiles(const char* prompt, std::vector<std::string>& paths);

    // The string table of the Quesmer that showed the pages. False on
    // Cancel (no message) or when the export is missing (its text said once).
    bool askTable(const StringTable& table, StringColumns& columns);

private:
    std::string m_operation;
    tess::Feedback& m_feedback;
    Keep m_keep;
    int m_shown = 0;
    std::unique_ptr<LibHolder> m_quesmer;
};

// ------------------------------------------------------------ inputs and outputs

// What the dialog's path names.
enum class Inputs {
    OneFile,  // the path itself
    List,     // a list file: every line after its header names one input
    FileSet,  // a data file or nested list files, walked by Penwold's IFileSet
};

// An export of a library that stays loaded until the process ends, because
// objects or windows it made outlive the operation (Heftmoor's filters,
// Drefton's vessels, Scovel's charts). The library is still looked up by name
// each time, from the program's folder, and held once. Null when the library
// or the export is missing.
void* keptLibraryExport(const char* bareName, const char* exportName);
template <typename Fn>
Fn keptLibraryExportAs(const char* bareName, const char* exportName) {
    return reinterpret_cast<Fn>(keptLibraryExport(bareName, exportName));
}

// The file-type row's value: 1 ("文件集") a list, anything else the one file.
Inputs inputsOfFileType(int64_t fileType);

// One input, open, handed to the operation's work.
struct Input {
    IDataReader& reader;  // open on path, positioned nowhere in particular
    std::string path;
    int64_t number;       // 1 for the first input of the walk
    bool fromList;        // the dialog's path was a list file (or file set)
};

// The run of one operation: its texts, Penwold, and its inputs and outputs.
// Every failure is reported once through the feedback; the functions return
// false after that, and the operation then ends without its completion text.
class Operation {
public:
    Operation(std::string_view name, tess::Feedback& feedback);
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    const OperationTexts& texts() const { return m_texts; }
    tess::Feedback& feedback() const { return m_feedback; }
    // Reports one failure text (also one of the operation's own).
    void fail(const char* text) const { m_feedback.reportFailure(text); }
    // What a walk does when something thrown below it ends it (memory, most
    // of all): the outputs made of what it was reading go, as after a lost
    // read, and what ran out is said.
    void failThrown() const;

    // Loads Penwold and finds Fun_Create (and Fun_CreatFileSet when
    // fileSets); texts().penwoldMissing when it cannot. forEachInput binds it
    // by itself; bind earlier only to load it before another library.
    bool bindPenwold(bool fileSets = false);
    // A new reader (for a second file, or a second position in one file);
    // null before bindPenwold. Hold it in a ReaderHolder.
    IDataReader* newReader() const { return m_create ? m_create() : nullptr; }
    // A new file-set walker, for an operation that walks a set while other
    // files stay open; null unless bound with fileSets. Hold it in a
    // ReaderHolder.
    IFileSet* newFileSet() const { return m_createFileSet ? m_createFileSet() : nullptr; }

    // Opens each input in turn with a fresh reader and calls each on it;
    // each returns false when it has reported a failure, which ends the
    // walk. A list's entries are resolved by entryRule (relative entries from
    // the list's folder); every line after the list's header counts, an empty
    // one included, and a list without such lines has no input. An input
    // that cannot be opened ends the walk with texts().openFailed (the chosen
    // file itself with texts().chosenOpenFailed, or listOpenFailed when it
    // is a list); outputs already written
    // stay. An input (or the list) that could not be read to its end
    // (memory ran out in the middle: a reader's ReadFailed) ends the walk as
    // one that cannot be opened, and the outputs created for that input,
    // and those created before the walk that span its inputs, are removed;
    // so does a read of the operation's own that lost data before the walk.
    // True when every input was done.
    bool forEachInput(const std::string& path, Inputs inputs, const std::function<bool(Input&)>& each,
                      tess::ListEntryRule entryRule = tess::kFileSetEntryRule);

    // The same walk for operations that read their inputs as bytes: each
    // gets an input's path and number, unopened. The chosen file itself is
    // still opened with a reader first (the one file, or the list), so that
    // a missing one is said as forEachInput says it; a file set's entries
    // are handed on as Penwold's IFileSet delivers them.
    bool forEachInputPath(const std::string& path, Inputs inputs,
                          const std::function<bool(const std::string& path, int64_t number)>& each,
                          tess::ListEntryRule entryRule = tess::kFileSetEntryRule);

    // Whether every read of the operation since it began was whole. When one
    // lost data (memory ran out in the middle of a file) the outputs made of
    // it go and the input is said as one that cannot be opened, once: an
    // operation that walks its files itself asks before it goes on or says
    // it is done (forEachInput and closeOutput ask by themselves).
    bool readsWhole() const { return !lostRead(m_lostReadText); }

    // Creates (or empties) outputPath, never one of inputs; failedText
    // (null: texts().writeFailed) when it cannot be created. Remembered as
    // an output of the input being walked, or, made before a walk, as one
    // that spans its inputs: a read that loses data in the walk removes it.
    bool createOutput(tess::OutputFile& out, const std::string& outputPath, const std::vector<std::string>& inputs,
                      const char* failedText = nullptr) const;
    // Closes it; texts().writeFailed when any write failed (the failed file
    // is removed). When a read of the operation lost data since it began
    // (memory ran out in the middle of a file), the output is given up with
    // the others made of that reading, and the input is said as one that
    // cannot be opened (once).
    bool closeOutput(tess::OutputFile& out) const;

private:
    bool openInput(ReaderHolder<IDataReader>& reader, const std::string& path, const char* failedText) const;
    // Walks the inputs' paths (fromList: the chosen path was a list or a
    // file set), reporting what goes wrong in the walk itself.
    bool walkInputs(const std::string& path, Inputs inputs, tess::ListEntryRule entryRule,
                    const std::function<bool(const std::string& path, int64_t number, bool fromList)>& each);

    std::string m_name;
    OperationTexts m_texts;
    tess::Feedback& m_feedback;
    // A read of the operation's lost data: the outputs made of it go and
    // text is said (null: the operation said why it stopped), once for the
    // operation. False when none did.
    bool lostRead(const char* text) const;
    void removeMadeOutputs() const;
    void endWalk();

    // Reads that lost data since the operation began, and since the input
    // being walked was opened.
    tess::ReadWatch m_reads;
    tess::ReadWatch m_inputReads;
    const char* m_lostReadText;         // how the input being walked is said when it cannot be read
    mutable bool m_lostReadSaid = false;
    std::unique_ptr<LibHolder> m_penwold;
    PenwoldCreateFn m_create = nullptr;
    PenwoldCreateFileSetFn m_createFileSet = nullptr;
    mutable std::vector<std::string> m_inputOutputs;     // created for the input being walked, or since the last walk
    mutable std::vector<std::string> m_spanningOutputs;  // created before the walk under way
};

// The input's header with its column-name line extended by names, which
// begin with a blank (" Gearth"): the header up to the column-name line, then
// that line, names and "\r\n". "" when the input has no header, so no line of
// names alone is ever written where the data begins.
std::string extendedHeader(IDataReader& reader, std::string_view names);

// The comment mark as Penwold's Fun_GetMark gives it, '%' when Penwold or
// the export is missing: for operations that write a mark without a reader.
char penwoldMark();

// Whether the row last split opens a comment row: its first field begins
// with the reader's comment mark.
bool isCommentRow(IDataReader& reader);

// Text from data (a group value, a section name, a row's name) made fit to be
// one part of a file name: '/', '\\' and control characters become '_', and
// a part that is only "." or ".." becomes "_" or "__", so the output stays in
// the folder it is meant for. Nothing else is changed or cut: a name too long
// for the file system fails when the output is created.
std::string fileNamePart(std::string_view text);

}  // namespace brackwell
