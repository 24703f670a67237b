#include "plugins/rows/delay.h"

#include <exception>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_watch.h"

namespace tollivar {
namespace {

// Penwold and its factories, bound once per command.
struct ReaderLibrary {
    LibHolder penwold{"Penwold.dll"};
    PenwoldCreateFn create = penwold.find<PenwoldCreateFn>("Fun_Create");
    PenwoldCreateFileSetFn createFileSet = penwold.find<PenwoldCreateFileSetFn>("Fun_CreatFileSet");

    // False after reporting a missing library or export; the walker is
    // needed only for list files.
    bool ready(bool needFileSet, tess::Feedback& feedback) const {
        if (create && (!needFileSet || createFileSet)) return true;
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
};

// The data files of a list file, one level deep: its entries as they are,
// lists among them included, relative ones taken from the list's folder.
constexpr int kListDepth = 1;

}  // namespace

std::vector<int64_t> parseColumnList(const std::string& text) {
    std::vector<int64_t> columns;
    size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string::npos) {
        size_t end = text.find_first_of(" \t", at);
        if (end == std::string::npos) end = text.size();
        columns.push_back(tess::toInteger(std::string_view(text).substr(at, end - at)));
        at = end;
    }
    return columns;
}

std::string columnListText(const std::vector<int>& ticked) {
    std::string text;
    for (size_t i = 0; i < ticked.size(); ++i)
        if (ticked[i]) text += tess::formatC("%ld ", static_cast<long>(i + 1));
    return text;
}

bool writeDelayed(IDataReader& a, IDataReader& b, tess::OutputFile& out, int64_t rows,
                  const std::vector<int64_t>& columns, tess::Feedback& feedback) {
    const int n = a.GetColumnCount();
    if (!a.MoveFirst()) return true;
    std::vector<char> chosen(static_cast<size_t>(n) + 1, 0);
    for (int64_t c : columns) {
        if (c > n) {
            feedback.reportFailure(kColumnOverflowText);
            return false;
        }
        if (c >= 1) chosen[static_cast<size_t>(c)] = 1;
    }
    b.MoveFirst();
    if (rows < 0) {
        // B runs ahead by |rows| and stays on the last row once there; the
        // count is taken unsigned so the most negative number has one too.
        const uint64_t ahead = 0 - static_cast<uint64_t>(rows);
        for (uint64_t i = 0; i < ahead && b.MoveNext(); ++i) {
        }
    }
    std::string line;
    int64_t k = 1;
    do {
        a.SplitLine();
        b.SplitLine();
        line.clear();
        for (int i = 1; i <= n; ++i) {
            if (i > 1) line += ' ';
            line += chosen[static_cast<size_t>(i)] ? b.GetField(i) : a.GetField(i);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.writeLine(line);
        if (rows < 0 || k > rows) b.MoveNext();
        ++k;
    } while (a.MoveNext() && !out.failed());
    return !out.failed();
}

namespace {

// One file of the command: false when the command must end (reported).
bool delayFile(const ReaderLibrary& lib, const std::string& target, const DelayParams& params,
               DelayResult& result, tess::Feedback& feedback) {
    ReaderHolder<IDataReader> a(lib.create());
    ReaderHolder<IDataReader> b(lib.create());
    if (!a || !b || !a->Open(target.c_str()) || !b->Open(target.c_str())) {
        feedback.reportFailure(tess::kOpenFailedText);
        return false;
    }
    const std::string outputPath = tess::outputPathFor(target, kDelaySuffix);
    tess::OutputFile out;
    // The list file is an input too: a list named like an output of one of
    // its own entries would otherwise be emptied halfway through the walk.
    if (!out.create(outputPath, {target, params.path})) {
        feedback.reportFailure(tess::kWriteFailedText);
        return false;
    }
    result.outputs.push_back(outputPath);
    out.write(a->GetHeader());
    const tess::ReadWatch watch;
    const bool rowsOk = writeDelayed(*a.get(), *b.get(), out, params.rows, params.columns, feedback);
    // Rows read in part (memory ran out in the middle of the file): the
    // file is said as one that cannot be opened and its output goes; the
    // files done before keep theirs.
    if (watch.failed()) {
        out.discard();
        result.outputs.pop_back();
        if (rowsOk) feedback.reportFailure(tess::kOpenFailedText);
        return false;
    }
    const bool closed = out.close();
    if (!rowsOk) return false;
    if (!closed) {
        feedback.reportFailure(tess::kWriteFailedText);
        return false;
    }
    return true;
}

DelayResult delayAll(const DelayParams& params, tess::Feedback& feedback) {
    DelayResult result;
    ReaderLibrary lib;
    if (!lib.ready(params.batch, feedback)) return result;
    {
        ReaderHolder<IDataReader> input(lib.create());
        if (!input || !input->Open(params.path.c_str())) {
            feedback.reportFailure(tess::kOpenFailedText);
            return result;
        }
        if (!input->MoveFirst()) {
            result.completed = true;
            return result;
        }
    }
    if (!params.batch) {
        result.completed = delayFile(lib, params.path, params, result, feedback);
        return result;
    }
    ReaderHolder<IFileSet> files(lib.createFileSet());
    if (!files) {
        feedback.reportFailure(tess::kLoadFailedText);
        return result;
    }
    const tess::ReadWatch watch;
    files->Open(params.path.c_str(), kListDepth);
    while (files->Next()) {
        const std::string target = files->GetPath();
        if (!delayFile(lib, target, params, result, feedback)) return result;
    }
    // The list itself could not be read to its end.
    if (watch.failed()) {
        feedback.reportFailure(tess::kOpenFailedText);
        return result;
    }
    result.completed = true;
    return result;
}

}  // namespace

DelayResult runDelay(const DelayParams& params, tess::Feedback& feedback) {
    // Nothing thrown below may leave through the plug-in's C export.
    try {
        return delayAll(params, feedback);
    } catch (...) {
        feedback.reportFailure(tess::thrownFailureText());
        return {};
    }
}

bool readDelayColumnView(const std::string& path, bool batch, DelayColumnView& view, tess::Feedback& feedback) {
    ReaderLibrary lib;
    if (!lib.ready(batch, feedback)) return false;
    ReaderHolder<IDataReader> input(lib.create());
    if (!input || !input->Open(path.c_str())) {
        feedback.reportFailure(tess::kOpenFailedText);
        return false;
    }
    view = DelayColumnView{};
    view.columnCount = input->GetColumnCount();
    view.columnLine = input->GetColumnLine();
    if (!batch) {
        view.rows[0] = input->GetFirstLine();
        view.rows[1] = input->GetSecondLine();
        view.rows[2] = input->GetThirdLine();
        return true;
    }
    // The columns of a batch are those of the first file the list names.
    // A list without entries names no file to open.
    std::string first;
    if (input->MoveFirst()) {
        ReaderHolder<IFileSet> files(lib.createFileSet());
        if (files && files->Open(path.c_str(), kListDepth) && files->Next()) first = files->GetPath();
    }
    ReaderHolder<IDataReader> data(lib.create());
    if (first.empty() || !data || !data->Open(first.c_str())) {
        feedback.reportFailure(tess::kOpenFailedText);
        return false;
    }
    view.columnCount = data->GetColumnCount();
    return true;
}

}  // namespace tollivar
