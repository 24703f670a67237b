/*
 * Turns picked entries into filtered columns of an output file. The pick list offers each source
 * column twice, the chosen numbers are decoded into a column and a delayed flag, and the run gives
 * each entry its own filter object. Entries, objects, columns and decimals are parallel lists
 * under one index, and the header names follow the same order.
 */
#include "toolbox/compute/fir_columns.h"

#include <algorithm>
#include <exception>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "toolbox/compute/heftmoor_filters.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {

// Names A and B give "A_Fil B_Fil A_FilD B_FilD ". firEntries relies on this order, the filtered
// half before the delayed half, to tell the two apart by number alone.
ColumnPick firPickList(const SourceColumns& source) {
    ColumnPick pick;
    pick.count = 2 * source.count;
    for (const char* suffix : {"_Fil ", "_FilD "})
        for (const std::string& name : source.names) pick.nameLine.append(name).append(suffix);
    if (!source.row.empty()) pick.row = source.row + " " + source.row;
    pick.names = true;
    return pick;
}

std::vector<FirEntry> firEntries(const ColumnPicks& picks, int64_t n) {
    std::vector<FirEntry> entries;
    for (size_t i = 0; i < picks.names.size(); ++i) {
        // With n = 5, a source of 3 is column 3 filtered and 7 is column 2 delayed. A name without
        // a source text gets column 0.
        const int64_t k = i < picks.sources.size() ? std::max<int64_t>(tess::toInteger(picks.sources[i]), 0) : 0;
        entries.push_back(FirEntry{picks.names[i], k <= n ? k : k - n, k > n});
    }
    return entries;
}

namespace {

// The filter the dialog's item stands for; false after op's
// "Open File Failed!" for a coefficient file that cannot be opened.
bool filterOfItem(const Operation& op, const FirParams& p, FilterChoice& filter) {
    filter = FilterChoice{};
    if (p.filterItem == 1) {
        filter.type = 1;
        return readCoefficientFile(op, p.coefficientPath, p.coefficientColumn, filter.coefficients);
    }
    if (p.filterItem == 2) {
        filter.type = 1;
        // A mean too long to hold is refused with the filters too short to use.
        const int64_t n = magnitude(p.count);
        // A count of 5 gives five coefficients of 0.2. A count of 0 and a failed allocation both
        // leave the list empty, and the refusal is left to SetCoeffs.
        try {
            filter.coefficients.assign(static_cast<size_t>(n), 1.0 / static_cast<double>(n));
        } catch (const std::exception&) {
            filter.coefficients.clear();
        }
        return true;
    }
    // Items 3 to 6 are the tables of types 2 to 5; the objects refuse any
    // other type.
    filter.type = static_cast<int>(std::clamp<int64_t>(p.filterItem - 1, -1, 6));
    // The clamp comes before the narrowing to int, so a huge item cannot wrap round onto a valid
    // type. Item 5 gives type 4.
    return true;
}

bool setCoefficients(IFirFilter& fir, const FilterChoice& filter) {
    return fir.SetCoeffs(filter.type, filter.given(), filter.givenCount());
}

}  // namespace

bool runFirProcess(const FirParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FIRProcess", feedback);
    if (!op.bindPenwold()) return false;
    CreateFIRFn create = bindCreateFir(op);
    if (!create) return false;
    FilterChoice filter;
    if (!filterOfItem(op, p, filter)) return false;

    std::deque<ReaderHolder<IFirFilter>> objects;
    int64_t k = 0;
    auto setFilter = [&](IFirFilter& fir) { return setCoefficients(fir, filter); };
    if (!makeFilterObjects(op, create, p.entries.size(), setFilter, objects, k)) return false;
    std::vector<int64_t> columns;
    std::string names;
    for (const FirEntry& e : p.entries) {
        columns.push_back(e.column);
        names.append(" ").append(e.name);
    }
    const size_t n = objects.size();

    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        // The objects are shared by all inputs, so each gets its coefficients again before the
        // first row of a file is pushed.
        for (ReaderHolder<IFirFilter>& fir : objects) {
            if (!setCoefficients(*fir.get(), filter)) {
                op.fail(kFilterRefusedText);
                return false;
            }
        }
        const std::vector<int64_t> decimals = firstRowDecimals(in.reader, columns);
        auto push = [&](IDataReader& b) {
            for (size_t i = 0; i < n; ++i) objects[i]->Push(fieldValue(b, fieldIndex(columns[i])));
        };
        auto append = [&](std::string& line) {
            for (size_t i = 0; i < n; ++i) {
                const IFirFilter& fir = *objects[i].get();
                appendValue(line, p.entries[i].delayed ? fir.GetDelayed() : fir.GetOutput(), decimals[i]);
            }
        };
        return writeRowsFedAhead(op, in, tess::outputPathFor(in.path, kFirSuffix), names, k, push, append);
    });
}

}  // namespace brackwell
