/*
 * Gathers rows by bucket number and keeps their order of arrival within each bucket. Added rows
 * collect in one memory block with a record apiece; when the budget would be passed, a spill sorts
 * the records, writes the rows bucket by bucket to a temporary file and empties the memory. The
 * final walk maps that file and merges its chunks with the rows still in memory. Adding has to be
 * over by then, since the walk closes the temporary file for writing and reorders the records.
 */
#include "toolbox/rowcol/row_buckets.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace brackwell {

// The temporary file: written through an output file, read back through a
// second descriptor opened before the name was removed, so nothing is left
// behind however the operation ends.
struct RowBuckets::Spill {
    tess::OutputFile out;
    int readFd = -1;
    ~Spill() {
        if (readFd >= 0) ::close(readFd);
    }
};

bool RowBuckets::inBucketOrder(const Record& a, const Record& b) {
    return a.bucket < b.bucket || (a.bucket == b.bucket && a.offset < b.offset);
}

RowBuckets::RowBuckets(const std::string& besidePath, size_t budget) : m_budget(budget) {
    const size_t slash = besidePath.rfind('/');
    // The slash is kept so that a file name can be appended directly.
    m_tempFolder = slash == std::string::npos ? std::string("./") : besidePath.substr(0, slash + 1);
}

RowBuckets::~RowBuckets() = default;

bool RowBuckets::add(int64_t bucket, std::string_view row) {
    if (m_failed) return false;
    const size_t need = row.size() + 2;
    // The budget covers the records as well as the bytes. With nothing held there is nothing to
    // spill, so a row larger than the whole budget is still taken.
    if (!m_records.empty() && m_rows.size() + need + (m_records.size() + 1) * sizeof(Record) > m_budget && !spill()) {
        m_failed = true;
        return false;
    }
    if (m_rows.capacity() == 0) m_rows.reserve(std::min(m_budget, size_t(64) << 20));
    m_records.push_back({bucket, m_rows.size(), need});
    m_rows.append(row);
    m_rows.append("\r\n");
    return true;
}

bool RowBuckets::spill() {
    if (!m_spill) {
        auto spill = std::make_unique<Spill>();
        // mkstemp overwrites the six X in place, so name then holds the real path for the calls
        // below.
        std::string name = m_tempFolder + ".tess_buckets_XXXXXX";
        const int fd = ::mkstemp(name.data());
        if (fd < 0) return false;
        ::close(fd);
        const bool made = spill->out.create(name);
        spill->readFd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        ::unlink(name.c_str());
        if (!made || spill->readFd < 0) return false;
        // Kept only once both descriptors work, so the walk never meets a half-made file.
        m_spill = std::move(spill);
    }
    std::sort(m_records.begin(), m_records.end(), inBucketOrder);
    tess::OutputFile& out = m_spill->out;
    for (size_t i = 0; i < m_records.size();) {
        // A chunk starts at the file's present size, so this must be read before its rows are
        // written. Three rows of 10 bytes for buckets 2, 1, 2 in an empty file give bucket 1 at 0
        // with length 10 and bucket 2 at 10 with length 20.
        Record chunk{m_records[i].bucket, static_cast<uint64_t>(out.size()), 0};
        for (; i < m_records.size() && m_records[i].bucket == chunk.bucket; ++i) {
            out.write(std::string_view(m_rows).substr(m_records[i].offset, m_records[i].length));
            chunk.length += m_records[i].length;
        }
        m_spilled.push_back(chunk);
    }
    m_rows.clear();
    m_records.clear();
    return !out.failed();
}

bool RowBuckets::forEachBucket(
    const std::function<bool(int64_t bucket, const std::vector<std::string_view>& pieces)>& each) {
    if (m_failed) return false;
    const char* spilled = nullptr;
    size_t mapped = 0;
    if (m_spill) {
        mapped = static_cast<size_t>(m_spill->out.size());
        if (!m_spill->out.close()) return false;
        // mmap refuses a length of zero.
        if (mapped > 0) {
            void* p = ::mmap(nullptr, mapped, PROT_READ, MAP_PRIVATE, m_spill->readFd, 0);
            if (p == MAP_FAILED) return false;
            ::madvise(p, mapped, MADV_SEQUENTIAL);
            spilled = static_cast<const char*>(p);
        }
    }
    std::sort(m_records.begin(), m_records.end(), inBucketOrder);
    // Later spills lie further on in the file, so ordering by offset within a bucket restores the
    // order of arrival across spills.
    std::sort(m_spilled.begin(), m_spilled.end(), inBucketOrder);

    bool ok = true;
    std::vector<std::string_view> pieces;
    // Adds a piece, joined to the one before when the bytes follow on.
    auto piece = [&](const char* at, uint64_t length) {
        if (!pieces.empty() && pieces.back().data() + pieces.back().size() == at)
            pieces.back() = std::string_view(pieces.back().data(), pieces.back().size() + length);
        else
            pieces.emplace_back(at, length);
    };
    size_t i = 0, j = 0;
    while (ok && (i < m_spilled.size() || j < m_records.size())) {
        // The lower of the two next bucket numbers. When both sides hold it, the file's chunks go
        // first, because spilled rows came before those still in memory.
        const int64_t bucket = i < m_spilled.size() && (j == m_records.size() || m_spilled[i].bucket <= m_records[j].bucket)
                                   ? m_spilled[i].bucket
                                   : m_records[j].bucket;
        pieces.clear();
        for (; i < m_spilled.size() && m_spilled[i].bucket == bucket; ++i)
            piece(spilled + m_spilled[i].offset, m_spilled[i].length);
        for (; j < m_records.size() && m_records[j].bucket == bucket; ++j)
            piece(m_rows.data() + m_records[j].offset, m_records[j].length);
        ok = each(bucket, pieces);
    }
    // The pieces point into this mapping, so it is released only after the last call of each.
    if (spilled) ::munmap(const_cast<char*>(spilled), mapped);
    return ok;
}

bool RowBuckets::writeAll(tess::OutputFile& out) {
    return forEachBucket([&](int64_t, const std::vector<std::string_view>& pieces) {
        for (std::string_view p : pieces) out.write(p);
        return !out.failed();
    });
}

}  // namespace brackwell
