// The export of 列操作 > 空间同步: its two pages and the column dialog of
// the chosen manner, then the core.
#include <cstdlib>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/dialogs/dialogs.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/frame/operation.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/rowcol/space_sync.h"

namespace {

// One text for both ways of choosing columns: pickColumns gets it as its missingText, and
// askColumns reports it when CreateColReform is not found.
constexpr char kListQuesmerMissing[] = "Load QuesmerDll failed!";

// The chosen file as the column dialogs show it: a list file by its own
// column-name line and no row.
bool openChosen(brackwell::Operation& op, const std::string& path, brackwell::SourceColumns& file) {
    ReaderHolder<IFileSet> set(op.newFileSet());
    // Whether the path opens as a file set decides how it is read: if it does, it is a list file,
    // and otherwise, or when no set could be made, it is taken as a data file.
    const bool list = set && set->Open(path.c_str(), -1);
    return brackwell::readSourceColumns(op, path, list, file);
}

// The sign is dropped, so "-3" and "3" both give column 3.
int absoluteColumn(const std::string& text) { return static_cast<int>(std::llabs(tess::toInteger(text))); }

// The synchronised columns (and with 选择列 the output columns) the user
// builds; false on Cancel or after a failure was said.
bool askColumns(brackwell::Pages& pages, brackwell::Operation& op, brackwell::SpaceSyncParams& p) {
    brackwell::SourceColumns sync;
    if (!openChosen(op, p.syncPath, sync)) return false;
    if (p.keepAllColumns) {
        brackwell::ColumnPick pick;
        pick.count = sync.count;
        pick.nameLine = sync.nameLine;
        pick.row = sync.row;
        pick.names = true;
        pick.missingText = kListQuesmerMissing;
        brackwell::ColumnPicks picks;
        if (!pages.pickColumns(pick, picks)) return false;
        // Sources and names are paired by position, and the loop ends with the shorter list, so an
        // entry without its partner is left out.
        for (size_t k = 0; k < picks.names.size() && k < picks.sources.size(); ++k)
            p.syncColumns.push_back({static_cast<int>(tess::toInteger(picks.sources[k])), picks.names[k]});
        return true;
    }
    brackwell::SourceColumns target;
    if (!openChosen(op, p.targetPath, target)) return false;
    // Held beside the pages' own, which showed the pages.
    LibHolder quesmer("Quesmer.dll");
    auto colReform = quesmer.find<CreateColReformFn>("CreateColReform");
    if (!colReform) {
        op.fail(kListQuesmerMissing);
        return false;
    }
    // The dialog hands its four lists back through these pointers. Their texts are copied into p
    // while quesmer is still in scope.
    QuesmerStringList *cols1 = nullptr, *names1 = nullptr, *cols2 = nullptr, *names2 = nullptr;
    if (!colReform(false, target.count, target.nameLine.c_str(), target.row.c_str(), sync.count, sync.nameLine.c_str(),
                   sync.row.c_str(), &cols1, &names1, &cols2, &names2))
        return false;
    // A null list is not taken as Cancel: no output column is added and the caller goes on.
    if (!cols1 || !names1 || !cols2 || !names2) return true;
    // Row k of the four lists describes one output column, and a filled cols1 entry makes it a
    // target column. Picking target 1, sync 5, target 3, sync 4 gives outputColumns (true, 1),
    // (false, 0), (true, 3), (false, 1) and syncColumns 5, 4.
    for (size_t k = 0; k < cols1->size() && k < names1->size() && k < cols2->size() && k < names2->size(); ++k) {
        if (!(*cols1)[k].empty()) {
            p.outputColumns.push_back({true, absoluteColumn((*cols1)[k]), (*names1)[k]});
        } else {
            // The size is read before the push below, so it is the zero-based position the new
            // entry will get; with the two lines swapped it would point one past it.
            p.outputColumns.push_back({false, static_cast<int>(p.syncColumns.size()), (*names2)[k]});
            p.syncColumns.push_back({absoluteColumn((*cols2)[k]), (*names2)[k]});
        }
    }
    return true;
}

}  // namespace

// Cancel on either page or in the column dialog returns before runSpaceSync is called. An
// exception ends in reportThrown instead of leaving the C export.
TESS_C_EXPORT void Fun_SpaceSync() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_SpaceSync", feedback);
    brackwell::Page files(brackwell::Page::Form::TwoFiles);
    files.file("1 目标文件")
        .row(1, "-1 X1")
        .row(2, "-1 Y1")
        .file2("1 同步文件")
        .row(4, "-1 X2")
        .row(5, "-1 Y2")
        .note("点击\"确定\"进入下一步.\r在同步文件中寻找与目标文件当前点最近的点,并同步相关量到目标文件中,运算量很巨大嘀."
              "\r目标文件支持文件集,同步文件为文件集时,查找所有同步文件中距离最小的.\n\n\n1 * 1;4 * 2");
    if (!pages.ask(files)) return;
    brackwell::Page options;
    options.row(1, brackwell::kThreeModeRow)
        .row(2, "1 同步模式 1:速度优先-小文件适用 2:大文件\n180")
        .row(3, "1 目标文件 1:保留全部列 2:选择列\n")
        .row(4, "1 同步优化 1:开启 2:不开启\n")
        .row(5, "1 优化距离 100.0")
        .row(6, "3 距离系数 1.0 0.01666667('->deg) 8.99928006e-6(m->deg) 8.99928006e-3(km->deg)\r200")
        .row(7, "1 同步误差 1:添加至尾列 2:不添加\n")
        .row(8, "3 误差系数 1.0 60.0(deg->') 111120.0(deg->m) 111.12(deg->km)\r180")
        .row(9, "1 小数位 2 3 6")
        .note("点击\"确定\"进入下一步.\r速度较快,适用于小同步文件.\r速度较慢,适用于任何同步文件."
              "\r同步优化,小于优化距离停止当前搜索,视为同步完成,此时非严格最优,但可加快运算速度."
              "\r添加同步误差,添加同步距离至尾列.\r误差系数--同步误差统计的系数,包括尾列误差和同步清单结果."
              "\r保留全部列,保留目标文件全部列,同步列添加在尾部.\r选择列,交替选取目标文件和同步文件需要保存列."
              "\n4:5:2;4:6:2\n\n2 1 1;2 2 2;4 1 3;7 1 4;8 * 5;3 1 6;3 2 7");
    if (!pages.ask(options)) return;

    brackwell::SpaceSyncParams p;
    p.targetPath = files.path();
    // The numbers passed to integer and real are the row numbers given to the page above, so
    // renumbering a row means changing both places.
    p.targetX = static_cast<int>(files.integer(1));
    p.targetY = static_cast<int>(files.integer(2));
    p.syncPath = files.path2();
    p.syncX = static_cast<int>(files.integer(4));
    p.syncY = static_cast<int>(files.integer(5));
    p.mode = brackwell::coordinateModeOf(brackwell::ModeRow::ThreeModes, options.integer(1));
    // Only an answer of 2 leaves memory mode, while the choices below need exactly 1 to be
    // switched on.
    p.inMemory = options.integer(2) != 2;
    p.keepAllColumns = options.integer(3) == 1;
    p.earlyStop = options.integer(4) == 1;
    p.optimisationDistance = options.real(5);
    p.distanceCoefficient = options.real(6);
    p.errorColumn = options.integer(7) == 1;
    p.errorCoefficient = options.real(8);
    p.decimals = options.integer(9);
    {
        // Penwold is bound before askColumns, which opens both files through op. The block ends op
        // before the core starts.
        brackwell::Operation op("Fun_SpaceSync", feedback);
        if (!op.bindPenwold(true) || !askColumns(pages, op, p)) return;
    }
    // On false the failure has already been reported, so nothing more is said here.
    if (brackwell::runSpaceSync(p, feedback)) plat::MessageBox(brackwell::kSpaceSyncDoneText);
} catch (...) {
    tess::reportThrown();
}
