/*
 * Picks the data file and keeps a progress bar on a host window while a CheckProgressBar lives.
 * The constructor turns the parent handle into a dialog and an item id and creates the bar; moveTo
 * and the destructor look it up again by kCheckProgressId. Without a dialog all three return early
 * or do nothing, so centred() can use m_dialog unchecked.
 */
#include "plugins/fileops/check_dialog.h"

namespace cobbrin {
namespace {

constexpr int kBarWidth = 500;
constexpr int kBarHeight = 30;

}  // namespace

plat::FileDialogSpec dataFileOpenSpec() {
    plat::FileDialogSpec spec = plat::DataFileOpenSpec();
    spec.overwritePrompt = true;
    return spec;
}

std::string askDataFile(plat::Dialog* owner) {
    const std::vector<std::string> chosen = plat::FileDialog(dataFileOpenSpec(), owner);
    return chosen.empty() ? std::string() : chosen.front();
}

CheckProgressBar::CheckProgressBar(tess::HWND parent)
    : m_dialog(plat::Dialog::FromHandle(parent)), m_parentId(plat::Dialog::ItemIdFromHandle(parent)) {
    if (!m_dialog) return;
    plat::ProgressBar bar = m_dialog->CreateProgress(kCheckProgressId, centred(), m_parentId);
    bar.SetRange(0, 100);
    bar.SetPos(0);
}

CheckProgressBar::~CheckProgressBar() {
    if (m_dialog) m_dialog->ProgressAt(kCheckProgressId).Destroy();
}

void CheckProgressBar::moveTo(int position) {
    if (!m_dialog) return;
    plat::ProgressBar bar = m_dialog->ProgressAt(kCheckProgressId);
    bar.SetPos(position);
    bar.Move(centred());
}

plat::Rect CheckProgressBar::centred() const {
    int width = 0;
    int height = 0;
    // Id 0 stands for the dialog itself, not one of its controls.
    if (m_parentId == 0) {
        const plat::Size client = m_dialog->GetClientSize();
        width = client.cx;
        height = client.cy;
    } else if (m_dialog->ItemKind(m_parentId) == plat::Ctl::ListBox) {
        const plat::Rect client = plat::ListBox(m_dialog, m_parentId).GetClientRect();
        width = client.Width();
        height = client.Height();
    } else {
        // Only the size counts: the result is relative to the parent's own corner.
        const plat::Rect item = m_dialog->GetItemRect(m_parentId);
        width = item.Width();
        height = item.Height();
    }
    // An 800 by 600 parent gives x = 150 and y = 285; one 400 wide gives x = -50, overhanging both
    // sides equally.
    const int x = (width - kBarWidth) / 2;
    const int y = (height - kBarHeight) / 2;
    return {x, y, x + kBarWidth, y + kBarHeight};
}

}  // namespace cobbrin
