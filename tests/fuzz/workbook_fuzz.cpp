// Workbooks from any bytes: opened, every sheet read, its rows reordered,
// deleted and copied, cells moved sideways, and saved into a scratch
// folder. A file that is no workbook fails with the layer's error; nothing
// may crash, hang on a few kilobytes or take memory beyond the limits.
//
// An input that is a zip package is opened as it is. Any other input is the
// text of four parts separated by NUL bytes (the sheet, its notes, the
// drawing of their boxes, its table), put into a package whose other parts
// are fixed, so that mutations reach the XML instead of breaking the zip.
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_files.h"
#include "libs/workbook/workbook.h"

namespace {

constexpr char kTypes[] =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
    "ContentType=\"application/xml\"/><Default Extension=\"vml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.vmlDrawing\"/></Types>";
constexpr char kRootRels[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
constexpr char kWorkbook[] =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"A\" "
    "sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"B\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>";
constexpr char kWorkbookRels[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet2.xml\"/></Relationships>";
constexpr char kSheetRels[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments\" "
    "Target=\"../comments1.xml\"/><Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/vmlDrawing\" "
    "Target=\"../drawings/vmlDrawing1.vml\"/><Relationship Id=\"rId3\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/table\" "
    "Target=\"../tables/table1.xml\"/><Relationship Id=\"rId4\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" "
    "Target=\"https://example.com/\" TargetMode=\"External\"/></Relationships>";

// The package for a parts input, written to the scratch folder.
std::string packageOf(std::string_view input) {
    std::vector<std::string_view> parts;
    for (size_t at = 0; parts.size() < 4;) {
        const size_t end = std::min(input.find('\0', at), input.size());
        parts.push_back(input.substr(std::min(at, input.size()), end - std::min(at, input.size())));
        at = end + 1;
    }
    const std::string path = fuzz::scratchFolder() + "/in.xlsx";
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) std::abort();
    auto add = [&](const char* name, std::string_view bytes) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name, source, 0) < 0) std::abort();
    };
    add("[Content_Types].xml", kTypes);
    add("_rels/.rels", kRootRels);
    add("xl/workbook.xml", kWorkbook);
    add("xl/_rels/workbook.xml.rels", kWorkbookRels);
    add("xl/worksheets/sheet1.xml", parts[0]);
    add("xl/worksheets/sheet2.xml", parts[0]);
    add("xl/worksheets/_rels/sheet1.xml.rels", kSheetRels);
    add("xl/comments1.xml", parts[1]);
    add("xl/drawings/vmlDrawing1.vml", parts[2]);
    add("xl/tables/table1.xml", parts[3]);
    if (zip_close(zip) != 0) std::abort();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::MemoryFile file(data, size);
    const std::string path = bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4) ? file.path() : packageOf(bytes);
    wb::Limits limits;
    limits.maxPartBytes = int64_t(1) << 24;
    limits.maxTotalBytes = int64_t(1) << 26;
    limits.maxCells = 200000;
    try {
        auto book = wb::Workbook::open(path, limits);
        for (int64_t k = 1; k <= std::min<int64_t>(book->sheetCount(), 3); ++k) {
            wb::Sheet& s = book->sheet(k);
            const wb::Area used = s.usedRange();
            // A corner of the used range, whatever extent it claims.
            const int64_t rows = std::min<int64_t>(used.rows(), 40), columns = std::min<int64_t>(used.columns(), 10);
            for (int64_t r = used.firstRow; r < used.firstRow + rows; ++r)
                for (int64_t c = used.firstColumn; c < used.firstColumn + columns; ++c) {
                    s.text(r, c);
                    s.noteText(r, c);
                    s.linkTarget(r, c);
                }
            std::vector<int64_t> order(static_cast<size_t>(rows));
            std::iota(order.rbegin(), order.rend(), int64_t(0));
            s.reorderRows(used.firstRow, order);
            s.copyRowsTo(used.firstRow, std::min<int64_t>(rows, 3), s, std::min(used.lastRow + 1, wb::kMaxRows - 3));
            s.insertCellsRight(used.firstRow, used.firstColumn, 1);
            s.deleteCellsLeft(used.firstRow, used.firstColumn, 2);
            s.deleteCellsUp(used.firstRow, used.firstColumn, 1);
            s.deleteRows(used.firstRow, 1);
            if (k > 1)
                s.copyTo({used.firstRow, used.firstColumn, used.firstRow + rows - 1, used.firstColumn + columns - 1},
                         book->sheet(1), 1, 1);
        }
        book->saveAs(fuzz::scratchFolder() + "/out.xlsx");
    } catch (const wb::Error&) {
    }
    return 0;
}
