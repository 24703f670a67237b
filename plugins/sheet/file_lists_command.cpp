// 收集文件名 (OnCollectFileNames) and 批文件重命名 (OnBatchRename): Quesmer's
// pages, then the name lists of file_lists.h.
#include "libs/common/number.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"
#include "libs/platform/types.h"
#include "plugins/sheet/file_lists.h"
#include "plugins/sheet/sheet_command.h"

namespace ledrow {

// Leaving any page or the file dialog ends the command without a message; selecting nothing is
// reported.
void OnCollectFileNames(const SheetCommand& self) {
    std::unique_ptr<LibHolder> quesmer = loadQuesmer();
    const FirstPage none;
    // No workbook is involved, so the pages get an empty first page and no probe.
    Pages pages(*quesmer, none, nullptr, {});
    std::optional<std::vector<std::string>> selected = pages.strSelect(kNextStepNote);
    if (!selected) return;
    if (selected->empty()) {
        plat::MessageBox(kNoneSelectedText);
        return;
    }
    PageRows rows;
    rows[2] = "1 包含帧头 1:是 2:否";
    rows[5] = "2 包含路径 1:是 2:否";
    std::optional<PageValues> values = pages.open(rows, nullptr);
    if (!values) return;
    // pages was built on this library and must not be used from here on; the answers needed later
    // are held in selected and values.
    quesmer.reset();
    CollectNamesParams params;
    params.files = std::move(*selected);
    // Anything other than 1 counts as No, for this answer and the next.
    params.head = tess::toInteger((*values)[2]) == 1;
    params.fullPaths = tess::toInteger((*values)[5]) == 1;

    plat::FileDialogSpec spec = plat::DataFileOpenSpec();
    // The data file open dialog is turned into a save dialog here, with a prompt before an
    // existing list is overwritten.
    spec.open = false;
    spec.overwritePrompt = true;
    const std::vector<std::string> chosen = plat::FileDialog(spec);
    if (chosen.empty()) return;
    params.listPath = chosen.front();
    switch (collectFileNames(params)) {
    case CollectResult::Done: plat::MessageBox(self.completion); break;
    case CollectResult::WriteFailed: plat::MessageBox(kOpenWriteFileFailedText); break;
    case CollectResult::ReadFailed: plat::MessageBox(kOpenReadFileFailedText); break;
    }
}

// Takes the two list files from one page, reads both, then lets renameByLists ask its questions
// and move the files.
void OnBatchRename(const SheetCommand& self) {
    std::unique_ptr<LibHolder> quesmer = loadQuesmer();
    const FirstPage none;
    Pages pages(*quesmer, none, nullptr, {});
    PageRows rows;
    rows[0] = "1 原文件集";
    rows[4] = "1 新名文件";
    std::optional<PageValues> values = pages.parm(rows, "注:第一个文件不要以'%'符开头");
    if (!values) return;
    quesmer.reset();
    const std::string oldList = (*values)[0], newList = (*values)[4];
    std::optional<std::vector<std::string>> olds = readNameList(oldList);
    std::optional<std::vector<std::string>> news = readNameList(newList);
    // Both lists are read before the first rename, so an unreadable one leaves the files
    // untouched.
    if (!olds || !news) {
        plat::MessageBox(kOpenReadFileFailedText);
        return;
    }
    auto ask = [](const std::string& question) {
        // Only Yes goes on; any other way of closing the box stops the renaming.
        return plat::MessageBox(question, kWarningCaption, plat::MB_YESNO) == plat::IDYES;
    };
    // Completion is also shown when some renames failed but the user chose to continue after each.
    if (renameByLists(*olds, oldList, *news, newList, ask)) plat::MessageBox(self.completion);
}

}  // namespace ledrow
