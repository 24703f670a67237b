#pragma once
// CTrackQueryDlg (template 148): closest-point and crossing queries of two
// tracks, singly or in batch over a list file. The handlers read the
// controls and hand the work to the operations of track_query.h.
#include <cstdint>
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/fileops/track_query.h"

namespace cobbrin {

enum : int {
    IDC_TQ_PATH1 = 1050,
    IDC_TQ_BROWSE1 = 1051,
    IDC_TQ_PATH2 = 1052,
    IDC_TQ_BROWSE2 = 1053,
    IDC_TQ_LIST = 1054,
    IDC_TQ_BROWSE_LIST = 1055,
    IDC_TQ_X1 = 1069,
    IDC_TQ_Y1 = 1070,
    IDC_TQ_V1 = 1071,
    IDC_TQ_X2 = 1072,
    IDC_TQ_Y2 = 1073,
    IDC_TQ_V2 = 1074,
    IDC_TQ_CLOSEST = 1075,      // 最近查询
    IDC_TQ_CROSS = 1076,        // 交叉查询
    IDC_TQ_ROW1 = 1079,
    IDC_TQ_ROW2 = 1080,
    IDC_TQ_DISTANCE = 1081,
    IDC_TQ_DIFFERENCE = 1082,
    IDC_TQ_COL_X1 = 13004,      // X, Y, V of file 1, then of file 2
    IDC_TQ_COL_Y1 = 13005,
    IDC_TQ_COL_V1 = 13006,
    IDC_TQ_COL_X2 = 13007,
    IDC_TQ_COL_Y2 = 13008,
    IDC_TQ_COL_V2 = 13009,
    IDC_TQ_BATCH = 13011,       // 批量处理
    IDC_TQ_ROW_TRACKS = 13012,
    IDC_TQ_COLUMN_TRACKS = 13013,
};

class CTrackQueryDlg : public plat::Dialog {
public:
    CTrackQueryDlg();

    int64_t m_nListRows = 0;
    std::string m_strPath1, m_strPath2;
    std::string m_strColumns[6];
    int64_t m_nRow1 = 0, m_nRow2 = 0;
    std::string m_strX1, m_strX2, m_strY1, m_strY2, m_strV1, m_strV2;
    std::string m_strDistance, m_strDifference;
    int m_bBatch = 0;
    std::string m_strListPath;
    std::string m_strRowTracks = "1";
    int64_t m_nColumnTracks = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    void OnBrowseTrack(int pathId, int firstColumnId);
    void OnBatch();
    void OnBrowseList();
    void OnRowTracksChange();
    void OnRowTracksKillFocus();
    void OnClosest();
    void OnCross();
    TrackColumns columns() const;
    BatchParams batchParams() const;
    void clearResults();
};

}  // namespace cobbrin
