/*
 * Loads the rows of a figure file into one flat table and builds the output name for a single
 * figure.
 */
#include "toolbox/spatial/figure_file.h"

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {

FigureTable readFigureTable(IDataReader& reader, int nameColumn, const std::vector<int>& columns) {
    FigureTable table;
    table.width = static_cast<int64_t>(columns.size());
    if (!reader.MoveFirst()) return table;
    do {
        reader.SplitLine();
        table.names.emplace_back(reader.GetField(nameColumn));
        // Values lie row after row without gaps, which figure(i) relies on: at width 4, figure 2
        // starts at index 8.
        for (int column : columns) table.values.push_back(fieldNumber(reader, column));
    } while (reader.MoveNext());
    return table;
}

std::string figureOutputPath(const std::string& input, int64_t ordinal, std::string_view name) {
    return tess::outputPathFor(input, tess::formatC("_%ld_%s", static_cast<long>(ordinal), fileNamePart(name).c_str()));
}

}  // namespace brackwell
