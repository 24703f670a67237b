#pragma once
// The chart window's own parameter pages: Quesmer's one-file dialog, asked
// with nothing stored (its values start from the descriptors every time),
// and Penwold's readers, bound by name and kept loaded.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "libs/common/command.h"
#include "libs/common/read_watch.h"
#include "libs/platform/message_box.h"
#include "libs/reader/data_reader.h"

class CFigureDlg;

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

// What a command adds to its window from a file: when a read lost data
// (memory ran out in the middle of the file) the series and tools it added
// since it was made go again, so that the window shows nothing of part of a
// file. Whoever met the lost read has said so.
class FileAdditions {
public:
    explicit FileAdditions(CFigureDlg& window);
    // Whether every read since it was made was whole; otherwise takes back
    // what was added.
    bool whole();

private:
    CFigureDlg& m_window;
    int m_series = 0;
    int m_tools = 0;
    tess::ReadWatch m_watch;
};

// A read lost data since watch began (it ran out of memory in the middle of
// a file): says the file cannot be opened, and true.
bool readLost(const tess::ReadWatch& watch, tess::Feedback& feedback);

// Calls row() on every data row from the first on, split; with
// skipComments only on rows that hold something and do not start with the
// reader's comment mark.
void forEachDataRow(IDataReader& reader, bool skipComments, const std::function<void()>& row);

}  // namespace chart
