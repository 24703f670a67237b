// Abaquin's exports, bound by the host to the menu 计算. None of them writes
// a file: each shows its figures in the result window. The host ignores
// their results.
#include <string>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/message_box.h"
#include "plugins/compute/batch_statistics.h"
#include "plugins/compute/compute_dialogs.h"
#include "plugins/compute/function_dialog.h"
#include "plugins/compute/least_squares.h"
#include "plugins/compute/put_out_dialog.h"
#include "plugins/compute/series_summaries.h"

namespace {

using namespace abaquin;

std::string pathOf(const char* path) { return path ? path : ""; }

// 批量统计 and 条件批统计: the list file comes from the dialog and is opened
// by the reader the listed files are then read with.
bool batchStatistics(bool withCondition) {
    StatisticParams params;
    tess::CommandSteps steps;
    steps.askBeforeOpen = true;
    steps.ask = [&](tess::CommandContext& c) {
        CBatchStatisticDlg dlg;
        if (dlg.DoModal() != plat::IDOK) return false;
        params = dlg.params();
        c.inputPath = params.listPath;
        return true;
    };
    steps.showText = [&](tess::CommandContext& c, std::string& text) {
        return batchStatisticsText(c, params, withCondition, text);
    };
    return runAndShow("", steps);
}

}  // namespace

TESS_C_EXPORT bool Fun_Statistic() try {
    plat::EnsureApplication();
    return batchStatistics(false);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT void Fun_NeedStatistic() try {
    plat::EnsureApplication();
    batchStatistics(true);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT bool Fun_LsmEst(const char* path) try {
    plat::EnsureApplication();
    std::vector<int> columns;
    tess::CommandSteps steps;
    steps.ask = [&](tess::CommandContext& c) {
        CLsmDlg dlg(c.inputPath);
        if (dlg.DoModal() != plat::IDOK) return false;
        columns = tess::parseColumnSet(dlg.m_strColumns, " ");
        if (columns.size() < 2) {
            c.feedback.reportFailure(kColumnChoiceErrorText);
            return false;
        }
        return true;
    };
    steps.showText = [&](tess::CommandContext& c, std::string& text) {
        text = lsmText(fitLeastSquares(c.reader, columns));
        return true;
    };
    return runAndShow(pathOf(path), steps);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Mileage(const char* path) try {
    plat::EnsureApplication();
    MileageParams params;
    tess::CommandSteps steps;
    steps.ask = [&](tess::CommandContext& c) {
        CMileageDlg dlg(c.reader.GetColumnLine());
        if (dlg.DoModal() != plat::IDOK) return false;
        params.lonColumn = tess::columnFromPickerText(dlg.m_strLon);
        params.latColumn = tess::columnFromPickerText(dlg.m_strLat);
        params.degrees = dlg.m_bDegrees != 0;
        return true;
    };
    steps.showText = [&](tess::CommandContext& c, std::string& text) {
        text = mileageText(trackLength(c.reader, params));
        return true;
    };
    return runAndShow(pathOf(path), steps);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Lose(const char* path) try {
    plat::EnsureApplication();
    int column = 0;
    double interval = 1.0;
    tess::CommandSteps steps;
    steps.ask = [&](tess::CommandContext& c) {
        CLoseDlg dlg(c.reader.GetColumnLine());
        if (dlg.DoModal() != plat::IDOK) return false;
        column = tess::columnFromPickerText(dlg.m_strColumn);
        interval = dlg.m_dInterval;
        return true;
    };
    steps.showText = [&](tess::CommandContext& c, std::string& text) {
        const FrameLoss loss = frameLoss(c.reader, column, interval);
        // Said before the figures, which are shown all the same.
        if (!loss.increasing) plat::MessageBox(kNotIncreasingText, "", plat::MB_OK);
        text = frameLossText(loss);
        return true;
    };
    return runAndShow(pathOf(path), steps);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Markov(const char* path) try {
    plat::EnsureApplication();
    int column = 0;
    double period = 1.0;
    tess::CommandSteps steps;
    steps.ask = [&](tess::CommandContext& c) {
        CMarkovDlg dlg(c.reader.GetColumnLine());
        if (dlg.DoModal() != plat::IDOK) return false;
        column = tess::columnFromPickerText(dlg.m_strColumn);
        period = dlg.m_dPeriod;
        return true;
    };
    steps.showText = [&](tess::CommandContext& c, std::string& text) {
        text = markovText(markovModel(c.reader, column), period);
        return true;
    };
    return runAndShow(pathOf(path), steps);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT void Fun_Funtion(const char* path) try {
    plat::EnsureApplication();
    openFunctionWindow(pathOf(path));
} catch (...) {
    tess::reportThrown();
}

// Kept for callers that bind it; it has never done anything.
TESS_C_EXPORT bool Fun_LineError() try {
    return true;
} catch (...) {
    return tess::reportThrown(false);
}
