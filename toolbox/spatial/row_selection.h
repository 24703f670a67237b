#pragma once
// The walk the selection operations share: every data row of an input, split,
// offered to a test that reads its numbers, and the rows it keeps copied byte
// for byte.
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/data_reader.h"

namespace brackwell {

// The number in a column of the row last split, as atof reads it (0 for
// text that is no number).
inline double fieldNumber(IDataReader& reader, int column) { return tess::toDouble(reader.GetField(column)); }

// Writes each data row for which keep(reader) is true (the row split, so the
// test reads its fields) as its text and "\r\n", in file order. Stops early
// once a write has failed; closing the output reports it.
template <typename Keep>
void writeRowsWhere(IDataReader& reader, tess::OutputFile& out, Keep&& keep) {
    if (!reader.MoveFirst()) return;
    do {
        reader.SplitLine();
        if (keep(reader)) out.writeLine(lineBytes(reader));
    } while (!out.failed() && reader.MoveNext());
}

}  // namespace brackwell
