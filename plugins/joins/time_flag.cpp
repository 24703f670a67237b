#include "plugins/joins/time_flag.h"

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"

namespace jessamond {

using tess::PlainTextFile;
using tess::withoutTrailingCRs;

namespace {

// The first line after the leading "%" lines ("" when the file ends first)
// and the last line of the file (the first line when no other follows).
void firstAndLastLine(PlainTextFile& in, std::string& first, std::string& last) {
    std::string line;
    first.clear();
    while (in.readLine(line)) {
        if (!tess::isPlainHeaderLine(line)) {
            first = line;
            break;
        }
    }
    last = first;
    while (in.readLine(line)) last.swap(line);
}

}  // namespace

ExtractTflagResult runExtractTflag(const ExtractTflagParams& params, tess::Feedback& feedback) {
    ExtractTflagResult result;
    PlainTextFile list;
    if (!list.open(params.listPath)) {
        feedback.reportFailure(tess::kOpenFailedText);
        return result;
    }
    std::string header, entry;
    bool found = false;
    while (list.readLine(entry)) {
        if (entry.empty()) break;
        if (!tess::isPlainHeaderLine(entry)) {
            found = true;
            break;
        }
        header.append(withoutTrailingCRs(entry)).append("\r\n");
    }
    if (!found) {
        feedback.reportFailure(kEmptyFileSetText);
        return result;
    }

    result.outputPath = tess::outputPathFor(params.listPath, kExtractTflagSuffix);
    tess::OutputFile out;
    if (!out.create(result.outputPath, {params.listPath})) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    // Its header is the list's: with the list's byte-order mark in front.
    if (!header.empty()) out.write(list.byteOrderMark());
    out.write(header);
    out.writeLine("% File Start End");
    std::string first, last;
    do {
        // Every line after the first entry is an entry, a later "%" or empty
        // line included; its opening then fails.
        const std::string path = tess::resolveListEntry(withoutTrailingCRs(entry), params.listPath,
                                                        tess::kExtractTflagEntryRule);
        PlainTextFile data;
        if (!data.open(path)) {
            out.close();
            feedback.reportFailure(kSubFileFailedText);
            return result;
        }
        firstAndLastLine(data, first, last);
        // A file read in part has no last line to show; the times of the
        // list go with it.
        if (data.failed()) {
            out.discard();
            feedback.reportFailure(kSubFileFailedText);
            return result;
        }
        std::string row(tess::fileTitleOf(path));
        row.append(" ").append(tess::fieldOf(first, params.column));
        row.append(" ").append(tess::fieldOf(last, params.column));
        out.writeLine(row);
    } while (list.readLine(entry));
    if (list.failed()) {
        out.discard();
        feedback.reportFailure(tess::kOpenFailedText);
        return result;
    }
    if (!out.close()) {
        feedback.reportFailure(tess::kWriteFailedText);
        return result;
    }
    result.ok = true;
    return result;
}

bool tflagColumnItems(const std::string& path, std::vector<std::string>& items) {
    PlainTextFile in;
    if (!in.open(path)) return false;
    std::string line, columnLine;
    while (in.readLine(line) && tess::isPlainHeaderLine(line)) columnLine.assign(withoutTrailingCRs(line));
    items.clear();
    const std::vector<std::string_view> tokens = tess::splitBlanksTabs(columnLine);
    for (size_t k = 1; k < tokens.size(); ++k)
        items.push_back(tess::formatC("%ld:%s", static_cast<long>(k), std::string(tokens[k]).c_str()));
    return true;
}

}  // namespace jessamond
