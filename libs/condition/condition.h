#pragma once
// Sieveron ("Sieveron.dll"): the process-wide row condition and value
// condition, loaded by name and bound by export name:
//
//   LibHolder sieveron("Sieveron.dll");
//   auto needDlg = sieveron.find<NeedDlgFn>("Fun_NeedDlg");
//   auto isNeed = sieveron.find<IsNeedFn>("Fun_IsNeed");
//   if (!needDlg || !isNeed) { /* "内存映射读取失败!" */ }
//   if (!needDlg(reader->GetColumnLine())) return false;   // Cancel
//   const int64_t rows = reader->GetRowCount();
//   reader->MoveFirst();
//   int64_t r = 1;
//   do { if (isNeed(r, reader->GetLine(), rows)) ...; ++r; } while (reader->MoveNext());
//
// One condition of each sort per process: a successful dialog replaces it,
// every test reads it. Only Sieveron's own commands release the expression
// binding (Fun_FreeNeedDlg); other callers leave the condition set. Row
// numbers are 1-based among the data rows; row numbers and counts are 64-bit
// (use these types, not int, when binding). GUI thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/tess_export.h"

extern "C" {

// Runs the condition dialog over the columns of columnLine (the reader's
// GetColumnLine). True on OK with the new condition taken; false on Cancel
// (condition unchanged) or after a failure the dialog reported.
TESS_C_EXPORT bool Fun_NeedDlg(const char* columnLine);

// Tests one data row: its number, its text without the line end (GetLine),
// and the file's data-row count (read only by the row-number kinds).
TESS_C_EXPORT bool Fun_IsNeed(int64_t rowNumber, const char* rowText, int64_t rowCount);

// The same test on a row already split: columns[k-1] is column k, each up to
// its first NUL. The whole-row switch is ignored, an empty single cell fails
// the first-character tests, and an expression sees the first field of every
// cell (or 0) followed by a blank.
TESS_C_EXPORT bool Fun_IsNeedEx(int64_t rowNumber, const std::vector<std::string>& columns, int64_t rowCount);

// Releases the expression library; the rest of the condition stays, and an
// expression condition then lets no row pass until the next Fun_NeedDlg.
TESS_C_EXPORT void Fun_FreeNeedDlg();

// Column, second column and expression text of the active row condition.
// The text is valid until the condition changes.
TESS_C_EXPORT int Fun_NeedParmGetCol1();
TESS_C_EXPORT int Fun_NeedParmGetCol2();
TESS_C_EXPORT const char* Fun_NeedParmGetExp();

// Re-targets the active condition: replaces its column, second column and
// expression (null reads as ""); kind, numbers, switches, text and intervals
// stay.
TESS_C_EXPORT void Fun_NeedParmSet(int column, int secondColumn, const char* expression);

// Runs the value-condition dialog. True on OK with the condition taken.
TESS_C_EXPORT bool Fun_NeedResultDlg();

// Tests a computed value against the value condition.
TESS_C_EXPORT bool Fun_IsNeedResult(double value);

// The commands of 编辑 > 行提取 (no result; each reports for itself):
// 条件提取 with its one-column dialog, the same with the full condition,
// 多量提取 (one file per run of passing rows), the file cut at every
// passing row, 文件提取 for one file or a file set, and 添加提取标志.
TESS_C_EXPORT void Fun_Sieveron(const char* path);
TESS_C_EXPORT void Fun_SieveronEx(const char* path);
TESS_C_EXPORT void Fun_MutiNeed(const char* path);
TESS_C_EXPORT void Fun_CutNeed(const char* path);
TESS_C_EXPORT void Fun_BatchNeed();
TESS_C_EXPORT void Fun_NeedTag();

}  // extern "C"

using NeedDlgFn = bool (*)(const char* columnLine);
using IsNeedFn = bool (*)(int64_t rowNumber, const char* rowText, int64_t rowCount);
using IsNeedExFn = bool (*)(int64_t rowNumber, const std::vector<std::string>& columns, int64_t rowCount);
using FreeNeedDlgFn = void (*)();
using NeedParmGetColFn = int (*)();
using NeedParmGetExpFn = const char* (*)();
using NeedParmSetFn = void (*)(int column, int secondColumn, const char* expression);
using NeedResultDlgFn = bool (*)();
using IsNeedResultFn = bool (*)(double value);
