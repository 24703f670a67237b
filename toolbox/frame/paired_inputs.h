#pragma once
// Operations with two file rows, each a single file or a list, that work on
// pairs: every data file of the first row together with one file of the
// second (a data file and its interval set, a track and its centre line).
//
//   brackwell::Operation op("Fun_SetTagAdd", feedback);
//   brackwell::PairedRow data{page.path(), inputsOfFileType(page.integer(1)), "Open File1 Failed!"};
//   brackwell::PairedRow sets{page.path2(), inputsOfFileType(page.integer(4)), "Open File2 Failed!"};
//   bool ok = brackwell::forEachPair(op, data, sets, [&](Input& file, Input& set) { ... });
#include <functional>
#include <string>

#include "libs/reader/file_set.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// One file row of the pair: the chosen path, whether it names a list
// (Inputs::List) or is the file itself (Inputs::OneFile), and the text said
// when the chosen file cannot be opened (null: the operation's own).
struct PairedRow {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    const char* openFailed = nullptr;
};

// Opens both chosen files, then walks the data files of the first row; each
// goes with the next entry of the second row's list while that list has
// entries, and with its last entry after that, so a shorter list pairs the
// remaining files with its last one and the entries beyond the first list's
// are never read. A single file in the second row serves every data file; a
// list without entries pairs them with "", which cannot be opened. The files
// of each pair are opened with fresh readers (texts().openFailed when one
// cannot be, which ends the walk) and handed to each, first file first; each
// returns false after it has reported a failure, which ends the walk too.
// True when every pair was done, also when the first list has no entries.
bool forEachPair(Operation& op, const PairedRow& first, const PairedRow& second,
                 const std::function<bool(Input& first, Input& second)>& each,
                 tess::ListEntryRule entryRule = tess::kFileSetEntryRule);

}  // namespace brackwell
