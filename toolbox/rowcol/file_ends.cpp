#include "toolbox/rowcol/file_ends.h"

#include <functional>
#include <memory>

#include "libs/common/export_guard.h"
#include "libs/common/output.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "libs/reader/plain_text.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/split_format.h"

namespace brackwell {
namespace {

// The walk both share. The output is made before the chosen file is opened,
// so a chosen file that cannot be opened leaves it empty; a member that cannot
// be opened ends the walk, and what was written for the members before it
// stays. head writes what comes before the first member, from a reader on the
// chosen file; member writes one member, a reader open on it.
bool summarise(const char* operation, const std::string& path, const char* suffix,
               const std::function<void(tess::OutputFile&, IDataReader& chosen)>& head,
               const std::function<void(tess::OutputFile&, Input&)>& member, tess::Feedback& feedback) {
    Operation op(operation, feedback);
    if (!op.bindPenwold(true)) return false;
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(path, suffix), {path})) return false;
    ReaderHolder<IDataReader> chosen(op.newReader());
    if (!chosen || !chosen->Open(path.c_str())) {
        op.fail(op.texts().chosenOpenFailed);
        out.close();
        return false;
    }
    head(out, *chosen.get());
    if (!op.forEachInput(path, Inputs::FileSet, [&](Input& in) {
            member(out, in);
            return true;
        })) {
        out.close();
        return false;
    }
    return op.closeOutput(out);
}

}  // namespace

bool runFileHeadTale(const std::string& path, tess::Feedback& feedback) {
    std::unique_ptr<SplitFormatWriter> split;
    return summarise(
        "Fun_FileHeadTale", path, "_HeadTale",
        [&](tess::OutputFile& out, IDataReader& chosen) {
            // A chosen file without a column-name line still gives its line, empty.
            split = std::make_unique<SplitFormatWriter>(out, chosen.GetMark(),
                                                        std::string(chosen.GetColumnLine()) + "\r\n");
        },
        [&](tess::OutputFile& out, Input& in) {
            split->beginSection(tess::fileTitleOf(in.path));
            // A member without data rows keeps its section line and nothing else.
            if (!in.reader.MoveFirst()) return;
            out.writeLine(lineBytes(in.reader));
            in.reader.MoveLast();
            out.writeLine(lineBytes(in.reader));
        },
        feedback);
}

bool runFileStartEnd(const std::string& path, int column, tess::Feedback& feedback) {
    return summarise(
        "Fun_FileStartEnd", path, "_StartEnd",
        [](tess::OutputFile& out, IDataReader& chosen) {
            out.write(std::string(1, chosen.GetMark()) + " File Start End\r\n");
        },
        [&](tess::OutputFile& out, Input& in) {
            IDataReader& reader = in.reader;
            std::string line(tess::fileTitleOf(in.path));
            std::string first, last;
            // A member without data rows keeps its line, with empty texts.
            if (reader.MoveFirst()) {
                reader.SplitLine();
                first = reader.GetField(column);
                reader.MoveLast();
                reader.SplitLine();
                last = reader.GetField(column);
            }
            line.append(" ").append(first).append(" ").append(last);
            out.writeLine(line);
        },
        feedback);
}

}  // namespace brackwell

TESS_C_EXPORT void Fun_FileHeadTale() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileHeadTale", feedback);
    brackwell::Page page;
    page.file("1 文件").note("注:提取文件首位行,支持智能文件集,形成一个分割式文件.");
    if (!pages.ask(page)) return;
    if (brackwell::runFileHeadTale(page.path(), feedback)) plat::MessageBox(brackwell::kFileHeadTaleDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_FileStartEnd() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileStartEnd", feedback);
    brackwell::Page page;
    page.file("1 文件").row(2, "-1 时序列").note("注:提取文件起止时序,文件支持智能文件集.");
    if (!pages.ask(page)) return;
    if (brackwell::runFileStartEnd(page.path(), tess::columnFromPickerText(page.text(2)), feedback))
        plat::MessageBox(brackwell::kFileStartEndDoneText);
} catch (...) {
    tess::reportThrown();
}
