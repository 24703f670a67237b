#pragma once
// A data file opened through Penwold for a dialog that lists its columns.
// Penwold is loaded for the call only; a failure is said in a message box
// over the dialog with the fixed text.
#include <string>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/platform/message_box.h"
#include "libs/reader/data_reader.h"

namespace plat {

// Runs use(reader) on a reader opened on path; false, after saying what
// failed, when Penwold or the file cannot be opened.
template <typename Use>
bool withDataFileReader(const std::string& path, Dialog* owner, Use use) {
    // Declared first so the reader is deleted before Penwold is freed.
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        MessageBox(tess::kLoadFailedText, "", MB_OK, owner);
        return false;
    }
    ReaderHolder<IDataReader> reader(create());
    if (!reader || !reader->Open(path.c_str())) {
        MessageBox(tess::kOpenFailedText, "", MB_OK, owner);
        return false;
    }
    use(*reader.get());
    return true;
}

}  // namespace plat
