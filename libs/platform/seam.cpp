/*
 * Holds one process-wide driver pointer, not owned, that callers install and fetch.
 */
#include "libs/platform/seam.h"

namespace plat {

namespace {
UiDriver* g_driver = nullptr;
}

UiDriver::~UiDriver() = default;

void SetUiDriver(UiDriver* driver) { g_driver = driver; }

UiDriver* GetUiDriver() { return g_driver; }

}  // namespace plat
