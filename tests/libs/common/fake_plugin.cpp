/*
 * Exports one function, Fun_Name, which hands back the text FAKE_NAME.
 */
#include "libs/common/tess_export.h"

TESS_C_EXPORT const char* Fun_Name() { return FAKE_NAME; }
