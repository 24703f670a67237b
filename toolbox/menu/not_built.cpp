// The operations whose commands are not built yet. Each line makes its name
// one more name of the stub below, which answers as the host does for a
// command whose library is missing; when an operation is built, its line goes.
#include "libs/common/command.h"
#include "libs/platform/message_box.h"
#include "toolbox/menu/not_built.h"
#include "toolbox/operations.h"

extern "C" {

void brackwell_not_built() { plat::MessageBox(tess::kLoadFailedText); }
void brackwell_not_built_plot(IFigure*) { brackwell_not_built(); }

}  // extern "C"

#define NOT_BUILT(name) extern "C" void name() __attribute__((alias("brackwell_not_built")));
#define NOT_BUILT_PLOT(name) extern "C" void name(IFigure*) __attribute__((alias("brackwell_not_built_plot")));

// Plots.

// Computation and statistics.

// File management and binary decoding.
