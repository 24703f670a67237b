#pragma once
// The zip package a workbook lives in: its parts read on demand within the
// size limits, changed parts kept in memory, and a new package written with
// every unchanged part copied as it was stored (no recompression).
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "libs/workbook/workbook.h"

typedef struct zip zip_t;

namespace wb {

class Package {
public:
    Package(const std::string& path, const Limits& limits);  // throws Error
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::string& path() const { return m_path; }
    // Names as they stand now (removed parts left out, added ones at the end).
    bool has(const std::string& name) const;
    // The part's bytes: a changed part as changed, otherwise inflated from
    // the file; throws when the part is missing, damaged or too large.
    std::string read(const std::string& name);
    void put(const std::string& name, std::string bytes);
    void remove(const std::string& name);

    // A new package at path holding the current parts in their order; the
    // file is written beside path and renamed over it at the end.
    void writeTo(const std::string& path) const;

private:
    std::string m_path;
    Limits m_limits;
    zip_t* m_zip = nullptr;
    int64_t m_readTotal = 0;
    std::vector<std::string> m_order;                   // every name ever present, in order
    std::unordered_map<std::string, uint64_t> m_index;  // name -> entry of the file
    std::map<std::string, std::string> m_changed;       // name -> new bytes
    std::map<std::string, bool> m_removed;
};

// "<path>: <what>": how the layer names a failure.
[[noreturn]] void fail(const std::string& path, const std::string& what);

}  // namespace wb
