#pragma once
// Column operations that append computed coordinates or gravity to every row:
//
//   列操作 > 大地<->直角 (RectToGeo, menu only): geodetic longitude, latitude
//     and height to earth-centred X, Y, Z on WGS84 and back; "_ToRect" /
//     "_ToGeo", columns " X Y Z" / " Lon Lat Alt".
//   计算 > 经纬极坐标投影 (Fun_PolarProj): longitude and latitude onto a plane
//     around a pole; "_Polar", columns " PolarX PolarY".
//   计算 > 地球重力 (Fun_GravEarth): normal gravity at each row's latitude and
//     height; "_Gearth", column " Gearth".
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "libs/common/polar.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kRectToGeoDoneText[] = "坐标转化完成!";
inline constexpr char kToRectSuffix[] = "_ToRect";
inline constexpr char kToGeoSuffix[] = "_ToGeo";
inline constexpr char kPolarProjDoneText[] = "经纬极坐标投影完成!";
inline constexpr char kPolarProjSuffix[] = "_Polar";
inline constexpr char kGravEarthDoneText[] = "地球模型重力完成!";
inline constexpr char kGravEarthSuffix[] = "_Gearth";

// ------------------------------------------------------------ geodetic and Cartesian

struct Triple {
    double a = 0, b = 0, c = 0;
};

// Longitude and latitude in degrees, height in metres, to X, Y, Z in metres.
Triple geodeticToCartesian(double lon, double lat, double height);

// X, Y, Z to longitude and latitude in degrees and height. The latitude's
// tangent is iterated exactly ten times from seed (the run passes the
// latitude in degrees of the row before): ten converge from any start, so the
// seed changes nothing a printed value shows. At a pole (X = Y = 0) the
// latitude is ±90 and the height taken along the axis.
Triple cartesianToGeodetic(double x, double y, double z, double seed);

struct RectToGeoParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    bool toGeodetic = false;  // mode 2: Cartesian to geodetic
    int64_t decimals = 3;
    int64_t xColumn = -1, yColumn = -1, zColumn = -1;
    int64_t lonColumn = -1, latColumn = -1, heightColumn = -1;
};

// ------------------------------------------------------------ polar projection

enum class PolarMode {
    PoleCentred = 1,    // 极点中心型: the pole at the origin, turned by the rotation, seen from top or bottom
    CentreOfFile = 2,   // 中央经度型-取中心: the central longitude the middle of each file's longitudes
    GivenCentre = 3,    // 中央经度型-指定: the central longitude typed
};

struct PolarProjection {
    PolarMode mode = PolarMode::PoleCentred;
    bool radians = false;    // longitude and latitude (and the results) in radians
    double rotation = 180.0; // degrees, mode 1
    bool bottomView = false; // mode 1
    double centre = 0.0;     // C, in the unit of the longitudes, modes 2 and 3
};

// One point: mode 1 puts the pole at the origin, modes 2 and 3 the north pole
// at (C, 90) and the south pole at (C, -90) (in radians π/2), the central
// meridian pointing from each pole toward the equator.
tess::PlanePointXY polarProject(const PolarProjection& projection, double lon, double lat);

struct PolarProjParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t lonColumn = -1, latColumn = -1;
    PolarProjection projection;  // its centre is each file's own in CentreOfFile
};

// ------------------------------------------------------------ normal gravity

// Normal gravity at a latitude (radians) and height (m): in mGal, or in m/s^2
// with inMetresPerSecondSquared. The closed formula on its own constants (e^2
// written with 14 digits); tess::normalGravityMgal, which squares e, agrees
// within 1e-4 mGal.
double earthGravity(double latitude, double height, bool inMetresPerSecondSquared);

struct GravEarthParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t latColumn = -1, heightColumn = -1;
    bool latitudeInRadians = false;
    bool inMetresPerSecondSquared = false;
};

// Each writes its output for every input. False after a reported failure.
bool runRectToGeo(const RectToGeoParams& params, tess::Feedback& feedback);
bool runPolarProj(const PolarProjParams& params, tess::Feedback& feedback);
bool runGravEarth(const GravEarthParams& params, tess::Feedback& feedback);

}  // namespace brackwell
