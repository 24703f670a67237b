/*
 * Turns a chart model into a versioned binary file and back. The write functions pass the model's
 * members in a fixed order through a Writer, which buffers them and hands them on in pieces to a
 * string or an output file. The read functions take the same members in the same order from a
 * Reader over the whole file in memory, so a change to one side needs the same change on the other
 * and a version check for older files. Reading errors are sticky: they gather in the Reader, and
 * decoding gives either a complete, checked model or nothing.
 */
#include "chart/chart_file.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"

namespace chart {

// Each struct below is stored member by member; one that grows needs its new
// member stored too (and the version raised) before this compiles again.
static_assert(sizeof(SeriesStyle) == 52, "store the new member of SeriesStyle in chart files");
// This size depends on how the standard library lays out its strings and vectors, so a build with
// another library can stop here although the stored format is the same.
static_assert(sizeof(Series) == 288, "store the new member of Series in chart files");
static_assert(sizeof(Axis) == 112, "store the new member of Axis in chart files");
static_assert(sizeof(Tool) == 120, "store the new member of Tool in chart files");
static_assert(sizeof(CanvasText) == 40, "store the new member of CanvasText in chart files");
static_assert(sizeof(ChartModel) == 688, "store the new member of ChartModel in chart files");

namespace {

// The version in decimal and a newline follow, as in "Tessaline chart 2" for version 2; everything
// after that newline is binary.
constexpr char kMagic[] = "Tessaline chart ";

// ---- writing ----

class Writer {
public:
    // Hands its bytes to sink in pieces; a sink that fails stops the writing.
    explicit Writer(std::function<bool(std::string_view)> sink) : m_sink(std::move(sink)) {}

    // The size is tested after appending, so a piece can be larger than 1 MiB: a long string goes
    // out whole with whatever was waiting before it.
    void bytes(const void* data, size_t n) {
        m_buffer.append(static_cast<const char*>(data), n);
        if (m_buffer.size() >= (1u << 20)) flush();
    }
    template <typename T>
    void fixed(T value) {
        // Files are little-endian on every machine; value is a copy, so swapping it leaves the
        // caller's data alone.
        if constexpr (std::endian::native == std::endian::big) value = byteswapped(value);
        bytes(&value, sizeof value);
    }
    // Stores exactly 0 or 1, the only two bytes the Reader's u8 accepts.
    void u8(bool v) { fixed<uint8_t>(v ? 1 : 0); }
    void i32(int v) { fixed<int32_t>(v); }
    void u32(uint32_t v) { fixed<uint32_t>(v); }
    void i64(int64_t v) { fixed<int64_t>(v); }
    void f64(double v) { fixed<double>(v); }
    // Eight bytes whatever the width of size_t, so 32-bit and 64-bit builds write the same file.
    void count(size_t n) { fixed<uint64_t>(n); }
    void str(const std::string& s) {
        count(s.size());
        bytes(s.data(), s.size());
    }
    bool flush() {
        // Once the sink has failed it is not called again, and m_ok never returns to true. The
        // buffer is still emptied, so the rest of a large chart is dropped rather than piled up in
        // memory.
        if (m_ok && !m_buffer.empty()) m_ok = m_sink(m_buffer);
        m_buffer.clear();
        return m_ok;
    }

private:
    template <typename T>
    static T byteswapped(T value) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &value, sizeof b);
        for (size_t i = 0; i < sizeof b / 2; ++i) std::swap(b[i], b[sizeof b - 1 - i]);
        std::memcpy(&value, b, sizeof b);
        return value;
    }

    std::function<bool(std::string_view)> m_sink;
    std::string m_buffer;
    bool m_ok = true;
};

void writeAxis(Writer& w, const Axis& a) {
    w.u8(a.automatic);
    w.f64(a.minimum);
    w.f64(a.maximum);
    w.u8(a.visible);
    w.str(a.title);
    w.i32(a.labelStyle);
    w.str(a.labelFormat);
    w.i32(a.labelFontPixels);
}

// markerHollow and markerOutlineWidth are stored from version 2 on; readStyle skips them for
// version 1, which works because they come last here.
void writeStyle(Writer& w, const SeriesStyle& s) {
    w.u8(s.colourEach);
    w.i32(s.lineWidth);
    w.i32(s.lineStyle);
    w.u8(s.lineVisible);
    w.u8(s.inLegend);
    w.i32(s.markerStyle);
    w.i32(s.markerSize);
    w.u8(s.showLabels);
    w.u8(s.xDateTime);
    w.u8(s.yDateTime);
    w.u8(s.outlineVisible);
    w.u32(s.outlineColour);
    w.u32(s.rangeLow);
    w.u32(s.rangeMid);
    w.u32(s.rangeHigh);
    w.u8(s.markerHollow);
    w.i32(s.markerOutlineWidth);
}

void writePoints(Writer& w, const std::vector<Point>& points) {
    w.count(points.size());
    for (const Point& p : points) {
        w.f64(p.x);
        w.f64(p.y);
    }
}

void writeSeries(Writer& w, const Series& s) {
    w.i32(s.seriesClass);
    w.u32(s.colour);
    w.str(s.title);
    w.u8(s.active);
    writeStyle(w, s.style);
    writePoints(w, s.points);
    w.count(s.nulls.size());
    // Any nonzero flag is stored as 1, since the reader refuses other values.
    for (uint8_t n : s.nulls) w.u8(n != 0);
    w.count(s.colours.size());
    for (Colour c : s.colours) w.u32(c);
    w.count(s.labels.size());
    for (const std::string& l : s.labels) w.str(l);
    w.count(s.third.size());
    for (double v : s.third) w.f64(v);
    writePoints(w, s.ends);
    // One count serves both shape arrays, so shapeColours must have an entry for each of
    // shapeStarts. A pair takes 8 + 4 = 12 bytes, the item size readSeries gives for its count.
    w.count(s.shapeStarts.size());
    for (size_t i = 0; i < s.shapeStarts.size(); ++i) {
        w.i64(s.shapeStarts[i]);
        w.u32(s.shapeColours[i]);
    }
}

void writeTool(Writer& w, const Tool& t) {
    w.i32(t.kind);
    w.u8(t.active);
    w.u32(t.colour);
    w.i32(t.transparency);
    w.i32(static_cast<int>(t.axis));
    w.f64(t.start);
    w.f64(t.end);
    w.str(t.text);
    w.i32(t.corner);
    w.u32(t.textColour);
    w.str(t.image);
    w.i32(t.series);
}

bool writeChart(const ChartModel& m, std::function<bool(std::string_view)> sink) {
    Writer w(std::move(sink));
    const std::string magic = kMagic + std::to_string(kChartFileVersion) + "\n";
    w.bytes(magic.data(), magic.size());
    w.count(m.titleLines.size());
    for (const std::string& line : m.titleLines) w.str(line);
    w.u8(m.titleVisible);
    w.u32(m.titleColour);
    w.i32(m.titleFontPixels);
    w.u8(m.legendVisible);
    w.i32(m.legendFontPixels);
    w.u32(m.background);
    w.u8(m.view3D);
    // The axes carry no count: their number is part of the format, and changing it would shift all
    // that follows in older files.
    for (const Axis& a : m.axes) writeAxis(w, a);
    w.count(m.series.size());
    for (const Series& s : m.series) writeSeries(w, s);
    w.count(m.tools.size());
    for (const Tool& t : m.tools) writeTool(w, t);
    w.count(m.texts.size());
    for (const CanvasText& t : m.texts) {
        w.i32(t.x);
        w.i32(t.y);
        w.str(t.text);
    }
    // The last flush sends what is still buffered and also reports a failure of any earlier piece,
    // so this one result covers the whole chart.
    return w.flush();
}

// ---- reading ----

// Reads from the bytes of a whole file; after the first read that runs past
// the end every later one fails too, so a record is checked once at its end.
class Reader {
public:
    // Only a view is kept, so the bytes must outlive the Reader.
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_bytes.size(); }
    size_t left() const { return m_bytes.size() - m_pos; }

    template <typename T>
    T fixed() {
        T value{};
        // A failed read gives zero, so callers can go on filling a record and test ok() later.
        if (!take(sizeof value)) return value;
        // take has already moved m_pos past the value, so its bytes start sizeof value before it.
        std::memcpy(&value, m_bytes.data() + m_pos - sizeof value, sizeof value);
        if constexpr (std::endian::native == std::endian::big) {
            unsigned char b[sizeof(T)];
            std::memcpy(b, &value, sizeof b);
            for (size_t i = 0; i < sizeof b / 2; ++i) std::swap(b[i], b[sizeof b - 1 - i]);
            std::memcpy(&value, b, sizeof b);
        }
        return value;
    }
    bool u8() {
        const auto v = fixed<uint8_t>();
        if (v > 1) m_ok = false;
        return v != 0;
    }
    int i32() { return fixed<int32_t>(); }
    uint32_t u32() { return fixed<uint32_t>(); }
    int64_t i64() { return fixed<int64_t>(); }
    double f64() { return fixed<double>(); }
    // A count of items of at least itemBytes each: never more than the
    // bytes left could hold, so a damaged count allocates nothing.
    size_t count(size_t itemBytes) {
        const auto n = fixed<uint64_t>();
        // Dividing the bytes left avoids the overflow that multiplying a damaged n could cause.
        // With 100 bytes left and 16-byte items, 100 / 16 = 6, so a count of 7 fails.
        if (!m_ok || n > left() / itemBytes) {
            m_ok = false;
            return 0;
        }
        return static_cast<size_t>(n);
    }
    std::string str() {
        const size_t n = count(1);
        if (!take(n)) return std::string();
        return std::string(m_bytes.substr(m_pos - n, n));
    }
    void fail() { m_ok = false; }

private:
    bool take(size_t n) {
        // Compared with what is left, not as m_pos + n, which could wrap round for a huge n.
        if (!m_ok || n > left()) {
            m_ok = false;
            return false;
        }
        m_pos += n;
        return true;
    }

    std::string_view m_bytes;
    size_t m_pos = 0;
    bool m_ok = true;
};

Axis readAxis(Reader& r) {
    Axis a;
    a.automatic = r.u8();
    a.minimum = r.f64();
    a.maximum = r.f64();
    a.visible = r.u8();
    a.title = r.str();
    a.labelStyle = r.i32();
    a.labelFormat = r.str();
    a.labelFontPixels = r.i32();
    return a;
}

SeriesStyle readStyle(Reader& r, int version) {
    SeriesStyle s;
    s.colourEach = r.u8();
    s.lineWidth = r.i32();
    s.lineStyle = r.i32();
    s.lineVisible = r.u8();
    s.inLegend = r.u8();
    s.markerStyle = r.i32();
    s.markerSize = r.i32();
    s.showLabels = r.u8();
    s.xDateTime = r.u8();
    s.yDateTime = r.u8();
    s.outlineVisible = r.u8();
    s.outlineColour = r.u32();
    s.rangeLow = r.u32();
    s.rangeMid = r.u32();
    s.rangeHigh = r.u32();
    // Version 1 knew only filled marks.
    if (version >= 2) {
        s.markerHollow = r.u8();
        s.markerOutlineWidth = r.i32();
    }
    return s;
}

std::vector<Point> readPoints(Reader& r) {
    // A point is two doubles, 16 bytes; a refused count gives an empty vector.
    std::vector<Point> points(r.count(16));
    for (Point& p : points) {
        p.x = r.f64();
        p.y = r.f64();
    }
    return points;
}

// A per-point column holds nothing or one entry a point.
template <typename T>
bool fitsPoints(const std::vector<T>& column, size_t points) {
    return column.empty() || column.size() == points;
}

Series readSeries(Reader& r, int version) {
    Series s;
    s.seriesClass = r.i32();
    s.colour = r.u32();
    s.title = r.str();
    s.active = r.u8();
    s.style = readStyle(r, version);
    s.points = readPoints(r);
    s.nulls.resize(r.count(1));
    for (uint8_t& n : s.nulls) n = r.u8() ? 1 : 0;
    s.colours.resize(r.count(4));
    for (Colour& c : s.colours) c = r.u32();
    // A label takes at least the 8 bytes of its own length, even when empty, so 8 bounds the
    // count.
    s.labels.resize(r.count(8));
    for (std::string& l : s.labels) l = r.str();
    s.third.resize(r.count(8));
    for (double& v : s.third) v = r.f64();
    s.ends = readPoints(r);
    const size_t shapes = r.count(12);
    s.shapeStarts.resize(shapes);
    s.shapeColours.resize(shapes);
    for (size_t i = 0; i < shapes; ++i) {
        s.shapeStarts[i] = r.i64();
        s.shapeColours[i] = r.u32();
    }
    const size_t n = s.points.size();
    bool sound = fitsPoints(s.nulls, n) && fitsPoints(s.colours, n) && fitsPoints(s.labels, n) &&
                 fitsPoints(s.third, n) && fitsPoints(s.ends, n);
    // Shapes start in order, each within the points.
    int64_t previous = 0;
    for (int64_t start : s.shapeStarts) {
        sound = sound && start >= previous && start <= static_cast<int64_t>(n);
        previous = start;
    }
    if (!sound) r.fail();
    // Up to version 2 a point's own colour showed only while its series
    // coloured each point: the others were drawn in the series' colour, and
    // are read so, to look as they did.
    if (version < 3 && !s.style.colourEach) s.colours.clear();
    return s;
}

Tool readTool(Reader& r) {
    Tool t;
    t.kind = r.i32();
    t.active = r.u8();
    t.colour = r.u32();
    t.transparency = r.i32();
    const int axis = r.i32();
    // The range is tested on the plain integer before the cast; a bad axis still lands in t, but
    // the failed Reader makes decodeChart drop the whole model.
    if (axis < 0 || axis >= kAxisCount) r.fail();
    t.axis = static_cast<AxisId>(axis);
    t.start = r.f64();
    t.end = r.f64();
    t.text = r.str();
    t.corner = r.i32();
    t.textColour = r.u32();
    t.image = r.str();
    t.series = r.i32();
    return t;
}

}  // namespace

std::string encodeChart(const ChartModel& model) {
    std::string out;
    // This sink always succeeds, so the result needs no test.
    writeChart(model, [&](std::string_view piece) {
        out.append(piece);
        return true;
    });
    return out;
}

std::optional<ChartModel> decodeChart(std::string_view bytes) {
    // The magic line and a version we know.
    const size_t eol = bytes.find('\n');
    const std::string_view magic(kMagic);
    // The magic holds no newline, so once it matches, eol lies at or after its end and the range
    // parsed below is never reversed.
    if (eol == std::string_view::npos || bytes.substr(0, magic.size()) != magic) return std::nullopt;
    int version = 0;
    const char* first = bytes.data() + magic.size();
    const char* last = bytes.data() + eol;
    auto [end, ec] = std::from_chars(first, last, version);
    // The digits must fill the line up to the newline: "2x" or "2" with a carriage return stops
    // short of last and is refused, as is a version newer than this build writes.
    if (ec != std::errc() || end != last || version < 1 || version > kChartFileVersion) return std::nullopt;

    Reader r(bytes.substr(eol + 1));
    ChartModel m;
    m.titleLines.resize(r.count(8));
    for (std::string& line : m.titleLines) line = r.str();
    m.titleVisible = r.u8();
    m.titleColour = r.u32();
    m.titleFontPixels = r.i32();
    m.legendVisible = r.u8();
    m.legendFontPixels = r.i32();
    m.background = r.u32();
    m.view3D = r.u8();
    for (Axis& a : m.axes) a = readAxis(r);
    m.series.resize(r.count(8));
    for (Series& s : m.series) {
        s = readSeries(r, version);
        // Leaves at the first damaged series instead of walking through the remaining ones, whose
        // reads would all fail.
        if (!r.ok()) return std::nullopt;
    }
    m.tools.resize(r.count(8));
    for (Tool& t : m.tools) {
        t = readTool(r);
        // The series must be read before the tools for this test. -1 is accepted besides real
        // indices: with 3 series, -1 to 2 pass.
        if (t.series < -1 || t.series >= static_cast<int>(m.series.size())) r.fail();
    }
    // Two 4-byte positions and the 8-byte length of the text make at least 16 bytes each.
    m.texts.resize(r.count(16));
    for (CanvasText& t : m.texts) {
        t.x = r.i32();
        t.y = r.i32();
        t.text = r.str();
    }
    // Bytes left over after the last text mean the file does not match the layout, so they are
    // refused like missing ones.
    if (!r.ok() || !r.atEnd()) return std::nullopt;
    return m;
}

bool saveChartFile(const ChartModel& model, const std::string& path) {
    tess::OutputFile out;
    if (!out.create(path)) return false;
    if (!writeChart(model, [&](std::string_view piece) { return out.write(piece); })) {
        out.discard();
        return false;
    }
    // Success is reported only if closing succeeds too.
    return out.close();
}

std::optional<ChartModel> loadChartFile(const std::string& path) {
    // Only a regular file: a named pipe would block the open for ever.
    tess::ByteInput in;
    if (!in.open(path)) return std::nullopt;
    std::string bytes;
    in.read(std::numeric_limits<int64_t>::max(), bytes);
    // Tested before decoding, so the bytes of a read that broke off are never taken for a chart.
    if (in.failed()) return std::nullopt;
    return decodeChart(bytes);
}

}  // namespace chart
