#include "libs/platform/profile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <climits>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "libs/common/utf8_text.h"

namespace plat {

namespace {

std::string_view trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Lines without their line ends; a missing file reads as no lines.
bool readLines(const std::string& file, std::vector<std::string>& lines) {
    lines.clear();
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    std::string all;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
    std::fclose(f);
    // Editors that add a byte-order mark to a file that already has one leave
    // several; all of them go, or the first section would hide behind them.
    size_t marks = 0;
    while (size_t mark = tess::byteOrderMarkLength(std::string_view(all).substr(marks))) marks += mark;
    all.erase(0, marks);
    size_t start = 0;
    while (start < all.size()) {
        size_t lf = all.find('\n', start);
        size_t end = lf == std::string::npos ? all.size() : lf;
        std::string line = all.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return true;
}

// "[name]" -> name, or nullopt for other lines.
std::optional<std::string_view> sectionName(std::string_view line) {
    std::string_view t = trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trim(t.substr(1, close - 1));
}

bool isComment(std::string_view line) {
    std::string_view t = trim(line);
    return !t.empty() && t.front() == ';';
}

// Key of a "key=value" line, or nullopt.
std::optional<std::string_view> keyOf(std::string_view line) {
    if (isComment(line)) return std::nullopt;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return trim(line.substr(0, eq));
}

struct Located {
    long sectionLine = -1;  // index of the [section] line
    long sectionEnd = -1;   // index after the last line of the section
    long keyLine = -1;
};

Located locate(const std::vector<std::string>& lines, const std::string& section, const std::string& key) {
    Located at;
    std::string_view wantSection = trim(section), wantKey = trim(key);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto name = sectionName(lines[i])) {
            if (at.sectionLine >= 0) {
                at.sectionEnd = static_cast<long>(i);
                return at;
            }
            if (equalNoCase(*name, wantSection)) at.sectionLine = static_cast<long>(i);
            continue;
        }
        if (at.sectionLine >= 0 && at.keyLine < 0) {
            auto k = keyOf(lines[i]);
            if (k && equalNoCase(*k, wantKey)) at.keyLine = static_cast<long>(i);
        }
    }
    if (at.sectionLine >= 0) at.sectionEnd = static_cast<long>(lines.size());
    return at;
}

std::optional<std::string> lookup(const std::string& section, const std::string& key, const std::string& file) {
    std::vector<std::string> lines;
    if (!readLines(file, lines)) return std::nullopt;
    Located at = locate(lines, section, key);
    if (at.keyLine < 0) return std::nullopt;
    const std::string& line = lines[static_cast<size_t>(at.keyLine)];
    std::string_view value = trim(std::string_view(line).substr(line.find('=') + 1));
    // A value written in quotes keeps its blanks; the quotes are not part of it.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// The file a path names once symbolic links are followed (also a link whose
// target does not exist yet), so a write replaces the target and keeps the link.
std::string followLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) return path;
        std::string next(target.data(), static_cast<size_t>(n));
        if (next.empty() || next.front() != '/') {
            size_t slash = path.rfind('/');
            next = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + next;
        }
        path = std::move(next);
    }
    return path;
}

// Writes the whole file next to its final place, then renames it over the
// old one, so readers see the old or the new file, never a partial one.
bool replaceFile(const std::string& file, const std::string& content) {
    std::string tmpl = file + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) return false;
    struct stat st;
    mode_t mode;
    if (::stat(file.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    size_t done = 0;
    bool ok = true;
    while (done < content.size()) {
        ssize_t w = ::write(fd, content.data() + done, content.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(w);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(name.data(), file.c_str()) != 0) ok = false;
    if (!ok) std::remove(name.data());
    return ok;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& def, const std::string& file) {
    auto v = lookup(section, key, file);
    return v ? *v : def;
}

int64_t GetPrivateProfileInt(const std::string& section, const std::string& key, int64_t def, const std::string& file) {
    auto v = lookup(section, key, file);
    if (!v) return def;
    std::string_view s = *v;
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (end == s.data() || ec != std::errc()) return def;
    if (negative) {
        if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return def;
        return static_cast<int64_t>(0 - magnitude);
    }
    if (magnitude > static_cast<uint64_t>(INT64_MAX)) return def;
    return static_cast<int64_t>(magnitude);
}

bool CanWriteProfile(const std::string& file) {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) return errno == ENOENT;
    // The write bits decide, not access(): root may write anything, and a
    // file its owner marked read-only must still be left alone.
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && ::access(file.c_str(), W_OK) == 0;
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::optional<std::string>& value, const std::string& linkOrFile) {
    const std::string file = followLinks(linkOrFile);
    if (!CanWriteProfile(file)) return false;
    std::vector<std::string> lines;
    readLines(file, lines);
    Located at = locate(lines, section, key);
    // A line end inside the value would start a new key or section.
    std::optional<std::string> clean = value;
    if (clean) {
        for (char& c : *clean)
            if (c == '\r' || c == '\n') c = ' ';
    }
    std::string entry = clean ? std::string(trim(key)) + "=" + *clean : std::string();
    if (at.keyLine >= 0) {
        if (clean)
            lines[static_cast<size_t>(at.keyLine)] = entry;
        else
            lines.erase(lines.begin() + at.keyLine);
    } else if (!clean) {
        return true;  // nothing to delete
    } else if (at.sectionLine >= 0) {
        // After the section's last key, before any blank lines that separate it from the next one.
        long insertAt = at.sectionEnd;
        while (insertAt - 1 > at.sectionLine && trim(lines[static_cast<size_t>(insertAt - 1)]).empty()) --insertAt;
        lines.insert(lines.begin() + insertAt, entry);
    } else {
        while (!lines.empty() && trim(lines.back()).empty()) lines.pop_back();
        lines.push_back("[" + std::string(trim(section)) + "]");
        lines.push_back(entry);
    }
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    return replaceFile(file, content);
}

}  // namespace plat
