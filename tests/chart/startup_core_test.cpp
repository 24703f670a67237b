// Loading Scovel in a process whose application object cannot host
// widgets: the start-up says so once, and the library still loads.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "libs/common/library.h"
#include "libs/platform/seam.h"

namespace {

// Records message boxes; the scripted UI of the other tests makes a widget
// application, which this process must not have.
class MessageRecorder : public plat::UiDriver {
public:
    std::vector<std::string> texts;
    int RunModal(plat::Dialog&) override { return plat::IDCANCEL; }
    int MessageBox(const std::string& text, const std::string&, unsigned) override {
        texts.push_back(text);
        return plat::IDOK;
    }
    std::vector<std::string> FileDialog(const plat::FileDialogSpec&) override { return {}; }
    std::string PickFolder(const std::string&) override { return {}; }
    int PopupMenu(const std::vector<plat::MenuItem>&, plat::Point) override { return 0; }
};

}  // namespace

TEST(ScovelStartup, ReportsOnceWhenNoChartCanBeMade) {
    int argc = 1;
    char name[] = "startup_core_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    MessageRecorder recorder;
    plat::SetUiDriver(&recorder);
    LibHolder first("Scovel");
    LibHolder second("Scovel");  // the same load: no second message
    plat::SetUiDriver(nullptr);
    EXPECT_NE(first.handle(), nullptr);
    EXPECT_EQ(recorder.texts, std::vector<std::string>{"控件注册失败!"});
}
