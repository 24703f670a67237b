/*
 * Lays out a modal form for choosing a column and one of nine range tests, and turns the answers
 * into a CellTestParams. The index of the chosen radio button is the key throughout: it selects
 * the boxes that accept input and the test that is built. The values passed to the constructor go
 * to the controls when the dialog opens and come back through the same exchange routine. The
 * caller reads them after the dialog closes, derives the test from them, and can pass them to a
 * new dialog to show it again.
 */
#include "libs/condition/extraction_dialog.h"

#include <optional>

#include <array>
#include <vector>

#include "libs/condition/need_setup.h"
#include <algorithm>
#include <cstdint>
#include "libs/common/number.h"
#include "libs/condition/cell_text.h"

namespace cond {
namespace {

using plat::Ctl;

// Position in this array is the kind number, so it must keep step with the labels, editsOfKind and
// rangeTestOf; the ids themselves are not consecutive.
constexpr std::array<int, 9> kKindRadios = {5001, 5002, 5024, 5003, 5004, 5017, 5015, 5019, 5030};
// Union of everything editsOfKind can return. A box left out here would stay enabled after its
// kind is deselected.
constexpr std::array<int, 13> kParameterEdits = {5005, 5006, 5007, 5025, 5021, 5008, 5009,
                                                 5018, 5022, 5016, 5023, 5020, 5031};

// Where a kind has two boxes, they come in the order lower then upper bound, or a then b. An
// unknown kind, -1 included, has no boxes.
std::vector<int> editsOfKind(int kind) {
    switch (kind) {
    case 0: return {5005};
    case 1: return {5006, 5007};
    case 2: return {5025, 5021};
    case 3: return {5008};
    case 4: return {5009};
    case 5: return {5018, 5022};
    case 6: return {5016, 5023};
    case 7: return {5020};
    case 8: return {5031};
    default: return {};
    }
}

// Built on the first call and shared by every later dialog.
const plat::DialogSpec& sieveronSpec() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "条件提取";
        s.w = 359;
        s.h = 212;
        s.font = "新宋体";
        s.pointSize = 10;
        auto add = [&](int id, Ctl kind, const char* text, int x, int y, int w, int h, uint32_t style = 0) {
            s.controls.push_back(plat::ControlSpec{id, kind, text, x, y, w, h, style});
        };
        add(-1, Ctl::GroupBox, "统计", 7, 5, 345, 64);
        add(-1, Ctl::Static, "列号", 14, 20, 22, 10);
        // The drop-down style also accepts typed text, so the column is exchanged as a string and
        // not as a list index.
        add(5000, Ctl::ComboBox, "", 40, 18, 150, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL);
        add(5026, Ctl::Button, "查看", 290, 17, 52, 14);
        add(-1, Ctl::Static, "个数", 14, 38, 22, 10);
        add(5010, Ctl::Edit, "", 40, 36, 60, 12, plat::ES_READONLY);
        add(-1, Ctl::Static, "最小", 110, 38, 22, 10);
        add(5011, Ctl::Edit, "", 136, 36, 90, 12, plat::ES_READONLY);
        add(-1, Ctl::Static, "最大", 232, 38, 22, 10);
        add(5012, Ctl::Edit, "", 256, 36, 90, 12, plat::ES_READONLY);
        add(-1, Ctl::Static, "平均", 14, 54, 22, 10);
        add(5013, Ctl::Edit, "", 40, 52, 120, 12, plat::ES_READONLY);
        add(-1, Ctl::Static, "标准差", 170, 54, 30, 10);
        add(5014, Ctl::Edit, "", 204, 52, 120, 12, plat::ES_READONLY);
        add(-1, Ctl::GroupBox, "设置值域", 7, 72, 345, 114);
        // The nine kind buttons stand together: one radio group.
        const char* labels[9] = {"小于(<)", "介于(<x<)", "两端(<,>)", "大于(>)", "等于(=)",
                                 "整除(a*k+b)", "行号整除(a*k+b)", "含字符串", "含字符之一"};
        // Radios sit 11 units apart and the parameter boxes follow the same step one unit higher:
        // kind 3 is at 84 + 33 = 117, its box at 116.
        for (int k = 0; k < 9; ++k)
            add(kKindRadios[k], Ctl::Radio, labels[k], 14, 84 + k * 11, 90, 10, k == 0 ? plat::WS_GROUP : 0);
        // WS_GROUP here ends the radio group begun at kind 0.
        add(5005, Ctl::Edit, "", 110, 83, 70, 10, plat::WS_GROUP);
        add(5006, Ctl::Edit, "", 110, 94, 70, 10);
        add(5007, Ctl::Edit, "", 186, 94, 70, 10);
        add(5025, Ctl::Edit, "", 110, 105, 70, 10);
        add(5021, Ctl::Edit, "", 186, 105, 70, 10);
        add(5008, Ctl::Edit, "", 110, 116, 70, 10);
        add(5009, Ctl::Edit, "", 110, 127, 70, 10);
        add(-1, Ctl::Static, "(需为整数)", 186, 128, 52, 10);
        add(5018, Ctl::Edit, "", 110, 138, 70, 10);
        add(5022, Ctl::Edit, "", 186, 138, 70, 10);
        add(5016, Ctl::Edit, "", 110, 149, 70, 10);
        add(5023, Ctl::Edit, "", 186, 149, 70, 10);
        add(5020, Ctl::Edit, "", 110, 160, 146, 10, plat::ES_AUTOHSCROLL);
        add(5031, Ctl::Edit, "", 110, 171, 146, 10, plat::ES_AUTOHSCROLL);
        add(plat::IDOK, Ctl::DefButton, "确定", 150, 192, 60, 14, plat::WS_GROUP);
        add(plat::IDCANCEL, Ctl::Button, "取消", 218, 192, 60, 14);
        add(CSieveronDlg::kMore, Ctl::Button, "更多>>", 286, 192, 60, 14);
        return s;
    }();
    return spec;
}

}  // namespace

// With mark '#' and a space as separator, "##x y" gives "1:x" and "2:y". The first empty name ends
// the list.
std::vector<std::string> columnItems(const std::string& columnLine, char mark, const std::string& seps) {
    std::string_view names = columnLine;
    // A line that is empty or all marks makes the search return npos; the min turns that into
    // removing the whole line, which leaves no items.
    names.remove_prefix(std::min(names.find_first_not_of(mark), names.size()));
    std::vector<std::string> items;
    for (int64_t k = 1;; ++k) {
        std::string_view name = cellOf(names, k, seps);
        if (name.empty()) break;
        items.push_back(tess::formatC("%ld:", static_cast<long>(k)) + std::string(name));
    }
    return items;
}

CellTestParams rangeTestOf(const SieveronDialogValues& v) {
    CellTestParams p;
    // Clamped before narrowing: 4294967297 would otherwise wrap to column 1.
    p.column = static_cast<int>(std::clamp<int64_t>(columnOfChoice(v.column), INT32_MIN, INT32_MAX));
    switch (v.kind) {
    case 0: p.test = CellTest::Less; p.low = v.lessBound; break;
    case 1: p.test = CellTest::Between; p.low = v.betweenLow; p.high = v.betweenHigh; break;
    case 2: p.test = CellTest::Outside; p.low = v.outsideLow; p.high = v.outsideHigh; break;
    case 3: p.test = CellTest::Greater; p.low = v.greaterBound; break;
    case 4: p.test = CellTest::Equal; p.whole = v.equalValue; break;
    case 5: p.test = CellTest::ValueStep; p.stepA = v.valueStepA; p.stepB = v.valueStepB; break;
    case 6: p.test = CellTest::NumberStep; p.stepA = v.rowStepA; p.stepB = v.rowStepB; break;
    case 7: p.test = CellTest::HasText; p.text = v.text; break;
    case 8: p.test = CellTest::HasAnyChar; p.text = v.chars; break;
    default: p.test = CellTest::None; break;
    }
    return p;
}

CSieveronDlg::CSieveronDlg(std::string columnLine, char mark, std::string seps, const SieveronDialogValues& values)
    : plat::Dialog(sieveronSpec()),
      m_columnLine(std::move(columnLine)),
      m_mark(mark),
      m_seps(std::move(seps)),
      m_values(values) {
    // Handlers capture the index k, not the control id, because onKind works on kind numbers.
    for (int k = 0; k < static_cast<int>(kKindRadios.size()); ++k)
        OnCommand(kKindRadios[k], [this, k] { onKind(k); });
    OnCommand(kView, [this] {
        // When the exchange fails the dialog stays open; on success m_values is filled before the
        // caller can read it.
        if (UpdateData(true)) EndDialog(kView);
    });
    // Leaves for the full condition without taking anything from the boxes.
    OnCommand(kMore, [this] { EndDialog(kMore); });
}

namespace {
// Where the user last left the dialog, for as long as this library stays
// loaded; the first showing is centred on the owner as usual.
std::optional<plat::Point> g_lastPosition;
}  // namespace

bool CSieveronDlg::OnInitDialog() {
    for (const std::string& item : columnItems(m_columnLine, m_mark, m_seps)) ComboBoxAt(5000).AddString(item);
    UpdateData(false);
    // Enabled state is not part of the exchange, so it is set here; with kind -1 every parameter
    // box starts disabled.
    onKind(m_values.kind);
    if (g_lastPosition) SetWindowPos(*g_lastPosition);
    // Size and position are settled before recording starts, so the moves made while opening are
    // not taken for the user's.
    m_initialSize = GetClientSize();
    m_recordMoves = true;
    return true;
}

void CSieveronDlg::OnMove(int x, int y) {
    if (m_recordMoves) g_lastPosition = plat::Point{x, y};
}

// A size change ends the recording: what follows is no longer the user
// placing the dialog.
void CSieveronDlg::OnSize(int cx, int cy) {
    // Recording does not resume in this dialog; the position stored so far is kept for the next
    // one.
    if (cx != m_initialSize.cx || cy != m_initialSize.cy) m_recordMoves = false;
}

// One list serves both directions: UpdateData(false) fills the controls, UpdateData(true) reads
// them. Boxes of unchosen kinds take part too, so their numbers survive a round through 查看.
void CSieveronDlg::DoDataExchange(plat::DataExchange& dx) {
    SieveronDialogValues& v = m_values;
    dx.text(5000, v.column);
    dx.int64(5010, v.count);
    dx.dbl(5011, v.minimum);
    dx.dbl(5012, v.maximum);
    dx.dbl(5013, v.mean);
    dx.dbl(5014, v.deviation);
    dx.dbl(5005, v.lessBound);
    dx.dbl(5006, v.betweenLow);
    dx.dbl(5007, v.betweenHigh);
    dx.dbl(5025, v.outsideLow);
    dx.dbl(5021, v.outsideHigh);
    dx.dbl(5008, v.greaterBound);
    dx.int32(5009, v.equalValue);
    dx.int32(5018, v.valueStepA);
    dx.int32(5022, v.valueStepB);
    // The row steps are unsigned, unlike the value steps above; rangeTestOf widens both to 64
    // bits.
    dx.uint32(5016, v.rowStepA);
    dx.uint32(5023, v.rowStepB);
    dx.text(5020, v.text);
    dx.text(5031, v.chars);
    dx.radio(5001, v.kind);
}

void CSieveronDlg::onKind(int kind) {
    // Everything goes off first, so changing from kind 1 to kind 2 disables 5006 and 5007 without
    // remembering the previous kind.
    for (int id : kParameterEdits) EnableItem(id, false);
    for (int id : editsOfKind(kind)) EnableItem(id, true);
}

}  // namespace cond
