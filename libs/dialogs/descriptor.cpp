#include "libs/dialogs/descriptor.h"

#include "libs/common/number.h"

namespace quesmer {

KindAndRest splitKind(std::string_view descriptor) {
    tess::ParsedInteger n = tess::parseInteger(descriptor);
    KindAndRest out;
    out.kind = n.value;
    out.rest = std::string(descriptor.substr(n.length));
    return out;
}

std::string trimLeading(std::string_view text, std::string_view seps) {
    size_t b = text.find_first_not_of(seps);
    return b == std::string_view::npos ? std::string() : std::string(text.substr(b));
}

FirstWord firstWord(std::string_view text, std::string_view seps) {
    FirstWord out;
    size_t b = text.find_first_not_of(seps);
    if (b == std::string_view::npos) return out;
    size_t e = text.find_first_of(seps, b);
    if (e == std::string_view::npos) e = text.size();
    out.word = std::string(text.substr(b, e - b));
    out.after = std::string(text.substr(e));
    out.remainder = trimLeading(out.after, seps);
    return out;
}

std::vector<std::string> splitWords(std::string_view text, std::string_view seps) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (true) {
        size_t b = text.find_first_not_of(seps, pos);
        if (b == std::string_view::npos) break;
        size_t e = text.find_first_of(seps, b);
        if (e == std::string_view::npos) e = text.size();
        out.emplace_back(text.substr(b, e - b));
        pos = e;
    }
    return out;
}

Tail cutTail(std::string& descriptor, char mark) {
    Tail t;
    size_t at = descriptor.find(mark);
    if (at == std::string::npos) return t;
    t.found = true;
    t.width = tess::toInteger(std::string_view(descriptor).substr(at + 1));
    descriptor.erase(at + 1);
    return t;
}

std::string mergeStoredPath(const std::string& descriptor, const std::string& path) {
    KindAndRest k = splitKind(descriptor);
    std::string label = firstWord(k.rest).word;
    switch (k.kind) {
    case -2: return "-2 " + path;
    case -1: return "-1 " + label + " " + path;
    // A remembered file to open is read at once, so its columns are there
    // when the dialog opens.
    case 0: return "4 文件 " + path;
    case 1: return "4 " + label + " " + path;
    case 2: return "2  " + path;
    case 3: return "3  " + label + " " + path;
    case 4: return "4  " + label + " " + path;
    default: return descriptor;
    }
}

std::string mergeStoredValue(const std::string& descriptor, const std::string& value) {
    KindAndRest k = splitKind(descriptor);
    FirstWord label = firstWord(firstWord(descriptor).after);
    if (k.kind == -2) return "-2 " + label.word + " " + value;
    if (k.kind == -1) return "-1 " + label.word + " " + value;
    if (k.kind < -2) return descriptor;
    // A drop-down list cannot show a text that is not one of its items, so the
    // value's leading number picks the item instead; an editable list puts the
    // value in front of the caller's items.
    if (descriptor.find('\n') != std::string::npos) return value + " " + label.word + " " + label.after;
    return "1 " + label.word + " " + value + " " + label.after;
}

}  // namespace quesmer
