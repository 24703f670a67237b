#pragma once
// The stub every operation not built yet stands for (see not_built.cpp): a
// command whose operation is one of these shows "内存映射读取失败!" and does
// nothing else.
#include "chart/ifigure.h"

extern "C" {
void brackwell_not_built();
void brackwell_not_built_plot(IFigure* graph);
}
