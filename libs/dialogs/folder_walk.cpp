#include "libs/dialogs/folder_walk.h"

#include <filesystem>

#include "libs/common/file_services.h"

namespace quesmer {

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string name;
    bool walk = false;  // a real folder, not a link to one
    bool list = false;
};

// One folder's entries, sorted; none when it cannot be read.
std::vector<Entry> readFolder(const fs::path& folder) {
    std::vector<tess::FolderEntry> listed;
    tess::listFolder(folder.string(), listed);
    std::vector<Entry> entries;
    entries.reserve(listed.size());
    for (tess::FolderEntry& e : listed) entries.push_back(Entry{std::move(e.name), e.folder && !e.link, !e.folder});
    return entries;
}

}  // namespace

bool walkFolderTree(const std::string& root, std::vector<std::string>& files,
                    const std::function<bool(int64_t)>& keepGoing, int64_t every) {
    int64_t found = 0, seen = 0;
    if (every < 1) every = 1;
    if (keepGoing && !keepGoing(found)) return false;
    // Our own stack instead of recursion: a deep tree cannot overflow it.
    struct Level {
        fs::path folder;
        std::vector<Entry> entries;
        size_t next = 0;
    };
    std::vector<Level> stack;
    stack.push_back(Level{fs::path(root), readFolder(fs::path(root)), 0});
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= level.entries.size()) {
            stack.pop_back();
            continue;
        }
        const Entry& e = level.entries[level.next++];
        fs::path path = level.folder / e.name;
        if (e.list) {
            files.push_back(path.string());
            ++found;
        }
        if (++seen % every == 0 && keepGoing && !keepGoing(found)) return false;
        if (e.walk) {
            std::vector<Entry> inner = readFolder(path);
            stack.push_back(Level{std::move(path), std::move(inner), 0});
        }
    }
    return true;
}

}  // namespace quesmer
