#pragma once
// The note of a parameter dialog and the rules it carries.
//
//   "<note proper>\r<line 1>\r<line 2>...\n<hide>\n<lock>\n<row notes>\n<standing notes>"
//
// Rules within a section are separated by ';'. A hide rule is
// "<trigger> [further rows...]:<target>:<values...>[:1]" (":1" inverts it), a
// lock rule "<trigger>:<target>:<values...>", a note-line rule
// "<row> <value|*> <line> [line...]". Numbers are read as atoi reads them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quesmer {

struct HideRule {
    int64_t trigger = 0;
    std::vector<int64_t> further;  // rows whose own rules for the same target decide again
    int64_t target = 0;
    std::vector<int64_t> values;
    bool inverted = false;
    bool matches(int64_t v) const;
};

struct LockRule {
    int64_t trigger = 0;
    int64_t target = 0;
    std::vector<int64_t> values;
    bool matches(int64_t v) const;
};

struct NoteLineRule {
    int64_t row = 0;
    bool hasValue = false;  // a rule without a value never matches
    bool anyValue = false;  // "*"
    int64_t value = 0;
    std::vector<int64_t> lines;  // note-line numbers, from 1
    bool matches(int64_t v) const { return hasValue && (anyValue || value == v); }
};

struct NoteRules {
    std::string proper;              // shown when the dialog starts
    std::vector<std::string> lines;  // note lines 1..n, shown only when a rule picks them
    std::vector<HideRule> hide;
    std::vector<LockRule> lock;
    std::vector<NoteLineRule> rowNotes;
    std::vector<NoteLineRule> standingNotes;

    // Appends the note lines a rule names; numbers outside 1..n are skipped.
    void appendLines(const NoteLineRule& rule, std::string& out) const;
};

// Hide and lock rules with fewer than three fields are dropped: conforming
// callers always give trigger, target and values.
NoteRules parseNote(std::string_view note);

}  // namespace quesmer
