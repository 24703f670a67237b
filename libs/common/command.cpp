#include "libs/common/command.h"

#include <cstdint>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/read_watch.h"

namespace tess {

Feedback::~Feedback() = default;

void RecordingFeedback::reportFailure(const std::string& text) { failures.push_back(text); }

std::vector<std::string> columnPickerItems(const std::string& columnLine) {
    std::vector<std::string> items;
    size_t at = columnLine.find_first_not_of('%');
    while (at != std::string::npos && at < columnLine.size()) {
        at = columnLine.find_first_not_of(" \t", at);
        if (at == std::string::npos) break;
        size_t end = columnLine.find_first_of(" \t", at);
        if (end == std::string::npos) end = columnLine.size();
        items.push_back(std::to_string(items.size() + 1) + ":" + columnLine.substr(at, end - at));
        at = end;
    }
    return items;
}

int columnFromPickerText(const std::string& text) {
    int64_t column = toInteger(text);
    // A column number is an int wherever the reader takes one; beyond that
    // range it names no column, as one past the last does.
    if (column > INT32_MAX || column < INT32_MIN) return -1;
    return static_cast<int>(column);
}

std::vector<std::string> splitTokens(const std::string& text, const char* separators) {
    std::vector<std::string> tokens;
    size_t at = 0;
    while ((at = text.find_first_not_of(separators, at)) != std::string::npos) {
        size_t end = text.find_first_of(separators, at);
        if (end == std::string::npos) end = text.size();
        tokens.push_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

std::vector<int> parseColumnSet(const std::string& text, const char* separators) {
    std::vector<int> columns;
    for (const std::string& token : splitTokens(text, separators)) columns.push_back(columnFromPickerText(token));
    return columns;
}

std::string extendedColumnLine(IDataReader& reader, const std::vector<NewColumn>& columns) {
    std::string line = reader.GetColumnLine();
    if (line.empty()) return {};
    reader.SplitHeader();
    for (const NewColumn& column : columns) {
        line += ' ';
        line += column.prefix;
        if (!column.fixedName) line += reader.GetField(column.sourceColumn);
    }
    line += "\r\n";
    return line;
}

namespace {

// Passes the reports on and counts them, so a false ask that reported why
// (a value refused before the output exists) is told apart from Cancel.
class CountingFeedback : public Feedback {
public:
    explicit CountingFeedback(Feedback& inner) : m_inner(inner) {}
    void reportFailure(const std::string& text) override {
        ++count;
        m_inner.reportFailure(text);
    }
    int count = 0;

private:
    Feedback& m_inner;
};

CommandResult runSteps(const std::string& path, const CommandSteps& steps, Feedback& feedback) {
    CommandResult result;
    // Declared in this order so the output closes first and the reader is
    // deleted before Penwold, whose heap it lives on, is freed.
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        feedback.reportFailure(kLoadFailedText);
        return result;
    }
    ReaderHolder<IDataReader> reader(create());
    if (!reader) {
        feedback.reportFailure(kOpenFailedText);
        return result;
    }
    // A read that lost data ends the walk of whichever reader met it as if
    // the file ended there: the watch tells the two apart for every reader
    // the command makes.
    const ReadWatch watch;
    auto readFailed = [&] { return watch.failed(); };
    CountingFeedback counting(feedback);
    CommandContext context{*reader.get(), path, create, counting};
    auto asked = [&] {
        if (steps.ask(context)) return true;
        result.cancelled = counting.count == 0;
        return false;
    };

    if (steps.askBeforeOpen && steps.ask && !asked()) return result;
    if (!reader->Open(context.inputPath.c_str())) {
        feedback.reportFailure(kOpenFailedText);
        return result;
    }
    if (!steps.askBeforeOpen && steps.ask && !asked()) return result;
    const int reportedBefore = counting.count;
    // The input could not be read whole: said once, as an input that cannot
    // be read, unless the command has said why it stopped.
    auto failRead = [&] {
        if (counting.count == reportedBefore) feedback.reportFailure(kOpenFailedText);
        result.ok = false;
        result.text.clear();
        return result;
    };
    if (readFailed()) return failRead();
    if (steps.showText) {
        result.ok = steps.showText(context, result.text);
        if (readFailed()) return failRead();
        return result;
    }

    result.outputPath = outputPathFor(context.inputPath, steps.suffix);
    OutputFile out;
    if (!out.create(result.outputPath, {context.inputPath})) {
        feedback.reportFailure(kWriteFailedText);
        return result;
    }
    const std::vector<NewColumn> columns = steps.newColumns ? steps.newColumns() : std::vector<NewColumn>{};
    const std::string extended = columns.empty() ? std::string() : extendedColumnLine(*reader.get(), columns);
    out.write(steps.extendedLineReplaces && !extended.empty() ? reader->GetHeaderWithoutColumnLine()
                                                               : reader->GetHeader());
    out.write(extended);
    bool rowsOk = steps.writeRows ? steps.writeRows(context, out) : true;
    if (readFailed()) {
        out.discard();
        return failRead();
    }
    bool outOk = out.close();
    if (!outOk) {
        feedback.reportFailure(kWriteFailedText);
        return result;
    }
    result.ok = rowsOk;
    return result;
}

}  // namespace

CommandResult runCommand(const std::string& path, const CommandSteps& steps, Feedback& feedback) {
    // Commands hold whole files in memory; running out of it, or any other
    // error thrown below, ends the command with its one message (the output
    // it was writing is removed) instead of leaving through the C export.
    try {
        return runSteps(path, steps, feedback);
    } catch (...) {
        feedback.reportFailure(thrownFailureText());
        return CommandResult{};
    }
}

}  // namespace tess
