/*
 * Adds or subtracts four repeating byte addends over a whole file, and reads those addends from a
 * setting text. Both file methods run through transformFile, which reads a block, changes it in
 * place, writes it and moves the offset on. That offset picks the addend, so the result does not
 * depend on where blocks are cut.
 */
#include "libs/common/code_cipher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"

namespace tess {
namespace {

constexpr size_t kBlockSize = size_t{1} << 20;

// Closes the descriptor on every way out. Only a regular file opens: a
// named pipe would block the open for ever.
class InputFd {
public:
    explicit InputFd(const std::string& path) : m_fd(openRegularFile(path)) {}
    ~InputFd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    InputFd(const InputFd&) = delete;
    InputFd& operator=(const InputFd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A full block unless the file ends; -1 when the system refused a read.
ssize_t readBlock(int fd, uint8_t* buf, size_t size) {
    size_t got = 0;
    while (got < size) {
        // One read may return fewer bytes than asked for before the end of the file, so the loop
        // goes on until the block is full or read gives 0.
        ssize_t n = ::read(fd, buf + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// Reads one number with the blanks around it and leaves pos on the character after them; out is
// set only on success.
bool parseByte(const std::string& text, size_t& pos, uint8_t& out) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    unsigned value = 0;
    size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + static_cast<unsigned>(text[pos] - '0');
        // Checking after each digit keeps value at 2559 or less, so a long run of digits cannot
        // overflow it.
        if (value > 255) return false;
        ++pos;
        ++digits;
    }
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    if (digits == 0) return false;
    out = static_cast<uint8_t>(value);
    return true;
}

}  // namespace

CodeAddends codeAddendsFromSetting(const std::string& value) {
    CodeAddends addends{};
    size_t pos = 0;
    for (size_t k = 0; k < addends.size(); ++k) {
        if (!parseByte(value, pos, addends[k])) return kDefaultCodeAddends;
        if (k + 1 < addends.size()) {
            // One bad part discards the numbers already read, so defaults and setting are never
            // mixed.
            if (pos >= value.size() || value[pos] != ',') return kDefaultCodeAddends;
            ++pos;
        }
    }
    // Anything left after the fourth number, as in "1,2,3,4,5", makes the value malformed.
    return pos == value.size() ? addends : kDefaultCodeAddends;
}

void CodeCipher::encipher(uint8_t* data, size_t n, uint64_t position) const {
    // With the default addends, byte 0 takes 91 and byte 3 takes 17; a byte 200 at offset 0
    // becomes 291 - 256 = 35.
    for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(data[i] + m_addends[(position + i + 1) & 3]);
}

void CodeCipher::decipher(uint8_t* data, size_t n, uint64_t position) const {
    for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(data[i] - m_addends[(position + i + 1) & 3]);
}

std::string CodeCipher::outputPathFor(const std::string& input) { return tess::outputPathFor(input, kCodeSuffix); }

CipherStatus CodeCipher::encipherFile(const std::string& input, const std::string& output) const {
    return transformFile(input, output, true);
}

CipherStatus CodeCipher::decipherFile(const std::string& input, const std::string& output) const {
    return transformFile(input, output, false);
}

CipherStatus CodeCipher::transformFile(const std::string& input, const std::string& output, bool forward) const {
    // The input is opened first, so a missing input leaves no output behind.
    InputFd in(input);
    if (in.get() < 0) return CipherStatus::OpenFailed;
    OutputFile out;
    if (!out.create(output, {input})) return CipherStatus::OpenFailed;

    std::vector<uint8_t> buf(kBlockSize);
    uint64_t position = 0;
    CipherStatus status = CipherStatus::Done;
    for (;;) {
        ssize_t n = readBlock(in.get(), buf.data(), buf.size());
        if (n < 0) {
            status = CipherStatus::ReadFailed;
            break;
        }
        // An empty input ends here at once and gives an empty copy with Done.
        if (n == 0) break;
        auto count = static_cast<size_t>(n);
        if (forward)
            encipher(buf.data(), count, position);
        else
            decipher(buf.data(), count, position);
        if (!out.write(std::string_view(reinterpret_cast<const char*>(buf.data()), count))) {
            status = CipherStatus::WriteFailed;
            break;
        }
        position += count;
    }
    // Closing can fail too and then counts as a failed write, but an earlier error keeps its own
    // status.
    if (!out.close() && status == CipherStatus::Done) status = CipherStatus::WriteFailed;
    // A copy cut short would decipher into a shorter file without a word;
    // better none at all.
    if (status != CipherStatus::Done) std::remove(output.c_str());
    return status;
}

}  // namespace tess
