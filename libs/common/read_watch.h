#pragma once
// Whether a read lost data while a command ran.
//
// A reader that runs out of memory (or meets a file it cannot read) in the
// middle of a file ends its walk as if the file ended there: the loop over
// MoveNext stops early and whatever was made of the rows is incomplete.
// Penwold counts such reads of all its readers and file-set walks
// (Fun_ReadFailures); a watch takes that count when it is made and says
// whether it has moved since, so a command that walks readers of its own,
// or has a library read for it (a condition's interval file, a list), tells
// a shortened input from a whole one:
//
//   tess::ReadWatch watch;
//   ... open readers, walk them, write ...
//   if (watch.failed()) { out.discard(); say(openFailedText); return false; }
//
// The command then ends with its read-failure text (or its open-failure
// text when it has none), once, and leaves nothing it made behind.
#include <cstdint>
#include <string>

#include "libs/common/library.h"
#include "libs/common/tess_export.h"
#include "libs/reader/data_reader.h"

namespace tess {

class TESS_EXPORT ReadWatch {
public:
    // Holds Penwold loaded for as long as it lives, so the count it took
    // stays the library's. Without Penwold (or its count) nothing fails.
    ReadWatch();
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    // A read lost data since the watch was made or last restarted.
    bool failed() const;
    // Takes the count anew: for a walk that judges each input apart.
    void restart();

private:
    LibHolder m_penwold;
    PenwoldReadFailuresFn m_count = nullptr;
    int64_t m_before = 0;
};

// Removes an output a command wrote and closed, by its name, because what it
// was made from turned out incomplete: only a regular file (an output may
// have been a device or a pipe the user named). Nothing happens when there
// is none.
TESS_EXPORT void removeOutputFile(const std::string& path);

}  // namespace tess
