#pragma once
// 里程统计, 丢帧统计 and 马可夫分析: one-pass summaries of the open file's
// data rows, each with the text the result window shows.
#include <cstdint>
#include <string>

#include "libs/reader/data_reader.h"

namespace abaquin {

struct MileageParams {
    int lonColumn = 0;
    int latColumn = 0;
    bool degrees = false;  // clear: the columns hold radians
};

struct Mileage {
    int64_t rows = 0;
    double lonMin = 1e30, lonMax = -1e30, latMin = 1e30, latMax = -1e30;  // radians
    double length = 0;  // radians of a great circle
};

Mileage trackLength(IDataReader& reader, const MileageParams& params);
std::string mileageText(const Mileage& m);

inline constexpr char kNotIncreasingText[] = "注意:数据并非递增!";

struct FrameLoss {
    int64_t rows = 0;
    int64_t expected = 0;  // by the first and last time stamps
    int64_t repeats = 0;
    bool increasing = true;
    int64_t missing() const { return expected - rows; }
    int64_t lost() const { return missing() + repeats; }
};

// interval > 0 (the dialog refuses anything else).
FrameLoss frameLoss(IDataReader& reader, int column, double interval);
std::string frameLossText(const FrameLoss& f);

struct Markov {
    int64_t count = 0;
    double mean = 0;
    double variance = 0;    // divisor n
    double covariance = 0;  // lag one, divisor n
};

// Two passes: the mean first, then the spread and the lag-one products
// about it.
Markov markovModel(IDataReader& reader, int column);
std::string markovText(const Markov& m, double period);

}  // namespace abaquin
