#pragma once
// Gathering every file under a folder, for the file list dialog. Plain C++.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quesmer {

// Appends to files the full path of every file under root, depth first: the
// entries of each folder in byte order of their names, a subfolder walked as
// soon as it is met. Folders are not listed. Symbolic links are listed when
// they do not lead to a folder and are never walked into, so a link loop
// cannot keep the walk going. Unreadable folders are passed over.
//
// keepGoing is asked with the count found so far before the walk starts and
// then every `every` entries; the walk stops when it says no, and the call
// returns false (files then holds what was found until then).
bool walkFolderTree(const std::string& root, std::vector<std::string>& files,
                    const std::function<bool(int64_t found)>& keepGoing, int64_t every = 256);

}  // namespace quesmer
