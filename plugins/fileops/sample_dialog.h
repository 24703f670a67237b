#pragma once
// The dialog of the random samples: the count, the method and the
// parameters of each method, and the Save dialog for the file.
#include <cstdint>
#include <string>

#include "libs/platform/dialog.h"
#include "libs/platform/file_dialog.h"
#include "plugins/fileops/sample.h"

namespace cobbrin {

inline constexpr int IDC_SAMPLE_COUNT = 13013;
inline constexpr int IDC_SAMPLE_UNIFORM = 13014;  // first radio of the method group
inline constexpr int IDC_SAMPLE_NORMAL = 13015;
inline constexpr int IDC_SAMPLE_AR = 13016;
inline constexpr int IDC_SAMPLE_MARKOV = 13025;
inline constexpr int IDC_SAMPLE_X1 = 13017;
inline constexpr int IDC_SAMPLE_X2 = 13018;
inline constexpr int IDC_SAMPLE_MEAN = 13019;
inline constexpr int IDC_SAMPLE_STD = 13020;
inline constexpr int IDC_SAMPLE_AR_X0 = 13021;
inline constexpr int IDC_SAMPLE_MARKOV_T = 13022;        // T
inline constexpr int IDC_SAMPLE_MARKOV_TAU = 13023;      // t
inline constexpr int IDC_SAMPLE_MARKOV_STD = 13024;
inline constexpr int IDC_SAMPLE_MARKOV_X0 = 13026;
inline constexpr int IDC_SAMPLE_AR_K = 13029;
inline constexpr int IDC_SAMPLE_AR_WSTD = 13030;

class CSampleDlg : public plat::Dialog {
public:
    CSampleDlg();
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

    SampleParams params() const;

private:
    // Enables the edits of one method and disables all others.
    void EnableMethod(int method);

    int64_t m_nCount = 50000;
    double m_dX1 = 0.0;
    double m_dX2 = 0.0;
    double m_dMean = 0.0;
    double m_dStd = 0.0;
    double m_dMarkovStd = 0.0;
    double m_dArX0 = 0.0;
    double m_dMarkovT = 1.0;
    double m_dMarkovTau = 0.0;
    int m_nMethod = kSampleNone;
    double m_dMarkovX0 = 0.0;
    double m_dArK = 0.0;
    double m_dArWstd = 0.0;
};

// Save dialog titled "Save" for the new data file.
plat::FileDialogSpec sampleSaveSpec();
// The chosen path; "" on Cancel.
std::string askSampleFile();

}  // namespace cobbrin
