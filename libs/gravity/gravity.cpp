/*
 * Turns meter readings, position, speed and height into corrected gravity values, one sample per
 * Process call. A sample is brought to degrees and metres per second, optionally screened against
 * the last accepted position and height, and run through six filter channels whose outputs feed
 * the corrections, the absolute gravity and the anomaly. The results stay in m_values, partly
 * repeated through delay lines, and GetValue turns them back into the caller's units. SetFilter
 * must succeed before Process does anything; it also restarts the stream, while the other setters
 * except Reset leave the stream running.
 */
#include <array>
#include <cmath>

#include "libs/common/ellipsoid.h"
#include "libs/common/tess_export.h"
#include "libs/gravity/fir_core.h"
#include "libs/gravity/gravity.h"

namespace heftmoor {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kKnot = 0.5144444444444445;        // m/s per knot
constexpr double kDegToRad = kPi * 0.005555555555555556;
constexpr double kEarthRate = 7.292115e-05;          // rad/s
constexpr double kEquatorRadius = 6378137.0;          // m
constexpr double kFreeAirGradient = 0.3086;            // mGal/m, meter on the surface
constexpr double kUnderWaterGradient = 0.2106;         // mGal/m, meter under water
// The test against this limit is strict, so the small excess lets exactly 90 degrees pass, even
// after rounding in the radian conversion.
constexpr double kLatitudeLimit = 90.000001;
constexpr double kLatitudeRate = 0.6;                  // degrees per second
constexpr double kHeightLimit = 15000.0;
constexpr double kHeightRate = 100.0;                  // metres per second

// Filter channels, in window order.
enum Channel { kChReading, kChLatitude, kChEast, kChNorth, kChHeight, kChVertical, kChannels };

class Gravity final : public IGravity {
public:
    Gravity() { Reset(); }

    void Reset() override {
        m_heightMode = 0;
        m_negateHeight = false;
        m_heightCorrection = false;
        m_verticalCorrection = false;
        m_period = 1.0;
        m_heightOffset = 0.0;
        m_latitudeUnit = 0;
        m_speedUnit = 0;
        m_gravityCheck = m_latitudeCheck = m_heightCheck = false;
        m_scale = 1.0;
        m_zero = 0.0;
        m_filtered = false;
        m_baseCorrection = 0.0;
        m_coeffs.clear();
        m_coeffs.shrink_to_fit();
        for (auto& core : m_cores) core.clear();
        for (auto& line : m_lines) line.clear();
        restartStream();
    }

    bool SetFilter(int type, const double* coeffs, std::int64_t n) override {
        std::vector<double> chosen = chooseCoefficients(type, coeffs, n);
        // Nothing has been changed yet, so a refused choice leaves the old filter and its stream
        // running.
        if (chosen.empty()) return false;
        const std::int64_t delay = (static_cast<std::int64_t>(chosen.size()) - 1) / 2;
        bool ok = true;
        for (auto& core : m_cores) ok = ok && core.assign(chosen);
        for (auto& line : m_lines) ok = ok && line.resize(delay);
        // Some channels may already hold the new coefficients. Dropping everything keeps them from
        // running different filters, and the empty m_coeffs makes Process ignore samples.
        if (!ok) {
            m_coeffs.clear();
            for (auto& core : m_cores) core.clear();
            for (auto& line : m_lines) line.clear();
            restartStream();
            return false;
        }
        m_coeffs = std::move(chosen);
        restartStream();
        return true;
    }

    void SetFiltered(bool filtered) override { m_filtered = filtered; }
    void SetHeightMode(int mode) override { m_heightMode = mode; }
    void SetScaleZero(double scale, double zero) override {
        m_scale = scale;
        m_zero = zero;
    }
    void SetBase(double baseValue, double measuredValue) override {
        // An offset added to every later absolute value: base 980010 against measured 980000 gives
        // +10.
        m_baseCorrection = baseValue - measuredValue;
    }
    void SetOptions(bool negateHeight, bool heightCorrection, bool verticalCorrection,
                    double period, double heightOffset) override {
        m_negateHeight = negateHeight;
        m_heightCorrection = heightCorrection;
        m_verticalCorrection = verticalCorrection;
        // The vertical acceleration divides by the period squared: a zero or
        // negative period would turn every result into inf or NaN.
        m_period = (std::isfinite(period) && period > 0.0) ? period : 1.0;
        m_heightOffset = heightOffset;
    }
    void SetUnits(int latitudeUnit, int speedUnit) override {
        m_latitudeUnit = latitudeUnit;
        m_speedUnit = speedUnit;
    }
    // The gravity switch is kept for the configuration sheet; nothing screens
    // the readings themselves.
    void SetChecks(bool gravity, bool latitude, bool height) override {
        m_gravityCheck = gravity;
        m_latitudeCheck = latitude;
        m_heightCheck = height;
    }

    void Process(double g, double lat, double ve, double vn, double h) override;

    double GetValue(int index) const override {
        if (index < 0 || index >= kValueCount) return 0.0;
        const double v = m_values[static_cast<std::size_t>(index)];
        // Folds a delayed index onto its source so that both get the same conversion: 17 becomes
        // 4, the latitude. Indices below 16 stay as they are.
        const int base = index >= kFilteredReading + kDelayedOffset ? index - kDelayedOffset : index;
        switch (base) {
        case kLatitude:
            return m_latitudeUnit == 1 ? v : v * 180.0 / kPi;
        case kEastVelocity:
        case kNorthVelocity:
            return m_speedUnit == 1 ? v / kKnot : v;
        case kHeight:
            // Undoes the sign change Process made on input.
            return m_negateHeight ? -v : v;
        default:
            return v;
        }
    }

    std::int64_t GetTaps() const override { return static_cast<std::int64_t>(m_coeffs.size()); }
    std::int64_t GetDelay() const override {
        return m_coeffs.empty() ? 0 : (static_cast<std::int64_t>(m_coeffs.size()) - 1) / 2;
    }

private:
    // Clears the samples but no settings. With m_count at 0 the next sample counts as the first,
    // and GetValue gives 0 until then.
    void restartStream() {
        m_count = 0;
        m_latitude = m_east = m_north = 0.0;
        m_latitudeAt = 0;
        m_height = 0.0;
        m_heightAt = 0;
        m_previousHeight = m_beforePreviousHeight = 0.0;
        m_values.fill(0.0);
        for (auto& core : m_cores) core.restart();
        for (auto& line : m_lines) line.restart();
    }

    // settings
    int m_heightMode = 0;
    bool m_negateHeight = false;
    bool m_heightCorrection = false;
    bool m_verticalCorrection = false;
    double m_period = 1.0;
    double m_heightOffset = 0.0;
    int m_latitudeUnit = 0;
    int m_speedUnit = 0;
    bool m_gravityCheck = false;
    bool m_latitudeCheck = false;
    bool m_heightCheck = false;
    double m_scale = 1.0;
    double m_zero = 0.0;
    bool m_filtered = false;
    double m_baseCorrection = 0.0;
    // Kept for its size and as the sign that a filter is set; the filtering itself runs in
    // m_cores.
    std::vector<double> m_coeffs;

    // stream state
    std::int64_t m_count = 0;
    double m_latitude = 0.0, m_east = 0.0, m_north = 0.0;  // accepted; degrees, m/s
    // Number of the sample last accepted, counted from 1; the screening measures its allowance
    // from here.
    std::int64_t m_latitudeAt = 0;
    double m_height = 0.0;  // accepted, sign corrected
    std::int64_t m_heightAt = 0;
    double m_previousHeight = 0.0, m_beforePreviousHeight = 0.0;
    std::array<FirCore, kChannels> m_cores;
    // One line for value 0 and one for each of the values 3 to 15.
    std::array<DelayLine, 14> m_lines;
    std::array<double, kValueCount> m_values{};  // latitudes kept in radians
};

void Gravity::Process(double g, double lat, double ve, double vn, double h) {
    // Without a filter there is nothing to run the samples through.
    if (m_coeffs.empty()) return;

    ++m_count;
    if (m_latitudeUnit == 1) lat = lat * 180.0 / kPi;
    if (m_speedUnit == 1) {
        ve *= kKnot;
        vn *= kKnot;
    }
    // Done before screening and filtering, so the accepted height, the vertical acceleration and
    // the height correction all use the corrected sign.
    if (m_negateHeight) h = -h;
    const double elapsed = static_cast<double>(m_count);

    if (m_latitudeCheck) {
        if (m_count == 1) {
            // fmod keeps a wild first fix from poisoning the reference.
            m_latitude = std::fmod(lat, 90.0);
            m_east = ve;
            m_north = vn;
            m_latitudeAt = 1;
        } else if (std::fabs(lat) < kLatitudeLimit &&
                   (elapsed - static_cast<double>(m_latitudeAt)) * m_period * kLatitudeRate >
                       std::fabs(lat - m_latitude)) {
            m_latitude = lat;
            m_east = ve;
            m_north = vn;
            m_latitudeAt = m_count;
        }
    } else {
        m_latitude = lat;
        m_east = ve;
        m_north = vn;
        // Kept current even with the check off, so that switching it on in mid-stream measures
        // from the latest sample.
        m_latitudeAt = m_count;
    }

    if (m_heightCheck) {
        if (m_count == 1) {
            m_height = std::fmod(h, kHeightLimit);
            // Heights follow the same scheme with 100 m/s: two samples after the last accepted
            // one, at period 1, the change must stay below 200 m.
            m_heightAt = 1;
        } else if (std::fabs(h) < kHeightLimit &&
                   (elapsed - static_cast<double>(m_heightAt)) * m_period * kHeightRate >
                       std::fabs(h - m_height)) {
            m_height = h;
            m_heightAt = m_count;
        }
    } else {
        m_height = h;
        m_heightAt = m_count;
    }

    const double reading = (g - m_zero) * m_scale;
    // Equal heights make the second difference of the first sample 0; the stored zeros would give
    // a large false acceleration.
    if (m_count == 1) m_previousHeight = m_beforePreviousHeight = m_height;
    // Second difference of height over the period squared, in mGal with the sign reversed: heights
    // 10, 10 and 10.01 at period 1 give 0.01 * -100000 = -1000.
    const double vertical = (m_beforePreviousHeight - 2.0 * m_previousHeight + m_height) *
                            (-100000.0) / m_period / m_period;
    // The older height moves first; in the other order both would hold the newest one.
    m_beforePreviousHeight = m_previousHeight;
    m_previousHeight = m_height;

    // The first push of each core fills its window with that value: the
    // reading, the position and 0 for the vertical acceleration.
    const double filteredReading = m_cores[kChReading].push(reading);
    // The channels receive the accepted position, so a refused fix repeats the previous one. Each
    // core is pushed once per sample, which keeps all six in step.
    const double phi = m_cores[kChLatitude].push(m_latitude * kDegToRad);
    const double east = m_cores[kChEast].push(m_east);
    const double north = m_cores[kChNorth].push(m_north);
    const double height = m_cores[kChHeight].push(m_height);
    const double verticalFiltered = m_cores[kChVertical].push(vertical);

    // Twice the earth rate times east speed times cos(phi), plus speed squared over the radius, in
    // mGal (1 m/s2 is 100000). At the equator, 5 m/s east gives 72.92 + 0.39 = 73.31.
    const double eotvos = std::cos(phi) * east * kEarthRate * 200000.0 +
                          (north * north + east * east) * 100000.0 / kEquatorRadius;
    const double normal = tess::normalGravityMgal(phi);
    // Every mode other than 1 takes the free-air gradient.
    const double gradient = m_heightMode == 1 ? kUnderWaterGradient : kFreeAirGradient;
    const double heightCorrection = (height + m_heightOffset) * gradient;
    // With m_filtered set the reading is used directly, yet its channel was still pushed, so its
    // window is up to date if the switch changes.
    const double gravityReading = m_filtered ? reading : filteredReading;
    // The two option flags act only on these sums; the corrections themselves are stored below
    // either way.
    const double absolute = gravityReading + eotvos + m_baseCorrection +
                            (m_verticalCorrection ? verticalFiltered : 0.0);
    const double anomaly = absolute + (m_heightCorrection ? heightCorrection : 0.0) - normal;

    auto& v = m_values;
    v[kReading] = reading;
    v[kBaseCorrection] = m_baseCorrection;
    v[kFilteredReading] = gravityReading;
    v[kLatitude] = phi;
    v[kEastVelocity] = east;
    v[kNorthVelocity] = north;
    v[kHeight] = height;
    v[kEotvos] = eotvos;
    v[kVerticalAcceleration] = verticalFiltered;
    v[kNormalGravity] = normal;
    v[kHeightCorrection] = heightCorrection;
    v[kEotvosMinusNormal] = eotvos - normal;
    v[kHeightPlusVertical] = heightCorrection + verticalFiltered;
    v[kAbsoluteGravity] = absolute;
    v[kAnomaly] = anomaly;

    v[kReadingDelayed] = m_lines[0].push(reading);
    for (int i = kFilteredReading; i <= kAnomaly; ++i)
        v[static_cast<std::size_t>(i + kDelayedOffset)] =
            m_lines[static_cast<std::size_t>(i - kFilteredReading + 1)].push(v[static_cast<std::size_t>(i)]);
}

}  // namespace
}  // namespace heftmoor

TESS_C_EXPORT IGravity* CreateGrav() try {
    return new heftmoor::Gravity();
} catch (...) {
    // No exception leaves the C interface; the caller gets null.
    return nullptr;
}
