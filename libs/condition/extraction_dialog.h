#pragma once
// The SIEVERON dialog of 条件提取: one column, its statistics, and nine range
// tests. It fills a SieveronDialogValues and nothing else; the command shows
// it again with the statistics after 查看.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/condition/extraction.h"
#include "libs/platform/dialog.h"

namespace cond {

// The number in each comment is the control.
struct SieveronDialogValues {
    std::string column;        // 5000
    int64_t count = 0;         // 5010
    double minimum = 0;        // 5011
    double maximum = 0;        // 5012
    double mean = 0;           // 5013
    double deviation = 0;      // 5014
    int kind = -1;             // radio group from 5001; -1 none chosen
    double lessBound = 0;      // 5005
    double betweenLow = 0;     // 5006
    double betweenHigh = 0;    // 5007
    double outsideLow = 0;     // 5025
    double outsideHigh = 0;    // 5021
    double greaterBound = 0;   // 5008
    int32_t equalValue = 0;    // 5009
    int32_t valueStepA = 1;    // 5018
    int32_t valueStepB = 0;    // 5022
    uint32_t rowStepA = 1;     // 5016
    uint32_t rowStepB = 0;     // 5023
    std::string text;          // 5020
    std::string chars;         // 5031
};

// "k:name" for the k-th name of a column-name line without its leading marks,
// split at the module's separators.
std::vector<std::string> columnItems(const std::string& columnLine, char mark, const std::string& seps);

// The range test the values choose; CellTest::None when no kind is chosen.
CellTestParams rangeTestOf(const SieveronDialogValues& v);

class CSieveronDlg : public plat::Dialog {
public:
    // End codes besides IDOK and IDCANCEL.
    static constexpr int kView = 5026;  // 查看: values taken, statistics wanted
    static constexpr int kMore = 5050;  // 更多>>: values not taken

    // columnLine: the reader's column-name line; mark and seps: the module's.
    CSieveronDlg(std::string columnLine, char mark, std::string seps, const SieveronDialogValues& values);
    const SieveronDialogValues& values() const { return m_values; }

    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
    void OnMove(int x, int y) override;
    void OnSize(int cx, int cy) override;

private:
    void onKind(int kind);
    bool m_recordMoves = false;
    plat::Size m_initialSize;

    std::string m_columnLine;
    char m_mark;
    std::string m_seps;
    SieveronDialogValues m_values;
};

}  // namespace cond
