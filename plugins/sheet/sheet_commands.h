#pragma once
// The spreadsheet popup's commands as data: a row per command (id, menu
// text, command function, output suffix, completion text) and the menu's
// order. Adding a command is its row here plus its command function and
// worksheet operation.
#include <vector>

namespace ledrow {

struct SheetCommand {
    int id;
    const char* menuText;
    void (*run)(const SheetCommand& self);  // gets its own row: suffix and completion text
    const char* suffix;                     // "_CharReplace"; "" for commands that save no workbook
    const char* completion;                 // shown once when the command has finished
};

// The eighteen commands, in the order of the command table.
const std::vector<SheetCommand>& sheetCommands();
// The popup's items in menu order, 0 for a separator.
const std::vector<int>& sheetMenuLayout();

// Command functions.
void OnCharReplace(const SheetCommand& self);
void OnCharAdd(const SheetCommand& self);
void OnCharBreak(const SheetCommand& self);
void OnColCharRegroup(const SheetCommand& self);
void OnCharSepBreak(const SheetCommand& self);
void OnCharSepBreakRow(const SheetCommand& self);
void OnColDataRegroup(const SheetCommand& self);
void OnConditionRows(const SheetCommand& self);
void OnGroupSortAdd(const SheetCommand& self);
void OnGroupSort(const SheetCommand& self);
void OnSameStatis(const SheetCommand& self);
void OnRowRandom(const SheetCommand& self);
void OnBreakMerge(const SheetCommand& self);
void OnJoinRow(const SheetCommand& self);
void OnSynchRow(const SheetCommand& self);
void OnSaveAsText(const SheetCommand& self);
void OnCollectFileNames(const SheetCommand& self);
void OnBatchRename(const SheetCommand& self);

}  // namespace ledrow
