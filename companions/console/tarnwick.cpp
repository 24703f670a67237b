/*
 * Runs a single file command chosen by the name typed into a first dialog. The run function turns
 * that name into a Command and calls the matching helper, which asks for its own inputs, derives
 * or asks for the output path and leaves the work to the shared library. An empty answer from a
 * dialog ends the run without a word. Results reach the user through the console or message boxes,
 * and pause follows console texts that the user is given time to read.
 */
#include "companions/console/tarnwick.h"

#include <vector>

#include "libs/common/dcl_archive.h"
#include "libs/common/library.h"
#include "libs/platform/feedback.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "libs/platform/profile.h"

namespace tarnwick {
namespace {

const std::vector<std::pair<std::string, std::string>> kArchiveFilters = {{"Dcl(*.dcl)", "*.dcl"},
                                                                         {"All(*.*)", "*.*"}};

// Reduces a dialog's answer to one path. An empty string stands for no choice, and callers must
// test for it before using the path.
std::string firstChosen(const plat::FileDialogSpec& spec) {
    std::vector<std::string> chosen = plat::FileDialog(spec);
    return chosen.empty() ? std::string() : chosen.front();
}

void say(Console& console, const char* text) { console.out << text << '\n' << std::flush; }

// Both directions share the dialog, the output naming and the status handling; only the CodeCipher
// call differs. As the name is built the same way each time, taking back "a_Code.txt" writes
// "a_Code_Code.txt" and leaves the input's name alone.
void cipher(Console& console, const tess::CodeAddends& addends, bool encipher) {
    const std::string input = plat::BrowseDataFile();
    if (input.empty()) return;
    const tess::CodeCipher codeCipher(addends);
    const std::string output = tess::CodeCipher::outputPathFor(input);
    const tess::CipherStatus status =
        encipher ? codeCipher.encipherFile(input, output) : codeCipher.decipherFile(input, output);
    switch (status) {
        case tess::CipherStatus::Done:
            say(console, "OK");
            console.pause();
            return;
        case tess::CipherStatus::OpenFailed: plat::MessageBox("Open failed!"); return;
        // A copy cut short is removed and never announced as done.
        case tess::CipherStatus::ReadFailed: plat::MessageBox(tess::kDclReadFailedText); return;
        case tess::CipherStatus::WriteFailed: plat::MessageBox(tess::kDclWriteFailedText); return;
    }
}

// The archive path follows from the folder itself, so no Save dialog appears, unlike in packFiles.
void packFolder(Console& console) {
    const std::string folder = plat::PickFolder("");
    if (folder.empty()) return;
    plat::MessageBoxFeedback feedback;
    switch (tess::PackFolder(folder, tess::folderArchivePath(folder), feedback)) {
        case tess::DclPackStatus::Done:
            say(console, tess::kDclMergeDoneText);
            console.pause();
            return;
        case tess::DclPackStatus::EntryFailed: return;  // the walk said why
        case tess::DclPackStatus::CreateFailed:
        case tess::DclPackStatus::CloseFailed: say(console, tess::kDclWriteFailedText); return;
    }
}

void packFiles(Console& console) {
    plat::FileDialogSpec open = plat::DataFileOpenSpec();
    open.multiSelect = true;
    const std::vector<std::string> paths = plat::FileDialog(open);
    if (paths.empty()) return;
    plat::FileDialogSpec save;
    save.open = false;
    save.title = "Save";
    save.defaultExt = "dcl";
    save.filters = kArchiveFilters;
    // The first chosen file supplies both the suggested archive name and the starting directory,
    // so paths must already be known to be non-empty here.
    save.fileName = tess::proposedArchiveName(paths.front());
    save.initialDir = paths.front().substr(0, tess::entryCut(paths.front()) + 1);
    const std::string archive = firstChosen(save);
    if (archive.empty()) return;
    plat::MessageBoxFeedback feedback;
    switch (tess::PackEntries(paths, archive, feedback)) {
        case tess::DclPackStatus::Done:
            say(console, tess::kDclMergeDoneText);
            console.pause();
            return;
        case tess::DclPackStatus::EntryFailed:
            // Unlike packFolder, which stays silent on this status, this command adds a console
            // text of its own.
            say(console, tess::kDclEntryFailedText);
            console.pause();
            return;
        case tess::DclPackStatus::CreateFailed:
        case tess::DclPackStatus::CloseFailed: say(console, tess::kDclWriteFailedText); return;
    }
}

void expand(Console& console) {
    plat::FileDialogSpec open;
    open.title = "Open";
    open.filters = kArchiveFilters;
    const std::string archive = firstChosen(open);
    if (archive.empty()) return;
    plat::MessageBoxFeedback feedback;
    // A damaged or cut archive is said by the expansion and never called OK.
    if (tess::ExpandArchive(archive, tess::expansionFolderFor(archive), feedback).ok) {
        say(console, tess::kDclExpandDoneText);
        console.pause();
    }
}

}  // namespace

// The directory is cut off before the dot is sought, so a dot in a directory name does no harm:
// "/a.b/jiaya" gives jiaya. Only the last extension goes, so "jiami.txt" enciphers but
// "jiami.tar.gz" leaves "jiami.tar" and gives None. Upper case does not match either.
Command commandOf(const std::string& typedPath) {
    const size_t slash = typedPath.rfind('/');
    std::string title = slash == std::string::npos ? typedPath : typedPath.substr(slash + 1);
    const size_t dot = title.rfind('.');
    if (dot != std::string::npos) title.erase(dot);
    if (title == "jiami" || title == "plovbrentuca") return Command::Encipher;
    if (title == "plovbrentuce") return Command::Decipher;
    if (title == "jiaya") return Command::PackFolder;
    if (title == "yasuo") return Command::PackFiles;
    if (title == "jieya") return Command::Expand;
    return Command::None;
}

tess::CodeAddends settingAddends() {
    // The host's settings file, found the way the host finds it.
    const auto settings = plat::settingsFileFor("Brackwell.ini");
    // Without a settings file the built-in addends apply. With one, an absent key is passed on as
    // an empty setting text, and codeAddendsFromSetting decides what that yields.
    if (!settings) return tess::kDefaultCodeAddends;
    return tess::codeAddendsFromSetting(
        plat::GetPrivateProfileString(tess::kCodeCipherSection, tess::kCodeCipherKey, "", settings->readPath));
}

void run(Console& console, const tess::CodeAddends& addends) {
    plat::FileDialogSpec first;
    first.title = "Open";
    // The typed word is a command and normally names no existing file, so the dialog must accept a
    // name that is not there. The path is never opened; commandOf looks only at its last part.
    first.mustExist = false;
    const std::string word = firstChosen(first);
    if (word.empty()) return;
    switch (commandOf(word)) {
        case Command::None: return;
        // The addends matter to the two cipher commands alone; packing and expanding do not
        // receive them.
        case Command::Encipher: cipher(console, addends, true); return;
        case Command::Decipher: cipher(console, addends, false); return;
        case Command::PackFolder: packFolder(console); return;
        case Command::PackFiles: packFiles(console); return;
        case Command::Expand: expand(console); return;
    }
}

}  // namespace tarnwick
