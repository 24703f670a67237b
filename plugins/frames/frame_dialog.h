#pragma once
// The dialog of frame extraction: the frame file (and optionally the
// intersecting frame) with their vertex columns, and the track's position
// and mark columns. It fills its values and nothing else.
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/frames/frame.h"

namespace boxanne {

enum : int {
    IDC_FRAME_PATH = 11000,        // 框图文件
    IDC_FRAME_BROWSE = 11001,
    IDC_FRAME_X = 5002,
    IDC_FRAME_Y = 5016,
    IDC_INTERSECT_USE = 11002,     // 相交框文件
    IDC_INTERSECT_PATH = 11003,
    IDC_INTERSECT_BROWSE = 11004,
    IDC_INTERSECT_X = 5003,
    IDC_INTERSECT_Y = 5017,
    IDC_TRACK_X = 5000,            // 区域列号
    IDC_TRACK_Y = 5015,
    IDC_TRACK_MARK = 5001,         // 行标列号
};

// Template 5000.
class CBoxanneDlg : public plat::Dialog {
public:
    // columnLine: the track's column-name line, for its column pickers.
    explicit CBoxanneDlg(const std::string& columnLine);
    // The values as parameters for the track at trackPath.
    FrameParams params(const std::string& trackPath) const;

    std::string m_strFrame, m_strFrameX, m_strFrameY;
    int m_bIntersect = 0;
    std::string m_strIntersect, m_strIntersectX, m_strIntersectY;
    std::string m_strX, m_strY, m_strMark;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

private:
    void OnBrowse(int pathId, int xId, int yId);
    void OnIntersect();

    std::string m_columnLine;
};

}  // namespace boxanne
