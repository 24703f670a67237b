#pragma once
// Rows sorted into numbered buckets in one pass, then handed out bucket after
// bucket, the rows of each in the order they came: the gathering of equal
// keys, the interleaving by a row gap and the one-file-per-group split read
// their input once this way, however many buckets there are. Rows are held in
// memory up to a budget; beyond it they go, bucket by bucket, to an unnamed
// temporary file beside a file the caller names (the output, where room for
// the output is needed anyway), and come back from there at the end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/output.h"

namespace brackwell {

class RowBuckets {
public:
    static constexpr size_t kDefaultBudget = size_t(256) << 20;

    // The temporary file goes into the folder of besidePath when the rows
    // outgrow budget bytes of memory.
    explicit RowBuckets(const std::string& besidePath, size_t budget = kDefaultBudget);
    ~RowBuckets();
    RowBuckets(const RowBuckets&) = delete;
    RowBuckets& operator=(const RowBuckets&) = delete;

    // The row's bytes, followed by "\r\n", into bucket (>= 0). False once the
    // temporary file could not be made or written; nothing is kept after that.
    bool add(int64_t bucket, std::string_view row);

    // Calls each(bucket, pieces) for every bucket that holds rows, in
    // increasing bucket order; the pieces are the bucket's bytes in order,
    // valid during the call. Stops at the first each that returns false.
    // False then, or when the rows held in the temporary file cannot be
    // read back.
    bool forEachBucket(const std::function<bool(int64_t bucket, const std::vector<std::string_view>& pieces)>& each);

    // Every bucket's rows into out, bucket 0 first. False when the rows
    // cannot be read back or a write failed.
    bool writeAll(tess::OutputFile& out);

private:
    struct Record {
        int64_t bucket;
        uint64_t offset;  // in the memory block, or in the temporary file once spilled
        uint64_t length;
    };
    // By bucket, and in the order the rows came within one: their offsets grow.
    static bool inBucketOrder(const Record& a, const Record& b);
    bool spill();

    std::string m_tempFolder;
    size_t m_budget;
    bool m_failed = false;
    std::string m_rows;              // rows in memory, with their line ends, as they came
    std::vector<Record> m_records;   // one per row in memory, as they came
    std::vector<Record> m_spilled;   // one per bucket and spill, each spill's in bucket order
    struct Spill;
    std::unique_ptr<Spill> m_spill;  // the temporary file, once rows went there
};

}  // namespace brackwell
