// What a modeless window of a module needs beyond a dialog: a control of the
// module's own, show states, an icon, keys that send commands and key
// releases, the colour dialog, pictures and private data on the clipboard.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "libs/platform/app.h"
#include "libs/platform/clipboard.h"
#include "libs/platform/colour_dialog.h"
#include "libs/platform/dialog.h"
#include "libs/platform/icon.h"
#include "libs/platform/testing/scripted_ui.h"

using namespace plat;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;

namespace {

constexpr int kOwnItem = 1024;
constexpr int kEdit = 1001;
constexpr int kUndo = 32796;

// A window with a control it makes itself, an edit and a menu command that
// Ctrl+Z also sends.
class ToolWindow : public Dialog {
public:
    ToolWindow()
        : Dialog(DialogSpec{"tool", 200, 100, "System", 10, DS_HIDDEN | DS_SIZEBORDER | DS_MINMAXBOX,
                            {{kOwnItem, Ctl::Custom, "", 5, 4, 100, 60}, {kEdit, Ctl::Edit, "", 120, 4, 60, 14}}}) {
        SetMenu({{"截线", 0, {{"后退截线(Ctrl+Z)", kUndo}}}});
        SetAccelerators({{FCONTROL, 'Z', kUndo}});
        OnCommand(kUndo, [this] { ++undos; });
        OnKeyUp([this](int id, int vk) { released.emplace_back(id, vk); });
    }
    QWidget* CreateCustomControl(const ControlSpec& spec, QWidget* parent) override {
        made = spec.id;
        return new QLabel("own", parent);
    }
    int made = 0;
    int undos = 0;
    std::vector<std::pair<int, int>> released;
};

TEST(ModuleWindow, CustomControlIsTheModulesWidgetPlacedByTheTemplate) {
    ToolWindow w;
    ASSERT_TRUE(w.Create());
    EXPECT_EQ(w.made, kOwnItem);
    EXPECT_EQ(w.ItemKind(kOwnItem), Ctl::Custom);
    auto* label = dynamic_cast<QLabel*>(w.itemWidget(kOwnItem));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "own");
    EXPECT_EQ(w.GetItemRect(kOwnItem).left, w.MapDialogRect(Rect{5, 4, 105, 64}).left);
    w.MoveItem(kOwnItem, Rect{5, 5, 595, 395});
    EXPECT_EQ(w.GetItemRect(kOwnItem).Width(), 590);
}

TEST(ModuleWindow, ShowStates) {
    ToolWindow w;
    ASSERT_TRUE(w.Create());
    EXPECT_EQ(w.ShowState(), SW_HIDE);  // the template keeps it hidden
    const struct {
        int command;
        int state;
    } cases[] = {
        {SW_SHOWNORMAL, SW_SHOWNORMAL}, {SW_MAXIMIZE, SW_SHOWMAXIMIZED}, {SW_MINIMIZE, SW_SHOWMINIMIZED},
        {SW_RESTORE, SW_SHOWNORMAL},    {SW_HIDE, SW_HIDE},              {SW_SHOW, SW_SHOWNORMAL},
    };
    for (const auto& c : cases) {
        w.ShowWindowState(c.command);
        EXPECT_EQ(w.ShowState(), c.state) << "after " << c.command;
    }
}

TEST(ModuleWindow, IconFromAnImageSurvivesItsHandle) {
    ToolWindow w;
    ASSERT_TRUE(w.Create());
    EXPECT_EQ(CreateIconFromImage(QImage()), nullptr);
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    HICON icon = CreateIconFromImage(image);
    ASSERT_NE(icon, nullptr);
    w.SetIcon(icon);
    DestroyIcon(icon);  // the window keeps its own copy
    EXPECT_TRUE(w.HasIcon());
    EXPECT_FALSE(w.widget()->windowIcon().isNull());
    w.SetIcon(nullptr);
    EXPECT_FALSE(w.HasIcon());
}

TEST(ModuleWindow, AcceleratorsBelongToTheirWindowAndFollowTheMenuItem) {
    ToolWindow a, b;
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    DialogDriver da(a), db(b);
    da.PressKey(0, 'Z', FCONTROL);
    da.PressKey(kEdit, 'Z', FCONTROL);  // before the edit's own undo
    EXPECT_EQ(a.undos, 2);
    EXPECT_EQ(b.undos, 0);
    da.PressKey(0, 'Z');  // without Ctrl: not the accelerator
    da.PressKey(0, 'Z', FCONTROL | FSHIFT);
    EXPECT_EQ(a.undos, 2);
    a.EnableMenuItem(kUndo, false);
    da.PressKey(0, 'Z', FCONTROL);
    EXPECT_EQ(a.undos, 2);
    db.PressKey(0, 'Z', FCONTROL);
    EXPECT_EQ(b.undos, 1);
}

TEST(ModuleWindow, KeyUpSeesEveryReleaseWithItsControl) {
    ToolWindow w;
    ASSERT_TRUE(w.Create());
    DialogDriver d(w);
    d.PressKey(0, VK_LEFT);
    d.PressKey(kEdit, 'A');
    d.PressKey(0, VK_RETURN);
    EXPECT_EQ(w.released, (std::vector<std::pair<int, int>>{{0, VK_LEFT}, {kEdit, 'A'}, {0, VK_RETURN}}));
}

TEST(ColourDialog, AnsweredThroughTheSeam) {
    ScriptedUi ui;
    ui.AnswerColour(RGB(1, 2, 3));
    ui.CancelColour();
    COLORREF c = 0x123456;
    EXPECT_TRUE(ChooseColor(c));
    EXPECT_EQ(c, RGB(1, 2, 3));
    EXPECT_FALSE(ChooseColor(c));
    EXPECT_EQ(c, RGB(1, 2, 3));  // cancel keeps it
    EXPECT_EQ(ui.ColourDialogs(), (std::vector<COLORREF>{0x123456, RGB(1, 2, 3)}));
    EXPECT_TRUE(ui.Errors().empty());
    EXPECT_FALSE(ChooseColor(c));
    EXPECT_EQ(ui.Errors(), std::vector<std::string>{"colour dialog was not answered"});
}

TEST(Clipboard, PicturesAndPrivateData) {
    EnsureApplication();
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    if (!SetClipboardImage(picture)) GTEST_SKIP() << "no clipboard on this platform";
    EXPECT_EQ(GetClipboardImage().size(), picture.size());
    EXPECT_FALSE(GetClipboardData("application/x-tessaline-test"));

    const std::string bytes("id\0\xff", 4);
    ASSERT_TRUE(SetClipboardData("application/x-tessaline-test", bytes));
    EXPECT_EQ(GetClipboardData("application/x-tessaline-test"), bytes);
    EXPECT_FALSE(GetClipboardData("application/x-other"));
    EXPECT_TRUE(GetClipboardImage().isNull());  // the data replaced the picture
    SetClipboardText("12 bytes....");
    EXPECT_FALSE(GetClipboardData("application/x-tessaline-test"));
}

}  // namespace
