#pragma once
// The plot and statistics exports of Lumaret. Each stands alone: it takes the
// data file's path and its own arguments, reads the file anew and leaves a
// chart window or a statistics window open behind it, so the column view and
// any other caller reach them by name:
//
//   LibHolder* lumaret = new LibHolder("Lumaret.dll");   // kept: its windows outlive the call
//   auto plot = lumaret->find<lumaret::ColumnCommandFn>("Fun_SimplePlot");
//   plot(path, 3);
//
// Columns count from 1; column 0 is the data row number. A failure is said
// in a message box and the bool exports return false.
#include "libs/common/tess_export.h"

extern "C" {

// Statistics windows of a column, of its first differences and of the
// residuals of its linear interpolation.
TESS_C_EXPORT bool Fun_Statistic(const char* path, int column);
TESS_C_EXPORT bool Fun_DiffStatic(const char* path, int column);
TESS_C_EXPORT void Fun_LineErroStatic(const char* path, int column);

// Chart windows of a column: its values against the row number, its
// differences against the previous value or the row, its runs of equal
// values (each then says "共计%ld组"), its values against a time axis the user
// sets (false also on Cancel).
TESS_C_EXPORT bool Fun_SimplePlot(const char* path, int column);
TESS_C_EXPORT bool Fun_DiffPlot(const char* path, int column);
TESS_C_EXPORT void Fun_CntDiffPlot(const char* path, int column);
TESS_C_EXPORT void Fun_StepPlot(const char* path, int column);
TESS_C_EXPORT void Fun_CntStepPlot(const char* path, int column);
TESS_C_EXPORT bool Fun_TimePlot(const char* path, int column);

// The edit plot's window for a column (combination -1) or a combination of
// two (0 "X+Y" .. 5 "Muti"; expression: of "ELSE" and "Muti", may be null).
TESS_C_EXPORT void Fun_EditPlot(const char* path, int columnA, int columnB, int combination, const char* expression);

// Y against X, and the statistics and fits of the pair; mode 0 the two
// columns, 1 the two expressions in X and Y, 2 the two expressions over any
// columns (expressions may be null in mode 0).
TESS_C_EXPORT bool Fun_XYPlot(const char* path, int columnA, int columnB, int mode, const char* xExpression,
                              const char* yExpression);
TESS_C_EXPORT bool Fun_XYStatic(const char* path, int columnA, int columnB, int mode, const char* xExpression,
                                const char* yExpression);

// How a column spreads: the deviation of block means against the block
// length; the column in a band of k deviations about its mean (k asked);
// its histogram as a density (the group count asked). Each opens a chart
// window.
TESS_C_EXPORT void Fun_SmoothStdPlot(const char* path, int column);
TESS_C_EXPORT void Fun_StdRange(const char* path, int column);
TESS_C_EXPORT void Fun_Distribute(const char* path, int column);

// The amplitude spectrum of a column sampled at a rate the user gives.
TESS_C_EXPORT void Fun_FFT(const char* path, int column);

// The column view of a data file: a modeless window that runs every export
// above on the columns it shows. False after "打开文件失败!" when the file
// cannot be read; the window outlives the call, so Lumaret must stay loaded.
TESS_C_EXPORT bool Fun_Lumaret(const char* path);

}  // extern "C"

namespace lumaret {

// The shapes callers bind the exports with.
using ColumnCommandFn = bool (*)(const char* path, int column);
using ColumnProcedureFn = void (*)(const char* path, int column);
using EditPlotFn = void (*)(const char* path, int columnA, int columnB, int combination, const char* expression);
using XYCommandFn = bool (*)(const char* path, int columnA, int columnB, int mode, const char* xExpression,
                             const char* yExpression);
using ColumnViewFn = bool (*)(const char* path);

}  // namespace lumaret
