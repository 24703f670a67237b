#pragma once
// 编码协议 > 二进制解析, 二进制制作 and 协议解析: binary record files turned
// into column text by a FieldList and back, and protocol frames found by
// their head bytes and decoded. Each walks a file set (a data file, or list
// files naming others) and writes one output per input.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolbox/files/binary/field_list.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kBinaryBreakDoneText[] = "文件解析完成!";
inline constexpr char kBinaryMakeDoneText[] = "二进制制作完成!";
inline constexpr char kProtocolBreakDoneText[] = "协议帧解析完成!";
inline constexpr char kHeadErrorText[] = "Head Error!";
// Said by all three when Quesmer has no string table.
inline constexpr char kFieldTableMissingText[] = "Load QuesmerDll Failed!";

// Which parts of a record file an operation reads or writes (模式).
enum class RecordParts : int64_t { All = 1, HeadOnly = 2, BodyOnly = 3 };

struct BinaryBreakParams {
    std::string path;          // a data file, or a list of them
    int64_t mode = 1;          // RecordParts; any other reads no head
    int64_t headLength = 0;    // bytes passed over before the body in mode 3
    bool headNames = true;     // head rows "<mark> <name>=<value>" (头部注释)
    bool nameRow = true;       // the body's names as a column-name row (附加帧头)
    FieldList head, body;
};

// Reads each input as bytes: head rows, the name row, a row per complete
// body record, into "<input>_BinBreak". op reports the failures (its
// operation "Fun_BinaryBreak").
bool runBinaryBreak(Operation& op, const BinaryBreakParams& params);

struct BinaryMakeParams {
    std::string path;
    int64_t mode = 1;
    FieldList head;  // field k from line k of the input, header lines counted
    FieldList body;  // each field's name is the column (0: the row number) that feeds it
};

// Writes each input's lines and data rows as binary into "<input>_BinMake".
bool runBinaryMake(Operation& op, const BinaryMakeParams& params);

struct ProtocolBreakParams {
    std::string path;
    std::string head;  // the frame head's bytes
    FieldList body;
    bool nameRow = true;
};

// One row per frame whose body record is complete, into "<input>_ProtBreak".
bool runProtocolBreak(Operation& op, const ProtocolBreakParams& params);

// The head table's rows as bytes, one row a byte: each exactly two
// hexadecimal digits of either case; nothing when any row is not.
std::optional<std::string> headBytesOf(const std::vector<std::string>& rows);

}  // namespace brackwell
