/*
 * Finds Sieveron's exports and turns them into tests that operations can apply to rows and
 * computed values. Each condition is bound, then asked, then taken as a test, and askConditions
 * runs that order for the ones switched on. A test wraps the export itself, so it outlives the
 * object it came from.
 */
#include "toolbox/frame/row_condition.h"

#include "toolbox/frame/operation.h"

namespace brackwell {

// Kept loaded: the conditions live in the library.

bool RowCondition::bind() {
    m_needDlg = keptLibraryExportAs<NeedDlgFn>("Sieveron.dll", "Fun_NeedDlg");
    m_isNeed = keptLibraryExportAs<IsNeedFn>("Sieveron.dll", "Fun_IsNeed");
    return m_needDlg && m_isNeed;
}

bool RowCondition::bindTargets() {
    m_getCol1 = keptLibraryExportAs<NeedParmGetColFn>("Sieveron.dll", "Fun_NeedParmGetCol1");
    m_getCol2 = keptLibraryExportAs<NeedParmGetColFn>("Sieveron.dll", "Fun_NeedParmGetCol2");
    m_getExp = keptLibraryExportAs<NeedParmGetExpFn>("Sieveron.dll", "Fun_NeedParmGetExp");
    m_set = keptLibraryExportAs<NeedParmSetFn>("Sieveron.dll", "Fun_NeedParmSet");
    return bind() && m_getCol1 && m_getCol2 && m_getExp && m_set;
}

ConditionTarget RowCondition::target() const {
    // Before a successful lookup this gives columns 0 and 0 with an empty expression. A null
    // expression also becomes "", since a std::string must not be built from null.
    if (!m_getCol1 || !m_getCol2 || !m_getExp) return {};
    const char* expression = m_getExp();
    return {m_getCol1(), m_getCol2(), expression ? expression : ""};
}

void RowCondition::retarget(const ConditionTarget& target) const {
    if (m_set) m_set(target.column, target.secondColumn, target.expression.c_str());
}

bool ValueCondition::bind() {
    m_resultDlg = keptLibraryExportAs<NeedResultDlgFn>("Sieveron.dll", "Fun_NeedResultDlg");
    m_isNeedResult = keptLibraryExportAs<IsNeedResultFn>("Sieveron.dll", "Fun_IsNeedResult");
    return m_resultDlg && m_isNeedResult;
}

// A condition that is off leaves its output as the caller passed it. If the value condition fails
// or is cancelled, meets may already be set, so the result has to be checked before either test is
// used.
bool askConditions(const Operation& op, bool rowOn, bool valueOn, const std::string& columnLine, RowTest& meets,
                   ValueTest& accepts, RowCondition* targets) {
    if (rowOn) {
        RowCondition own;
        RowCondition& condition = targets ? *targets : own;
        if (!(targets ? condition.bindTargets() : condition.bind())) {
            op.fail(op.texts().sieveronMissing);
            return false;
        }
        if (!condition.ask(columnLine)) return false;
        meets = condition.test();
    }
    if (valueOn) {
        ValueCondition condition;
        if (!condition.bind()) {
            op.fail(op.texts().sieveronMissing);
            return false;
        }
        if (!condition.ask()) return false;
        accepts = condition.test();
    }
    return true;
}

}  // namespace brackwell
