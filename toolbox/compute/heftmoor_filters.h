#pragma once
// What the gravity processing and the FIR filtering share: Heftmoor's
// factories, the filter a run chooses and the coefficient file it may read.
//
// Heftmoor stays loaded once bound. Its objects are held in ReaderHolders and
// deleted through their own virtual destructors, so the library that made
// them frees them.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/gravity/gravity.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// Said, before any output is written, when the objects refuse the filter
// chosen: fewer than 3 coefficients (a mean of N < 3, a coefficient file of 1
// or 2 rows), or a filter item no table stands for. A filter that short has
// no delay to compensate, and the objects would only give zeros.
inline constexpr char kFilterRefusedText[] = "滤波参数错误!";

// CreateFIR / CreateGrav of "Heftmoor.dll"; null after op's feedback has
// said kHeftmoorMissingText.
CreateFIRFn bindCreateFir(const Operation& op);
CreateGravFn bindCreateGrav(const Operation& op);

// The filter as the objects take it: type 1 the coefficients as they are
// (never normalised), types 2 to 5 the built-in 361, 481, 601 and 721-tap
// tables (no coefficients).
struct FilterChoice {
    int type = 4;
    std::vector<double> coefficients;

    // What the objects are handed beside the type: the coefficients for
    // type 1, none (null and 0) for any other.
    const double* given() const { return type == 1 ? coefficients.data() : nullptr; }
    int64_t givenCount() const { return type == 1 ? static_cast<int64_t>(coefficients.size()) : 0; }
};

// The coefficients of a coefficient file: atof of column `column` of every
// data row, in file order. False after op's "Open File Failed!" when the file
// cannot be opened.
bool readCoefficientFile(const Operation& op, const std::string& path, int64_t column,
                         std::vector<double>& coefficients);

// The objects of a run, made by one of the factories: count of them, each
// deleted through its own virtual destructor, and the delay of the filter
// that setFilter gives them, tried first on an object of its own so that a
// run without objects refuses a bad filter too. The delay is how far the
// objects are fed ahead of the row written. False after a reported failure:
// kFilterRefusedText, or op's "Write File Failed!" when memory runs out.
template <typename T, typename SetFilter>
bool makeFilterObjects(const Operation& op, T* (*create)(), size_t count, SetFilter setFilter,
                       std::deque<ReaderHolder<T>>& objects, int64_t& delay) {
    ReaderHolder<T> probe(create());
    if (!probe) {
        op.fail(op.texts().writeFailed);
        return false;
    }
    if (!setFilter(*probe.get())) {
        op.fail(kFilterRefusedText);
        return false;
    }
    delay = probe->GetDelay();
    for (size_t i = 0; i < count; ++i) {
        if (!objects.emplace_back(create())) {
            op.fail(op.texts().writeFailed);
            return false;
        }
    }
    return true;
}

// Writes outputPath for one input: extendedHeader(in.reader, names), then
// every data row followed by what append adds and "\r\n". A second reader
// on the input hands feed the rows k ahead (tess::AheadFeeder): k rows
// before the first row is written, then row r + k just before row r, the
// last row again once the file has run out. False after a reported failure
// ("Open File Failed!" for the second reader, or a failed output).
bool writeRowsFedAhead(const Operation& op, Input& in, const std::string& outputPath, std::string_view names,
                       int64_t k, const std::function<void(IDataReader& ahead)>& feed,
                       const std::function<void(std::string& line)>& append);

}  // namespace brackwell
