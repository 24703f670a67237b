/*
 * Asks the user for files or a folder, through the UiDriver when one is installed and through Qt's
 * dialogs otherwise. FileDialog passes the names from either source through the same
 * default-extension step, so that rule doesn't depend on who answered. PickFolder has no such
 * step. BrowseDataFile runs FileDialog with the fixed spec of DataFileOpenSpec and reduces the
 * list to one path.
 */
#include "libs/platform/file_dialog.h"

#include <sys/stat.h>

#include <QFileDialog>
#include <QStringList>

#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/seam.h"

namespace plat {

namespace {

// ("Text(*.txt)", "*.txt;*.dat") -> "Text(*.txt) (*.txt *.dat)"
QString qtFilter(const std::pair<std::string, std::string>& f) {
    // Qt separates patterns by blanks inside the last parentheses; simplified() folds doubled
    // ones, so "*.txt; *.dat" ends as "*.txt *.dat".
    QString patterns = Ui(f.second);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return Ui(f.first) + QStringLiteral(" (") + patterns.simplified() + QStringLiteral(")");
}

std::vector<std::string> runQtFileDialog(const FileDialogSpec& spec, Dialog* owner) {
    QFileDialog dlg(owner ? owner->widget() : nullptr, Ui(spec.title));
    dlg.setAcceptMode(spec.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // This case comes first, so mustExist = false wins over multiSelect and the dialog yields a
    // single name.
    if (spec.open && !spec.mustExist)
        dlg.setFileMode(QFileDialog::AnyFile);
    else if (spec.open)
        dlg.setFileMode(spec.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    else
        dlg.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const auto& f : spec.filters) filters << qtFilter(f);
    if (!filters.isEmpty()) dlg.setNameFilters(filters);
    // The folder is set before the name: a relative fileName is then looked for there, while an
    // absolute one still moves the dialog to its own folder.
    if (!spec.initialDir.empty()) dlg.setDirectory(PathToQt(spec.initialDir));
    if (!spec.fileName.empty()) dlg.selectFile(PathToQt(spec.fileName));
    if (!spec.defaultExt.empty()) dlg.setDefaultSuffix(Ui(spec.defaultExt));
    if (!spec.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    std::vector<std::string> out;
    if (dlg.exec() != QDialog::Accepted) return out;
    for (const QString& f : dlg.selectedFiles()) out.push_back(PathFromQt(f));
    return out;
}

std::string runQtFolderPicker(const std::string& title, Dialog* owner) {
    QString dir = QFileDialog::getExistingDirectory(owner ? owner->widget() : nullptr, Ui(title));
    return PathFromQt(dir);
}

}  // namespace

std::string WithDefaultExtension(const std::string& path, const std::string& defaultExt) {
    if (defaultExt.empty() || path.empty()) return path;
    // Only the part after the last slash is searched for a dot: "/data.d/run" with "txt" becomes
    // "/data.d/run.txt". A path ending in a slash has no name and comes back unchanged.
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.find('.') != std::string::npos) return path;
    std::string ext = defaultExt.front() == '.' ? defaultExt.substr(1) : defaultExt;
    return path + "." + ext;
}

std::vector<std::string> FileDialog(const FileDialogSpec& spec, Dialog* owner) {
    std::vector<std::string> chosen;
    if (UiDriver* driver = GetUiDriver()) {
        chosen = driver->FileDialog(spec);
    } else {
        EnsureApplication();
        chosen = runQtFileDialog(spec, owner);
    }
    // An existing file picked in an open dialog is taken as it is, even
    // without an extension; a typed new name gets the default one.
    for (std::string& p : chosen) {
        struct stat st;
        // Only an open dialog looks at the disk; names from a save dialog go straight to the
        // extension rule.
        if (spec.open && ::stat(p.c_str(), &st) == 0) continue;
        p = WithDefaultExtension(p, spec.defaultExt);
    }
    return chosen;
}

std::string PickFolder(const std::string& title, Dialog* owner) {
    if (UiDriver* driver = GetUiDriver()) return driver->PickFolder(title);
    EnsureApplication();
    return runQtFolderPicker(title, owner);
}

FileDialogSpec DataFileOpenSpec() {
    FileDialogSpec spec;
    spec.open = true;
    spec.title = "Open";
    spec.defaultExt = "txt";
    spec.filters = {{"Text(*.txt)", "*.txt;*.dat;*.xyz"}, {"All(*.*)", "*.*"}};
    spec.hideReadOnly = true;
    return spec;
}

std::string BrowseDataFile(Dialog* owner) {
    std::vector<std::string> chosen = FileDialog(DataFileOpenSpec(), owner);
    // The spec leaves multiSelect off, so one name is expected; should a driver return more, the
    // first counts.
    return chosen.empty() ? std::string() : chosen.front();
}

}  // namespace plat
