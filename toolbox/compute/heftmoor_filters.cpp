/*
 * Binds the filter factories of Heftmoor, reads filter coefficients from a data file, and writes
 * rows whose appended values depend on later rows. For that last part two readers walk the same
 * input: one supplies the rows being written, the other runs ahead and supplies the filter. The
 * caller's feed and append callbacks share the filter objects between them.
 */
#include "toolbox/compute/heftmoor_filters.h"

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/ahead_feeder.h"
#include "toolbox/compute/column_picks.h"

namespace brackwell {
namespace {

template <typename Fn>
Fn bindHeftmoor(const Operation& op, const char* exportName) {
    // Held for good: the objects a run makes live on Heftmoor's heap.
    auto fn = keptLibraryExportAs<Fn>("Heftmoor.dll", exportName);
    // The null pointer is still returned after the message, so callers must test it before
    // calling.
    if (!fn) op.fail(kHeftmoorMissingText);
    return fn;
}

}  // namespace

CreateFIRFn bindCreateFir(const Operation& op) { return bindHeftmoor<CreateFIRFn>(op, "CreateFIR"); }

CreateGravFn bindCreateGrav(const Operation& op) { return bindHeftmoor<CreateGravFn>(op, "CreateGrav"); }

bool readCoefficientFile(const Operation& op, const std::string& path, int64_t column,
                         std::vector<double>& coefficients) {
    ReaderHolder<IDataReader> reader(op.newReader());
    if (!reader || !reader->Open(path.c_str())) {
        op.fail(op.texts().openFailed);
        return false;
    }
    // Cleared after the open has succeeded: a failed open leaves the caller's coefficients as they
    // were, while a file without rows gives an empty list and true.
    coefficients.clear();
    const int field = fieldIndex(column);
    if (reader->MoveFirst()) {
        do {
            reader->SplitLine();
            coefficients.push_back(tess::toDouble(reader->GetField(field)));
        } while (reader->MoveNext());
    }
    return true;
}

bool writeRowsFedAhead(const Operation& op, Input& in, const std::string& outputPath, std::string_view names,
                       int64_t k, const std::function<void(IDataReader& ahead)>& feed,
                       const std::function<void(std::string& line)>& append) {
    ReaderHolder<IDataReader> ahead(op.newReader());
    // Opened before the output is created, so a failure here leaves no output behind.
    if (!ahead || !ahead->Open(in.path.c_str())) {
        op.fail(op.texts().openFailed);
        return false;
    }
    tess::OutputFile out;
    if (!op.createOutput(out, outputPath, {in.path})) return false;
    out.write(extendedHeader(in.reader, names));
    tess::AheadFeeder feeder(*ahead.get());
    // With k = 2 and five rows, rows 1 and 2 are fed here; the loop then feeds 3, 4, 5, 5, 5 while
    // writing rows 1 to 5.
    feeder.preRoll(k, feed);
    IDataReader& rows = in.reader;
    std::string line;
    if (rows.MoveFirst()) {
        do {
            // Feeding comes before append, so the appended values already include the row k ahead.
            feed(feeder.next());
            line.assign(lineBytes(rows));
            append(line);
            line += "\r\n";
            out.write(line);
        } while (rows.MoveNext() && !out.failed());
    }
    return op.closeOutput(out);
}

}  // namespace brackwell
