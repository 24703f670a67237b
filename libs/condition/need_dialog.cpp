/*
 * Builds and runs the condition window, in which one of 42 kinds is chosen and its parameters are
 * entered. needTemplate lays out the controls from tables indexed by kind; CNeedDlg then fills the
 * column boxes from the header line, greys what the chosen kind or switches do not use, and moves
 * entries to and from m_values in DoDataExchange. The kind number links it all: radio, label,
 * place and parameters must follow the order of NeedKind. The handlers change the look of the
 * window and m_values, and no row is tested here.
 */
#include "libs/condition/need_dialog.h"

#include <array>
#include <vector>

#include "libs/common/number.h"
#include "libs/condition/cell_text.h"
#include "libs/condition/interval_browse.h"

namespace cond {
namespace {

using plat::Ctl;
using plat::ControlSpec;

// The radio button of each kind, in kind order.
constexpr std::array<int, kNeedKindCount> kKindRadios = {
    5049, 5023, 5024, 5025, 5026, 5027, 5037, 5038, 5041, 5042, 5028, 5015, 5085, 5001,
    5002, 5034, 5003, 5004, 5017, 5064, 5068, 5070, 5072, 5069, 5071, 5073, 5030, 5019,
    5074, 5054, 5055, 5056, 5075, 5057, 5060, 5078, 5076, 5062, 5061, 5079, 5077, 5063};

// Every parameter control a kind button can switch; each kind enables its own.
constexpr std::array<int, 32> kParameterControls = {
    5005, 5006, 5007, 5008, 5009, 5010, 5011, 5012, 5013, 5014, 5016, 5018, 5021, 5022, 5029, 5031,
    5035, 5036, 5039, 5040, 5043, 5044, 5045, 5046, 5047, 5048, 5050, 5051, 5065, 5066, 5067, 5086};

// Ids returned here should also stand in kParameterControls, since onKind greys just that list;
// one missing from it would stay enabled after a change of kind. Kinds without parameters of their
// own, such as the text tests, fall to the empty default.
std::vector<int> parametersOfKind(int kind) {
    switch (kind) {
    case kFirstRows: return {5010};
    case kLastRows: return {5011};
    case kSkipFirst: return {5012};
    case kSkipLast: return {5013};
    case kSkipBothEnds: return {5014, 5022};
    case kBothEnds: return {5039, 5040};
    case kFromOn: return {5043, 5044};
    case kUpTo: return {5045, 5046};
    case kBothEndsInclusive: return {5047, 5048};
    case kFromTo: return {5021, 5029};
    case kRowStep: return {5016, 5051};
    case kSmartThinning: return {5086};
    case kLess: return {5005};
    case kBetween: return {5006, 5007};
    case kOutside: return {5035, 5036};
    case kGreater: return {5008};
    case kEqual: return {5009};
    case kValueStep: return {5018, 5050};
    // An interval set needs four controls: the path, the browse button and the two column boxes.
    case kInIntervals: return {5031, 5067, 5065, 5066};
    default: return {};
    }
}

const char* const kKindLabels[kNeedKindCount] = {
    "全部", "取头(Num)", "取尾(Num)", "去头(Num)", "去尾(Num)", "去头尾(Num)", "取两端(Num)",
    "从之后(含)", "从之前(含)", "取两端(Cnt含)", "从到(Cnt含)", "行号整除(a*k+b)", "智能稀疏(N)",
    "小于(<)", "介于(<X<)", "两端(<,>)", "大于(>)", "等于(=)", "整除(a*k+b)", "属区间集",
    "字母开头(A..Z,a..z)", "数字开头(0..9)", "数字型（如-3.14e-7）", "非字母开头", "非数字开头",
    "非数字型", "含字符之一", "含字符串", "属于符串", "相同符串", "不含任何字符(以字符分割)",
    "不含字符串", "不属于符串", "不同符串", "含相同字符", "含字符串", "属于符串", "相等",
    "不含相同字符", "不含字符串", "不属于符串", "不相等"};

// Where each kind's radio sits, in dialog units.
plat::Point radioPlace(int kind) {
    // Kinds stand 18 units apart, and needTemplate puts the edits one unit higher: kind 5 has its
    // radio at y = 110 and its edits at 109.
    if (kind <= kSmartThinning) return {14, 20 + kind * 18};
    // The edits of this block have fixed places in needTemplate, so a change here must be repeated
    // there: kEqual lands at 70 + 4 * 18 = 142, beside edit 5009 at 141.
    if (kind <= kInIntervals) return {216, 70 + (kind - kLess) * 18};
    if (kind <= kDifferentText) {
        // Tests on the left, their negations on the right.
        static const int rowOf[14] = {0, 1, 2, 0, 1, 2, 3, 4, 5, 6, 3, 4, 5, 6};
        // Read together with rowOf, this puts a test and its negation on one line: kInText is
        // index 8, row 5, at (415, 133), and kNotInText is index 12, row 5, at (503, 133).
        static const bool right[14] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
        int i = kind - kBeginsLetter;
        return {right[i] ? 503 : 415, 68 + rowOf[i] * 13};
    }
    // The last eight kinds form two columns of four: kColInText, index 2, stands at (417, 228),
    // and its negation, index 6, at (512, 228).
    int i = kind - kColHasSameChar;
    return {i < 4 ? 417 : 512, 200 + (i % 4) * 14};
}

plat::DialogSpec needTemplate() {
    plat::DialogSpec s;
    s.caption = "条件设置";
    s.w = 614;
    s.h = 292;
    s.font = "新宋体";
    s.pointSize = 10;
    auto add = [&](int id, Ctl kind, const char* text, int x, int y, int w, int h, uint32_t style = 0) {
        s.controls.push_back(ControlSpec{id, kind, text, x, y, w, h, style});
    };
    add(-1, Ctl::GroupBox, "行号(正文)", 7, 7, 196, 256);
    add(-1, Ctl::GroupBox, "行值", 208, 7, 196, 256);
    add(-1, Ctl::GroupBox, "行符", 409, 7, 198, 160);
    add(-1, Ctl::GroupBox, "行符比", 409, 170, 198, 93);
    // The 42 kind buttons stand together: one radio group, the kind its index.
    for (int kind = 0; kind < kNeedKindCount; ++kind) {
        plat::Point p = radioPlace(kind);
        int w = kind <= kSmartThinning ? 80 : kind <= kInIntervals ? 72 : kind <= kDifferentText ? 102 : 88;
        add(kKindRadios[kind], Ctl::Radio, kKindLabels[kind], p.x, p.y, w, 10,
            kind == 0 ? plat::WS_GROUP | plat::WS_TABSTOP : 0);
    }
    // Row-number parameters beside their buttons.
    const int firstEdit[13] = {0, 5010, 5011, 5012, 5013, 5014, 5039, 5043, 5045, 5047, 5021, 5016, 5086};
    // Indexed by kind like firstEdit; 0 means the kind has no second number and no edit is made.
    const int secondEdit[13] = {0, 0, 0, 0, 0, 5022, 5040, 5044, 5046, 5048, 5029, 5051, 0};
    for (int kind = 1; kind <= kSmartThinning; ++kind) {
        int y = 19 + kind * 18;
        // The first pass also closes the radio group, since WS_GROUP begins a new one right after
        // the last kind button.
        add(firstEdit[kind], Ctl::Edit, "", 96, y, 48, 12, plat::WS_GROUP);
        if (secondEdit[kind]) add(secondEdit[kind], Ctl::Edit, "", 150, y, 48, 12);
    }
    // Row value.
    add(-1, Ctl::Static, "列号", 216, 20, 22, 10);
    add(5000, Ctl::ComboBox, "", 240, 18, 156, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL);
    add(5032, Ctl::CheckBox, "表达式", 216, 36, 44, 10);
    add(5033, Ctl::Edit, "", 262, 35, 134, 12);
    add(5052, Ctl::CheckBox, "以字符长度计", 216, 52, 80, 10);
    add(5005, Ctl::Edit, "", 290, 69, 50, 12);
    add(5006, Ctl::Edit, "", 290, 87, 50, 12);
    add(5007, Ctl::Edit, "", 346, 87, 50, 12);
    add(5035, Ctl::Edit, "", 290, 105, 50, 12);
    add(5036, Ctl::Edit, "", 346, 105, 50, 12);
    add(5008, Ctl::Edit, "", 290, 123, 50, 12);
    add(5009, Ctl::Edit, "", 290, 141, 50, 12);
    add(-1, Ctl::Static, "(需为整数)", 346, 143, 52, 10);
    add(5018, Ctl::Edit, "", 290, 159, 50, 12);
    add(5050, Ctl::Edit, "", 346, 159, 50, 12);
    add(5031, Ctl::Edit, "", 216, 194, 140, 12, plat::ES_AUTOHSCROLL);
    add(5067, Ctl::Button, "浏览", 360, 193, 36, 14);
    add(-1, Ctl::Static, "V1", 216, 214, 12, 10);
    add(5065, Ctl::ComboBox, "", 230, 212, 70, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL);
    add(-1, Ctl::Static, "V2", 306, 214, 12, 10);
    add(5066, Ctl::ComboBox, "", 320, 212, 76, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL);
    // Row text.
    add(-1, Ctl::Static, "列号", 417, 20, 22, 10);
    add(5053, Ctl::ComboBox, "", 440, 18, 80, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL);
    add(5080, Ctl::CheckBox, "整行计", 530, 20, 70, 10);
    add(5081, Ctl::CheckBox, "副列号", 417, 36, 40, 10);
    add(5082, Ctl::ComboBox, "", 460, 34, 60, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL);
    // Begins a second radio group of two buttons, so their index is counted apart from the kind;
    // the WS_GROUP on the label after them ends it.
    add(5083, Ctl::Radio, "并(&&)", 525, 36, 38, 10, plat::WS_GROUP);
    add(5084, Ctl::Radio, "或(|)", 566, 36, 36, 10);
    add(-1, Ctl::Static, "符串", 417, 52, 22, 10, plat::WS_GROUP);
    add(5020, Ctl::Edit, "", 440, 50, 160, 12, plat::ES_AUTOHSCROLL);
    // Text comparison.
    add(-1, Ctl::Static, "列号X", 417, 183, 26, 10);
    add(5058, Ctl::ComboBox, "", 445, 181, 58, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL);
    add(-1, Ctl::Static, "列号Y", 510, 183, 26, 10);
    add(5059, Ctl::ComboBox, "", 538, 181, 62, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL);
    add(plat::IDOK, Ctl::DefButton, "确定", 480, 270, 58, 16, plat::WS_GROUP);
    add(plat::IDCANCEL, Ctl::Button, "取消", 545, 270, 58, 16);
    return s;
}

// The table is built at the first call and then shared by later windows.
const plat::DialogSpec& needSpec() {
    static const plat::DialogSpec spec = needTemplate();
    return spec;
}

}  // namespace

CNeedDlg::CNeedDlg(std::string columnLine, char mark, std::string seps)
    : plat::Dialog(needSpec()), m_columnLine(std::move(columnLine)), m_mark(mark), m_seps(std::move(seps)) {
    // A handler captures its kind by value and so does not depend on the loop variable later.
    for (int kind = 0; kind < kNeedKindCount; ++kind)
        OnCommand(kKindRadios[kind], [this, kind] { onKind(kind); });
    OnCommand(5032, [this] { onExpressionSwitch(); });
    // This switch greys nothing; the click just brings m_values up to date.
    OnCommand(5052, [this] { UpdateData(true); });
    OnCommand(5080, [this] { onWholeRowSwitch(); });
    OnCommand(5081, [this] { onSecondarySwitch(); });
    OnCommand(5067, [this] { onBrowse(); });
}

bool CNeedDlg::OnInitDialog() {
    std::string_view names = m_columnLine;
    // Drops the leading mark characters, so that with mark '#' the line "##id" starts at "id". For
    // a line of marks alone, or an empty one, find_first_not_of gives npos, and min turns that
    // into the full length, which remove_prefix can take.
    names.remove_prefix(std::min(names.find_first_not_of(m_mark), names.size()));
    for (int64_t k = 1;; ++k) {
        std::string_view name = cellOf(names, k, m_seps);
        // The first empty name ends the list, whether the line is used up or a name is blank.
        if (name.empty()) break;
        std::string item = tess::formatC("%ld:", static_cast<long>(k)) + std::string(name);
        // The five boxes offer the same columns as "k:name". 5065 and 5066 are left out because
        // their columns come from the interval file and are filled by onBrowse.
        for (int id : {5000, 5053, 5058, 5059, 5082}) ComboBoxAt(id).AddString(item);
    }
    UpdateData(false);
    // Parameters start greyed; onKind opens those of a kind when its button is clicked.
    for (int id : kParameterControls) EnableItem(id, false);
    for (int id : {5033, 5082, 5083, 5084}) EnableItem(id, false);
    return true;
}

// Runs in both directions: UpdateData(false) shows m_values in the controls, UpdateData(true)
// reads them back. A new control needs its line here, or its entry never reaches m_values.
void CNeedDlg::DoDataExchange(plat::DataExchange& dx) {
    NeedDialogValues& v = m_values;
    dx.uint32(5010, v.firstRows);
    dx.uint32(5011, v.lastRows);
    dx.uint32(5012, v.skipFirst);
    dx.uint32(5013, v.skipLast);
    dx.uint32(5014, v.skipBothHead);
    dx.uint32(5022, v.skipBothTail);
    dx.uint32(5021, v.fromToFirst);
    dx.uint32(5029, v.fromToLast);
    dx.uint32(5016, v.rowStepA);
    dx.uint32(5039, v.bothEndsHead);
    dx.uint32(5043, v.fromOnStart);
    dx.uint32(5044, v.fromOnCount);
    dx.uint32(5045, v.upToEnd);
    dx.uint32(5047, v.bothEndsInclHead);
    dx.uint32(5048, v.bothEndsInclFrom);
    dx.uint32(5051, v.rowStepB);
    dx.uint32(5086, v.thinningTarget);
    dx.int32(5040, v.bothEndsTail);
    dx.int32(5046, v.upToCount);
    dx.int32(5009, v.equalValue);
    dx.int32(5018, v.valueStepA);
    dx.int32(5050, v.valueStepB);
    dx.dbl(5005, v.lessBound);
    dx.dbl(5006, v.betweenLow);
    dx.dbl(5007, v.betweenHigh);
    dx.dbl(5008, v.greaterBound);
    dx.dbl(5035, v.outsideLow);
    dx.dbl(5036, v.outsideHigh);
    dx.text(5020, v.text);
    dx.text(5031, v.intervalPath);
    dx.text(5033, v.expression);
    dx.text(5000, v.valueColumn);
    dx.text(5053, v.textColumn);
    dx.text(5058, v.columnX);
    dx.text(5059, v.columnY);
    dx.text(5065, v.lowerColumn);
    dx.text(5066, v.upperColumn);
    dx.text(5082, v.secondColumn);
    // The check exchange works on int while the values are flags, so the four go through local
    // copies.
    int useExpression = v.useExpression, byLength = v.byLength, wholeRow = v.wholeRow, secondary = v.secondary;
    dx.check(5032, useExpression);
    dx.check(5052, byLength);
    dx.check(5080, wholeRow);
    dx.check(5081, secondary);
    // Gives the index in the group that starts at 5049, which equals the NeedKind because the
    // buttons were created in kind order.
    dx.radio(5049, v.kind);
    dx.radio(5083, v.combine);
    // The flags are written back just after a complete read; when showing values or after a failed
    // entry they keep what they had.
    if (dx.saving && !dx.failed()) {
        v.useExpression = useExpression == plat::BST_CHECKED;
        v.byLength = byLength == plat::BST_CHECKED;
        v.wholeRow = wholeRow == plat::BST_CHECKED;
        v.secondary = secondary == plat::BST_CHECKED;
    }
}

void CNeedDlg::onKind(int kind) {
    for (int id : kParameterControls) EnableItem(id, false);
    for (int id : parametersOfKind(kind)) EnableItem(id, true);
}

void CNeedDlg::onExpressionSwitch() {
    UpdateData(true);
    // The state comes from the button and not from m_values, so the controls switch correctly even
    // if the exchange above failed on some other entry.
    bool on = IsDlgButtonChecked(5032) == plat::BST_CHECKED;
    EnableItem(5033, on);
    // An expression replaces the column as the source of the value, so the column box and the
    // length switch close when it is on and open again when it is off.
    EnableItem(5000, !on);
    EnableItem(5052, !on);
}

void CNeedDlg::onWholeRowSwitch() {
    bool whole = IsDlgButtonChecked(5080) == plat::BST_CHECKED;
    // Whole row and second column exclude each other. The uncheck has to come before UpdateData,
    // or m_values would still hold the second column as chosen.
    if (whole) CheckDlgButton(5081, plat::BST_UNCHECKED);
    EnableItem(5053, !whole);
    EnableItem(5081, !whole);
    UpdateData(true);
    // Called directly so that 5082, 5083 and 5084 follow the uncheck made here by code.
    onSecondarySwitch();
}

void CNeedDlg::onSecondarySwitch() {
    bool on = IsDlgButtonChecked(5081) == plat::BST_CHECKED;
    for (int id : {5082, 5083, 5084}) EnableItem(id, on);
}

void CNeedDlg::onBrowse() {
    // Saves what has been typed so far. The UpdateData(false) below rewrites the controls from
    // m_values, and without this step it would put older values over newer entries. If an entry
    // cannot be read, no file is asked for.
    if (!UpdateData(true)) return;
    if (auto path = browseIntervalFile(*this, 5065, 5066)) {
        // Reached only when a file was chosen and opened; otherwise the old path stays.
        m_values.intervalPath = *path;
        UpdateData(false);
    }
}

}  // namespace cond
