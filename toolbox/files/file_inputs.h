#pragma once
// What the file operations (splitting, merging, expanding) share: the paths
// of their inputs, the texts they say about a file by its path, and the names
// of files taken from the content of a file.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/frame/operation.h"

namespace brackwell {

// An empty choice of files in Quesmer's file list.
inline constexpr char kNoneSelectedText[] = "None Selected!";

// Said after a file's path by the operations that read files as bytes.
inline constexpr char kBytesOpenFailedText[] = ":打开文件失败!";
inline constexpr char kBytesWriteFailedText[] = ":写文件失败!";

// The inputs a dialog's path names, in order: the path itself (not opened
// here), the entries of a list file (opened with a reader:
// texts().listOpenFailed when it cannot be), or the files of a file set.
bool inputPaths(Operation& op, const std::string& path, Inputs inputs, std::vector<std::string>& paths);

// The extension of a path's file name with its dot, "" without one.
std::string extensionOf(std::string_view path);
// The folder part of a path, its last '/' included ("" for a bare name).
std::string folderOf(std::string_view path);

// Field k (from 1) of a line split at runs of seps; Penwold's text for a
// field that is not there ("0_" and k) otherwise.
std::string lineField(std::string_view line, int64_t k, const char* seps);

// Files named from a file's content, each in one folder: the name is made
// fit to be a file name first (so it cannot lead out of the folder), and a
// name that this run already wrote, or that names one of the run's inputs,
// gets "_<section>" put after it instead of overwriting that file.
class ContentNamedFiles {
public:
    ContentNamedFiles(std::string folder, std::vector<std::string> inputs);
    // The path of section `section`, named name, with extension ext.
    std::string pathFor(std::string_view name, int64_t section, std::string_view extension);
    // A path this run writes under another name: later names keep off it.
    void reserve(const std::string& path) { m_written.insert(path); }
    const std::vector<std::string>& inputs() const { return m_inputs; }

private:
    bool taken(const std::string& path) const;

    std::string m_folder;
    std::vector<std::string> m_inputs;
    std::set<std::string> m_written;
};

}  // namespace brackwell
