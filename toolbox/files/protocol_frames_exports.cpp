// The exports of 编码协议 > 文本解析, 协议提取 and H格式化: their pages, then
// the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/files/protocol_frames.h"
#include "toolbox/frame/operation.h"

// The function-level try keeps an exception from crossing the C export. Its handler runs after
// feedback and pages are destroyed, so it cannot use them.
TESS_C_EXPORT void Fun_ProtTextBreak() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_ProtTextBreak", feedback);
    brackwell::Page first;
    first.file("1 原始文件")
        .row(2, "1 帧头符串")
        .row(5, "1 分割符串")
        .note("将分割符型文件中的指定帧解析成文本,如\"$GPRMC,025925.00,A,3910.9421,N,11708.6790,E\","
              "\"确定\"下一步正文设置.");
    // False on cancel, and also when the dialog cannot be loaded; ask has then reported that
    // itself, so nothing more is said here.
    if (!pages.ask(first)) return;
    brackwell::StringTable names;
    names.columns[0] = "1 Name";
    names.note = "正文设置,总行数为结果文件列数.";
    brackwell::StringColumns columns;
    // The same Pages object serves both dialogs, so the library loaded for the first page is
    // reused.
    if (!pages.askTable(names, columns)) return;
    // Three names entered in the table make each frame a row of three fields.
    brackwell::ProtTextBreakParams params{first.path(), first.text(2), first.text(5), columns[0]};
    if (brackwell::runProtTextBreak(params, feedback)) plat::MessageBox(brackwell::kProtTextBreakDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_ProtocolExtract() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_ProtocolExtract", feedback);
    brackwell::Page first;
    // The row numbers must match the reads below: a row that was never given reads back as an
    // empty text, without an error.
    first.file("1 原始文件")
        .row(1, "1 判定模式 1:H制型\"FFEF\" 2:字符型\"ABC\"\n")
        .row(2, "1 帧头\r150")
        .row(4, "1 正文模式 1:字定模式 2:分割符个数 3:帧尾模式\n")
        .row(7, "1 正文长度")
        .row(8, "1 分割符号\r150")
        .row(9, "1 帧尾\r150")
        .note("从原文件中提取指定帧,并保持协议原样.\rH制型时,符串需合法,用两位表示一个字符,且不含空格.\r"
              "正文长度,指字节长或分割符个数.\n4:7:3;4:8:1 3;4:9:1 2\n\n1 1 1;7 * 2;4");
    if (!pages.ask(first)) return;
    brackwell::ProtocolExtractParams params;
    params.path = first.path();
    // Any number other than 1 selects character mode, not just the 2 the page offers.
    params.hex = first.integer(1) == 1;
    params.head = first.text(2);
    params.bodyMode = first.integer(4);
    params.count = first.integer(7);
    params.separators = first.text(8);
    params.tail = first.text(9);
    // False follows a head, separator or tail that failed as hexadecimal and was reported, so no
    // completion box comes after it.
    if (brackwell::runProtocolExtract(params, feedback)) plat::MessageBox(brackwell::kProtocolExtractDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_FileToBin() try {
    plat::MessageBoxFeedback feedback;
    // The name is a key: operationTexts looks up this operation's messages by it, and
    // settingsSection turns it into the section FileToBin.
    brackwell::Pages pages("Fun_FileToBin", feedback);
    brackwell::Page first;
    first.file("1 文件").note("将文件转化为H制表示,并与原文对比.");
    if (!pages.ask(first)) return;
    if (brackwell::runFileToBin(first.path(), feedback)) plat::MessageBox(brackwell::kFileToBinDoneText);
} catch (...) {
    tess::reportThrown();
}
