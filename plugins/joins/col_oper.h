#pragma once
// Column operations between two files (文件操作列) and expression columns over
// two files (列操作). Both walk the rows of file one and, beside each, the row
// with the same number in file two; both write file one with the computed
// columns appended ("_OperCol").
//
//   文件操作列  one new column per pair of columns (P[j] of file one, Q[j] of
//              file two): X+Y, X-Y, |X-Y|, sqrt(X^2+Y^2), or an expression
//              in which X and Y stand for the two values.
//   列操作      one new column per expression over X1, X2, ... (file one's row)
//              and Y1, Y2, ... (file two's row); X0 and Y0 are the row
//              numbers. Runs over one pair of files, or over the pairs that
//              two list files name.
//
// When file two has fewer rows, the later rows of file one take file two's
// last row again; a missing field (a column past a row's last field) counts
// as an empty value, which reads as 0. Both are counted and told to the user,
// since neither shows in the output.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/command.h"

namespace jessamond {

inline constexpr char kOperColSuffix[] = "_OperCol";

inline constexpr char kOpenFileOneFailedText[] = "打开文件一失败!";
inline constexpr char kOpenFileTwoFailedText[] = "打开文件二失败!";
inline constexpr char kPairCountText[] = "映射个数不对等!";
inline constexpr char kOpenSubFileOneFailedText[] = "打开子文件一失败!";
inline constexpr char kOpenSubFileTwoFailedText[] = "打开子文件二失败!";
inline constexpr char kOperExpressionErrorText[] = "表达式错误!";
// 文件操作列's completion text is the host's; 列操作 shows its own.
inline constexpr char kOperColDoneText[] = "文件操作列完成!";
inline constexpr char kOperColExDoneText[] = "列操作完成!";

// The items of the "操作" list, in this order; the index is the operation.
enum ColumnOperation : int {
    kOperAdd = 0,
    kOperSubtract = 1,
    kOperAbsDifference = 2,
    kOperHypot = 3,
    kOperExpression = 4,  // ELSE
};
inline constexpr const char* kOperationItems[] = {"X+Y", "X-Y", "|X-Y|", "sqrt(X^2+Y^2)", "ELSE"};
inline constexpr int kOperationCount = 5;

// What the output alone does not show.
struct RowNotes {
    int64_t rows = 0;              // rows written
    int64_t rowsOnLastOfTwo = 0;   // rows of file one past file two's last row
    int64_t rowsMissingFields = 0; // rows that read a field their row lacks
};

// The notes as separate sentences, in this order, for rows that need one:
// "N 行使用第二文件末行", "N 行缺少字段,按空值计". Empty when nothing to say.
std::vector<std::string> rowNoteLines(const RowNotes& notes);
// A completion text with the notes after it: "列操作完成! (3 行使用第二文件末行)".
std::string withRowNotes(const std::string& doneText, const RowNotes& notes);

// A column list as typed: numbers separated by blanks or tabs, each read as
// atoi reads it (a token that is not a number gives 0).
std::vector<int64_t> parseColumnList(std::string_view text);

// ---------------------------------------------------------------- 文件操作列

struct OperColParams {
    std::string pathOne;     // 文件一
    std::string pathTwo;     // 文件二
    std::string columnsOne;  // 运算列 of file one
    std::string columnsTwo;  // 运算列 of file two
    int operation = -1;      // index into kOperationItems; -1: none chosen
    std::string expression;  // for ELSE: X and Y (upper case) stand for the two values
};

struct OperColResult {
    bool ok = false;
    std::string outputPath;
    RowNotes notes;
};

// The whole command after its dialog: loads Penwold (and Morvath for ELSE),
// reports each failure once with its fixed text. An operation that is not one
// of the list is refused (false, nothing reported) before the output exists.
OperColResult runOperCol(const OperColParams& params, tess::Feedback& feedback);

// What "选择" shows of one file: read without the reader, header by the "%"
// mark. columnLine is the last leading "%" line (empty without a header),
// firstRow the line after the header; both without their CRs. False when the
// file cannot be opened.
struct MapSource {
    std::string columnLine;
    std::string firstRow;
};
bool readMapSource(const std::string& path, MapSource& source);

// One row of a mapping list per field of the first row (split at blanks and
// tabs): "Column<k>", the k-th name of the column line after its mark token
// ("" past the names), and the field.
struct MapRow {
    std::string column;
    std::string name;
    std::string row1;
};
std::vector<MapRow> mapRows(const MapSource& source);

// A row of the left mapping list as the mapping dialog returns it.
struct MapChoice {
    bool checked = false;
    int64_t paired = 0;  // column of file two; 0 when unpaired
};
// The two column lists the ticked rows give: " k" for row k (from 1) and
// " paired" for its partner, in row order.
void columnListsFromMap(const std::vector<MapChoice>& choices, std::string& columnsOne, std::string& columnsTwo);

// ---------------------------------------------------------------- 列操作

struct OperColExParams {
    std::string pathOne;                  // file one, or list file one
    std::string pathTwo;                  // file two, or list file two
    bool fileSet = false;                 // 文件集: the paths are list files
    std::vector<std::string> expressions; // in order; each adds a column
};

struct OperColExResult {
    bool ok = false;                   // every pass written ("列操作完成!" is due)
    std::vector<std::string> outputs;  // in pass order, also after a failure
    RowNotes notes;                    // summed over the passes
};

// The whole command after its dialog. Failures are reported once with their
// fixed texts; the outputs of earlier passes stay.
OperColExResult runOperColEx(const OperColExParams& params, tess::Feedback& feedback);

// The column list of "浏览": the column-name line without its leading "%"s,
// split at blanks and tabs, entries "k:name". Loads Penwold for the read;
// reports "内存映射读取失败!" or "打开文件失败!" and gives false.
bool operColExColumnItems(const std::string& path, std::vector<std::string>& items, tess::Feedback& feedback);

}  // namespace jessamond
