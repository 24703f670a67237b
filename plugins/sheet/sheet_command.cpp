#include "plugins/sheet/sheet_command.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/dialogs/dialogs.h"
#include "libs/platform/message_box.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"

namespace ledrow {

namespace {

// The first page's shared rows.
constexpr char kFileTypeRow[] = "2 文件类型 1:文件集 2:单文件";
constexpr char kSheetModeRow[] = "2 表单模式 1:全部表单 2:指定表单";
constexpr char kSheetPositionRow[] = "1 表单位置 1";
constexpr char kHeaderRowRow[] = "1 表头行号 1";

void say(const std::string& text) { plat::MessageBox(text); }

// Runs one of Quesmer's parameter pages. The buffers hold every descriptor
// whole: a column list of many or long names can be far longer than a row's
// usual 260 bytes.
std::optional<PageValues> runPage(LibHolder& quesmer, bool twoFile, const PageRows& rows, const char* note) {
    size_t size = kPageRowSize;
    for (const auto& row : rows)
        if (row) size = std::max(size, row->size() + 1);
    std::array<std::vector<char>, 10> buffers;
    std::array<char*, 10> p{};
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        buffers[i].assign(size, '\0');
        std::copy(rows[i]->begin(), rows[i]->end(), buffers[i].begin());
        p[i] = buffers[i].data();
    }
    bool ok = false;
    if (!twoFile) {
        auto fn = quesmer.find<CreatFileOpenSizedFn>("CreatFileOpenSized");
        if (!fn) {
            say(kLoadQuesmerFailedText);
            return std::nullopt;
        }
        ok = fn(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], note, 0, nullptr, nullptr, size);
    } else {
        auto fn = quesmer.find<CreatFileParmDlgSizedFn>("CreatFileParmDlgSized");
        if (!fn) {
            say(kLoadQuesmerFailedText);
            return std::nullopt;
        }
        ok = fn(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], note, 0, nullptr, nullptr, size);
    }
    if (!ok) return std::nullopt;
    PageValues values;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]) values[i] = buffers[i].data();
    return values;
}

std::optional<FirstPage> askFirstPage(LibHolder& quesmer, const SheetCommandSteps& steps) {
    PageRows rows;
    rows[0] = "";
    // One-file page: type as row 1, mode 4, position 5, header row 7.
    // Two-file page: type as row 2, the second file row, then mode, position
    // and header row as rows 4 to 6.
    const size_t type = steps.twoFilePage ? 2 : 1, mode = steps.twoFilePage ? 5 : 4,
                 position = steps.twoFilePage ? 6 : 5, header = 7;
    rows[type] = kFileTypeRow;
    rows[mode] = kSheetModeRow;
    rows[position] = kSheetPositionRow;
    rows[header] = kHeaderRowRow;
    if (steps.twoFilePage) rows[4] = steps.secondFileRow;
    std::optional<PageValues> values =
        runPage(quesmer, steps.twoFilePage, rows, steps.note.empty() ? nullptr : steps.note.c_str());
    if (!values) return std::nullopt;
    FirstPage first;
    first.path = (*values)[0];
    const size_t slash = first.path.rfind('/');
    first.folder = slash == std::string::npos ? std::string() : first.path.substr(0, slash + 1);
    first.list = tess::toInteger((*values)[type]) == 1;
    first.sheetMode = tess::toInteger((*values)[mode]);
    first.sheetPosition = tess::toInteger((*values)[position]);
    first.headerRow = tess::toInteger((*values)[header]);
    if (steps.twoFilePage) first.secondFile = (*values)[4];
    return first;
}

// The workbooks a list names, one a line, each line without its trailing
// carriage returns and resolved from the list's folder when it is a bare
// file name; nothing when the list cannot be read.
std::optional<std::vector<std::string>> readWorkbookList(const std::string& listPath) {
    tess::PlainTextFile in;
    if (!in.open(listPath)) return std::nullopt;
    std::vector<std::string> workbooks;
    std::string line;
    while (in.readLine(line)) {
        while (!line.empty() && line.back() == '\r') line.pop_back();
        workbooks.push_back(tess::resolveListEntry(line, listPath, tess::kWorkbookListEntryRule));
    }
    if (in.failed()) return std::nullopt;
    return workbooks;
}

}  // namespace

std::vector<int64_t> FirstPage::sheetsOf(int64_t count) const {
    if (sheetMode == 2) return {sheetPosition};
    std::vector<int64_t> sheets;
    for (int64_t k = 1; k <= count; ++k) sheets.push_back(k);
    return sheets;
}

std::string columnListOf(const std::vector<std::string>& headerNames) {
    std::string list;
    for (size_t i = 0; i < headerNames.size(); ++i) {
        std::string name = headerNames[i];
        std::replace(name.begin(), name.end(), ' ', '_');
        list += " " + std::to_string(i + 1) + ":" + name;
    }
    return list;
}

std::string bareNameLine(const std::vector<std::string>& headerNames) {
    std::string line;
    for (std::string name : headerNames) {
        std::replace(name.begin(), name.end(), ' ', '_');
        line += ' ' + name;
    }
    return line;
}

Pages::Pages(LibHolder& quesmer, const FirstPage& first, CWorkbookSession* probe,
             std::vector<std::string> headerNames)
    : first(first), probe(probe), headerNames(std::move(headerNames)), m_quesmer(quesmer) {
    columnList = columnListOf(this->headerNames);
}

std::optional<PageValues> Pages::open(const PageRows& rows, const char* note) {
    return runPage(m_quesmer, false, rows, note);
}

std::optional<PageValues> Pages::parm(const PageRows& rows, const char* note) {
    return runPage(m_quesmer, true, rows, note);
}

std::optional<std::array<std::vector<std::string>, 3>> Pages::strMap(bool editRows, const char* column1,
                                                                     const char* column2, const char* column3,
                                                                     const char* note) {
    auto fn = m_quesmer.find<CreateStrMapFn>("CreateStrMap");
    if (!fn) {
        say(kLoadQuesmerFailedText);
        return std::nullopt;
    }
    std::string texts[3] = {column1 ? column1 : "", column2 ? column2 : "", column3 ? column3 : ""};
    QuesmerStringList *out1 = nullptr, *out2 = nullptr, *out3 = nullptr;
    if (!fn(editRows, column1 ? texts[0].data() : nullptr, column2 ? texts[1].data() : nullptr,
            column3 ? texts[2].data() : nullptr, note, &out1, &out2, &out3))
        return std::nullopt;
    // The lists are Quesmer's and live only until its next dialog.
    std::array<std::vector<std::string>, 3> columns;
    if (out1) columns[0] = *out1;
    if (out2) columns[1] = *out2;
    if (out3) columns[2] = *out3;
    return columns;
}

std::optional<std::vector<std::string>> Pages::strSelect(const char* text) {
    auto fn = m_quesmer.find<CreateStrSelectFn>("CreateStrSelect");
    if (!fn) {
        say(kLoadQuesmerFailedText);
        return std::nullopt;
    }
    QuesmerStringList* out = nullptr;
    if (!fn(text, &out)) return std::nullopt;
    // The list is Quesmer's and lives only until its next dialog.
    return out ? *out : std::vector<std::string>();
}

std::optional<ColumnEntries> Pages::colAdd(int64_t count, const std::string& nameLine, bool names, bool sources,
                                           bool extra) {
    auto fn = m_quesmer.find<CreateColAddFn>("CreateColAdd");
    if (!fn) {
        say(kLoadQuesmerFailedText);
        return std::nullopt;
    }
    QuesmerNumberList* kinds = nullptr;
    QuesmerStringList *out1 = nullptr, *out2 = nullptr, *out3 = nullptr;
    if (!fn(static_cast<int>(std::clamp<int64_t>(count, 0, INT32_MAX)), nameLine.c_str(), nullptr, &kinds,
            names ? &out1 : nullptr, sources ? &out2 : nullptr, extra ? &out3 : nullptr))
        return std::nullopt;
    // The lists are Quesmer's and live only until its next dialog.
    ColumnEntries entries;
    if (kinds) entries.kinds = *kinds;
    if (out1) entries.names = *out1;
    if (out2) entries.sources = *out2;
    if (out3) entries.extra = *out3;
    return entries;
}

std::optional<std::string> Pages::colSelect(int64_t count, const std::string& nameLine) {
    auto fn = m_quesmer.find<CreateColSelectSizedFn>("CreateColSelectSized");
    if (!fn) {
        say(kLoadQuesmerFailedText);
        return std::nullopt;
    }
    // Two characters a column and the end would do; the page measures its
    // other results (the names, "None" for an empty one) against the same
    // size, so there is room for those too.
    const size_t columns = static_cast<size_t>(std::clamp<int64_t>(count, 0, INT32_MAX));
    std::vector<char> checks(nameLine.size() + columns * 5 + 1, '\0');
    if (!fn(static_cast<int>(columns), nameLine.c_str(), nullptr, checks.data(), nullptr, nullptr, nullptr,
            static_cast<int64_t>(checks.size())))
        return std::nullopt;
    return std::string(checks.data());
}

bool runWorkbookCalls(const std::function<void()>& calls) {
    try {
        calls();
    } catch (const wb::Error& e) {
        say(e.what());
        return false;
    } catch (...) {
        say(tess::thrownFailureText());
        return false;
    }
    return true;
}

std::unique_ptr<LibHolder> loadQuesmer() {
    auto quesmer = std::make_unique<LibHolder>("Quesmer.dll");
    if (quesmer->handle()) {
        // A command runs inside the owner's command handler, so the windows
        // of Quesmer's pages are deleted from the message loop after the
        // command has returned; Quesmer's code must still be mapped then.
        // One reference is kept until the process ends.
        tess::keepLibrary("Quesmer.dll");
    }
    return quesmer;
}

void runSheetCommand(const SheetCommandSteps& steps) {
    std::unique_ptr<LibHolder> quesmer = loadQuesmer();
    std::optional<FirstPage> first = askFirstPage(*quesmer, steps);
    if (!first) return;

    if (first->list) {
        std::optional<std::vector<std::string>> workbooks = readWorkbookList(first->path);
        if (!workbooks) {
            say(kOpenListFailedText);
            return;
        }
        // An empty list would leave only its folder to open.
        if (workbooks->empty()) {
            say(first->path + ": " + kEmptyListText);
            return;
        }
        first->workbooks = std::move(*workbooks);
    } else {
        first->workbooks = {first->path};
    }
    // No output may replace a workbook of the set, nor the list.
    std::vector<std::string> inputs = first->workbooks;
    inputs.push_back(first->path);

    bool cancelled = false;
    auto loop = [&] {
        std::unique_ptr<CWorkbookSession> probe;
        std::vector<std::string> headerNames;
        if (steps.probe) {
            probe = std::make_unique<CWorkbookSession>();
            probe->OpenWorkbook(first->workbooks.front().c_str(), first->headerRow);
            probe->SelectSheet(first->sheetMode == 2 ? first->sheetPosition : 1);
            headerNames = *probe->GetHeaderNames();
        }
        if (steps.ask) {
            Pages pages(*quesmer, *first, probe.get(), std::move(headerNames));
            if (!steps.ask(pages)) {
                cancelled = true;
                return;
            }
        }
        quesmer.reset();
        probe.reset();
        if (steps.beforeLoop && !steps.beforeLoop(*first)) {
            cancelled = true;
            return;
        }

        for (const std::string& path : first->workbooks) {
            CWorkbookSession work;
            try {
                work.OpenWorkbook(path.c_str(), first->headerRow);
                for (int64_t sheet : first->sheetsOf(work.sheetCount())) {
                    work.SelectSheet(sheet);
                    if (steps.operate) steps.operate(work);
                }
                if (steps.saveWorkbooks)
                    work.SaveWorkbookAs(tess::outputPathFor(path, steps.command.suffix).c_str(), inputs);
            } catch (...) {
                // A workbook that fails part-way leaves none of its outputs:
                // the text files of its sheets written before the failure
                // would pass for the whole of it.
                work.DiscardWrittenFiles();
                throw;
            }
        }
    };
    if (runWorkbookCalls(loop) && !cancelled) say(steps.command.completion);
}

}  // namespace ledrow
