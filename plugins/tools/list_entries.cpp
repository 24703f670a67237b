/*
 * Walks a reader already open on a list file and resolves each data line against the list's path,
 * returning nothing when MoveFirst fails.
 */
#include "plugins/tools/list_entries.h"

#include "libs/reader/data_reader.h"
#include "libs/reader/file_set.h"

namespace gristane {

std::vector<std::string> listEntries(IDataReader& reader, const std::string& listPath) {
    std::vector<std::string> entries;
    if (!reader.MoveFirst()) return entries;
    do {
        entries.push_back(tess::resolveListEntry(lineBytes(reader), listPath, tess::kFileSetEntryRule));
    } while (reader.MoveNext());
    return entries;
}

}  // namespace gristane
