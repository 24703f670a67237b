/*
 * Asks for a colour, from the UI driver when one is installed and otherwise from Qt's dialog, and
 * writes it back only when a choice was made.
 */
#include "libs/platform/colour_dialog.h"

#include <QColorDialog>

#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/seam.h"

namespace plat {

bool ChooseColor(COLORREF& colour, Dialog* owner) {
    std::optional<COLORREF> chosen;
    if (UiDriver* driver = GetUiDriver()) {
        chosen = driver->ChooseColour(colour);
    } else {
        EnsureApplication();
        const QColor picked = QColorDialog::getColor(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)),
                                                     owner ? owner->widget() : nullptr);
        if (picked.isValid()) chosen = RGB(picked.red(), picked.green(), picked.blue());
    }
    if (!chosen) return false;
    // Only the low 24 bits are kept, whatever the driver sets above them.
    colour = *chosen & 0xFFFFFFu;
    return true;
}

}  // namespace plat
