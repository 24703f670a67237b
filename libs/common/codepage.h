#pragma once
// The ANSI code page: the byte encoding the survey tools of this field wrote
// their texts in, and the one our commands write when they are asked for
// "ANSI" bytes or count a text's length in bytes. Conversions go through
// glibc's iconv.
//
// Linux has no system code page to ask, so the code page is fixed: CP936,
// the Chinese one (GBK), in kAnsiCodePage alone.
//
//   std::optional<std::string> gbk = tess::recode(utf8, "UTF-8", tess::kAnsiCodePage);
//   int64_t cells = tess::ansiByteLength(cellText);       // a double-byte character counts 2
//
//   tess::AnsiEncoder encode(tess::AnsiEncoder::From::Utf16LE);
//   while (read a block) encode.convert(block, out);     // a character cut by the block waits
//   encode.finish(out);
//   encode.replaced();                                   // characters written as '?'
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "libs/common/tess_export.h"

namespace tess {

inline constexpr char kAnsiCodePage[] = "CP936";

// The byte written for a character the ANSI code page has no place for.
inline constexpr char kAnsiReplacement = '?';

// bytes from the encoding `from` to `to` (iconv names: "UTF-8", "UTF-16LE",
// kAnsiCodePage). Nothing when a byte sequence is not one of `from`, a text
// ends inside a character, or a character has no place in `to`.
TESS_EXPORT std::optional<std::string> recode(std::string_view bytes, const char* from, const char* to);

// UTF-8 text in the ANSI code page: each character it lacks, and each byte
// sequence that is no UTF-8, becomes kAnsiReplacement. *replaced (when
// given) receives how many did.
TESS_EXPORT std::string ansiFromUtf8(std::string_view utf8, int64_t* replaced = nullptr);

// The length in bytes of UTF-8 text in the ANSI code page, as ansiFromUtf8
// writes it: an ASCII character counts 1, a Chinese character 2.
TESS_EXPORT int64_t ansiByteLength(std::string_view utf8);

// Converts text to the ANSI code page piece by piece, as it is read from a
// file. A character the code page lacks, and an ill-formed sequence, is
// written as kAnsiReplacement and counted: a UTF-16 surrogate pair is one
// character, a lone surrogate one more; in UTF-8 a lead byte and the
// continuation bytes its count of leading one bits calls for are one
// sequence.
class TESS_EXPORT AnsiEncoder {
public:
    enum class From { Utf8, Utf16LE, Utf16BE };
    explicit AnsiEncoder(From from);
    ~AnsiEncoder();
    AnsiEncoder(const AnsiEncoder&) = delete;
    AnsiEncoder& operator=(const AnsiEncoder&) = delete;

    // False when the system has no converter for the pair (its iconv
    // modules missing): nothing is then written.
    bool valid() const;

    // Appends the conversion of bytes to out. The bytes of a character that
    // the piece cuts off wait for the next piece.
    void convert(std::string_view bytes, std::string& out);
    // The text has ended: a UTF-8 sequence cut short, or a UTF-16 high
    // surrogate still waiting for its pair, is one replaced character; an
    // odd last byte of UTF-16 is dropped.
    void finish(std::string& out);

    int64_t replaced() const { return m_replaced; }

private:
    // Bytes taken by the offending character at the start of bytes.
    size_t badLength(std::string_view bytes) const;
    void run(std::string_view bytes, std::string& out, bool last);

    From m_from;
    void* m_cd;  // iconv_t
    std::string m_pending;
    int64_t m_replaced = 0;
};

}  // namespace tess
