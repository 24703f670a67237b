#pragma once
// Sieveron's row condition and value condition as the toolbox operations use
// them. Sieveron is loaded and left loaded: the conditions a user sets stay
// for the next operation, as they always have.
//
//   brackwell::RowCondition condition;
//   if (conditionOn && !condition.bind()) { op.fail(op.texts().sieveronMissing); return; }
//   if (conditionOn && !condition.ask(file.columnLine)) return;   // Cancel
//   params.meets = conditionOn ? condition.test() : brackwell::RowTest();
//
//   brackwell::ValueCondition result;                   // the same for computed values
//   if (resultOn && !result.bind()) { ... }
//   if (resultOn && !result.ask()) return;
//   params.accepts = resultOn ? result.test() : brackwell::ValueTest();
#include <cstdint>
#include <functional>
#include <string>

#include "libs/condition/condition.h"

namespace brackwell {

class Operation;

// Whether data row `row` (from 1), whose text is line, meets the condition;
// rowCount is the file's data-row count. Empty: no condition.
using RowTest = std::function<bool(int64_t row, const char* line, int64_t rowCount)>;

// What a row condition looks at: its column, second column and expression.
struct ConditionTarget {
    int column = 0, secondColumn = 0;
    std::string expression;
};

class RowCondition {
public:
    // Loads Sieveron and finds Fun_NeedDlg and Fun_IsNeed; false when either
    // is missing.
    bool bind();
    // The condition dialog over a column-name line; false on Cancel.
    bool ask(const std::string& columnLine) const { return m_needDlg && m_needDlg(columnLine.c_str()); }
    // The test of the condition the user set.
    RowTest test() const { return m_isNeed; }

    // For a condition set over one file's columns and moved to others before
    // each use (the cross-file statistics set it over their configuration
    // file): finds Fun_NeedParmGetCol1, Fun_NeedParmGetCol2,
    // Fun_NeedParmGetExp and Fun_NeedParmSet beside bind's two; false when
    // any is missing.
    bool bindTargets();
    // The condition's column, second column and expression as the user set
    // them; after bindTargets.
    ConditionTarget target() const;
    // Moves the condition to other columns and another expression.
    void retarget(const ConditionTarget& target) const;

private:
    NeedDlgFn m_needDlg = nullptr;
    IsNeedFn m_isNeed = nullptr;
    NeedParmGetColFn m_getCol1 = nullptr, m_getCol2 = nullptr;
    NeedParmGetExpFn m_getExp = nullptr;
    NeedParmSetFn m_set = nullptr;
};

// Whether a computed value meets the value condition. Empty: no condition.
using ValueTest = std::function<bool(double value)>;

class ValueCondition {
public:
    // Loads Sieveron and finds Fun_NeedResultDlg and Fun_IsNeedResult;
    // false when either is missing.
    bool bind();
    // The value-condition dialog; false on Cancel.
    bool ask() const { return m_resultDlg && m_resultDlg(); }
    ValueTest test() const { return m_isNeedResult; }

private:
    NeedResultDlgFn m_resultDlg = nullptr;
    IsNeedResultFn m_isNeedResult = nullptr;
};

// The conditions a page switched on, asked in turn: the row condition over
// columnLine, then the value condition; meets and accepts are set for those
// on. With targets, the row condition is bound with its target exports too
// and kept there, for an operation that moves it from file to file. False
// on Cancel, or when Sieveron lacks what is asked (said through op).
bool askConditions(const Operation& op, bool rowOn, bool valueOn, const std::string& columnLine, RowTest& meets,
                   ValueTest& accepts, RowCondition* targets = nullptr);

}  // namespace brackwell
