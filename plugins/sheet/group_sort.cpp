/*
 * Splits the data rows into consecutive groups and sorts or ranks each group by a key column. Both
 * session methods read the needed columns as texts and pass them to groupAndOrder, which returns a
 * row order and ranks from one pass. GroupSortAdd writes the ranks to a new column and leaves the
 * rows in place, while GroupSort moves the rows and writes no rank. groupSortRefusal checks the
 * rule's count and the order, and the session methods do not call it themselves.
 */
#include "plugins/sheet/group_sort.h"

#include "libs/common/grouping.h"
#include "libs/common/number.h"
#include "libs/common/row_order.h"
#include "plugins/sheet/workbook_session.h"

namespace ledrow {

// Rounds a positive threshold to the nearest whole number: 2.4 becomes 2 and 2.5 becomes 3.
int64_t groupCountOf(double threshold) { return tess::truncToInt64(threshold + 0.5); }

// Returns the text to show for the first setting that doesn't hold, or null when both do.
const char* groupSortRefusal(const GroupSortParams& params) {
    if (!tess::groupCountValid(params.rule, groupCountOf(params.threshold))) return tess::kGroupCountText;
    if (params.order < 1 || params.order > 3) return kSortOrderText;
    return nullptr;
}

// groupTexts may be empty if the rule reads no column; otherwise it needs one text per key.
GroupedRows groupAndOrder(const GroupSortParams& params, std::span<const std::string> groupTexts,
                          std::span<const std::string> keys) {
    const int64_t n = static_cast<int64_t>(keys.size());
    tess::SequentialGrouping grouping(params.rule, params.threshold, groupCountOf(params.threshold), n);
    tess::GroupOrder group(tess::groupSortModeOf(params.order));
    GroupedRows out;
    out.order.reserve(keys.size());
    out.ranks.assign(keys.size(), 0);
    int64_t start = 0;  // the current group's first row
    // Turns positions inside the group into positions among all rows. After a first group of 3
    // rows, start is 3, so a second group ordered 1, 0 adds 4, 3 to the order, and its ranks go to
    // slots 3 and 4. start must move on before clear() drops the size.
    auto finish = [&] {
        for (int64_t row : group.order()) out.order.push_back(start + row);
        const std::vector<int64_t>& ranks = group.ranks();
        for (size_t i = 0; i < ranks.size(); ++i) out.ranks[static_cast<size_t>(start) + i] = ranks[i];
        start += group.size();
        group.clear();
    };
    const bool readsColumn = tess::groupingReadsColumn(params.rule);
    for (int64_t i = 0; i < n; ++i) {
        const std::string_view text = readsColumn ? std::string_view(groupTexts[static_cast<size_t>(i)]) : "";
        // The grouping is asked first so that it sees row 0 too; the size test then keeps that row
        // from closing an empty group.
        if (grouping.opensGroup(i, text) && group.size() > 0) finish();
        group.add(keys[static_cast<size_t>(i)]);
    }
    // No later row closes the last group. Without any rows this adds nothing.
    finish();
    return out;
}

}  // namespace ledrow

namespace {

ledrow::GroupedRows groupSheetRows(const CWorkbookSession& s, const ledrow::GroupSortParams& params) {
    // Rules 3-6 count rows and never read a group column.
    std::vector<std::string> groupTexts;
    if (tess::groupingReadsColumn(params.rule)) groupTexts = s.DataColumnTexts(params.groupColumn);
    const std::vector<std::string> keys = s.DataColumnTexts(params.sortColumn);
    return ledrow::groupAndOrder(params, groupTexts, keys);
}

}  // namespace

void CWorkbookSession::GroupSortAdd(int64_t groupColumn, int64_t rule, double threshold, int64_t sortColumn,
                                    int64_t order) {
    if (!sheet()) return;
    // Read before the heading is written, which would itself extend the used columns.
    const int64_t column = lastCol() + 1;
    // Comes before the data check, so a sheet with only a header row still gets the heading.
    if (headerRow() >= 1 && headerRow() <= lastRow()) WriteText(headerRow(), column, "Rank");
    if (dataRowCount() == 0) return;
    const ledrow::GroupedRows grouped = groupSheetRows(*this, {groupColumn, rule, threshold, sortColumn, order});
    // The rows keep their places: only the new column is written.
    for (size_t k = 0; k < grouped.ranks.size(); ++k)
        WriteText(firstDataRow() + static_cast<int64_t>(k), column, std::to_string(grouped.ranks[k]));
}

void CWorkbookSession::GroupSort(int64_t groupColumn, int64_t rule, double threshold, int64_t sortColumn,
                                 int64_t order) {
    if (!sheet() || dataRowCount() == 0) return;
    const ledrow::GroupedRows grouped = groupSheetRows(*this, {groupColumn, rule, threshold, sortColumn, order});
    // The order holds offsets from the first data row, so it is only valid together with that row
    // as the base. Rows stay within their group.
    sheet()->reorderRows(firstDataRow(), grouped.order);
}
