#include "host/command_binding.h"

#include <map>
#include <optional>

#include "libs/common/library.h"

namespace tess::host {
namespace {

// Libraries whose commands left a window or a menu behind, by file. Each is
// loaded on its first use and never freed: its windows work from the host's
// message loop until the process ends.
LibHolder* KeptLibrary(const std::string& bareName) {
    // Never destroyed either: the holders stay reachable to the very end.
    static auto* const kept = new std::map<std::string, LibHolder*>;
    const std::string path = tess::libraryPathFor(bareName);
    auto it = kept->find(path);
    if (it != kept->end()) return it->second;
    auto* holder = new LibHolder(bareName.c_str());
    if (!holder->handle()) {
        // Nothing to keep; the next use tries again.
        delete holder;
        return nullptr;
    }
    kept->emplace(path, holder);
    return holder;
}

}  // namespace

tess::LibHandle KeptLibraryHandle(const char* bareName) {
    LibHolder* holder = KeptLibrary(bareName);
    return holder ? holder->handle() : nullptr;
}

bool RunCommandRow(const CommandRow& row, const BindingArgs& args,
                   const std::function<void(const std::string& text)>& show) {
    const std::string bareName = std::string(row.library) + ".dll";
    // Freed rows: the holder on this stack frees the library on every way out.
    std::optional<LibHolder> freed;
    LibHandle handle = nullptr;
    if (row.after == After::Kept) {
        if (LibHolder* holder = KeptLibrary(bareName)) handle = holder->handle();
    } else {
        handle = freed.emplace(bareName.c_str()).handle();
    }
    void* symbol = tess::findExport(handle, row.exportName);
    if (!symbol) {
        show(row.failureText);
        return false;
    }

    bool ok = false;
    const char* path = args.path.c_str();
    switch (row.shape) {
        case Shape::PathBool: ok = reinterpret_cast<FunPathCommand>(symbol)(path); break;
        case Shape::PathVoid: reinterpret_cast<FunPathProcedure>(symbol)(path); break;
        case Shape::Bool: ok = reinterpret_cast<FunCommand>(symbol)(); break;
        case Shape::Void: reinterpret_cast<FunProcedure>(symbol)(); break;
        case Shape::Check: ok = reinterpret_cast<FunCheck>(symbol)(args.pageList); break;
        case Shape::MergeFile: reinterpret_cast<FunMergeFile>(symbol)(args.mainWindow); break;
        case Shape::ToolboxMenu:
            reinterpret_cast<FunToolboxCreateMenu>(symbol)(args.corner.x, args.corner.y);
            break;
        case Shape::SheetMenu:
            reinterpret_cast<FunSheetCreateMenu>(symbol)(args.corner.x, args.corner.y, kSheetMenuIdentification);
            break;
    }
    if (row.result == ResultUse::Tested && ok) show(row.completion);
    return true;
}

}  // namespace tess::host
