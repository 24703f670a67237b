#pragma once
// The calculator window: a transcript that behaves like a console and the
// list of variables beside it. The lines themselves run in CalcSession.
#include <cstdint>
#include <string>

#include "companions/calc/calc_session.h"
#include "libs/platform/dialog.h"

namespace pindrake {

constexpr int IDC_TRANSCRIPT = 1000;
constexpr int IDC_VARIABLES = 1001;
constexpr int IDM_ABOUTBOX = 16;
// The program's icon: the application's, the main window's and the about box's.
constexpr const char* kProgramIcon = ":/pindrake/pindrake.png";

class CPindrakeDlg : public plat::Dialog {
public:
    CPindrakeDlg();
    static const plat::DialogSpec& Template();

    bool OnInitDialog() override;
    void OnOK() override {}  // Enter never ends the calculator
    void OnSize(int cx, int cy) override;

private:
    bool PreTranslateKey(int vk);
    void RunLine();
    void Recall(const std::string& entry);
    void AppendOutput(const std::string& text);
    void OnChangeTranscript();
    void ShowTranscript(const std::string& text);
    void SyncVariables();
    void Layout();
    void ShowAbout();

    int64_t m_protected = 3;
    std::string m_snapshot = kPrompt;
    std::string m_transcript = kPrompt;
    bool m_listShown = false;
    CalcSession m_session;
};

// The about box.
class CAboutDlg : public plat::Dialog {
public:
    explicit CAboutDlg(plat::Dialog* parent = nullptr);
    static const plat::DialogSpec& Template();
};

}  // namespace pindrake
