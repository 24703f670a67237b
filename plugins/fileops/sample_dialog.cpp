/*
 * Lays out the random samples dialog, keeps its edits in step with the chosen method, and hands
 * the input over as SampleParams. One table ties each radio to its edits, and its index is also
 * the method value, so the radios, the table and the SampleMethod values must stay in the same
 * order. The constructor connects the radios, DoDataExchange moves values between controls and
 * members, and params() copies the members. The Save dialog is separate and is asked for after
 * this one.
 */
#include "plugins/fileops/sample_dialog.h"

#include <vector>

namespace cobbrin {
namespace {

using plat::Ctl;

// One method's radio button and the edits that only this method uses.
struct MethodEdits {
    int radio;
    std::vector<int> edits;
};

// In the order of the method values.
const std::vector<MethodEdits>& methodEdits() {
    // Built on the first call and then shared by the constructor and EnableMethod.
    static const std::vector<MethodEdits> table = {
        {IDC_SAMPLE_UNIFORM, {IDC_SAMPLE_X1, IDC_SAMPLE_X2}},
        {IDC_SAMPLE_NORMAL, {IDC_SAMPLE_MEAN, IDC_SAMPLE_STD}},
        {IDC_SAMPLE_AR, {IDC_SAMPLE_AR_X0, IDC_SAMPLE_AR_K, IDC_SAMPLE_AR_WSTD}},
        {IDC_SAMPLE_MARKOV, {IDC_SAMPLE_MARKOV_X0, IDC_SAMPLE_MARKOV_T, IDC_SAMPLE_MARKOV_TAU, IDC_SAMPLE_MARKOV_STD}},
    };
    return table;
}

// The text sits 2 units lower than the y passed in, so a label and its edit can be given the same
// y and still line up.
plat::ControlSpec label(const char* text, int x, int y, int w = 20) { return {-1, Ctl::Static, text, x, y + 2, w, 10}; }

// Starts disabled because no method is chosen at first; EnableMethod opens the edits once a radio
// is clicked.
plat::ControlSpec parameter(int id, int x, int y) {
    return {id, Ctl::Edit, "", x, y, 44, 12, plat::ES_AUTOHSCROLL | plat::WS_DISABLED};
}

plat::DialogSpec sampleTemplate() {
    plat::DialogSpec s;
    s.caption = "Dialog";
    s.w = 300;
    s.h = 136;
    s.controls = {
        // The radios come one after another: they form one group.
        {IDC_SAMPLE_UNIFORM, Ctl::Radio, "均匀", 7, 30, 50, 10, plat::WS_GROUP},
        {IDC_SAMPLE_NORMAL, Ctl::Radio, "正态", 7, 50, 50, 10},
        {IDC_SAMPLE_AR, Ctl::Radio, "AR(1)", 7, 70, 50, 10},
        {IDC_SAMPLE_MARKOV, Ctl::Radio, "Markov(1)", 7, 90, 50, 10},
        label("个数", 7, 8),
        {IDC_SAMPLE_COUNT, Ctl::Edit, "", 60, 8, 60, 12, plat::ES_AUTOHSCROLL},
        label("X1", 60, 28), parameter(IDC_SAMPLE_X1, 82, 28),
        label("X2", 130, 28), parameter(IDC_SAMPLE_X2, 152, 28),
        label("mean", 60, 48), parameter(IDC_SAMPLE_MEAN, 82, 48),
        label("std", 130, 48), parameter(IDC_SAMPLE_STD, 152, 48),
        label("X0", 60, 68), parameter(IDC_SAMPLE_AR_X0, 82, 68),
        label("K", 130, 68), parameter(IDC_SAMPLE_AR_K, 152, 68),
        label("Wstd", 200, 68), parameter(IDC_SAMPLE_AR_WSTD, 222, 68),
        label("X0", 60, 88), parameter(IDC_SAMPLE_MARKOV_X0, 82, 88),
        label("T", 130, 88), parameter(IDC_SAMPLE_MARKOV_T, 152, 88),
        label("t", 200, 88), parameter(IDC_SAMPLE_MARKOV_TAU, 222, 88),
        label("std", 200, 108), parameter(IDC_SAMPLE_MARKOV_STD, 222, 108),
        {plat::IDOK, Ctl::DefButton, "确定", 7, 115, 50, 14},
        {plat::IDCANCEL, Ctl::Button, "取消", 62, 115, 50, 14},
    };
    return s;
}

}  // namespace

CSampleDlg::CSampleDlg() : plat::Dialog(sampleTemplate()) {
    const std::vector<MethodEdits>& methods = methodEdits();
    for (size_t m = 0; m < methods.size(); ++m) {
        // m is captured by value, since the handler runs long after the loop has ended. The index
        // serves as the method number: 2 is the AR(1) radio and kSampleAR1.
        OnCommand(methods[m].radio, [this, m] { EnableMethod(static_cast<int>(m)); });
    }
}

bool CSampleDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CSampleDlg::DoDataExchange(plat::DataExchange& dx) {
    dx.int64(IDC_SAMPLE_COUNT, m_nCount);
    dx.dbl(IDC_SAMPLE_X1, m_dX1);
    dx.dbl(IDC_SAMPLE_X2, m_dX2);
    dx.dbl(IDC_SAMPLE_MEAN, m_dMean);
    dx.dbl(IDC_SAMPLE_STD, m_dStd);
    dx.dbl(IDC_SAMPLE_MARKOV_STD, m_dMarkovStd);
    dx.dbl(IDC_SAMPLE_AR_X0, m_dArX0);
    dx.dbl(IDC_SAMPLE_MARKOV_T, m_dMarkovT);
    dx.dbl(IDC_SAMPLE_MARKOV_TAU, m_dMarkovTau);
    // Named by the first radio of the group; m_nMethod is the position within it, with -1 for no
    // choice.
    dx.radio(IDC_SAMPLE_UNIFORM, m_nMethod);
    dx.dbl(IDC_SAMPLE_MARKOV_X0, m_dMarkovX0);
    dx.dbl(IDC_SAMPLE_AR_K, m_dArK);
    dx.dbl(IDC_SAMPLE_AR_WSTD, m_dArWstd);
}

void CSampleDlg::EnableMethod(int method) {
    const std::vector<MethodEdits>& methods = methodEdits();
    for (size_t m = 0; m < methods.size(); ++m) {
        // Goes through the edits of every method, so a click on another radio also closes those of
        // the method chosen before.
        for (int id : methods[m].edits) EnableItem(id, static_cast<int>(m) == method);
    }
}

SampleParams CSampleDlg::params() const {
    SampleParams p;
    p.count = m_nCount;
    p.method = m_nMethod;
    p.x1 = m_dX1;
    p.x2 = m_dX2;
    p.mean = m_dMean;
    p.std = m_dStd;
    p.arX0 = m_dArX0;
    p.arK = m_dArK;
    p.arWstd = m_dArWstd;
    p.markovX0 = m_dMarkovX0;
    // These two differ only in case: T is the sampling interval and t the correlation time.
    // Swapping them would compile and turn the ratio T/t upside down.
    p.markovT = m_dMarkovT;
    p.markovt = m_dMarkovTau;
    p.markovStd = m_dMarkovStd;
    return p;
}

plat::FileDialogSpec sampleSaveSpec() {
    plat::FileDialogSpec spec;
    spec.open = false;
    spec.title = "Save";
    spec.defaultExt = "txt";
    spec.filters = {{"Text(*.txt)", "*.txt;*.dat;*.xyz"}, {"All(*.*)", "*.*"}};
    spec.hideReadOnly = true;
    // writeSampleFile truncates an existing file, so the user is asked here first.
    spec.overwritePrompt = true;
    return spec;
}

std::string askSampleFile() {
    const std::vector<std::string> chosen = plat::FileDialog(sampleSaveSpec());
    return chosen.empty() ? std::string() : chosen.front();
}

}  // namespace cobbrin
