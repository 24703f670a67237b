#include "toolbox/frame/row_condition.h"

#include "libs/common/library.h"

namespace brackwell {

bool RowCondition::bind() {
    // Never freed: the condition lives in the library.
    const tess::LibHandle sieveron = tess::loadLibrary("Sieveron.dll");
    m_needDlg = tess::findExportAs<NeedDlgFn>(sieveron, "Fun_NeedDlg");
    m_isNeed = tess::findExportAs<IsNeedFn>(sieveron, "Fun_IsNeed");
    return m_needDlg && m_isNeed;
}

}  // namespace brackwell
