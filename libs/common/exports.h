#pragma once
// The C shapes of the command exports that cross module boundaries, and the
// few types they carry. The host looks each export up by name and calls it
// through one of these; a plug-in declares its export with the same shape, so
// both sides agree on arguments and result.
//
//   TESS_C_EXPORT bool Fun_Different(const char* path);   // a FunPathCommand
//   auto fn = holder.find<tess::FunPathCommand>("Fun_Different");
#include <cstdint>

#include "libs/platform/types.h"

namespace tess {

// A window of another module: a dialog or one control of it (plat::Dialog
// turns it back with FromHandle / ItemIdFromHandle).
using HWND = plat::HWND;

extern "C" {

// The shown file's full path (valid only during the call; "" when no file is
// shown); true when the command completed.
using FunPathCommand = bool (*)(const char* path);
// The same argument, no result (the command reports for itself).
using FunPathProcedure = void (*)(const char* path);
// A plain command that asks for its input itself; true when it completed.
using FunCommand = bool (*)();
// A plain command without result.
using FunProcedure = void (*)();
// Fun_Check: the host's page list, the parent of the plug-in's progress bar.
using FunCheck = bool (*)(HWND pageList);
// Fun_MergeFile: the host's main window, owner of the plug-in's dialogs.
using FunMergeFile = void (*)(HWND owner);
// Fun_CreateMenu of the toolbox: the screen point of the popup's top-left.
using FunToolboxCreateMenu = void (*)(int32_t x, int32_t y);
// Fun_CreateMenu of the spreadsheet plug-in: the screen point and the
// identification text, which must equal kSheetMenuIdentification.
using FunSheetCreateMenu = void (*)(int32_t x, int32_t y, const char* identification);

}  // extern "C"

// Passed by the host to the spreadsheet plug-in's Fun_CreateMenu, which shows
// its menu only when the text matches its own copy: both include this header.
// Seven ASCII characters, as the plug-in's call has always carried. It keeps
// a stray caller from popping the menu up and proves nothing about who
// calls: nothing may rely on it for more.
inline constexpr char kSheetMenuIdentification[] = "Tess-XL";
static_assert(sizeof(kSheetMenuIdentification) == 8);

}  // namespace tess
