#pragma once
// What the calculator window runs: one typed line at a time, with the
// variables, the recall history and the display precision the window keeps
// for as long as it is open. Plain C++; the window only shows the results.
#include <string>
#include <string_view>
#include <vector>

#include "libs/matrix/matrix.h"

namespace pindrake {

class CalcSession {
public:
    CalcSession();  // variable 0 is "ans", the 1 x 1 zero

    // What the window does besides appending Output to the transcript.
    enum class Action {
        None,
        ClearTranscript,  // "clc": the transcript starts again from the prompt
        ToggleList,       // "show": the variables view is shown or hidden
        Close,            // "esc": the window closes
    };
    struct Outcome {
        std::string output;
        Action action = Action::None;
    };

    // Runs one line: blanks at either end are ignored.
    Outcome RunLine(std::string_view line);

    // The history: the latest nine lines and "ans". Recall moves the cursor
    // round the entries and gives the one it lands on; "" while the history
    // is empty.
    std::string RecallPrevious();
    std::string RecallNext();
    const std::vector<std::string>& History() const { return m_history; }

    // The variables in the order of the list view: name, matrix and the
    // value text made when it was set.
    size_t VariableCount() const { return m_names.size(); }
    const std::string& Name(size_t k) const { return m_names[k]; }
    const CMatrix& Value(size_t k) const { return m_values[k]; }
    const std::string& ValueText(size_t k) const { return m_texts[k]; }

    int Precision() const { return m_precision; }
    // A matrix as the transcript and the list show it with the current precision.
    std::string FormatValue(const CMatrix& m) const;

private:
    void Remember(const std::string& line);
    void SetVariable(const std::string& name, const CMatrix& value);
    bool TryAssignment(std::string_view line, Outcome& out);
    bool TryPrecision(std::string_view line, Outcome& out);
    bool TryMatrixCommand(std::string_view line, Outcome& out);
    std::string SetAnswer(const CMatrix& value);
    std::string Named(const char* name, const CMatrix& m) const;

    std::vector<std::string> m_history;
    int m_cursor = 0;
    int m_precision = 2;
    std::vector<std::string> m_names;
    std::vector<CMatrix> m_values;
    std::vector<std::string> m_texts;
};

// The transcript's pieces.
inline constexpr char kPrompt[] = ">>>";
inline constexpr char kNewPrompt[] = "\r\n>>>";
inline constexpr char kNotLegal[] = "\r\n>>>Error: Express Not Legal.\r\n>>>";
inline constexpr char kCalculateFailed[] = "\r\n>>>Error: Calculate Failed.\r\n>>>";
inline constexpr char kBreakFailed[] = "\r\n>>>Error: Break Failed.\r\n>>>";
inline constexpr char kUndefinedCommand[] = "\r\n>>>Failed: Undefined Command.\r\n>>>";

}  // namespace pindrake
