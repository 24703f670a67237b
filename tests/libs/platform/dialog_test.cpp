// Dialogs driven through the scripted UI: data exchange, handlers, the
// standard number messages, nested boxes, Enter/Esc, messages and menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <new>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QUrl>

#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_dialog.h"

using namespace plat;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using namespace tst;

namespace {

class DialogTest : public ::testing::Test {
protected:
    // The fixture holds no dialog; tests make their own, and one that wants scripted answers makes
    // its ScriptedUi before anything modal runs.
    void SetUp() override { EnsureApplication(); }
};

TEST_F(DialogTest, OkExchangesEveryKindOfValue) {
    // While ui is in scope, DoModal hands the dialog to the next queued script instead of waiting
    // for a user, and MessageBox records its call and returns an answer without showing a box.
    // OnDialog merely queues: the script runs later, inside DoModal.
    ScriptedUi ui;
    TestDialog dlg;
    dlg.name = "旧名";
    dlg.count = 7;
    dlg.radio = 1;
    ui.OnDialog([](DialogDriver& d) {
        // Values are in the boxes when the script starts.
        EXPECT_EQ(d.Text(IDC_NAME), "旧名");
        EXPECT_EQ(d.Text(IDC_COUNT), "7");
        EXPECT_EQ(d.Text(IDC_RATIO), "0.5");
        EXPECT_EQ(d.dialog().IsDlgButtonChecked(IDC_RADIO2), BST_CHECKED);
        EXPECT_EQ(d.Caption(), "测试");
        d.Type(IDC_NAME, "新名");
        d.Type(IDC_COUNT, "4294967295");
        d.Type(IDC_RATIO, "-1.25e3");
        d.Check(IDC_CHECK, true);
        d.Check(IDC_RADIO1, true);
        d.ChooseText(IDC_COMBO, "three");
        d.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ui.Errors().empty());
    EXPECT_EQ(dlg.name, "新名");
    EXPECT_EQ(dlg.count, 4294967295u);
    EXPECT_DOUBLE_EQ(dlg.ratio, -1250.0);
    EXPECT_EQ(dlg.check, BST_CHECKED);
    // The member holds the index within the radio group, 0 for the first button; the combo member
    // likewise holds the index of the chosen item, "three" being 2.
    EXPECT_EQ(dlg.radio, 0);
    EXPECT_EQ(dlg.combo, 2);
    // Typing into the name box counts once. Loading the members into the boxes raised no change,
    // and the other boxes are not counted.
    EXPECT_EQ(dlg.editChanges, 1);
    // The window is gone after DoModal but the object stays, which is why the members can be read
    // here.
    EXPECT_FALSE(dlg.IsCreated());
}

TEST_F(DialogTest, CancelLeavesTheMembersAsTheyWere) {
    ScriptedUi ui;
    TestDialog dlg;
    ui.OnDialog([](DialogDriver& d) {
        d.Type(IDC_NAME, "discarded");
        d.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.name, "start");
    EXPECT_TRUE(ui.Errors().empty());
}

struct NumberCase {
    int id;
    const char* typed;
    bool accepted;
    const char* message;  // shown when not accepted
};

TEST_F(DialogTest, NumberBoxesAcceptOnlyNumbersInRange) {
    // Surrounding blanks and a plus sign are accepted for the count, while a minus sign, trailing
    // letters and 2^32, one more than 32 bits hold, are not. "inf" is refused although C's strtod
    // would read it.
    const NumberCase cases[] = {
        {IDC_COUNT, "42", true, ""},
        {IDC_COUNT, "  42 ", true, ""},
        {IDC_COUNT, "+7", true, ""},
        {IDC_COUNT, "0", true, ""},
        {IDC_COUNT, "", false, "请输入整数!"},
        {IDC_COUNT, "abc", false, "请输入整数!"},
        {IDC_COUNT, "12x", false, "请输入整数!"},
        {IDC_COUNT, "1.5", false, "请输入整数!"},
        {IDC_COUNT, "-1", false, "请输入整数!"},
        {IDC_COUNT, "4294967296", false, "请输入整数!"},
        {IDC_RATIO, "3.25", true, ""},
        {IDC_RATIO, "1e-3", true, ""},
        {IDC_RATIO, "1,5", false, "请输入数字!"},
        {IDC_RATIO, "", false, "请输入数字!"},
        {IDC_RATIO, "inf", false, "请输入数字!"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        ScriptedUi ui;
        TestDialog dlg;
        bool endedAfterOk = false;
        int focus = 0;
        ui.OnDialog([&](DialogDriver& d) {
            d.Type(c.id, c.typed);
            d.Ok();
            endedAfterOk = d.dialog().HasEnded();
            // Read straight after Ok: a refusal puts the focus into the box at fault.
            focus = d.dialog().GetFocusItem();
            // A refused number leaves the dialog open, and a script that returns with it open is
            // recorded as an error.
            if (!endedAfterOk) d.Cancel();
        });
        dlg.DoModal();
        EXPECT_EQ(endedAfterOk, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(ui.Messages().empty());
        } else {
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_EQ(ui.Messages()[0].text, c.message);
            EXPECT_EQ(ui.Messages()[0].type & MB_ICONMASK, MB_ICONWARNING);
            EXPECT_EQ(focus, c.id);
        }
        EXPECT_TRUE(ui.Errors().empty());
    }
}

TEST_F(DialogTest, MessageBoxInsideAButtonHandlerTakesTheNextAnswer) {
    ScriptedUi ui;
    SetAppTitle("Tessaline");
    TestDialog dlg;
    ui.OnDialog([](DialogDriver& d) {
        d.Click(IDC_ASK);
        EXPECT_EQ(d.Text(IDC_STATUS), "no");
        d.Click(IDC_ASK);  // unqueued: the default answer of a yes/no box
        EXPECT_EQ(d.Text(IDC_STATUS), "yes");
        d.Ok();
    });
    // Answers are used up in order, one to a box. IDNO meets the first click; the queue is then
    // empty, so the second click gets the default.
    ui.AnswerMessage(IDNO);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].text, "继续吗?");
    EXPECT_EQ(ui.Messages()[0].caption, "询问");
    EXPECT_EQ(ui.Messages()[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(DialogTest, MessageBoxWithoutCaptionUsesTheApplicationTitle) {
    ScriptedUi ui;
    SetAppTitle("Tessaline");
    EXPECT_EQ(MessageBox("打开失败!"), IDOK);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].caption, "Tessaline");
}

TEST_F(DialogTest, MessageBoxButtonsAreInChineseAndAnswerAsTheyAre) {
    // No driver: the box itself is shown, and each of its buttons pressed in turn.
    struct Button {
        QMessageBox::StandardButton which;
        const char* text;
        int result;
    };
    struct Case {
        unsigned type;
        std::vector<Button> buttons;
    };
    const Button ok{QMessageBox::Ok, "确定", IDOK}, cancel{QMessageBox::Cancel, "取消", IDCANCEL},
        yes{QMessageBox::Yes, "是(&Y)", IDYES}, no{QMessageBox::No, "否(&N)", IDNO},
        abort{QMessageBox::Abort, "中止(&A)", IDABORT}, retry{QMessageBox::Retry, "重试(&R)", IDRETRY},
        ignore{QMessageBox::Ignore, "忽略(&I)", IDIGNORE};
    const Case cases[] = {
        {MB_OK, {ok}},
        {MB_OKCANCEL, {ok, cancel}},
        {MB_YESNO | MB_ICONQUESTION, {yes, no}},
        {MB_YESNOCANCEL, {yes, no, cancel}},
        {MB_RETRYCANCEL, {retry, cancel}},
        {MB_ABORTRETRYIGNORE, {abort, retry, ignore}},
    };
    for (const Case& c : cases) {
        // Pressing a button closes the box, so a case is run once for each of its buttons;
        // MB_YESNOCANCEL is shown three times.
        for (const Button& pressed : c.buttons) {
            SCOPED_TRACE(pressed.text);
            std::vector<std::string> shown;
            // MessageBox blocks until a button is pressed, so the press is queued beforehand and
            // the timer fires inside the box's own event loop. The captured references stay valid,
            // since MessageBox returns after the click.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_TRUE(box);
                for (QAbstractButton* b : box->buttons()) shown.push_back(b->text().toStdString());
                box->button(pressed.which)->click();
            });
            EXPECT_EQ(MessageBox("继续吗?", "询问", c.type), pressed.result);
            std::vector<std::string> wanted;
            for (const Button& b : c.buttons) wanted.push_back(b.text);
            // Qt puts the buttons in the order the platform prefers, so both lists are sorted and
            // just the texts are compared.
            std::sort(shown.begin(), shown.end());
            std::sort(wanted.begin(), wanted.end());
            EXPECT_EQ(shown, wanted);
        }
    }
}

// Handlers the window system calls, each of which runs out of memory once
// when armed, as command code may.
enum class Handler { KeyDown, KeyUp, Close, Size, Drop, Activate, Mouse, ContextMenu, Message, Command };

// Each handler calls enter first, which counts the call and throws if that handler is armed.
// Whatever a handler does after enter, such as the base class's closing or dropping, is therefore
// skipped in the failing call and runs in the next one.
class ThrowingDialog : public TestDialog {
public:
    static constexpr uint32_t kMessage = 0x0400 + 7;
    static constexpr int kAccelerated = 32900;
    std::optional<Handler> armed;
    std::map<Handler, int> calls;

    ThrowingDialog() {
        OnKeyDown([this](int, int) {
            enter(Handler::KeyDown);
            // True consumes the key, so the Enter of the test's first case does not go on to the
            // OK button and end the dialog.
            return true;
        });
        OnKeyUp([this](int, int) { enter(Handler::KeyUp); });
        OnContextMenu([this](int, Point) { enter(Handler::ContextMenu); });
        OnMessage(kMessage, [this](uintptr_t, intptr_t) -> intptr_t {
            enter(Handler::Message);
            return 1;
        });
        OnCommand(kAccelerated, [this] { enter(Handler::Command); });
        OnNotify(IDC_LIST, Notify::DblClk, [this] { enter(Handler::Mouse); });
        SetAccelerators({{FCONTROL, 'K', kAccelerated}});
    }
    void OnClose() override {
        enter(Handler::Close);
        TestDialog::OnClose();
    }
    void OnDropFiles(const std::vector<std::string>& paths) override {
        enter(Handler::Drop);
        TestDialog::OnDropFiles(paths);
    }
    void OnActivate(bool) override { enter(Handler::Activate); }
    void OnSize(int, int) override { enter(Handler::Size); }

private:
    void enter(Handler h) {
        ++calls[h];
        // An empty armed compares unequal to any handler, so an unarmed dialog leaves here.
        if (armed != h) return;
        // Cleared before the throw, because nothing after it runs; left set, the handler would
        // throw again on the second call.
        armed.reset();
        throw std::bad_alloc();
    }
};

TEST_F(DialogTest, AHandlerThatThrowsEndsWithOneMessageAndTheWindowGoesOn) {
    struct Case {
        const char* what;
        Handler handler;
        std::function<void(DialogDriver&)> act;
    };
    // sendEvent delivers at once and does not take the event over, so a temporary is enough.
    auto send = [](QWidget* to, QEvent&& e) { QCoreApplication::sendEvent(to, &e); };
    std::vector<intptr_t> answers;  // of the message handler: none after a throw
    int widened = 0;
    const Case cases[] = {
        {"a key pressed in a control", Handler::KeyDown, [](DialogDriver& d) { d.PressKey(IDC_NAME, VK_RETURN); }},
        {"a key pressed on the window", Handler::KeyDown, [](DialogDriver& d) { d.PressKey(0, VK_DOWN); }},
        {"a key released", Handler::KeyUp, [](DialogDriver& d) { d.PressKey(IDC_NAME, 'A'); }},
        {"an accelerator", Handler::Command, [](DialogDriver& d) { d.PressKey(0, 'K', FCONTROL); }},
        {"the close box", Handler::Close, [&](DialogDriver& d) { send(d.dialog().widget(), QCloseEvent()); }},
        {"the close box, as the driver closes", Handler::Close, [](DialogDriver& d) { d.dialog().SimulateClose(); }},
        {"the window resized", Handler::Size,
         [&](DialogDriver& d) {
             QWidget* w = d.dialog().widget();
             // Just an event is sent; w keeps its real size. The reported width grows with each
             // use, by 10 and then 20 pixels, so the second event differs from the first.
             send(w, QResizeEvent(w->size() + QSize(10 * ++widened, 0), w->size()));
         }},
        {"files dropped", Handler::Drop, [](DialogDriver& d) { d.DropFiles({"/tmp/a.dat"}); }},
        {"the window activated", Handler::Activate, [](DialogDriver& d) { d.dialog().SimulateActivate(true); }},
        {"a double click", Handler::Mouse, [](DialogDriver& d) { d.DoubleClickRow(IDC_LIST, 1); }},
        {"a right click", Handler::ContextMenu,
         [&](DialogDriver& d) {
             send(d.dialog().itemWidget(IDC_NAME), QContextMenuEvent(QContextMenuEvent::Mouse, QPoint(2, 2)));
         }},
        {"a message", Handler::Message,
         [&](DialogDriver& d) { answers.push_back(d.dialog().SendMessage(ThrowingDialog::kMessage)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        ThrowingDialog dlg;
        ui.OnDialog([&](DialogDriver& d) {
            // Building the window can already have called some handlers, OnSize for one, so the
            // count is taken relative to this moment.
            const int before = dlg.calls[c.handler];
            dlg.armed = c.handler;
            c.act(d);
            EXPECT_EQ(dlg.calls[c.handler], before + 1) << "the handler was not reached once";
            EXPECT_FALSE(dlg.armed);
            // The bad_alloc must stop at the edge of the window system's call and turn into this
            // one message; an exception must not travel through Qt's event code.
            EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"内存不足!"});
            // The window still takes input, and the same handler runs again.
            EXPECT_FALSE(d.dialog().HasEnded());
            c.act(d);
            EXPECT_EQ(dlg.calls[c.handler], before + 2);
            EXPECT_EQ(ui.MessageTexts().size(), 1u);
            if (d.dialog().HasEnded()) return;  // the close box, unarmed, closes
            d.Type(IDC_NAME, "after");
            d.Ok();
        });
        const int code = dlg.DoModal();
        EXPECT_TRUE(ui.Errors().empty());
        if (c.handler == Handler::Close) {
            EXPECT_EQ(code, IDCANCEL);
        } else {
            EXPECT_EQ(code, IDOK);
            EXPECT_EQ(dlg.name, "after");
        }
    }
    // The call that threw answers 0, as if no handler were bound; the repeat gives the handler's
    // own 1.
    EXPECT_EQ(answers, (std::vector<intptr_t>{0, 1}));
}

TEST_F(DialogTest, NestedModalDialogTakesTheNextScript) {
    ScriptedUi ui;
    TestDialog outer;
    TestDialog inner(&outer);
    int innerResult = 0;
    // inner runs inside outer's click handler, while outer's script is still waiting in Click.
    // Scripts go to dialogs in the order these open, so the first one queued drives outer and the
    // second inner.
    outer.OnCommand(IDC_ASK, [&] { innerResult = inner.DoModal(); });
    ui.OnDialog([](DialogDriver& d) {
        d.Click(IDC_ASK);
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {
        d.Type(IDC_NAME, "inner");
        d.Ok();
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(innerResult, IDOK);
    EXPECT_EQ(inner.name, "inner");
    EXPECT_EQ(ui.DialogCaptions().size(), 2u);
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(DialogTest, ModalWindowIsGoneWhenDoModalReturnsInsideAHandler) {
    // A plug-in's command runs inside the host's handler and the plug-in is
    // freed when it returns: nothing of its dialog may be left for later.
    ScriptedUi ui;
    TestDialog outer;
    TestDialog inner(&outer);
    QPointer<QWidget> innerWindow;
    bool goneOnReturn = false;
    outer.OnCommand(IDC_ASK, [&] {
        inner.DoModal();
        // Checked in the handler itself, before control returns to an event loop. Deleting the
        // window with deleteLater would leave it alive at this point.
        goneOnReturn = innerWindow.isNull();
    });
    ui.OnDialog([](DialogDriver& d) {
        d.Click(IDC_ASK);
        d.Ok();
    });
    ui.OnDialog([&](DialogDriver& d) {
        innerWindow = d.dialog().widget();
        // innerWindow starts out null, so without this check goneOnReturn could be true for a
        // window that was never seen.
        ASSERT_FALSE(innerWindow.isNull());
        d.Ok();
    });
    outer.DoModal();
    EXPECT_TRUE(goneOnReturn);
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(DialogTest, UnansweredAndUnclosedDialogsAreErrors) {
    ScriptedUi ui;
    TestDialog dlg;
    // No script is queued, so the dialog is cancelled and the failure is recorded under its
    // caption.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(ui.Errors().size(), 1u);
    EXPECT_EQ(ui.Errors()[0], "dialog 测试 was not answered");

    ui.OnDialog([](DialogDriver& d) { d.Type(IDC_NAME, "left open"); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Errors add up over the life of ui, so the new one is the second. The dialog left open was
    // cancelled, hence the typed name is not taken over.
    ASSERT_EQ(ui.Errors().size(), 2u);
    EXPECT_EQ(ui.Errors()[1], "dialog 测试 was not closed");
    EXPECT_EQ(dlg.name, "start");
}

// A window that ignores Enter and Esc, as the host's main window does.
class StubbornDialog : public TestDialog {
public:
    // Neither override calls the base class, so Enter, Esc and the close box leave the dialog open
    // and it takes EndDialog to finish it. The counters tell the two routes apart.
    int oks = 0, cancels = 0;
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
};

TEST_F(DialogTest, EnterAndEscGoToOnOKAndOnCancel) {
    ScriptedUi ui;
    {
        TestDialog plain;
        ui.OnDialog([](DialogDriver& d) { d.PressEnter(); });
        EXPECT_EQ(plain.DoModal(), IDOK);
        ui.OnDialog([](DialogDriver& d) { d.PressEscape(); });
        EXPECT_EQ(plain.DoModal(), IDCANCEL);
    }
    StubbornDialog stubborn;
    bool endedByKeys = true;
    ui.OnDialog([&](DialogDriver& d) {
        d.PressEnter();
        d.PressEscape();
        d.dialog().SimulateClose();  // the close box goes through OnCancel too
        endedByKeys = d.dialog().HasEnded();
        d.dialog().EndDialog(IDOK);
    });
    EXPECT_EQ(stubborn.DoModal(), IDOK);
    EXPECT_FALSE(endedByKeys);
    EXPECT_EQ(stubborn.oks, 1);
    EXPECT_EQ(stubborn.cancels, 2);
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(DialogTest, KeyFilterSeesEnterAndArrowsBeforeTheControl) {
    DialogSpec spec{"keys", 100, 60, "宋体", 9, 0,
                    {{9, Ctl::Edit, "", 0, 0, 100, 40, ES_MULTILINE}, {IDOK, Ctl::DefButton, "OK", 0, 44, 40, 14}}};
    Dialog dlg(spec);
    std::vector<std::pair<int, int>> seen;
    int changes = 0;
    // The filter gets the id of the control with the key, 0 for the window itself, and the key
    // code. Returning true keeps the key from the control; here that is Enter and Up.
    dlg.OnKeyDown([&](int id, int vk) {
        seen.emplace_back(id, vk);
        return vk == VK_RETURN || vk == VK_UP;
    });
    dlg.OnNotify(9, Notify::EditChange, [&] { ++changes; });
    ASSERT_TRUE(dlg.Create());
    DialogDriver d(dlg);
    d.TypeChars(9, "ab中");
    EXPECT_EQ(d.Text(9), "ab中");
    // TypeChars enters one character at a time, giving three changes, where Type sets the whole
    // text and counts as one.
    EXPECT_EQ(changes, 3);
    d.PressKey(9, VK_RETURN);  // consumed: no new line
    d.PressKey(9, VK_LEFT);    // not consumed: the caret moves
    d.PressKey(9, VK_BACK);    // not the filter's
    // The caret stood after 中; Left put it before that character, so Back removed the b. Had Enter
    // got through, there would be a line break in the text.
    EXPECT_EQ(d.Text(9), "a中");
    d.PressKey(0, VK_UP);
    d.PressKey(0, VK_RETURN);  // consumed before the default button
    EXPECT_FALSE(dlg.HasEnded());
    d.PressKey(9, VK_DOWN);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{9, VK_RETURN}, {9, VK_LEFT}, {0, VK_UP}, {0, VK_RETURN}, {9, VK_DOWN}}));
    d.PressKey(0, VK_ESCAPE);
    EXPECT_TRUE(dlg.HasEnded());
}

TEST_F(DialogTest, BoundHandlerForOkTakesPrecedence) {
    ScriptedUi ui;
    TestDialog dlg;
    int clicks = 0;
    // The bound handler replaces OnOK for Enter and for the button alike, so neither closes the
    // dialog and the script has to call EndDialog.
    dlg.OnCommand(IDOK, [&] { ++clicks; });
    ui.OnDialog([](DialogDriver& d) {
        d.PressEnter();
        d.Ok();
        EXPECT_FALSE(d.dialog().HasEnded());
        d.dialog().EndDialog(IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(clicks, 2);
}

TEST_F(DialogTest, NotificationsComeFromTheUserNotFromCode) {
    ScriptedUi ui;
    TestDialog dlg;
    ui.OnDialog([&](DialogDriver& d) {
        d.dialog().SetDlgItemText(IDC_NAME, "by code");
        d.dialog().ListBoxAt(IDC_LIST).SetCurSel(1);
        // SetDlgItemText and SetCurSel come from code and raise no notification, so a handler may
        // set values without calling itself again.
        EXPECT_EQ(dlg.editChanges, 0);
        EXPECT_EQ(dlg.selChanges, 0);
        d.Type(IDC_NAME, "by user");
        d.Choose(IDC_LIST, 2);
        EXPECT_EQ(dlg.editChanges, 1);
        EXPECT_EQ(dlg.selChanges, 1);
        // A disabled control cannot be reached.
        d.dialog().EnableItem(IDC_NAME, false);
        d.Type(IDC_NAME, "ignored");
        EXPECT_EQ(d.Text(IDC_NAME), "by user");
        d.Ok();
    });
    dlg.DoModal();
    // OK reads the box although it is disabled; otherwise name would still be "start".
    EXPECT_EQ(dlg.name, "by user");
}

TEST_F(DialogTest, RadioRunsSeparatedByAnotherControlAreSeparateGroups) {
    ScriptedUi ui;
    TestDialog dlg;
    ui.OnDialog([](DialogDriver& d) {
        Dialog& g = d.dialog();
        // One button from each group is checked. Checking OTHER2 later clears OTHER1 but not
        // RADIO2, so the exclusion stays inside a run.
        d.Check(IDC_OTHER1, true);
        d.Check(IDC_RADIO2, true);
        EXPECT_EQ(g.IsDlgButtonChecked(IDC_RADIO1), BST_UNCHECKED);
        EXPECT_EQ(g.IsDlgButtonChecked(IDC_OTHER1), BST_CHECKED);
        d.Check(IDC_OTHER2, true);
        EXPECT_EQ(g.IsDlgButtonChecked(IDC_OTHER1), BST_UNCHECKED);
        EXPECT_EQ(g.IsDlgButtonChecked(IDC_RADIO2), BST_CHECKED);
        // Code may clear the checked radio of a group.
        g.CheckDlgButton(IDC_RADIO2, BST_UNCHECKED);
        EXPECT_EQ(g.IsDlgButtonChecked(IDC_RADIO2), BST_UNCHECKED);
        d.Ok();
    });
    dlg.DoModal();
    // -1 means that no button of the group was checked when OK read it.
    EXPECT_EQ(dlg.radio, -1);
}

TEST_F(DialogTest, DroppedFilesReachOnDropFiles) {
    ScriptedUi ui;
    TestDialog dlg;
    ui.OnDialog([](DialogDriver& d) {
        d.DropFiles({"/data/a.txt", "/data/b.txt"});
        d.Ok();
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.dropped, (std::vector<std::string>{"/data/a.txt", "/data/b.txt"}));
}

TEST_F(DialogTest, FilesDroppedOnTheListArriveAsPaths) {
    TestDialog dlg;
    dlg.Create();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/测试.txt")), QUrl(QStringLiteral("https://example.org/x"))});
    auto* list = static_cast<QListWidget*>(dlg.itemWidget(IDC_LIST));
    // As a real drag: entered first, then dropped.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    // Qt delivers a real drop just to a widget that accepted the enter event, so acceptance
    // matters as much as the drop itself.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
    // Only local files are passed on.
    EXPECT_EQ(dlg.dropped, std::vector<std::string>{"/data/测试.txt"});
}

TEST_F(DialogTest, LosingTheFocusIsReported) {
    TestDialog dlg;
    dlg.Create();
    int lost = 0;
    dlg.OnNotify(IDC_NAME, Notify::KillFocus, [&] { ++lost; });
    // Qt moves the keyboard focus between controls in the active window, so without activation no
    // focus loss would be seen.
    QApplication::setActiveWindow(dlg.widget());
    if (!dlg.widget()->isActiveWindow()) GTEST_SKIP() << "this platform does not activate windows";
    dlg.SetFocusItem(IDC_NAME);
    dlg.SetFocusItem(IDC_COUNT);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(dlg.GetFocusItem(), IDC_COUNT);
}

TEST_F(DialogTest, WindowTornDownWithTheFocusInAControlAndAListOpenNotifiesNothing) {
    // On the heap, so that the window can be torn down while notified, which the handlers hold by
    // reference, still exists.
    auto* dlg = new TestDialog;
    dlg->Create();
    QApplication::setActiveWindow(dlg->widget());
    if (!dlg->widget()->isActiveWindow()) GTEST_SKIP() << "this platform does not activate windows";
    static_cast<QComboBox*>(dlg->itemWidget(IDC_COMBO))->showPopup();
    dlg->SetFocusItem(IDC_NAME);
    int notified = 0;
    // Bound after the list is open and the focus set, so that nothing but the teardown could raise
    // the count.
    dlg->OnNotify(IDC_NAME, Notify::KillFocus, [&] { ++notified; });
    dlg->OnNotify(IDC_COMBO, Notify::CloseUp, [&] { ++notified; });
    // Both are heard while the controls are torn down with their window.
    delete dlg;
    EXPECT_EQ(notified, 0);
}

TEST_F(DialogTest, ModelessWindowIsDrivenWithoutAnEventLoop) {
    constexpr uint32_t WM_QUERY = WM_USER + 618, WM_ANSWER = WM_USER + 617;
    TestDialog host, finder;
    ASSERT_TRUE(host.Create());
    ASSERT_TRUE(finder.Create());
    uintptr_t answered = 0;
    // wp carries the asker's window handle. The answer is sent from inside the query's handler, so
    // finder's handler runs nested in host's and answered is 250 before the outer SendMessage
    // returns 1.
    host.OnMessage(WM_QUERY, [&](uintptr_t wp, intptr_t) -> intptr_t {
        Dialog* asker = Dialog::FromHandle(reinterpret_cast<HWND>(wp));
        if (asker) asker->SendMessage(WM_ANSWER, 250, 0);
        return 1;
    });
    finder.OnMessage(WM_ANSWER, [&](uintptr_t wp, intptr_t) -> intptr_t {
        answered = wp;
        return 1;
    });
    // Sent: answered before the call returns.
    EXPECT_EQ(host.SendMessage(WM_QUERY, reinterpret_cast<uintptr_t>(finder.GetSafeHwnd())), 1);
    EXPECT_EQ(answered, 250u);
    EXPECT_EQ(host.SendMessage(WM_USER + 1), 0);  // no handler

    // Posted: only from the event loop.
    answered = 0;
    finder.PostMessage(WM_ANSWER, 7);
    EXPECT_EQ(answered, 0u);
    ProcessEvents();
    EXPECT_EQ(answered, 7u);

    DialogDriver d(finder);
    d.Type(IDC_NAME, "modeless");
    EXPECT_EQ(finder.GetDlgItemText(IDC_NAME), "modeless");
}

TEST_F(DialogTest, HandlesOfDeletedDialogsResolveToNothing) {
    auto* dlg = new TestDialog;
    dlg->Create();
    HWND h = dlg->GetSafeHwnd();
    // A control's handle resolves to the dialog that owns it; ItemIdFromHandle then tells which
    // control it is.
    HWND list = dlg->GetItemHwnd(IDC_LIST);
    EXPECT_EQ(Dialog::FromHandle(h), dlg);
    EXPECT_EQ(Dialog::FromHandle(list), dlg);
    EXPECT_EQ(Dialog::ItemIdFromHandle(list), IDC_LIST);
    // A message posted to a window that is gone by the time it arrives is dropped.
    dlg->PostMessage(WM_USER + 5);
    delete dlg;
    // After the delete the handles are just lookup keys, and FromHandle must answer null without
    // touching the dialog that is gone.
    EXPECT_EQ(Dialog::FromHandle(h), nullptr);
    EXPECT_EQ(Dialog::FromHandle(list), nullptr);
    ProcessEvents();
}

TEST_F(DialogTest, ChildWindowOutlivedByItsObjectIsForgottenSafely) {
    ScriptedUi ui;
    TestDialog parent;
    TestDialog child(&parent);
    ui.OnDialog([&](DialogDriver& d) {
        ASSERT_TRUE(child.Create());  // a modeless window owned by the running dialog
        d.Ok();
    });
    parent.DoModal();
    // The parent's window took the child's with it.
    EXPECT_FALSE(child.IsCreated());
    // The object outlives its window, so its methods have to cope: reading gives empty text, while
    // writing and DestroyWindow do nothing.
    EXPECT_EQ(child.GetDlgItemText(IDC_NAME), "");
    child.SetDlgItemText(IDC_NAME, "nowhere");
    child.DestroyWindow();
}

// A window that deletes itself when closed, as the chart and view windows do.
class SelfOwned : public TestDialog {
public:
    explicit SelfOwned(bool* gone) : m_gone(gone) {
        // Destroying the window leads to PostNcDestroy, which deletes the object while its click
        // is still being handled. Nothing may use the object after DestroyWindow returns.
        OnCommand(IDC_ASK, [this] { DestroyWindow(); });
    }
    ~SelfOwned() override { *m_gone = true; }
    // The object must come from new, and nobody else may delete it.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_gone;
};

TEST_F(DialogTest, WindowMayDestroyItselfFromItsOwnHandler) {
    bool gone = false;
    auto* w = new SelfOwned(&gone);
    w->Create();
    w->SimulateCommand(IDC_ASK);
    EXPECT_TRUE(gone);
    ProcessEvents();
}

TEST_F(DialogTest, DialogUnitsFollowTheFontBaseUnits) {
    Size small = DialogBaseUnits("宋体", 9);
    Size large = DialogBaseUnits("宋体", 12);
    EXPECT_GT(small.cx, 3);
    EXPECT_GT(small.cy, 8);
    EXPECT_GT(large.cx, small.cx);
    EXPECT_GT(large.cy, small.cy);

    TestDialog dlg;
    dlg.Create();
    // By the Windows rule 4 horizontal units are one base width and 8 vertical units one base
    // height, so this rectangle measures exactly one character cell. The 240 by 160 template below
    // is then 60 base widths by 20 base heights.
    Rect unit = dlg.MapDialogRect(Rect{0, 0, 4, 8});
    EXPECT_EQ(unit.Width(), small.cx);
    EXPECT_EQ(unit.Height(), small.cy);
    Rect whole = dlg.MapDialogRect(Rect{0, 0, 240, 160});
    EXPECT_EQ(dlg.GetClientSize().cx, whole.Width());
    EXPECT_EQ(dlg.GetClientSize().cy, whole.Height());
    // Controls sit where their template puts them.
    EXPECT_EQ(dlg.GetItemRect(IDC_LIST).left, dlg.MapDialogRect(Rect{120, 10, 230, 70}).left);
    EXPECT_EQ(dlg.GetItemRect(IDC_LIST).bottom, dlg.MapDialogRect(Rect{120, 10, 230, 70}).bottom);
    // A combo box shows only its edit line, not the template height of its list.
    EXPECT_LT(dlg.GetItemRect(IDC_COMBO).Height(), dlg.MapDialogRect(Rect{0, 0, 100, 80}).Height());
}

TEST_F(DialogTest, TemplateTextsThatTheirRectanglesCannotHoldAreFound) {
    // Widths as dialog templates give them; the fonts the set-up installs.
    struct Case {
        Ctl kind;
        const char* text;
        // In dialog units, so the pixels available grow with the font.
        int w, h;
        const char* font;
        int points;
        bool fits;
    } cases[] = {
        {Ctl::Static, "mean", 14, 10, "宋体", 9, false},  // cut to "mea" by the edit beside it
        {Ctl::Static, "mean", 20, 10, "宋体", 9, true},
        {Ctl::Static, "区域列号", 34, 10, "宋体", 9, true},
        {Ctl::Static, "区域列号", 26, 10, "宋体", 9, false},
        {Ctl::Static, "=====>>\r=====>>", 30, 15, "新宋体", 12, true},  // two lines, arrows clear of the bottom
        {Ctl::Static, "=====>>\r=====>>", 30, 9, "新宋体", 12, false},
        {Ctl::Static, "Tessaline 1.0 版", 119, 8, "宋体", 9, true},
        {Ctl::CheckBox, "相交框文件", 42, 10, "宋体", 9, false},  // the mark takes its share
        {Ctl::CheckBox, "相交框文件", 48, 10, "宋体", 9, true},
        {Ctl::Radio, "Markov(1)", 50, 10, "宋体", 9, true},
        {Ctl::Radio, "行号整除(a*k+b)", 50, 10, "新宋体", 10, false},
        {Ctl::Button, "选取文件", 36, 14, "新宋体", 12, true},
        {Ctl::Button, "选取文件", 20, 14, "新宋体", 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Dialog dlg(DialogSpec{"fit", 200, 40, c.font, c.points, 0, {{1001, c.kind, c.text, 5, 5, c.w, c.h}}});
        // There is no Create here: the check needs no window. An empty result means that the text
        // fits. Pairs such as "mean" in 14 and in 20 units lie on either side of the limit.
        EXPECT_EQ(TextsCutShort(dlg).empty(), c.fits);
    }
    // The scripted UI reports them for every dialog it runs.
    ScriptedUi ui;
    Dialog cut(DialogSpec{"cut", 200, 40, "宋体", 9, 0, {{-1, Ctl::Static, "mean", 5, 5, 14, 10}}});
    // The script closes the dialog properly, so the one error left is the cut text.
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    cut.DoModal();
    ASSERT_EQ(ui.Errors().size(), 1u);
    EXPECT_NE(ui.Errors()[0].find("\"mean\""), std::string::npos);
}

class SizeWatcher : public TestDialog {
public:
    std::vector<Size> sizes;
    void OnSize(int cx, int cy) override { sizes.push_back(Size{cx, cy}); }
};

TEST_F(DialogTest, MenuBarLeavesTheClientAreaAndReportsCommands) {
    SizeWatcher dlg;
    dlg.Create();
    ASSERT_EQ(dlg.sizes.size(), 1u);  // the first report comes with the controls
    Size before = dlg.GetClientSize();
    int opened = 0, closed = 0;
    dlg.OnCommand(32774, [&] { ++opened; });
    dlg.OnCommand(32775, [&] { ++closed; });
    dlg.SetMenu({
        {"文件(&F)", 0, {{"打开", 32774}, {"关闭", 32775}, {"", 0, {}, true}, {"文件解密", 32853}}},
        {"工具", 0, {{"更多", 0, {{"文件解密", 32853}, {"其他", 32900}}}}},
    });
    // The bar adds to the window's outer height and leaves the client area as it was, so controls
    // keep their template positions.
    EXPECT_EQ(dlg.GetClientSize().cx, before.cx);
    EXPECT_EQ(dlg.GetClientSize().cy, before.cy);
    EXPECT_EQ(dlg.GetItemRect(IDC_LIST).top, dlg.MapDialogRect(Rect{0, 10, 0, 0}).top);

    // The id stands in the first menu and again in a submenu of the second; one call removes both.
    // 32900 beside it in that submenu stays.
    dlg.RemoveMenuItem(32853);
    EXPECT_FALSE(dlg.HasMenuItem(32853));
    EXPECT_TRUE(dlg.HasMenuItem(32774));
    EXPECT_TRUE(dlg.HasMenuItem(32900));

    std::vector<int> ranged;
    // The range takes commands without a handler of their own: 32774 lies inside it but goes to
    // its own handler, so just 32900 is listed.
    dlg.OnCommandRange(32770, 32999, [&](int id) { ranged.push_back(id); });
    DialogDriver d(dlg);
    d.Click(32774);  // its own handler comes first
    d.Click(32900);
    EXPECT_EQ(ranged, std::vector<int>{32900});
    dlg.EnableMenuItem(32775, false);
    d.Click(32775);  // disabled: the user cannot choose it
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);

    // Entries of the bar, in screen pixels, left to right.
    Rect first = dlg.GetMenuItemRect(0), second = dlg.GetMenuItemRect(1);
    EXPECT_GT(first.Width(), 0);
    EXPECT_GT(first.Height(), 0);
    EXPECT_GE(second.left, first.right);
    EXPECT_EQ(second.top, first.top);
    // The bar has two entries, 0 and 1; an index past them gives an empty rectangle.
    EXPECT_EQ(dlg.GetMenuItemRect(2).Width(), 0);

    dlg.SetClientSize(before.cx + 100, before.cy + 50);
    EXPECT_EQ(dlg.sizes.back().cx, before.cx + 100);
    EXPECT_EQ(dlg.sizes.back().cy, before.cy + 50);
}

TEST_F(DialogTest, MenuSetBeforeTheWindowExistsIsBuiltWithIt) {
    ScriptedUi ui;
    TestDialog dlg;
    dlg.SetMenu({{"文件", 0, {{"打开", 32774}, {"文件解密", 32853}}}});
    // With no window yet, both calls change the stored menu, and the window is built with what is
    // left of it.
    dlg.RemoveMenuItem(32853);
    bool hasOpen = false, hasDecrypt = true;
    Size client;
    ui.OnDialog([&](DialogDriver& d) {
        hasOpen = d.dialog().HasMenuItem(32774);
        hasDecrypt = d.dialog().HasMenuItem(32853);
        client = d.dialog().GetClientSize();
        d.Ok();
    });
    dlg.DoModal();
    EXPECT_TRUE(hasOpen);
    EXPECT_FALSE(hasDecrypt);
    // The window is gone by now, yet MapDialogRect still converts. A menu present from the start
    // costs no client height either.
    EXPECT_EQ(client.cy, dlg.MapDialogRect(Rect{0, 0, 240, 160}).Height());
}

TEST_F(DialogTest, RealModalLoopEndsThroughTheDialog) {
    // No driver: the Qt loop runs and the keys arrive as events.
    TestDialog dlg;
    // Without a ScriptedUi DoModal runs a real event loop and blocks, so the input is queued first
    // and arrives once that loop turns.
    QTimer::singleShot(0, [&] {
        DialogDriver d(dlg);
        d.Type(IDC_NAME, "from the loop");
        d.PressEnter();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.name, "from the loop");
}

TEST_F(DialogTest, PopupMenuIsAnsweredThroughTheSeamAndNotDispatched) {
    ScriptedUi ui;
    TestDialog dlg;
    dlg.Create();
    int copied = 0;
    dlg.OnCommand(32771, [&] { ++copied; });
    const std::vector<MenuItem> popup = {{"查看", 32855}, {"复制", 32771}, {"插入", 32817, {}, false, false, true}};
    ui.AnswerPopup(32771);
    // The chosen id is the return value and the caller acts on it; the handler bound to 32771 is
    // not run, so copied stays 0.
    EXPECT_EQ(TrackPopupMenu(popup, Point{10, 20}, &dlg), 32771);
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(TrackPopupMenu(popup, Point{10, 20}, &dlg), 0);  // unanswered: nothing chosen
    ASSERT_EQ(ui.Popups().size(), 2u);
    EXPECT_TRUE(ui.Popups()[0][2].disabled);
}

}  // namespace
