#pragma once
// 变换 > 列值替换 (Fun_ColReplace) and 列值替换(随机) (Fun_RandColReplace):
// every data file copied with the chosen columns rewritten by expressions
// over the row, the other fields kept as they are. The random form keeps a
// random series per chosen column, which its expressions read as R.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "toolbox/frame/operation.h"
#include "toolbox/frame/row_condition.h"
#include "toolbox/rowcol/column_choice.h"

namespace brackwell {

inline constexpr char kColReplaceDoneText[] = "列值替换完成!";
inline constexpr char kRandColReplaceDoneText[] = "带随机列值替换完成!";

// The series a chosen column keeps, one step per row before its expression
// is read.
struct RandomSeries {
    enum Type { Uniform = 1, Normal = 2, AR1 = 3, Markov1 = 4 };  // any other keeps X0
    int64_t type = Uniform;
    double period = 1.0;  // T, the sampling period (Markov)
    double x0 = 0.0;      // the state every data file starts from
    double low = 0.0, high = 0.0;  // X1, X2 (uniform, both reachable)
    double mean = 0.0;
    double k = 1.0;  // the autoregressive coefficient (AR), the correlation time (Markov)
    double std = 0.0;
};

// The seed of a data file: (((month x 30 + day) x 24 + hour) x 60 + minute)
// x 60 + second of the local time it starts at, so files started within one
// second draw the same series.
uint64_t seedOfLocalTime(const std::tm& local);

struct ColReplaceParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    std::vector<ColumnChoice> columns;  // element k for column k; element 0 unused
    std::string names;                  // the names as the dialog returned them
    RowTest meets;                      // 列值替换: replace only on the rows that meet it
    bool random = false;                // 列值替换(随机)
    RandomSeries series;
    std::function<std::tm()> localTime;  // the clock a seed is read from; the local time when empty
};

// Writes "<input>_ColReplace" (or "_RandColReplace") for every data file.
// False when a failure was reported; outputs already written stay.
bool runColReplace(const ColReplaceParams& params, tess::Feedback& feedback);

}  // namespace brackwell
