#include "toolbox/rowcol/gathering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "libs/common/number.h"
#include "libs/common/row_order.h"
#include "libs/common/row_store.h"
#include "toolbox/rowcol/row_buckets.h"

namespace brackwell {
namespace {

// One output per input: the input's header, then the rows bucket by bucket,
// bucketOf(reader, row index from 0) naming the bucket of the current row.
template <typename BucketOf>
bool writeBucketed(Operation& op, const std::string& path, Inputs inputs, const char* suffix, bool split,
                   BucketOf&& bucketOf) {
    return op.forEachInput(path, inputs, [&](Input& in) {
        IDataReader& reader = in.reader;
        tess::OutputFile out;
        const std::string outputPath = tess::outputPathFor(in.path, suffix);
        if (!op.createOutput(out, outputPath, {in.path})) return false;
        out.write(reader.GetHeader());
        RowBuckets buckets(outputPath);
        bool kept = true;
        if (reader.MoveFirst()) {
            int64_t row = 0;
            do {
                if (split) reader.SplitLine();
                kept = buckets.add(bucketOf(reader, row++), lineBytes(reader));
            } while (kept && reader.MoveNext());
        }
        if (!kept || !buckets.writeAll(out)) {
            // Rows that could not be held or read back: no half-written output.
            out.discard();
            op.fail(op.texts().writeFailed);
            return false;
        }
        return op.closeOutput(out);
    });
}

}  // namespace

bool runSameGroup(const SameGroupParams& params, tess::Feedback& feedback) {
    Operation op("Fun_SameGroup", feedback);
    tess::FirstSeenIndex keys;
    return writeBucketed(op, params.path, params.inputs, "_SameGroup", true, [&](IDataReader& reader, int64_t row) {
        if (row == 0) keys.clear();  // each input numbers its own keys
        return keys.indexOf(reader.GetField(params.column));
    });
}

bool runGapSort(const GapSortParams& params, tess::Feedback& feedback) {
    Operation op("Fun_GapSort", feedback);
    if (params.gap < 1) {
        // No residue to walk: the header alone, as every pass would find nothing.
        return op.forEachInput(params.path, params.inputs, [&](Input& in) {
            tess::OutputFile out;
            if (!op.createOutput(out, tess::outputPathFor(in.path, "_GapSort"), {in.path})) return false;
            out.write(in.reader.GetHeader());
            return op.closeOutput(out);
        });
    }
    return writeBucketed(op, params.path, params.inputs, "_GapSort", false,
                         [&](IDataReader&, int64_t row) { return row % params.gap; });
}

bool runSort2D(const Sort2DParams& params, tess::Feedback& feedback) {
    Operation op("Fun_Sort2D", feedback);
    return op.forEachInput(params.path, params.inputs, [&](Input& in) {
        IDataReader& reader = in.reader;
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_Sort2D"), {in.path})) return false;
        out.write(reader.GetHeader());
        tess::RowStore rows;
        std::vector<double> p, q;
        if (reader.MoveFirst()) {
            do {
                reader.SplitLine();
                rows.add(lineBytes(reader));
                p.push_back(tess::toDouble(reader.GetField(params.column1)));
                q.push_back(tess::toDouble(reader.GetField(params.column2)));
            } while (reader.MoveNext());
        }
        // A second order the other way round is the ascending order of the
        // negated values: equal values then keep their walk order too.
        const double sign = params.descending1 == params.descending2 ? 1.0 : -1.0;
        std::vector<int64_t> result, members;
        std::vector<double> keys;
        result.reserve(p.size());
        auto closeClass = [&] {
            keys.clear();
            for (int64_t r : members) keys.push_back(sign * q[static_cast<size_t>(r)]);
            for (int64_t k : tess::ascendingOrder(keys)) result.push_back(members[static_cast<size_t>(k)]);
            members.clear();
        };
        // Classes are cut from the smallest value upwards: a class holds the
        // rows within the tolerance above its first (smallest) value.
        double reference = 1.0e100;
        for (int64_t r : tess::ascendingOrder(p)) {
            if (std::fabs(p[static_cast<size_t>(r)] - reference) > params.tolerance) {
                closeClass();
                reference = p[static_cast<size_t>(r)];
            }
            members.push_back(r);
        }
        closeClass();
        if (params.descending1) std::reverse(result.begin(), result.end());
        tess::writeRowsInOrder(out, rows, result);
        return op.closeOutput(out);
    });
}

}  // namespace brackwell
