#pragma once
// 编码协议 > 转为ANSI编码 and 编码表, and 文件操作 > 新文件: text files written
// again in the ANSI code page (libs/common/codepage.h), tables of a code
// page's characters, and new data files of N rows computed from the row
// number.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kEncode2AscDoneText[] = "ASCii编码完成!";
inline constexpr char kCodeSheepDoneText[] = "编码表完成!";
inline constexpr char kNewFileDoneText[] = "生成新文件完成!";

struct Encode2AscParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;  // the one file, or a list of them
};

// Each input into "<input>_ASCii": UTF-16 and UTF-8 text (told by its mark
// or a scan of the whole file) in the ANSI code page, any other file copied.
// *replaced (when given) counts the characters the code page lacks, written
// as '?'.
bool runEncode2Asc(const Encode2AscParams& params, tess::Feedback& feedback, int64_t* replaced = nullptr);

// The completion text, with the count of characters written as '?' after it
// when there were any, so none is lost unsaid.
std::string encode2AscDoneText(int64_t replaced);

struct CodeSheepParams {
    std::string path;    // the file to write
    int64_t type = 1;    // 1 ASCII, 2 ANSI (the double-byte range), 3 UNICODE
    int64_t output = 1;  // 1 the characters only, 2 a table of codes and characters
};

bool runCodeSheep(const CodeSheepParams& params, tess::Feedback& feedback);

// One column of a new file.
struct NewColumn {
    std::string name;        // blanks removed, "None" when nothing is left
    std::string expression;  // X0 is the row number
    int64_t decimals = 0;
};

// The columns of the table (Name, Express, Point), one per row.
std::vector<NewColumn> newColumnsOf(const StringColumns& table);

struct NewFileParams {
    std::string path;  // the file to write
    int64_t rows = 0;
    std::vector<NewColumn> columns;
};

// The column-name row, then rows 1 to N of the columns' values.
bool runNewFile(const NewFileParams& params, tess::Feedback& feedback);

}  // namespace brackwell
