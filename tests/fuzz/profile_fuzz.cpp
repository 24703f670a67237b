// Settings files over any bytes: values read, then a key written and read
// back; every other line stays where it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_files.h"
#include "libs/platform/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file =
        tess_test::writeFile(fuzz::scratchFolder(), "Brackwell.ini", std::string(reinterpret_cast<const char*>(data), size));
    plat::GetPrivateProfileString("Drift", "Path", "", file);
    plat::GetPrivateProfileInt("Drift", "Com1", 0, file);
    if (!plat::WritePrivateProfileString("Drift", "Com2", std::string("7.5"), file)) std::abort();
    if (plat::GetPrivateProfileString("Drift", "Com2", "", file) != "7.5") std::abort();
    plat::WritePrivateProfileString("Drift", "Path", std::nullopt, file);
    return 0;
}
