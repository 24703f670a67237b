#pragma once
// Sieveron's row condition as the toolbox operations use it. Sieveron is
// loaded and left loaded: the condition a user sets stays for the next
// operation, as it always has.
//
//   brackwell::RowCondition condition;
//   if (conditionOn && !condition.bind()) { op.fail(op.texts().sieveronMissing); return; }
//   if (conditionOn && !condition.ask(file.columnLine)) return;   // Cancel
//   params.meets = conditionOn ? condition.test() : brackwell::RowTest();
#include <cstdint>
#include <functional>
#include <string>

#include "libs/condition/condition.h"

namespace brackwell {

// Whether data row `row` (from 1), whose text is line, meets the condition;
// rowCount is the file's data-row count. Empty: no condition.
using RowTest = std::function<bool(int64_t row, const char* line, int64_t rowCount)>;

class RowCondition {
public:
    // Loads Sieveron and finds Fun_NeedDlg and Fun_IsNeed; false when either
    // is missing.
    bool bind();
    // The condition dialog over a column-name line; false on Cancel.
    bool ask(const std::string& columnLine) const { return m_needDlg && m_needDlg(columnLine.c_str()); }
    // The test of the condition the user set.
    RowTest test() const { return m_isNeed; }

private:
    NeedDlgFn m_needDlg = nullptr;
    IsNeedFn m_isNeed = nullptr;
};

}  // namespace brackwell
