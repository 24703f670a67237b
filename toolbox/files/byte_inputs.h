#pragma once
// The walk of the operations that read their inputs as bytes (二进制解析,
// 协议解析, 文本解析, 协议提取, H格式化): each file of a file set opened for
// reading as bytes, and an output beside it named with the operation's
// suffix.
#include <functional>
#include <string>

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// An input that cannot be opened, and one that fails to read, say
// op.texts().openFailed and end the walk; an output that cannot be made
// says op.texts().writeFailed. True when every input was written whole.
bool forEachByteInput(Operation& op, const std::string& path, const char* suffix,
                      const std::function<void(tess::ByteInput& in, tess::OutputFile& out)>& write);

}  // namespace brackwell
