/*
 * Turns two columns of a data file into a set of intervals. loadIntervalFile gets a reader from
 * Penwold and opens the path, readIntervals walks the rows, and boundOf converts one cell; a
 * failure is reported through the status in the result.
 */
#include "libs/condition/interval_file.h"

#include <climits>
#include <utility>
#include <vector>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/reader/data_reader.h"

namespace cond {
namespace {

double boundOf(IDataReader& reader, int64_t column) {
    // Beyond what the reader can index the column is missing, like any
    // column past the end of the row.
    if (column < 0 || column > INT_MAX) return 0;
    return tess::parseNumber(reader.GetField(static_cast<int>(column)), tess::NumberSyntax::Decimal).value;
}

}  // namespace

tess::IntervalSet readIntervals(IDataReader& reader, int64_t lowerColumn, int64_t upperColumn) {
    const int64_t rows = reader.GetRowCount();
    std::vector<std::pair<double, double>> bounds;
    // Leaves before the reserve below, where a negative count cast to size_t would ask for a huge
    // block.
    if (rows <= 0) return tess::IntervalSet();
    bounds.reserve(static_cast<size_t>(rows));
    if (reader.MoveFirst()) {
        do {
            reader.SplitLine();
            // The pair is stored before the count is compared, so with 3 rows MoveNext is called
            // twice and not again after the third.
            bounds.emplace_back(boundOf(reader, lowerColumn), boundOf(reader, upperColumn));
        } while (static_cast<int64_t>(bounds.size()) < rows && reader.MoveNext());
    }
    return tess::IntervalSet(std::move(bounds));
}

IntervalFileResult loadIntervalFile(const std::string& path, int64_t lowerColumn, int64_t upperColumn) {
    IntervalFileResult result;
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        result.status = IntervalFileStatus::NoReaderLibrary;
        return result;
    }
    // Destroyed before penwold, being declared after it, so the reader never outlives the library
    // hold.
    ReaderHolder<IDataReader> reader(create());
    if (!reader || !reader->Open(path.c_str())) {
        result.status = IntervalFileStatus::OpenFailed;
        return result;
    }
    result.intervals = readIntervals(*reader.get(), lowerColumn, upperColumn);
    // Intervals read in part would pass and fail rows the file does not.
    if (reader->ReadFailed()) {
        result.status = IntervalFileStatus::OpenFailed;
        result.intervals = tess::IntervalSet();
    }
    return result;
}

}  // namespace cond
