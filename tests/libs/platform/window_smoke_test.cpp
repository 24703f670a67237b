// The layer's windows on a real X server, with clicks and keys through the X
// server: a window left open by a command of the main window takes input and
// stays in front of it; each window asks the window manager for the buttons
// its template's style names; every window carries the program's icon.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/message_box.h"
#include "real_display.h"
#include "test_files.h"

namespace {

using namespace plat;
using tess_smoke::RealDisplay;

enum : int { IDC_OPEN = 100, IDC_ASK = 101, IDC_EDIT = 102, IDC_CHECK = 103 };

// The program's main window: a modal dialog whose loop is the program's.
DialogSpec mainSpec() {
    return DialogSpec{"Main", 240, 120, "宋体", 9, DS_MINMAXBOX | DS_TASKBAR,
                      {{IDC_OPEN, Ctl::Button, "打开", 10, 10, 50, 14}, {IDC_ASK, Ctl::Button, "询问", 70, 10, 50, 14}}};
}

// A window of a command, with neither a sizing border nor minimise and maximise boxes.
DialogSpec toolSpec() {
    return DialogSpec{"Tool", 160, 60, "宋体", 9, 0,
                      {{IDC_EDIT, Ctl::Edit, "", 10, 10, 80, 12},
                       {IDC_CHECK, Ctl::CheckBox, "选中", 10, 30, 60, 10},
                       {IDCANCEL, Ctl::Button, "关闭", 100, 40, 50, 14}}};
}

// Below the main window, clear of its buttons.
void placeBelow(Dialog& window, Dialog& main) {
    const QRect frame = main.widget()->frameGeometry();
    window.SetWindowPos(Point{frame.left(), frame.bottom() + 40});
}

bool has(const std::vector<std::string>& actions, const char* action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

TEST(WindowsOnScreen, WindowLeftOpenByACommandTakesInputAndStaysInFront) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    Dialog main(mainSpec());
    // Opened by a command and left open, as the find, chart and view windows are.
    std::unique_ptr<Dialog> tool;
    main.OnCommand(IDC_OPEN, [&] {
        tool = std::make_unique<Dialog>(toolSpec());
        tool->Create();
        placeBelow(*tool, main);
    });
    int asked = 0;
    main.OnCommand(IDC_ASK, [&] { ++asked; });
    x.OnModal([&](QWidget*) {
        x.Click(main, IDC_OPEN);
        ASSERT_TRUE(x.WaitUntil([&] { return tool && tool->IsWindowVisible(); }));
        EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(tool->widget()); }));
        EXPECT_EQ(x.TransientFor(tool->widget()), x.XWindowOf(main.widget()));
        x.Click(*tool, IDC_CHECK);
        EXPECT_TRUE(x.WaitUntil([&] { return tool->IsDlgButtonChecked(IDC_CHECK) == BST_CHECKED; })) << "no click";
        x.Click(*tool, IDC_EDIT);
        x.Type("12.5");
        EXPECT_TRUE(x.WaitUntil([&] { return tool->GetDlgItemText(IDC_EDIT) == "12.5"; })) << "no keys";
        // The main window takes input again, and the window it opened stays in front of it.
        x.Click(main, IDC_ASK);
        EXPECT_TRUE(x.WaitUntil([&] { return asked == 1 && x.IsActive(main.widget()); }));
        EXPECT_TRUE(x.IsAbove(tool->widget(), main.widget()));
        tool.reset();
        main.EndDialog(IDOK);
    });
    main.DoModal();
}

TEST(WindowsOnScreen, ButtonsFollowTheTemplateStyleAndEveryWindowHasTheProgramIcon) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    tess_test::TempDir dir("window_smoke");
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::darkCyan);
    const std::string iconPath = dir.path() + "/icon.png";
    ASSERT_TRUE(icon.save(QString::fromStdString(iconPath)));
    SetAppIcon(iconPath);

    // What each window asks of a window manager, and what one grants.
    auto expectButtons = [&](QWidget* w, bool minMax) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_EQ(x.AsksForMinimize(w), minMax);
        EXPECT_EQ(x.AsksForMaximize(w), minMax);
        EXPECT_EQ(x.HasFixedSize(w), !minMax);
        EXPECT_TRUE(x.HasIcon(w));
        if (!x.HasWindowManager()) return;
        ASSERT_TRUE(x.WaitUntil([&] { return !x.AllowedActions(w).empty(); }));
        const std::vector<std::string> actions = x.AllowedActions(w);
        // Minimising is the window manager's own to offer (openbox offers it on every window).
        EXPECT_EQ(has(actions, "MAXIMIZE_HORZ"), minMax);
        EXPECT_EQ(has(actions, "MAXIMIZE_VERT"), minMax);
        EXPECT_EQ(has(actions, "RESIZE"), minMax);
    };

    Dialog main(mainSpec());
    Dialog tool(toolSpec());
    Dialog command(toolSpec());
    bool told = false;
    main.OnCommand(IDC_ASK, [&] {
        command.DoModal();
        told = MessageBox("完成!", "", MB_OK) == IDOK;
    });
    x.OnModal([&](QWidget* window) {
        expectButtons(window, true);
        tool.Create();
        placeBelow(tool, main);
        ASSERT_TRUE(x.WaitUntil([&] { return x.IsActive(tool.widget()); }));
        expectButtons(tool.widget(), false);

        x.OnModal([&](QWidget* dialog) {
            expectButtons(dialog, false);
            x.Click(command, IDCANCEL);
        });
        x.OnModal([&](QWidget* box) {
            expectButtons(box, false);
            x.Click(qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok));
        });
        x.Click(main, IDC_ASK);
        EXPECT_TRUE(x.WaitUntil([&] { return told; }));
        tool.DestroyWindow();
        main.EndDialog(IDOK);
    });
    main.DoModal();
}

}  // namespace
