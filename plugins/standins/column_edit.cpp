#include "plugins/standins/column_edit.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "libs/common/number.h"
#include "plugins/standins/standin_common.h"

namespace standins {
namespace {

// The columns of a row with fieldCount fields, in their new order.
using Order = std::function<std::vector<int>(int fieldCount)>;

// The column-name line in the order of a full row, then every row rebuilt in
// its own order; rows of one length share one order. missing: see joinFields.
bool writeReordered(IDataReader& in, tess::OutputFile& out, const Order& orderFor, const char* missing) {
    out.write(columnLineFor(in, orderFor(in.GetColumnCount())));
    if (!in.MoveFirst()) return !out.failed();
    int lastCount = -1;
    std::vector<int> order;
    do {
        in.SplitLine();
        const int count = in.GetFieldCount();
        if (count != lastCount) {
            order = orderFor(count);
            lastCount = count;
        }
        out.writeLine(joinFields(in, order, missing));
    } while (in.MoveNext());
    return !out.failed();
}

tess::CommandResult runReordered(const std::string& path, const char* suffix, const char* note,
                                 std::function<std::vector<std::string>(IDataReader&)> rows,
                                 std::function<std::string(const Values&, IDataReader&)> take, const Order& orderFor,
                                 tess::Feedback& feedback, const char* missing = nullptr) {
    StandinSteps steps;
    steps.suffix = suffix;
    steps.note = note;
    steps.rows = std::move(rows);
    steps.take = std::move(take);
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        return writeReordered(c.reader, out, orderFor, missing);
    };
    return runStandin(path, steps, feedback);
}

std::vector<int> identity(int count) {
    std::vector<int> order(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i + 1;
    return order;
}

}  // namespace

tess::CommandResult runColumnExtract(const std::string& path, tess::Feedback& feedback) {
    std::vector<int> columns;
    return runReordered(
        path, kColumnExtractSuffix, "列号以空格分隔,按所列顺序输出,可重复", [](IDataReader&) { return std::vector<std::string>{"-2 列号"}; },
        [&](const Values& v, IDataReader& in) { return takeColumnList(v[0], in.GetColumnCount(), columns); },
        // A short row keeps every value under its own column: what it lacks
        // is written as the number 0, as the reader reads a missing field.
        [&](int) { return columns; }, feedback, kMissingFieldText);
}

tess::CommandResult runColumnSwap(const std::string& path, tess::Feedback& feedback) {
    int a = 0, b = 0;
    return runReordered(
        path, kColumnSwapSuffix, "", [](IDataReader&) { return std::vector<std::string>{"-1 列A 1", "-1 列B 2"}; },
        [&](const Values& v, IDataReader& in) {
            std::string failure = takeColumn(v[0], in.GetColumnCount(), a);
            return failure.empty() ? takeColumn(v[1], in.GetColumnCount(), b) : failure;
        },
        [&](int count) {
            std::vector<int> order = identity(count);
            // A short row that lacks one of the two keeps its order.
            if (a <= count && b <= count) std::swap(order[static_cast<size_t>(a - 1)], order[static_cast<size_t>(b - 1)]);
            return order;
        },
        feedback);
}

tess::CommandResult runColumnRegroup(const std::string& path, tess::Feedback& feedback) {
    std::vector<int> listed;
    return runReordered(
        path, kColumnRegroupSuffix, "所列各列依次在前,其余列按原顺序在后",
        // Starts from the order the columns have, for the user to rearrange.
        [](IDataReader& in) { return std::vector<std::string>{"-2 列号 " + allColumnsText(in.GetColumnCount())}; },
        [&](const Values& v, IDataReader& in) {
            std::string failure = takeColumnList(v[0], in.GetColumnCount(), listed);
            if (!failure.empty()) return failure;
            std::vector<int> sorted = listed;
            std::sort(sorted.begin(), sorted.end());
            // A rearrangement names each column once; a repeat is a slip.
            return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end() ? std::string()
                                                                                    : kColumnChoiceText;
        },
        [&](int count) {
            std::vector<int> order = listed;
            for (int column = 1; column <= count; ++column)
                if (std::find(listed.begin(), listed.end(), column) == listed.end()) order.push_back(column);
            return order;
        },
        feedback);
}

tess::CommandResult runColumnAdd(const std::string& path, tess::Feedback& feedback) {
    bool rowNumber = false;
    std::string constant;
    StandinSteps steps;
    steps.suffix = kColumnAddSuffix;
    steps.rows = [](IDataReader&) { return std::vector<std::string>{"1 添加 1:常数 2:行号\n0", "-2 常数 0"}; };
    // The constant's row is hidden while the row number is chosen.
    steps.note = "\n1:2:2";
    steps.take = [&](const Values& v, IDataReader& in) -> std::string {
        rowNumber = tess::toInteger(v[0]) == 2;
        if (rowNumber) return "";
        const char* seps = in.GetSeps();
        const size_t start = v[1].find_first_not_of(seps);
        const size_t end = v[1].find_last_not_of(seps);
        if (start == std::string::npos) return kConstantText;
        constant = v[1].substr(start, end - start + 1);
        // A blank or comma inside would make it more than one column.
        return constant.find_first_of(seps) == std::string::npos ? "" : kConstantText;
    };
    steps.newColumns = [&] {
        return std::vector<tess::NewColumn>{tess::NewColumn::named(rowNumber ? kRowNumberName : kConstantName)};
    };
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        IDataReader& in = c.reader;
        if (!in.MoveFirst()) return !out.failed();
        int64_t row = 0;
        do {
            std::string line(lineBytes(in));
            line += ' ';
            line += rowNumber ? tess::formatC("%lld", static_cast<long long>(++row)) : constant;
            out.writeLine(line);
        } while (in.MoveNext());
        return !out.failed();
    };
    return runStandin(path, steps, feedback);
}

}  // namespace standins
