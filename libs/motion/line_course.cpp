/*
 * Steers a simulated vessel along a straight leg between two points, working in radians on a
 * longitude/latitude plane. SetLine stretches the leg at both ends and clears the progress flags;
 * after that, each Step picks a steering phase from the flags in the shared Vessel, first heading
 * for the stretched start and then tracking the line until its stretched end. Set the parameters
 * and the vessel state before SetLine, because it reads the lead length, arrival radius and
 * current position.
 */
#include <cmath>

#include "libs/common/tess_export.h"
#include "libs/motion/motion.h"
#include "libs/motion/vessel.h"

namespace drefton {
namespace {

constexpr double kDefaultTolerance = 100.0 / kEarthRadius;  // 100 m

class LineCourse final : public ILineCourse {
public:
    LineCourse() { Reset(); }

    void Reset() override {
        m_v.reset();
        m_tolerance = kDefaultTolerance;
        m_ladd = 0.0;
        m_lon1 = m_lat1 = m_lon2 = m_lat2 = 0.0;
        m_startLon = m_startLat = m_endLon = m_endLat = 0.0;
        m_fromLon = m_fromLat = 0.0;
        m_a = m_b = m_c = m_length = 0.0;
        m_x = m_y = m_d = 0.0;
    }

    void SetState(double lon, double lat, double speed, double course) override {
        m_v.setState(lon, lat, speed, course);
    }

    // The tolerance takes effect on the next Step, but a new ladd changes nothing until SetLine
    // computes the stretched ends again.
    void SetParams(double step, double vmin, double vmax, double wmax, double amax,
                   double tolerance, double ladd) override {
        m_v.setParams(step, vmin, vmax, wmax, amax);
        m_tolerance = tolerance / kEarthRadius;
        m_ladd = ladd * kRadiansPerNauticalMile;
    }

    void SetLine(double lon1, double lat1, double lon2, double lat2) override;

    void Step() override {
        if (!m_v.arrived) {
            if (!m_v.passed)
                approach();
            else
                follow();
        }
        // Runs after arrival too: steering stops then, but the vessel is still moved.
        m_v.move();
    }

    // Tests progress along the leg against the ends as given, so the stretched lead-in and run-out
    // do not count. Both expressions are dot products with the leg direction; sideways distance is
    // not checked.
    bool IsOnLine() const override {
        if (!m_v.passed || m_v.arrived) return false;
        return (m_v.lat - m_lat1) * m_a - (m_v.lon - m_lon1) * m_b > 0.0 &&
               m_a * (m_v.lat - m_lat2) - m_b * (m_v.lon - m_lon2) < 0.0;
    }

    bool IsArrived() const override { return m_v.arrived; }
    double GetLon() const override { return m_v.lonDegrees(); }
    double GetLat() const override { return m_v.latDegrees(); }
    double GetSpeed() const override { return m_v.speed; }
    double GetCourse() const override { return m_v.courseDegrees(); }
    double GetVe() const override { return m_v.ve; }
    double GetVn() const override { return m_v.vn; }

private:
    void approach();
    void follow();

    Vessel m_v;
    double m_tolerance = kDefaultTolerance;  // radians of arc
    double m_ladd = 0.0;                     // radians
    double m_lon1 = 0.0, m_lat1 = 0.0, m_lon2 = 0.0, m_lat2 = 0.0;  // as given
    double m_startLon = 0.0, m_startLat = 0.0, m_endLon = 0.0, m_endLat = 0.0;  // extended
    double m_fromLon = 0.0, m_fromLat = 0.0;  // where the vessel was when the line was set
    // A * lon + B * lat + C is L times the signed distance from the line.
    double m_a = 0.0, m_b = 0.0, m_c = 0.0, m_length = 0.0;
    double m_x = 0.0, m_y = 0.0, m_d = 0.0;  // last aim offsets
};

void LineCourse::SetLine(double lon1, double lat1, double lon2, double lat2) {
    // Remembered so that approach() can tell when the vessel has crossed the start, seen from this
    // side.
    m_fromLon = m_v.lon;
    m_fromLat = m_v.lat;
    m_lon1 = lon1 * kPi / 180.0;
    m_lat1 = lat1 * kPi / 180.0;
    m_lon2 = lon2 * kPi / 180.0;
    m_lat2 = lat2 * kPi / 180.0;
    const double dx = m_lon2 - m_lon1, dy = m_lat2 - m_lat1;
    const double m = std::sqrt(dx * dx + dy * dy);
    // With a zero arrival radius a zero-length segment would otherwise be
    // divided by its length.
    if (m >= m_v.arrivalRadius && m > 0.0) {
        m_startLon = m_lon1 - dx * m_ladd / m;
        m_startLat = m_lat1 - dy * m_ladd / m;
        m_endLon = m_lon2 + dx * m_ladd / m;
        m_endLat = m_lat2 + dy * m_ladd / m;
    } else {
        // Too short to have a direction: extend east-west.
        m_startLon = m_lon1 - m_ladd;
        m_startLat = m_lat1;
        m_endLon = m_lon2 + m_ladd;
        m_endLat = m_lat2;
    }
    m_a = m_endLat - m_startLat;
    m_b = -(m_endLon - m_startLon);
    // Makes the expression zero at the stretched start, and so along the whole line. For an
    // eastward leg A is 0 and B is -L, so a vessel to the north gets a negative value.
    m_c = -(m_a * m_startLon) + m_startLat * (m_endLon - m_startLon);
    m_length = std::sqrt(m_a * m_a + m_b * m_b);
    m_v.passed = false;
    m_v.arrived = false;
}

void LineCourse::approach() {
    m_x = std::cos(m_v.lat) * (m_startLon - m_v.lon);
    m_y = m_startLat - m_v.lat;
    m_d = std::sqrt(m_x * m_x + m_y * m_y);
    // Positive once the vessel crosses the perpendicular through the start, so a near miss outside
    // the arrival radius still ends this phase instead of making it circle back.
    const bool beyond = (m_startLon - m_fromLon) * (m_v.lon - m_startLon) +
                            (m_startLat - m_fromLat) * (m_v.lat - m_startLat) >
                        0.0;
    if (beyond || m_d < m_v.arrivalRadius) {
        m_v.passed = true;
        if (m_length < m_v.arrivalRadius) {
            // Nothing to follow: the start was the whole leg.
            m_v.arrived = true;
            return;
        }
    }
    const double c = m_v.course;
    // The course is an angle counterclockwise from east, so this is true while the start is not
    // behind the vessel. It still aims at the start in the step that sets passed; follow() takes
    // over on the next.
    m_v.applySpeedRule(m_y * std::sin(c) + m_x * std::cos(c) >= 0.0);
    m_v.applyTurnRule(m_x, m_y, m_d);
}

void LineCourse::follow() {
    if ((m_v.lat - m_endLat) * m_a - (m_v.lon - m_endLon) * m_b > 0.0) {
        m_v.arrived = true;  // past the extended end
        return;
    }
    const double s = m_a * m_v.lon + m_b * m_v.lat + m_c;
    const double c = m_v.course;
    // The bracket is the rate at which s changes along the present course, so a positive product
    // means the gap is widening.
    const bool driftingOff = std::fabs(s) > m_length * m_tolerance &&
                             s * (m_b * std::sin(c) + m_a * std::cos(c)) > 0.0;
    m_v.applySpeedRule(!driftingOff);
    // Aim at a point ahead on the line, pulled back towards it by the offset.
    const double f = (m_v.arrivalRadius + m_tolerance) * m_length;
    // The aim is L squared times a vector reaching radius plus tolerance ahead and the full offset
    // back. On an eastward leg, a vessel north by exactly radius plus tolerance gets equal parts
    // east and south, before the cosine scaling of x.
    m_y = f * m_a - s * m_b;
    m_x = std::cos(m_v.lat) * (-(s * m_a) - f * m_b);
    m_d = std::sqrt(m_x * m_x + m_y * m_y);
    m_v.applyTurnRule(m_x, m_y, m_d);
}

}  // namespace
}  // namespace drefton

// Any exception during construction becomes a null result, so callers must check for it; otherwise
// they own the new object.
TESS_C_EXPORT ILineCourse* CreateDrefton() try {
    return new drefton::LineCourse();
} catch (...) {
    return nullptr;
}
