// A library under a plug-in's name that exports none of its commands.
#include "libs/common/tess_export.h"

TESS_C_EXPORT int FakeBareLibrary() { return 0; }
