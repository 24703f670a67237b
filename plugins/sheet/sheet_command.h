#pragma once
// The frame every workbook command runs in: the first page (a workbook or a
// list of workbooks, all or one sheet, the header row), a probe of the first
// workbook's header row so the command's own pages can offer its columns by
// name, the command's pages, then every chosen sheet of every workbook
// through the command's worksheet operation, each workbook saved under the
// command's suffix, and one completion text.
//
//   ledrow::SheetCommandSteps steps(self);
//   steps.ask = [&](ledrow::Pages& pages) {
//       ledrow::PageRows rows;
//       rows[2] = "0 替换列号" + pages.columnList;
//       auto values = pages.open(rows, ledrow::kNextStepNote);
//       if (!values) return false;
//       column = tess::toInteger((*values)[2]);
//       return true;
//   };
//   steps.operate = [&](CWorkbookSession& s) { s.CharReplace(column, olds, news, mode); };
//   ledrow::runSheetCommand(steps);
//
// A failing workbook call ends the command with its one message: that
// workbook is not saved, later ones are not touched, no completion text.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "plugins/sheet/sheet_commands.h"
#include "plugins/sheet/workbook_session.h"

namespace ledrow {

inline constexpr char kLoadQuesmerFailedText[] = "Load QuesmerDll failed!";
inline constexpr char kOpenListFailedText[] = "Open File Failed!";
inline constexpr char kEmptyListText[] = "文件集中没有工作簿!";
inline constexpr char kNextStepNote[] = "点击\"确定\"进入下一步";
inline constexpr char kFirstPageNote[] = "点击\"确定\"进入下一步\n4:5:1";
// The size of each row buffer handed to Quesmer's pages (more when a
// descriptor, such as a long column list, needs it).
inline constexpr size_t kPageRowSize = 260;

// Row descriptors of a page, null for a row the page leaves out. One-file
// page: [0] the file row, [1]..[9] com1..com9. Two-file page: [0] file,
// [1]..[3] com1..com3, [4] the second file row, [5]..[7] com4..com6.
using PageRows = std::array<std::optional<std::string>, 10>;
// The rows' values after OK, "" for the rows left out.
using PageValues = std::array<std::string, 10>;

struct FirstPage {
    std::string path;       // the chosen file
    std::string folder;     // its folder, with the trailing '/'
    bool list = false;      // the file lists workbooks, one a line
    int64_t sheetMode = 0;  // 2: one sheet, anything else: every sheet
    int64_t sheetPosition = 0;
    int64_t headerRow = 0;  // 0 or less: no header row
    std::string secondFile;  // the two-file page's second file row
    std::vector<std::string> workbooks;  // the workbook set, in order

    // The sheets the loop visits in a workbook of `count` sheets.
    std::vector<int64_t> sheetsOf(int64_t count) const;
};

// The entries composed in Quesmer's column-entry list, copied: kind 0 a
// source column (its number in sources), any other kind a typed entry.
struct ColumnEntries {
    std::vector<uint32_t> kinds;
    std::vector<std::string> names, sources, extra;
};

// What a command's own pages work with while Quesmer is loaded.
class Pages {
public:
    Pages(LibHolder& quesmer, const FirstPage& first, CWorkbookSession* probe, std::vector<std::string> headerNames);

    const FirstPage& first;
    CWorkbookSession* probe;               // the first workbook, its sheet selected; null without a probe
    std::vector<std::string> headerNames;  // copied from the probe
    std::string columnList;                // " 1:Time 2:Depth": the items of a column picker

    // Quesmer's one-file and two-file pages with flag 0 (nothing kept
    // between runs); nothing on Cancel, or on a missing export after
    // "Load QuesmerDll failed!".
    std::optional<PageValues> open(const PageRows& rows, const char* note);
    std::optional<PageValues> parm(const PageRows& rows, const char* note);
    // Quesmer's string table; the three columns' texts, copied.
    std::optional<std::array<std::vector<std::string>, 3>> strMap(bool editRows, const char* column1,
                                                                  const char* column2, const char* column3,
                                                                  const char* note);
    // Quesmer's column choice over count names (the name line: a blank
    // before each); the checks text, one "1 " or "0 " per column.
    std::optional<std::string> colSelect(int64_t count, const std::string& nameLine);

    // Quesmer's column-entry list over count source columns named by the
    // words of nameLine (no sample row), kinds always returned; names,
    // sources and extra say which of its three text lists are asked for.
    // Quesmer's file and folder collection; the selected full paths, copied.
    std::optional<std::vector<std::string>> strSelect(const char* text);

    std::optional<ColumnEntries> colAdd(int64_t count, const std::string& nameLine, bool names, bool sources,
                                        bool extra);

private:
    LibHolder& m_quesmer;
};

struct SheetCommandSteps {
    explicit SheetCommandSteps(const SheetCommand& self) : command(self) {}

    const SheetCommand& command;  // its suffix and completion text
    // The first page as the one-file page, or as the two-file page with
    // this second file row ("-1 列名").
    bool twoFilePage = false;
    std::string secondFileRow;
    std::string note = kFirstPageNote;
    // Whether the first workbook is opened to read its header names.
    bool probe = true;
    // The command's own pages; false ends the command (quietly on Cancel;
    // a failure has shown its message).
    std::function<bool(Pages&)> ask;
    // Runs after Quesmer is unloaded and the probe closed, before the loop;
    // false ends the command.
    std::function<bool(const FirstPage&)> beforeLoop;
    // The worksheet operation, on each chosen sheet once it is selected.
    std::function<void(CWorkbookSession&)> operate;
    bool saveWorkbooks = true;
};

void runSheetCommand(const SheetCommandSteps& steps);

// Runs workbook calls; a failing one (or anything else thrown: exhausted
// memory, a size no container holds) is shown with its one message, as
// tess::thrownFailureText() words it, and gives false.
bool runWorkbookCalls(const std::function<void()>& calls);

// Quesmer loaded for a command's pages (its handle null when it is missing:
// each page then says "Load QuesmerDll failed!").
std::unique_ptr<LibHolder> loadQuesmer();

// " %ld:" and the name with its blanks as '_' for each header name.
std::string columnListOf(const std::vector<std::string>& headerNames);
// A blank and the name with its blanks as '_' for each header name, without
// numbers: the name line of Quesmer's column lists.
std::string bareNameLine(const std::vector<std::string>& headerNames);

}  // namespace ledrow
