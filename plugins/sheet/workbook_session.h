#pragma once
// CWorkbookSession: one open workbook and its selected sheet, with the
// geometry of that sheet's used range as it was when the sheet was selected.
// The spreadsheet commands work through it; their worksheet operations are
// its members, each defined in its command's own file.
//
//   CWorkbookSession s;
//   s.OpenWorkbook(path, headerRow);
//   for (int64_t k = 1; k <= s.sheetCount(); ++k) {
//       s.SelectSheet(k);
//       s.CharReplace(column, olds, news, mode);
//   }
//   s.SaveWorkbookAs(tess::outputPathFor(path, "_CharReplace").c_str());
//
// Every call that the workbook cannot carry out (a workbook that does not
// open, a sheet position beyond the count, a cell index of 0, a refused
// save) throws wb::Error; the command skeleton catches it, shows its text
// and abandons the command. After CloseAndQuit every call does nothing.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/common/output.h"
#include "libs/condition/condition.h"
#include "libs/workbook/workbook.h"

class CWorkbookSession {
public:
    CWorkbookSession();
    virtual ~CWorkbookSession();
    CWorkbookSession(const CWorkbookSession&) = delete;
    CWorkbookSession& operator=(const CWorkbookSession&) = delete;

    // Closes any open workbook, opens path and reads its sheet names.
    // headerRow: the sheet row of the header texts, 0 or less for none.
    void OpenWorkbook(const char* path, int64_t headerRow);
    // Selects sheet `index` (from 1) and reads its used range.
    void SelectSheet(int64_t index);
    // Deletes every sheet but `index`; an index outside 1..count keeps
    // sheet 1. sheetCount() still gives the count from before.
    void KeepOnlySheet(int64_t index);
    // The header row's texts of columns 1..lastCol (empty texts without a
    // header row); the member array, which callers copy.
    const std::vector<std::string>* GetHeaderNames();
    // Saves the workbook under name; refused when name is the workbook's
    // own file or one of inputs.
    void SaveWorkbookAs(const char* name, const std::vector<std::string>& inputs = {});
    void CloseAndQuit();

    // ---- worksheet operations (one per command, in its own file) ----------
    // 列符替换: the pairs (old i, new i) replace texts inside the cells
    // (mode 1) or whole cell texts (mode 2) of one column, or of all columns
    // for column 0, in the rows below the header row.
    void CharReplace(int64_t column, const std::vector<std::string>& olds, const std::vector<std::string>& news,
                     int64_t mode);
    // 分组排序添加: the data rows cut into consecutive groups (rule 1-6, as
    // tess::SequentialGrouping with the count threshold + 0.5 truncated)
    // and a column "Rank" after the last used one ranking each row in its
    // group by the sort column (order 1-3, as tess::GroupOrder). The rows
    // keep their order and cells.
    void GroupSortAdd(int64_t groupColumn, int64_t rule, double threshold, int64_t sortColumn, int64_t order);
    // 分组排序: the same groups, the rows reordered inside each group.
    void GroupSort(int64_t groupColumn, int64_t rule, double threshold, int64_t sortColumn, int64_t order);
    // 相同分组统计: the data rows replaced by one row per distinct group text
    // (blanks removed; rows need not be contiguous), holding in every column
    // whose flag is set one statistic (1-9) of its values over the group,
    // after the removals of the condition (1-6).
    void SameStatis(int64_t groupColumn, int64_t statistic, int64_t condition, int64_t compareColumn,
                    const std::vector<uint8_t>& columnFlags);
    // 随机排序: the data rows in an order drawn from random, every order
    // equally likely.
    void RowRandom(std::mt19937_64& random);
    // 分解合并格: the rows from the header row (row 1 without one) down,
    // every cell of a merged area holding a copy of the area's top-left cell
    // and no longer merged.
    void BreakMerge();

    // 列符合并添加: a column after lastCol joining, per data row, the shown
    // texts of columns (kind 0, texts[i] the column number) and fixed texts
    // (any other kind); the header row gets name.
    void CharAdd(std::string name, const std::vector<uint32_t>& kinds, const std::vector<std::string>& texts);
    // 列符定长分解: the shortest and longest data-row text in ANSI bytes, of
    // one column or of the row's cells together for column 0; 100000000 and
    // 0 without a data row.
    int64_t MinTextLength(int64_t column);
    int64_t MaxTextLength(int64_t column);
    // The byte ranges starts[i]..ends[i] of one column (or of the joined
    // row for column 0) as new columns headed heads[i]; mode as kSplit*.
    void CharBreak(int64_t column, const std::vector<std::string>& heads, const std::vector<std::string>& starts,
                   const std::vector<std::string>& ends, int64_t mode);
    // 列符重组: the used columns replaced, from the header row down, by
    // copies of columns (kind 0, value and format) and fixed texts.
    void ColCharRegroup(const std::vector<uint32_t>& kinds, const std::vector<std::string>& names,
                        const std::vector<std::string>& texts);
    // 列分割符分解: one column (or the joined row for column 0) cut at the
    // characters of separators into new columns; mode as kSplit*.
    void CharSepBreak(int64_t column, const std::string& separators, int64_t mode);
    // 行分割符分解: each data row repeated once per piece of its cell.
    void CharSepBreakRow(int64_t column, const std::string& separators);
    // 列值重组: the used columns replaced by copies of columns (kind 0) and
    // Morvath expressions of the row (X0 the data-row number) written with
    // their decimals.
    void ColDataRegroup(const std::vector<uint32_t>& kinds, const std::vector<std::string>& names,
                        const std::vector<std::string>& sources, const std::vector<std::string>& decimals,
                        tess::LibHandle morvath);
    // 行提取: the data rows failing Sieveron's row condition deleted.
    void KeepNeedRows(IsNeedFn test);

    // 合并行: the data blocks (below headerRow) of every sheet of the
    // workbook at path, or only of sheet `sheet` when it is one of them,
    // appended one below the other under the used range of the selected
    // sheet. A sheet without data rows adds nothing.
    void JoinRow(const char* path, int64_t sheet, int64_t headerRow);
    // 同步行(合稿): the data rows whose column masterColumn reads key (blanks
    // removed) replaced in order by the rows of sheet subSheet of subPath
    // holding key in subColumn; surplus ones deleted, surplus sub rows
    // appended below the used range. format as kSynch*.
    static constexpr int64_t kSynchValues = 1;     // values only, the master's formats kept
    static constexpr int64_t kSynchWholeRows = 2;  // whole rows with their formats
    void SynchRow(int64_t masterColumn, const char* subPath, int64_t subHeaderRow, int64_t subSheet,
                  int64_t subColumn, const std::string& key, int64_t format);
    // 存为TXT: the selected sheet from row and column 1 as a text file beside
    // the workbook, header rows as "% " lines, every cell closed by
    // separators, each run of its characters inside a cell deleted
    // (treatment 1) or replaced, empty cells as emptyText. False when the
    // file cannot be written.
    bool SaveSheetText(const std::string& separators, const std::string& replacement, const std::string& emptyText,
                       int64_t treatment);
    // Removes the files the operations wrote for this workbook: a command
    // that fails part-way through a workbook leaves none of its outputs.
    void DiscardWrittenFiles();

    // ---- what the operations read ------------------------------------------
    const std::string& path() const { return m_path; }
    int64_t headerRow() const { return m_headerRow; }
    int64_t sheetCount() const { return m_sheetCount; }
    const std::vector<std::string>& sheetNames() const { return m_sheetNames; }
    int64_t firstRow() const { return m_firstRow; }
    int64_t firstCol() const { return m_firstCol; }
    int64_t usedRows() const { return m_usedRows; }
    int64_t usedCols() const { return m_usedCols; }
    // Last row and column of the used range when the sheet was selected;
    // the operations visit rows 1..lastRow and columns 1..lastCol.
    int64_t lastRow() const { return m_firstRow + m_usedRows - 1; }
    int64_t lastCol() const { return m_firstCol + m_usedCols - 1; }
    // The data rows: the rows below the header row (from row 1 without
    // one) down to lastRow; none when the header row is lastRow or below.
    int64_t firstDataRow() const { return std::max<int64_t>(m_headerRow, 0) + 1; }
    int64_t dataRowCount() const { return std::max<int64_t>(lastRow() - firstDataRow() + 1, 0); }
    // The texts of one column in the data rows, top to bottom.
    std::vector<std::string> DataColumnTexts(int64_t column) const;

    // The selected sheet's cell as shown ("" with no sheet selected).
    std::string CellText(int64_t row, int64_t column) const;
    // A text written to stay a text: number format "@", then the value.
    void WriteText(int64_t row, int64_t column, const std::string& text);
    // The selected sheet and its workbook, for operations that need more
    // than texts; null when none is selected.
    wb::Sheet* sheet() const { return m_sheet; }
    wb::Workbook* workbook() const { return m_workbook.get(); }

private:
    bool m_closed = false;
    std::string m_path;
    int64_t m_headerRow = 0;
    int64_t m_sheetCount = 0;
    std::vector<std::string> m_sheetNames;
    std::vector<std::string> m_headerNames;
    int64_t m_usedRows = 0, m_usedCols = 0;
    int64_t m_firstRow = 0, m_firstCol = 0;
    std::unique_ptr<wb::Workbook> m_workbook;
    wb::Sheet* m_sheet = nullptr;
    std::vector<std::unique_ptr<tess::OutputFile>> m_written;
};
