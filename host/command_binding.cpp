/*
 * Carries out one command row: the library is loaded, the export looked up, and the symbol cast to
 * the function type that the row's shape stands for and called with the arguments that shape
 * takes. Texts go out through the show callback, so the code needs no window of its own to report
 * a result.
 */
#include "host/command_binding.h"

#include <optional>

#include "libs/common/library.h"

namespace tess::host {

tess::LibHandle KeptLibraryHandle(const char* bareName) { return tess::keepLibrary(bareName); }

bool RunCommandRow(const CommandRow& row, const BindingArgs& args,
                   const std::function<void(const std::string& text)>& show) {
    const std::string bareName = std::string(row.library) + ".dll";
    // Freed rows: the holder on this stack frees the library on every way out.
    std::optional<LibHolder> freed;
    LibHandle handle = nullptr;
    if (row.after == After::Kept) {
        // Its windows work from the host's message loop until the process ends.
        handle = tess::keepLibrary(bareName.c_str());
    } else {
        // The holder is built inside the optional declared outside this branch, so the library is
        // still loaded when the export runs below.
        handle = freed.emplace(bareName.c_str()).handle();
    }
    void* symbol = tess::findExport(handle, row.exportName);
    if (!symbol) {
        show(row.failureText);
        return false;
    }

    // Stays false for the shapes without a result, so a row of such a shape shows no completion
    // text even when it is marked Tested.
    bool ok = false;
    const char* path = args.path.c_str();
    // The casts are unchecked: the shape in the row must match the export's real signature,
    // otherwise the call is undefined behaviour.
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
    // When a tested export returns false, no text is shown here, yet the function still returns
    // true.
    if (row.result == ResultUse::Tested && ok) show(row.completion);
    return true;
}

}  // namespace tess::host
