/*
 * Holds the table of sheet commands and the order of their menu. Each table entry ties a numeric
 * id to its title, its handler, and the suffix and completion text that runSheetCommand reads
 * through SheetCommandSteps. The menu layout refers to the commands by id alone, so the two lists
 * have to be changed together.
 */
#include "plugins/sheet/sheet_commands.h"

namespace ledrow {

const std::vector<SheetCommand>& sheetCommands() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. The ids are not in ascending order (32783 follows 32775), so an entry's position
    // cannot be worked out from its id.
    static const std::vector<SheetCommand> commands = {
        {32771, "列符替换", OnCharReplace, "_CharReplace", "列符替换完成!"},
        {32772, "列符合并添加", OnCharAdd, "_CharAdd", "列符添加完成!"},
        {32773, "列符定长分解", OnCharBreak, "_CharBreak", "列符定长分解完成!"},
        {32774, "列分割符分解", OnCharSepBreak, "_CharSepBreak", "列分隔符分解完成!"},
        {32775, "列符重组", OnColCharRegroup, "_ColCharRegroup", "列符重组完成!"},
        {32783, "列值重组", OnColDataRegroup, "_ColDataRegroup", "列值重组完成!"},
        {32785, "分组排序添加", OnGroupSortAdd, "_GroupSortAdd", "分组排序添加完成!"},
        {32777, "行提取", OnConditionRows, "_Sieveron", "条件行提取完成!"},
        {32778, "分组排序", OnGroupSort, "_GroupSort", "分组排序完成!"},
        {32779, "随机排序", OnRowRandom, "_RowRandom", "行随机排序完成!"},
        {32786, "相同分组统计", OnSameStatis, "_SameStatis", "相同分组统计完成!"},
        {32789, "行分割符分解", OnCharSepBreakRow, "_CharSepBreakRow", "行分隔符分解完成!"},
        {32787, "合并行", OnJoinRow, "_JoinRow", "行合并完成!"},
        {32784, "同步行(合稿)", OnSynchRow, "_SynchRow", "同步行完成!"},
        {32780, "存为TXT", OnSaveAsText, "", "存为TXT完成!"},
        {32788, "分解合并格", OnBreakMerge, "_BreakMerge", "分解合并单元格完成!"},
        {32781, "收集文件名", OnCollectFileNames, "", "收集文件名完成!"},
        {32782, "批文件重命名", OnBatchRename, "", "文件重命名完成!"},
    };
    return commands;
}

const std::vector<int>& sheetMenuLayout() {
    // Each 0 stands between two groups and matches no command id. The other values are the table's
    // ids, each once and in the table's order.
    static const std::vector<int> layout = {32771, 32772, 32773, 32774, 32775, 32783, 32785, 0,
                                            32777, 32778, 32779, 32786, 32789, 0,
                                            32787, 32784, 0,
                                            32780, 32788, 0,
                                            32781, 32782};
    return layout;
}

}  // namespace ledrow
