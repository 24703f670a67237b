/*
 * Runs the FIND window: the controls come from one table, the entries become a cell test, and the
 * file is searched for a line that passes. Control runs from a button through UpdateData into
 * m_values, then to search, which opens the file, converts m_values with findTestOf and reports a
 * line, 0 or -1, and last to a message box or the host. 下一个 first asks the host for the row to
 * start from, and the host answers by sending WM_GOTO_ROW back to this window. The kind number, 0
 * to 7, ties radios, edits and tests together.
 */
#include "libs/condition/find_dialog.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/condition/need_setup.h"
#include "libs/condition/row_messages.h"
#include "libs/platform/message_box.h"
#include "libs/reader/data_reader.h"

namespace cond {
namespace {

using plat::Ctl;

// The index here is the kind. The labels in findSpec, editsOfKind and findTestOf use the same
// order, so a moved or added entry must change in those places too.
constexpr std::array<int, 8> kKindRadios = {5001, 5002, 5003, 5004, 5017, 5015, 5019, 5030};
// The closing 0 is no control; the loops over this array skip it.
constexpr std::array<int, 12> kParameterEdits = {5005, 5006, 5007, 5008, 5009, 5018,
                                                 5023, 5016, 5024, 5020, 5031, 0};

std::vector<int> editsOfKind(int kind) {
    switch (kind) {
    case 0: return {5005};
    case 1: return {5006, 5007};
    case 2: return {5008};
    case 3: return {5009};
    case 4: return {5018, 5023};
    case 5: return {5016, 5024};
    case 6: return {5020};
    case 7: return {5031};
    default: return {};
    }
}

const plat::DialogSpec& findSpec() {
    static const plat::DialogSpec spec = [] {
        plat::DialogSpec s;
        s.caption = "FIND";
        s.w = 195;
        s.h = 196;
        s.font = "新宋体";
        s.pointSize = 10;
        auto add = [&](int id, Ctl kind, const char* text, int x, int y, int w, int h, uint32_t style = 0) {
            s.controls.push_back(plat::ControlSpec{id, kind, text, x, y, w, h, style});
        };
        add(-1, Ctl::Static, "列号", 8, 10, 22, 10);
        add(5000, Ctl::ComboBox, "", 34, 8, 153, 100, plat::CBS_DROPDOWN | plat::WS_VSCROLL);
        const char* labels[8] = {"小于", "介于", "大于", "等于", "整除(a*k+b)", "行号整除(a*k+b)", "含字符串",
                                 "含字符之一"};
        // The eight kind buttons stand together: one radio group.
        for (int k = 0; k < 8; ++k)
            add(kKindRadios[k], Ctl::Radio, labels[k], 8, 28 + k * 17, 76, 10, k == 0 ? plat::WS_GROUP : 0);
        // WS_GROUP on this first edit ends the radio group begun at kind 0. The edits sit at y =
        // 27 + 17k beside radio k: kind 3 has its radio at 79 and edit 5009 at 78.
        add(5005, Ctl::Edit, "", 88, 27, 48, 12, plat::WS_GROUP);
        add(5006, Ctl::Edit, "", 88, 44, 48, 12);
        add(5007, Ctl::Edit, "", 140, 44, 48, 12);
        add(5008, Ctl::Edit, "", 88, 61, 48, 12);
        add(5009, Ctl::Edit, "", 88, 78, 48, 12);
        add(-1, Ctl::Static, "(需为整数)", 140, 80, 50, 10);
        add(5018, Ctl::Edit, "", 88, 95, 48, 12);
        add(5023, Ctl::Edit, "", 140, 95, 48, 12);
        add(5016, Ctl::Edit, "", 88, 112, 48, 12);
        add(5024, Ctl::Edit, "", 140, 112, 48, 12);
        add(5020, Ctl::Edit, "", 88, 129, 100, 12, plat::ES_AUTOHSCROLL);
        add(5031, Ctl::Edit, "", 88, 146, 100, 12, plat::ES_AUTOHSCROLL);
        add(5021, Ctl::Button, "查找", 8, 172, 54, 16, plat::WS_GROUP);
        add(5022, Ctl::Button, "下一个", 70, 172, 54, 16);
        add(plat::IDCANCEL, Ctl::Button, "关闭", 134, 172, 54, 16);
        return s;
    }();
    return spec;
}

}  // namespace

CellTestParams findTestOf(const FindDialogValues& v) {
    CellTestParams p;
    // Clamping keeps a column too large for int too large. A plain cast would wrap: 4294967298
    // would become column 2 and test the wrong cells, while clamped it is 2147483647.
    p.column = static_cast<int>(std::clamp<int64_t>(columnOfChoice(v.column), INT_MIN, INT_MAX));
    switch (v.kind) {
    case 0: p.test = CellTest::Less; p.low = v.lessBound; break;
    case 1: p.test = CellTest::Between; p.low = v.betweenLow; p.high = v.betweenHigh; break;
    case 2: p.test = CellTest::Greater; p.low = v.greaterBound; break;
    case 3: p.test = CellTest::Equal; p.whole = v.equalValue; break;
    case 4: p.test = CellTest::ValueStep; p.stepA = v.valueStepA; p.stepB = v.valueStepB; break;
    case 5: p.test = CellTest::NumberStep; p.stepA = v.lineStepA; p.stepB = v.lineStepB; break;
    case 6: p.test = CellTest::HasText; p.text = v.text; break;
    case 7: p.test = CellTest::HasAnyChar; p.text = v.chars; break;
    default: p.test = CellTest::None; break;
    }
    return p;
}

CFindNeedDlg::CFindNeedDlg(std::string path, plat::HWND host)
    : plat::Dialog(findSpec()), m_path(std::move(path)), m_host(host) {
    // k is captured by value, so a handler keeps its own kind after the loop has moved on.
    for (int k = 0; k < static_cast<int>(kKindRadios.size()); ++k)
        OnCommand(kKindRadios[k], [this, k] { onKind(k); });
    OnCommand(5021, [this] { onFind(); });
    OnCommand(5022, [this] { onFindNext(); });
    // WM_GOTO_ROW has two directions: sent to the host it means jump to this row, received here it
    // is the host's answer to WM_QUERY_ROW.
    OnMessage(WM_GOTO_ROW, [this](uintptr_t wParam, intptr_t) {
        // An unsigned value above INT64_MAX would turn negative in the cast, so it is capped
        // first.
        m_answer = static_cast<int64_t>(std::min<uintptr_t>(wParam, INT64_MAX));
        m_answered = true;
        return intptr_t{1};
    });
}

bool CFindNeedDlg::OnInitDialog() {
    UpdateData(false);
    for (int id : kParameterEdits)
        if (id) EnableItem(id, false);
    // The window opens whether or not the columns can be named.
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        plat::MessageBox("Not Find Penwold!", "", plat::MB_OK, this);
        return true;
    }
    // Declared after the library holder and so destroyed before it: the reader goes while the
    // library that made it is still held. search relies on the same order.
    ReaderHolder<IDataReader> reader(create());
    if (!reader || !reader->Open(m_path.c_str())) {
        plat::MessageBox("Open File Failed!", "", plat::MB_OK, this);
        return true;
    }
    const int names = reader->GetHeaderFieldCount();
    // The header is split before the loop reads its fields, which count from 1 as the columns do.
    reader->SplitHeader();
    for (int k = 1; k <= names; ++k)
        ComboBoxAt(5000).AddString(tess::formatC("%ld:%s", static_cast<long>(k), reader->GetField(k)));
    return true;
}

void CFindNeedDlg::DoDataExchange(plat::DataExchange& dx) {
    FindDialogValues& v = m_values;
    dx.text(5000, v.column);
    dx.dbl(5005, v.lessBound);
    dx.dbl(5006, v.betweenLow);
    dx.dbl(5007, v.betweenHigh);
    dx.dbl(5008, v.greaterBound);
    dx.int32(5009, v.equalValue);
    dx.int32(5018, v.valueStepA);
    dx.int32(5023, v.valueStepB);
    dx.int32(5016, v.lineStepA);
    dx.int32(5024, v.lineStepB);
    dx.text(5020, v.text);
    dx.text(5031, v.chars);
    // The value is the position in the group that begins at 5001, which is why the radios must be
    // created in kind order.
    dx.radio(5001, v.kind);
}

// Greys the edits of the previous kind first, so that just those of the new kind stay open.
void CFindNeedDlg::onKind(int kind) {
    for (int id : kParameterEdits)
        if (id) EnableItem(id, false);
    for (int id : editsOfKind(kind)) EnableItem(id, true);
}

// Works on m_values as last exchanged, so a caller must run UpdateData(true) first. A missing
// library, a failed open and a read error without a hit all give -1; a line found before a read
// error is still returned.
int64_t CFindNeedDlg::search(int64_t startLine) {
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) return -1;
    ReaderHolder<IDataReader> reader(create());
    if (!reader || !reader->Open(m_path.c_str())) return -1;
    const int64_t line = findPassingLine(*reader.get(), findTestOf(m_values), startLine);
    // Nothing found in the part that could be read is no answer for the file.
    return line == 0 && reader->ReadFailed() ? -1 : line;
}

void CFindNeedDlg::sendToHost(uint32_t message, uintptr_t wParam) {
    // A host window that has gone away simply gets nothing.
    if (plat::Dialog* host = plat::Dialog::FromHandle(m_host)) host->SendMessage(message, wParam, 0);
}

void CFindNeedDlg::onFind() {
    if (!UpdateData(true)) return;
    int64_t line = search(0);
    if (line < 0)
        plat::MessageBox("打开文件失败!", "", plat::MB_OK, this);
    else if (line == 0)
        plat::MessageBox("未找到!", "", plat::MB_OK, this);
    else
        sendToHost(WM_GOTO_ROW, static_cast<uintptr_t>(line));
}

void CFindNeedDlg::onFindNext() {
    if (!UpdateData(true)) return;
    // Cleared before the question, so that an answer from an earlier click cannot pass for a new
    // one. The host has to answer while sendToHost is still running, because the flag is tested
    // right after it.
    m_answered = false;
    sendToHost(WM_QUERY_ROW, reinterpret_cast<uintptr_t>(GetSafeHwnd()));
    // Without an answer (the host has gone) the search starts at the top.
    int64_t line = search(m_answered ? m_answer : 0);
    if (line < 0)
        plat::MessageBox("打开文件失败!", "", plat::MB_OK, this);
    else if (line == 0)
        plat::MessageBox("到达文件尾!", "", plat::MB_OK, this);
    else
        sendToHost(WM_GOTO_ROW, static_cast<uintptr_t>(line));
}

}  // namespace cond
