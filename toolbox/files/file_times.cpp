/*
 * Shows, sets and lists the times of files. Typed dates and table columns go through the same
 * conversion from local time to seconds, and the texts shown to the user have the form that
 * conversion reads back. Both runs refuse to change a creation time before they open a file. One
 * applies a single setting to its inputs and can collect their times in a listing; the other takes
 * a time from each row of a table. Nothing is undone after a failure: files already changed keep
 * their new times.
 */
#include "toolbox/files/file_times.h"

#include <array>
#include <cstdlib>

#include "libs/common/file_services.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "libs/reader/file_set.h"
#include "libs/reader/plain_text.h"
#include "toolbox/files/file_inputs.h"

namespace brackwell {
namespace {

std::string dateText(const tess::LocalDateTime& t) {
    // The casts give %ld the long it asks for, whatever the type of the fields. 5 June 2018
    // becomes 2018:06:05.
    return tess::formatC("%04ld:%02ld:%02ld", static_cast<long>(t.year), static_cast<long>(t.month),
                         static_cast<long>(t.day));
}

std::string timeText(const tess::LocalDateTime& t) {
    return tess::formatC("%02ld:%02ld:%02ld", static_cast<long>(t.hour), static_cast<long>(t.minute),
                         static_cast<long>(t.second));
}

// The first three numbers of a typed date or time, as atoi reads them; 0
// for those missing.
std::array<int64_t, 3> typedNumbers(const std::string& text) {
    std::array<int64_t, 3> numbers{0, 0, 0};
    // 2018:06:15 gives 2018, 6 and 15, and 20:31 gives 20, 31 and 0. Pieces after the third are
    // ignored, and one that starts with a letter reads as 0.
    const std::vector<std::string> pieces = tess::splitTokens(text, " :");
    for (size_t k = 0; k < numbers.size() && k < pieces.size(); ++k)
        numbers[k] = std::atoi(pieces[k].c_str());
    return numbers;
}

// " %04ld:%02ld:%02ld  %02ld:%02ld:%02ld   " of a listing line, or its
// dashes for a time the file system does not keep.
std::string listedTime(const std::optional<tess::FileTime>& time) {
    tess::LocalDateTime local;
    // The empty case is tested first because time-> needs a value. The dashes take 26 characters,
    // as a time with a four-digit year does, so the columns stay in line.
    if (!time || !tess::secondsToLocal(time->seconds, local)) return "   ----:--:--  --:--:--   ";
    return "   " + dateText(local) + "  " + timeText(local) + "   ";
}

}  // namespace

bool shownTimesOf(const std::string& path, ShownTimes& shown, tess::Feedback& feedback) {
    tess::ReadOnlyFile file;
    if (!file.open(path)) {
        feedback.reportFailure(kChosenFileOpenFailedText);
        return false;
    }
    tess::FileTimes times;
    tess::LocalDateTime write, create;
    // The order matters: lastWrite is converted only once the times have been read.
    if (!tess::readFileTimes(file.descriptor(), times) || !tess::secondsToLocal(times.lastWrite.seconds, write)) {
        feedback.reportFailure(kGetFileTimeFailedText);
        return false;
    }
    // Without a usable birth time the write time stands in. The page then still starts with a
    // valid creation date, which runFileTime checks even when it is not to change.
    if (!times.birth || !tess::secondsToLocal(times.birth->seconds, create)) create = write;
    shown = {dateText(create), timeText(create), dateText(write), timeText(write)};
    return true;
}

// Turns 2018:06:15 and 20:31:45 into seconds as local time, so the same texts mean another moment
// in another time zone. False when the numbers cannot be converted.
bool typedLocalTime(const std::string& date, const std::string& time, int64_t& seconds) {
    const auto d = typedNumbers(date), t = typedNumbers(time);
    return tess::localToSeconds({d[0], d[1], d[2], t[0], t[1], t[2]}, seconds);
}

bool runFileTime(const FileTimeParams& p, tess::Feedback& feedback) {
    if (p.create == TimeChange::Set || p.create == TimeChange::Shift) {
        feedback.reportFailure(kCreateTimeUnsupportedText);
        return false;
    }
    int64_t created = 0, written = 0;
    // Both pairs must be valid whatever the choices are: a bad creation date stops a run that only
    // changes the write time.
    if (!typedLocalTime(p.createDate, p.createTime, created) || !typedLocalTime(p.writeDate, p.writeTime, written)) {
        feedback.reportFailure(kTimeInvalidText);
        return false;
    }
    Operation op("Fun_FileTime", feedback);
    // One listing serves all the inputs, so it is created before the walk and closed after it.
    const bool collect = p.create == TimeChange::Collect || p.write == TimeChange::Collect;
    tess::OutputFile out;
    if (collect) {
        if (!op.createOutput(out, tess::outputPathFor(p.path, "_FileTime"), {p.path})) return false;
        // The heading begins with the mark of comment lines. Its columns must keep the order in
        // which the walk below appends the times.
        std::string head(1, penwoldMark());
        head += "                         FileName";
        if (p.create == TimeChange::Collect) head += "   Create-Date Create-Time";
        if (p.write == TimeChange::Collect) head += "   Change-Date Change-Time";
        out.writeLine(head);
    }
    const bool walked = op.forEachInputPath(p.path, p.inputs, [&](const std::string& path, int64_t) {
        tess::ReadOnlyFile file;
        if (!file.open(path)) {
            op.fail(op.texts().openFailed);
            return false;
        }
        tess::FileTimes times;
        if (!tess::readFileTimes(file.descriptor(), times)) {
            op.fail(kGetFileTimeFailedText);
            return false;
        }
        if (p.write == TimeChange::Set || p.write == TimeChange::Shift) {
            // Set uses the typed second with no fraction and ignores writeShift. Shift moves the
            // file's own time and keeps its nanoseconds: second 1000 with a shift of -60 becomes
            // 940.
            const tess::FileTime to = p.write == TimeChange::Set
                                          ? tess::FileTime{written, 0}
                                          : tess::FileTime{times.lastWrite.seconds + p.writeShift, times.lastWrite.nanoseconds};
            if (!tess::setLastWriteTime(file.descriptor(), to)) {
                op.fail(kSetFileTimeFailedText);
                return false;
            }
        }
        if (!collect) return true;
        // The title is right-aligned in 30 characters and the extension follows outside that
        // width. A longer title is not cut; it pushes the columns to the right.
        std::string line = tess::formatC("%30s%s", std::string(tess::fileTitleOf(path)).c_str(), extensionOf(path).c_str());
        if (p.create == TimeChange::Collect) line += listedTime(times.birth);
        if (p.write == TimeChange::Collect) line += listedTime(times.lastWrite);
        return out.writeLine(line);
    });
    if (!collect) return walked;
    // Closing comes first, so a failed walk does not skip it through the &&.
    return op.closeOutput(out) && walked;
}

bool runFileTimeSet(const FileTimeSetParams& p, tess::Feedback& feedback) {
    if (p.setCreate) {
        feedback.reportFailure(kCreateTimeUnsupportedText);
        return false;
    }
    Operation op("Fun_FileTimeSet", feedback);
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> table(op.newReader());
    if (!table || !table->Open(p.table.c_str())) {
        op.fail(op.texts().openFailed);
        return false;
    }
    // A table without a row to read counts as success.
    if (!table->MoveFirst()) return true;
    do {
        table->SplitLine();
        const std::string name = table->GetField(p.nameColumn);
        int64_t created = 0, written = 0;
        // Both times of a row are checked before its file is opened. A bad row ends the run there,
        // and the rows after it are not reached.
        if (!typedLocalTime(table->GetField(p.createDateColumn), table->GetField(p.createTimeColumn), created) ||
            !typedLocalTime(table->GetField(p.writeDateColumn), table->GetField(p.writeTimeColumn), written)) {
            op.fail(kTimeInvalidText);
            return false;
        }
        tess::ReadOnlyFile file;
        // The file is opened even when setWrite is false, so a name that cannot be opened ends the
        // run in that case too.
        if (!file.open(tess::resolveListEntry(name, p.table, tess::kFileSetEntryRule))) {
            op.fail(op.texts().openFailed);
            return false;
        }
        // Unlike Set in runFileTime, the shift is added to the given time: 20:31:45 with 15
        // becomes 20:32:00, with no fraction.
        if (p.setWrite && !tess::setLastWriteTime(file.descriptor(), {written + p.writeShift, 0})) {
            op.fail(kSetFileTimeFailedText);
            return false;
        }
    } while (table->MoveNext());
    return true;
}

}  // namespace brackwell
