/*
 * Gives each test a private program folder, loads the dialog library from it and calls its exports
 * with guarded text buffers. A test queues its replies on the scripted UI first and then calls
 * callOpen or callParm, because the dialog runs and ends inside that call. Both helpers turn the
 * optional descriptors of Rows into buffers or null pointers and copy what the dialog left there
 * into Returned. TearDown drops the library before its folder and then resets the global library
 * folder for the next test.
 */
#pragma once
// Runs Quesmer's exports the way a module does: loaded by name from a
// program folder of the test's own (a temp folder holding links to the built
// libraries), so that the settings file the dialogs write lands there and is
// removed with it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/dialogs/dialogs.h"
#include "libs/platform/testing/scripted_ui.h"

namespace quesmer_test {

namespace fs = std::filesystem;

// Control ids of the template OPEN.
constexpr int kFileLabel = 18033, kFileEdit = 1000, kBrowse = 1001, kNote = 18032;
// Index 0 is row 1. The ids have gaps, so a row's control must be looked up here and not computed
// from the first id.
constexpr int kCombo[9] = {18015, 18016, 18018, 18019, 18020, 18021, 18026, 18027, 18028};
constexpr int kLabel[9] = {18014, 18017, 18022, 18023, 18024, 18025, 18029, 18030, 18031};
constexpr int kLock[9] = {18060, 18061, 18062, 18063, 18064, 18065, 18066, 18067, 18068};
// The template PARM: the rows share the combo, label and lock ids of OPEN's rows 1 to 6.
constexpr int kFile1Label = 18036, kFile1Edit = 18034, kBrowse1 = 18035;
// In PARM the first file serves kCombo[0] to kCombo[2], the second kCombo[3] to kCombo[5].
constexpr int kFile2Label = 18037, kFile2Edit = 6021, kBrowse2 = 18038;

inline std::string fixture(const std::string& name) { return std::string(TESS_TEST_DATA) + "/dialogs/" + name; }

// Binary mode keeps carriage returns and line feeds as written. A file that cannot be opened reads
// as an empty string.
inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// "{five}" and the like stand for fixture paths in the tables.
inline std::string expand(std::string text) {
    static const std::pair<const char*, const char*> names[] = {
        {"{five}", "five_columns.dat"},       {"{no_header}", "no_header.dat"},
        {"{first_empty}", "first_line_empty.dat"}, {"{crlf}", "header_crlf.dat"},
        {"{comma}", "names_blank_and_comma.dat"},
    };
    for (auto [key, file] : names) {
        // The search restarts at the front after each replacement, so repeated keys are all
        // replaced. A fixture path must not contain the key it replaces, or the loop would not
        // end.
        for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, std::strlen(key), fixture(file));
    }
    return text;
}

// One caller buffer with a guard area behind it that must never be written.
class Buffer {
public:
    // An overrun of up to 64 bytes lands in memory the vector owns, so it can be detected without
    // damaging the heap.
    static constexpr size_t kGuard = 64;
    // The copy includes the terminator only if it fits, so text must be shorter than size for
    // text() to find an end. For example, 7 characters fill a size of 8 exactly. The '#' filling
    // is not zero, so a stray terminator in the guard shows too.
    Buffer(const std::string& text, size_t size) : m_size(size), m_bytes(size + kGuard, '#') {
        std::memcpy(m_bytes.data(), text.c_str(), std::min(text.size() + 1, size));
    }
    char* data() { return m_bytes.data(); }
    std::string text() const { return std::string(m_bytes.data()); }
    bool guardIntact() const {
        for (size_t i = m_size; i < m_bytes.size(); ++i)
            if (m_bytes[i] != '#') return false;
        return true;
    }

private:
    // The size told to the dialog; the vector is kGuard bytes longer, and the guard begins at this
    // index.
    size_t m_size;
    std::vector<char> m_bytes;
};

// An unset entry becomes a null pointer and hides its row, while an empty string becomes a real
// buffer. For the file row "" therefore means a plain open-file row.
struct Rows {
    std::optional<std::string> file, file2;
    std::array<std::optional<std::string>, 9> com;
};

// Entries whose row was passed as null stay empty, so "" alone does not show that a buffer was
// written.
struct Returned {
    bool ok = false;
    std::string file, file2;
    std::array<std::string, 9> com;
};

class QuesmerTest : public ::testing::Test {
protected:
    void SetUp() override { makeProgramFolder(true); }

    void TearDown() override {
        // The library is let go before its folder is deleted. The folder setting is global to the
        // process and would otherwise still name a deleted directory.
        quesmer.reset();
        tess::setLibraryFolder(TESS_BIN_DIR);
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing. Links are removed as
        // links, so the built libraries they point to survive.
        fs::remove_all(folder, ec);
    }

    // Without the Penwold link the dialogs use their fallback mark and separators; a derived
    // fixture passes false to test that.
    void makeProgramFolder(bool withPenwold) {
        // mkdtemp replaces the X characters in place, so this has to be a writable array.
        char pattern[] = "/tmp/tess_quesmer_XXXXXX";
        folder = ::mkdtemp(pattern);
        fs::create_symlink(fs::path(TESS_BIN_DIR) / "Quesmer.so", fs::path(folder) / "Quesmer.so");
        if (withPenwold) fs::create_symlink(fs::path(TESS_BIN_DIR) / "Penwold.so", fs::path(folder) / "Penwold.so");
        // Must precede the LibHolder below, since a bare name is looked up in this folder.
        tess::setLibraryFolder(folder);
        quesmer = std::make_unique<LibHolder>("Quesmer.dll");
        ASSERT_NE(quesmer->handle(), nullptr);
        open = quesmer->find<CreatFileOpenFn>("CreatFileOpen");
        parm = quesmer->find<CreatFileParmDlgFn>("CreatFileParmDlg");
        openSized = quesmer->find<CreatFileOpenSizedFn>("CreatFileOpenSized");
        ASSERT_NE(open, nullptr);
        ASSERT_NE(parm, nullptr);
        ASSERT_NE(openSized, nullptr);
    }

    std::string iniPath() const { return folder + "/Brackwell.ini"; }

    // Calls CreatFileOpen with 256-byte buffers for the rows given.
    Returned callOpen(const Rows& rows, const char* note = nullptr, char flag = 0, const char* ini = nullptr,
                      const char* section = nullptr, size_t size = kRowBufferSize) {
        // These own the memory for the whole call, and the pointers passed below refer into them.
        std::optional<Buffer> file, com[9];
        if (rows.file) file.emplace(*rows.file, size);
        for (int i = 0; i < 9; ++i)
            if (rows.com[i]) com[i].emplace(*rows.com[i], size);
        auto ptr = [](std::optional<Buffer>& b) { return b ? b->data() : nullptr; };
        Returned r;
        // The default size goes through the plain export, which takes no size. To reach the sized
        // export a test has to pass a size other than kRowBufferSize.
        if (size == kRowBufferSize) {
            r.ok = open(ptr(file), ptr(com[0]), ptr(com[1]), ptr(com[2]), ptr(com[3]), ptr(com[4]), ptr(com[5]),
                        ptr(com[6]), ptr(com[7]), ptr(com[8]), note, flag, ini, section);
        } else {
            r.ok = openSized(ptr(file), ptr(com[0]), ptr(com[1]), ptr(com[2]), ptr(com[3]), ptr(com[4]), ptr(com[5]),
                             ptr(com[6]), ptr(com[7]), ptr(com[8]), note, flag, ini, section, size);
        }
        // Buffers are copied back whether or not the call succeeded, so a Cancel test can check
        // that the descriptors are unchanged.
        if (file) {
            r.file = file->text();
            EXPECT_TRUE(file->guardIntact());
        }
        for (int i = 0; i < 9; ++i) {
            if (!com[i]) continue;
            r.com[i] = com[i]->text();
            EXPECT_TRUE(com[i]->guardIntact()) << "row " << i + 1;
        }
        return r;
    }

    // CreatFileParmDlg: com[0..5] are rows 1 to 6.
    Returned callParm(const Rows& rows, const char* note = nullptr, char flag = 0, const char* ini = nullptr,
                      const char* section = nullptr) {
        std::optional<Buffer> file, file2, com[6];
        if (rows.file) file.emplace(*rows.file, kRowBufferSize);
        if (rows.file2) file2.emplace(*rows.file2, kRowBufferSize);
        for (int i = 0; i < 6; ++i)
            if (rows.com[i]) com[i].emplace(*rows.com[i], kRowBufferSize);
        auto ptr = [](std::optional<Buffer>& b) { return b ? b->data() : nullptr; };
        Returned r;
        // The second file sits between rows 3 and 4 in the argument list, unlike in Rows, where
        // both files come before the rows.
        r.ok = parm(ptr(file), ptr(com[0]), ptr(com[1]), ptr(com[2]), ptr(file2), ptr(com[3]), ptr(com[4]),
                    ptr(com[5]), note, flag, ini, section);
        if (file) r.file = file->text();
        if (file2) r.file2 = file2->text();
        for (int i = 0; i < 6; ++i)
            if (com[i]) r.com[i] = com[i]->text();
        return r;
    }

    std::string folder;
    // The function pointers below come from this library and may be called only while it is held.
    std::unique_ptr<LibHolder> quesmer;
    CreatFileOpenFn open = nullptr;
    CreatFileParmDlgFn parm = nullptr;
    CreatFileOpenSizedFn openSized = nullptr;
    plat::testing::ScriptedUi ui;
};

}  // namespace quesmer_test
