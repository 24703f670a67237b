/*
 * Copies rows one after another into large mapped blocks and notes each one's address and length
 * in a chunked index, so a row number leads straight to its bytes. Rows are appended at one write
 * position in the newest block. The mapped bytes stay put when the vector of blocks grows, so
 * noted addresses hold until clear() or destruction.
 */
#include "libs/common/row_store.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace tess {
namespace {

constexpr size_t kBlockSize = size_t(32) << 20;

}  // namespace

// Memory mapped in large pages where the system offers them: filling
// gigabytes page by page costs more than reading the rows.
RowStore::Block::Block(size_t want) : size(want) {
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    ::madvise(p, size, MADV_HUGEPAGE);
    data = static_cast<char*>(p);
}

RowStore::Block::~Block() {
    if (data) ::munmap(data, size);
}

RowStore::~RowStore() = default;

void RowStore::add(std::string_view text) {
    const size_t length = text.size();
    const size_t need = length + 2;
    // A row never spans two blocks: the rest of the old one stays unused, and a row needing more
    // than 32 MiB gets a block of exactly its size.
    if (m_free < need) {
        m_blocks.emplace_back(std::max(kBlockSize, need));
        m_next = m_blocks.back().data;
        m_free = m_blocks.back().size;
    }
    std::memcpy(m_next, text.data(), length);
    m_next[length] = '\r';
    m_next[length + 1] = '\n';
    // A chunk is due at rows 0, 1048576, 2097152 and so on. After clear() row 0 finds the kept
    // chunk (0 against a size of 1), so none is added.
    if ((m_count & (kIndexChunk - 1)) == 0 && static_cast<size_t>(m_count >> kIndexShift) == m_index.size())
        m_index.push_back(std::make_unique_for_overwrite<Row[]>(kIndexChunk));
    slot(m_count++) = Row{m_next, length};
    m_next += need;
    m_free -= need;
}

void RowStore::clear() {
    m_count = 0;
    while (m_blocks.size() > 1) m_blocks.pop_back();
    while (m_index.size() > 1) m_index.pop_back();
    m_next = m_blocks.empty() ? nullptr : m_blocks.front().data;
    m_free = m_blocks.empty() ? 0 : m_blocks.front().size;
}

bool writeRowsInOrder(OutputFile& out, const RowStore& rows, std::span<const int64_t> order) {
    const size_t n = order.size();
    for (size_t i = 0; i < n; ++i) {
        // prefetchText reads the index entry itself, so that entry is asked for 16 rows earlier.
        if (i + 32 < n) rows.prefetchEntry(order[i + 32]);
        if (i + 16 < n) rows.prefetchText(order[i + 16]);
        out.write(rows.line(order[i]));
    }
    return !out.failed();
}

}  // namespace tess
