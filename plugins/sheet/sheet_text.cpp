/*
 * Writes the session's selected sheet out as text lines, reading the cells through CellText within
 * the bounds SelectSheet stored, and leaves the file in m_written so that DiscardWrittenFiles can
 * withdraw it. With no sheet selected it writes nothing and still reports success.
 */
#include "plugins/sheet/sheet_text.h"

#include "libs/common/output.h"
#include "plugins/sheet/sep_break.h"
#include "plugins/sheet/workbook_session.h"

namespace ledrow {

std::string sheetTextPathFor(const std::string& workbookPath, const std::string& sheetName) {
    std::string ending = "_";
    // Without the cast, bytes from 0x80 up would be negative where char is signed and turn into
    // '_', spoiling non-ASCII sheet names.
    for (char c : sheetName) ending += (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '_' : c;
    return tess::sidePathFor(workbookPath, ending + ".txt");
}

}  // namespace ledrow

bool CWorkbookSession::SaveSheetText(const std::string& separators, const std::string& replacement,
                                     const std::string& emptyText, int64_t treatment) {
    if (!sheet()) return true;
    const std::string runText = treatment == ledrow::kSeparatorsDeleted ? std::string() : replacement;
    auto file = std::make_unique<tess::OutputFile>();
    if (!file->create(ledrow::sheetTextPathFor(path(), sheet()->name()), {path()})) return false;
    // Kept from the start: a failure later in this workbook, in this sheet
    // or in another one, removes the file again.
    tess::OutputFile& out = *file;
    m_written.push_back(std::move(file));
    std::string line;
    for (int64_t r = 1; r <= lastRow(); ++r) {
        line = r <= headerRow() ? "% " : "";
        for (int64_t c = 1; c <= lastCol(); ++c) {
            const std::string text = CellText(r, c);
            // emptyText goes through the replacement too, so separator characters in it are
            // treated like those of a cell.
            line += ledrow::replaceSeparatorRuns(text.empty() ? emptyText : text, separators, runText);
            line += separators;
        }
        out.writeLine(line);
    }
    return out.close();
}
