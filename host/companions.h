#pragma once
// The programs the 助手 and 附件 items start: the companions that ship in the
// program's own folder, and the desktop's calculator and text editor, named
// by a setting. Nothing goes through a shell; a setting names programs and
// their arguments word by word.
#include <string>
#include <vector>

namespace tess::host {

// The settings file "Brackwell.ini" to read, as plat::settingsFileFor finds
// it for every module.
std::string SettingsPath();

inline constexpr char kHostSection[] = "Tessaline";
inline constexpr char kCalculatorKey[] = "Calculator";
inline constexpr char kEditorKey[] = "Editor";
// Choices separated by ';', tried in order; each is a program and its
// arguments separated by blanks.
inline constexpr char kDefaultCalculators[] = "gnome-calculator;kcalc;galculator;mate-calc;xcalc";
inline constexpr char kDefaultEditors[] = "gedit;gnome-text-editor;kate;mousepad;pluma;xed";

// <program folder>/<name>.
std::string CompanionPath(const std::string& name);

// The choices of a setting value, each split into its words; empty choices
// are skipped.
std::vector<std::vector<std::string>> SplitChoices(const std::string& value);

// The executable file a program word names: a word with a '/' is a path (a
// relative one taken from the program folder, never the current folder); a
// bare name is searched on PATH. "" when there is no such executable file.
std::string ResolveProgram(const std::string& word);

// Starts the first choice whose program exists and starts; false when none did.
bool StartFirstAvailable(const std::string& choices);

}  // namespace tess::host
