#pragma once
// List files: data files whose data lines name further files. The walker
// IFileSet (data_reader.h, made by Penwold's "Fun_CreatFileSet") expands them;
// commands that read a list themselves use the same test and say here how
// they resolve its entries. Header-only, so modules that load Penwold by name
// need not link it.
#include <string>
#include <string_view>

namespace tess {

// How an entry of a list file becomes the path that is opened.
enum class ListEntryRule {
    // An absolute entry (leading '/') as written; any other entry relative to
    // the list's folder (the list's path up to its last '/'), or as written
    // when the list's path has no folder.
    ListFolder,
    // The list's folder put in front of every entry, absolute or not.
    AlwaysPrefixed,
    // As written: relative entries are taken from the process's current folder.
    AsWritten,
    // A bare file name (no '/' anywhere) from the list's folder; an entry
    // naming any folder as written.
    BareNameInListFolder,
};

// The rule each reader of list files uses, kept together so they are not
// mixed up.
inline constexpr ListEntryRule kFileSetEntryRule = ListEntryRule::ListFolder;      // IFileSet walker (Penwold)
inline constexpr ListEntryRule kExtractTflagEntryRule = ListEntryRule::AsWritten;  // 提取时序 (Jessamond)
inline constexpr ListEntryRule kOperColExEntryRule = ListEntryRule::ListFolder;     // 操作列(多维) file sets (Jessamond)
inline constexpr ListEntryRule kTrackClosestBatchEntryRule = ListEntryRule::AsWritten;       // 最近交叉 closest batch (Cobbrin)
inline constexpr ListEntryRule kTrackCrossBatchEntryRule = ListEntryRule::AlwaysPrefixed;    // 最近交叉 crossing batch (Cobbrin)
inline constexpr ListEntryRule kWorkbookListEntryRule = ListEntryRule::BareNameInListFolder;  // workbook sets (Ledrow)
inline constexpr ListEntryRule kBatchStatisticEntryRule = ListEntryRule::AlwaysPrefixed;    // 批量统计, 条件批统计 (Abaquin)
inline constexpr ListEntryRule kGridListEntryRule = ListEntryRule::ListFolder;             // Grd文本化 grid lists (Ophrand)

inline std::string resolveListEntry(std::string_view entry, std::string_view listPath, ListEntryRule rule) {
    if (rule == ListEntryRule::AsWritten) return std::string(entry);
    if (rule == ListEntryRule::BareNameInListFolder && entry.find('/') != std::string_view::npos)
        return std::string(entry);
    if (rule == ListEntryRule::ListFolder && !entry.empty() && entry.front() == '/') return std::string(entry);
    const size_t slash = listPath.rfind('/');
    if (slash == std::string_view::npos) return std::string(entry);
    std::string path(listPath.substr(0, slash + 1));
    path.append(entry);
    return path;
}

// Whether a file whose first data line is line is a list file: the line looks
// like one file name (run1.dat) and not like numbers (12.5 3.75). The text
// after the last '.' is 1 to 5 characters, at least one of them neither a
// digit nor a separator of the reader (blank, comma, CR, TAB); the line is
// under 260 characters and holds none of * | " < > ?.
inline bool isListFileLine(std::string_view line) {
    const size_t dot = line.rfind('.');
    if (dot == std::string_view::npos) return false;
    if (line.size() >= 260) return false;
    const size_t after = line.size() - dot - 1;
    if (after < 1 || after > 5) return false;
    if (line.find_first_of("*|\"<>?") != std::string_view::npos) return false;
    for (char c : line.substr(dot + 1)) {
        const bool digit = c >= '0' && c <= '9';
        const bool sep = c == ' ' || c == ',' || c == '\r' || c == '\t';
        if (!digit && !sep) return true;
    }
    return false;
}

}  // namespace tess
