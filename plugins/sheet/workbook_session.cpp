/*
 * Keeps one workbook open together with a pointer to its selected sheet and that sheet's bounds,
 * which the worksheet operations work from. OpenWorkbook has to come before SelectSheet, and
 * SelectSheet again after rows were added or deleted, since the bounds are not updated by
 * themselves. The pointer belongs to the workbook, so it is cleared before the workbook is closed
 * or sheets are deleted.
 */
#include "plugins/sheet/workbook_session.h"

CWorkbookSession::CWorkbookSession() = default;

CWorkbookSession::~CWorkbookSession() { CloseAndQuit(); }

void CWorkbookSession::OpenWorkbook(const char* path, int64_t headerRow) {
    if (m_closed) return;
    m_sheet = nullptr;
    m_workbook.reset();
    m_path = path ? path : "";
    m_headerRow = headerRow;
    m_sheetCount = 0;
    m_sheetNames.clear();
    m_usedRows = m_usedCols = m_firstRow = m_firstCol = 0;
    m_workbook = wb::Workbook::open(m_path);
    m_sheetCount = m_workbook->sheetCount();
    for (int64_t i = 1; i <= m_sheetCount; ++i) m_sheetNames.push_back(m_workbook->sheetName(i));
}

void CWorkbookSession::SelectSheet(int64_t index) {
    if (!m_workbook) return;
    m_sheet = nullptr;
    wb::Sheet& sheet = m_workbook->sheet(index);
    const wb::Area used = sheet.usedRange();
    // Set only once the used range has been read: if either call above throws, no sheet is
    // selected and the old bounds are not paired with a new sheet.
    m_sheet = &sheet;
    m_firstRow = used.firstRow;
    m_firstCol = used.firstColumn;
    m_usedRows = used.rows();
    m_usedCols = used.columns();
}

void CWorkbookSession::KeepOnlySheet(int64_t index) {
    if (!m_workbook) return;
    m_sheet = nullptr;  // the selected sheet may be among the deleted ones
    const int64_t count = m_workbook->sheetCount();
    m_sheetCount = count;
    if (index >= 1 && index <= count) {
        // With 5 sheets and index 3 this deletes 5 and 4, then the next loop deletes position 1
        // twice, as the rest move up each time.
        for (int64_t i = count; i > index; --i) m_workbook->deleteSheet(i);
        for (int64_t i = 1; i < index; ++i) m_workbook->deleteSheet(1);
    } else {
        for (int64_t i = count; i >= 2; --i) m_workbook->deleteSheet(i);
    }
}

const std::vector<std::string>* CWorkbookSession::GetHeaderNames() {
    m_headerNames.clear();
    if (!m_sheet) return &m_headerNames;
    for (int64_t c = 1; c <= lastCol(); ++c) m_headerNames.push_back(m_headerRow > 0 ? CellText(m_headerRow, c) : "");
    return &m_headerNames;
}

void CWorkbookSession::SaveWorkbookAs(const char* name, const std::vector<std::string>& inputs) {
    if (!m_workbook) return;
    m_workbook->saveAs(name ? name : "", inputs);
}

void CWorkbookSession::CloseAndQuit() {
    m_sheet = nullptr;
    m_workbook.reset();
    m_closed = true;
}

std::string CWorkbookSession::CellText(int64_t row, int64_t column) const {
    return m_sheet ? m_sheet->text(row, column) : std::string();
}

void CWorkbookSession::WriteText(int64_t row, int64_t column, const std::string& text) {
    if (m_sheet) m_sheet->setText(row, column, text);
}

std::vector<std::string> CWorkbookSession::DataColumnTexts(int64_t column) const {
    std::vector<std::string> texts;
    if (!m_sheet) return texts;
    const int64_t first = firstDataRow(), count = dataRowCount();
    // The count is never negative, so the cast cannot wrap: header row 5 above a last row of 3
    // gives 3 - 6 + 1 = -2, raised to 0.
    texts.reserve(static_cast<size_t>(count));
    for (int64_t r = first; r < first + count; ++r) texts.push_back(CellText(r, column));
    return texts;
}

void CWorkbookSession::DiscardWrittenFiles() {
    // Sheets already written and closed are still listed here, so they are withdrawn along with
    // the one that failed.
    for (auto& file : m_written) file->withdraw();
    m_written.clear();
}
