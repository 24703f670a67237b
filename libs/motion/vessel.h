#pragma once
// What both vessel objects share: the dynamic state, the limits, and the
// speed, turn and move rules. Internal to Drefton.
//
// All geometry works on plain radian differences of longitude and latitude,
// scaled by cos(lat) only where east offsets are formed.

namespace drefton {

constexpr double kPi = 3.141592653589793;
constexpr double kEarthRadius = 6378137.0;  // m
constexpr double kDegree = kPi * 0.005555555555555556;
constexpr double kRadiansPerNauticalMile = kPi * 0.0000925925925925926;  // one arc minute

struct Vessel {
    double lon = 0.0, lat = 0.0;      // radians
    double speed = 0.0;               // m/s
    double course = 0.0;              // radians from east, counter-clockwise
    double ve = 0.0, vn = 0.0;        // m/s, of the last step
    bool passed = false;
    bool arrived = false;
    double step = 1.0;                // s
    double vmin = 0.0, vmax = 5.0;    // m/s
    double turnPerStep = kDegree;     // radians
    double speedChangePerStep = 0.1;  // m/s
    double arrivalRadius = 5.0 / kEarthRadius;  // radians of arc

    void reset() { *this = Vessel(); }
    void setState(double lonDeg, double latDeg, double speedMs, double courseDeg);
    void setParams(double stepS, double vminMs, double vmaxMs, double wmaxDegS, double amax);

    void applySpeedRule(bool ahead);
    // Turns towards the aim (x east, y north, d its length) by at most the
    // turn limit.
    void applyTurnRule(double x, double y, double d);
    // Dead reckoning over one step with the current speed and course.
    void move();

    double lonDegrees() const { return lon * 180.0 / kPi; }
    double latDegrees() const { return lat * 180.0 / kPi; }
    double courseDegrees() const { return course * 180.0 / kPi; }
};

}  // namespace drefton
