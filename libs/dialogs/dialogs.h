#pragma once
// Quesmer ("Quesmer.dll", loaded by name): the descriptor-driven parameter
// dialogs every module asks its parameters with, and the settings file that
// remembers the last values.
//
//   LibHolder lib("Quesmer.dll");
//   auto ask = lib.find<CreatFileOpenFn>("CreatFileOpen");
//   char file[260] = "", mode[260] = "1 提取模式 1:单提取 2:多量提取";
//   if (!ask) { /* "Not Find Quesmer!" or the command's own text */ }
//   if (!ask(file, mode, nullptr, ..., nullptr, /*note*/ nullptr, 0, nullptr, nullptr)) return false;
//   int64_t choice = tess::toInteger(mode);  // "2:多量提取" -> 2
//
// Row descriptors (one zero-terminated text per row, in a buffer the caller
// owns; the buffer holds the row's value after OK):
//
//   "<kind> <label> <rest...>"   words separated by space, CR and TAB.
//
//   File rows:  below -3 hidden (the descriptor comes back unchanged)
//               -3 "-3 <label> <path>"  fixed input, read-only; its columns fill the pickers
//               -2 "-2 <text>"          information line, read-only
//               -1 "-1 <label> <text>"  free text
//                0 ""                   file to open labelled "文件" (also any kind above 4)
//                1 "1 <label> <path>"   labelled file to open
//                2 "2 <path>"           file to save, labelled "保存为"
//                3 "3 <label> <path>"   labelled file to save
//                4 "4 <label> <path>"   labelled file to open whose columns fill the pickers at once
//               A line feed anywhere in a file row's descriptor closes the
//               dialog with OK as soon as a file is chosen with Browse.
//   Parameter rows:
//               below -2 hidden; comes back as ""
//               -2 "-2 <label> <text>"  free text
//               -1 "-1 <label> [col]"   column picker: items "n:name" from the file's
//                                       column-name line; col preselects (none when absent)
//               k>=0 "k <label> <item> <item>..."  list; item k (from 1) selected, 0 none
//               Tails: "\n<width>" makes the list a drop-down list that cannot be typed
//               into (the last item then ends with the line feed, and so may the
//               value); "\r<width>" keeps it editable. Width: pixels of the opened
//               list, 0 as wide as the box.
//
// The note: "<note>[\r<line 1>\r<line 2>...]\n<hide rules>\n<lock rules>\n<row note
// rules>\n<standing note rules>"; see note_rules.h.
//
// Buffers: a null buffer leaves its row hidden, and nothing is read, returned
// or stored for it. CreatFileOpen and CreatFileParmDlg take every buffer to
// hold kRowBufferSize bytes; CreatFileOpenSized and CreatFileParmDlgSized take
// the size from the caller. A value that does not fit (with its terminating
// zero) is never cut: the dialog says so and stays open until it fits or the
// user cancels.
//
// Settings (flag 1): the values are kept per section in the INI file named by
// the caller ("Brackwell.ini"), beside the program; keys "Path", "Com1".."Com9"
// (one-file dialog) or "Path", "Com1".."Com3", "Path2", "Com4".."Com6" (two-file
// dialog). When the program's folder cannot be written the file lives in
// $XDG_CONFIG_HOME/Tessaline (or ~/.config/Tessaline) instead.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/tess_export.h"

// The lists the list dialogs hand back cross modules as these. They belong to
// Quesmer, are refilled by each call and stay valid until its next call; the
// caller copies what it needs.
using QuesmerStringList = std::vector<std::string>;
using QuesmerNumberList = std::vector<uint32_t>;

// Buffer size the fixed-size exports rely on: the smallest buffer any caller
// hands in.
inline constexpr std::size_t kRowBufferSize = 256;

// One file row and nine parameter rows. flag: low byte 1 reads and keeps the
// settings (iniName and section are then required), any other value touches
// no settings file. True for OK, false for Cancel (buffers then untouched).
TESS_C_EXPORT bool CreatFileOpen(char* file, char* com1, char* com2, char* com3, char* com4,
                                 char* com5, char* com6, char* com7, char* com8, char* com9,
                                 const char* note, char flag, const char* iniName,
                                 const char* section);

// Two file rows, three parameter rows under each.
TESS_C_EXPORT bool CreatFileParmDlg(char* file, char* com1, char* com2, char* com3, char* file2,
                                    char* com4, char* com5, char* com6, const char* note,
                                    char flag, const char* iniName, const char* section);

// As above, with the size in bytes of every non-null buffer.
TESS_C_EXPORT bool CreatFileOpenSized(char* file, char* com1, char* com2, char* com3, char* com4,
                                      char* com5, char* com6, char* com7, char* com8,
                                      char* com9, const char* note, char flag,
                                      const char* iniName, const char* section,
                                      std::size_t bufferSize);
TESS_C_EXPORT bool CreatFileParmDlgSized(char* file, char* com1, char* com2, char* com3,
                                         char* file2, char* com4, char* com5, char* com6,
                                         const char* note, char flag, const char* iniName,
                                         const char* section, std::size_t bufferSize);

// Types for looking the exports up by name (tess::findExportAs / LibHolder::find).
using CreatFileOpenFn = bool (*)(char*, char*, char*, char*, char*, char*, char*, char*, char*,
                                 char*, const char*, char, const char*, const char*);
using CreatFileParmDlgFn = bool (*)(char*, char*, char*, char*, char*, char*, char*, char*,
                                    const char*, char, const char*, const char*);
using CreatFileOpenSizedFn = bool (*)(char*, char*, char*, char*, char*, char*, char*, char*,
                                      char*, char*, const char*, char, const char*, const char*,
                                      std::size_t);
using CreatFileParmDlgSizedFn = bool (*)(char*, char*, char*, char*, char*, char*, char*, char*,
                                         const char*, char, const char*, const char*, std::size_t);
