#pragma once
// One run of every byte walker over one input, for the random-input test and
// the fuzz target alike: the first bytes choose a field list, a head, a
// separator set, a count and a body mode, the rest is the stream. Each
// walker must come to an end; the head search must find exactly the
// occurrences a plain search finds, and the dump must have the length its
// lines make. A disagreement aborts. The stream's bytes are also encoded as
// the text of every field.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "toolbox/files/binary/field_list.h"
#include "toolbox/files/binary/frames.h"
#include "toolbox/files/binary/text_encoding.h"

namespace binary_exercise {

class Parameters {
public:
    Parameters(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string take(size_t n) {
        n = std::min(n, m_size - m_at);
        std::string s(reinterpret_cast<const char*>(m_data + m_at), n);
        m_at += n;
        return s;
    }
    std::string_view rest() const { return {reinterpret_cast<const char*>(m_data + m_at), m_size - m_at}; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// The occurrences of head, left to right without overlapping, as the end
// offsets a plain search gives.
inline std::string plainSearchEnds(std::string_view stream, std::string_view head) {
    std::string ends;
    for (size_t from = 0;;) {
        const size_t at = stream.find(head, from);
        if (at == std::string_view::npos) return ends;
        from = at + head.size();
        ends += std::to_string(from) + " ";
    }
}

// sink: an output that takes everything (/dev/null).
inline void run(const uint8_t* data, size_t size, tess::OutputFile& sink) {
    Parameters p(data, size);
    brackwell::FieldTable table;
    for (int k = p.next() % 5; k > 0; --k) {
        static const char* const kTypes[] = {"CHAR", "UCHAR", "char", "byte", "short",
                                             "WORD", "int", "DWORD", "float", "double"};
        table[0].push_back("f");
        table[1].push_back(kTypes[p.next() % 10]);
        table[2].push_back(std::to_string(static_cast<int8_t>(p.next()) % 6));
    }
    const brackwell::FieldList fields = *brackwell::fieldListOf(table);
    const std::string head = p.take(p.next() % 4);
    const std::string separators = p.take(p.next() % 3);
    const int64_t count = static_cast<int8_t>(p.next()) % 4;
    const int64_t mode = p.next() % 4;
    const std::string_view stream = p.rest();

    tess::ByteInput in;
    auto again = [&]() -> tess::ByteInput& {
        in.openBytes(stream);
        return in;
    };

    // The head search against the plain one.
    if (!head.empty()) {
        brackwell::BytePattern pattern(head);
        std::string ends;
        tess::ByteInput& s = again();
        while (brackwell::findHead(s, pattern)) ends += std::to_string(s.position()) + " ";
        if (ends != plainSearchEnds(stream, head)) std::abort();
    }

    brackwell::BytePattern pattern(head);
    brackwell::writeHeadRows(again(), fields, '%', true, sink);
    brackwell::writeBodyRows(again(), fields, sink);
    brackwell::writeFrameRows(again(), pattern, fields, sink);
    brackwell::writeTextFrames(again(), pattern, separators, count, sink);
    brackwell::extractFrames(again(), pattern, brackwell::FrameBody{mode, count, separators, head}, sink);
    // The stream's bytes as the text of every field.
    std::string encoded;
    for (const brackwell::Field& f : fields) brackwell::appendEncoded(f, stream, encoded);
    sink.write(encoded);

    const int64_t before = sink.size();
    brackwell::writeHexDump(again(), sink);
    const int64_t n = static_cast<int64_t>(stream.size());
    const int64_t expected = n / 16 * 71 + (n % 16 ? 16 * 3 + 4 + n % 16 : 0);
    if (sink.size() - before != expected) std::abort();

    tess::ByteInput& t = again();
    const brackwell::TextEncoding encoding = brackwell::detectTextEncoding(t);
    t.rewind();
    brackwell::writeAnsiText(t, encoding, sink);
}

}  // namespace binary_exercise
