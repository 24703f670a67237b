// 文件压缩 through its dialogs: Quesmer's selection, the Save dialog, and the
// records of the archive it writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/files/file_compress.h"
#include "toolbox/files/files_fixture.h"

namespace {

using files_test::DialogDriver;

// (kind, stored name, data) of each record.
struct Record {
    int kind;
    std::string name, data;
    bool operator==(const Record&) const = default;
};

// Walks the archive front to back. A record opens with its kind byte, the name length in one byte,
// the data size in four bytes, low byte first (02 01 00 00 is 258), and one byte that is skipped;
// kind 1 has eight more skipped bytes. Name and data follow with no terminator.
std::vector<Record> recordsOf(const std::string& archive) {
    std::vector<Record> records;
    size_t at = 0;
    while (at + 7 <= archive.size()) {
        Record r;
        r.kind = static_cast<uint8_t>(archive[at]);
        const size_t length = static_cast<uint8_t>(archive[at + 1]);
        uint32_t size = 0;
        for (int i = 3; i >= 0; --i) size = (size << 8) | static_cast<uint8_t>(archive[at + 2 + i]);
        at += 7 + (r.kind == 1 ? 8 : 0);
        // Here at is already past the header, so this also catches a kind 1 header running off the
        // end, before substr could throw on a start beyond the string.
        if (at + length + size > archive.size()) {
            ADD_FAILURE() << "a record cut short at byte " << at;
            break;
        }
        r.name = archive.substr(at, length);
        r.data = archive.substr(at + length, size);
        at += length + size;
        records.push_back(r);
    }
    // Fewer than 7 trailing bytes end the loop quietly; this makes them a failure.
    EXPECT_EQ(at, archive.size()) << "bytes after the last whole record";
    return records;
}

class FileCompress : public files_test::FilesTest {
protected:
    // Quesmer's selection answered with files, then folders, all selected;
    // then the Save dialog.
    void select(const std::vector<std::string>& files, const std::vector<std::string>& folders,
                const std::string& archive) {
        if (!files.empty()) ui.AnswerFiles(files);
        for (const std::string& f : folders) ui.AnswerFolder(f);
        // Runs later, inside the operation, so it holds copies of the lists. Its clicks must match
        // the answers queued above: one for the whole set of files, one per folder.
        ui.OnDialog([files, folders](DialogDriver& d) {
            if (!files.empty()) d.Click(18048);
            for (size_t i = 0; i < folders.size(); ++i) d.Click(18052);
            d.Click(18049);
            d.Ok();
        });
        ui.AnswerFile(archive);
    }
};

TEST_F(FileCompress, FilesAndFoldersUnderTheirOwnNames) {
    const std::string a = write("d/a.txt", "aa");
    write("d/sub/b.txt", "b");
    write("e/a.txt", "other");
    select({a, path("e/a.txt")}, {path("d")}, path("out.dcl"));
    Fun_FileCompress();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{brackwell::kFileCompressDoneText});
    ASSERT_EQ(ui.FileDialogs().size(), 2u);
    EXPECT_EQ(ui.FileDialogs()[1].title, "Save");
    EXPECT_TRUE(ui.FileDialogs()[1].overwritePrompt);
    // Files come first in the order chosen, then the folder, with a folder's record ahead of its
    // contents. Two files of one name both stay, and d/a.txt is stored again under \d.
    const std::vector<Record> expected = {
        {1, "\\a.txt", "aa"}, {1, "\\a.txt", "other"}, {2, "\\d", ""},
        {1, "\\d\\a.txt", "aa"}, {2, "\\d\\sub", ""}, {1, "\\d\\sub\\b.txt", "b"},
    };
    EXPECT_EQ(recordsOf(read("out.dcl")), expected);
}

TEST_F(FileCompress, AVanishedEntryLeavesOnlyWholeRecords) {
    const std::string a = write("d/a.txt", "aa");
    // The missing file comes second, so the first record is already written when the operation
    // fails.
    select({a, path("d/gone.txt")}, {}, path("out.dcl"));
    Fun_FileCompress();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"No File Found!", brackwell::kFileCompressFailedText}));
    EXPECT_EQ(recordsOf(read("out.dcl")), (std::vector<Record>{{1, "\\a.txt", "aa"}}));
}

TEST_F(FileCompress, EmptySelectionAndUnwritableArchive) {
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    Fun_FileCompress();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{brackwell::kNoneSelectedText});

    ui.ClearMessages();
    const std::string a = write("d/a.txt", "aa");
    // The source is valid and the archive's folder is missing, so the failure can come only from
    // opening the output.
    select({a}, {}, path("no/such/folder/out.dcl"));
    Fun_FileCompress();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{brackwell::kOpenWriteFileFailedText});
}

}  // namespace
