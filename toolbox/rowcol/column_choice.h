#pragma once
// What the toolbox's column operations share: the column choice of Quesmer's
// selection dialog over the chosen file's columns, and the rows they rebuild
// from field texts.
//
//   brackwell::SourceColumns file;                                     // toolbox/compute/column_picks.h
//   if (!brackwell::readSourceColumns(op, page.path(), fileType == 1, file)) return;
//   brackwell::ColumnChoiceTexts texts;
//   if (!brackwell::askColumnChoice(op, file, {true, "Expression", "Point"}, texts)) return;
//   std::vector<brackwell::ColumnChoice> columns = brackwell::readColumnChoice(file.count, texts);
//   ... per row:
//   brackwell::RowText row;
//   row.field(reader.GetField(1));
//   row.value(v, columns[1].decimals);
//   out.write(row.finish());
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/compute/column_picks.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// One column as the selection dialog returns it.
struct ColumnChoice {
    bool chosen = false;
    std::string name;              // blanks removed; "None" for an empty name
    std::string expression = "0";  // blanks removed; "0" for a column not chosen or left empty
    int64_t decimals = 0;          // |atoi| of its decimals cell, so -3 and 3 both write three
};

// What the selection dialog asks beside the check boxes: names, and up to
// two columns of its own, each titled by the first token of its text and
// preset by the rest.
struct ColumnChoiceAsk {
    bool names = false;
    std::string extra1;  // "Expression"; empty: no such column
    std::string extra2;  // "Point"; its cells start as "6"
};

// The dialog's texts, one token and a blank per column.
struct ColumnChoiceTexts {
    std::string checks, names, extra1, extra2;
};

// Shows CreateColSelectSized over the chosen file's columns with buffers
// sized to the file, so any number of columns fits. False on Cancel, or when
// Quesmer or the export is missing (op's quesmerMissing said).
bool askColumnChoice(const Operation& op, const SourceColumns& file, const ColumnChoiceAsk& ask,
                     ColumnChoiceTexts& texts);

// Columns 1..count of the dialog's texts, split at blanks; index 0 is unused
// so that column k is element k. A column is chosen when atoi of its check
// token is not 0; a token the texts lack counts as "0".
std::vector<ColumnChoice> readColumnChoice(int64_t count, const ColumnChoiceTexts& texts);

// A row rebuilt from field texts and values: each followed by one blank, the
// trailing blanks removed at the end, then "\r\n".
class RowText {
public:
    void field(std::string_view text);
    // The value as "%.<decimals>lf" writes it ("%%.%ldlf" made from
    // decimals); below 0 counts as 0, beyond tess::kMostDecimals as that.
    void value(double v, int64_t decimals);
    // The whole line; the next field starts a new one.
    std::string_view finish();

private:
    void startField();

    std::string m_line;
    bool m_finished = false;
};

// "%.<decimals>lf" of v appended to out; decimals below 0 count as 0, and
// beyond what any double has digits for (4096) as that many.
void appendDecimals(std::string& out, double v, int64_t decimals);

}  // namespace brackwell
