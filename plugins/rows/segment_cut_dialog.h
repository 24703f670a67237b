#pragma once
// The dialogs of 线段切割合并 (template 12003) and 线段切割 (template 12004).
// Each fills SegmentCutParams and nothing else.
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/rows/segment_cut.h"

namespace tollivar {

enum : int {
    IDC_SEG_PATH = 12017,      // 线段集
    IDC_SEG_BROWSE = 12018,    // 浏览
    IDC_SEG_TRACK_X = 12019,   // 轨迹列号 X
    IDC_SEG_TRACK_Y = 12020,   // 轨迹列号 Y
    // 线段切割合并
    IDC_JOIN_LIMIT = 12021,    // 限制删线大小(个)
    IDC_JOIN_LIMIT_ROWS = 12022,
    IDC_JOIN_X1 = 12023,
    IDC_JOIN_Y1 = 12024,
    IDC_JOIN_X2 = 12025,
    IDC_JOIN_Y2 = 12026,
    // 线段切割
    IDC_CUT_LABEL = 12021,     // 行标列号 T
    IDC_CUT_X1 = 12022,
    IDC_CUT_Y1 = 12023,
    IDC_CUT_X2 = 12024,
    IDC_CUT_Y2 = 12025,
};

// What both dialogs share: the segment set row with its 浏览, and the track
// column lists.
class CSegmentDialogBase : public plat::Dialog {
public:
    SegmentCutParams params() const;

    std::string m_strSegmentPath;
    std::string m_strX1, m_strY1, m_strX2, m_strY2;
    std::string m_strTrackX, m_strTrackY;

protected:
    CSegmentDialogBase(const plat::DialogSpec& spec, const std::string& columnLine, int firstSegmentId);
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

    std::string m_columnLine;
    int m_firstSegmentId;

private:
    void OnBrowse();
};

// Template 12003, caption "SEGMENTCUTJOIN".
class CSegmentCutJoinDlg : public CSegmentDialogBase {
public:
    explicit CSegmentCutJoinDlg(const std::string& columnLine);
    SegmentCutParams params() const;

    int m_bLimit = 0;
    std::string m_strLimitRows;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
};

// Template 12004, caption "SEGMENTCUT".
class CSegmentCutDlg : public CSegmentDialogBase {
public:
    explicit CSegmentCutDlg(const std::string& columnLine);
    SegmentCutParams params() const;

    std::string m_strLabel;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
};

}  // namespace tollivar
