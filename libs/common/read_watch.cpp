/*
 * Compares a running count of failed reads with a saved one, and deletes outputs by name.
 */
#include "libs/common/read_watch.h"

#include <filesystem>
#include <system_error>

namespace tess {

ReadWatch::ReadWatch() : m_penwold("Penwold.dll") {
    m_count = m_penwold.find<PenwoldReadFailuresFn>("Fun_ReadFailures");
    restart();
}

bool ReadWatch::failed() const { return m_count && m_count() != m_before; }

void ReadWatch::restart() { m_before = m_count ? m_count() : 0; }

void removeOutputFile(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link stays, and errors go to ec instead of
    // throwing.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
        std::filesystem::remove(path, ec);
}

}  // namespace tess
