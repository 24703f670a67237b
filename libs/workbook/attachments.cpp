// What cells carry beside their values and styles: notes, hyperlinks,
// conditional formats, data validations, and the tables over them. They are
// read at the first edit that moves cells, travel with their cells (a row
// sorted, shuffled or copied takes its note along; a deleted row takes it
// away), and are written back when the sheet is saved.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "libs/workbook/model.h"
#include "libs/workbook/texts.h"

namespace wb {

namespace {

// Compared with the values of xmlns declarations, since a sheet may bind any prefix to it.
constexpr char kRelationshipsNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kHyperlinkType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
// Written when a notes part is newly made. Loading compares only the ending of a type, not this
// whole text.
constexpr char kCommentsType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments";
constexpr char kVmlType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/vmlDrawing";
constexpr char kCommentsContentType[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml";
constexpr char kVmlContentType[] = "application/vnd.openxmlformats-officedocument.vmlDrawing";
// Loaded by relationsRoot when a sheet without relationships needs a place for its first one.
constexpr char kEmptyRelations[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>";
// The authors come before the list, an order that authorIdFor keeps when it has to add them.
constexpr char kEmptyNotes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<comments xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><authors/><commentList/>"
    "</comments>";
// The drawing that shows notes: its shape type, and one note's box (its
// cell set when it is saved).
constexpr char kEmptyVml[] =
    "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" "
    "data=\"1\"/></o:shapelayout><v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
    "path=\"m,l,21600r21600,l21600,xe\"><v:stroke joinstyle=\"miter\"/><v:path gradientshapeok=\"t\" "
    "o:connecttype=\"rect\"/></v:shapetype></xml>";
// Written for cell A1: Row and Column are 0, and the anchor spans columns 1 to 3 and rows 0 to 3
// beside it. copyAttachments therefore records shapeRow and shapeColumn as 1, and placeShape
// shifts the box from there.
constexpr char kNoteShape[] =
    "<v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" id=\"_x0000_s1025\" type=\"#_x0000_t202\" "
    "style=\"position:absolute;margin-left:59.25pt;margin-top:1.5pt;width:108pt;height:59.25pt;z-index:1;"
    "visibility:hidden\" fillcolor=\"#ffffe1\" o:insetmode=\"auto\"><v:fill color2=\"#ffffe1\"/><v:shadow "
    "color=\"black\" obscured=\"t\"/><v:path o:connecttype=\"none\"/><v:textbox style=\"mso-direction-alt:auto\">"
    "<div style=\"text-align:left\"/></v:textbox><x:ClientData ObjectType=\"Note\"><x:MoveWithCells/>"
    "<x:SizeWithCells/><x:Anchor>1, 15, 0, 2, 3, 15, 3, 16</x:Anchor><x:AutoFill>False</x:AutoFill>"
    "<x:Row>0</x:Row><x:Column>0</x:Column></x:ClientData></v:shape>";

// The elements of a worksheet in the order the format requires them.
constexpr const char* kSheetOrder[] = {"sheetPr",
                                       "dimension",
                                       "sheetViews",
                                       "sheetFormatPr",
                                       "cols",
                                       "sheetData",
                                       "sheetCalcPr",
                                       "sheetProtection",
                                       "protectedRanges",
                                       "scenarios",
                                       "autoFilter",
                                       "sortState",
                                       "dataConsolidate",
                                       "customSheetViews",
                                       "mergeCells",
                                       "phoneticPr",
                                       "conditionalFormatting",
                                       "dataValidations",
                                       "hyperlinks",
                                       "printOptions",
                                       "pageMargins",
                                       "pageSetup",
                                       "headerFooter",
                                       "rowBreaks",
                                       "colBreaks",
                                       "customProperties",
                                       "cellWatches",
                                       "ignoredErrors",
                                       "smartTags",
                                       "drawing",
                                       "legacyDrawing",
                                       "legacyDrawingHF",
                                       "drawingHF",
                                       "picture",
                                       "oleObjects",
                                       "controls",
                                       "webPublishItems",
                                       "tableParts",
                                       "extLst"};

// The rank of a worksheet child, or -1 for a name not listed. insertInOrder relies on -1 being
// below any real rank.
int sheetOrderOf(std::string_view local) {
    for (size_t i = 0; i < std::size(kSheetOrder); ++i)
        if (local == kSheetOrder[i]) return static_cast<int>(i);
    return -1;
}

// A new child of the worksheet, in its place among the others.
pugi::xml_node insertInOrder(pugi::xml_node root, const char* local) {
    const int order = sheetOrderOf(local);
    // Takes the root's prefix, so that the new element falls into the same namespace as its
    // siblings.
    const std::string name = prefixOf(root) + local;
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const int o = sheetOrderOf(localName(c));
        // Stops at the first higher rank, so the new element follows those of its own name:
        // hyperlinks (18) goes after dataValidations (17) and before pageMargins (20). Unlisted
        // elements rank -1 and do not stop the search.
        if (o > order) return root.insert_child_before(name.c_str(), c);
    }
    return root.append_child(name.c_str());
}

// The elements below node (node included) with one of the local names,
// found without recursion.
template <typename Fn>
void forEachElement(pugi::xml_node node, Fn&& fn) {
    // Visits in document order: down to the first child, else on to the next sibling, climbing
    // until there is one. The climb ends at node, so node's own siblings are not visited. fn may
    // change the text or attributes of n but must not remove it, since the walk goes on from
    // there.
    pugi::xml_node n = node;
    while (n) {
        if (n.type() == pugi::node_element) fn(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != node && !n.next_sibling()) n = n.parent();
        if (!n || n == node) break;
        n = n.next_sibling();
    }
}

// The namespace a prefix ("" for the default one) is bound to at node.
std::string_view namespaceAt(pugi::xml_node node, std::string_view prefix) {
    // The nearest declaration wins, so the search starts at node and goes up. The view points into
    // the document, and an empty one means that the prefix is unbound.
    const std::string name = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (pugi::xml_node a = node; a; a = a.parent())
        if (a.type() == pugi::node_element)
            if (pugi::xml_attribute attr = a.attribute(name.c_str())) return attr.value();
    return {};
}

// A name without a colon gives the empty prefix, which namespaceAt takes as the default namespace.
std::string_view prefixPart(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// Gives copy, now in its new place, the namespace declarations that node's
// old place gave the prefixes it uses, so that they still mean the same;
// declarations its new place makes already are left out.
void carryNamespaces(pugi::xml_node copy, pugi::xml_node node) {
    // node must still be in its old place, since its ancestors supply the old meanings. An element
    // name counts even without a prefix, because the default namespace applies to it; an attribute
    // without a prefix has no namespace and is passed over.
    std::set<std::string> used;
    forEachElement(copy, [&](pugi::xml_node n) {
        used.insert(std::string(prefixPart(n.name())));
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view p = prefixPart(a.name());
            if (!p.empty() && p != "xmlns" && p != "xml") used.insert(std::string(p));
        }
    });
    for (const std::string& prefix : used) {
        const std::string_view was = namespaceAt(node, prefix);
        // A prefix that was unbound at the old place has nothing to carry, and one that already
        // means the same needs nothing.
        if (was.empty() || namespaceAt(copy, prefix) == was) continue;
        const std::string name = prefix.empty() ? std::string("xmlns") : "xmlns:" + prefix;
        copy.append_attribute(name.c_str()).set_value(std::string(was).c_str());
    }
    // Declarations the copy brought along that its new place makes anyway.
    for (pugi::xml_attribute a = copy.first_attribute(); a;) {
        // Fetched first, because a can no longer be stepped on from once it is removed.
        pugi::xml_attribute next = a.next_attribute();
        const std::string_view name = a.name();
        if (name == "xmlns" || name.substr(0, 6) == "xmlns:") {
            const std::string_view prefix = name == "xmlns" ? std::string_view() : name.substr(6);
            // Asks the parent and not the copy, which would only find its own declaration and so
            // drop one that is needed.
            if (namespaceAt(copy.parent(), prefix) == a.value()) copy.remove_attribute(a);
        }
        a = next;
    }
}

// A copy of node as the last child of parent.
pugi::xml_node cloneInto(pugi::xml_node parent, pugi::xml_node node) {
    // append_copy takes the subtree along but not the declarations in force above node, hence the
    // second step. parent and node may belong to different documents.
    pugi::xml_node copy = parent.append_copy(node);
    carryNamespaces(copy, node);
    return copy;
}

// The prefix bound to the relationships namespace at node ("r"), declared
// on node when none is.
std::string relationshipsPrefix(pugi::xml_node node) {
    // node must already hang in its tree, because a declaration on an ancestor will do. An
    // attribute "xmlns:r" with the right value gives "r".
    for (pugi::xml_node a = node; a; a = a.parent())
        for (pugi::xml_attribute attr = a.first_attribute(); attr; attr = attr.next_attribute())
            if (std::string_view(attr.name()).substr(0, 6) == "xmlns:" &&
                std::string_view(attr.value()) == kRelationshipsNs)
                return std::string(attr.name() + 6);
    node.append_attribute("xmlns:r").set_value(kRelationshipsNs);
    return "r";
}

// A copy would otherwise share its original's uid. Matching by local name finds the attribute
// under whatever prefix it has.
void removeUid(pugi::xml_node node) {
    for (pugi::xml_attribute a = node.first_attribute(); a;) {
        pugi::xml_attribute next = a.next_attribute();
        if (localName(a) == "uid") node.remove_attribute(a);
        a = next;
    }
}

// One entry of a sheet's relationships; all three texts are empty when relationOf finds none.
struct Relation {
    std::string type, target, mode;
};

Relation relationOf(const Attachments& at, std::string_view id) {
    // Without the test for an empty id, an entry lacking an Id would match, since a missing
    // attribute reads as empty text.
    if (id.empty() || !at.relations.document_element()) return {};
    for (pugi::xml_node r = at.relations.document_element().first_child(); r; r = r.next_sibling())
        if (id == r.attribute("Id").value())
            return {r.attribute("Type").value(), r.attribute("Target").value(), r.attribute("TargetMode").value()};
    return {};
}

std::string partOfRelation(const SheetData& data, const Relation& r) {
    // Targets are resolved from the folder of the sheet's part. An empty target stays empty, which
    // callers test before they ask the package.
    return r.target.empty() ? std::string() : resolveTarget(folderOf(data.part), r.target);
}

// The sqref of an element as areas: the attribute, or for the extended
// forms the <sqref> child.
bool readAreas(const RangeItem& item, std::vector<Area>& areas) {
    // True guarantees at least one area in areas, which lets addRange use front(). Links have a
    // ref attribute of their own, unlike the other kinds.
    switch (item.kind) {
        case RangeItem::Kind::Link:
            return parseAreaList(item.node.attribute("ref").value(), areas);
        case RangeItem::Kind::Format:
        case RangeItem::Kind::Validation:
            return parseAreaList(item.node.attribute("sqref").value(), areas);
        case RangeItem::Kind::ExtFormat:
        case RangeItem::Kind::ExtValidation:
            return parseAreaList(childNamed(item.node, "sqref").child_value(), areas);
    }
    return false;
}

// Registers an element so that moves and copies can follow its cells. node keeps pointing into the
// sheet's XML, where saveRanges writes the outcome.
void addRange(Attachments& at, RangeItem::Kind kind, pugi::xml_node node) {
    RangeItem item;
    item.kind = kind;
    item.node = node;
    // An element whose cells cannot be read stays as it is.
    if (!readAreas(item, item.areas)) return;
    // Relative formulas are written as seen from the first cell of the first area. That cell is
    // kept apart from areas, which change with each edit, so that setFormulas can tell how far to
    // shift.
    item.formulaRow = item.areas.front().firstRow;
    item.formulaColumn = item.areas.front().firstColumn;
    if (kind == RangeItem::Kind::Link) {
        // Looked up now, because saveLinks removes and remakes the relationships of tracked links,
        // and because a copy on another sheet cannot use this sheet's ids.
        const Relation r = relationOf(at, prefixedAttribute(node, "id").value());
        item.target = r.target;
        item.targetMode = r.mode;
    }
    at.ranges.push_back(std::move(item));
}

// The note's shape in the drawing, and its cell (from 0) there.
struct ShapeCell {
    // Null when the shape is not a note's, which is what loadNotes tests.
    pugi::xml_node shape;
    int64_t row = -1, column = -1;
};

ShapeCell noteShapeCell(pugi::xml_node shape) {
    ShapeCell sc;
    pugi::xml_node data = childNamed(shape, "ClientData");
    if (!data || std::string_view(data.attribute("ObjectType").value()) != "Note") return sc;
    sc.shape = shape;
    // A missing Row or Column reads as empty text, which gives 0, the first row or column.
    sc.row = std::atoll(childNamed(data, "Row").child_value());
    sc.column = std::atoll(childNamed(data, "Column").child_value());
    return sc;
}

bool lessCell(int64_t r1, int64_t c1, int64_t r2, int64_t c2) { return r1 != r2 ? r1 < r2 : c1 < c2; }

// Notes and threaded comments are kept in the order of their cells, so that
// an edit of a few rows finds theirs without walking the others.
bool before(const NoteItem& a, const NoteItem& b) {
    // Two notes in one cell are ordered by seq, so the one numbered later follows.
    return a.row != b.row ? a.row < b.row : a.column != b.column ? a.column < b.column : a.seq < b.seq;
}
bool before(const ThreadItem& a, const ThreadItem& b) { return lessCell(a.row, a.column, b.row, b.column); }

template <typename Item>
void sortByCell(std::vector<Item>& items, size_t b, size_t e) {
    // Touches only the items in [b, e). A span already in order costs one pass and no writes;
    // otherwise equal items keep their sequence.
    const auto less = [](const Item& x, const Item& y) { return before(x, y); };
    if (!std::is_sorted(items.begin() + b, items.begin() + e, less))
        std::stable_sort(items.begin() + b, items.begin() + e, less);
}

// The indexes [first, second) of the items in rows first..last.
template <typename Item>
std::pair<size_t, size_t> rowSpan(const std::vector<Item>& items, int64_t first, int64_t last) {
    // Needs items sorted by row. With rows 2, 5, 5, 9 the span for rows 5 to 8 is [1, 3). When no
    // item falls inside, both ends are equal and a loop over the span does nothing.
    const auto b = std::lower_bound(items.begin(), items.end(), first,
                                    [](const Item& i, int64_t row) { return i.row < row; });
    const auto e = std::upper_bound(b, items.end(), last, [](int64_t row, const Item& i) { return row < i.row; });
    return {static_cast<size_t>(b - items.begin()), static_cast<size_t>(e - items.begin())};
}

// The relationships must be parsed before this. The drawing is read ahead of the notes, so that
// each comment can be joined with its box, and both lists end up sorted, as rowSpan requires.
void loadNotes(WorkbookParts& parts, SheetData& data) {
    Attachments& at = data.attachments;
    pugi::xml_node root = data.shell.document_element();
    // The notes part hangs on the sheet's relationships; the drawing of
    // their boxes is named by <legacyDrawing>.
    if (at.relations.document_element()) {
        for (pugi::xml_node r = at.relations.document_element().first_child(); r; r = r.next_sibling()) {
            const std::string_view type = r.attribute("Type").value();
            const std::string part = resolveTarget(folderOf(data.part), r.attribute("Target").value());
            // The first match that exists in the package wins. Testing the ending alone accepts
            // the type under either namespace the format has for it.
            if (endsWith(type, "/comments") && at.notesPart.empty() && parts.package->has(part)) at.notesPart = part;
            if (endsWith(type, "/threadedComment") && at.threadsPart.empty() && parts.package->has(part))
                at.threadsPart = part;
        }
    }
    if (pugi::xml_node legacy = childNamed(root, "legacyDrawing")) {
        const std::string part = partOfRelation(data, relationOf(at, prefixedAttribute(legacy, "id").value()));
        if (!part.empty() && parts.package->has(part)) {
            // Set even if the parse below fails: a name together with vmlUsable false tells
            // ensureNotes and saveNotes to leave that drawing as it is.
            at.vmlPart = part;
            // Older drawings hold HTML's bare <br>; readers take it as <br/>.
            std::string bytes = parts.package->read(part);
            // The search can resume at k itself, because the replaced text has a slash before its
            // ">" and no longer matches.
            for (size_t k = bytes.find("<br>"); k != std::string::npos; k = bytes.find("<br>", k))
                bytes.replace(k, 4, "<br/>");
            // Keeps the XML declaration, and white space that is an element's only content; the
            // default options would lose both when the drawing is written back.
            const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
            if (at.vml.load_buffer(bytes.data(), bytes.size(), options) && at.vml.document_element()) {
                checkDepth(at.vml, parts.path, part);
                at.vmlUsable = true;
            }
        }
    }
    if (!at.notesPart.empty()) {
        parseXml(at.notes, parts.package->read(at.notesPart), parts.path, at.notesPart);
        std::map<std::pair<int64_t, int64_t>, pugi::xml_node> shapes;
        if (at.vmlUsable)
            forEachElement(at.vml.document_element(), [&](pugi::xml_node n) {
                if (localName(n) != "shape") return;
                const ShapeCell sc = noteShapeCell(n);
                // Keyed by the cell the drawing states, counted from 0. emplace keeps the first
                // shape when a cell has several.
                if (sc.shape) shapes.emplace(std::make_pair(sc.row, sc.column), sc.shape);
            });
        pugi::xml_node list = childNamed(at.notes.document_element(), "commentList");
        for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling()) {
            if (localName(c) != "comment") continue;
            NoteItem note;
            // A comment whose ref cannot be read stays in the XML but is not tracked, so edits do
            // not move it.
            if (!parseCellRef(c.attribute("ref").value(), note.row, note.column)) continue;
            note.comment = c;
            // The box is taken to fit the note's present cell. placeShape later shifts it by the
            // distance between this cell and the one the note has reached.
            note.shapeRow = note.row;
            note.shapeColumn = note.column;
            // Cell references count from 1 and the drawing from 0, so a note at B3 looks up (2,
            // 1). A note without a box keeps a null shape.
            if (auto s = shapes.find({note.row - 1, note.column - 1}); s != shapes.end()) note.shape = s->second;
            note.seq = at.nextNoteSeq++;
            at.noteItems.push_back(note);
        }
        sortByCell(at.noteItems, 0, at.noteItems.size());
    }
    if (!at.threadsPart.empty()) {
        parseXml(at.threads, parts.package->read(at.threadsPart), parts.path, at.threadsPart);
        for (pugi::xml_node c = at.threads.document_element().first_child(); c; c = c.next_sibling()) {
            if (localName(c) != "threadedComment") continue;
            ThreadItem t;
            if (!parseCellRef(c.attribute("ref").value(), t.row, t.column)) continue;
            t.node = c;
            at.threadItems.push_back(t);
        }
        sortByCell(at.threadItems, 0, at.threadItems.size());
    }
}

// Needs the relationships loaded. A table whose part is missing or whose ref cannot be read is not
// listed, so later edits and saves pass it by.
void loadTables(WorkbookParts& parts, SheetData& data) {
    Attachments& at = data.attachments;
    pugi::xml_node list = childNamed(data.shell.document_element(), "tableParts");
    for (pugi::xml_node t = list.first_child(); t; t = t.next_sibling()) {
        if (localName(t) != "tablePart") continue;
        auto table = std::make_unique<TableItem>();
        table->relationId = prefixedAttribute(t, "id").value();
        table->part = partOfRelation(data, relationOf(at, table->relationId));
        if (table->part.empty() || !parts.package->has(table->part)) continue;
        parseXml(table->doc, parts.package->read(table->part), parts.path, table->part);
        pugi::xml_node root = table->doc.document_element();
        if (!parseAreaRef(root.attribute("ref").value(), table->ref)) continue;
        // The format's defaults are one header row and no totals row: a missing headerRowCount
        // means 1, while a written 0 means that there is none.
        table->headerRows = root.attribute("headerRowCount") ? root.attribute("headerRowCount").as_llong() : 1;
        table->totalsRows = root.attribute("totalsRowCount").as_llong(0);
        at.tables.push_back(std::move(table));
    }
}

}  // namespace

void loadAttachments(WorkbookParts& parts, SheetData& data) {
    Attachments& at = data.attachments;
    // Loads once per sheet; reading again would add the same items twice and lose edits not yet
    // saved. Moving, copying and the two lookups call this first, so their callers need not.
    if (at.loaded) return;
    at.loaded = true;
    pugi::xml_node root = data.shell.document_element();
    at.relationsPart = relationsPartOf(data.part);
    if (parts.package->has(at.relationsPart)) {
        // Comes before the walk below, because addRange looks up link targets here, and loadNotes
        // and loadTables find their parts through it.
        parseXml(at.relations, parts.package->read(at.relationsPart), parts.path, at.relationsPart);
    }
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        const std::string_view name = localName(c);
        if (name == "conditionalFormatting") {
            addRange(at, RangeItem::Kind::Format, c);
        } else if (name == "dataValidations") {
            for (pugi::xml_node v = c.first_child(); v; v = v.next_sibling())
                if (localName(v) == "dataValidation") addRange(at, RangeItem::Kind::Validation, v);
        } else if (name == "hyperlinks") {
            for (pugi::xml_node h = c.first_child(); h; h = h.next_sibling())
                if (localName(h) == "hyperlink") addRange(at, RangeItem::Kind::Link, h);
        } else if (name == "extLst") {
            // The 2010 forms: data bars and icon sets, lists drawn from
            // other sheets.
            for (pugi::xml_node ext = c.first_child(); ext; ext = ext.next_sibling())
                for (pugi::xml_node list = ext.first_child(); list; list = list.next_sibling()) {
                    const std::string_view l = localName(list);
                    for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
                        if (l == "conditionalFormattings" && localName(item) == "conditionalFormatting")
                            addRange(at, RangeItem::Kind::ExtFormat, item);
                        else if (l == "dataValidations" && localName(item) == "dataValidation")
                            addRange(at, RangeItem::Kind::ExtValidation, item);
                    }
                }
        }
    }
    loadNotes(parts, data);
    loadTables(parts, data);
}

// ---------------------------------------------------------------- moving

namespace {

void removeNode(pugi::xml_node node) {
    // A null node, such as the shape of a note without a box, is passed over.
    if (node) node.parent().remove_child(node);
}

// The rows in which a move can change anything.
std::pair<int64_t, int64_t> rowsMoved(const CellMove& move) {
    constexpr int64_t kAll = std::numeric_limits<int64_t>::max();
    if (!move.alongRows) return move.line != 0 ? std::pair{move.line, move.line} : std::pair{int64_t{1}, kAll};
    // First 5 with an order of 3 entries gives rows 5 to 7. A shift reaches from start to the end,
    // since the rows behind it move as well.
    if (move.order) return {move.first, move.first + static_cast<int64_t>(move.order->size()) - 1};
    return {move.start, kAll};
}

// Moves the notes or threaded comments that the move touches, kept in the
// order of their cells; those whose cells go are handed to gone and dropped.
// True when any moved or went.
template <typename Item, typename Gone>
bool moveItems(std::vector<Item>& items, const CellMove& move, Gone&& gone) {
    if (items.empty() || (!move.order && move.dropped == 0 && move.by == 0)) return false;
    const auto [first, last] = rowsMoved(move);
    const auto [b, e] = rowSpan(items, first, last);
    bool went = false, moved = false;
    // Works in place: k reads and out writes. Survivors close the gaps left by those that went,
    // and as out does not pass k, no unread item is overwritten.
    size_t out = b;
    for (size_t k = b; k < e; ++k) {
        Item& item = items[k];
        int64_t r = item.row, c = item.column;
        // Works on copies of row and column, so gone still gets the item with its old cell.
        if (!move.mapCell(r, c)) {
            gone(item);
            went = true;
            continue;
        }
        if (r != item.row || c != item.column) {
            moved = true;
            item.row = r;
            item.column = c;
        }
        if (out != k) items[out] = item;
        ++out;
    }
    // Comes before the sorting, because the slots from out to e hold leftovers that must not be
    // sorted in.
    if (out != e) items.erase(items.begin() + static_cast<std::ptrdiff_t>(out), items.begin() + static_cast<std::ptrdiff_t>(e));
    // Dropping alone keeps the order, so only a move calls for sorting. The span is sorted by
    // itself first; the two comparisons at its edges then tell whether it still fits between its
    // neighbours, which spares a check of the whole list when it does.
    if (moved) {
        sortByCell(items, b, out);
        // Moved past items the move left alone: the whole list in order.
        if ((b > 0 && out > b && before(items[b], items[b - 1])) ||
            (out < items.size() && out > b && before(items[out], items[out - 1])))
            sortByCell(items, 0, items.size());
    }
    return went || moved;
}

// Drops the notes or threaded comments within area, handing each to gone.
template <typename Item, typename Gone>
bool dropItemsIn(std::vector<Item>& items, const Area& area, Gone&& gone) {
    // The span narrows the search by rows only, so the column is still tested for each item.
    const auto [b, e] = rowSpan(items, area.firstRow, area.lastRow);
    size_t out = b;
    for (size_t k = b; k < e; ++k) {
        if (area.contains(items[k].row, items[k].column)) {
            gone(items[k]);
            continue;
        }
        if (out != k) items[out] = items[k];
        ++out;
    }
    // out reaches e only when nothing was dropped, and then the list needs no erase.
    if (out == e) return false;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(out), items.begin() + static_cast<std::ptrdiff_t>(e));
    return true;
}

// Takes the comment and its box out of their two documents; the list entry is erased by moveItems
// or dropItemsIn afterwards.
void removeNote(const NoteItem& note) {
    removeNode(note.comment);
    removeNode(note.shape);
}

}  // namespace

// Updates the lists at once, while the new cells reach the XML only at saving, where the changed
// flags tell what to write. Comments, boxes and threads whose cells went are taken out of their
// documents right here.
void moveAttachments(WorkbookParts& parts, SheetData& data, const CellMove& move) {
    loadAttachments(parts, data);
    Attachments& at = data.attachments;
    std::vector<Area> out;
    for (RangeItem& item : at.ranges) {
        out.clear();
        bool any = false;
        // mapArea stands first so that it runs for each area. With any in front, || would skip it
        // after the first hit, and the remaining areas would be missing from out.
        for (const Area& a : item.areas) any = move.mapArea(a, out) || any;
        // out then merely repeats the old areas, and the item stays unmarked so that its element
        // is not rewritten.
        if (!any) continue;
        // The list is empty when all the cells went; saveRanges then removes the element.
        item.areas = normalizedAreas(std::move(out));
        // A moved-from vector has no guaranteed content, so a fresh one takes its place for the
        // next item.
        out = {};
        item.changed = true;
        if (item.kind == RangeItem::Kind::Link) at.linksChanged = true;
    }
    if (moveItems(at.noteItems, move, removeNote)) at.notesChanged = true;
    if (moveItems(at.threadItems, move, [](const ThreadItem& t) { removeNode(t.node); })) at.threadsChanged = true;
    // Tables follow whole rows deleted above or inside them; a table whose
    // header row goes goes with it. Cells moved in a new order or sideways
    // stay inside the table they were in.
    if (move.alongRows && move.line == 0 && !move.order) {
        for (auto& table : at.tables) {
            if (table->removed) continue;
            // map gives nothing for a header row that is dropped or pushed off the sheet.
            if (table->headerRows > 0 && !move.map(table->ref.firstRow)) {
                table->removed = true;
                continue;
            }
            std::vector<Area> left;
            if (!move.mapArea(table->ref, left)) continue;
            table->changed = true;
            // A deletion inside the table leaves two pieces that touch, joined here: rows 1 to 10
            // without 5 and 6 arrive as 1..4 and 5..8 and become 1..8.
            left = normalizedAreas(std::move(left));
            if (left.empty()) {
                table->removed = true;
                continue;
            }
            // Take A1:C3 with a header, one data row and a totals row. Deleting row 2 makes it
            // A1:C2, whose 2 rows are no more than 1 + 1, so totalsRows becomes 0 below. Deleting
            // row 3 also gives A1:C2, but there the totals row itself has gone.
            Area ref = left.front();
            // The totals row is the table's last: when it goes, the row now
            // last is a data row. A totals row left with no data row above
            // it becomes the one data row the table keeps, rather than the
            // table reaching past it.
            if (table->totalsRows > 0 &&
                (!move.map(table->ref.lastRow) || ref.rows() <= table->headerRows + table->totalsRows))
                table->totalsRows = 0;
            // A table keeps at least one row below its header, as the
            // spreadsheet keeps an empty one when the last goes.
            if (ref.rows() <= table->headerRows && ref.lastRow < kMaxRows) ++ref.lastRow;
            table->ref = ref;
        }
    }
}

// ---------------------------------------------------------------- copying

namespace {

Area intersection(const Area& a, const Area& b, bool& any) {
    // Takes the later starts and the earlier ends. When any comes out false, a start lies past its
    // end and the result must not be used.
    Area r{std::max(a.firstRow, b.firstRow), std::max(a.firstColumn, b.firstColumn), std::min(a.lastRow, b.lastRow),
           std::min(a.lastColumn, b.lastColumn)};
    any = r.firstRow <= r.lastRow && r.firstColumn <= r.lastColumn;
    return r;
}

// The cells of a without those of b, as up to four areas.
void subtract(const Area& a, const Area& b, std::vector<Area>& out) {
    bool any = false;
    const Area i = intersection(a, b, any);
    if (!any) {
        out.push_back(a);
        return;
    }
    // Full-width strips above and below come first, then the pieces to the left and right within
    // the shared rows only, so no cell lands in two areas. A1:D4 without B2:C3 gives A1:D1, A4:D4,
    // A2:A3 and D2:D3. When b covers a, nothing is added.
    if (a.firstRow < i.firstRow) out.push_back({a.firstRow, a.firstColumn, i.firstRow - 1, a.lastColumn});
    if (i.lastRow < a.lastRow) out.push_back({i.lastRow + 1, a.firstColumn, a.lastRow, a.lastColumn});
    if (a.firstColumn < i.firstColumn) out.push_back({i.firstRow, a.firstColumn, i.lastRow, i.firstColumn - 1});
    if (i.lastColumn < a.lastColumn) out.push_back({i.firstRow, i.lastColumn + 1, i.lastRow, a.lastColumn});
}

// The highest priority number of the sheet's conditional format rules.
int64_t maxPriority(const SheetData& data) {
    // A sheet without rules gives 0, so the first copied rule gets priority 1. A child without a
    // priority counts as 0 too.
    int64_t top = 0;
    for (pugi::xml_node c = data.shell.document_element().first_child(); c; c = c.next_sibling())
        if (localName(c) == "conditionalFormatting")
            for (pugi::xml_node rule = c.first_child(); rule; rule = rule.next_sibling())
                top = std::max<int64_t>(top, rule.attribute("priority").as_llong(0));
    return top;
}

pugi::xml_node ensureChild(pugi::xml_node root, const char* local) {
    if (pugi::xml_node c = childNamed(root, local)) return c;
    return insertInOrder(root, local);
}

// A note names its author by position among the author elements, counted from 0. An equal name is
// reused, otherwise one is appended: with two authors present the new one gets 2. Existing entries
// must keep their places, because other notes count on them.
int64_t authorIdFor(Attachments& at, const std::string& name) {
    pugi::xml_node authors = childNamed(at.notes.document_element(), "authors");
    if (!authors) {
        pugi::xml_node root = at.notes.document_element();
        // Put in front, because the format wants the authors before the comment list.
        authors = root.prepend_child((prefixOf(root) + "authors").c_str());
    }
    int64_t k = 0;
    for (pugi::xml_node a = authors.first_child(); a; a = a.next_sibling()) {
        if (localName(a) != "author") continue;
        if (name == a.child_value()) return k;
        ++k;
    }
    authors.append_child((prefixOf(authors) + "author").c_str()).text().set(name.c_str());
    return k;
}

// The reverse of authorIdFor; a number outside the list gives an empty name.
std::string authorName(const Attachments& at, int64_t id) {
    int64_t k = 0;
    for (pugi::xml_node a = childNamed(at.notes.document_element(), "authors").first_child(); a; a = a.next_sibling()) {
        if (localName(a) != "author") continue;
        if (k++ == id) return a.child_value();
    }
    return {};
}

// Makes room in the target for notes: its notes part and, when its drawing
// can be written, the drawing of their boxes.
void ensureNotes(Attachments& at) {
    if (!at.notes.document_element()) at.notes.load_string(kEmptyNotes);
    // A drawing that exists but could not be parsed has a name while vmlUsable is false. It is not
    // replaced, and copied notes then go without a box.
    if (at.vmlPart.empty() && !at.vmlUsable) {
        at.vml.load_string(kEmptyVml);
        at.vmlUsable = true;
    }
}

}  // namespace

// Works in three steps: take what the source area holds, clear the target area, put the pieces in.
// rows and columns are the distance from source to target. Threaded comments in the target are
// dropped and none are copied; tables are left alone. The results stay in memory until
// saveAttachments runs on the target sheet.
void copyAttachments(WorkbookParts& fromParts, SheetData& from, const Area& area, WorkbookParts& toParts, SheetData& to,
                     int64_t rows, int64_t columns) {
    loadAttachments(fromParts, from);
    loadAttachments(toParts, to);
    Attachments& src = from.attachments;
    Attachments& dst = to.attachments;
    // Workbook and sheet are told apart by address, so a copy within one sheet must be given the
    // same objects for source and target.
    const bool sameBook = &fromParts == &toParts;
    const bool sameSheet = &from == &to;

    // What the source area holds, taken before the target area is cleared
    // (the two may overlap on one sheet).
    struct RangePiece {
        // An index into src.ranges; on one sheet it finds the same item in dst.ranges, where the
        // copy is joined to it.
        size_t item;
        std::vector<Area> areas;
    };
    std::vector<RangePiece> rangePieces;
    for (size_t k = 0; k < src.ranges.size(); ++k) {
        const RangeItem& item = src.ranges[k];
        // The extended forms hang on rules of their own by id: they stay
        // with the cells they were made for and are not copied.
        if (item.kind == RangeItem::Kind::ExtFormat || item.kind == RangeItem::Kind::ExtValidation) continue;
        RangePiece piece{k, {}};
        // Only the cells inside the source area are taken: from a rule on A1:A10, copying rows 2
        // to 4 down by 10 gives A12:A14.
        for (const Area& a : item.areas) {
            bool any = false;
            const Area i = intersection(a, area, any);
            if (any)
                piece.areas.push_back(
                    {i.firstRow + rows, i.firstColumn + columns, i.lastRow + rows, i.lastColumn + columns});
        }
        if (!piece.areas.empty()) rangePieces.push_back(std::move(piece));
    }
    // Notes are held as copies: on one sheet the target area may hold the
    // very notes that are copied.
    std::optional<pugi::xml_document> holder;
    pugi::xml_node held;
    std::vector<NoteItem> notePieces;
    // These pointers are used up before dropItemsIn can shift the items they point to.
    std::vector<const NoteItem*> inArea;
    for (auto [k, e] = rowSpan(src.noteItems, area.firstRow, area.lastRow); k < e; ++k)
        if (area.contains(src.noteItems[k].row, src.noteItems[k].column)) inArea.push_back(&src.noteItems[k]);
    // rowSpan delivers the notes by cell, but new seq numbers are handed out in the order of this
    // list. Sorting by seq lets the copies keep the sequence of their originals.
    std::sort(inArea.begin(), inArea.end(), [](const NoteItem* a, const NoteItem* b) { return a->seq < b->seq; });
    for (const NoteItem* n : inArea) {
        const NoteItem& note = *n;
        // Created only when there is a note to hold. It has to live until the function ends, since
        // notePieces point into it.
        if (!holder) held = holder.emplace().append_child("held");
        NoteItem piece = note;
        piece.comment = cloneInto(held, note.comment);
        // An author number is valid only within its own notes part. Between sheets the name
        // travels in a temporary attribute, taken off again when the note is put in place; on one
        // sheet the number stays right.
        if (const int64_t author = note.comment.attribute("authorId").as_llong(0); !sameSheet)
            piece.comment.append_attribute("tess-author").set_value(authorName(src, author).c_str());
        if (note.shape) piece.shape = cloneInto(held, note.shape);
        notePieces.push_back(piece);
    }

    // The target area loses what it held.
    const Area target{area.firstRow + rows, area.firstColumn + columns, area.lastRow + rows, area.lastColumn + columns};
    for (RangeItem& item : dst.ranges) {
        bool touched = false;
        for (const Area& a : item.areas) {
            // Called for touched alone; the area it returns is not needed.
            intersection(a, target, touched);
            if (touched) break;
        }
        if (!touched) continue;
        std::vector<Area> left;
        // An item lying wholly in the target is left without areas. Its element stays until
        // saving, so on one sheet the pieces below can still fill it again.
        for (const Area& a : item.areas) subtract(a, target, left);
        item.areas = normalizedAreas(std::move(left));
        item.changed = true;
        if (item.kind == RangeItem::Kind::Link) dst.linksChanged = true;
    }
    if (dropItemsIn(dst.noteItems, target, removeNote)) dst.notesChanged = true;
    if (dropItemsIn(dst.threadItems, target, [](const ThreadItem& t) { removeNode(t.node); })) dst.threadsChanged = true;

    // The copies. On the sheet itself a copy joins the element it came
    // from: its formulas, relative to each cell, mean the same there.
    pugi::xml_node root = to.shell.document_element();
    // Found once and kept until the target is saved, so that a run of copies does not walk the
    // sheet each time. A copy on one sheet needs none of this, because it adds no block.
    if (!rangePieces.empty() && !sameSheet && !dst.formatsKnown) {
        dst.formatsKnown = true;
        dst.topPriority = maxPriority(to);
        dst.lastFormat = pugi::xml_node();
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
            if (localName(c) == "conditionalFormatting") dst.lastFormat = c;
    }
    // A reference, so that the numbers used here count as taken for the next copy as well.
    int64_t& priority = dst.topPriority;
    for (const RangePiece& piece : rangePieces) {
        if (sameSheet) {
            RangeItem& item = dst.ranges[piece.item];
            // Starts from what the clearing left: a rule on A1:A3 copied down by 3 rows ends as
            // one element over A1:A6.
            std::vector<Area> areas = item.areas;
            areas.insert(areas.end(), piece.areas.begin(), piece.areas.end());
            item.areas = normalizedAreas(std::move(areas));
            item.changed = true;
            if (item.kind == RangeItem::Kind::Link) dst.linksChanged = true;
            continue;
        }
        const RangeItem& item = src.ranges[piece.item];
        RangeItem copy;
        copy.kind = item.kind;
        copy.areas = normalizedAreas(piece.areas);
        // Written for the same cell as the original's: every copied cell
        // then reads its formula relative to itself, as a copy does.
        copy.formulaRow = item.formulaRow;
        copy.formulaColumn = item.formulaColumn;
        // The cloned link still carries the source sheet's relationship id, which means nothing
        // here. saveLinks makes a new relationship from these two values.
        copy.target = item.target;
        copy.targetMode = item.targetMode;
        copy.changed = true;
        switch (item.kind) {
            case RangeItem::Kind::Link:
                copy.node = cloneInto(ensureChild(root, "hyperlinks"), item.node);
                dst.linksChanged = true;
                break;
            case RangeItem::Kind::Validation: {
                copy.node = cloneInto(ensureChild(root, "dataValidations"), item.node);
                break;
            }
            case RangeItem::Kind::Format: {
                // After the last block of the sheet, so the rules keep their
                // order; new priorities after the sheet's own.
                if (dst.lastFormat) {
                    copy.node = root.insert_copy_after(item.node, dst.lastFormat);
                } else {
                    // With no block to follow, a placeholder finds the right position, the copy
                    // goes in before it, and the placeholder is removed.
                    pugi::xml_node place = insertInOrder(root, "conditionalFormatting");
                    copy.node = root.insert_copy_before(item.node, place);
                    root.remove_child(place);
                }
                dst.lastFormat = copy.node;
                // cloneInto can only append, so here the copy was placed by hand and its
                // namespaces are carried over afterwards.
                carryNamespaces(copy.node, item.node);
                for (pugi::xml_node rule = copy.node.first_child(); rule; rule = rule.next_sibling()) {
                    if (localName(rule) != "cfRule") continue;
                    // With topPriority at 4, two copied rules get 5 and 6. Lower numbers take
                    // precedence, so the sheet's own rules stay ahead.
                    if (pugi::xml_attribute p = rule.attribute("priority")) p.set_value(++priority);
                    // The 2010 part of a rule is its own element elsewhere.
                    for (pugi::xml_node e = childNamed(rule, "extLst"); e; e = childNamed(rule, "extLst"))
                        rule.remove_child(e);
                    // dxfId is a position in the styles of its own workbook. For another workbook
                    // the style is imported and the number it has there is written instead.
                    if (!sameBook) {
                        if (pugi::xml_attribute d = rule.attribute("dxfId"))
                            d.set_value(toParts.styles.importDxf(fromParts.styles, d.as_int()));
                    }
                }
                break;
            }
            // The extended kinds were already left out when the pieces were gathered.
            default:
                continue;
        }
        removeUid(copy.node);
        dst.ranges.push_back(std::move(copy));
    }
    if (!notePieces.empty()) {
        ensureNotes(dst);
        pugi::xml_node list = childNamed(dst.notes.document_element(), "commentList");
        if (!list)
            list = dst.notes.document_element().append_child(
                (prefixOf(dst.notes.document_element()) + "commentList").c_str());
        // Null when the target's drawing could not be parsed; the loop then adds no boxes.
        pugi::xml_node vmlRoot = dst.vmlUsable ? dst.vml.document_element() : pugi::xml_node();
        for (const NoteItem& note : notePieces) {
            NoteItem copy;
            copy.row = note.row + rows;
            copy.column = note.column + columns;
            copy.seq = dst.nextNoteSeq++;
            // The position in the list and the ref are still the original's; saveNotes sets both
            // from the item's row and column.
            copy.comment = cloneInto(list, note.comment);
            removeUid(copy.comment);
            // Present only on notes from another sheet. The attribute is ours and must not reach
            // the saved file.
            if (pugi::xml_attribute author = copy.comment.attribute("tess-author")) {
                const std::string name = author.value();
                copy.comment.remove_attribute(author);
                pugi::xml_attribute id = copy.comment.attribute("authorId");
                if (!id) id = copy.comment.append_attribute("authorId");
                id.set_value(authorIdFor(dst, name));
            }
            if (vmlRoot) {
                if (note.shape) {
                    copy.shape = cloneInto(vmlRoot, note.shape);
                    // Its anchor is still written for the original's cell.
                    copy.shapeRow = note.shapeRow;
                    copy.shapeColumn = note.shapeColumn;
                } else {
                    pugi::xml_document shape;
                    shape.load_string(kNoteShape);
                    copy.shape = cloneInto(vmlRoot, shape.document_element());
                    // The template is written for A1, so placeShape later shifts it by the full
                    // distance to the note's cell.
                    copy.shapeRow = 1;
                    copy.shapeColumn = 1;
                }
            }
            // Goes in at its sorted place, because rowSpan needs the order at the next move, copy
            // or lookup.
            dst.noteItems.insert(
                std::upper_bound(dst.noteItems.begin(), dst.noteItems.end(), copy,
                                 [](const NoteItem& a, const NoteItem& b) { return before(a, b); }),
                copy);
        }
        dst.notesChanged = true;
    }
}

// ---------------------------------------------------------------- saving

namespace {

// Relationship ids handed out without reading the whole list for each one.
class RelationIds {
public:
    // Reads the ids in use once. Those of relationships removed before this are free again, while
    // later additions must take theirs from next() to stay distinct.
    explicit RelationIds(pugi::xml_node relationships) {
        for (pugi::xml_node r = relationships.first_child(); r; r = r.next_sibling())
            m_used.insert(r.attribute("Id").value());
    }
    std::string next() {
        for (;;) {
            // With rId1 and rId3 taken this gives rId2, then rId4. The insert tests an id and
            // reserves it in one step.
            std::string id = "rId" + std::to_string(++m_n);
            if (m_used.insert(id).second) return id;
        }
    }

private:
    std::set<std::string> m_used;
    // The last number tried; it only rises, so numbers already refused are not tried again.
    int64_t m_n = 0;
};

// A list made here exists in memory only. saveAttachments writes it once relationsChanged is set.
pugi::xml_node relationsRoot(Attachments& at) {
    if (!at.relations.document_element()) at.relations.load_string(kEmptyRelations);
    return at.relations.document_element();
}

pugi::xml_node addRelation(Attachments& at, RelationIds& ids, const char* type, const std::string& target,
                           const std::string& mode, std::string& id) {
    // ids must have been built from this same list, or the new id could repeat one. The id goes
    // back through the last parameter, for the caller to write on the element that uses it.
    pugi::xml_node rels = relationsRoot(at);
    pugi::xml_node r = rels.append_child((prefixOf(rels) + "Relationship").c_str());
    id = ids.next();
    r.append_attribute("Id").set_value(id.c_str());
    r.append_attribute("Type").set_value(type);
    r.append_attribute("Target").set_value(target.c_str());
    // Left out when empty, which the package format reads as a target inside the package.
    if (!mode.empty()) r.append_attribute("TargetMode").set_value(mode.c_str());
    at.relationsChanged = true;
    return r;
}

void removeRelation(Attachments& at, std::string_view id) {
    if (!at.relations.document_element()) return;
    pugi::xml_node rels = at.relations.document_element();
    for (pugi::xml_node r = rels.first_child(); r; r = r.next_sibling())
        if (id == r.attribute("Id").value()) {
            // The function returns right after this, because r has left the list and cannot be
            // stepped on from.
            rels.remove_child(r);
            at.relationsChanged = true;
            return;
        }
}

// A part name not yet in the package: stem + n + extension.
std::string freePart(WorkbookParts& parts, const std::string& stem, const char* extension) {
    // The name is not reserved: until the caller puts the part into the package, another call
    // gives the same one.
    for (int64_t n = 1;; ++n) {
        std::string name = stem + std::to_string(n) + extension;
        if (!parts.package->has(name)) return name;
    }
}

// Needs at least one area. Shifts the formulas from the cell they are written for to the first
// cell of the present first area: "A1>5" written for A1 becomes "A4>5" once the item begins at A4.
void setFormulas(RangeItem& item) {
    const Area& first = item.areas.front();
    const int64_t dr = first.firstRow - item.formulaRow, dc = first.firstColumn - item.formulaColumn;
    if (dr == 0 && dc == 0) return;
    forEachElement(item.node, [&](pugi::xml_node n) {
        const std::string_view l = localName(n);
        // Local names cover the plain forms and the prefixed ones alike; other elements below the
        // item keep their text.
        if (n == item.node || (l != "formula" && l != "formula1" && l != "formula2" && l != "f")) return;
        // <x14:formula1> holds its formula in an <xm:f>.
        if (!n.first_child() || n.first_child().type() != pugi::node_pcdata) return;
        n.text().set(shiftFormula(n.child_value(), dr, dc).c_str());
    });
    // Records where the formulas now belong, so that the next save does not shift them a second
    // time.
    item.formulaRow = first.firstRow;
    item.formulaColumn = first.firstColumn;
}

// Writes in three rounds: the changed items' own elements, then one element for each area of a
// link, then the containers, which may have been left empty.
void saveRanges(SheetData& data) {
    Attachments& at = data.attachments;
    // Containers are looked at only after all items are written, and the set makes each come up
    // once.
    std::set<pugi::xml_node_struct*> containers;
    for (RangeItem& item : at.ranges) {
        if (!item.changed) continue;
        item.changed = false;
        pugi::xml_node parent = item.node.parent();
        if (item.areas.empty()) {
            parent.remove_child(item.node);
            // The null node marks the item for the erase after this loop; erasing it here would
            // disturb the loop.
            item.node = pugi::xml_node();
            containers.insert(parent.internal_object());
            continue;
        }
        setFormulas(item);
        const std::string list = areaListRef(item.areas);
        switch (item.kind) {
            case RangeItem::Kind::Link: {
                // One area a link: more of them become copies of it.
                item.node.attribute("ref").set_value(areaRef(item.areas.front()).c_str());
                break;
            }
            case RangeItem::Kind::Format:
            case RangeItem::Kind::Validation: {
                pugi::xml_attribute sqref = item.node.attribute("sqref");
                if (!sqref) sqref = item.node.append_attribute("sqref");
                sqref.set_value(list.c_str());
                break;
            }
            case RangeItem::Kind::ExtFormat:
            case RangeItem::Kind::ExtValidation:
                childNamed(item.node, "sqref").text().set(list.c_str());
                break;
        }
        containers.insert(parent.internal_object());
    }
    at.ranges.erase(std::remove_if(at.ranges.begin(), at.ranges.end(), [](const RangeItem& i) { return !i.node; }),
                    at.ranges.end());
    // Links over several areas: one element each.
    std::vector<RangeItem> split;
    for (RangeItem& item : at.ranges) {
        if (item.kind != RangeItem::Kind::Link || item.areas.size() < 2) continue;
        pugi::xml_node last = item.node;
        for (size_t k = 1; k < item.areas.size(); ++k) {
            RangeItem part = item;
            // last moves along, so the copies stand behind the original in the order of their
            // areas. They share its relationship id until saveLinks gives each its own.
            part.node = last = item.node.parent().insert_copy_after(item.node, last);
            part.node.attribute("ref").set_value(areaRef(item.areas[k]).c_str());
            part.areas = {item.areas[k]};
            split.push_back(std::move(part));
        }
        // The original element was written with the first area, so its item keeps just that one.
        item.areas.resize(1);
    }
    for (RangeItem& s : split) at.ranges.push_back(std::move(s));
    // Lists left empty go; the others say how many they hold.
    for (pugi::xml_node_struct* raw : containers) {
        pugi::xml_node c(raw);
        const std::string_view l = localName(c);
        // Plain formats hang directly on the worksheet, which is neither counted nor removed.
        if (l == "worksheet") continue;
        size_t n = 0;
        // Counts what is really in the container, elements that are not tracked included, so that
        // these keep it alive.
        for (pugi::xml_node k = c.first_child(); k; k = k.next_sibling())
            if (k.type() == pugi::node_element) ++n;
        if (pugi::xml_attribute count = c.attribute("count")) count.set_value(static_cast<unsigned long long>(n));
        if (n > 0) continue;
        // Fetched before the removal, since c has no parent afterwards.
        pugi::xml_node up = c.parent();
        up.remove_child(c);
        // An extension left without content goes, and so does its list.
        if (localName(up) == "ext" && !up.first_child()) {
            pugi::xml_node list = up.parent();
            list.remove_child(up);
            if (!list.first_child()) list.parent().remove_child(list);
        }
    }
}

// Runs after saveRanges, when links that went have left the list and each remaining link covers
// one area. Rebuilding all the tracked relationships spares working out which ones are shared,
// copied or unused.
void saveLinks(SheetData& data) {
    Attachments& at = data.attachments;
    if (!at.linksChanged) return;
    at.linksChanged = false;
    // Every link's relationship afresh: copies get their own, and those of
    // links that went go.
    std::set<std::string> tracked, untracked;
    // A link whose cells could not be read has no item, so nothing below would remake its
    // relationship. Its id goes into untracked and is kept.
    for (const RangeItem& item : at.ranges)
        if (item.kind == RangeItem::Kind::Link) tracked.insert(prefixedAttribute(item.node, "id").value());
    for (pugi::xml_node h = childNamed(childNamed(data.shell.document_element(), "hyperlinks"), "hyperlink"); h;
         h = h.next_sibling())
        if (const std::string id = prefixedAttribute(h, "id").value(); !tracked.count(id)) untracked.insert(id);
    // Gathered first and removed afterwards, because removing during the walk would lose the place
    // in the list.
    std::vector<std::string> old;
    if (at.relations.document_element())
        for (pugi::xml_node r = at.relations.document_element().first_child(); r; r = r.next_sibling())
            if (std::string_view(r.attribute("Type").value()) == kHyperlinkType &&
                !untracked.count(r.attribute("Id").value()))
                old.push_back(r.attribute("Id").value());
    for (const std::string& id : old) removeRelation(at, id);
    // A link with only a location points inside the workbook and needs no relationship. When all
    // are of that kind, no list is created for them.
    bool any = false;
    for (const RangeItem& item : at.ranges) any = any || (item.kind == RangeItem::Kind::Link && !item.target.empty());
    if (!any) return;
    // Built after the removals, so that the ids just freed can be given out again.
    RelationIds ids(relationsRoot(at));
    for (RangeItem& item : at.ranges) {
        if (item.kind != RangeItem::Kind::Link || item.target.empty()) continue;
        std::string id;
        addRelation(at, ids, kHyperlinkType, item.target, item.targetMode, id);
        pugi::xml_attribute a = prefixedAttribute(item.node, "id");
        // A link without an id attribute gets one under the prefix in force at its element, which
        // relationshipsPrefix declares there if need be.
        if (!a) a = item.node.append_attribute((relationshipsPrefix(item.node) + ":id").c_str());
        a.set_value(id.c_str());
    }
}

// Sets the text of the child called local of node.
void setChildText(pugi::xml_node node, std::string_view local, int64_t value) {
    // A child that is missing is not created.
    if (pugi::xml_node c = childNamed(node, local)) c.text().set(static_cast<long long>(value));
}

void placeShape(NoteItem& note) {
    pugi::xml_node data = childNamed(note.shape, "ClientData");
    if (!data) return;
    setChildText(data, "Row", note.row - 1);
    setChildText(data, "Column", note.column - 1);
    // The distance from the cell the anchor was last written for, which for a fresh copy is still
    // the original's cell.
    const int64_t dr = note.row - note.shapeRow, dc = note.column - note.shapeColumn;
    if (pugi::xml_node anchor = childNamed(data, "Anchor"); anchor && (dr || dc)) {
        // Left column, offset, top row, offset, right column, offset,
        // bottom row, offset: the box moves with its cell.
        std::vector<int64_t> v;
        std::string text = anchor.child_value();
        // The last piece sets comma to the text's size, which moves at one past it and ends the
        // loop.
        for (size_t at = 0; at <= text.size();) {
            size_t comma = text.find(',', at);
            if (comma == std::string::npos) comma = text.size();
            v.push_back(std::atoll(text.substr(at, comma - at).c_str()));
            at = comma + 1;
        }
        // Other counts are not understood and leave the anchor as it is. For a note moved from A1
        // to C5, dr is 4 and dc 2: "1, 15, 0, 2, 3, 15, 3, 16" becomes "3, 15, 4, 2, 5, 15, 7,
        // 16". The offsets within the cells stay, and max stops a box at the sheet's first row or
        // column.
        if (v.size() == 8) {
            for (size_t k : {0u, 4u}) v[k] = std::max<int64_t>(0, v[k] + dc);
            for (size_t k : {2u, 6u}) v[k] = std::max<int64_t>(0, v[k] + dr);
            std::string out;
            for (size_t k = 0; k < 8; ++k) out += (k ? ", " : "") + std::to_string(v[k]);
            anchor.text().set(out.c_str());
        }
    }
    // The anchor now fits this cell; without this the next save would shift the box again.
    note.shapeRow = note.row;
    note.shapeColumn = note.column;
}

// Shape ids ("_x0000_s1025") made unique again after copies.
void renumberShapes(Attachments& at) {
    // Two passes: the first finds the highest number in use, so that a fresh id cannot meet one
    // further on. The second lets the first holder of an id keep it: 1025, 1025 and 1030 become
    // 1025, 1031 and 1030.
    std::set<std::string> seen;
    // With no numbered shape in the drawing, the first fresh id is 1025.
    int64_t top = 1024;
    forEachElement(at.vml.document_element(), [&](pugi::xml_node n) {
        if (localName(n) != "shape") return;
        const std::string id = n.attribute("id").value();
        // The prefix is 8 characters long, so the number begins right behind it.
        if (id.rfind("_x0000_s", 0) == 0) top = std::max<int64_t>(top, std::atoll(id.c_str() + 8));
    });
    forEachElement(at.vml.document_element(), [&](pugi::xml_node n) {
        if (localName(n) != "shape") return;
        pugi::xml_attribute id = n.attribute("id");
        if (id && seen.insert(id.value()).second) return;
        const std::string fresh = "_x0000_s" + std::to_string(++top);
        if (!id) id = n.append_attribute("id");
        id.set_value(fresh.c_str());
        if (pugi::xml_attribute spid = n.attribute("o:spid")) spid.set_value(fresh.c_str());
        seen.insert(fresh);
    });
}

// Counts shapes of any kind, so a drawing that holds more than note boxes is recognised as still
// in use.
bool vmlHasShapes(const Attachments& at) {
    bool any = false;
    forEachElement(at.vml.document_element(), [&](pugi::xml_node n) { any = any || localName(n) == "shape"; });
    return any;
}

// Either removes the parts, when no note is left, or brings the XML in line with noteItems and
// writes it. Without a change to the notes it does nothing, and the parts stay as they were read.
void saveNotes(WorkbookParts& parts, SheetData& data) {
    Attachments& at = data.attachments;
    if (!at.notesChanged) return;
    at.notesChanged = false;
    pugi::xml_node root = data.shell.document_element();
    pugi::xml_node types = parts.contentTypes.document_element();
    if (at.noteItems.empty()) {
        // No note left: the parts that held them go.
        if (!at.notesPart.empty()) {
            // The package, the content types and the sheet's relationships each know the part, and
            // all three must let go of it. Its name is cleared last, since the steps before need
            // it.
            parts.package->remove(at.notesPart);
            if (removeOverride(types, at.notesPart)) parts.contentTypesDirty = true;
            if (at.relations.document_element())
                for (pugi::xml_node r = at.relations.document_element().first_child(); r; r = r.next_sibling())
                    if (endsWith(r.attribute("Type").value(), "/comments")) {
                        removeRelation(at, r.attribute("Id").value());
                        break;
                    }
            at.notesPart.clear();
        }
        // Emptied so that ensureNotes begins with a new document if notes are copied in later.
        at.notes.reset();
        if (at.vmlUsable && !at.vmlPart.empty()) {
            // removeNote has already taken out the boxes of the notes that went. Shapes still here
            // belong to something else, so the drawing is written back and kept.
            if (vmlHasShapes(at)) {
                parts.package->put(at.vmlPart, serializeXml(at.vml));
            } else {
                parts.package->remove(at.vmlPart);
                if (pugi::xml_node legacy = childNamed(root, "legacyDrawing")) {
                    // The id is read from the element, so the relationship has to go before the
                    // element does.
                    removeRelation(at, prefixedAttribute(legacy, "id").value());
                    root.remove_child(legacy);
                }
                at.vmlPart.clear();
                at.vml.reset();
                // Together with the empty name this allows ensureNotes to start a new drawing.
                at.vmlUsable = false;
            }
        }
        return;
    }
    // In the order of their cells, as the spreadsheet lists them; copies
    // made after this follow that order too.
    at.nextNoteSeq = 0;
    pugi::xml_node list = childNamed(at.notes.document_element(), "commentList");
    for (NoteItem& note : at.noteItems) {
        note.seq = at.nextNoteSeq++;
        std::string ref;
        appendCellRef(ref, note.row, note.column);
        note.comment.attribute("ref").set_value(ref.c_str());
        // Moving each comment to the end in turn leaves them in the order of noteItems.
        list.append_move(note.comment);
        if (note.shape) placeShape(note);
    }
    // One set of ids serves both additions below, so the notes part and the drawing cannot get the
    // same one.
    RelationIds ids(relationsRoot(at));
    if (at.notesPart.empty()) {
        at.notesPart = freePart(parts, "xl/comments", ".xml");
        std::string id;
        // The leading "/" makes the target absolute within the package, so it does not depend on
        // the sheet's folder.
        addRelation(at, ids, kCommentsType, "/" + at.notesPart, "", id);
        addOverride(types, at.notesPart, kCommentsContentType);
        parts.contentTypesDirty = true;
    }
    parts.package->put(at.notesPart, serializeXml(at.notes));
    // A drawing that could not be parsed stays in the package as it was.
    if (!at.vmlUsable) return;
    // Comes after the boxes are placed and before writing, because copied boxes brought along the
    // ids of their originals.
    renumberShapes(at);
    if (at.vmlPart.empty()) {
        at.vmlPart = freePart(parts, "xl/drawings/vmlDrawing", ".vml");
        std::string id;
        addRelation(at, ids, kVmlType, "/" + at.vmlPart, "", id);
        // The sheet names its drawing through this element's relationship id, the path by which
        // loadNotes finds it again.
        pugi::xml_node legacy = insertInOrder(root, "legacyDrawing");
        legacy.append_attribute((relationshipsPrefix(legacy) + ":id").c_str()).set_value(id.c_str());
        // The content type is declared once for the extension and not for each drawing, so it is
        // added only when missing.
        bool vmlKnown = false;
        for (pugi::xml_node d = types.first_child(); d; d = d.next_sibling())
            vmlKnown =
                vmlKnown || (localName(d) == "Default" && std::string_view(d.attribute("Extension").value()) == "vml");
        if (!vmlKnown) {
            pugi::xml_node d = types.prepend_child((prefixOf(types) + "Default").c_str());
            d.append_attribute("Extension").set_value("vml");
            d.append_attribute("ContentType").set_value(kVmlContentType);
            parts.contentTypesDirty = true;
        }
    }
    parts.package->put(at.vmlPart, serializeXml(at.vml));
}

// Copies bring no threads, so a sheet that had no such part has nothing to write. The edits so far
// changed only the items' cells and took out elements; the refs are brought up to date here.
void saveThreads(WorkbookParts& parts, SheetData& data) {
    Attachments& at = data.attachments;
    if (!at.threadsChanged || at.threadsPart.empty()) return;
    at.threadsChanged = false;
    for (ThreadItem& t : at.threadItems) {
        std::string ref;
        appendCellRef(ref, t.row, t.column);
        t.node.attribute("ref").set_value(ref.c_str());
    }
    parts.package->put(at.threadsPart, serializeXml(at.threads));
}

// A table column's name: control characters as "_xHHHH_", as the format
// writes them.
std::string tableColumnName(const std::string& text) {
    std::string out;
    appendEscaped(out, text);
    // appendEscaped writes for element text: the entities come back here.
    std::string plain;
    for (size_t i = 0; i < out.size();) {
        if (out.compare(i, 5, "&amp;") == 0)
            plain += '&', i += 5;
        else if (out.compare(i, 4, "&lt;") == 0)
            plain += '<', i += 4;
        else if (out.compare(i, 4, "&gt;") == 0)
            plain += '>', i += 4;
        else
            plain += out[i++];
    }
    return plain;
}

// Folds A to Z only. The result serves to compare names and is not written.
std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Looks at tables that did not move as well, since an edit of a header cell is enough to put a
// column name out of step.
void saveTables(WorkbookParts& parts, SheetData& data) {
    Attachments& at = data.attachments;
    pugi::xml_node root = data.shell.document_element();
    pugi::xml_node types = parts.contentTypes.document_element();
    for (auto& table : at.tables) {
        if (table->removed) {
            // An empty part name marks a table whose removal was written by an earlier save.
            if (table->part.empty()) continue;
            parts.package->remove(table->part);
            if (removeOverride(types, table->part)) parts.contentTypesDirty = true;
            removeRelation(at, table->relationId);
            if (pugi::xml_node list = childNamed(root, "tableParts")) {
                for (pugi::xml_node t = list.first_child(); t; t = t.next_sibling())
                    if (table->relationId == prefixedAttribute(t, "id").value()) {
                        list.remove_child(t);
                        break;
                    }
                // Counted after the removal: the list goes with its last entry, otherwise its
                // count attribute is brought up to date.
                size_t n = 0;
                for (pugi::xml_node t = list.first_child(); t; t = t.next_sibling())
                    n += t.type() == pugi::node_element;
                if (n == 0)
                    root.remove_child(list);
                else if (pugi::xml_attribute count = list.attribute("count"))
                    count.set_value(static_cast<unsigned long long>(n));
            }
            table->part.clear();
            continue;
        }
        pugi::xml_node t = table->doc.document_element();
        bool changed = table->changed;
        if (table->changed) {
            t.attribute("ref").set_value(areaRef(table->ref).c_str());
            // The attribute goes only when no totals row is left; a totals row that survived keeps
            // its entry.
            if (table->totalsRows == 0)
                if (pugi::xml_attribute totals = t.attribute("totalsRowCount"); totals && totals.as_llong(0) != 0)
                    t.remove_attribute(totals);
            if (pugi::xml_node filter = childNamed(t, "autoFilter")) {
                Area f = table->ref;
                // The filter spans the header and the data but not the totals: A1:C10 with one
                // totals row gives A1:C9.
                f.lastRow -= table->totalsRows;
                filter.attribute("ref").set_value(areaRef(f).c_str());
                // A remembered sort names rows that have moved.
                while (pugi::xml_node sort = childNamed(filter, "sortState")) filter.remove_child(sort);
            }
            while (pugi::xml_node sort = childNamed(t, "sortState")) t.remove_child(sort);
            table->changed = false;
        }
        // The column names are the header row's texts, as the spreadsheet
        // requires: unique (ignoring case), none empty.
        pugi::xml_node columns = childNamed(t, "tableColumns");
        std::vector<pugi::xml_node> list;
        for (pugi::xml_node c = columns.first_child(); c; c = c.next_sibling())
            if (localName(c) == "tableColumn") list.push_back(c);
        // Without a header row there are no texts to take. When the number of column elements
        // differs from the table's width, they cannot be paired with cells, so the names stay.
        if (table->headerRows > 0 && static_cast<int64_t>(list.size()) == table->ref.columns()) {
            std::set<std::string> used;
            for (size_t k = 0; k < list.size(); ++k) {
                std::string name = tableColumnName(
                    shownText(parts, data, table->ref.firstRow, table->ref.firstColumn + static_cast<int64_t>(k)));
                // Numbered by position from 1, so an empty second header gives "Column2".
                if (name.empty()) name = "Column" + std::to_string(k + 1);
                // Headers "Sum", "sum" and "Sum2" become "Sum", "sum2" and "Sum22": the second one
                // has taken sum2, so the third must look further. The numbers begin at 2 because
                // the first holder keeps the plain name.
                if (!used.insert(lowered(name)).second) {
                    for (int64_t n = 2;; ++n)
                        if (used.insert(lowered(name + std::to_string(n))).second) {
                            name += std::to_string(n);
                            break;
                        }
                }
                // Only a real difference marks the table, so one already in step with its cells is
                // not rewritten.
                if (name != list[k].attribute("name").value()) {
                    list[k].attribute("name").set_value(name.c_str());
                    changed = true;
                }
            }
        }
        if (changed) parts.package->put(table->part, serializeXml(table->doc));
    }
}

}  // namespace

void saveAttachments(WorkbookParts& parts, SheetData& data) {
    // Tables must match their header rows even when nothing moved.
    if (!data.attachments.loaded && !childNamed(data.shell.document_element(), "tableParts")) return;
    loadAttachments(parts, data);
    Attachments& at = data.attachments;
    at.formatsKnown = false;  // saving may remove emptied formats
    // saveRanges comes before saveLinks, which reads the ids from the elements that are left and
    // gives split links their own. Links, notes and tables all change the relationships, so these
    // are written last.
    saveRanges(data);
    saveLinks(data);
    saveNotes(parts, data);
    saveThreads(parts, data);
    saveTables(parts, data);
    if (at.relationsChanged) {
        at.relationsChanged = false;
        // A list without entries is not written; its part is removed if the package has one.
        if (at.relations.document_element().first_child()) {
            parts.package->put(at.relationsPart, serializeXml(at.relations));
        } else if (parts.package->has(at.relationsPart)) {
            parts.package->remove(at.relationsPart);
        }
    }
}

// Goes straight to the row's notes, as the list is sorted. If a cell holds two, the one with the
// lower seq is taken; no note gives an empty text.
std::string noteTextAt(WorkbookParts& parts, SheetData& data, int64_t row, int64_t column) {
    loadAttachments(parts, data);
    const std::vector<NoteItem>& notes = data.attachments.noteItems;
    for (auto [k, e] = rowSpan(notes, row, row); k < e; ++k)
        if (notes[k].column == column) return richText(childNamed(notes[k].comment, "text"));
    return {};
}

// The first link in the list that covers the cell wins, and a cell without one gives an empty
// text. It answers from the items and so includes moves and copies not yet saved.
std::string linkTargetAt(WorkbookParts& parts, SheetData& data, int64_t row, int64_t column) {
    loadAttachments(parts, data);
    for (const RangeItem& item : data.attachments.ranges) {
        if (item.kind != RangeItem::Kind::Link) continue;
        for (const Area& a : item.areas) {
            if (!a.contains(row, column)) continue;
            const std::string_view location = item.node.attribute("location").value();
            // A target and a location are joined by "#"; a link within the workbook has no target
            // and gives "#" followed by its location.
            return item.target + (location.empty() ? "" : "#") + std::string(location);
        }
    }
    return {};
}

}  // namespace wb
