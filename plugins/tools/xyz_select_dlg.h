#pragma once
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/tools/xyz_charts.h"

namespace gristane {

// CXYZSelectDlg: the modal choice of a data file and its X, Y and Z columns
// for the charts of three columns.
enum XYZSelectItem {
    IDC_XYZ_PATH = 7035,
    IDC_XYZ_BROWSE = 7036,
    IDC_XYZ_X = 7054,
    IDC_XYZ_Y = 7055,
    IDC_XYZ_Z = 7056,
};

class CXYZSelectDlg : public plat::Dialog {
public:
    CXYZSelectDlg();
    void DoDataExchange(plat::DataExchange& dx) override;

    std::string m_path;
    std::string m_x, m_y, m_z;
};

// Asks for the file and its columns and draws the chart of kind; false on
// Cancel or a failure (already said).
bool askAndDrawThreeColumns(XYZChart kind);

}  // namespace gristane
