#pragma once
// What the workbook layer says when it cannot go on; each failure is shown
// as "<path>: <text>", sometimes with a detail in parentheses.
namespace wb {

inline constexpr char kXlsxOnlyText[] = "只支持.xlsx工作簿!";       // a binary .xls/.xlsb workbook
inline constexpr char kOpenFailedText[] = "打开工作簿失败!";         // missing file, not a zip package
inline constexpr char kDamagedText[] = "工作簿已损坏!";              // a part missing or malformed
inline constexpr char kTooLargeText[] = "工作簿过大!";               // a part or the cells beyond the limits
inline constexpr char kSaveFailedText[] = "保存工作簿失败!";         // the output could not be written
inline constexpr char kOverwriteText[] = "不能覆盖输入文件!";         // the output would replace an input
inline constexpr char kSheetIndexText[] = "表单位置超出表单数!";      // a sheet number outside 1..count
inline constexpr char kCellIndexText[] = "单元格超出表单范围!";      // a row or column outside the sheet
inline constexpr char kLastSheetText[] = "不能删除唯一的表单!";      // deleting the only worksheet
inline constexpr char kShiftOffText[] = "单元格移出表单范围!";       // an insert pushing cells off the sheet

}  // namespace wb
