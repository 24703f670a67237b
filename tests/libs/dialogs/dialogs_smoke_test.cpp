// Quesmer's parameter dialog and a short message box on a real X server,
// judged by the pixels the server shows: the current item of a drop-down
// list stands whole inside its box (the last item carries a line feed), the
// row labels lie on the dialog's background, and a window manager has room
// for the message box's whole caption. $TESS_SMOKE_SHOTS keeps the pictures.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QMessageBox>
#include <QStyle>
#include <QWidget>

#include <cstdlib>
#include <cmath>
#include <optional>
#include <string>

#include "libs/common/library.h"
#include "libs/dialogs/dialogs.h"
#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/message_box.h"
#include "real_display.h"

namespace {

using tess_smoke::RealDisplay;

constexpr int kCombo[9] = {18015, 18016, 18018, 18019, 18020, 18021, 18026, 18027, 18028};
constexpr int kLabel[9] = {18014, 18017, 18022, 18023, 18024, 18025, 18029, 18030, 18031};

bool dark(QRgb p) { return qGray(p) < 110; }

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The first and last pixel rows of the text a combo box shows, in the box's
// own pixels: dark pixels left of its arrow button.
struct TextRows {
    int top = -1, bottom = -1;
    int height() const { return bottom - top + 1; }
};

TextRows textRowsOf(const QImage& shot, QWidget* combo) {
    const QRect r(combo->mapTo(combo->window(), QPoint(0, 0)), combo->size());
    const int arrow = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    TextRows t;
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 3; x < r.width() - arrow; ++x) {
            if (!dark(shot.pixel(r.left() + x, r.top() + y))) continue;
            if (t.top < 0) t.top = y;
            t.bottom = y;
            break;
        }
    }
    return t;
}

TEST(DialogsOnScreen, CurrentListItemsAndRowLabelsAreDrawnWhole) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    tess::setLibraryFolder(TESS_BIN_DIR);
    LibHolder quesmer("Quesmer.dll");
    auto open = quesmer.find<CreatFileOpenFn>("CreatFileOpen");
    ASSERT_TRUE(open);
    // The same drop-down list twice: once at its last item (which ends in the
    // line feed of the tail), once at its first; and an editable row.
    char file[kRowBufferSize] = "-4";
    char last[kRowBufferSize] = "2 结果形式 1:多列 2:单列(含单位)\n";
    char first[kRowBufferSize] = "1 结果形式 1:多列 2:单列(含单位)\n";
    char editable[kRowBufferSize] = "1 X系数 1.0";
    x.OnModal([&](QWidget* window) {
        plat::Dialog& dlg = *plat::Dialog::FromWidget(window);
        const QImage shot = x.Screenshot(window, false, "parameter_dialog");
        ASSERT_FALSE(shot.isNull());
        QWidget* lastBox = dlg.itemWidget(kCombo[0]);
        QWidget* firstBox = dlg.itemWidget(kCombo[1]);
        const TextRows atLast = textRowsOf(shot, lastBox), atFirst = textRowsOf(shot, firstBox);
        ASSERT_GE(atFirst.top, 0) << "no text in the box at its first item";
        ASSERT_GE(atLast.top, 0) << "no text in the box at its last item";
        // Inside the box, clear of its frame, and as tall and as high as the
        // first item's text: "2:单列(含单位)" and "1:多列" share their digits.
        EXPECT_GE(atLast.top, 3);
        EXPECT_LE(atLast.bottom, lastBox->height() - 4);
        EXPECT_NEAR(atLast.top, atFirst.top, 1);
        EXPECT_NEAR(atLast.height(), atFirst.height(), 1);

        // A label's box shows the dialog's own background around its text.
        const QRgb background = shot.pixel(2, 2);
        for (int row = 0; row < 3; ++row) {
            QWidget* label = dlg.itemWidget(kLabel[row]);
            const QPoint at = label->mapTo(window, QPoint(0, 0));
            for (int px = 1; px < label->width() - 1; ++px)
                ASSERT_TRUE(near(shot.pixel(at.x() + px, at.y() + 1), background, 3))
                    << "label of row " << row + 1 << " is drawn on a box of its own at x " << px;
        }
        x.Click(dlg, plat::IDOK);
    });
    EXPECT_TRUE(open(file, last, first, editable, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                     nullptr, nullptr));
    EXPECT_EQ(std::string(last), "2:单列(含单位)\n");
}

// The title bar of w's frame: the rows above its client area.
QImage titleBarOf(RealDisplay& x, QWidget* w, const std::string& name) {
    const QImage frame = x.Screenshot(w, true, name);
    const int rows = x.ClientOffsetInFrame(w).y();
    return rows > 0 ? frame.copy(0, 0, frame.width(), rows) : QImage();
}

// Where a caption lies in a wide title bar: its bright pixels (title text
// is drawn light on a dark bar) around the middle, away from the window's
// icon and buttons at the ends.
QRect captionIn(const QImage& bar) {
    QRect box;
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = bar.width() / 2 - 150; x < bar.width() / 2 + 150; ++x) {
            const QColor c(bar.pixel(x, y));
            if (c.value() > 200 && c.hsvSaturation() < 60) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Whether `bar` shows `part` of `reference` somewhere along the same rows.
bool showsWhole(const QImage& bar, const QImage& reference, const QRect& part) {
    for (int left = 0; left + part.width() <= bar.width(); ++left) {
        bool same = true;
        for (int y = part.top(); y <= part.bottom() && same; ++y)
            for (int x = 0; x < part.width() && same; ++x)
                same = near(bar.pixel(left + x, y), reference.pixel(part.left() + x, y), 40);
        if (same) return true;
    }
    return false;
}

TEST(DialogsOnScreen, MessageBoxIsWideEnoughForItsCaption) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    plat::SetAppTitle("Tessaline");
    std::optional<QImage> boxBar;
    x.OnModal([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_TRUE(box);
        EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(box); }));
        boxBar = titleBarOf(x, box, "message_box");
        x.Click(box->button(QMessageBox::Ok));
    });
    plat::MessageBox("到达文件尾!");
    ASSERT_TRUE(boxBar);
    if (!x.HasWindowManager()) return;  // nobody draws a caption

    // The caption as the window manager draws it where it has room.
    QWidget wide;
    wide.setWindowTitle(QStringLiteral("Tessaline"));
    wide.resize(700, 100);
    wide.show();
    ASSERT_TRUE(x.WaitUntil([&] { return x.IsActive(&wide); }));
    const QImage wideBar = titleBarOf(x, &wide, "wide_caption");
    ASSERT_FALSE(wideBar.isNull());
    ASSERT_EQ(wideBar.height(), boxBar->height());
    const QRect caption = captionIn(wideBar);
    ASSERT_FALSE(caption.isEmpty()) << "no caption in the wide window's title bar";
    EXPECT_TRUE(showsWhole(*boxBar, wideBar, caption)) << "the message box's caption is cut";
}

}  // namespace
