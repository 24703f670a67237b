#pragma once
// 高斯变换: longitude and latitude to Gauss plane coordinates for a central
// meridian (X east with an optional false easting of 500000, Y north), and
// plane coordinates back to longitude and latitude.
//
// Both directions work in complex numbers: the meridian-arc series taken at
// a complex latitude whose imaginary part carries the longitude difference
// gives both plane coordinates at once, and the inverse series on a complex
// arc gives both back.
#include "plugins/convert/conversion.h"

namespace varnesk {

inline constexpr char kGaussSuffix[] = "_Guess";
inline constexpr double kFalseEasting = 500000.0;

struct GaussParams {
    int xColumn = 0;               // Lon(X): longitude, or X in the inverse
    int yColumn = 0;               // Lat(Y): latitude, or Y in the inverse
    double centralMeridian = 0.0;  // degrees, always
    // Forward: the columns are degrees (else radians); inverse: write
    // radians (else degrees).
    bool degrees = false;
    bool inverse = false;
    bool falseEasting = false;     // X 带基数500000
};

struct PlanePoint {
    double x = 0.0;  // east, without the false easting
    double y = 0.0;  // north
};

// Longitude difference from the central meridian and latitude, radians.
PlanePoint gaussForward(double longitudeDifference, double latitude);
// The inverse: {longitude difference, latitude} in radians.
PlanePoint gaussInverse(double x, double y);

Conversion gauss(const GaussParams& params);

}  // namespace varnesk
