/*
 * Limits how fast a simulated vessel may change speed and course, and moves it over one time step.
 * Rates per second become changes per step in setParams, so the rules are meant to run once per
 * step, before move uses the speed and course they leave.
 */
#include "libs/motion/vessel.h"

#include <algorithm>
#include <cmath>

namespace drefton {

void Vessel::setState(double lonDeg, double latDeg, double speedMs, double courseDeg) {
    lon = lonDeg * kPi / 180.0;
    lat = latDeg * kPi / 180.0;
    speed = speedMs;
    course = courseDeg * kPi / 180.0;
    ve = speed * std::cos(course);
    vn = speed * std::sin(course);
    arrived = true;
}

void Vessel::setParams(double stepS, double vminMs, double vmaxMs, double wmaxDegS, double amax) {
    step = stepS;
    vmin = vminMs;
    vmax = vmaxMs;
    turnPerStep = step * kPi * wmaxDegS / 180.0;
    speedChangePerStep = step * amax;
    arrivalRadius = step * vmax / kEarthRadius;
}

void Vessel::applySpeedRule(bool ahead) {
    if (ahead)
        speed = std::min(speed + speedChangePerStep, vmax);
    else if (speed > vmin)
        speed = std::max(speed - speedChangePerStep, vmin);
}

void Vessel::applyTurnRule(double x, double y, double d) {
    const double c = std::cos(course), s = std::sin(course);
    // The left side is d times the cosine of the angle to the aim. Within one step's turn the
    // course takes the exact bearing; otherwise the sign of the cross product picks the side.
    if (x * c + y * s > std::cos(turnPerStep) * d)
        course = std::atan2(y, x);
    else if (c * y - x * s > 0.0)
        course += turnPerStep;
    else
        course -= turnPerStep;
}

void Vessel::move() {
    ve = speed * std::cos(course);
    vn = speed * std::sin(course);
    // The longitude step uses the latitude before the move.
    lon += ve * step / kEarthRadius / std::cos(lat);
    lat += vn * step / kEarthRadius;
}

}  // namespace drefton
