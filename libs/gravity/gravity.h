#pragma once
// The gravity-processing and FIR filter objects of Heftmoor.
//
// Callers load "Heftmoor.dll", look up CreateFIR / CreateGrav by name, and
// delete what they get only through the virtual destructor, so the object is
// freed by the library that made it. The order of the virtual operations is
// part of the interface: add nothing in between.
#include <cstdint>

class IFirFilter {
public:
    virtual ~IFirFilter() = default;
    // type 1: the n coefficients given, used as they are (no normalisation);
    // types 2 to 5: the built-in 361, 481, 601 and 721-tap low-pass tables
    // (coeffs and n ignored). Restarts the filter. An unknown type, fewer
    // than 3 coefficients or a null array is refused: the filter is left
    // empty (taps 0), Push then ignores its samples, and false is returned.
    virtual bool SetCoeffs(int type, const double* coeffs, std::int64_t n) = 0;
    // One sample; the first one after SetCoeffs also stands for all the
    // samples before it.
    virtual void Push(double x) = 0;
    virtual double GetOutput() const = 0;
    // The output from delay samples before the last one (the first output
    // while fewer samples have been pushed).
    virtual double GetDelayed() const = 0;
    virtual std::int64_t GetTaps() const = 0;
    // (taps - 1) / 2
    virtual std::int64_t GetDelay() const = 0;
};

class IGravity {
public:
    // GetValue indices. The delayed copies (D) come from delay lines of
    // GetDelay() samples.
    enum Value : int {
        kReading = 0,           // (raw - zero) * scale
        kReadingDelayed = 1,
        kBaseCorrection = 2,
        kFilteredReading = 3,   // 3 to 15 have delayed copies at 16 to 28
        kLatitude = 4,          // filtered, in the latitude unit of the input
        kEastVelocity = 5,      // filtered, in the speed unit of the input
        kNorthVelocity = 6,
        kHeight = 7,            // filtered, with the sign of the input
        kEotvos = 8,
        kVerticalAcceleration = 9,
        kNormalGravity = 10,
        kHeightCorrection = 11,
        kEotvosMinusNormal = 12,
        kHeightPlusVertical = 13,
        kAbsoluteGravity = 14,
        kAnomaly = 15,
        kDelayedOffset = 13,    // value v (3..15) delayed is v + 13
        kValueCount = 29,
    };

    virtual ~IGravity() = default;
    // Back to the created state: settings zero (period 1.0, scale 1.0), no
    // filter. SetFilter must follow.
    virtual void Reset() = 0;
    // As IFirFilter::SetCoeffs; also restarts the sample stream, so the next
    // sample fills the filter windows and delay lines. A refused choice
    // (unknown type, fewer than 3 coefficients) keeps the previous filter and
    // returns false; without any filter Process ignores its samples.
    virtual bool SetFilter(int type, const double* coeffs, std::int64_t n) = 0;
    virtual void SetFiltered(bool filtered) = 0;
    // 0 meter on the water surface, 1 under water.
    virtual void SetHeightMode(int mode) = 0;
    virtual void SetScaleZero(double scale, double zero) = 0;
    virtual void SetBase(double baseValue, double measuredValue) = 0;
    virtual void SetOptions(bool negateHeight, bool heightCorrection, bool verticalCorrection,
                            double period, double heightOffset) = 0;
    // latitude 0 degrees, 1 radians; speed 0 m/s, 1 knots.
    virtual void SetUnits(int latitudeUnit, int speedUnit) = 0;
    virtual void SetChecks(bool gravity, bool latitude, bool height) = 0;
    virtual void Process(double g, double latitude, double eastVelocity, double northVelocity,
                         double height) = 0;
    // 0 for an index outside 0 to 28.
    virtual double GetValue(int index) const = 0;
    virtual std::int64_t GetTaps() const = 0;
    virtual std::int64_t GetDelay() const = 0;
};

// Exports of Heftmoor, C linkage; null when memory runs out.
using CreateFIRFn = IFirFilter* (*)();
using CreateGravFn = IGravity* (*)();
