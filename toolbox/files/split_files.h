#pragma once
// Cutting files apart: 分割式文件分解 (a split-format file into a file per
// section, or into its standard form) and 文件分解 (a file by bytes, body
// rows or sections, into one range or a file per part).
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kFileSepSubDoneText[] = "分割式文件分解完成!";
inline constexpr char kFileSubDoneText[] = "文件分解完成!";
// A part size or count the split would divide by.
inline constexpr char kBadPartSizeText[] = "字节(行)和个数须大于0!";

struct SepSubParams {
    std::string path;  // the chosen file: the one input, or a list of inputs
    Inputs inputs = Inputs::OneFile;
    int processing = 1;  // 1 a file per section beside the chosen file, 2 the standard form "_Seped"
    // Section names: 1 "<title>_Sub<k>", 2 the first, 3 the last, 4 the
    // nameLine-th line of the section's comment block, field nameColumn.
    int nameMode = 1;
    int64_t nameLine = 1;
    int64_t nameColumn = 1;
    // Head line of the first section: 1 first, 2 last, 3 the firstHeadLine-th
    // comment line, 4 the mark, a blank and manualHead.
    int firstHead = 1;
    int64_t firstHeadLine = 1;
    std::string manualHead;
    // Of the other sections: 1, 2, 3 within their own block, 4 the first's.
    int otherHead = 1;
    int64_t otherHeadLine = 1;
};

// False when a failure was reported.
bool runFileSepSub(const SepSubParams& params, tess::Feedback& feedback);

// How 文件分解 cuts elements (bytes or body rows, counted from 0 here) into
// parts numbered from 1.
class PartCut {
public:
    enum Mode { BySize = 1, ByCount = 2, Alternating = 3 };
    // size S and count N as the dialog gives them, both at least 1;
    // elements: the input's length, needed ByCount only.
    PartCut(int mode, int64_t size, int64_t count, int64_t elements);

    struct Run {
        int64_t part;  // the part element i lies in
        int64_t end;   // the elements [i, end) all lie in it
    };
    Run at(int64_t i) const;
    // Parts there are: Alternating the parts of a group, otherwise as many
    // as the elements fill (ByCount never more than there are elements).
    int64_t partsFor(int64_t elements) const;
    Mode mode() const { return m_mode; }

private:
    Mode m_mode;
    int64_t m_size, m_count;
    int64_t m_small = 0, m_bigParts = 0;  // ByCount: parts of m_small + 1, then of m_small
};

struct SubParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int kind = 1;     // 1 bytes, 2 body rows, 3 split-format sections
    int extract = 1;  // 1 elements from..to, 2 parts from..to (both "_Sub"), 3 every part ("_Sub<p>")
    int64_t from = 1, to = 1;
    int split = PartCut::BySize;
    int64_t size = 1024;  // S
    int64_t count = 1;    // N
};

// False when a failure was reported (also when an input was skipped).
bool runFileSub(const SubParams& params, tess::Feedback& feedback);

}  // namespace brackwell
