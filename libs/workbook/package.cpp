#include "libs/workbook/package.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "libs/workbook/texts.h"

namespace wb {

void fail(const std::string& path, const std::string& what) { throw Error(path + ": " + what); }

namespace {

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

Package::Package(const std::string& path, const Limits& limits) : m_path(path), m_limits(limits) {
    int code = 0;
    m_zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!m_zip) fail(path, std::string(kOpenFailedText) + " (" + zipErrorText(code) + ")");
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name) continue;
        // A name stored twice names its first entry.
        if (m_index.emplace(name, static_cast<uint64_t>(i)).second) m_order.push_back(name);
    }
}

Package::~Package() {
    if (m_zip) zip_discard(m_zip);
}

bool Package::has(const std::string& name) const {
    if (m_removed.count(name)) return false;
    return m_changed.count(name) || m_index.count(name);
}

std::string Package::read(const std::string& name) {
    if (m_removed.count(name)) fail(m_path, std::string(kDamagedText) + " (" + name + " missing)");
    if (auto it = m_changed.find(name); it != m_changed.end()) return it->second;
    auto it = m_index.find(name);
    if (it == m_index.end()) fail(m_path, std::string(kDamagedText) + " (" + name + " missing)");

    // A part is refused as soon as it says, or shows while it inflates, that
    // it is larger than the limits allow: its declared size first, then the
    // bytes as they come. The buffer never grows past the part limit, so a
    // small file that inflates without end costs no more than the limit.
    const auto tooLarge = [&] { fail(m_path, std::string(kTooLargeText) + " (" + name + ")"); };
    const int64_t partLimit = std::max<int64_t>(m_limits.maxPartBytes, 0);
    zip_stat_t st;
    zip_stat_init(&st);
    std::string bytes;
    if (zip_stat_index(m_zip, it->second, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
        if (st.size > static_cast<zip_uint64_t>(partLimit) ||
            st.size > static_cast<zip_uint64_t>(std::max<int64_t>(m_limits.maxTotalBytes - m_readTotal, 0)))
            tooLarge();
        // Only a first share is taken on the header's word; the rest comes
        // as the bytes do.
        bytes.reserve(static_cast<size_t>(std::min<zip_uint64_t>(st.size, zip_uint64_t(1) << 26)));
    }
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(m_zip, it->second, 0), &zip_fclose);
    if (!file) fail(m_path, std::string(kDamagedText) + " (" + name + ": " + zip_strerror(m_zip) + ")");
    char chunk[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
        if (got < 0) fail(m_path, std::string(kDamagedText) + " (" + name + ": " + zip_file_strerror(file.get()) + ")");
        if (got == 0) break;
        const int64_t size = static_cast<int64_t>(bytes.size()) + got;
        if (size > partLimit || m_readTotal + got > m_limits.maxTotalBytes) tooLarge();
        if (static_cast<size_t>(size) > bytes.capacity()) {
            const int64_t doubled = 2 * static_cast<int64_t>(bytes.capacity());
            bytes.reserve(static_cast<size_t>(std::min(std::max(size, doubled), partLimit)));
        }
        bytes.append(chunk, static_cast<size_t>(got));
        m_readTotal += got;
    }
    return bytes;
}

void Package::put(const std::string& name, std::string bytes) {
    m_removed.erase(name);
    if (!m_index.count(name) && !m_changed.count(name)) m_order.push_back(name);
    m_changed[name] = std::move(bytes);
}

void Package::remove(const std::string& name) {
    m_changed.erase(name);
    if (m_index.count(name)) m_removed[name] = true;
    else m_order.erase(std::remove(m_order.begin(), m_order.end(), name), m_order.end());
}

void Package::writeTo(const std::string& path) const {
    int code = 0;
    zip_t* out = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!out) fail(path, std::string(kSaveFailedText) + " (" + zipErrorText(code) + ")");
    auto abandon = [&](const std::string& what) {
        const std::string text = what + ": " + zip_strerror(out);
        zip_discard(out);
        fail(path, std::string(kSaveFailedText) + " (" + text + ")");
    };
    for (const std::string& name : m_order) {
        if (m_removed.count(name)) continue;
        zip_source_t* source = nullptr;
        auto changed = m_changed.find(name);
        if (changed != m_changed.end()) {
            source = zip_source_buffer(out, changed->second.data(), changed->second.size(), 0);
        } else {
            // The whole entry from offset 0: copied as stored, not inflated.
            source = zip_source_zip(out, m_zip, m_index.at(name), 0, 0, -1);
        }
        if (!source) abandon(name);
        const zip_int64_t index = zip_file_add(out, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            abandon(name);
        }
        if (changed != m_changed.end() &&
            zip_set_file_compression(out, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) != 0)
            abandon(name);
    }
    // libzip writes a temporary file beside path and renames it at the end,
    // so a failure leaves path as it was.
    if (zip_close(out) != 0) abandon("close");
}

}  // namespace wb
