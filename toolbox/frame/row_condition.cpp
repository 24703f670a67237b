#include "toolbox/frame/row_condition.h"

#include "toolbox/frame/operation.h"

namespace brackwell {

bool RowCondition::bind() {
    // Kept loaded: the condition lives in the library.
    m_needDlg = keptLibraryExportAs<NeedDlgFn>("Sieveron.dll", "Fun_NeedDlg");
    m_isNeed = keptLibraryExportAs<IsNeedFn>("Sieveron.dll", "Fun_IsNeed");
    return m_needDlg && m_isNeed;
}

}  // namespace brackwell
