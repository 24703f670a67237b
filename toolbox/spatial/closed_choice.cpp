/*
 * Filters the rows of data files by how a point or segment in each row stands to a set of closed
 * regions. Each exported function first has its ask function fill a params struct from two dialog
 * pages, then hands that struct to its run function. The run function prepares the regions, turns
 * the mode into a target sign, and copies the header and the matching rows of each input to a new
 * file. Regions are read before any output is created, so a failed region read leaves no output
 * behind.
 */
#include "toolbox/spatial/closed_choice.h"

#include <memory>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/spatial/region_index.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {
namespace {

// The regions of a run, each prepared for its tests with the run's eps.
class RegionSet {
public:
    // Call once per object: the indexes are appended, not replaced, and they hold pointers into
    // m_regions, so its coordinates must not change afterwards.
    bool read(Operation& op, const RegionChoice& choice, double eps) {
        m_condition = choice.condition;
        if (!readRegions(op, choice.path, choice.inputs, choice.columns, m_regions)) return false;
        // Runs only after m_regions is complete, because each index takes the addresses of a
        // region's coordinates.
        for (const Region& r : m_regions)
            m_index.push_back(std::make_unique<RegionIndex>(r.xs.data(), r.ys.data(), r.size(), eps));
        return true;
    }

    // Whether a row whose results against the regions test(k) gives is kept:
    // condition 1 wants target from every region (so every row when there is
    // none) and stops at the first that differs; condition 2 wants it from
    // one (so no row when there is none).
    template <typename Test>
    bool keeps(int target, Test&& test) const {
        // Example: a row giving -1 for one region and 1 for another, with target 1, is dropped
        // under condition 1 but kept under condition 2. Under condition 2, "outside" therefore
        // means outside at least one region, not outside all.
        if (m_condition == 1) {
            for (const auto& index : m_index)
                if (test(*index) != target) return false;
            return true;
        }
        if (m_condition == 2) {
            for (const auto& index : m_index)
                if (test(*index) == target) return true;
        }
        return false;
    }

private:
    int64_t m_condition = 1;
    std::vector<Region> m_regions;  // the indexes point into these
    // Declared after m_regions so that it is destroyed first, while the coordinates it points into
    // still exist.
    std::vector<std::unique_ptr<RegionIndex>> m_index;
};

// Each input in turn: "<input>_Closed" with its header and the rows kept.
template <typename Keep>
bool writeClosed(Operation& op, const std::string& path, Inputs inputs, Keep&& keep) {
    // The same keep serves every input, so it is passed on as an lvalue and never moved from.
    return op.forEachInput(path, inputs, [&](Input& in) {
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, "_Closed"), {in.path})) return false;
        out.write(in.reader.GetHeader());
        writeRowsWhere(in.reader, out, keep);
        // The result of closing decides the input's success, so a failed close is not passed over.
        return op.closeOutput(out);
    });
}

}  // namespace

// The values must stay equal to the results of pointIn and segmentIn, since keeps compares them
// for equality.
int closedTarget(int64_t mode) {
    if (mode == 2) return 0;
    if (mode == 3) return 1;
    return -1;
}

bool runFileInClosed(const FileInClosedParams& p, tess::Feedback& feedback) {
    Operation op("Fun_FileInClosed", feedback);
    RegionSet regions;
    // The tolerance enters here, when the indexes are built; the row tests below take only
    // coordinates.
    if (!regions.read(op, p.regions, p.eps)) return false;
    const int target = closedTarget(p.mode);
    return writeClosed(op, p.path, p.inputs, [&](IDataReader& reader) {
        // Read once per row, ahead of the loop over the regions, so every region is tested with
        // the same values.
        const double x = fieldNumber(reader, p.x), y = fieldNumber(reader, p.y);
        return regions.keeps(target, [&](const RegionIndex& r) { return r.pointIn(x, y); });
    });
}

bool runLineInClosed(const LineInClosedParams& p, tess::Feedback& feedback) {
    Operation op("Fun_LineInClosed", feedback);
    RegionSet regions;
    if (!regions.read(op, p.regions, p.eps)) return false;
    const int target = closedTarget(p.mode);
    // The path is taken as the segment file itself, never as a list; the params have no field to
    // choose otherwise.
    return writeClosed(op, p.path, Inputs::OneFile, [&](IDataReader& reader) {
        const double x1 = fieldNumber(reader, p.x1), y1 = fieldNumber(reader, p.y1);
        const double x2 = fieldNumber(reader, p.x2), y2 = fieldNumber(reader, p.y2);
        return regions.keeps(target, [&](const RegionIndex& r) { return r.segmentIn(x1, y1, x2, y2); });
    });
}

namespace {

constexpr char kToleranceRow[] = "1 分辨率 1.0e-4 8.999280e-5=10/1852/60 \r200";

// The region page both operations open with. Its condition row is hidden
// while the file type reads 2 (one region file).
bool askRegions(Pages& pages, RegionChoice& choice) {
    Page page;
    // The row numbers are keys: each value is read back below by the number given here, so both
    // must change together.
    page.file("1 封闭区域")
        .row(1, kFileTypeRow)
        .row(2, "-1 X")
        .row(3, "1 X常数 0")
        .row(5, "-1 Y")
        .row(6, "1 Y常数 0")
        .row(8, "1 条件模式 1:所有区域 2:其中一个区域\n")
        .note("点击\"确定\"进入下一步\n1:8:2");
    // The choice is written only after the page is accepted.
    if (!pages.ask(page)) return false;
    choice.path = page.path();
    choice.inputs = inputsOfFileType(page.integer(1));
    choice.columns.x = static_cast<int>(page.integer(2));
    choice.columns.xShift = page.real(3);
    choice.columns.y = static_cast<int>(page.integer(5));
    choice.columns.yShift = page.real(6);
    choice.condition = page.integer(8);
    return true;
}

// Both pages; Quesmer is freed when this returns, before any file is read.
bool askFileInClosed(FileInClosedParams& p, tess::Feedback& feedback) {
    Pages pages("Fun_FileInClosed", feedback);
    if (!askRegions(pages, p.regions)) return false;
    Page page;
    page.file("1 测线文件")
        .row(1, "2 文件类型 1:文件集 2:单文件")
        .row(4, "-1 X")
        .row(5, "-1 Y")
        .row(7, "1 筛选模式 1:区域内 2:边界上 3:区域外")
        .row(8, kToleranceRow);
    // If this page is refused, p.regions is already filled; the caller then drops p unused.
    if (!pages.ask(page)) return false;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.x = static_cast<int>(page.integer(4));
    p.y = static_cast<int>(page.integer(5));
    p.mode = page.integer(7);
    p.eps = page.real(8);
    return true;
}

// Rows 1 and 2 give one end of the segment, 4 and 5 the other; mode and tolerance keep the numbers
// 7 and 8 of the point page.
bool askLineInClosed(LineInClosedParams& p, tess::Feedback& feedback) {
    Pages pages("Fun_LineInClosed", feedback);
    if (!askRegions(pages, p.regions)) return false;
    Page page;
    page.file("1 线段文件")
        .row(1, "-1 X1")
        .row(2, "-1 Y1")
        .row(4, "-1 X2")
        .row(5, "-1 Y2")
        .row(7, "1 筛选模式 1:区域内 2:边界上 3:区域外\n")
        .row(8, kToleranceRow);
    if (!pages.ask(page)) return false;
    p.path = page.path();
    p.x1 = static_cast<int>(page.integer(1));
    p.y1 = static_cast<int>(page.integer(2));
    p.x2 = static_cast<int>(page.integer(4));
    p.y2 = static_cast<int>(page.integer(5));
    p.mode = page.integer(7);
    p.eps = page.real(8);
    return true;
}

}  // namespace
}  // namespace brackwell

using namespace brackwell;

// The try block spans the whole body, so no exception leaves the exported function. The locals are
// already destroyed when the handler runs, so it cannot use feedback.
TESS_C_EXPORT void Fun_FileInClosed() try {
    plat::MessageBoxFeedback feedback;
    FileInClosedParams p;
    if (!askFileInClosed(p, feedback)) return;
    if (runFileInClosed(p, feedback)) plat::MessageBox(kFileInClosedDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_LineInClosed() try {
    plat::MessageBoxFeedback feedback;
    LineInClosedParams p;
    if (!askLineInClosed(p, feedback)) return;
    // The done text appears only when the run returns true; a refused dialog has already returned
    // above without it.
    if (runLineInClosed(p, feedback)) plat::MessageBox(kLineInClosedDoneText);
} catch (...) {
    tess::reportThrown();
}
