/*
 * Turns a dialog's grouping answers into a rule for one input, refusing a count or an input the
 * criterion cannot work with; the rule is built anew on each call because it can depend on that
 * input's row count.
 */
#include "toolbox/rowcol/sequential_groups.h"

namespace brackwell {

GroupingChoice groupingChoiceOf(const Page& page, int columnRow, int criterionRow, int thresholdRow) {
    return GroupingChoice{static_cast<int>(page.integer(columnRow)), page.integer(criterionRow),
                          page.real(thresholdRow), page.integer(thresholdRow)};
}

bool groupCountAccepted(const GroupingChoice& choice, tess::Feedback& feedback) {
    if (tess::groupCountValid(choice.criterion, choice.count)) return true;
    feedback.reportFailure(kGroupCountText);
    return false;
}

std::optional<tess::SequentialGrouping> groupingFor(const Operation& op, IDataReader& reader,
                                                    const GroupingChoice& choice) {
    // Rows are counted only on demand; other criteria get 0 here.
    const int64_t rows = tess::groupingNeedsRowCount(choice.criterion) ? reader.GetRowCount() : 0;
    if (!tess::groupRowsValid(choice.criterion, rows)) {
        op.fail(kGroupNoRowsText);
        return std::nullopt;
    }
    return tess::SequentialGrouping(choice.criterion, choice.threshold, choice.count, rows);
}

}  // namespace brackwell
