/*
 * Sails a simulated vessel towards one target at a time. Step steers until the vessel has arrived,
 * setting speed and course by the Vessel rules, and then moves it on in either case. The start of
 * the leg is kept with the target, so that a vessel which misses the arrival radius is still seen
 * to have passed.
 */
#include <cmath>

#include "libs/common/tess_export.h"
#include "libs/motion/motion.h"
#include "libs/motion/vessel.h"

namespace drefton {
namespace {

class MovPoint final : public IMovPoint {
public:
    MovPoint() { Reset(); }

    void Reset() override {
        m_v.reset();
        m_ladd = 0.0;
        m_targetLon = m_targetLat = 0.0;
        m_fromLon = m_fromLat = 0.0;
        m_x = m_y = m_d = 0.0;
        m_overrun = 0.0;
    }

    void SetState(double lon, double lat, double speed, double course) override {
        m_v.setState(lon, lat, speed, course);
    }

    void SetParams(double step, double vmin, double vmax, double wmax, double amax,
                   double ladd) override {
        m_v.setParams(step, vmin, vmax, wmax, amax);
        m_ladd = ladd * kRadiansPerNauticalMile;
    }

    void SetTarget(double lon, double lat) override {
        // The leg starts where the vessel is now, so SetState has to come first. Called later, it
        // would leave the leg start at the old place and mark the vessel as arrived.
        m_fromLon = m_v.lon;
        m_fromLat = m_v.lat;
        m_targetLon = lon * kPi / 180.0;
        m_targetLat = lat * kPi / 180.0;
        m_overrun = 0.0;
        m_v.passed = false;
        m_v.arrived = false;
    }

    void Step() override {
        if (!m_v.arrived) steer();
        m_v.move();
    }

    bool IsArrived() const override { return m_v.arrived; }
    double GetLon() const override { return m_v.lonDegrees(); }
    double GetLat() const override { return m_v.latDegrees(); }
    double GetSpeed() const override { return m_v.speed; }
    double GetCourse() const override { return m_v.courseDegrees(); }
    double GetVe() const override { return m_v.ve; }
    double GetVn() const override { return m_v.vn; }

private:
    void steer() {
        m_x = std::cos(m_v.lat) * (m_targetLon - m_v.lon);
        m_y = m_targetLat - m_v.lat;
        m_d = std::sqrt(m_x * m_x + m_y * m_y);
        // Beyond the target along the leg (plain degree differences), or
        // close enough to it.
        const bool beyond = (m_targetLat - m_fromLat) * (m_v.lat - m_targetLat) +
                                (m_targetLon - m_fromLon) * (m_v.lon - m_targetLon) >
                            0.0;
        // On a leg due east the sum above turns positive once the vessel's longitude exceeds the
        // target's. The flag then stays set until a new target or a Reset, so the vessel is not
        // steered back.
        if (beyond || m_d < m_v.arrivalRadius) m_v.passed = true;
        if (m_v.passed) {
            // Sail on unchanged until the overrun is used up.
            m_overrun += m_d;
            if (m_overrun > m_ladd) m_v.arrived = true;
            return;
        }
        const double c = m_v.course;
        // The dot product is negative when the target lies more than 90 degrees off the course;
        // the vessel then slows down while it turns.
        m_v.applySpeedRule(m_x * std::cos(c) + m_y * std::sin(c) >= 0.0);
        m_v.applyTurnRule(m_x, m_y, m_d);
    }

    Vessel m_v;
    double m_ladd = 0.0;  // radians of arc
    double m_targetLon = 0.0, m_targetLat = 0.0;
    double m_fromLon = 0.0, m_fromLat = 0.0;  // where the vessel was when the target was set
    double m_x = 0.0, m_y = 0.0, m_d = 0.0;   // last offsets to the target
    double m_overrun = 0.0;
};

}  // namespace
}  // namespace drefton

TESS_C_EXPORT IMovPoint* CreateMovPoint() try {
    return new drefton::MovPoint();
} catch (...) {
    return nullptr;
}
