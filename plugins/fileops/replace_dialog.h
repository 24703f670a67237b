#pragma once
// The dialog of the text and byte replacement commands: the file, the text
// to look for (原符) and the text to put in its place (替换为).
#include <string>

#include "libs/platform/dialog.h"
#include "plugins/fileops/replace.h"

namespace cobbrin {

inline constexpr int IDC_REPLACE_PATH = 13000;
inline constexpr int IDC_REPLACE_BROWSE = 13001;
inline constexpr int IDC_REPLACE_SEARCH = 13002;
inline constexpr int IDC_REPLACE_WITH = 13003;

class CReplaceDlg : public plat::Dialog {
public:
    CReplaceDlg();
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;

    // The texts as typed; the byte command decodes its escapes itself.
    ReplaceParams params() const;

private:
    void OnBrowse();

    std::string m_strPath;
    std::string m_strSearch;
    std::string m_strReplacement;
};

}  // namespace cobbrin
