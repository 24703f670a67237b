// Matrix text over any bytes: parsed with the usual and with odd separators,
// then written back as text and read again.
#include <cstdint>
#include <string>

#include "libs/matrix/matrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CMatrix m(text.c_str(), " ,", ";\r\n");
    CMatrix other(text.c_str(), "e", "1");
    const std::string printed = m.ToString(6, " ", ";", false);
    CMatrix back(printed.c_str(), " ", ";");
    if (back.GetRow() != m.GetRow() || back.GetCol() != m.GetCol()) __builtin_trap();
    return 0;
}
