#pragma once
// Figure files: data files whose rows each describe one figure (a rectangle
// by two corners, a circle by its centre and radius, a segment, a line) in
// chosen columns, with a name in another. Every line after the header block
// is one figure: there are no separator rows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libs/reader/data_reader.h"

namespace brackwell {

struct FigureTable {
    std::vector<std::string> names;  // the name column's field text, per figure
    std::vector<double> values;      // per figure, atof of each chosen column in the order asked
    int64_t width = 0;               // values per figure

    int64_t size() const { return static_cast<int64_t>(names.size()); }
    const double* figure(int64_t i) const { return values.data() + i * width; }
};

// Reads an open figure file whole, from its first data row on. Column 0 is
// the row number, as everywhere.
FigureTable readFigureTable(IDataReader& reader, int nameColumn, const std::vector<int>& columns);

// The file of one figure of an input: the input's name with
// "_<ordinal>_<name>" put in by the output-name rule, the name made fit to be
// part of a file name first.
std::string figureOutputPath(const std::string& input, int64_t ordinal, std::string_view name);

}  // namespace brackwell
