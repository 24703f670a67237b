/*
 * Builds the dialogs for the plane turn and the three-axis turn and converts their fields into
 * NormalizeParams and OrthogoParams. Each dialog passes its template and combo ids to the base
 * class, which fills the combos when the dialog opens; DoDataExchange then moves values between
 * controls and members, and params() reads the members after OK. In the three-axis dialog,
 * parallel id arrays tie the layout, the enabling and the exchange together, and two checks switch
 * between column combos and typed constants.
 */
#include "plugins/convert/rotation_dialogs.h"

#include "libs/common/command.h"

namespace varnesk {
namespace {

using plat::Ctl;

// Index 0, 1, 2 stands for x, y, z in all four arrays, in the template's rows and in the members.
// The order has to stay the same, because orthogo passes the angles on by index as a, b and c.
constexpr std::array<int, 3> kAngleCombos{IDC_ORTHO_AX, IDC_ORTHO_AY, IDC_ORTHO_AZ};
constexpr std::array<int, 3> kAngleValues{IDC_ORTHO_AX_VALUE, IDC_ORTHO_AY_VALUE, IDC_ORTHO_AZ_VALUE};
constexpr std::array<int, 3> kVectorCombos{IDC_ORTHO_VX, IDC_ORTHO_VY, IDC_ORTHO_VZ};
constexpr std::array<int, 3> kVectorValues{IDC_ORTHO_VX_VALUE, IDC_ORTHO_VY_VALUE, IDC_ORTHO_VZ_VALUE};

// Keeps the order of the texts, so entry i of the result belongs to axis i.
std::array<int, 3> columnsOf(const std::array<std::string, 3>& texts) {
    return {tess::columnFromPickerText(texts[0]), tess::columnFromPickerText(texts[1]),
            tess::columnFromPickerText(texts[2])};
}

plat::DialogSpec normalizeTemplate() {
    plat::DialogSpec s;
    s.caption = "NORMALIZE";
    s.w = 200;
    s.h = 106;
    s.controls = {
        {-1, Ctl::Static, "序列E(X)", 7, 10, 40, 10},
        {IDC_NORM_EAST, Ctl::ComboBox, "", 50, 8, 143, 120, kColumnCombo},
        {-1, Ctl::Static, "序列N(Y)", 7, 28, 40, 10},
        {IDC_NORM_NORTH, Ctl::ComboBox, "", 50, 26, 143, 120, kColumnCombo},
        {-1, Ctl::Static, "方位K", 7, 46, 40, 10},
        {IDC_NORM_AZIMUTH, Ctl::ComboBox, "", 50, 44, 143, 120, kColumnCombo},
        {IDC_NORM_DEGREES, Ctl::CheckBox, "度(o)->弧度(rad)", 7, 64, 86, 10},
        {IDC_INVERSE, Ctl::CheckBox, "逆变换(XY->EN)", 100, 64, 86, 10},
        {plat::IDOK, Ctl::DefButton, "确定", 86, 86, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 143, 86, 50, 14},
    };
    return s;
}

plat::DialogSpec orthogoTemplate() {
    plat::DialogSpec s;
    s.caption = "ORTHOGO";
    s.w = 260;
    s.h = 166;
    const char* angles[3] = {"Ax", "Ay", "Az"};
    const char* vector[3] = {"Vx", "Vy", "Vz"};
    for (int i = 0; i < 3; ++i) {
        // The angle rows stand at y 10, 28 and 46; the vector rows further down use the same step
        // of 18 from 68.
        const int y = 10 + 18 * i;
        s.controls.push_back({-1, Ctl::Static, angles[i], 7, y + 2, 14, 10});
        s.controls.push_back({kAngleCombos[size_t(i)], Ctl::ComboBox, "", 24, y, 120, 120, kColumnCombo});
        // The constant fields start disabled to match a check that starts clear; the combo beside
        // each one starts enabled.
        s.controls.push_back({kAngleValues[size_t(i)], Ctl::Edit, "", 150, y, 60, 12, kStartsDisabled});
    }
    // At y 30 the check sits beside the middle row, as one check governs all three angles.
    s.controls.push_back({IDC_ORTHO_ANGLES_CONST, Ctl::CheckBox, "取常值", 216, 30, 40, 10});
    for (int i = 0; i < 3; ++i) {
        const int y = 68 + 18 * i;
        s.controls.push_back({-1, Ctl::Static, vector[i], 7, y + 2, 14, 10});
        s.controls.push_back({kVectorCombos[size_t(i)], Ctl::ComboBox, "", 24, y, 120, 120, kColumnCombo});
        s.controls.push_back({kVectorValues[size_t(i)], Ctl::Edit, "", 150, y, 60, 12, kStartsDisabled});
    }
    s.controls.push_back({IDC_ORTHO_VECTOR_CONST, Ctl::CheckBox, "取常值", 216, 88, 40, 10});
    s.controls.push_back({IDC_ORTHO_DEGREES, Ctl::CheckBox, "度(o)->弧度(rad)", 7, 126, 86, 10});
    s.controls.push_back({IDC_INVERSE, Ctl::CheckBox, "逆变换(XYZ->ENR)", 100, 126, 90, 10});
    s.controls.push_back({plat::IDOK, Ctl::DefButton, "确定", 146, 146, 50, 14});
    s.controls.push_back({plat::IDCANCEL, Ctl::Button, "取消", 203, 146, 50, 14});
    return s;
}

}  // namespace

// All three combos are handed over for filling, the azimuth being a column like the two
// coordinates.
CNormalizeDlg::CNormalizeDlg(const std::string& columnLine)
    : CConversionDlg(normalizeTemplate(), columnLine, {IDC_NORM_EAST, IDC_NORM_NORTH, IDC_NORM_AZIMUTH}) {}

void CNormalizeDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.text(IDC_NORM_EAST, m_strEast);
    dx.text(IDC_NORM_NORTH, m_strNorth);
    dx.text(IDC_NORM_AZIMUTH, m_strAzimuth);
    dx.check(IDC_NORM_DEGREES, m_nDegrees);
    dx.check(IDC_INVERSE, m_nInverse);
}

// Filled by position, so the order has to follow the fields of NormalizeParams: east, north,
// azimuth, then degrees and inverse.
NormalizeParams CNormalizeDlg::params() const {
    return NormalizeParams{tess::columnFromPickerText(m_strEast), tess::columnFromPickerText(m_strNorth),
                           tess::columnFromPickerText(m_strAzimuth), ticked(m_nDegrees), ticked(m_nInverse)};
}

COrthogoDlg::COrthogoDlg(const std::string& columnLine)
    : CConversionDlg(orthogoTemplate(), columnLine,
                     {IDC_ORTHO_AX, IDC_ORTHO_AY, IDC_ORTHO_AZ, IDC_ORTHO_VX, IDC_ORTHO_VY, IDC_ORTHO_VZ}) {
    // The toggle acts on clicks only, so the state at opening comes from the template. The braced
    // iterator pairs make vectors of the three ids.
    ToggleWithCheck(IDC_ORTHO_ANGLES_CONST, {kAngleValues.begin(), kAngleValues.end()},
                    {kAngleCombos.begin(), kAngleCombos.end()});
    // A toggle of its own, so the vector can be typed while the angles still come from columns.
    ToggleWithCheck(IDC_ORTHO_VECTOR_CONST, {kVectorValues.begin(), kVectorValues.end()},
                    {kVectorCombos.begin(), kVectorCombos.end()});
}

// Combos and constant fields are both exchanged whatever the checks say; which of them counts is
// decided later by the flags.
void COrthogoDlg::DoDataExchange(plat::DataExchange& dx) {
    for (size_t i = 0; i < 3; ++i) {
        dx.text(kAngleCombos[i], m_strAngles[i]);
        dx.dbl(kAngleValues[i], m_dAngles[i]);
        dx.text(kVectorCombos[i], m_strVector[i]);
        dx.dbl(kVectorValues[i], m_dVector[i]);
    }
    dx.check(IDC_ORTHO_ANGLES_CONST, m_nConstAngles);
    dx.check(IDC_ORTHO_VECTOR_CONST, m_nConstVector);
    dx.check(IDC_ORTHO_DEGREES, m_nDegrees);
    dx.check(IDC_INVERSE, m_nInverse);
}

// Hands over column numbers and constants side by side. orthogo looks at constantAngles and
// constantVector and uses one source for each group.
OrthogoParams COrthogoDlg::params() const {
    OrthogoParams p;
    p.angleColumns = columnsOf(m_strAngles);
    p.angleConstants = m_dAngles;
    p.constantAngles = ticked(m_nConstAngles);
    p.vectorColumns = columnsOf(m_strVector);
    p.vectorConstants = m_dVector;
    p.constantVector = ticked(m_nConstVector);
    p.degrees = ticked(m_nDegrees);
    p.inverse = ticked(m_nInverse);
    return p;
}

}  // namespace varnesk
