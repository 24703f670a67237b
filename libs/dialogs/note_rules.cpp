/*
 * Turns a note text into rules and answers questions on them. parseNote cuts the note at line
 * feeds into five sections: the note proper with its extra lines, hide rules, lock rules and two
 * lists of note-line rules. In the last four, ';' parts the rules and blanks part the numbers,
 * with ':' between the fields of hide and lock rules. Hide and lock rules with fewer than three
 * fields are dropped without a report.
 */
#include "libs/dialogs/note_rules.h"

#include <algorithm>

#include "libs/common/number.h"

namespace quesmer {

namespace {

// The pieces are views into text and last only as long as it does. Without skipEmpty there is at
// least one piece, even for empty text, which parseNote relies on when it takes noteParts[0].
std::vector<std::string_view> split(std::string_view text, char sep, bool skipEmpty) {
    std::vector<std::string_view> out;
    size_t pos = 0;
    while (true) {
        size_t at = text.find(sep, pos);
        std::string_view piece = text.substr(pos, at == std::string_view::npos ? std::string_view::npos : at - pos);
        if (!(skipEmpty && piece.empty())) out.push_back(piece);
        if (at == std::string_view::npos) break;
        pos = at + 1;
    }
    return out;
}

std::vector<std::string_view> blankWords(std::string_view text) {
    std::vector<std::string_view> out;
    size_t pos = 0;
    while (true) {
        size_t b = text.find_first_not_of(" \t", pos);
        if (b == std::string_view::npos) break;
        size_t e = text.find_first_of(" \t", b);
        if (e == std::string_view::npos) e = text.size();
        out.push_back(text.substr(b, e - b));
        pos = e;
    }
    return out;
}

std::vector<int64_t> numbers(std::string_view field) {
    std::vector<int64_t> out;
    for (std::string_view w : blankWords(field)) out.push_back(tess::toInteger(w));
    return out;
}

int64_t firstNumber(std::string_view field) {
    std::vector<int64_t> n = numbers(field);
    return n.empty() ? 0 : n.front();
}

bool contains(const std::vector<int64_t>& values, int64_t v) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

std::vector<NoteLineRule> parseNoteLineRules(std::string_view section) {
    std::vector<NoteLineRule> out;
    for (std::string_view text : split(section, ';', true)) {
        std::vector<std::string_view> w = blankWords(text);
        if (w.empty()) continue;
        NoteLineRule r;
        r.row = tess::toInteger(w[0]);
        if (w.size() > 1) {
            r.hasValue = true;
            r.anyValue = w[1] == "*";
            r.value = r.anyValue ? 0 : tess::toInteger(w[1]);
        }
        for (size_t i = 2; i < w.size(); ++i) r.lines.push_back(tess::toInteger(w[i]));
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

bool HideRule::matches(int64_t v) const { return contains(values, v); }
bool LockRule::matches(int64_t v) const { return contains(values, v); }

void NoteRules::appendLines(const NoteLineRule& rule, std::string& out) const {
    for (int64_t k : rule.lines) {
        // Lines count from 1, lines[0] being the text after the note's first carriage return;
        // numbers outside the list are skipped.
        if (k >= 1 && k <= static_cast<int64_t>(lines.size())) out += lines[static_cast<size_t>(k - 1)];
    }
}

NoteRules parseNote(std::string_view note) {
    NoteRules rules;
    std::vector<std::string_view> sections = split(note, '\n', false);
    // Text after a fifth line feed is not part of any section.
    sections.resize(5);

    // The resize has also padded a shorter note with empty views, so indexes 0 to 4 all exist.
    std::vector<std::string_view> noteParts = split(sections[0], '\r', false);
    rules.proper = std::string(noteParts[0]);
    for (size_t i = 1; i < noteParts.size(); ++i) rules.lines.emplace_back(noteParts[i]);

    for (std::string_view text : split(sections[1], ';', true)) {
        std::vector<std::string_view> f = split(text, ':', true);
        // Empty fields are already gone by now: "1::3" leaves two fields and is dropped.
        if (f.size() < 3) continue;
        // "1 2:4:0 3:1" gives trigger 1, further 2, target 4, values 0 and 3, and inverted true.
        HideRule r;
        std::vector<int64_t> rows = numbers(f[0]);
        if (!rows.empty()) {
            r.trigger = rows.front();
            r.further.assign(rows.begin() + 1, rows.end());
        }
        r.target = firstNumber(f[1]);
        r.values = numbers(f[2]);
        r.inverted = f.size() > 3 && tess::toInteger(f[3]) == 1;
        rules.hide.push_back(std::move(r));
    }
    for (std::string_view text : split(sections[2], ';', true)) {
        std::vector<std::string_view> f = split(text, ':', true);
        if (f.size() < 3) continue;
        LockRule r;
        // Only the first number of the field is taken; a hide rule would keep the others in
        // further.
        r.trigger = firstNumber(f[0]);
        r.target = firstNumber(f[1]);
        r.values = numbers(f[2]);
        rules.lock.push_back(std::move(r));
    }
    rules.rowNotes = parseNoteLineRules(sections[3]);
    rules.standingNotes = parseNoteLineRules(sections[4]);
    return rules;
}

}  // namespace quesmer
