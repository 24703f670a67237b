// Speed of Penwold's reader against `wc -l` on the same file in the same run.
//
//   reader_bench [file [megabytes]]
//
// An existing file is read as it is. Otherwise a data file of the given size
// (default 1024 MB: a 2-line header and 8 numeric columns, about 20 million
// lines) is generated at that path and kept for further runs; with no path
// (or an empty one) it is generated in /tmp and deleted at the end.
// Goal: the MoveFirst/MoveNext/SplitLine walk within 5x `wc -l` (over 1 GB/s
// from the page cache).
//
// Check beyond 4 GB and 2^32 bytes of positions by hand (not part of any test,
// it needs the disk space and a minute): run
//   reader_bench /tmp/big.dat 5000
// and see that the walk, GetRowCount and MoveLast all report wc's line count
// minus the 2 header lines, and that the closing checks say "ok".
#include <unistd.h>

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "libs/reader/data_reader.h"

namespace {

using bench::Clock;
using bench::secondsSince;

void appendInt(std::string& out, int64_t value) {
    char text[24];
    auto res = std::to_chars(text, text + sizeof text, value);
    out.append(text, res.ptr);
}

// value / 10^decimals written with exactly that many decimals.
void appendFixed(std::string& out, int64_t value, int decimals) {
    if (value < 0) {
        out.push_back('-');
        value = -value;
    }
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    appendInt(out, value / scale);
    out.push_back('.');
    char frac[24];
    std::snprintf(frac, sizeof frac, "%0*" PRId64, decimals, value % scale);
    out.append(frac);
}

bool generate(const std::string& path, int64_t megabytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const int64_t target = megabytes * 1024 * 1024;
    std::string chunk = "% reader bench\n% t lon lat h ve vn vu g\n";
    int64_t written = 0;
    uint64_t state = 88172645463325252ull;
    auto next = [&state](int64_t range) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<int64_t>(state % static_cast<uint64_t>(range));
    };
    for (int64_t i = 0; written + static_cast<int64_t>(chunk.size()) < target; ++i) {
        // t lon lat h ve vn vu g: about 58 bytes a line, 18 million lines a GB.
        appendInt(chunk, 1700000000 + i);
        chunk.push_back(' ');
        appendFixed(chunk, 1160000 + next(10000), 4);
        chunk.push_back(' ');
        appendFixed(chunk, 390000 + next(10000), 4);
        chunk.push_back(' ');
        appendFixed(chunk, next(5000), 1);
        chunk.push_back(' ');
        appendFixed(chunk, next(2000) - 1000, 2);
        chunk.push_back(' ');
        appendFixed(chunk, next(2000) - 1000, 2);
        chunk.push_back(' ');
        appendFixed(chunk, next(200) - 100, 2);
        chunk.push_back(' ');
        appendFixed(chunk, 978000 + next(1000), 3);
        chunk.push_back('\n');
        if (chunk.size() >= (4u << 20)) {
            if (std::fwrite(chunk.data(), 1, chunk.size(), f) != chunk.size()) break;
            written += static_cast<int64_t>(chunk.size());
            chunk.clear();
        }
    }
    const bool ok = std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
    return std::fclose(f) == 0 && ok;
}

// Runs `wc -l path` without a shell (the path is one argument, never parsed)
// and returns its count, or -1.
int64_t wcLines(const std::string& path) {
    std::string out;
    if (!bench::captureTool({"wc", "-l", path}, out)) return -1;
    return std::strtoll(out.c_str(), nullptr, 10);
}

void printFigure(const char* what, double seconds, double megabytes, int64_t count, const char* unit) {
    std::printf("%-36s %8.3f s %9.1f MB/s   %" PRId64 " %s\n", what, seconds, megabytes / seconds, count, unit);
}

}  // namespace

int main(int argc, char** argv) {
    const bool temporary = argc < 2 || argv[1][0] == '\0';
    const std::string path =
        temporary ? "/tmp/tess_reader_bench_" + std::to_string(::getpid()) + ".dat" : std::string(argv[1]);
    const int64_t megabytes = argc > 2 ? std::strtoll(argv[2], nullptr, 10) : 1024;

    if (!std::filesystem::exists(path)) {
        std::printf("generating %s (%" PRId64 " MB) ...\n", path.c_str(), megabytes);
        if (!generate(path, megabytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    const double size = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);

    tess::setLibraryFolder(TESS_BIN_DIR);
    LibHolder lib("Penwold.dll");
    auto create = lib.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        std::fprintf(stderr, "Penwold.so not found in %s\n", TESS_BIN_DIR);
        return 1;
    }

    // Untimed first pass so every figure is taken with the file in the page cache.
    wcLines(path);

    ReaderHolder<IDataReader> reader(create());
    if (!reader->Open(path.c_str())) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return 1;
    }
    auto start = Clock::now();
    int64_t rows = 0;
    size_t touched = 0;
    if (reader->MoveFirst()) {
        do {
            reader->SplitLine();
            touched += static_cast<size_t>(reader->GetField(1)[0]) + static_cast<size_t>(reader->GetField(8)[0]);
            ++rows;
        } while (reader->MoveNext());
    }
    const double walkSeconds = secondsSince(start);
    const int64_t lastLineNo = reader->GetLineNo() - 1;

    ReaderHolder<IDataReader> counter(create());
    counter->Open(path.c_str());
    start = Clock::now();
    const int64_t counted = counter->GetRowCount();
    const double countSeconds = secondsSince(start);

    start = Clock::now();
    const int64_t wc = wcLines(path);
    const double wcSeconds = secondsSince(start);

    std::printf("file %s: %.1f MB, header %" PRId64 " lines\n", path.c_str(), size, reader->GetHeaderCount());
    printFigure("MoveFirst/MoveNext/SplitLine walk", walkSeconds, size, rows, "rows");
    printFigure("GetRowCount", countSeconds, size, counted, "rows");
    printFigure("wc -l", wcSeconds, size, wc, "lines");
    std::printf("walk / wc -l: %.2fx (goal <= 5x), GetRowCount / wc -l: %.2fx\n", walkSeconds / wcSeconds,
                countSeconds / wcSeconds);

    // Consistency, and the far end of the file (positions beyond 4 GB on a big one).
    const bool moved = counter->MoveLast() != 0;
    ReaderHolder<IDataReader> copy(create());
    copy->Open(path.c_str());
    const bool copied = copy->CopyPosition(counter.get()) != 0 && copy->MovePrev() != 0;
    // wc counts LF bytes; a last line without LF is a line to the reader.
    int64_t lines = wc;
    {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        char last = '\n';
        if (in.tellg() > 0 && in.seekg(-1, std::ios::end).get(last) && last != '\n') ++lines;
    }
    const int64_t header = reader->GetHeaderCount();
    const bool ok = rows == counted && counted + header == lines && lastLineNo == lines && moved &&
                    counter->GetLineNo() == lines && copied && copy->GetLineNo() == lines - 1;
    std::printf("checks (walk = count = MoveLast = wc - header, CopyPosition + MovePrev at the end): %s\n",
                ok ? "ok" : "MISMATCH");
    std::printf("(checksum %zu)\n", touched);

    if (temporary) std::filesystem::remove(path);
    return ok ? 0 : 2;
}
