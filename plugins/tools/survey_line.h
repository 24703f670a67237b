#pragma once
// A survey line as the accuracy tools hold it: per data row its base (the
// position along the line: longitude, latitude or any other column), its
// value and its longitude and latitude, read once and then turned into
// degrees and into ascending base order. A cursor walks it forward, and a
// line is read at any base between two of its samples by linear
// interpolation.
//
//   gristane::SurveyLine line = gristane::readSurveyLine(reader, {lonColumn, gravityColumn, lonColumn, latColumn});
//   gristane::orientAscending(line);
//   gristane::LineCursor at(line);
//   while (at.current() < x && at.step()) {}
//   gristane::LineSample s = gristane::interpolateAt(line, at, x);
#include <cstddef>
#include <vector>

class IDataReader;

namespace gristane {

// The columns one line is read from; 0 reads the data row number and
// kNoColumn nothing (the samples hold 0 there).
inline constexpr int kNoColumn = -1;
struct LineColumns {
    int base = 0;
    int value = 0;
    int longitude = 0;
    int latitude = 0;
};

// The samples of a line in the order they are held (file order until
// orientAscending); the four arrays are always of one length.
struct SurveyLine {
    std::vector<double> base;
    std::vector<double> value;
    std::vector<double> longitude;
    std::vector<double> latitude;

    size_t size() const { return base.size(); }
    void append(double b, double v, double lon, double lat) {
        base.push_back(b);
        value.push_back(v);
        longitude.push_back(lon);
        latitude.push_back(lat);
    }
};

// Every data row of the reader's file, from the first, read as numbers the
// way atof reads them (a field the row lacks reads 0).
SurveyLine readSurveyLine(IDataReader& reader, const LineColumns& columns);

// Every value from radians to degrees (180/π).
void radiansToDegrees(std::vector<double>& values);

// A line whose last base is not above its first (run the other way) is
// reversed, all four arrays together, so that bases ascend.
void orientAscending(SurveyLine& line);

// Where a walk along a line stands: a current and a previous sample, both
// the first at the start. Stepping past the last sample exhausts the walk
// and leaves both samples where they were, so a base beyond the line is
// still read off its last segment.
class LineCursor {
public:
    explicit LineCursor(const SurveyLine& line) : m_line(&line) {}

    // One sample on; false (and nothing moves) once there is none left.
    bool step() {
        if (m_index + 1 >= m_line->size()) {
            m_exhausted = true;
            return false;
        }
        m_previous = m_index++;
        return true;
    }
    // Steps until the current base is at least x; false when the line ran out first.
    bool stepUntilAtLeast(double x) {
        while (!(current() >= x))
            if (!step()) return false;
        return true;
    }
    bool exhausted() const { return m_exhausted; }
    // The current sample is the last one (or the walk went past it).
    bool atLast() const { return m_exhausted || m_index + 1 >= m_line->size(); }
    size_t currentIndex() const { return m_index; }
    size_t previousIndex() const { return m_previous; }
    double current() const { return m_line->base[m_index]; }
    double previous() const { return m_line->base[m_previous]; }

private:
    const SurveyLine* m_line;
    size_t m_index = 0;
    size_t m_previous = 0;
    bool m_exhausted = false;
};

// A line's value and position at one base.
struct LineSample {
    double value = 0;
    double longitude = 0;
    double latitude = 0;
};

// The line read at base x between samples p and c: linear in the base when
// the two bases differ by more than 1e-10, otherwise c's own values.
LineSample interpolateAt(const SurveyLine& line, size_t p, size_t c, double x);
inline LineSample interpolateAt(const SurveyLine& line, const LineCursor& at, double x) {
    return interpolateAt(line, at.previousIndex(), at.currentIndex(), x);
}

}  // namespace gristane
