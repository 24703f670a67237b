#pragma once
// A small dialog with one control of each kind the modules use most, shared
// by the dialog and control tests.
#include "libs/platform/dialog.h"
#include "libs/platform/message_box.h"

namespace tst {

enum : int {
    IDC_NAME = 1001,
    IDC_COUNT = 1002,
    IDC_RATIO = 1003,
    IDC_LIST = 1004,
    IDC_COMBO = 1005,
    IDC_CHECK = 1006,
    IDC_RADIO1 = 1007,
    IDC_RADIO2 = 1008,
    IDC_ASK = 1009,
    IDC_STATUS = 1010,
    IDC_LABEL = 1011,
    IDC_OTHER1 = 1012,
    IDC_OTHER2 = 1013,
    IDC_PICK = 1014,
    IDC_VIEW = 1015,
};

inline const plat::DialogSpec& testSpec() {
    using plat::Ctl;
    static const plat::DialogSpec spec{
        "测试", 240, 160, "宋体", 9, plat::DS_ACCEPTFILES,
        {
            {IDC_NAME, Ctl::Edit, "", 10, 10, 100, 12},
            {IDC_COUNT, Ctl::Edit, "", 10, 26, 40, 12},
            {IDC_RATIO, Ctl::Edit, "", 60, 26, 40, 12},
            {IDC_LIST, Ctl::ListBox, "", 120, 10, 110, 60, plat::LBS_EXTENDEDSEL | plat::LBS_NOTIFY | plat::WS_HSCROLL | plat::ACCEPT_FILES},
            {IDC_COMBO, Ctl::ComboBox, "", 10, 42, 100, 80, plat::CBS_DROPDOWN},
            {IDC_CHECK, Ctl::CheckBox, "检查", 10, 58, 60, 10},
            {IDC_RADIO1, Ctl::Radio, "甲", 10, 72, 30, 10, plat::WS_GROUP},
            {IDC_RADIO2, Ctl::Radio, "乙", 45, 72, 30, 10},
            {IDC_LABEL, Ctl::Static, "其他", 80, 72, 20, 10},
            {IDC_OTHER1, Ctl::Radio, "丙", 100, 72, 30, 10},
            {IDC_OTHER2, Ctl::Radio, "丁", 135, 72, 30, 10},
            {IDC_ASK, Ctl::Button, "询问", 10, 90, 40, 14},
            {IDC_STATUS, Ctl::Edit, "", 60, 90, 60, 12, plat::ES_READONLY},
            {IDC_PICK, Ctl::ComboBox, "", 130, 90, 60, 80, plat::CBS_DROPDOWNLIST},
            {IDC_VIEW, Ctl::ListView, "", 10, 108, 120, 30, plat::LVS_REPORT},
            {plat::IDOK, Ctl::DefButton, "确定", 140, 140, 40, 14},
            {plat::IDCANCEL, Ctl::Button, "取消", 190, 140, 40, 14},
        }};
    return spec;
}

class TestDialog : public plat::Dialog {
public:
    std::string name = "start";
    uint32_t count = 5;
    double ratio = 0.5;
    int check = 0;
    int radio = 0;
    int combo = -1;
    int askResult = 0;
    int selChanges = 0;
    int editChanges = 0;
    std::vector<std::string> dropped;

    explicit TestDialog(plat::Dialog* parent = nullptr) : plat::Dialog(testSpec(), parent) {
        OnCommand(IDC_ASK, [this] {
            askResult = plat::MessageBox("继续吗?", "询问", plat::MB_YESNO | plat::MB_ICONQUESTION, this);
            SetDlgItemText(IDC_STATUS, askResult == plat::IDYES ? "yes" : "no");
        });
        OnNotify(IDC_LIST, plat::Notify::SelChange, [this] { ++selChanges; });
        OnNotify(IDC_NAME, plat::Notify::EditChange, [this] { ++editChanges; });
    }

    bool OnInitDialog() override {
        for (const char* s : {"one", "two", "three"}) ComboBoxAt(IDC_COMBO).AddString(s);
        for (const char* s : {"north", "east", "south"}) ComboBoxAt(IDC_PICK).AddString(s);
        for (const char* s : {"row 1", "row 2", "row 3", "row 4", "row 5"}) ListBoxAt(IDC_LIST).AddString(s);
        UpdateData(false);
        return true;
    }

    void DoDataExchange(plat::DataExchange& dx) override {
        dx.text(IDC_NAME, name);
        dx.uint32(IDC_COUNT, count);
        dx.dbl(IDC_RATIO, ratio);
        dx.check(IDC_CHECK, check);
        dx.radio(IDC_RADIO1, radio);
        dx.cbIndex(IDC_COMBO, combo);
    }

    void OnDropFiles(const std::vector<std::string>& paths) override { dropped = paths; }
};

}  // namespace tst
