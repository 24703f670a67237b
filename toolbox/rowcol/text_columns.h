#pragma once
// Text column tools: 列符分解 (Fun_CharBreak), 位标志分解 (Fun_BitTagBreak),
// 列符添加 (Fun_CharAdd), 位置抽取字符 (Fun_CharPosMake), 列符替换
// (Fun_CharReplace) and 统一列宽 (Fun_SameWide). Each writes one output per
// data file, "<input>_<Suffix>", every line ended by "\r\n".
//
// Cut positions and lengths count bytes, as fixed-width records are laid
// out; separator sets work in characters (one UTF-8 sequence each); column
// widths count display columns (East Asian wide and fullwidth characters 2).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kCharBreakDoneText[] = "列符分解完成!";
inline constexpr char kBitTagBreakDoneText[] = "按位标志分解完成";
inline constexpr char kCharAddDoneText[] = "列符添加完成!";
inline constexpr char kCharPosMakeDoneText[] = "列符抽取完成!";
inline constexpr char kCharReplaceDoneText[] = "列符替换完成!";
inline constexpr char kSameWideDoneText[] = "统一列宽完成!";

// ------------------------------------------------------------ 列符分解

// The text a row is broken or cut from: one column's field, or the whole row.
struct TargetText {
    bool wholeRow = false;
    int64_t column = 1;
};

// What the measuring pass found over every data row of every input.
struct TargetExtent {
    int64_t minLength;  // bytes; kNoRowMin when there was no row
    int64_t maxLength;  // bytes; the caller's start value when there was no row
    int64_t maxPieces = 0;  // the most separator pieces of one row
};
inline constexpr int64_t kNoRowMin = 100000000;

// Walks every input once: the target's byte lengths, and with separators
// (not null) the most pieces of one target. minLength starts at kNoRowMin,
// maxLength at noRowMax. False after a reported failure.
bool measureTargets(const std::string& path, Inputs inputs, const TargetText& target, const std::string* separators,
                    int64_t noRowMax, const char* operation, tess::Feedback& feedback, TargetExtent& extent);

// The non-empty pieces of text between runs of the characters of separators
// (an empty set: the text as one piece).
std::vector<std::string_view> separatorPieces(std::string_view text, std::string_view separators);

// The cut positions of fixed lengths (from the length vector l1..lN), or the
// failure text that refuses them. Left priority: l1, l1+l2, ... l1+..+l(N-1)
// from the start; right priority: the last N-1 pieces have l2..lN, counted
// back from each row's end (as offsets from the end, `fromEnd`).
struct FixedCuts {
    std::vector<int64_t> positions;  // ascending; from the end: descending offsets
    bool fromEnd = false;
    const char* refused = nullptr;
};
FixedCuts fixedCuts(const std::vector<int64_t>& lengths, int64_t priority, int64_t minLength);

// text with separator inserted at every cut (each position as read).
std::string cutText(std::string_view text, const FixedCuts& cuts, std::string_view separator);

struct CharBreakParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t mode = 1;  // 1 fixed lengths, 2 separators
    std::string separator = " ";  // S, written between the new columns
    TargetText target;
    // Fixed lengths.
    std::vector<int64_t> lengths;
    int64_t priority = 1;  // 1 left, 2 right
    std::string names;     // the new columns' names as typed
    // Separators.
    std::string separatorSet = ";,/";
    TargetExtent extent{kNoRowMin, -1, 0};  // from measureTargets
};

// Checks the lengths (their texts said, nothing written) and writes every
// output. False when a failure was reported.
bool runCharBreak(const CharBreakParams& params, tess::Feedback& feedback);

// ------------------------------------------------------------ 位标志分解

// One bit group: shift = first bit - 1, width = last - first + 1.
struct BitGroup {
    int shift = 0;
    int width = 1;
};
// "2 4-6 8 9" as groups; false on any entry that is not a bit 1..32 or a
// range a-b of them with a <= b.
bool parseBitGroups(const std::string& text, std::vector<BitGroup>& groups);
// The group's value of a column text: its integer's low 32 bits taken as a
// signed 32-bit word, shifted with the sign, masked to the width.
int64_t bitGroupValue(std::string_view field, const BitGroup& group);

struct BitTagBreakParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t column = 1;
    bool appendToRow = true;  // 保存模式 1; 2 keeps the new columns alone
    std::string bits;         // 取位向量
    std::string names;        // 帧头向量
};
bool runBitTagBreak(const BitTagBreakParams& params, tess::Feedback& feedback);

// ------------------------------------------------------------ 列符添加

struct JoinItem {
    bool column = false;  // the text is a column number whose field stands here
    std::string text;
};
struct CharAddParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    bool appendToRow = true;  // 模式 1; 2 writes the new column alone
    std::string name;
    std::vector<JoinItem> items;
};
bool runCharAdd(const CharAddParams& params, tess::Feedback& feedback);

// ------------------------------------------------------------ 位置抽取字符

struct PosCut {
    std::string name;
    int64_t first = 1, last = 1;  // bytes from 1, both included
};
struct CharPosMakeParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    TargetText target;
    std::vector<PosCut> cuts;
};
bool runCharPosMake(const CharPosMakeParams& params, tess::Feedback& feedback);

// ------------------------------------------------------------ 列符替换

struct StringPair {
    std::string search, replacement;
};
// Applies the pairs in order, each to the result of the ones before: in
// substring mode every occurrence (left to right, not overlapping; an empty
// search changes nothing), in whole mode the text when it equals the search.
void applyStringMap(std::string& text, const std::vector<StringPair>& map, bool whole);

struct CharReplaceParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    bool wholeRow = true;  // 替换目标 1; 2 one column
    int64_t column = 1;
    bool wholeText = false;  // 替换模式 2
    std::vector<StringPair> map;
};
bool runCharReplace(const CharReplaceParams& params, tess::Feedback& feedback);

// ------------------------------------------------------------ 统一列宽

// Display columns of text: East Asian wide and fullwidth characters 2, any
// other character (or stray byte) 1.
int64_t displayWidth(std::string_view text);

struct SameWideParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t align = 1;         // 1 left, 2 right, 3 centred
    bool mergeMarks = true;    // 注释合并 1
};
bool runSameWide(const SameWideParams& params, tess::Feedback& feedback);

}  // namespace brackwell
