// The exports of 编码协议 > 二进制解析, 二进制制作 and 协议解析: the first
// page, Penwold, the field tables, then the cores.
#include <string>

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/files/binary_records.h"

namespace {

using brackwell::FieldList;
using brackwell::Pages;
using brackwell::StringTable;

// A choice from the ten type names only.
const std::string kTypeColumn = std::string("3 Type \n") + brackwell::kFieldTypeNames;
constexpr char kLenPotColumn[] = "1 Len/Pot";
constexpr char kNameColumn[] = "1 Name";
constexpr char kLenPotNote[] = "Len/Pot表CHAR/UCHAR字节长,或float/double小数位.";
constexpr char kNextNote[] = "\"确定\"下一步.";

// A null first leaves column 0 as StringTable sets it up, which is how callers leave out the name
// column. Types go in column 1 for every table built here.
StringTable fieldTable(const char* first, const char* third, std::string note) {
    StringTable table;
    if (first) table.columns[0] = first;
    table.columns[1] = kTypeColumn;
    table.columns[2] = third;
    table.note = std::move(note);
    table.missingText = brackwell::kFieldTableMissingText;
    return table;
}

// Asks one field table; false on Cancel, a missing table (said), or a type
// that is none of the ten ("Type Error!" said).
bool askFields(Pages& pages, const StringTable& table, FieldList& fields, tess::Feedback& feedback) {
    brackwell::StringColumns columns;
    if (!pages.askTable(table, columns)) return false;
    std::optional<FieldList> list = brackwell::fieldListOf(columns);
    if (!list) {
        feedback.reportFailure(brackwell::kTypeErrorText);
        return false;
    }
    // Assigned only once the types are accepted, so a cancelled or refused table leaves the
    // caller's list as it was.
    fields = std::move(*list);
    return true;
}

// The numbers are those of RecordParts. A mode outside 1 to 3 satisfies neither test, so no table
// is asked and both field lists stay empty.
bool readsHead(int64_t mode) { return mode == 1 || mode == 2; }
bool readsBody(int64_t mode) { return mode == 1 || mode == 3; }

}  // namespace

// The function-level try keeps exceptions from crossing the C interface. Its handler runs after
// the locals are destroyed, so it cannot use feedback or pages.
TESS_C_EXPORT void Fun_BinaryBreak() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_BinaryBreak", feedback);
    brackwell::Page first;
    first.file("1 二进制")
        .row(2, "1 模式 1:全部 2:仅头部 3:仅正文\n")
        .row(3, "1 头部字长 ")
        .row(5, "1 头部注释 1:是 2:否\n")
        .row(8, "1 附加帧头 1:是 2:否\n")
        .note("将二进制解析成文本,支持10种类型:CHAR(符串)-n/UCHAR(H制)-n/char-1/byte-1/short-2/WORD-2/int-4/"
              "DWORD-4/float-4/double-8.\r\"确定\"下一步头部和正文设置.\r\"确定\"下一步头部设置.\r\"确定\"下一步正文设置."
              "\n2:3:1 2\n\n2 1 1;2 2 2;2 3 3");
    if (!pages.ask(first)) return;
    brackwell::BinaryBreakParams params;
    // The numbers passed to integer() are the row numbers given to the page above, gaps included;
    // renumbering a row means changing both places.
    params.path = first.path();
    params.mode = first.integer(2);
    params.headLength = first.integer(3);
    // Only 1 means yes; any other number turns the names off.
    params.headNames = first.integer(5) == 1;
    params.nameRow = first.integer(8) == 1;

    brackwell::Operation op("Fun_BinaryBreak", feedback);
    // Binding comes before the tables, so a failure ends the operation before the user has filled
    // them in.
    if (!op.bindPenwold(true)) return;
    // Names are asked only when the head rows will print them. The note announces a next step only
    // in mode 1, where the body table follows.
    if (readsHead(params.mode) &&
        !askFields(pages,
                   fieldTable(params.headNames ? kNameColumn : nullptr, kLenPotColumn,
                              std::string("头部设置,") + kLenPotNote + (params.mode == 1 ? kNextNote : "")),
                   params.head, feedback))
        return;
    // In mode 1 this is the second table; cancelling it also discards the head settings, and no
    // file has been touched yet.
    if (readsBody(params.mode) &&
        !askFields(pages,
                   fieldTable(params.nameRow ? kNameColumn : nullptr, kLenPotColumn,
                              std::string("正文设置,") + kLenPotNote),
                   params.body, feedback))
        return;
    // The done message appears only on success; failures are left to op to report.
    if (brackwell::runBinaryBreak(op, params)) plat::MessageBox(brackwell::kBinaryBreakDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_BinaryMake() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_BinaryMake", feedback);
    brackwell::Page first;
    first.file("1 文本文件")
        .row(2, "1 模式 1:全部 2:仅头部 3:仅正文\n")
        .note("将文本制作为二进制,支持10种类型:CHAR(符串)-n/UCHAR(H制)-n/char-1/byte-1/short-2/WORD-2/int-4/"
              "DWORD-4/float-4/double-8.\r\"确定\"下一步头部和正文设置.\r\"确定\"下一步头部设置.\r\"确定\"下一步正文设置."
              "\n\n\n2 1 1;2 2 2;2 3 3");
    if (!pages.ask(first)) return;
    brackwell::BinaryMakeParams params;
    params.path = first.path();
    params.mode = first.integer(2);

    brackwell::Operation op("Fun_BinaryMake", feedback);
    if (!op.bindPenwold(true)) return;
    // The row numbers typed here therefore do not reorder the head: the order of the table's rows
    // decides which line feeds which field.
    if (readsHead(params.mode)) {
        // The Row column is shown, but head field k always takes line k.
        StringTable head = fieldTable("0 Row", "1 Len",
                                      std::string("头部设置,Row表头部行号,Len表CHAR/UCHAR字节长.") +
                                          (params.mode == 1 ? kNextNote : ""));
        if (!askFields(pages, head, params.head, feedback)) return;
    }
    // The first column here holds column numbers instead of names: runBinaryMake turns each body
    // field's name into the column it reads, so "3" takes column 3 and "0" the row number.
    if (readsBody(params.mode) &&
        !askFields(pages, fieldTable("1 Col", "1 Len", "正文设置,Col表正文列号(可作调整),Len表CHAR/UCHAR字节长."),
                   params.body, feedback))
        return;
    if (brackwell::runBinaryMake(op, params)) plat::MessageBox(brackwell::kBinaryMakeDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_ProtocolBreak() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_ProtocolBreak", feedback);
    brackwell::Page first;
    first.file("1 原始数据")
        .row(2, "1 附加帧头 1:是 2:否\n")
        .note("将指定帧解析成文本,支持10种类型:CHAR(符串)-n/UCHAR(H制)-n/char-1/byte-1/short-2/WORD-2/int-4/"
              "DWORD-4/float-4/double-8.\"确定\"下一步帧头和正文设置.");
    if (!pages.ask(first)) return;
    brackwell::ProtocolBreakParams params;
    params.path = first.path();
    params.nameRow = first.integer(2) == 1;

    brackwell::Operation op("Fun_ProtocolBreak", feedback);
    if (!op.bindPenwold(true)) return;
    // Only one column is asked, a byte per row, so this table is built by hand and not with
    // fieldTable.
    StringTable headTable;
    headTable.columns[0] = "1 H帧头";
    headTable.note = "帧头设置,用H制表示,如\"FF\",每行一个字节.\"确定\"下一步.";
    brackwell::StringColumns head;
    if (!pages.askTable(headTable, head)) return;
    const std::optional<std::string> headBytes = brackwell::headBytesOf(head[0]);
    // Checked before the body table, so a mistyped byte such as "F" or "0xFF" is reported without
    // asking for more. An empty head passes, as it is a present but empty string.
    if (!headBytes) {
        feedback.reportFailure(brackwell::kHeadErrorText);
        return;
    }
    params.head = *headBytes;
    // There is no mode here, so the body table is asked on every run; its name column appears only
    // when a name row will be written.
    if (!askFields(pages,
                   fieldTable(params.nameRow ? kNameColumn : nullptr, kLenPotColumn,
                              std::string("正文设置,") + kLenPotNote),
                   params.body, feedback))
        return;
    if (brackwell::runProtocolBreak(op, params)) plat::MessageBox(brackwell::kProtocolBreakDoneText);
} catch (...) {
    tess::reportThrown();
}
