// The commands of 编辑 > 行提取 that Sieveron carries out, and the FIND
// window's export. Each binds Penwold when it runs, keeps its readers in
// holders, reports each failure once with its fixed text, and releases the
// condition's expression binding on every way out once it has set it.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_watch.h"
#include "libs/condition/condition.h"
#include "libs/condition/extraction.h"
#include "libs/condition/extraction_dialog.h"
#include "libs/condition/find_dialog.h"
#include "libs/condition/row_messages.h"
#include "libs/condition/sieveron_module.h"
#include "libs/dialogs/dialogs.h"
#include "libs/platform/app.h"
#include "libs/platform/message_box.h"

namespace cond {
namespace {

void say(const std::string& text) { plat::MessageBox(text, "", plat::MB_OK); }

// Penwold bound for one command and a reader made by it.
struct Reading {
    LibHolder penwold{"Penwold.dll"};
    PenwoldCreateFn create = penwold.find<PenwoldCreateFn>("Fun_Create");
    // Null when the reader cannot be made or the file not opened.
    std::unique_ptr<ReaderHolder<IDataReader>> open(const std::string& path) const {
        auto reader = std::make_unique<ReaderHolder<IDataReader>>(create ? create() : nullptr);
        if (!*reader || !(*reader)->Open(path.c_str())) return nullptr;
        return reader;
    }
    // As open, but says why when there is no reader: `loadFailed` when Penwold
    // is missing, `openFailed` when the file cannot be opened.
    std::unique_ptr<ReaderHolder<IDataReader>> openOrSay(const std::string& path, const char* loadFailed,
                                                         const char* openFailed) const {
        if (!create) {
            say(loadFailed);
            return nullptr;
        }
        auto reader = open(path);
        if (!reader) say(openFailed);
        return reader;
    }
};

// Releases the condition's expression binding when the command ends.
struct ConditionRelease {
    ~ConditionRelease() { Fun_FreeNeedDlg(); }
};

const RowTest& moduleTest() {
    static const RowTest test = [](int64_t row, const char* text, int64_t rows) {
        return Fun_IsNeed(row, text, rows);
    };
    return test;
}

// The common failures of the writing operations; true when all went well.
bool reportWrite(const ExtractResult& r, const char* createFailedText) {
    switch (r.status) {
    case ExtractStatus::Done: return true;
    case ExtractStatus::CreateFailed: say(createFailedText); return false;
    // A short output is never reported as done.
    case ExtractStatus::WriteFailed: say(tess::kWriteFailedText); return false;
    }
    return false;
}

// A read that lost data since the watch began (memory ran out in the middle
// of a file) ends the command as a file that cannot be opened, said once:
// the outputs made of what was read go. True when it did.
bool readLost(const tess::ReadWatch& watch, const char* openFailedText, const ExtractResult* written = nullptr) {
    if (!watch.failed()) return false;
    if (written)
        for (const std::string& output : written->outputs) tess::removeOutputFile(output);
    say(openFailedText);
    return true;
}

// Opens the file at path and asks for the condition on its columns, then
// hands the reader, the path and a watch over every read since the file was
// opened to `use` while the condition is held. Nothing more when a step
// fails or is cancelled (a failure has been said).
template <typename Use>
void withCondition(const char* path, Use use) {
    plat::EnsureApplication();
    const std::string input = path ? path : "";
    Reading reading;
    auto reader = reading.openOrSay(input, tess::kLoadFailedText, tess::kOpenFailedText);
    if (!reader) return;
    const tess::ReadWatch watch;
    if (!Fun_NeedDlg((*reader)->GetColumnLine())) return;
    ConditionRelease release;
    use(*reader->get(), input, watch);
}

// Runs of passing rows (cut == false) or pieces cut at passing rows.
void runsOrPieces(const char* path, bool cut) {
    withCondition(path, [cut](IDataReader& r, const std::string& input, const tess::ReadWatch& watch) {
        const int64_t files = cut ? countCutPieces(r, moduleTest()) : countRuns(r, moduleTest());
        // A count of part of the file is no count to ask about.
        if (readLost(watch, tess::kOpenFailedText)) return;
        if (plat::MessageBox(tess::formatC("将产生%ld个子文件,是否继续?", static_cast<long>(files)), "",
                             plat::MB_OKCANCEL) != plat::IDOK)
            return;
        ExtractResult written = cut ? writeCutPieces(r, input, moduleTest()) : writeRuns(r, input, moduleTest());
        if (readLost(watch, tess::kOpenFailedText, &written)) return;
        if (reportWrite(written, "打开写入文件失败!")) say(cut ? "分割提取完成!" : "多量提取完成!");
    });
}

// The entries of 文件提取 and 添加提取标志: the chosen file itself, or every
// data line of a list file, a relative one taken from the list's folder.
std::vector<std::string> entriesOf(IDataReader& list, const std::string& listPath, bool fileSet) {
    if (!fileSet) return {listPath};
    std::vector<std::string> entries;
    const size_t slash = listPath.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : listPath.substr(0, slash + 1);
    if (!list.MoveFirst()) return entries;
    do {
        std::string line = list.GetLine();
        const bool absolute = !line.empty() && (line[0] == '/' || line.find(':') != std::string::npos);
        entries.push_back(absolute ? line : folder + line);
    } while (list.MoveNext());
    return entries;
}

// Asks the file and its type (and for 文件提取 the mode) through Quesmer.
// False on Cancel or a missing Quesmer (reported).
bool askBatch(std::string& file, int64_t& fileType, int64_t* mode) {
    char fileBuf[260] = "";
    char typeBuf[260] = "2 文件类型 1:文件集 2:单文件";
    char modeBuf[260] = "1 提取模式 1:单提取 2:多量提取 3:分割提取";
    {
        LibHolder quesmer("Quesmer.dll");
        auto ask = quesmer.find<CreatFileOpenFn>("CreatFileOpen");
        if (!ask) {
            say("Load QuesmerDll failed!");
            return false;
        }
        // Flag 0: nothing is remembered between runs.
        if (!ask(fileBuf, nullptr, typeBuf, nullptr, nullptr, mode ? modeBuf : nullptr, nullptr, nullptr, nullptr,
                 nullptr, nullptr, 0, nullptr, nullptr))
            return false;
    }
    file = fileBuf;
    fileType = tess::toInteger(typeBuf);
    if (mode) *mode = tess::toInteger(modeBuf);
    return true;
}

// 文件提取 (tag == false) and 添加提取标志 (tag == true).
void batch(bool tag) {
    plat::EnsureApplication();
    std::string chosen;
    int64_t fileType = 0, mode = 0;
    if (!askBatch(chosen, fileType, tag ? nullptr : &mode)) return;
    Reading reading;
    auto list = reading.openOrSay(chosen, "Not Find Penwold!", "Open File Failed!");
    if (!list) return;
    const tess::ReadWatch watch;
    if (!Fun_NeedDlg((*list)->GetColumnLine())) return;
    ConditionRelease release;
    const std::vector<std::string> entries = entriesOf(*list->get(), chosen, fileType == 1);
    // A list read in part names only some of the files.
    if (readLost(watch, "Open File Failed!")) return;
    for (const std::string& entry : entries) {
        auto reader = reading.open(entry);
        if (!reader) {
            say("Open File Failed!");
            return;
        }
        IDataReader& r = *reader->get();
        ExtractResult written;
        if (tag) {
            written = writeTaggedRows(r, entry, tess::outputPathFor(entry, "_Need"), moduleTest());
        } else if (mode == 1) {
            written = writePassingRows(r, entry, tess::outputPathFor(entry, "_Need"), moduleTest());
        } else if (mode == 2 || mode == 3) {
            written = mode == 2 ? writeRuns(r, entry, moduleTest()) : writeCutPieces(r, entry, moduleTest());
            // The entries done before keep their outputs, as after any failure.
            if (readLost(watch, "Open File Failed!", &written) || !reportWrite(written, "打开写入文件失败!")) return;
            continue;
        }
        if (readLost(watch, "Open File Failed!", &written) || !reportWrite(written, tess::kWriteFailedText)) return;
    }
    say("文件提取完成!");
}

}  // namespace
}  // namespace cond

using namespace cond;

void Fun_Sieveron(const char* path) try {
    plat::EnsureApplication();
    const std::string input = path ? path : "";
    Reading reading;
    auto reader = reading.openOrSay(input, "Not Find Penwold!", "Open File Failed!");
    if (!reader) return;
    IDataReader& r = *reader->get();
    const tess::ReadWatch watch;
    auto& m = sieveronModule();
    SieveronDialogValues values;
    while (true) {
        CSieveronDlg dlg(r.GetColumnLine(), m.mark, m.seps, values);
        const int answer = dlg.DoModal();
        if (answer == CSieveronDlg::kMore) {
            // Both only read the file, so this reader may stay open meanwhile.
            Fun_SieveronEx(path);
            return;
        }
        if (answer != CSieveronDlg::kView && answer != plat::IDOK) return;
        values = dlg.values();
        const CellTestParams test = rangeTestOf(values);
        if (answer == CSieveronDlg::kView) {
            ColumnStatistics s = columnStatistics(r, test.column);
            // Figures of part of the column are not the column's.
            if (readLost(watch, "Open File Failed!")) return;
            values.count = s.count;
            values.minimum = s.minimum;
            values.maximum = s.maximum;
            values.mean = s.mean;
            values.deviation = s.deviation;
            continue;
        }
        const std::string output = tess::outputPathFor(input, "_Sieveron");
        if (test.test == CellTest::None) {
            // Nothing to test by: the output keeps the header only.
            tess::OutputFile out;
            if (!out.create(output, {input})) {
                say("打开写入文件失败!");
                return;
            }
            out.write(r.GetHeader());
            const bool written = out.close();
            const int64_t rows = r.GetRowCount();
            if (readLost(watch, "Open File Failed!")) {
                out.withdraw();
                return;
            }
            if (rows > 0)
                say("值域方式错误!");
            else
                say(written ? "文件条件提取完成!" : tess::kWriteFailedText);
            return;
        }
        const ExtractResult written = writeCellTestRows(r, input, output, test);
        if (readLost(watch, "Open File Failed!", &written)) return;
        if (reportWrite(written, "打开写入文件失败!")) say("文件条件提取完成!");
        return;
    }
} catch (...) {
    tess::reportThrown();
}

void Fun_SieveronEx(const char* path) try {
    withCondition(path, [](IDataReader& r, const std::string& input, const tess::ReadWatch& watch) {
        ExtractResult written = writePassingRows(r, input, tess::outputPathFor(input, "_Sieveron"), moduleTest());
        if (readLost(watch, tess::kOpenFailedText, &written)) return;
        if (reportWrite(written, tess::kWriteFailedText)) say("条件提取完成!");
    });
} catch (...) {
    tess::reportThrown();
}

void Fun_MutiNeed(const char* path) try {
    runsOrPieces(path, false);
} catch (...) {
    tess::reportThrown();
}

void Fun_CutNeed(const char* path) try {
    runsOrPieces(path, true);
} catch (...) {
    tess::reportThrown();
}

void Fun_BatchNeed() try {
    batch(false);
} catch (...) {
    tess::reportThrown();
}

void Fun_NeedTag() try {
    batch(true);
} catch (...) {
    tess::reportThrown();
}

void Fun_FindNeed(const char* path, plat::HWND host) try {
    plat::EnsureApplication();
    auto* dlg = new CFindNeedDlg(path ? path : "", host);
    if (!dlg->Create()) {
        delete dlg;
        return;
    }
    dlg->CenterWindow();
} catch (...) {
    tess::reportThrown();
}
