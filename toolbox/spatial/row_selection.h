#pragma once
// The walk the selection operations share: every data row of an input, split,
// offered to a test, and the rows it keeps copied byte for byte.
#include "libs/common/output.h"
#include "libs/reader/data_reader.h"

namespace brackwell {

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
