#include "toolbox/frame/row_condition.h"

#include "toolbox/frame/operation.h"

namespace brackwell {

// Kept loaded: the conditions live in the library.

bool RowCondition::bind() {
    m_needDlg = keptLibraryExportAs<NeedDlgFn>("Sieveron.dll", "Fun_NeedDlg");
    m_isNeed = keptLibraryExportAs<IsNeedFn>("Sieveron.dll", "Fun_IsNeed");
    return m_needDlg && m_isNeed;
}

bool ValueCondition::bind() {
    m_resultDlg = keptLibraryExportAs<NeedResultDlgFn>("Sieveron.dll", "Fun_NeedResultDlg");
    m_isNeedResult = keptLibraryExportAs<IsNeedResultFn>("Sieveron.dll", "Fun_IsNeedResult");
    return m_resultDlg && m_isNeedResult;
}

}  // namespace brackwell
