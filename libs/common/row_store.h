#pragma once
// Data rows held in memory by the commands that write them in another order
// than they read them (sorts, reversals, the groups of the toolbox): kept in
// large blocks instead of one allocation per row, since a file of ten
// million rows would otherwise be ten million strings.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "libs/common/output.h"
#include "libs/common/tess_export.h"

namespace tess {

class TESS_EXPORT RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore();

    // Keeps a copy of the row's bytes, with the "\r\n" it is written with,
    // so rows go to the output straight from here.
    void add(std::string_view text);
    int64_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // Row i without its line end.
    std::string_view operator[](int64_t i) const { return {slot(i).text, slot(i).length}; }
    // Row i with its line end.
    std::string_view line(int64_t i) const { return {slot(i).text, slot(i).length + 2}; }

    // Forgets every row and keeps the first block and index chunk for the
    // next ones: a command that holds one group at a time fills it again
    // without asking the system for memory per group.
    void clear();

    // Written in another order than read, rows come from all over memory:
    // asking for them a little ahead hides most of the wait.
    void prefetchEntry(int64_t i) const { __builtin_prefetch(&slot(i)); }
    void prefetchText(int64_t i) const { __builtin_prefetch(slot(i).text); }

private:
    struct Block {
        explicit Block(size_t want);
        Block(Block&& o) noexcept : data(o.data), size(o.size) { o.data = nullptr; }
        Block(const Block&) = delete;
        ~Block();
        char* data;
        size_t size;
    };
    // Where each row is, in chunks: one growing array would copy itself over
    // and over on the way to ten million rows.
    struct Row {
        const char* text;
        size_t length;
    };
    static constexpr int kIndexShift = 20;
    static constexpr int64_t kIndexChunk = int64_t(1) << kIndexShift;
    Row& slot(int64_t i) const { return m_index[static_cast<size_t>(i >> kIndexShift)][i & (kIndexChunk - 1)]; }

    std::vector<Block> m_blocks;
    std::vector<std::unique_ptr<Row[]>> m_index;
    int64_t m_count = 0;
    char* m_next = nullptr;
    size_t m_free = 0;
};

// Writes the rows order names, each with its line end, in that order.
// Returns false when a write failed.
TESS_EXPORT bool writeRowsInOrder(OutputFile& out, const RowStore& rows, std::span<const int64_t> order);

}  // namespace tess
