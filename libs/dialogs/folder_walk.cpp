#include "libs/dialogs/folder_walk.h"

#include "libs/common/file_services.h"

namespace quesmer {

namespace {

// A folder's path ready for its entries' names: a '/' after it, unless it has
// one already or is empty (a name alone then stays relative).
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

bool walkFolderTree(const std::string& root, std::vector<std::string>& files,
                    const std::function<bool(int64_t)>& keepGoing, int64_t every) {
    int64_t found = 0, seen = 0;
    if (every < 1) every = 1;
    if (keepGoing && !keepGoing(found)) return false;
    // Our own stack instead of recursion: a deep tree cannot overflow it.
    // Each level holds its folder's path with the '/' its entries follow.
    struct Level {
        std::string folder;
        std::vector<tess::FolderEntry> entries;  // none when it cannot be read
        size_t next = 0;
    };
    std::vector<Level> stack;
    stack.push_back(Level{withSlash(root), {}, 0});
    tess::listFolder(root, stack.back().entries);
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= level.entries.size()) {
            stack.pop_back();
            continue;
        }
        const tess::FolderEntry& e = level.entries[level.next++];
        // A link to a folder is neither listed nor walked into.
        if (!e.folder) {
            files.push_back(level.folder + e.name);
            ++found;
        }
        const bool walk = e.folder && !e.link;
        std::string inner = walk ? level.folder + e.name + '/' : std::string();
        if (++seen % every == 0 && keepGoing && !keepGoing(found)) return false;
        if (walk) {
            Level next{std::move(inner), {}, 0};
            tess::listFolder(next.folder, next.entries);
            stack.push_back(std::move(next));  // level is not used after this
        }
    }
    return true;
}

}  // namespace quesmer
