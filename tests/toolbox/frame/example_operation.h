#pragma once
// A whole toolbox operation of the usual shape, small enough to copy: two
// dialog pages, a file-type row, one output per input with an extended
// column-name line, and its completion text. It lives in the tests only.
//
// 示例 (export Fun_ExampleCopy, section "ExampleCopy", page 2 "ExampleCopy2"):
// every k-th data row of each input, followed by the text of one column,
// written to "<input>_Weak<.ext>" under the column-name line + " Copy".
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "libs/common/tess_export.h"
#include "toolbox/frame/operation.h"

namespace example {

inline constexpr char kDoneText[] = "示例完成!";
inline constexpr char kSuffix[] = "_Weak";

struct CopyParams {
    std::string path;
    brackwell::Inputs inputs = brackwell::Inputs::OneFile;
    int column = 1;    // the column copied to the end of each row (0: the row number)
    int64_t step = 1;  // every step-th data row, the first one included
};

// The core: no dialog, no message box. False when a failure was reported.
bool runExampleCopy(const CopyParams& params, tess::Feedback& feedback);

}  // namespace example

// The export: asks both pages, runs the core, says the completion text.
extern "C" void Fun_ExampleCopy();
