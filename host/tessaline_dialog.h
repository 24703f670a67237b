#pragma once
// The main window: one data file shown page by page in a list, with its path,
// size and counts, page navigation, and the menu of commands.
//
// The program runs it with DoModal; tests call Create() and drive it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/command_binding.h"
#include "host/main_menu.h"
#include "host/page_file.h"
#include "libs/platform/dialog.h"
#include "libs/platform/recent_commands.h"

namespace tess::host {

class CTessalineDlg : public plat::Dialog {
public:
    CTessalineDlg();
    ~CTessalineDlg() override;

    static const plat::DialogSpec& Template();

    // Operations the row, find and save commands build on.
    void OnFileClose();                  // closes the shown file and clears the view
    bool ScanFile();                     // opens m_path and fills the counts
    void OnFirstPage();                  // shows page 1
    void OpenFile(const std::string& path);  // close, scan, first page

    char CommentMark() const { return m_mark; }
    const std::string& Separators() const { return m_seps; }
    const PageFile& ShownFile() const { return m_file; }

    // The items of 文件 > 最近, the most recent first.
    const std::vector<plat::MenuItem>& RecentItems() const { return m_recent.Items(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override {}      // Enter does not close the window
    void OnCancel() override {}  // neither does Esc
    void OnClose() override;
    void OnSize(int cx, int cy) override;
    void OnDropFiles(const std::vector<std::string>& paths) override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    // Binds a command of the window's menus: the command is recorded in
    // 文件 > 最近 before it runs.
    void OnMenuCommand(int id, std::function<void()> fn);
    void RecordCommand(int id);
    void RebuildMenu();
    // Runs a plug-in command of the table with this window's arguments.
    void RunBoundCommand(const CommandRow& row);

    void OnFileOpen();
    void OnEncipher();
    void StartCompanion(const char* name);
    void StartDesktopTool(const char* key, const char* defaultChoices);
    void OnLogBook();
    void OnNextPage();
    void OnPreviousPage();
    void OnLastPage();
    void OnGoToPage();
    void OnListSelChange();

    // Row lookup, find, editing, comment marking and saving (row_commands.cpp).
    void BindRowCommands();
    void OnGotoRow();
    void GoToLine(int64_t line);     // shows the line's page and selects the line
    void OnQuery();
    void OnFind(bool next);
    void OnMoreFind();
    void OnPageListContextMenu(int controlId, plat::Point screen);
    void OnViewRow(bool withNeighbours);
    void OnCopyRows();
    void OnMarkRows(bool comment);
    void OnInsertRow();
    void OnDeleteRows();
    void OnEditRow();
    void OnRowEditorDone();
    void OnFileSave();
    // The column-name line of the shown file without its marks; "" without a header.
    std::string ColumnNameLine() const;
    // File line number (from 1) of a list index on the page on show.
    uint64_t LineOfListIndex(int index) const;
    // Puts a page read by the file view into the list and updates the boxes.
    void ShowPage(PageMove result, const std::vector<std::string>& lines);
    // Checks that a file is shown and takes the boxes' values, for the page
    // and the row commands alike; false stops the command (the message was
    // shown).
    bool BeginPageCommand();
    plat::Rect ProgressRect();

    // From Penwold at construction; fallbacks when it is missing.
    char m_mark = '%';
    std::string m_seps = " \r\t";

    PageFile m_file;

    // The window's menu as shown; the recent group is its first item's first
    // submenu, refreshed from m_recent.
    std::vector<plat::MenuItem> m_menu;
    plat::RecentCommands m_recent{RecentPlaceholder()};
    bool m_rebuildPosted = false;

    // Exchanged with the boxes.
    std::string m_path;
    std::string m_sizeText;
    int64_t m_lineCount = 0;
    int64_t m_dataRowCount = 0;
    int64_t m_columnCount = 0;
    int64_t m_currentRow = 0;
    int64_t m_gotoRow = 0;
    int64_t m_queryRow = 0;
    int64_t m_queryColumn = 0;
    std::string m_queryResult;
    std::string m_findText;
    uint32_t m_rowsPerPage = 100;
    std::string m_pageText;
    int64_t m_gotoPage = 0;

    // Rows per page the page on show was read with: line numbers of list
    // rows, and which lines a save replaces, follow it even when the box has
    // been changed since.
    uint64_t m_pageRowsPerPage = 100;
    // Lines the page on show was read from.
    uint64_t m_pageLines = 0;

    // List index of the row under in-place editing; -1 none.
    int m_editedRow = -1;
    std::string m_editorShownText;  // the edited row as the editor first showed it

    // Client size at the previous size notification.
    bool m_sizeSeen = false;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
};

}  // namespace tess::host
