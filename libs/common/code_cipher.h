#pragma once
// CodeCipher: the reversible byte scramble behind "_Code" copies. Byte i of a
// file (counted from 0) gets addend number (i + 1) mod 4 added with 8-bit
// wrap-around; deciphering subtracts the same addend. It only keeps a file
// from reading as plain text at a glance; it keeps nothing secret, so no text
// a user reads calls it protection.
//
// The four addends come from the settings file (section kCodeCipherSection,
// key kCodeCipherKey, "a0,a1,a2,a3"); without a valid setting the built-in
// kDefaultCodeAddends are used, so copies written before the setting existed
// still come back. The host enciphers, the console tool deciphers: both read
// the addends the same way through codeAddendsFromSetting.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "libs/common/tess_export.h"

namespace tess {

using CodeAddends = std::array<uint8_t, 4>;

inline constexpr CodeAddends kDefaultCodeAddends = {17, 91, 203, 46};
inline constexpr char kCodeCipherSection[] = "CodeCipher";
inline constexpr char kCodeCipherKey[] = "Addends";
inline constexpr char kCodeSuffix[] = "_Code";

// The addends of a setting value: four whole numbers 0..255 separated by
// commas (blanks allowed around them); kDefaultCodeAddends for an empty or
// malformed value.
TESS_EXPORT CodeAddends codeAddendsFromSetting(const std::string& value);

enum class CipherStatus {
    Done,
    OpenFailed,   // the input cannot be opened or the output cannot be created
    ReadFailed,   // the system refused a read half-way
    WriteFailed,  // a write failed (disk full, ...); the partial copy is removed
};

class TESS_EXPORT CodeCipher {
public:
    explicit CodeCipher(const CodeAddends& addends = kDefaultCodeAddends) : m_addends(addends) {}

    // Transforms n bytes in place; position is the file offset of data[0],
    // so a file can be done block by block.
    void encipher(uint8_t* data, size_t n, uint64_t position) const;
    void decipher(uint8_t* data, size_t n, uint64_t position) const;

    // The copy's name: "_Code" before the last '.' of the file name, or at
    // the end when the file name has none.
    static std::string outputPathFor(const std::string& input);

    // Reads input and writes output (created or truncated) in large blocks;
    // sizes are 64-bit, so files over 4 GB pass whole. Never writes over the
    // input itself (OpenFailed).
    CipherStatus encipherFile(const std::string& input, const std::string& output) const;
    CipherStatus decipherFile(const std::string& input, const std::string& output) const;

private:
    CipherStatus transformFile(const std::string& input, const std::string& output, bool encipher) const;

    CodeAddends m_addends;
};

}  // namespace tess
