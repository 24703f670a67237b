// 合并行 (OnJoinRow): one page, then the workbooks of a selection (one sheet
// rule for all) or of a configuration file, joined below one sheet of the
// first workbook.
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/platform/message_box.h"
#include "plugins/sheet/file_lists.h"
#include "plugins/sheet/join_rows.h"
#include "plugins/sheet/sheet_command.h"

namespace ledrow {

void OnJoinRow(const SheetCommand& self) {
    std::unique_ptr<LibHolder> quesmer = loadQuesmer();
    const FirstPage none;
    Pages pages(*quesmer, none, nullptr, {});
    PageRows rows;
    rows[1] = "1 合并模式 1:统一模式 2:配置模式";
    rows[4] = "1 文件集";
    rows[5] = "2 表单模式 1:全部表单 2:指定表单";
    rows[6] = "1 表单位置 1";
    rows[7] = "1 表头行号 1";
    std::optional<PageValues> values =
        pages.parm(rows, "点击\"确定\"进入下一步\n1:7:1;1:4:2;1:5:2;1:6:2;1:8:2;4:5:1");
    if (!values) return;
    const int64_t mode = tess::toInteger((*values)[1]);
    const std::string configPath = (*values)[4];
    const int64_t position = tess::toInteger((*values)[5]) == 1 ? -1 : tess::toInteger((*values)[6]);
    const int64_t headerRow = tess::toInteger((*values)[7]);

    std::vector<JoinSource> sources;
    std::vector<std::string> inputs;
    if (mode == 1) {  // uniform; 2: from the configuration file
        std::optional<std::vector<std::string>> selected = pages.strSelect("");
        if (!selected) return;
        if (selected->empty()) {
            plat::MessageBox(kNoneSelectedText);
            return;
        }
        for (const std::string& path : *selected) sources.push_back({path, position, headerRow});
    } else {
        std::optional<std::vector<ListLine>> lines = readListLines(configPath, "0");
        if (!lines) {
            plat::MessageBox(kOpenListFailedText);
            return;
        }
        // Without a line there is no workbook to join into.
        if (lines->empty()) {
            plat::MessageBox(configPath + ": " + kEmptyListText);
            return;
        }
        for (const ListLine& line : *lines)
            sources.push_back({line.path, tess::toInteger(line.second), tess::toInteger(line.third)});
        inputs.push_back(configPath);
    }
    quesmer.reset();
    for (const JoinSource& s : sources) inputs.push_back(s.path);

    const bool done = runWorkbookCalls(
        [&] { joinWorkbooks(sources, tess::outputPathFor(sources.front().path, self.suffix), inputs); });
    if (done) plat::MessageBox(self.completion);
}

}  // namespace ledrow
