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

// ---------------------------------------------------------------- list dialogs
//
// Each runs modally without a parent and returns true for OK, false for
// Cancel (then nothing is written anywhere). Texts handed in are split into
// words at runs of the data-file separators. Lists come back through
// out-parameters: on OK each non-null one is pointed at Quesmer's own list,
// refilled by this call. The k-th string-list out-parameter of every export
// is string list k, so a pointer kept from an earlier call shows the new
// contents; copy what you need before the next list call.
//
//   QuesmerStringList* paths = nullptr;
//   if (!strSelect("选择文件", &paths)) return false;
//   std::vector<std::string> mine = *paths;

// One row per column of a file: "Columns", "Name", "Row1" and up to two extra
// columns ("<title> <value per row>"). checks null: view only ("关闭", returns
// false). Otherwise on OK each non-null buffer receives one entry and a blank
// per row: checks "1"/"0"; names without blanks, "None" when empty; extras the
// cell of a ticked row, "0" for an unticked row or an empty cell. Buffers must
// hold count entries; their size is not passed.
TESS_C_EXPORT bool CreateColSelect(int count, const char* columnLine, const char* row, char* checks, char* names,
                                   char* extra1, char* extra2);
// The same with the size in bytes of each non-null buffer (terminator
// included): a result that would not fit keeps the dialog open with
// "请输入不超过N字节!". New callers use this one.
TESS_C_EXPORT bool CreateColSelectSized(int count, const char* columnLine, const char* row, char* checks,
                                        char* names, char* extra1, char* extra2, int64_t bufferSize);

// The columns of two files and a list of pairs built by double clicks. On OK:
// string lists 1 to 4 hold "Col1", "Name1", "Col2", "Name2" of every pair row
// (empty texts for a missing half). pairing false: a second-file column makes
// a row of its own instead of completing the selected one.
TESS_C_EXPORT bool CreateColReform(bool pairing, int count1, const char* columnLine1, const char* row1, int count2,
                                   const char* columnLine2, const char* row2, QuesmerStringList** columns1,
                                   QuesmerStringList** names1, QuesmerStringList** columns2,
                                   QuesmerStringList** names2);

// Output columns built from a file's columns (kind 0, grey) or new (kind 1,
// only with kinds non-null). column1..3 non-null: that result column is
// editable (column 3 exists only then); a non-null list in *column1 or
// *column2 on entry gives the title in element 0; *column3 on entry: title,
// new row's text (default "6"), file row's text (default ""), and "0" in
// element 3 to lock column 3 of file rows. On OK: number list = kinds, string
// lists 1 to 3 = the three columns.
TESS_C_EXPORT bool CreateColAdd(int count, const char* columnLine, const char* row, QuesmerNumberList** kinds,
                                QuesmerStringList** column1, QuesmerStringList** column2,
                                QuesmerStringList** column3);

// Paths gathered from file dialogs, a list file, a folder or a whole folder
// tree; on OK string list 1 holds the "Selected" ones in order.
TESS_C_EXPORT bool CreateStrSelect(const char* prompt, QuesmerStringList** result);

// A table of three string columns. Column text: "<mode> <title> <value per
// row>[\n<choices>]", words split at space, CR and TAB only; null gives an
// untitled read-only column. Modes: 0 read-only, 1 free text, 2 a choice or
// typed text, 3 a choice only. rowsEditable: the table's context menu adds,
// loads (from a data file, asked with CreatFileOpen), deletes and clears
// rows. On OK string lists 1 to 3 hold the three columns.
TESS_C_EXPORT bool CreateStrMap(bool rowsEditable, char* column1, char* column2, char* column3, const char* prompt,
                                QuesmerStringList** result1, QuesmerStringList** result2,
                                QuesmerStringList** result3);

// The function-call tool: asks for a library and a function name and calls
// the function with no arguments. A bare library name is loaded from the
// program's folder; a full path only when picked with Browse. The library
// stays loaded.
TESS_C_EXPORT void DllUser();

using CreateColSelectFn = bool (*)(int, const char*, const char*, char*, char*, char*, char*);
using CreateColSelectSizedFn = bool (*)(int, const char*, const char*, char*, char*, char*, char*, int64_t);
using CreateColReformFn = bool (*)(bool, int, const char*, const char*, int, const char*, const char*,
                                   QuesmerStringList**, QuesmerStringList**, QuesmerStringList**,
                                   QuesmerStringList**);
using CreateColAddFn = bool (*)(int, const char*, const char*, QuesmerNumberList**, QuesmerStringList**,
                                QuesmerStringList**, QuesmerStringList**);
using CreateStrSelectFn = bool (*)(const char*, QuesmerStringList**);
using CreateStrMapFn = bool (*)(bool, char*, char*, char*, const char*, QuesmerStringList**, QuesmerStringList**,
                                QuesmerStringList**);
using DllUserFn = void (*)();

// ---------------------------------------------------------------- parameter dialogs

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
