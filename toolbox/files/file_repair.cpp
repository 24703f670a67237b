#include "toolbox/files/file_repair.h"

#include <cstring>

#include "toolbox/files/file_inputs.h"
#include "toolbox/files/line_repair.h"

namespace brackwell {

// ------------------------------------------------------------ 文件修复

bool runFileRepair(const RepairParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileRepair", feedback);
    const char mark = penwoldMark();
    return op.forEachInputPath(p.path, p.inputs, [&](const std::string& path, int64_t) {
        FileLines lines;
        if (!lines.open(path)) {
            op.fail(op.texts().openFailed);
            return false;
        }
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(path, "_Repair"), {path})) return false;
        // The repaired copy keeps the file's byte-order mark.
        out.write(lines.byteOrderMark());
        std::string_view raw;
        bool terminated = false;
        bool bodyKept = false;
        while (lines.next(raw, terminated)) {
            // With 删除 a line is whole only when it ends with a CR (so an
            // LF-only file keeps nothing, as the note warns); with 保留 a line
            // end is not asked for. A zero byte drops the line either way:
            // the rest of it is not text.
            if (!isWholeLine(raw, p.keepWithoutCR) || isBlankLine(raw)) continue;
            const bool comment = raw.front() == mark;
            if (comment && bodyKept) continue;
            if (!comment) bodyKept = true;
            if (raw.back() == '\r') raw.remove_suffix(1);
            out.writeLine(raw);
        }
        if (lines.failed()) {
            out.discard();
            op.fail(op.texts().openFailed);
            return false;
        }
        return op.closeOutput(out);
    });
}

// ------------------------------------------------------------ 文件替换

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// \r, \n and \t, in this order, then \0.
std::string explicitBytes(std::string text) {
    replaceAll(text, "\\r", "\r");
    replaceAll(text, "\\n", "\n");
    replaceAll(text, "\\t", "\t");
    replaceAll(text, "\\0", std::string_view("\0", 1));
    return text;
}

// Decimal numbers between blanks and backslashes, one byte each. A piece
// that is no decimal number is refused like one out of range rather than
// read as 0, which would put zero bytes where the user typed letters.
bool decimalBytes(const std::string& text, std::string& bytes) {
    bytes.clear();
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find_first_of(" \\", at), text.size());
        if (end > at) {
            int value = 0;
            for (size_t k = at; k < end; ++k) {
                const char c = text[k];
                if (c < '0' || c > '9') return false;
                value = value * 10 + (c - '0');
                if (value > 255) return false;
            }
            bytes.push_back(static_cast<char>(value));
        }
        at = end + 1;
    }
    return true;
}

}  // namespace

bool replaceRules(const std::vector<std::string>& org, const std::vector<std::string>& replacement, int inputMode,
                  std::vector<ReplaceRule>& rules) {
    rules.clear();
    for (size_t k = 0; k < org.size(); ++k) {
        if (org[k].empty()) continue;
        const std::string to = k < replacement.size() ? replacement[k] : std::string();
        ReplaceRule rule;
        if (inputMode == 2) {
            if (!decimalBytes(org[k], rule.from) || !decimalBytes(to, rule.to)) return false;
        } else {
            rule.from = explicitBytes(org[k]);
            rule.to = explicitBytes(to);
        }
        // An Org of nothing but separators gives no bytes: it would match
        // everywhere without moving on.
        if (!rule.from.empty()) rules.push_back(std::move(rule));
    }
    return true;
}

ByteReplacer::ByteReplacer(const std::vector<ReplaceRule>& rules, ReplaceMode mode) : m_mode(mode) {
    m_nodes.emplace_back();
    std::memset(m_nodes[0].next, -1, sizeof m_nodes[0].next);
    for (const ReplaceRule& rule : rules) {
        if (rule.from.empty()) continue;
        const auto index = static_cast<int32_t>(m_rules.size());
        m_rules.push_back(rule);
        m_longest = std::max(m_longest, rule.from.size());
        int32_t node = 0;
        for (char c : rule.from) {
            const auto b = static_cast<unsigned char>(c);
            if (m_nodes[static_cast<size_t>(node)].next[b] < 0) {
                m_nodes[static_cast<size_t>(node)].next[b] = static_cast<int32_t>(m_nodes.size());
                m_nodes.emplace_back();
                std::memset(m_nodes.back().next, -1, sizeof m_nodes.back().next);
            }
            node = m_nodes[static_cast<size_t>(node)].next[b];
        }
        // Rules come in table order: a later one with the same Org wins.
        m_nodes[static_cast<size_t>(node)].rule = index;
    }
    m_ruleRun.assign(m_rules.size(), 0);
}

size_t ByteReplacer::step(const char* data, size_t size, bool last, tess::OutputFile* out, std::string* text) {
    const auto emit = [&](const char* bytes, size_t n) {
        if (out)
            out->write(std::string_view(bytes, n));
        else
            text->append(bytes, n);
    };
    const int32_t* const first = m_nodes[0].next;
    size_t i = 0;
    while (i < size) {
        // Bytes no Org begins with go out in one piece.
        size_t j = i;
        while (j < size && first[static_cast<unsigned char>(data[j])] < 0) ++j;
        if (j > i) {
            emit(data + i, j - i);
            m_inRun = false;
            i = j;
            continue;
        }
        if (!last && size - i < m_longest) break;
        int32_t node = 0, best = -1;
        for (size_t k = i; k < size; ++k) {
            node = m_nodes[static_cast<size_t>(node)].next[static_cast<unsigned char>(data[k])];
            if (node < 0) break;
            best = std::max(best, m_nodes[static_cast<size_t>(node)].rule);
        }
        if (best < 0) {
            emit(data + i, 1);
            m_inRun = false;
            ++i;
            continue;
        }
        bool write = true;
        switch (m_mode) {
        case ReplaceMode::Every: break;
        case ReplaceMode::SameOnce: write = !(m_inRun && m_lastRule == best); break;
        case ReplaceMode::RunOnce: write = !m_inRun; break;
        case ReplaceMode::FirstOfEachRule:
            if (!m_inRun) ++m_run;
            write = m_ruleRun[static_cast<size_t>(best)] != m_run;
            m_ruleRun[static_cast<size_t>(best)] = m_run;
            break;
        }
        const ReplaceRule& rule = m_rules[static_cast<size_t>(best)];
        if (write) emit(rule.to.data(), rule.to.size());
        m_inRun = true;
        m_lastRule = best;
        i += rule.from.size();
    }
    return i;
}

bool ByteReplacer::run(tess::ReadOnlyFile& in, tess::OutputFile& out) {
    // A block and room to keep the bytes a match may still need.
    std::vector<char> buffer(tess::ByteInput::kBlock + m_longest);
    size_t have = 0;
    for (;;) {
        const ssize_t n = in.read(buffer.data() + have, buffer.size() - have);
        if (n < 0) return false;
        have += static_cast<size_t>(n);
        const bool last = n == 0;
        const size_t took = step(buffer.data(), have, last, &out, nullptr);
        std::memmove(buffer.data(), buffer.data() + took, have - took);
        have -= took;
        if (last) return true;
    }
}

std::string ByteReplacer::replace(std::string_view bytes) {
    std::string text;
    step(bytes.data(), bytes.size(), true, nullptr, &text);
    return text;
}

bool runFileReplace(const ReplaceParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileReplace", feedback);
    std::vector<std::string> paths;
    if (!inputPaths(op, p.path, p.inputs, paths)) return false;
    for (const std::string& path : paths) {
        tess::ReadOnlyFile in;
        if (!in.open(path)) {
            op.fail((path + kBytesOpenFailedText).c_str());
            return false;
        }
        tess::OutputFile out;
        const std::string outputPath = tess::outputPathFor(path, "_Replace");
        if (!out.create(outputPath, {path})) {
            op.fail((outputPath + kBytesWriteFailedText).c_str());
            continue;
        }
        ByteReplacer replacer(p.rules, p.mode);
        if (!replacer.run(in, out)) {
            out.discard();
            op.fail((path + kBytesOpenFailedText).c_str());
            return false;
        }
        if (!out.close()) op.fail((outputPath + kBytesWriteFailedText).c_str());
    }
    return true;
}

}  // namespace brackwell
