#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include "libs/common/number.h"
#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/dialog_impl.h"

namespace plat {

std::vector<std::string> TextsCutShort(const Dialog& dlg) {
    EnsureApplication();
    const DialogSpec& spec = dlg.spec();
    const QFontMetrics fm(UiFont(spec.font, spec.pointSize));
    QStyle* style = QApplication::style();
    std::vector<std::string> cut;
    for (const ControlSpec& c : spec.controls) {
        if (c.text.empty()) continue;
        const Rect r = dlg.MapDialogRect(Rect{c.x, c.y, c.x + c.w, c.y + c.h});
        const QString text = stripAccel(c.text);
        int needW = 0, needH = 0;
        switch (c.kind) {
        case Ctl::Static: {
            // Wrapped at the rectangle's width as the label shows it. Down to
            // the last line's baseline, and below it as far as its glyphs
            // reach: arrows and digits lose nothing to a rectangle that ends
            // above the font's descent.
            const QRect b = fm.boundingRect(QRect(0, 0, r.Width(), 1 << 20), Qt::TextWordWrap, text);
            const int lines = std::max(1, static_cast<int>(b.height() / static_cast<double>(fm.lineSpacing()) + 0.5));
            needW = b.width();
            needH = (lines - 1) * fm.lineSpacing() + fm.ascent() + std::max(0, fm.tightBoundingRect(text).bottom() + 1);
            break;
        }
        case Ctl::CheckBox:
        case Ctl::Radio: {
            const bool radio = c.kind == Ctl::Radio;
            needW = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth) +
                    style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing) +
                    fm.horizontalAdvance(text);
            needH = fm.height();
            break;
        }
        case Ctl::Button:
        case Ctl::DefButton:
            // The frame takes a couple of pixels on each side.
            needW = fm.horizontalAdvance(text) + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
            break;
        default:
            continue;
        }
        if (needW > r.Width() || needH > r.Height())
            cut.push_back(tess::formatC("\"%s\" (id %ld) needs %ld x %ld pixels, has %ld x %ld", c.text.c_str(),
                                        static_cast<long>(c.id), static_cast<long>(needW), static_cast<long>(needH),
                                        static_cast<long>(r.Width()), static_cast<long>(r.Height())));
    }
    return cut;
}

}  // namespace plat
