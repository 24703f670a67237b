// The small XML and reference helpers the parts share.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "libs/workbook/model.h"
#include "libs/workbook/texts.h"

namespace wb {

namespace {

// Returns a view into the name pugixml holds, so it lasts only as long as that name does. "x:row"
// gives "row"; a name without a colon comes back whole.
std::string_view afterColon(const char* name) {
    std::string_view n(name);
    const size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Collects what pugixml writes. The output may arrive in several chunks, so each call appends.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The four hex digits of "_xHHHH_" at text[at], or -1.
int escapeAt(std::string_view text, size_t at) {
    // The length test comes first so that the fixed offsets below stay inside text. Only a
    // lower-case 'x' counts, while the digits may be in either case.
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return -1;
    int v = 0;
    for (size_t k = 2; k < 6; ++k) {
        const int h = hexValue(text[at + k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

// Expects a code point that is neither a surrogate nor above 0x10FFFF; decodeXString replaces
// surrogates before calling. U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Length of the valid UTF-8 sequence at text[at], 0 when it is not one.
size_t utf8Length(std::string_view text, size_t at) {
    // Bytes are read as unsigned, since a plain char may be negative and would fail the range
    // comparisons below.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char c = b(0);
    size_t n = 0;
    uint32_t min = 0;
    if (c < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms, and F5 upwards because
    // they would pass 0x10FFFF. min is the smallest code point that needs n bytes.
    if (c >= 0xC2 && c <= 0xDF) n = 2, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, min = 0x10000;
    else return 0;
    if (at + n > text.size()) return 0;
    // Keeps the payload bits of the lead byte: for n = 3 the mask is 0xFF >> 4 = 0x0F.
    uint32_t cp = c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Well-formed bytes can still be invalid: E0 80 80 decodes to 0, below min 0x800, and ED A0 80
    // is the surrogate D800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string_view localName(const pugi::xml_node& node) { return afterColon(node.name()); }
std::string_view localName(const pugi::xml_attribute& attr) { return afterColon(attr.name()); }

// Looks at direct children only and ignores the namespace prefix. Without a match it returns a
// null node, on which pugixml calls are harmless, so richText can chain child_value() and get "".
pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && localName(c) == local) return c;
    return {};
}

// Only names with a colon qualify: asked for "id", it finds "r:id" but passes over a plain "id".
pugi::xml_attribute prefixedAttribute(const pugi::xml_node& node, std::string_view local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (std::strchr(a.name(), ':') && localName(a) == local) return a;
    return {};
}

// The colon is part of the result ("x:"), so a new element's name is simply prefix + local name,
// with or without a prefix.
std::string prefixOf(const pugi::xml_node& node) {
    std::string_view n(node.name());
    const size_t colon = n.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(n.substr(0, colon + 1));
}

// Refuses bytes that do not parse, that hold no root element, or that nest deeper than
// kMaxXmlDepth. The depth check needs the finished tree, so it runs last.
void parseXml(pugi::xml_document& doc, const std::string& bytes, const std::string& path, const std::string& part) {
    // Whitespace-only text is kept where it is the whole of an element's
    // text: a cell holding one blank must not come back empty.
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result r = doc.load_buffer(bytes.data(), bytes.size(), options);
    if (!r || !doc.document_element())
        fail(path, std::string(kDamagedText) + " (" + part + ": " + r.description() + ")");
    checkDepth(doc, path, part);
}

void checkDepth(const pugi::xml_document& doc, const std::string& path, const std::string& part) {
    // Walked by hand: a recursive walk is what the limit protects.
    int depth = 0;
    pugi::xml_node n = doc.first_child();
    while (n) {
        if (n.first_child()) {
            n = n.first_child();
            if (++depth > kMaxXmlDepth)
                fail(path, std::string(kDamagedText) + " (" + part + ": nested too deep)");
            continue;
        }
        // Climbs from a leaf to the nearest node that still has a sibling to visit, giving back
        // one level per step. Past the document node parent() is null, which ends the outer loop.
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n) n = n.next_sibling();
    }
}

std::string serializeXml(const pugi::xml_document& doc) {
    StringWriter w;
    // The flag only stops pugixml from adding a declaration of its own. One read from the file is
    // a node of doc, because parseXml asks for it, and is still written. Raw format adds no
    // indentation that could end up as text.
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(w.out);
}

std::string nodeXml(const pugi::xml_node& node) {
    StringWriter w;
    node.print(w, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(w.out);
}

// The text of an <is> or <si>: its own <t>, or its runs' <t>s; phonetic
// hints (<rPh>) are not part of the text.
std::string richText(const pugi::xml_node& node) {
    std::string out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        const std::string_view name = localName(c);
        if (name == "t") out += c.child_value();
        else if (name == "r") out += childNamed(c, "t").child_value();
    }
    // Decoded once over the joined runs, so a surrogate pair whose halves sit in neighbouring runs
    // still becomes one character.
    return decodeXString(out);
}

std::string decodeXString(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const int v = escapeAt(text, i);
        if (v < 0) {
            out.push_back(text[i++]);
            continue;
        }
        uint32_t cp = static_cast<uint32_t>(v);
        // Steps over the whole seven-character escape, and the result is never scanned again:
        // "_x005F_x000D_" gives "_" and then the plain "x000D_", so the text reads "_x000D_".
        i += 7;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const int low = escapeAt(text, i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Characters above U+FFFF come as two escapes: D83D and DE00 give 0x10000 + (0x3D
                // << 10) + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00);
                i += 7;
            } else {
                // A high half without its partner becomes the replacement character. Only its own
                // escape is consumed, so whatever follows is read in its own right.
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    return out;
}

// Escapes for element text: quotes pass unchanged, so the result does not suit attribute values.
// decodeXString undoes the "_xHHHH_" forms; the entities are left to the XML parser.
void appendEscaped(std::string& out, std::string_view text) {
    // Room for exactly the seven characters of "_xHHHH_" and the terminating zero.
    char esc[8];
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t n = utf8Length(text, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";  // not UTF-8: the replacement character
                ++i;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\t':
        case '\n': out.push_back(static_cast<char>(c)); break;
        // "_x0041_" goes out as "_x005F_x0041_", which decodeXString turns back into "_x0041_"
        // instead of "A".
        case '_':
            // A text that itself reads like an escape keeps its underscore.
            if (escapeAt(text, i) >= 0) out += "_x005F_";
            else out.push_back('_');
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                // XML cannot carry these (nor a bare CR, which readers turn
                // into LF): they travel as "_xHHHH_".
                std::snprintf(esc, sizeof esc, "_x%04X_", c);
                out += esc;
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
        ++i;
    }
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Keeps the trailing slash, which resolveTarget relies on when it joins folder and target; a part
// at the package root gives "".
std::string folderOf(const std::string& part) {
    const size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The relationships part that belongs to a part ("xl/_rels/workbook.xml.rels").
std::string relationsPartOf(const std::string& part) {
    const size_t slash = part.rfind('/');
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return folderOf(part) + "_rels/" + file + ".rels";
}

// A relationship target as a part name: relative to the source's folder,
// or from the package root when it starts with '/'; "." and ".." resolved
// inside the package (never above its root).
std::string resolveTarget(const std::string& sourceFolder, std::string_view target) {
    // From "xl/worksheets/", the target "../drawings/a.xml" joins to
    // "xl/worksheets/../drawings/a.xml" and resolves to "xl/drawings/a.xml".
    std::string joined = !target.empty() && target.front() == '/' ? std::string(target.substr(1))
                                                                  : sourceFolder + std::string(target);
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t slash = joined.find('/', start);
        if (slash == std::string::npos) slash = joined.size();
        const std::string piece = joined.substr(start, slash - start);
        if (piece == "..") {
            // At the root there is nothing to drop, so a surplus ".." is ignored.
            if (!parts.empty()) parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

// Gives the lowest free number, so gaps are filled: with rId1 and rId3 taken it returns "rId2".
// Nothing is reserved; the same id comes back until an element carrying it is added.
std::string uniqueRelationId(const pugi::xml_node& relationships) {
    for (int n = 1;; ++n) {
        const std::string id = "rId" + std::to_string(n);
        bool used = false;
        for (pugi::xml_node r = relationships.first_child(); r && !used; r = r.next_sibling())
            used = id == r.attribute("Id").value();
        if (!used) return id;
    }
}

// part comes without a leading slash, which is added here. The element takes its parent's prefix
// to land in the same namespace. An existing entry for the part is not looked for.
void addOverride(pugi::xml_node types, const std::string& part, const char* contentType) {
    pugi::xml_node o = types.append_child((prefixOf(types) + "Override").c_str());
    o.append_attribute("PartName").set_value(("/" + part).c_str());
    o.append_attribute("ContentType").set_value(contentType);
}

// Removes the first match only and returns at once, as o cannot be used to go on once it is
// removed.
bool removeOverride(pugi::xml_node types, const std::string& part) {
    const std::string name = "/" + part;
    for (pugi::xml_node o = types.first_child(); o; o = o.next_sibling())
        if (localName(o) == "Override" && name == o.attribute("PartName").value()) {
            types.remove_child(o);
            return true;
        }
    return false;
}

// Takes plain references such as "B12" or "b12"; "$" signs, a missing row or a missing column are
// refused. row and column are written only on success.
bool parseCellRef(std::string_view ref, int64_t& row, int64_t& column) {
    size_t i = 0;
    int64_t col = 0;
    while (i < ref.size() && i < 3) {
        char c = ref[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        // Letters are digits 1 to 26 with no zero: "AB" is 1 * 26 + 2 = 28, and "XFD" is 16384,
        // the last column.
        col = col * 26 + (c - 'A' + 1);
        ++i;
    }
    if (i == 0 || i == ref.size() || i > 3) return false;
    int64_t r = 0;
    for (size_t k = i; k < ref.size(); ++k) {
        // kMaxRows has seven digits, so longer numbers are refused before r can overflow. A fourth
        // letter also ends up here and fails as a non-digit.
        if (ref[k] < '0' || ref[k] > '9' || k - i >= 7) return false;
        r = r * 10 + (ref[k] - '0');
    }
    if (r < 1 || r > kMaxRows || col < 1 || col > kMaxColumns) return false;
    row = r;
    column = col;
    return true;
}

void appendCellRef(std::string& out, int64_t row, int64_t column) {
    char letters[4];
    int n = 0;
    // Inverse of the sum in parseCellRef; the -1 makes up for the missing zero. For 28: 27 % 26 =
    // 1 gives 'B', then 27 / 26 = 1 gives 'A', and the letters are emitted in reverse as "AB".
    // Three letters cover every column up to kMaxColumns.
    for (int64_t c = column; c > 0; c = (c - 1) / 26) letters[n++] = static_cast<char>('A' + (c - 1) % 26);
    while (n > 0) out.push_back(letters[--n]);
    char digits[24];
    int d = 0;
    for (int64_t r = row; r > 0; r /= 10) digits[d++] = static_cast<char>('0' + r % 10);
    while (d > 0) out.push_back(digits[--d]);
}

std::string areaRef(const Area& a) {
    std::string out;
    appendCellRef(out, a.firstRow, a.firstColumn);
    if (a.firstRow != a.lastRow || a.firstColumn != a.lastColumn) {
        out.push_back(':');
        appendCellRef(out, a.lastRow, a.lastColumn);
    }
    return out;
}

// Accepts "B2" as well as "B2:C4"; whole columns such as "A:C" fail for want of row numbers. area
// is left alone on failure.
bool parseAreaRef(std::string_view ref, Area& area) {
    const size_t colon = ref.find(':');
    int64_t r1, c1, r2, c2;
    if (!parseCellRef(ref.substr(0, colon), r1, c1)) return false;
    if (colon == std::string_view::npos) {
        r2 = r1;
        c2 = c1;
    } else if (!parseCellRef(ref.substr(colon + 1), r2, c2)) {
        return false;
    }
    // Corners may come in any order: "C4:B2" and "B4:C2" both become rows 2 to 4, columns 2 to 3,
    // so first never exceeds last.
    area = {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    return true;
}

}  // namespace wb
