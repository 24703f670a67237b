#pragma once
// The two window messages between the host's main window and Sieveron's FIND
// window, and the export that opens that window. Both sides count lines the
// same way: file line numbers from 1, header lines included.
#include <cstdint>

#include "libs/common/tess_export.h"
#include "libs/platform/types.h"

// To the host: show and select line wParam. To a FIND window: the host's
// answer to WM_QUERY_ROW, its current line in wParam. lParam 0.
constexpr uint32_t WM_GOTO_ROW = plat::WM_USER + 617;
// To the host: wParam is the asking window's handle; the host answers at
// once, inside the send, with WM_GOTO_ROW to that window. lParam 0.
constexpr uint32_t WM_QUERY_ROW = plat::WM_USER + 618;

// Fun_FindNeed of "Sieveron.dll": opens a further modeless FIND window over
// the file at path (the host's shown file, "" when none) that moves the host
// window `host` with the messages above, and returns at once. The library
// must stay loaded while the window lives.
TESS_C_EXPORT void Fun_FindNeed(const char* path, plat::HWND host);
using FindNeedFn = void (*)(const char* path, plat::HWND host);
