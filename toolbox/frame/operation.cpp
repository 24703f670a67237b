#include "toolbox/frame/operation.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/read_watch.h"
#include "libs/dialogs/dialogs.h"

namespace brackwell {
namespace {

bool listed(std::string_view operation, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), operation) != names.end();
}

// Room for any path the file system takes, beside the descriptor a row
// starts with: Quesmer refuses a value that does not fit instead of cutting
// it, so this only bounds what a user may type.
constexpr size_t kValueRoom = 8192;

}  // namespace

std::string settingsSection(std::string_view operation, int page) {
    std::string section(operation);
    if (section != "Fun_Sort2D" && section.compare(0, 4, "Fun_") == 0) section.erase(0, 4);
    if (page > 1) section += std::to_string(page);
    return section;
}

OperationTexts operationTexts(std::string_view op) {
    OperationTexts t{"Load QuesmerDll failed!", "Not Find Penwold!", "Open File Failed!", "Write File Failed!",
                     "Load Sieveron failed!", nullptr};
    if (listed(op, {"Fun_TimePartFig", "Fun_FileHeadTale", "Fun_RectBorder", "Fun_SpaceSync", "Fun_BitTagBreak",
                    "Fun_TimePartStatic", "Fun_FileStartEnd", "Fun_FileSynch", "Fun_NewFile", "Fun_IIRProcess",
                    "Fun_ProtocolBreak", "Fun_ProtTextBreak",
                    "Fun_ProtocolExtract", "Fun_FileToBin"}))
        t.quesmerMissing = "Load QuesmerDll Failed!";
    if (listed(op, {"Fun_PolarGeo", "Fun_FileTpose", "Fun_FileReform", "Fun_FileRepair"}))
        t.penwoldMissing = "Load Penwold Failed!";
    if (listed(op, {"Fun_AreaChoice", "Fun_FileWeak", "Fun_SortSelect", "Fun_RectChoice", "Fun_GroupSort",
                    "Fun_GroupStatis", "Fun_GroupSortAdd", "Fun_FileSynch"}))
        t.openFailed = tess::kOpenFailedText;
    if (listed(op, {"Fun_AreaChoice", "Fun_FileWeak", "Fun_SortSelect", "Fun_BatchNeed", "Fun_RectChoice",
                    "Fun_GroupSort", "Fun_GroupStatis", "Fun_MaxRectInRect", "Fun_MaxCircInRect", "Fun_GroupSortAdd",
                    "Fun_MoveStd", "Fun_MoveStdBatch", "Fun_MoveGap", "Fun_MoveAR", "Fun_ModelAR", "Fun_MutiModelAR"}))
        t.writeFailed = tess::kWriteFailedText;
    if (listed(op, {"Fun_BatchNeed", "Fun_ColReplace", "Fun_ColForm"})) t.sieveronMissing = "Load Sieveron Failed!";
    // These two say the chosen file in English and the files of its list in
    // Chinese; the statistics of configured quantities and the two file-set
    // summaries the other way round.
    t.chosenOpenFailed = listed(op, {"Fun_GroupSort", "Fun_GroupStatis"}) ? "Open File Failed!" : t.openFailed;
    if (listed(op, {"Fun_MutiDposition", "Fun_TimePartStatic", "Fun_FileHeadTale", "Fun_FileStartEnd"}))
        t.chosenOpenFailed = tess::kOpenFailedText;
    // The closed borders say the list in Chinese and every data file, the
    // one chosen alone included, in English.
    t.listOpenFailed = listed(op, {"Fun_CloseBord", "Fun_CloseBordPro", "Fun_CloseBordPro2"}) ? tess::kOpenFailedText
                                                                                                  : t.chosenOpenFailed;
    return t;
}

// ------------------------------------------------------------ Page

Page::Row* Page::slot(int k) {
    const int rows = m_form == Form::OneFile ? 9 : 6;
    return k >= 1 && k <= rows ? &m_rows[k - 1] : nullptr;
}

Page& Page::file(std::string descriptor) {
    m_file = Row{true, std::move(descriptor), {}};
    return *this;
}

Page& Page::file2(std::string descriptor) {
    if (m_form == Form::TwoFiles) m_file2 = Row{true, std::move(descriptor), {}};
    return *this;
}

Page& Page::row(int k, std::string descriptor) {
    if (Row* r = slot(k)) *r = Row{true, std::move(descriptor), {}};
    return *this;
}

Page& Page::note(std::string text) {
    m_note = std::move(text);
    m_hasNote = true;
    return *this;
}

const std::string& Page::text(int k) const {
    static const std::string kNone;
    return k >= 1 && k <= 9 ? m_rows[k - 1].value : kNone;
}

int64_t Page::integer(int k) const { return tess::toInteger(text(k)); }

double Page::real(int k) const { return tess::toDouble(text(k)); }

int Page::column(int k) const { return tess::columnFromPickerText(text(k)); }

Page& Page::section(int number) {
    m_section = number;
    return *this;
}

// ------------------------------------------------------------ Pages

Pages::Pages(std::string_view operation, tess::Feedback& feedback, Keep keep)
    : m_operation(operation), m_feedback(feedback), m_keep(keep) {}

Pages::~Pages() = default;

bool Pages::ask(Page& page) {
    const bool twoFiles = page.form() == Page::Form::TwoFiles;
    if (!m_quesmer) m_quesmer = std::make_unique<LibHolder>("Quesmer.dll");
    void* dialog = m_quesmer->find<void*>(twoFiles ? "CreatFileParmDlgSized" : "CreatFileOpenSized");
    if (!dialog) {
        m_feedback.reportFailure(operationTexts(m_operation).quesmerMissing);
        return false;
    }
    ++m_shown;

    // One buffer per given row, all of one size, holding the descriptor now
    // and the value after OK.
    Page::Row* rows[11] = {&page.m_file, &page.m_rows[0], &page.m_rows[1], &page.m_rows[2], &page.m_file2,
                           &page.m_rows[3], &page.m_rows[4], &page.m_rows[5], &page.m_rows[6], &page.m_rows[7],
                           &page.m_rows[8]};
    size_t longest = 0;
    for (Page::Row* r : rows) longest = std::max(longest, r->descriptor.size());
    const size_t size = longest + kValueRoom;
    std::vector<std::vector<char>> buffers(11);
    char* p[11] = {};
    for (size_t i = 0; i < 11; ++i) {
        if (!rows[i]->given) continue;
        buffers[i].assign(size, '\0');
        std::copy(rows[i]->descriptor.begin(), rows[i]->descriptor.end(), buffers[i].begin());
        p[i] = buffers[i].data();
    }
    const bool keep = m_keep == Keep::InSettings;
    const std::string section = settingsSection(m_operation, page.m_section > 0 ? page.m_section : m_shown);
    const char flag = keep ? 1 : 0;
    const char* ini = keep ? kSettingsFileName : nullptr;
    const char* sec = keep ? section.c_str() : nullptr;
    const char* note = page.m_hasNote ? page.m_note.c_str() : nullptr;

    bool ok;
    if (twoFiles) {
        auto parm = reinterpret_cast<CreatFileParmDlgSizedFn>(dialog);
        ok = parm(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], note, flag, ini, sec, size);
    } else {
        // The one-file dialog has no second file row: its rows 1 to 9 follow the file row.
        auto open = reinterpret_cast<CreatFileOpenSizedFn>(dialog);
        ok = open(p[0], p[1], p[2], p[3], p[5], p[6], p[7], p[8], p[9], p[10], note, flag, ini, sec, size);
    }
    if (!ok) return false;
    for (size_t i = 0; i < 11; ++i)
        if (p[i]) rows[i]->value.assign(p[i]);
    return true;
}

bool Pages::askTable(const StringTable& table, StringColumns& columns) {
    if (!m_quesmer) m_quesmer = std::make_unique<LibHolder>("Quesmer.dll");
    auto strMap = m_quesmer->find<CreateStrMapFn>("CreateStrMap");
    if (!strMap) {
        m_feedback.reportFailure(table.missingText ? table.missingText : operationTexts(m_operation).quesmerMissing);
        return false;
    }
    std::string texts[3];
    char* column[3] = {};
    for (int k = 0; k < 3; ++k) {
        if (!table.columns[k]) continue;
        texts[k] = *table.columns[k];
        column[k] = texts[k].data();
    }
    QuesmerStringList* out[3] = {};
    if (!strMap(table.editRows, column[0], column[1], column[2], table.note ? table.note->c_str() : nullptr, &out[0],
                &out[1], &out[2]))
        return false;
    // Quesmer's lists live until its next list dialog: copied at once.
    for (int k = 0; k < 3; ++k) columns[k] = out[k] ? *out[k] : std::vector<std::string>{};
    return true;
}

bool Pages::pickColumns(const ColumnPick& pick, ColumnPicks& picks) {
    if (!m_quesmer) m_quesmer = std::make_unique<LibHolder>("Quesmer.dll");
    auto colAdd = m_quesmer->find<CreateColAddFn>("CreateColAdd");
    if (!colAdd) {
        m_feedback.reportFailure(pick.missingText ? pick.missingText : operationTexts(m_operation).quesmerMissing);
        return false;
    }
    // The third column's presets go in through the list pointer; on OK every
    // pointer asked for is turned to Quesmer's own list, copied at once.
    QuesmerStringList extraPresets = pick.extra.value_or(QuesmerStringList{});
    QuesmerStringList sourcePresets;
    if (!pick.sourceTitle.empty()) sourcePresets.push_back(pick.sourceTitle);
    QuesmerStringList *names = nullptr, *sources = &sourcePresets, *extra = &extraPresets;
    QuesmerNumberList* kinds = nullptr;
    const int count = static_cast<int>(std::clamp<int64_t>(pick.count, 0, INT32_MAX));
    if (!colAdd(count, pick.nameLine.c_str(), pick.row.c_str(), pick.kinds ? &kinds : nullptr,
                pick.names ? &names : nullptr, pick.sources ? &sources : nullptr, pick.extra ? &extra : nullptr))
        return false;
    picks = ColumnPicks{};
    if (names) picks.names = *names;
    if (pick.sources && sources) picks.sources = *sources;
    if (pick.extra && extra) picks.extra = *extra;
    if (kinds) picks.kinds = *kinds;
    return true;
}

bool Pages::selectFiles(const char* prompt, std::vector<std::string>& paths) {
    if (!m_quesmer) m_quesmer = std::make_unique<LibHolder>("Quesmer.dll");
    auto strSelect = m_quesmer->find<CreateStrSelectFn>("CreateStrSelect");
    if (!strSelect) {
        m_feedback.reportFailure(operationTexts(m_operation).quesmerMissing);
        return false;
    }
    QuesmerStringList* selected = nullptr;
    if (!strSelect(prompt, &selected)) return false;
    paths = selected ? *selected : std::vector<std::string>{};
    return true;
}

// ------------------------------------------------------------ inputs and outputs

void* keptLibraryExport(const char* bareName, const char* exportName) {
    // Kept reachable, so it is no leak: one holder per library ever found.
    static auto* const kept = new std::vector<std::unique_ptr<LibHolder>>;
    auto holder = std::make_unique<LibHolder>(bareName);
    void* found = holder->find<void*>(exportName);
    if (!found) return nullptr;
    for (const auto& k : *kept)
        if (k->handle() == holder->handle()) return found;
    kept->push_back(std::move(holder));
    return found;
}

Inputs inputsOfFileType(int64_t fileType) { return fileType == 1 ? Inputs::List : Inputs::OneFile; }

Operation::Operation(std::string_view name, tess::Feedback& feedback)
    : m_name(name), m_texts(operationTexts(name)), m_feedback(feedback), m_lostReadText(m_texts.openFailed) {}

bool Operation::bindPenwold(bool fileSets) {
    if (!m_penwold) m_penwold = std::make_unique<LibHolder>("Penwold.dll");
    m_create = m_penwold->find<PenwoldCreateFn>("Fun_Create");
    m_createFileSet = m_penwold->find<PenwoldCreateFileSetFn>("Fun_CreatFileSet");
    if (!m_create || (fileSets && !m_createFileSet)) {
        fail(m_texts.penwoldMissing);
        return false;
    }
    return true;
}

bool Operation::openInput(ReaderHolder<IDataReader>& reader, const std::string& path, const char* failedText) const {
    if (reader && reader->Open(path.c_str())) return true;
    fail(failedText);
    return false;
}

bool Operation::walkInputs(const std::string& path, Inputs inputs, tess::ListEntryRule entryRule,
                           const std::function<bool(const std::string&, int64_t, bool)>& each) {
    if (!bindPenwold(inputs == Inputs::FileSet)) return false;
    // Outputs made before the walk (a summary written beside a list) hold
    // something of every input: whatever loses data below takes them too.
    m_spanningOutputs = std::exchange(m_inputOutputs, {});
    // A read that lost data before the walk (a second file the operation
    // read first) leaves nothing to walk with.
    if (lostRead(m_texts.openFailed)) return false;
    // A read that lost data ends a walk as if the file ended there: what was
    // made of the input is incomplete, so it goes, and the input is said as
    // one that cannot be read.
    auto eachWhole = [&](const std::string& inputPath, int64_t number, bool fromList) {
        m_inputReads.restart();
        m_inputOutputs.clear();
        m_lostReadText = fromList ? m_texts.openFailed : m_texts.chosenOpenFailed;
        const bool done = each(inputPath, number, fromList);
        if (!m_inputReads.failed()) return done;
        // Said once: by the operation when it stopped for a reason of its own.
        lostRead(done ? m_lostReadText : nullptr);
        return false;
    };
    // Whatever goes wrong below an operation (memory for a whole file, most
    // of all) ends it with its one message instead of leaving the export;
    // the output it was writing is removed.
    try {
        if (inputs == Inputs::OneFile) {
            if (!eachWhole(path, 1, false)) return false;
            endWalk();
            return true;
        }

        if (inputs == Inputs::FileSet) {
            ReaderHolder<IFileSet> set(m_createFileSet());
            if (!set) {
                fail(m_texts.openFailed);
                return false;
            }
            const bool fromList = set->Open(path.c_str(), -1);
            for (int64_t number = 1; set->Next(); ++number)
                if (!eachWhole(set->GetPath(), number, fromList)) return false;
        } else {
            ReaderHolder<IDataReader> list(newReader());
            if (!openInput(list, path, m_texts.listOpenFailed)) return false;
            if (list->MoveFirst()) {
                int64_t number = 1;
                do {
                    const std::string entry = tess::resolveListEntry(list->GetLine(), path, entryRule);
                    if (!eachWhole(entry, number++, true)) return false;
                } while (list->MoveNext());
            }
        }
        // Every input read whole, but the list itself was not: the outputs
        // of the inputs it did name are whole, what spans them is not.
        m_inputOutputs.clear();
        if (lostRead(m_texts.listOpenFailed)) return false;
        endWalk();
        return true;
    } catch (...) {
        failThrown();
        return false;
    }
}

void Operation::failThrown() const {
    const std::string text = tess::thrownFailureText();
    removeMadeOutputs();
    m_feedback.reportFailure(text);
}

bool Operation::lostRead(const char* text) const {
    if (!m_reads.failed()) return false;
    if (!m_lostReadSaid) {
        removeMadeOutputs();
        if (text) fail(text);
        m_lostReadSaid = true;
    }
    return true;
}

void Operation::endWalk() {
    // A later walk's outputs made before it are its own.
    m_inputOutputs.clear();
    m_spanningOutputs.clear();
    m_lostReadText = m_texts.openFailed;
}

bool Operation::forEachInput(const std::string& path, Inputs inputs, const std::function<bool(Input&)>& each,
                             tess::ListEntryRule entryRule) {
    return walkInputs(path, inputs, entryRule, [&](const std::string& inputPath, int64_t number, bool fromList) {
        ReaderHolder<IDataReader> reader(newReader());
        if (!openInput(reader, inputPath, fromList ? m_texts.openFailed : m_texts.chosenOpenFailed)) return false;
        Input in{*reader.get(), inputPath, number, fromList};
        return each(in);
    });
}

bool Operation::forEachInputPath(const std::string& path, Inputs inputs,
                                 const std::function<bool(const std::string&, int64_t)>& each,
                                 tess::ListEntryRule entryRule) {
    return walkInputs(path, inputs, entryRule, [&](const std::string& inputPath, int64_t number, bool fromList) {
        if (inputs == Inputs::OneFile) {
            ReaderHolder<IDataReader> chosen(newReader());
            if (!openInput(chosen, inputPath, m_texts.chosenOpenFailed)) return false;
        }
        return each(inputPath, number);
    });
}

bool Operation::createOutput(tess::OutputFile& out, const std::string& outputPath,
                             const std::vector<std::string>& inputs, const char* failedText) const {
    if (out.create(outputPath, inputs)) {
        m_inputOutputs.push_back(outputPath);
        return true;
    }
    fail(failedText ? failedText : m_texts.writeFailed);
    return false;
}

void Operation::removeMadeOutputs() const {
    for (const std::string& output : m_inputOutputs) tess::removeOutputFile(output);
    for (const std::string& output : m_spanningOutputs) tess::removeOutputFile(output);
    m_inputOutputs.clear();
    m_spanningOutputs.clear();
}

bool Operation::closeOutput(tess::OutputFile& out) const {
    // What was read to make it lost data (memory ran out in the middle of a
    // file): it goes with the other outputs made of that reading, and the
    // input is said as one that cannot be opened, once.
    if (m_reads.failed()) {
        out.discard();
        lostRead(m_lostReadText);
        return false;
    }
    if (out.close()) return true;
    fail(m_texts.writeFailed);
    return false;
}

std::string extendedHeader(IDataReader& reader, std::string_view names) {
    if (*reader.GetColumnLine() == '\0') return {};
    std::string header = reader.GetHeaderWithoutColumnLine();
    header += reader.GetColumnLineEx(std::string(names).c_str());
    return header;
}

char penwoldMark() {
    LibHolder penwold("Penwold.dll");
    auto getMark = penwold.find<PenwoldGetMarkFn>("Fun_GetMark");
    return getMark ? getMark() : '%';
}

bool isCommentRow(IDataReader& reader) { return reader.GetFieldCount() > 0 && reader.GetField(1)[0] == reader.GetMark(); }

std::string fileNamePart(std::string_view text) {
    std::string part(text);
    for (char& c : part) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || b < 0x20 || b == 0x7F) c = '_';
    }
    if (part == "." || part == "..") part.assign(part.size(), '_');
    return part;
}

}  // namespace brackwell
