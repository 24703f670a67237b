/*
 * Turns a setting value into a running program. The value is split into choices and each choice
 * into words, the first word is resolved to an executable file, and the first program that starts
 * ends the search. PATH is read anew for each bare name, so nothing found earlier is remembered.
 */
#include "host/companions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "libs/common/library.h"
#include "libs/platform/process.h"
#include "libs/platform/profile.h"

namespace tess::host {
namespace {

// stat follows symbolic links, so a link to a program counts. The regular-file test is needed
// because X_OK also succeeds on a folder that may be entered.
bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Quotes and backslashes have no special meaning, so an argument cannot contain a blank.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has unspecified content, so it is cleared before the next word
            // is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

std::string SettingsPath() {
    // Found as every module finds it: where the dialogs keep their values
    // too, the user's configuration folder when the program's cannot be
    // written.
    const auto file = plat::settingsFileFor("Brackwell.ini");
    // The fallback gives callers a path even when the lookup yields nothing; the file need not
    // exist.
    return file ? file->readPath : tess::libraryFolder() + "/Brackwell.ini";
}

std::string CompanionPath(const std::string& name) { return tess::libraryFolder() + "/" + name; }

std::vector<std::vector<std::string>> SplitChoices(const std::string& value) {
    std::vector<std::vector<std::string>> choices;
    size_t start = 0;
    // With "a -x;;b" the passes start at 0, 5 and 6 and give {a, -x} and {b}. The <= allows a pass
    // over an empty tail, which yields no words.
    while (start <= value.size()) {
        size_t end = value.find(';', start);
        if (end == std::string::npos) end = value.size();
        std::vector<std::string> words = SplitWords(value.substr(start, end - start));
        // Dropping empty choices is what lets StartFirstAvailable call front() without a test.
        if (!words.empty()) choices.push_back(std::move(words));
        start = end + 1;
    }
    return choices;
}

std::string ResolveProgram(const std::string& word) {
    if (word.empty()) return {};
    if (word.find('/') != std::string::npos) {
        std::string path = word.front() == '/' ? word : tess::libraryFolder() + "/" + word;
        return IsExecutableFile(path) ? path : std::string();
    }
    const char* env = std::getenv("PATH");
    // The built-in list serves only when PATH is unset. A PATH that is set but empty gives one
    // empty entry, which is skipped, so nothing is found.
    const std::string dirs = env ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // An empty or relative entry would mean the current folder; skipped.
        if (!dir.empty() && dir.front() == '/') {
            std::string path = dir + "/" + word;
            if (IsExecutableFile(path)) return path;
        }
        start = end + 1;
    }
    return {};
}

bool StartFirstAvailable(const std::string& choices) {
    for (const std::vector<std::string>& words : SplitChoices(choices)) {
        std::string program = ResolveProgram(words.front());
        if (program.empty()) continue;
        // A program that exists but fails to start does not end the loop; the next choice gets its
        // turn.
        if (plat::StartProgram(program, std::vector<std::string>(words.begin() + 1, words.end()))) return true;
    }
    return false;
}

}  // namespace tess::host
