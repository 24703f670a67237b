// The file-set walker Penwold hands out.
#include "libs/reader/file_set.h"

#include <sys/stat.h>

#include <new>
#include <string>
#include <vector>

#include "libs/common/tess_export.h"
#include "libs/reader/data_reader.h"
#include "libs/reader/line_file.h"

namespace penwold {

namespace {

constexpr char kMark = '%';

// What makes two paths the same list: the file itself where it can be
// stated, otherwise the text.
struct FileId {
    bool stated = false;
    dev_t dev = 0;
    ino_t ino = 0;
    std::string path;

    static FileId of(const std::string& path) {
        FileId id;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            id.stated = true;
            id.dev = st.st_dev;
            id.ino = st.st_ino;
        } else {
            id.path = path;
        }
        return id;
    }
    bool operator==(const FileId& o) const {
        if (stated != o.stated) return false;
        return stated ? dev == o.dev && ino == o.ino : path == o.path;
    }
};

void dropTrailingCRs(std::string& s) {
    while (!s.empty() && s.back() == '\r') s.pop_back();
}

}  // namespace

class FileSet final : public IFileSet {
public:
    ~FileSet() override = default;

    bool Open(const char* path, int depthLimit) noexcept override {
        m_list.close();
        m_depth = 0;
        m_limit = depthLimit;
        m_pending = false;
        m_lost = false;
        try {
            m_current = path ? path : "";
            probe();
        } catch (const std::bad_alloc&) {
            m_current.clear();
            m_firstLine = false;
        }
        if (depthLimit == 0) return false;
        if (depthLimit > 0) return true;
        return m_firstLine && tess::isListFileLine(m_firstLineText);
    }

    bool Next() noexcept override {
        if (m_lost) return false;
        try {
            for (;;) {
                if (m_pending && !advance()) return false;
                if (descend()) return true;
                // The entry named a list that is already being walked: it is
                // skipped and the walk goes on with the next entry.
                m_pending = true;
            }
        } catch (const std::bad_alloc&) {
            lose();
            return false;
        }
    }

    const char* GetPath() noexcept override { return m_current.c_str(); }

private:
    struct Level {
        std::string path;
        int64_t nextIndex = 0;
        uint64_t nextOffset = 0;  // where the entry of nextIndex starts
        FileId id;
    };

    // Opens the current path and reads its first data line.
    void probe() {
        m_firstLine = false;
        m_firstLineText.clear();
        m_firstLineEnd = 0;
        if (!m_probe.open(m_current.c_str())) return;
        std::string line;
        bool ok;
        while ((ok = m_probe.readLine(line)) && !line.empty() && line[0] == kMark) {
        }
        if (ok) {
            m_firstLine = true;
            m_firstLineText = line;
            dropTrailingCRs(m_firstLineText);
            m_firstLineEnd = m_probe.position();
        }
        m_probe.close();
    }

    // Makes the next entry of the innermost unfinished list current; false
    // when every list is finished. The innermost list stays open between
    // calls and each entry is read from where the last one ended, so a long
    // list is read once, not once per entry.
    bool advance() {
        while (m_depth > 0) {
            Level& level = m_levels[m_depth - 1];
            std::string entry;
            if (!m_list.isOpen()) {
                if (!m_list.open(level.path.c_str())) {
                    pop();
                    continue;
                }
                m_list.seek(level.nextOffset);
            }
            const bool read = m_list.readLine(entry);
            if (m_list.failed()) {
                lose();
                return false;
            }
            if (!read) {
                pop();
                continue;
            }
            dropTrailingCRs(entry);
            level.nextOffset = m_list.position();
            ++level.nextIndex;
            m_pending = false;
            m_current = tess::resolveListEntry(entry, level.path, tess::kFileSetEntryRule);
            probe();
            return true;
        }
        return false;
    }

    // Expands list files from the current path down to the first data file
    // (true, delivered) or to a list already on the stack (false).
    bool descend() {
        for (;;) {
            if (static_cast<int64_t>(m_depth) == m_limit || !m_firstLine || !tess::isListFileLine(m_firstLineText)) {
                m_pending = true;
                return true;
            }
            FileId id = FileId::of(m_current);
            for (size_t i = 0; i < m_depth; ++i)
                if (m_levels[i].id == id) return false;
            m_list.close();
            if (m_depth == m_levels.size()) m_levels.emplace_back();
            Level& level = m_levels[m_depth++];
            level.path = m_current;
            level.nextIndex = 1;
            level.nextOffset = m_firstLineEnd;
            level.id = std::move(id);
            m_current = tess::resolveListEntry(m_firstLineText, level.path, tess::kFileSetEntryRule);
            probe();
        }
    }

    // The rest of the set cannot be read: the walk ends, and says it was not
    // finished.
    void lose() {
        m_lost = true;
        m_list.close();
        noteReadFailure();
    }

    void pop() {
        m_list.close();
        --m_depth;
    }

    LineFile m_probe;
    LineFile m_list;          // the innermost list, while its entries are delivered
    std::vector<Level> m_levels;  // storage reused; the first m_depth are in use
    size_t m_depth = 0;
    std::string m_current;
    bool m_firstLine = false;
    std::string m_firstLineText;
    uint64_t m_firstLineEnd = 0;
    int m_limit = 0;
    bool m_pending = false;
    bool m_lost = false;  // a read failed: Next delivers nothing more until Open
};

}  // namespace penwold

TESS_C_EXPORT IFileSet* Fun_CreatFileSet() try {
    return new penwold::FileSet;
} catch (...) {
    return nullptr;
}
