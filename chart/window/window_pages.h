#pragma once
// The chart window's own parameter pages: Quesmer's one-file dialog, asked
// with nothing stored (its values start from the descriptors every time),
// and Penwold's readers, bound by name and kept loaded.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "libs/common/command.h"
#include "libs/platform/message_box.h"
#include "libs/reader/data_reader.h"

namespace chart {

inline constexpr char kQuesmerMissingText[] = "Load QuesmerDll Failed!";
inline constexpr char kPenwoldMissingText[] = "Not Find Penwold!";
inline constexpr char kOpenFailedText[] = "Open File Failed!";

// A command's failures in message boxes over its window.
class WindowFeedback : public tess::Feedback {
public:
    explicit WindowFeedback(plat::Dialog& window) : m_window(window) {}
    void reportFailure(const std::string& text) override { plat::MessageBox(text, "", plat::MB_OK, &m_window); }

private:
    plat::Dialog& m_window;
};

// rows[0] is the file row, rows[1..9] the parameter rows; a row left empty
// (nullopt) has no buffer and is hidden.
struct WindowPage {
    std::array<std::optional<std::string>, 10> rows;
    std::string note;

    // After OK: the value of row k as atoi and atof read it.
    long long integer(int k) const;
    double real(int k) const;
};

// False on Cancel, or when Quesmer cannot be had (said through feedback).
bool askWindowPage(WindowPage& page, tess::Feedback& feedback);

// Penwold's exports; null when missing.
struct PenwoldBinding {
    PenwoldCreateFn create = nullptr;
    PenwoldCreateFileSetFn createFileSet = nullptr;
    PenwoldGetMarkFn getMark = nullptr;  // callers without it use '%'
};
PenwoldBinding bindPenwold();

// Calls row() on every data row from the first on, split; with
// skipComments only on rows that hold something and do not start with the
// reader's comment mark.
void forEachDataRow(IDataReader& reader, bool skipComments, const std::function<void()>& row);

}  // namespace chart
