#pragma once
// Tarnwick, the console file tool: one command per run, named by a word
// typed as the file name of its first Open dialog, its inputs picked in
// further dialogs, its results printed on the console.
//
//   jiami, plovbrentuca  a file copied through CodeCipher into "<name>_Code.<ext>"
//   plovbrentuce         the same copy taken back ("_Code" added again)
//   jiaya                a folder packed into "<folder>.dcl"
//   yasuo                chosen files packed into an archive named in a Save dialog
//   jieya                an archive expanded into "<title>_dcl" beside it
#include <functional>
#include <ostream>
#include <string>

#include "libs/common/code_cipher.h"

namespace tarnwick {

// Where the tool speaks: each text is printed followed by a line break;
// pause waits for the user before the window of a started console closes.
struct Console {
    std::ostream& out;
    std::function<void()> pause;
};

// The command a typed name asks for: its file title (the name without
// directory and extension), compared exactly; empty for any other word.
enum class Command { None, Encipher, Decipher, PackFolder, PackFiles, Expand };
Command commandOf(const std::string& typedPath);

// The addends of the "[CodeCipher] Addends" setting in the host's settings
// file, found as the host finds it (plat::settingsFileFor).
tess::CodeAddends settingAddends();

// Asks for the command word and runs that command.
void run(Console& console, const tess::CodeAddends& addends);

}  // namespace tarnwick
