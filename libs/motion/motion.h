#pragma once
// The vessel simulation objects of Drefton.
//
// Callers load "Drefton.dll", look up CreateMovPoint / CreateDrefton by name,
// and delete what they get only through the virtual destructor. The order of
// the virtual operations is part of the interface: add nothing in between.
//
// Positions are given and returned in degrees (kept in radians inside),
// speeds in m/s, courses in degrees from east, counter-clockwise.

// Sails to one target point after another.
class IMovPoint {
public:
    virtual ~IMovPoint() = default;
    // Step 1 s, speeds 0 to 5 m/s, 1 degree and 0.1 m/s change per step,
    // arrival radius 5 m, no overrun; position, speed and course 0.
    virtual void Reset() = 0;
    // Places the vessel; counts as arrived, so Step only moves it on until
    // a target is set.
    virtual void SetState(double lon, double lat, double speed, double course) = 0;
    // step s, speeds m/s, wmax degrees per second, amax m/s per second, ladd
    // nautical miles to sail on past a target.
    virtual void SetParams(double step, double vmin, double vmax, double wmax, double amax,
                           double ladd) = 0;
    virtual void SetTarget(double lon, double lat) = 0;
    virtual void Step() = 0;
    virtual bool IsArrived() const = 0;
    virtual double GetLon() const = 0;
    virtual double GetLat() const = 0;
    virtual double GetSpeed() const = 0;
    // Not brought into a fixed range.
    virtual double GetCourse() const = 0;
    virtual double GetVe() const = 0;
    virtual double GetVn() const = 0;
};

// Approaches a line segment, then follows it past its far end.
class ILineCourse {
public:
    virtual ~ILineCourse() = default;
    // As IMovPoint::Reset, plus a line tolerance of 100 m.
    virtual void Reset() = 0;
    virtual void SetState(double lon, double lat, double speed, double course) = 0;
    // As IMovPoint::SetParams, plus the tolerance in metres; ladd extends the
    // segment at both ends.
    virtual void SetParams(double step, double vmin, double vmax, double wmax, double amax,
                           double tolerance, double ladd) = 0;
    virtual void SetLine(double lon1, double lat1, double lon2, double lat2) = 0;
    virtual void Step() = 0;
    // Following the line, not arrived, and between the two ends given to
    // SetLine (the extensions do not count).
    virtual bool IsOnLine() const = 0;
    virtual bool IsArrived() const = 0;
    virtual double GetLon() const = 0;
    virtual double GetLat() const = 0;
    virtual double GetSpeed() const = 0;
    virtual double GetCourse() const = 0;
    virtual double GetVe() const = 0;
    virtual double GetVn() const = 0;
};

// Exports of Drefton, C linkage; null when memory runs out.
using CreateMovPointFn = IMovPoint* (*)();
using CreateDreftonFn = ILineCourse* (*)();
