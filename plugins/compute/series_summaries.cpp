/*
 * Reduces columns of the open file to a track length, a count of lost frames or a first-order
 * Markov model, and formats each result as text. Each computing function rewinds with MoveFirst
 * and splits a row before reading its fields. Results travel in plain structs, angles in radians
 * and variances over n; the text functions derive the shown units and ratios from them without
 * touching the reader.
 */
#include "plugins/compute/series_summaries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "libs/common/number.h"

namespace abaquin {
namespace {

constexpr double kEarthRadiusKm = 6378.137;
// Kilometres to the nautical miles this tool has always shown: km / 1.855.
constexpr double kNauticalMilesPerKm = 0.5390835579514824;

// Calls take(value) for the column of every data row, in order.
template <typename Take>
void forEachValue(IDataReader& reader, int column, Take take) {
    if (!reader.MoveFirst()) return;
    do {
        reader.SplitLine();
        take(tess::toDouble(reader.GetField(column)));
    } while (reader.MoveNext());
}

}  // namespace

Mileage trackLength(IDataReader& reader, const MileageParams& params) {
    Mileage m;
    const double scale = params.degrees ? std::numbers::pi / 180.0 : 1.0;
    if (!reader.MoveFirst()) return m;
    double previousLon = 0, previousLat = 0;
    do {
        reader.SplitLine();
        const double lon = tess::toDouble(reader.GetField(params.lonColumn)) * scale;
        const double lat = tess::toDouble(reader.GetField(params.latColumn)) * scale;
        // The first row is its own previous point: it adds a zero step.
        if (m.rows == 0) {
            previousLon = lon;
            previousLat = lat;
        }
        m.lonMin = std::min(m.lonMin, lon);
        m.lonMax = std::max(m.lonMax, lon);
        m.latMin = std::min(m.latMin, lat);
        m.latMax = std::max(m.latMax, lat);
        const double c = std::cos(lat);
        // Treats each step as flat: the longitude difference shrinks by the cosine of the current
        // row's latitude, then Pythagoras gives radians of arc. At latitude 60 degrees, 0.02 rad
        // of longitude counts as 0.01.
        m.length += std::sqrt(c * c * (lon - previousLon) * (lon - previousLon) +
                              (lat - previousLat) * (lat - previousLat));
        previousLon = lon;
        previousLat = lat;
        ++m.rows;
    } while (reader.MoveNext());
    return m;
}

std::string mileageText(const Mileage& m) {
    const double toDegrees = 180.0 / std::numbers::pi;
    const double lonMin = m.lonMin * toDegrees, lonMax = m.lonMax * toDegrees;
    const double latMin = m.latMin * toDegrees, latMax = m.latMax * toDegrees;
    // One degree along a meridian is 0.0174533 rad, hence 111.3195 km and, at this factor, 60.0105
    // nmile.
    const double km = m.length * kEarthRadiusKm;
    return tess::formatC("数据个数：%ld;\r\n", static_cast<long>(m.rows)) +
           tess::formatC("经度跨度：%.4lf度 --> %.4lf度   计：%.4lf分;\r\n", lonMin, lonMax, (lonMax - lonMin) * 60) +
           tess::formatC("纬度跨度：  %.4lf度 -->   %.4lf度   计：%.4lf分;\r\n", latMin, latMax, (latMax - latMin) * 60) +
           tess::formatC("\r\n总里程: %.4lf km，或%.4lf nmile.", km, km * kNauticalMilesPerKm);
}

FrameLoss frameLoss(IDataReader& reader, int column, double interval) {
    FrameLoss f;
    f.rows = reader.GetRowCount();
    double first = 0, previous = 0;
    int64_t seen = 0;
    forEachValue(reader, column, [&](double t) {
        if (seen++ == 0) {
            first = previous = t;
            return;
        }
        // Only neighbouring rows are compared, so an equal value further back is not a repeat; a
        // repeat leaves increasing set.
        if (std::fabs(t - previous) < 1e-30) ++f.repeats;
        if (t - previous < 0) f.increasing = false;
        previous = t;
    });
    // Without values expected stays 0; the formula below would give 1.
    if (seen == 0) return f;
    // Both end stamps count, hence the + 1: stamps 0, 1, 1, 3 at interval 1 give expected 4, so
    // missing() is 0, repeats 1 and lost() 1, the absent 2.
    f.expected = tess::truncToInt64((previous - first) / interval + 1e-30) + 1;
    return f;
}

std::string frameLossText(const FrameLoss& f) {
    return tess::formatC("本统计适用于递增序列，数值差小于1.0e-30认为重复\r\n\r\n数据个数：%ld;\r\n",
                         static_cast<long>(f.rows)) +
           tess::formatC("按首尾时间差应有个数：%ld;\r\n", static_cast<long>(f.expected)) +
           tess::formatC("整体缺少个数：%ld;\r\n\r\n", static_cast<long>(f.missing())) +
           tess::formatC("数据重复个数(不含自身)：%ld;\r\n", static_cast<long>(f.repeats)) +
           tess::formatC("去除重复丢帧个数: %ld.", static_cast<long>(f.lost()));
}

Markov markovModel(IDataReader& reader, int column) {
    Markov m;
    // The mean first: the spread and the lag-one products are then summed
    // about it, so a series far from zero (gravity near 978000 mGal) keeps
    // its digits.
    double sum = 0;
    forEachValue(reader, column, [&](double x) {
        sum += x;
        ++m.count;
    });
    if (m.count == 0) return m;
    m.mean = sum / static_cast<double>(m.count);
    double squares = 0, products = 0, previous = 0;
    bool first = true;
    forEachValue(reader, column, [&](double x) {
        const double d = x - m.mean;
        squares += d * d;
        if (!first) products += d * previous;
        previous = d;
        first = false;
    });
    const double n = static_cast<double>(m.count);
    m.variance = squares / n;
    // Dividing the n - 1 products by n as well keeps the covariance within the variance in size.
    // For 1, 2, 3, 4 the mean is 2.5, squares 5 and products 1.25, so variance is 1.25 and
    // covariance 0.3125.
    m.covariance = products / n;
    return m;
}

std::string markovText(const Markov& m, double period) {
    std::string text = tess::formatC("数据个数：%ld;\r\n", static_cast<long>(m.count));
    // Fewer than two values or a constant column: no model to fit.
    if (m.count < 2 || !(m.variance > 0)) return text;
    const double k = m.covariance / m.variance;
    // With that series K is 0.25 and Wstd is sqrt(1.25 - 0.078125) = 1.082532; the max keeps
    // rounding from putting a negative number under the root.
    const double wstd = std::sqrt(std::max(0.0, m.variance - m.covariance * m.covariance / m.variance));
    text += tess::formatC("系数K：%.6lf，强度Wstd：%.6lf;\r\n", k, wstd);
    // ln K is only real for K > 0; otherwise the correlation time stays empty.
    const std::string time = k > 0 ? tess::formatC("%.6lf", -period / std::log(k)) : std::string();
    text += "相关时间t：" + time + tess::formatC("，标准方差X：%.6lf;\r\n", std::sqrt(m.variance));
    return text;
}

}  // namespace abaquin
