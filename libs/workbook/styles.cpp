// The style table: which number format each cell style shows its value
// with, and new styles made from old ones (another format, or a style of
// another workbook).
#include <atomic>
#include <charconv>
#include <cstring>

#include "libs/workbook/model.h"

namespace wb {

namespace {

// Numbers the style tables of the process from 1. import and copyInto key their caches by this
// number and not by address, since a later table may sit where a destroyed one was. Atomic, so
// that tables made on different threads get different numbers.
std::atomic<uint64_t> g_nextStylesId{1};

// A missing or empty attribute gives the fallback, and so does text that is no number or overflows
// an int, because from_chars then leaves out untouched. Parsing stops at the first character that
// does not fit: "12x" gives 12.
int intAttribute(const pugi::xml_node& node, const char* name, int fallback = 0) {
    const char* v = node.attribute(name).value();
    int out = fallback;
    if (*v) std::from_chars(v, v + std::strlen(v), out);
    return out;
}

void setCount(pugi::xml_node list, size_t count) {
    pugi::xml_attribute a = list.attribute("count");
    if (!a) a = list.append_attribute("count");
    a.set_value(static_cast<unsigned long long>(count));
}

// Skips text and comments by the same rule as elementAt, so the count minus one is the index of
// the last entry; copyInto relies on that.
size_t elementCount(const pugi::xml_node& list) {
    size_t n = 0;
    for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) ++n;
    return n;
}

// The index is zero-based. A negative one, or one past the end, matches nothing and gives a null
// node, which copyInto tests for.
pugi::xml_node elementAt(const pugi::xml_node& list, int index) {
    int k = 0;
    for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (k++ == index) return c;
    }
    return {};
}

// The entries refer to each other by position: the one cell style uses font, fill and border 0 and
// named style 0. Two fills are listed because spreadsheet programs reserve the first two places
// for none and gray125.
constexpr char kEmptyStyles[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

}  // namespace

Styles::Styles() : m_id(g_nextStylesId++) {}

// The position of an xf in cellXfs is the style number that cells use. m_xfs and m_xfFormat are
// both indexed by it and must grow together. Loading does not set m_dirty, so a table that was
// merely read is not written back.
void Styles::load(const std::string& bytes, const std::string& path, const std::string& part) {
    parseXml(m_doc, bytes, path, part);
    m_present = true;
    m_root = m_doc.document_element();
    if (pugi::xml_node formats = childNamed(m_root, "numFmts")) {
        for (pugi::xml_node f = formats.first_child(); f; f = f.next_sibling())
            if (localName(f) == "numFmt") m_codes[intAttribute(f, "numFmtId", -1)] = f.attribute("formatCode").value();
    }
    if (pugi::xml_node xfs = childNamed(m_root, "cellXfs")) {
        for (pugi::xml_node x = xfs.first_child(); x; x = x.next_sibling()) {
            if (localName(x) != "xf") continue;
            m_xfs.push_back(x);
            m_xfFormat.push_back(intAttribute(x, "numFmtId"));
        }
    }
}

std::string Styles::serialize() const { return serializeXml(m_doc); }

void Styles::createEmpty() {
    // pugixml drops the XML declaration by default; the extra flag keeps it in the tree.
    m_doc.load_string(kEmptyStyles, pugi::parse_default | pugi::parse_declaration);
    m_root = m_doc.document_element();
    m_present = true;
    m_dirty = true;
    m_xfs.clear();
    m_xfFormat.clear();
    pugi::xml_node xfs = childNamed(m_root, "cellXfs");
    m_xfs.push_back(xfs.first_child());
    m_xfFormat.push_back(0);
}

// Runs before anything is added to the table. Afterwards there is a root, a cellXfs list and a
// style 0 to fall back on, which withFormat, formatIdFor and appendXf use without checking.
void Styles::ensureXfs() {
    if (!m_present) createEmpty();
    if (!m_xfs.empty()) return;
    // A style table without cell styles: the default one comes first, so
    // that style 0 keeps meaning what it meant.
    const std::string p = prefixOf(m_root);
    pugi::xml_node xfs = childNamed(m_root, "cellXfs");
    if (!xfs) xfs = m_root.append_child((p + "cellXfs").c_str());
    pugi::xml_node x = xfs.append_child((p + "xf").c_str());
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"}) x.append_attribute(a).set_value(0);
    setCount(xfs, 1);
    m_xfs.push_back(x);
    m_xfFormat.push_back(0);
    m_dirty = true;
}

// The workbook's own codes win over the built-in ones; an id known to neither shows as General.
std::string Styles::codeOf(int id) const {
    if (auto it = m_codes.find(id); it != m_codes.end()) return it->second;
    std::string_view builtin = builtinFormatCode(id);
    return builtin.empty() ? std::string("General") : std::string(builtin);
}

// m_byId owns one NumberFormat per format id, shared by the styles that use it; m_byStyle holds
// plain pointers to those objects, so a repeated call skips the lookup by id. A style number past
// the table uses format 0.
const NumberFormat& Styles::format(uint32_t style) {
    if (style < m_byStyle.size() && m_byStyle[style]) return *m_byStyle[style];
    const int id = style < m_xfFormat.size() ? m_xfFormat[style] : 0;
    auto& slot = m_byId[id];
    if (!slot) slot = std::make_unique<NumberFormat>(codeOf(id));
    // The cap of 1048576 entries keeps a huge style number from a damaged file from allocating
    // gigabytes. Greater numbers still work, through m_byId.
    if (style < (1u << 20)) {
        if (m_byStyle.size() <= style) m_byStyle.resize(style + 1, nullptr);
        m_byStyle[style] = slot.get();
    }
    return *slot;
}

// Looks among the workbook's codes, then the built-in ones, and adds an entry if neither has the
// code. The new id is one above the largest in use and at least 164: with 164 and 170 taken it is
// 171.
int Styles::formatIdFor(std::string_view code) {
    for (const auto& [id, c] : m_codes)
        if (c == code) return id;
    const int builtin = builtinFormatId(code);
    if (builtin >= 0) return builtin;
    int id = 164;  // custom formats start here
    for (const auto& entry : m_codes) id = std::max(id, entry.first + 1);
    const std::string p = prefixOf(m_root);
    pugi::xml_node formats = childNamed(m_root, "numFmts");
    // The schema wants numFmts as the first child of the root, hence prepend.
    if (!formats) formats = m_root.prepend_child((p + "numFmts").c_str());
    pugi::xml_node f = formats.append_child((p + "numFmt").c_str());
    f.append_attribute("numFmtId").set_value(id);
    f.append_attribute("formatCode").set_value(std::string(code).c_str());
    setCount(formats, elementCount(formats));
    m_codes[id] = std::string(code);
    m_dirty = true;
    return id;
}

// Returns the style number of the new entry. The source node may be an element of m_xfs itself, as
// in withFormat, so it is copied from before push_back, which can move the vector.
uint32_t Styles::appendXf(const pugi::xml_node& from, int numFmtId) {
    pugi::xml_node xfs = childNamed(m_root, "cellXfs");
    pugi::xml_node x = xfs.append_copy(from);
    pugi::xml_attribute a = x.attribute("numFmtId");
    if (!a) a = x.append_attribute("numFmtId");
    a.set_value(numFmtId);
    // Without this flag a reader may take the number format from the named style instead of this
    // entry.
    pugi::xml_attribute apply = x.attribute("applyNumberFormat");
    if (!apply) apply = x.append_attribute("applyNumberFormat");
    apply.set_value(1);
    m_xfs.push_back(x);
    m_xfFormat.push_back(numFmtId);
    setCount(xfs, m_xfs.size());
    m_dirty = true;
    return static_cast<uint32_t>(m_xfs.size() - 1);
}

// Entries hold the result plus one, so that 0 can mean "not worked out yet": if style 4 becomes
// style 9, slot 4 holds 10.
uint32_t Styles::textStyle(uint32_t style) {
    // Every text a command writes passes here: a plain table, not a map.
    if (style < m_textStyle.size() && m_textStyle[style] != 0) return m_textStyle[style] - 1;
    const uint32_t result = withFormat(style, "@");
    if (style < (1u << 20)) {
        if (m_textStyle.size() <= style) m_textStyle.resize(style + 1, 0);
        m_textStyle[style] = result + 1;
    }
    return result;
}

// Compares the code and not the id, because a workbook can define "@" under an id of its own.
bool Styles::isText(uint32_t style) const {
    const int id = style < m_xfFormat.size() ? m_xfFormat[style] : 0;
    return codeOf(id) == "@";
}

// Cells share styles, so an existing one is not altered: the answer is the style itself if it
// already has the format, else an appended copy. With styles 0 to 4 in the table, the first copy
// is style 5. Remembering the answer keeps repeated requests from adding duplicates.
uint32_t Styles::withFormat(uint32_t style, std::string_view code) {
    auto key = std::make_pair(style, std::string(code));
    if (auto it = m_derived.find(key); it != m_derived.end()) return it->second;
    ensureXfs();
    const int id = formatIdFor(code);
    const uint32_t base = style < m_xfs.size() ? style : 0;
    uint32_t result = base;
    if (m_xfFormat[base] != id) result = appendXf(m_xfs[base], id);
    m_derived.emplace(std::move(key), result);
    return result;
}

// Two styles that share font 3 in the source share one copy here, thanks to the cache. Copying
// into a list of two entries makes three and returns index 2. The dirty flag is left to the
// callers.
int Styles::copyInto(uint64_t fromId, const char* list, const pugi::xml_node& fromList, int id) {
    auto key = std::make_tuple(fromId, std::string(list), id);
    if (auto it = m_copied.find(key); it != m_copied.end()) return it->second;
    pugi::xml_node source = elementAt(fromList, id);
    pugi::xml_node mine = childNamed(m_root, list);
    int result = 0;  // a table without that entry or list keeps the default
    if (source && mine) {
        mine.append_copy(source);
        const size_t n = elementCount(mine);
        setCount(mine, n);
        result = static_cast<int>(n - 1);
    }
    m_copied.emplace(std::move(key), result);
    return result;
}

// Appends a copy of the whole xf first, then rewrites its links, which still hold positions in the
// other workbook's lists. A style the source does not have becomes style 0.
uint32_t Styles::import(const Styles& from, uint32_t style) {
    const auto key = std::make_pair(from.m_id, style);
    if (auto it = m_imported.find(key); it != m_imported.end()) return it->second;
    if (style >= from.m_xfs.size()) return 0;
    ensureXfs();
    const pugi::xml_node src = from.m_xfs[style];
    // Custom format ids are local to a workbook: 165 may stand for different codes in the two
    // tables. So the code is carried over and given an id here.
    const int formatId = formatIdFor(from.codeOf(from.m_xfFormat[style]));
    const uint32_t result = appendXf(src, formatId);
    pugi::xml_node x = m_xfs[result];
    struct Link {
        const char* attribute;
        const char* list;
    };
    for (const Link& link : {Link{"fontId", "fonts"}, Link{"fillId", "fills"}, Link{"borderId", "borders"}}) {
        // A link the source lacks is skipped, so the attribute set below is known to exist in the
        // copy.
        const int id = intAttribute(src, link.attribute, -1);
        if (id < 0) continue;
        x.attribute(link.attribute).set_value(copyInto(from.m_id, link.list, childNamed(from.m_root, link.list), id));
    }
    // Named cell styles are not carried over: the copy hangs on Normal.
    if (pugi::xml_attribute a = x.attribute("xfId")) a.set_value(0);
    m_imported.emplace(key, result);
    return result;
}

// Brings over a differential format and returns its index in this table's dxfs. The list has to
// exist before copyInto runs, which otherwise copies nothing and returns 0.
int Styles::importDxf(const Styles& from, int id) {
    if (id < 0) return 0;
    ensureXfs();
    pugi::xml_node list = childNamed(m_root, "dxfs");
    if (!list) {
        // Its place: after the named cell styles, before the table styles.
        const std::string name = prefixOf(m_root) + "dxfs";
        pugi::xml_node before;
        // Stops at the first of the elements that must follow dxfs; without one of them the list
        // goes at the end.
        for (pugi::xml_node c = m_root.first_child(); c && !before; c = c.next_sibling()) {
            const std::string_view l = localName(c);
            if (l == "tableStyles" || l == "colors" || l == "extLst") before = c;
        }
        list = before ? m_root.insert_child_before(name.c_str(), before) : m_root.append_child(name.c_str());
        setCount(list, 0);
    }
    m_dirty = true;
    return copyInto(from.m_id, "dxfs", childNamed(from.m_root, "dxfs"), id);
}

}  // namespace wb
