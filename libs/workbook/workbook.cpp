// The workbook's package: where its parts are, its list of sheets, and
// writing it out again.
#include <cstring>
#include <fstream>

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "libs/workbook/model.h"
#include "libs/workbook/texts.h"

namespace wb {

namespace {

// The package standard fixes these two names; the workbook part is found by following
// relationships.
constexpr char kContentTypesPart[] = "[Content_Types].xml";
constexpr char kRootRelationsPart[] = "_rels/.rels";
constexpr char kStylesType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr char kStylesContentType[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

// The tail must be given in lower case, as just the text's ASCII letters are folded: "A.XLS" ends
// with ".xls", while "a.xlsx" does not.
bool endsWithNoCase(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char c = s[s.size() - tail.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i]) return false;
    }
    return true;
}

// A file that is unreadable or shorter than eight bytes gives false and is left for the package
// reader to judge.
bool isOleFile(const std::string& path) {
    static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    return in.read(head, 8) && std::memcmp(head, kSignature, 8) == 0;
}

}  // namespace

Workbook::Workbook() : m_parts(std::make_unique<WorkbookParts>()) {}
Workbook::~Workbook() = default;

// Follows the package from the root relationships to the workbook part, then through that part's
// relationships to sheets, shared strings and styles. Sheet contents are not read here but on the
// first call of sheet. The code counts on fail not returning: the lines after each check use what
// was checked.
std::unique_ptr<Workbook> Workbook::open(const std::string& path, const Limits& limits) {
    // A path with a null character would be cut short by the system's file calls and name another
    // file.
    if (path.empty() || path.find('\0') != std::string::npos) fail(path, kOpenFailedText);
    // Only a regular file is read: a named pipe would block the reads below for ever.
    if (!tess::isRegularFile(path)) fail(path, endsWithNoCase(path, ".xls") ? kXlsxOnlyText : kOpenFailedText);
    if (isOleFile(path)) fail(path, kXlsxOnlyText);
    std::unique_ptr<Workbook> book(new Workbook);
    WorkbookParts& p = *book->m_parts;
    p.path = path;
    p.limits = limits;
    try {
        // A file named .xls that does not open as a package gets the message about the format,
        // which tells the user more; for other names the original error goes on unchanged.
        p.package = std::make_unique<Package>(path, limits);
    } catch (const Error&) {
        if (endsWithNoCase(path, ".xls")) fail(path, kXlsxOnlyText);
        throw;
    }
    const auto damaged = [&](const std::string& what) { fail(path, std::string(kDamagedText) + " (" + what + ")"); };

    if (!p.package->has(kContentTypesPart) || !p.package->has(kRootRelationsPart)) {
        if (endsWithNoCase(path, ".xls")) fail(path, kXlsxOnlyText);
        damaged("not a workbook package");
    }
    parseXml(p.contentTypes, p.package->read(kContentTypesPart), path, kContentTypesPart);

    pugi::xml_document rootRelations;
    parseXml(rootRelations, p.package->read(kRootRelationsPart), path, kRootRelationsPart);
    // Matching the end of the type accepts both the transitional and the strict form of the
    // standard, whose relationship types begin differently. The first match is taken, and its
    // target is relative to the package root.
    for (pugi::xml_node r = rootRelations.document_element().first_child(); r; r = r.next_sibling()) {
        if (endsWith(r.attribute("Type").value(), "/officeDocument")) {
            p.workbookPart = resolveTarget("", r.attribute("Target").value());
            break;
        }
    }
    if (p.workbookPart.empty()) damaged("no workbook part");
    // The binary workbook keeps its cells in parts we cannot read.
    if (endsWithNoCase(p.workbookPart, ".bin")) fail(path, kXlsxOnlyText);
    parseXml(p.workbook, p.package->read(p.workbookPart), path, p.workbookPart);
    p.relationsPart = relationsPartOf(p.workbookPart);
    parseXml(p.relations, p.package->read(p.relationsPart), path, p.relationsPart);

    pugi::xml_node root = p.workbook.document_element();
    // An XML boolean may be written as 1 or true; a missing attribute means the 1900 date system.
    const std::string_view flag = childNamed(root, "workbookPr").attribute("date1904").value();
    p.date1904 = flag == "1" || flag == "true";

    struct Relation {
        std::string type, part;
    };
    // Keyed by relationship id. emplace keeps the first of two equal ids, and deleteSheet likewise
    // removes the first one it meets.
    std::map<std::string, Relation> relations;
    const std::string folder = folderOf(p.workbookPart);
    for (pugi::xml_node r = p.relations.document_element().first_child(); r; r = r.next_sibling()) {
        // An external target lies outside the package, so it is no part name. A sheet that points
        // to one is then not found below and counts as damage.
        if (std::string_view(r.attribute("TargetMode").value()) == "External") continue;
        // Targets are relative to the workbook part's folder: with the workbook in
        // xl/workbook.xml, worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml.
        Relation rel{r.attribute("Type").value(), resolveTarget(folder, r.attribute("Target").value())};
        if (endsWith(rel.type, "/styles")) p.stylesPart = rel.part;
        if (endsWith(rel.type, "/sharedStrings")) p.sharedStringsPart = rel.part;
        relations.emplace(r.attribute("Id").value(), std::move(rel));
    }
    for (pugi::xml_node s = childNamed(root, "sheets").first_child(); s; s = s.next_sibling()) {
        if (localName(s) != "sheet") continue;
        const std::string id = prefixedAttribute(s, "id").value();
        auto rel = relations.find(id);
        if (rel == relations.end()) damaged("sheet " + std::string(s.attribute("name").value()));
        // Chart sheets are sheets but not worksheets.
        if (!endsWith(rel->second.type, "/worksheet")) continue;
        // Since chart sheets are skipped, an index in p.sheets can be smaller than the sheet's
        // position in the workbook's own list; deleteSheet works out that position separately.
        SheetEntry entry;
        entry.name = s.attribute("name").value();
        entry.part = rel->second.part;
        entry.relationId = id;
        p.sheets.push_back(std::move(entry));
    }
    if (p.sheets.empty()) damaged("no worksheet");

    if (!p.sharedStringsPart.empty() && p.package->has(p.sharedStringsPart)) {
        pugi::xml_document sst;
        parseXml(sst, p.package->read(p.sharedStringsPart), path, p.sharedStringsPart);
        // Cells refer to shared strings by position, so the order of the si elements must be kept
        // and an empty one still takes its place.
        for (pugi::xml_node si = sst.document_element().first_child(); si; si = si.next_sibling())
            if (localName(si) == "si") p.sharedStrings.push_back(richText(si));
    }
    // Without a style part the table stays absent until a new style is asked for;
    // Styles::ensureXfs then creates one, and saveAs adds its part.
    if (!p.stylesPart.empty() && p.package->has(p.stylesPart))
        p.styles.load(p.package->read(p.stylesPart), path, p.stylesPart);
    return book;
}

const std::string& Workbook::path() const { return m_parts->path; }

int64_t Workbook::sheetCount() const { return static_cast<int64_t>(m_parts->sheets.size()); }

namespace {

// Sheet numbers start at 1 for callers; the ones past this check subtract 1 to index p.sheets. The
// message shows the number and the count, such as (4/3).
void checkSheet(const WorkbookParts& p, int64_t index) {
    if (index < 1 || index > static_cast<int64_t>(p.sheets.size()))
        fail(p.path, std::string(kSheetIndexText) + " (" + std::to_string(index) + "/" +
                         std::to_string(p.sheets.size()) + ")");
}

}  // namespace

std::string Workbook::sheetName(int64_t index) const {
    checkSheet(*m_parts, index);
    return m_parts->sheets[static_cast<size_t>(index - 1)].name;
}

// Loads the sheet on first use and keeps it in its entry, so later calls return the same object
// with its edits, and saveAs can tell untouched sheets apart. The workbook keeps ownership.
Sheet& Workbook::sheet(int64_t index) {
    checkSheet(*m_parts, index);
    SheetEntry& entry = m_parts->sheets[static_cast<size_t>(index - 1)];
    if (!entry.sheet) m_parts->loadSheet(entry, *this);
    return *entry.sheet;
}

// Removes the sheet from the workbook XML, the relationships, the content types, the package and
// p.sheets. These must stay in step, or the saved file would refer to a part that is gone.
void Workbook::deleteSheet(int64_t index) {
    WorkbookParts& p = *m_parts;
    checkSheet(p, index);
    // Chart sheets are not in p.sheets, so a workbook needs another worksheet, not just a chart
    // sheet, for this to pass.
    if (p.sheets.size() == 1) fail(p.path, kLastSheetText);
    const SheetEntry& entry = p.sheets[static_cast<size_t>(index - 1)];

    // Its entry in the workbook; names and views count sheets by position.
    pugi::xml_node root = p.workbook.document_element();
    pugi::xml_node sheets = childNamed(root, "sheets");
    // The zero-based place among the sheet elements, chart sheets included. With Data, a chart
    // sheet and Totals, deleting Totals has index 2 but position 2 from zero, where its place in
    // p.sheets is 1.
    int position = 0;
    pugi::xml_node node;
    for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling()) {
        if (localName(s) != "sheet") continue;
        if (entry.relationId == prefixedAttribute(s, "id").value()) {
            node = s;
            break;
        }
        ++position;
    }
    sheets.remove_child(node);
    if (pugi::xml_node names = childNamed(root, "definedNames")) {
        for (pugi::xml_node n = names.first_child(); n;) {
            // Taken before the node may be removed, since a removed node no longer leads to its
            // sibling.
            pugi::xml_node next = n.next_sibling();
            if (pugi::xml_attribute local = n.attribute("localSheetId")) {
                // With position 2, a name local to sheet 2 goes, one local to 3 now belongs to 2,
                // and one local to 1 stays. Names without the attribute belong to the whole
                // workbook and are not touched.
                const int id = local.as_int();
                if (id == position) names.remove_child(n);
                else if (id > position) local.set_value(id - 1);
            }
            n = next;
        }
        if (!names.first_child()) root.remove_child(names);
    }
    // Counted after the removal and with chart sheets, because the tab numbers below count them
    // too.
    int remaining = 0;
    bool anyVisible = false;
    for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling()) {
        if (localName(s) != "sheet") continue;
        ++remaining;
        const std::string_view state = s.attribute("state").value();
        if (state != "hidden" && state != "veryHidden") anyVisible = true;
    }
    if (!anyVisible) {
        // A workbook must show at least one sheet.
        for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling())
            if (localName(s) == "sheet") {
                s.remove_attribute("state");
                break;
            }
    }
    for (pugi::xml_node v = childNamed(childNamed(root, "bookViews"), "workbookView"); v;
         v = v.next_sibling()) {
        for (const char* name : {"activeTab", "firstSheet"}) {
            pugi::xml_attribute a = v.attribute(name);
            if (!a) continue;
            // Deleting position 2 of four sheets turns tab 3 into 2, while tab 2 stays and now
            // means the sheet that moved up. Deleting the last one, position 3, leaves tab 3 past
            // the end, so it is cut to 2.
            int tab = a.as_int();
            if (tab > position) --tab;
            a.set_value(std::min(tab, remaining - 1));
        }
    }
    // saveAs writes the workbook, relationship and content type parts just when their flags are
    // set, so a change to one of these trees without its flag would be lost.
    p.workbookDirty = true;

    // Its relationship, its part with the part's own relationships, and its
    // content type go too.
    pugi::xml_node rels = p.relations.document_element();
    for (pugi::xml_node r = rels.first_child(); r; r = r.next_sibling())
        if (entry.relationId == r.attribute("Id").value()) {
            rels.remove_child(r);
            break;
        }
    p.relationsDirty = true;
    if (removeOverride(p.contentTypes.document_element(), entry.part)) p.contentTypesDirty = true;
    p.package->remove(entry.part);
    // A worksheet has a relationship part just when it refers to other parts, hence the test.
    if (p.package->has(relationsPartOf(entry.part))) p.package->remove(relationsPartOf(entry.part));
    // Comes last: entry is a reference into this vector, and erasing ends its validity.
    p.sheets.erase(p.sheets.begin() + (index - 1));
}

// Checks the target before it changes anything in the package, then puts the changed parts into it
// and writes it out once at the end. Parts that were not changed are left as the package has them.
void Workbook::saveAs(const std::string& path, const std::vector<std::string>& inputs) {
    WorkbookParts& p = *m_parts;
    if (path.empty() || path.find('\0') != std::string::npos) fail(path, kSaveFailedText);
    if (tess::isSameFile(path, p.path)) fail(path, kOverwriteText);
    for (const std::string& input : inputs)
        if (tess::isSameFile(path, input)) fail(path, kOverwriteText);

    for (const SheetEntry& entry : p.sheets) {
        // A sheet that was not loaded or not changed keeps its part as it is, without a pass
        // through the XML writer.
        if (!entry.sheet || !entry.sheet->m_data->dirty) continue;
        saveAttachments(p, *entry.sheet->m_data);
        p.package->put(entry.part, p.sheetXml(*entry.sheet->m_data));
    }
    pugi::xml_node rels = p.relations.document_element();
    pugi::xml_node types = p.contentTypes.document_element();
    if (p.styles.dirty()) {
        if (p.stylesPart.empty() || !p.package->has(p.stylesPart)) {
            // A workbook that had no style table gets one beside the workbook part.
            p.stylesPart = folderOf(p.workbookPart) + "styles.xml";
            pugi::xml_node r = rels.append_child((prefixOf(rels) + "Relationship").c_str());
            r.append_attribute("Id").set_value(uniqueRelationId(rels).c_str());
            r.append_attribute("Type").set_value(kStylesType);
            // Relative to the workbook part's folder, unlike the part name above: for a workbook
            // in xl/ the part is xl/styles.xml and the target styles.xml.
            r.append_attribute("Target").set_value("styles.xml");
            addOverride(types, p.stylesPart, kStylesContentType);
            p.relationsDirty = p.contentTypesDirty = true;
        }
        p.package->put(p.stylesPart, p.styles.serialize());
    }
    if (p.formulasDropped) {
        // The calculation chain lists the formula cells; one that lists a
        // cell without a formula makes the workbook look damaged, and the
        // chain is rebuilt by whoever calculates next.
        const std::string folder = folderOf(p.workbookPart);
        // The part, its content type and its relationship go together, so that nothing in the
        // package still points to the chain. The next node is fetched first because r may be
        // removed.
        for (pugi::xml_node r = rels.first_child(); r;) {
            pugi::xml_node next = r.next_sibling();
            if (endsWith(r.attribute("Type").value(), "/calcChain")) {
                const std::string part = resolveTarget(folder, r.attribute("Target").value());
                if (p.package->has(part)) p.package->remove(part);
                removeOverride(types, part);
                rels.remove_child(r);
                p.relationsDirty = p.contentTypesDirty = true;
            }
            r = next;
        }
    }
    // These come after the steps for styles and the calculation chain, which edit the
    // relationships and content types; written earlier, they would miss those edits.
    if (p.workbookDirty) p.package->put(p.workbookPart, serializeXml(p.workbook));
    if (p.relationsDirty) p.package->put(p.relationsPart, serializeXml(p.relations));
    if (p.contentTypesDirty) p.package->put(kContentTypesPart, serializeXml(p.contentTypes));
    p.package->writeTo(path);
}

}  // namespace wb
