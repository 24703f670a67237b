// CreatFileOpen and CreatFileParmDlg: run a parameter dialog on the caller's
// descriptors, with the values remembered under a section of the settings file.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/dialogs/descriptor.h"
#include "libs/dialogs/dialogs.h"
#include "libs/dialogs/row_dialog.h"
#include "libs/platform/profile.h"

namespace {

// Ties one of the caller's buffers to a settings key and to its place in the dialog. The buffer
// serves both ways: its text seeds the row before the dialog runs, and the final value goes back
// into it after OK.
struct Row {
    char* buffer;     // null: the row is not used
    const char* key;  // its key in the settings file
    bool isFile;
    size_t index;     // among the dialog's file rows or parameter rows
};

// Applied only to the copy that goes to the settings file; the caller's buffer keeps its line
// feeds.
std::string withoutLineFeeds(std::string text) {
    std::erase(text, '\n');
    return text;
}

// Fills the dialog from the buffers, lays the remembered values over them, runs it, then copies
// the results back and stores them. On false, whether from a zero size or a dialog not confirmed,
// neither the buffers nor the settings have been written here.
bool runDialog(quesmer::CRowDialog& dlg, const std::vector<Row>& rows, const char* note, char flag,
               const char* iniName, const char* section, size_t bufferSize) {
    // Zero has to stop here: bufferSize - 1 below would wrap round to the largest size_t and no
    // longer limit the copy.
    if (bufferSize == 0) return false;
    for (const Row& row : rows) {
        if (!row.buffer) continue;
        (row.isFile ? dlg.m_fileText : dlg.m_rowText)[row.index] = row.buffer;
        (row.isFile ? dlg.m_fileCapacity : dlg.m_rowCapacity)[row.index] = bufferSize;
    }
    if (note) dlg.m_note = note;

    // Settings are kept only when asked, and only with a file name and a
    // section to keep them under.
    std::optional<plat::SettingsFile> settings;
    // Any flag but 1, or a null section, leaves settings empty, which turns off both the reading
    // here and the writing after OK.
    if (static_cast<unsigned char>(flag) == 1 && section) settings = plat::settingsFileFor(iniName);
    if (settings) {
        for (const Row& row : rows) {
            if (!row.buffer) continue;
            std::string stored = plat::readSetting(*settings, section, row.key);
            // An empty stored value counts as none, so the caller's own text stays in the row.
            if (stored.empty()) continue;
            std::string& text = (row.isFile ? dlg.m_fileText : dlg.m_rowText)[row.index];
            text = row.isFile ? quesmer::mergeStoredPath(text, stored) : quesmer::mergeStoredValue(text, stored);
        }
    }

    if (dlg.DoModal() != plat::IDOK) return false;

    for (const Row& row : rows) {
        if (!row.buffer) continue;
        const std::string& value = (row.isFile ? dlg.m_fileText : dlg.m_rowText)[row.index];
        // The dialog does not close on a value that does not fit; the bound
        // here only keeps the buffer whole whatever happens.
        size_t n = std::min(value.size(), bufferSize - 1);
        // With bufferSize 4 and the value "abcdef", n is 3: "abc" is copied and the terminator
        // goes to index 3, the last byte.
        std::memcpy(row.buffer, value.data(), n);
        row.buffer[n] = '\0';
        if (settings) plat::writeSetting(*settings, section, row.key, withoutLineFeeds(value));
    }
    return true;
}

// com must have nine entries. A null one stays in the row list and is skipped by runDialog, so the
// indexes and keys of the rows after it do not shift.
bool openDialog(char* file, char* com[9], const char* note, char flag, const char* iniName, const char* section,
                size_t bufferSize) {
    static const char* const keys[9] = {"Com1", "Com2", "Com3", "Com4", "Com5", "Com6", "Com7", "Com8", "Com9"};
    std::vector<Row> rows{{file, "Path", true, 0}};
    for (size_t i = 0; i < 9; ++i) rows.push_back({com[i], keys[i], false, i});
    COpenDlg dlg;
    return runDialog(dlg, rows, note, flag, iniName, section, bufferSize);
}

// Parameter rows are numbered across both files: com4, which follows file2, has index 3 and key
// Com4, while file2 is file row 1.
bool parmDialog(char* file, char* com1, char* com2, char* com3, char* file2, char* com4, char* com5, char* com6,
                const char* note, char flag, const char* iniName, const char* section, size_t bufferSize) {
    std::vector<Row> rows{
        {file, "Path", true, 0},   {com1, "Com1", false, 0}, {com2, "Com2", false, 1}, {com3, "Com3", false, 2},
        {file2, "Path2", true, 1}, {com4, "Com4", false, 3}, {com5, "Com5", false, 4}, {com6, "Com6", false, 5},
    };
    CParmDlg dlg;
    return runDialog(dlg, rows, note, flag, iniName, section, bufferSize);
}

}  // namespace

// Each non-null row buffer must have room for kRowBufferSize bytes, as the caller passes no size.
// The catch around the whole body keeps exceptions from crossing the C interface.
TESS_C_EXPORT bool CreatFileOpen(char* file, char* com1, char* com2, char* com3, char* com4, char* com5, char* com6,
                                 char* com7, char* com8, char* com9, const char* note, char flag, const char* iniName,
                                 const char* section) try {
    char* com[9] = {com1, com2, com3, com4, com5, com6, com7, com8, com9};
    return openDialog(file, com, note, flag, iniName, section, kRowBufferSize);
} catch (...) {
    return tess::reportThrown(false);
}

// Differs from CreatFileOpen only in that the caller states the size, one value that has to hold
// for every row buffer passed.
TESS_C_EXPORT bool CreatFileOpenSized(char* file, char* com1, char* com2, char* com3, char* com4, char* com5,
                                      char* com6, char* com7, char* com8, char* com9, const char* note, char flag,
                                      const char* iniName, const char* section, std::size_t bufferSize) try {
    char* com[9] = {com1, com2, com3, com4, com5, com6, com7, com8, com9};
    return openDialog(file, com, note, flag, iniName, section, bufferSize);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool CreatFileParmDlg(char* file, char* com1, char* com2, char* com3, char* file2, char* com4,
                                    char* com5, char* com6, const char* note, char flag, const char* iniName,
                                    const char* section) try {
    return parmDialog(file, com1, com2, com3, file2, com4, com5, com6, note, flag, iniName, section, kRowBufferSize);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool CreatFileParmDlgSized(char* file, char* com1, char* com2, char* com3, char* file2, char* com4,
                                         char* com5, char* com6, const char* note, char flag, const char* iniName,
                                         const char* section, std::size_t bufferSize) try {
    return parmDialog(file, com1, com2, com3, file2, com4, com5, com6, note, flag, iniName, section, bufferSize);
} catch (...) {
    return tess::reportThrown(false);
}
