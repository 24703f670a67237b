// 同步行(合稿) (OnSynchRow): the master and the list on one page, the two
// synchronisation columns on a second, then every list line's key
// synchronised into the master, which is saved once.
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/platform/message_box.h"
#include "plugins/sheet/join_rows.h"
#include "plugins/sheet/sheet_command.h"

namespace ledrow {

// The second page offers the header names of both sides, so the master and the first listed
// workbook are opened between the two pages. The master then stays open and collects the changes
// of every list line; an exception on one of them skips the save, and the changes made so far are
// dropped.
void OnSynchRow(const SheetCommand& self) {
    std::unique_ptr<LibHolder> quesmer = loadQuesmer();
    const FirstPage none;
    Pages pages(*quesmer, none, nullptr, {});
    PageRows rows;
    rows[0] = "1 原文件";
    rows[1] = "1 目标表单 1";
    rows[2] = "1 表头行号 1";
    rows[3] = "1 同步格式 1:原文件格式 2:子文件格式";
    rows[4] = "1 子文件集";
    rows[6] = "1 表头行号 1";
    std::optional<PageValues> values = pages.parm(rows, kNextStepNote);
    if (!values) return;
    const std::string masterPath = (*values)[0];
    const int64_t target = tess::toInteger((*values)[1]);
    const int64_t masterHeader = tess::toInteger((*values)[2]);
    const int64_t format = tess::toInteger((*values)[3]);
    const std::string listPath = (*values)[4];
    const int64_t subHeader = tess::toInteger((*values)[6]);

    // A cancelled page or an empty list leaves the lambda by a plain return, so saved, set only
    // after the save, keeps the completion text back.
    bool saved = false;
    const bool done = runWorkbookCalls([&] {
        CWorkbookSession master;
        master.OpenWorkbook(masterPath.c_str(), masterHeader);
        master.SelectSheet(target);
        std::optional<std::vector<ListLine>> lines = readListLines(listPath, "");
        if (!lines) {
            plat::MessageBox(kOpenListFailedText);
            return;
        }
        if (lines->empty()) {
            plat::MessageBox(listPath + ": " + kEmptyListText);
            return;
        }
        std::string subColumns;
        {
            // Only sheet 1 of the first listed workbook supplies the choices, yet the chosen
            // column number serves every line. The block closes this workbook before SynchRow
            // opens it again.
            CWorkbookSession probe;
            probe.OpenWorkbook(lines->front().path.c_str(), subHeader);
            probe.SelectSheet(1);
            subColumns = columnListOf(*probe.GetHeaderNames());
        }
        PageRows columnRows;
        columnRows[0] = "-2 原文件同步列";
        columnRows[2] = "0 同步列号" + columnListOf(*master.GetHeaderNames());
        columnRows[4] = "-2 子文件集同步列";
        columnRows[6] = "0 同步列号" + subColumns;
        std::optional<PageValues> columns = pages.parm(columnRows, nullptr);
        if (!columns) return;
        // pages was built on this library, so no page may be opened from here on.
        quesmer.reset();
        const int64_t masterColumn = tess::toInteger((*columns)[2]);
        const int64_t subColumn = tess::toInteger((*columns)[6]);

        std::vector<std::string> inputs = {listPath};
        for (const ListLine& line : *lines) {
            inputs.push_back(line.path);
            // Fresh geometry after the previous key's deletions and appends.
            master.SelectSheet(target);
            // The line's second field is the sheet number in its workbook, the third the key. A
            // key on 2 master rows and 5 sub rows replaces 2 and appends 3; one found on no sub
            // row deletes its master rows.
            master.SynchRow(masterColumn, line.path.c_str(), subHeader, tess::toInteger(line.second), subColumn,
                            line.third, format);
        }
        master.SaveWorkbookAs(tess::outputPathFor(masterPath, self.suffix).c_str(), inputs);
        saved = true;
    });
    if (done && saved) plat::MessageBox(self.completion);
}

}  // namespace ledrow
