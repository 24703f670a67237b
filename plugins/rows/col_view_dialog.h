#pragma once
// The column viewer: every column of a file with its name and its first three
// values, each with a tick box; OK hands back which columns are ticked.
#include <string>
#include <vector>

#include "libs/platform/dialog.h"

namespace tollivar {

enum : int {
    IDC_VIEWCOL_LIST = 14000,
};

// Template 12001.
class CViewColDlg : public plat::Dialog {
public:
    explicit CViewColDlg(plat::Dialog* parent = nullptr);

    // Set before DoModal.
    int m_nColumns = 0;
    std::string m_strColumnLine;
    std::string m_strRows[3];  // data rows 1 to 3, empty when not given

    // After OK: m_nColumns entries, entry i non-zero when column i+1 is ticked.
    std::vector<int> m_ticks;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// The cells the viewer shows, one row per column (from 1): "Column%ld", the
// name, and the field of data rows 1 to 3. Names and fields are the tokens of
// their line split at blanks and tabs, the names after the leading comment
// marks; tokens past the column count are ignored, missing ones left empty.
std::vector<std::vector<std::string>> columnViewCells(int columns, const std::string& columnLine,
                                                      const std::string (&rows)[3]);

}  // namespace tollivar
