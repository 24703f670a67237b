#pragma once
// Cleaning files: 文件修复 (blank lines, comment lines among the data, lines
// cut by zero bytes and, on request, lines without a CR removed) and 文件替换
// (byte strings replaced through a table of old and new texts).
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kFileRepairDoneText[] = "文件修复完成!";
inline constexpr char kFileReplaceDoneText[] = "文件字符替换完成!";
inline constexpr char kAsciiErrorText[] = "ASCII error,Should [0 255].";

struct RepairParams {
    std::string path;               // a data file, or a list of them
    Inputs inputs = Inputs::OneFile;
    bool keepWithoutCR = false;     // 尾无\r行: false 删除 (1), true 保留 (2)
};

// Each input's "_Repair". False when a failure was reported.
bool runFileRepair(const RepairParams& params, tess::Feedback& feedback);

struct ReplaceRule {
    std::string from, to;  // bytes
};

// The rules of a replacement table, in table order: rows whose Org is empty
// are left out. inputMode 1 reads \r \n \t \0 in the texts, 2 decimal
// bytes ("\123\45"); false when a decimal byte is not one (kAsciiErrorText).
bool replaceRules(const std::vector<std::string>& org, const std::vector<std::string>& replacement, int inputMode,
                  std::vector<ReplaceRule>& rules);

// How a run of matches one after another is replaced.
enum class ReplaceMode {
    Every = 1,          // 普通替换: each match
    SameOnce = 2,       // 相同只换首个: a match of the rule the one before it matched writes nothing
    RunOnce = 3,        // 属于只换首个: only a run's first match writes
    FirstOfEachRule = 4 // 属于只换首现: each rule's first match in a run writes
};

// Replaces through the rules over a stream of bytes fed in pieces. At each
// position the rules are looked up in a trie of their Org texts, so the
// cost per byte does not grow with the number of rules; among the rules
// matching there the last in table order wins.
class ByteReplacer {
public:
    ByteReplacer(const std::vector<ReplaceRule>& rules, ReplaceMode mode);

    // Replaces every input read from in into out; false when in fails to
    // read (out then holds part of it).
    bool run(tess::ReadOnlyFile& in, tess::OutputFile& out);
    // The same over bytes in memory.
    std::string replace(std::string_view bytes);

private:
    // Handles data[0, size) and returns how many bytes it took: all of
    // them when last, else it stops where a match could reach past size.
    size_t step(const char* data, size_t size, bool last, tess::OutputFile* out, std::string* text);

    struct Node {
        int32_t next[256];
        int32_t rule = -1;  // the last rule whose Org ends here
    };
    std::vector<Node> m_nodes;
    std::vector<ReplaceRule> m_rules;
    ReplaceMode m_mode;
    size_t m_longest = 0;
    // The run of matches so far.
    bool m_inRun = false;
    int32_t m_lastRule = -1;
    uint64_t m_run = 0;
    std::vector<uint64_t> m_ruleRun;  // per rule, the run it last wrote in
};

struct ReplaceParams {
    std::string path;  // a file, or a list of them
    Inputs inputs = Inputs::OneFile;
    ReplaceMode mode = ReplaceMode::Every;
    std::vector<ReplaceRule> rules;
};

// Each input's "_Replace". False when a failure ended the operation; an
// output that cannot be made is said and its input skipped.
bool runFileReplace(const ReplaceParams& params, tess::Feedback& feedback);

}  // namespace brackwell
