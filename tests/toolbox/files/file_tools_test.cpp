// 文件修复, 文件替换 and the file-name lists on their cores and through
// their pages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "named_pipe.h"
#include "toolbox/files/file_manage.h"
#include "toolbox/files/file_repair.h"
#include "toolbox/files/file_times.h"
#include "toolbox/files/files_fixture.h"
#include "toolbox/files/merge_files.h"
#include "toolbox/files/name_lists.h"
#include "toolbox/files/protocol_frames.h"

namespace {

using namespace std::string_literals;
using files_test::DialogDriver;
using files_test::kCombo;
using files_test::kFileEdit;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

class FileTools : public files_test::FilesTest {
protected:
    // One page: its choices (0 the first item) made first, then the file row
    // and the texts typed.
    void answer(const std::string& file, std::vector<std::pair<int, int>> chosen,
                std::vector<std::pair<int, std::string>> typed = {}) {
        ui.OnDialog([=](DialogDriver& d) {
            // Rows count from 1 as on the page, while kCombo is indexed from 0: row 5 is
            // kCombo[4]. The lambda copies its arguments because the dialog opens after answer has
            // returned.
            for (const auto& [row, item] : chosen) d.Choose(kCombo[row - 1], item);
            // An empty name leaves the file row as the page shows it, for a page whose file was
            // given earlier.
            if (!file.empty()) d.Type(kFileEdit, file);
            for (const auto& [row, text] : typed) d.Type(kCombo[row - 1], text);
            d.Ok();
        });
    }
    // Quesmer's file selection answered with files, all of them selected.
    void select(const std::vector<std::string>& files) {
        ui.AnswerFiles(files);
        ui.OnDialog([](DialogDriver& d) {
            d.Click(18048);
            d.Click(18049);
            d.Ok();
        });
    }
};

TEST_F(FileTools, RepairDropsBrokenBlankAndStrayCommentLines) {
    // Holds one line of each sort: a header, data, a '%' line after data, a line of separators
    // alone, data, and a last line with no line end. The '%' line after data and the separator
    // line go in both modes; "5 6" stays only under 保留, which also gives it the CRLF it lacked.
    const std::string crlf = "% a\r\n1 2\r\n% b\r\n , \r\n3 4\r\n5 6";
    std::string lf;
    for (char c : crlf)
        if (c != '\r') lf += c;
    struct Case {
        const char* what;
        std::string input;
        bool keep;
        std::string expected;
    };
    const Case cases[] = {
        {"CRLF, 删除", crlf, false, "% a\r\n1 2\r\n3 4\r\n"},
        {"CRLF, 保留", crlf, true, "% a\r\n1 2\r\n3 4\r\n5 6\r\n"},
        // Without CRs 删除 keeps nothing, as the page's note says.
        {"LF, 删除", lf, false, ""},
        {"LF, 保留", lf, true, "% a\r\n1 2\r\n3 4\r\n5 6\r\n"},
        {"zero byte, 删除", "1 2\r\n7\0 8\r\n3 4\r\n"s, false, "1 2\r\n3 4\r\n"},
        {"zero byte, 保留", "1 2\r\n7\0 8\r\n3 4\r\n"s, true, "1 2\r\n3 4\r\n"},
        // A header behind a UTF-8 byte-order mark is a header; the copy
        // keeps the mark.
        {"byte-order mark", "\xEF\xBB\xBF% a\r\n% b\r\n1 2\r\n", false, "\xEF\xBB\xBF% a\r\n% b\r\n1 2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        brackwell::RepairParams p;
        // The same input name serves every case, so r_Repair.dat is written anew each time and the
        // expected text shows nothing left from the case before.
        p.path = write("r.dat", c.input);
        p.keepWithoutCR = c.keep;
        EXPECT_TRUE(brackwell::runFileRepair(p, feedback));
        EXPECT_EQ(read("r_Repair.dat"), c.expected);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(FileTools, ReplacementTableRulesAndModes) {
    using M = brackwell::ReplaceMode;
    struct Case {
        std::vector<std::string> org, replacement;
        int inputMode;
        M mode;
        std::string input, expected;
    };
    // The modes differ in what a run of adjacent matches yields. Every replaces each match;
    // SameOnce writes one replacement for repeats of one rule; RunOnce writes one for the whole
    // run, even across rules; FirstOfEachRule writes a rule's text at its first match in the run,
    // so ";;!;!;" gives "%#". Input mode 1 takes text with escapes such as \0 and \r, mode 2 takes
    // decimal byte values parted by backslashes or spaces: \123\45 is "{-". In the last case the
    // first 'a' fails to match and the search must restart at the second.
    const Case cases[] = {
        {{";"}, {"%"}, 1, M::Every, "a;;b", "a%%b"},
        {{";"}, {"%"}, 1, M::SameOnce, "a;;b", "a%b"},
        {{";", "!"}, {"%", "%"}, 1, M::RunOnce, "x;!y", "x%y"},
        {{";", "!"}, {"%", "#"}, 1, M::FirstOfEachRule, ";;!;!;", "%#"},
        {{";", "!"}, {"%", "#"}, 1, M::FirstOfEachRule, ";x;!", "%x%#"},  // a byte between ends the run
        // The last rule in table order wins where several match.
        {{"a", "ab"}, {"1", "2"}, 1, M::Every, "abc", "2c"},
        {{"ab", "a"}, {"2", "1"}, 1, M::Every, "abc", "1bc"},
        {{"a\\0b\\0c"}, {"\\r\\n\\t"}, 1, M::Every, "<a\0b\0c>"s, "<\r\n\t>"},
        {{"\\123\\45"}, {"65 66"}, 2, M::Every, "{-{", "AB{"},
        {{"x", ""}, {"", "q"}, 1, M::Every, "xyx", "y"},  // an empty New deletes; an empty Org is no rule
        {{""}, {"z"}, 1, M::Every, "abc", "abc"},
        {{" \\ "}, {"65"}, 2, M::Every, "abc", "abc"},  // no bytes: no rule, which would never move on
        {{"ab"}, {"Z"}, 1, M::Every, "aab", "aZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        std::vector<brackwell::ReplaceRule> rules;
        ASSERT_TRUE(brackwell::replaceRules(c.org, c.replacement, c.inputMode, rules));
        EXPECT_EQ(brackwell::ByteReplacer(rules, c.mode).replace(c.input), c.expected);
    }
    std::vector<brackwell::ReplaceRule> rules;
    // A value above 255 is refused, alone or after a good one, and so is anything that is not a
    // number. New is empty here, so the refusal can come only from Org.
    for (const char* bad : {"256", "1\\300", "x"}) EXPECT_FALSE(brackwell::replaceRules({bad}, {""}, 2, rules)) << bad;
}

// A match across the end of a block read, and a list of two inputs.
TEST_F(FileTools, ReplacesFilesWhateverTheirBlocks) {
    // The 'a' is byte 1048575 and the 'b' byte 1048576, so reads of 1 MiB split the pair. A
    // replacer that forgot its partial match between reads would leave "ab" in the output.
    const std::string big = std::string((1 << 20) - 1, 'x') + "ab" + std::string(10, 'y');
    write("big.dat", big);
    write("small.dat", "ab");
    brackwell::ReplaceParams p;
    // The entries carry no folder: they are looked up beside the list, and each output is written
    // beside its input.
    p.path = write("list.txt", "big.dat\r\nsmall.dat\r\n");
    p.inputs = brackwell::Inputs::List;
    p.rules = {{"ab", "Z"}};
    ASSERT_TRUE(brackwell::runFileReplace(p, feedback));
    // python: data.replace(b'ab', b'Z')
    EXPECT_EQ(read("big_Replace.dat"), std::string((1 << 20) - 1, 'x') + "Z" + std::string(10, 'y'));
    EXPECT_EQ(read("small_Replace.dat"), "Z");

    p.path = write("list.txt", "none.dat\r\n");
    EXPECT_FALSE(brackwell::runFileReplace(p, feedback));
    // The failure names the resolved path, not the entry as the list spells it.
    EXPECT_EQ(feedback.failures, Texts{path("none.dat") + ":打开文件失败!"});
}

TEST_F(FileTools, PathFormsOfLists) {
    using F = brackwell::NameForm;
    struct Case {
        std::string path;
        F form;
        std::string expected;
    };
    // The base folder ends in a slash, which is what keeps /wx/c.dat from passing as a file below
    // /w. Relative leaves paths outside the base absolute, Absolute leaves absolute paths alone,
    // and Title cuts just the last extension, so a.b.dat becomes a.b.
    const Case cases[] = {
        {"/w/a.dat", F::Relative, "a.dat"},     {"/x/b.dat", F::Relative, "/x/b.dat"},
        {"/wx/c.dat", F::Relative, "/wx/c.dat"}, {"a.dat", F::Absolute, "/w/a.dat"},
        {"/x/b.dat", F::Absolute, "/x/b.dat"},  {"/w/a.b.dat", F::FileName, "a.b.dat"},
        {"/w/a.b.dat", F::Title, "a.b"},        {"s/a", F::AsWritten, "s/a"},
    };
    for (const Case& c : cases) EXPECT_EQ(brackwell::nameInForm(c.path, c.form, "/w/"), c.expected) << c.path;
}

TEST_F(FileTools, ListsOfFileNames) {
    const std::string a = write("w/a.dat", "% t\r\n% x y\r\n1 2\r\n");
    const std::string b = write("x/b.dat", "3 4\r\n");
    brackwell::CollectNameParams collect{{a, b}, path("w/list.txt"), true, brackwell::NameForm::Relative};
    ASSERT_TRUE(brackwell::runCollectName(collect, feedback));
    // The heading is the last of a.dat's two '%' lines. a.dat lies beside the list and is
    // shortened, while b.dat lies elsewhere and keeps its full path, since a relative name would
    // not find it.
    EXPECT_EQ(read("w/list.txt"), "% x y\r\na.dat\r\n" + b + "\r\n");

    // A folder holding a.txt and s/ with c.txt, and a link back up that is
    // never walked into.
    write("d/a.txt", "");
    write("d/s/c.txt", "");
    fs::create_directory_symlink(path("d"), path("d/s/up"));
    struct Case {
        int mode;
        std::string expected;
    };
    const std::string d = path("d/");
    // Mode 1 takes files at any depth, mode 2 the folder's own files, mode 3 its direct entries
    // with folders among them, written without a closing slash. The link shows up in none of them.
    // root.txt is kept outside d so that it cannot list itself.
    const Case cases[] = {{1, d + "a.txt\r\n" + d + "s/c.txt\r\n"}, {2, d + "a.txt\r\n"}, {3, d + "a.txt\r\n" + d + "s\r\n"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(brackwell::runRootName({path("d"), path("root.txt"), c.mode, brackwell::NameForm::AsWritten}, feedback));
        EXPECT_EQ(read("root.txt"), c.expected) << c.mode;
    }

    const std::string l1 = write("l1.txt", "% one\r\nw/a.dat\r\n"), l2 = write("x/l2.txt", "% two\r\nb.dat\r\n");
    ASSERT_TRUE(brackwell::runJoinName({{l1, l2}, path("joined.txt"), true, brackwell::NameForm::Absolute}, feedback));
    // Each entry is resolved against the folder of its own list, so b.dat from x/l2.txt becomes
    // x/b.dat. The first list's heading is kept and the second's dropped.
    EXPECT_EQ(read("joined.txt"), "% one\r\n" + a + "\r\n" + b + "\r\n");

    // A nested list made flat: the entries below the list's folder relative.
    write("sub/inner.txt", "a.dat\r\n");
    write("sub/a.dat", "5 6\r\n");
    const std::string set = write("set.txt", "% set\r\nsub/inner.txt\r\n/nowhere/e.dat\r\n");
    ASSERT_TRUE(brackwell::runFileSetName({set, -1, true, brackwell::NameForm::Relative}, feedback));
    // a.dat was relative to sub/ and is rewritten relative to the outer list. The /nowhere entry
    // passes through although no such file exists: names are collected without a need for the file
    // itself.
    EXPECT_EQ(read("set_FileSetName.txt"), "% set\r\nsub/a.dat\r\n/nowhere/e.dat\r\n");
    EXPECT_TRUE(feedback.failures.empty());

    // The list may not be one of the files it names.
    EXPECT_FALSE(brackwell::runCollectName({{a}, a, false, brackwell::NameForm::AsWritten}, feedback));
    EXPECT_EQ(feedback.failures, Texts{brackwell::kOpenWriteFileFailedText});
    // The refusal has to come before the output is opened for writing, or the input would already
    // be emptied.
    EXPECT_EQ(read("w/a.dat"), "% t\r\n% x y\r\n1 2\r\n");
}

// 目录文件名 over names a list cannot hold as one line: "x<LF>b.dat" would
// name x and b.dat, "c<CR>" would read back as c. They are left out and
// counted; a CR inside a name reads back whole and stays.
TEST_F(FileTools, NamesThatAListCannotHoldAreLeftOut) {
    for (const char* name : {"a.dat", "x\nb.dat", "c\r", "m\rn.dat", "s\nt/e.dat"}) write("d/"s + name, "");
    const std::string d = path("d/");
    struct Case {
        int mode;
        brackwell::NameForm form;
        std::string expected;
        long leftOut;
    };
    // As written, three names drop out: the two bad files and e.dat, whose folder has a line feed
    // in its name. As bare file names e.dat is fine again, which leaves two. Mode 3 meets that
    // folder itself as an entry and so counts three.
    const Case cases[] = {
        {1, brackwell::NameForm::AsWritten, d + "a.dat\r\n" + d + "m\rn.dat\r\n", 3},
        // Only the written text counts: e.dat's folder is not part of it.
        {1, brackwell::NameForm::FileName, "a.dat\r\nm\rn.dat\r\ne.dat\r\n", 2},
        {2, brackwell::NameForm::Title, "a\r\nm\rn\r\n", 2},
        {3, brackwell::NameForm::AsWritten, d + "a.dat\r\n" + d + "m\rn.dat\r\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The count arrives through failures although the run returns true, so the list is emptied
        // before each case to compare one message alone.
        feedback.failures.clear();
        ASSERT_TRUE(brackwell::runRootName({path("d"), path("root.txt"), c.mode, c.form}, feedback));
        EXPECT_EQ(read("root.txt"), c.expected);
        EXPECT_EQ(feedback.failures, Texts{tess::formatC(brackwell::kNamesLeftOutFormat, c.leftOut)});
    }
    // Through its page: the count is said before the completion text.
    ui.AnswerFolder(path("d"));
    answer(path("root.txt"), {{1, 1}, {2, 1}});  // the folder's own files, file names
    Fun_RootName();
    EXPECT_EQ(read("root.txt"), "a.dat\r\nm\rn.dat\r\n");
    EXPECT_EQ(ui.MessageTexts(), (Texts{"有2个文件名含换行符,未收集!", brackwell::kRootNameDoneText}));
}

// Each operation once as the user meets it.
TEST_F(FileTools, ThroughTheirPages) {
    const std::string a = write("a.dat", "% x\r\n1;;2\r\n");
    // The steps build on each other: names.txt and root.txt made here are the inputs of the join,
    // and names.txt is used again for 文件名集合 style flattening further down, so their order matters.
    select({a});
    answer(path("names.txt"), {{5, 3}});  // 文件名
    Fun_CollectName();
    EXPECT_EQ(read("names.txt"), "% x\r\na.dat\r\n");

    ui.AnswerFolder(path("d"));
    write("d/t.b.txt", "");
    answer(path("root.txt"), {{1, 1}, {2, 2}});  // the folder's own files, titles
    Fun_RootName();
    EXPECT_EQ(read("root.txt"), "t.b\r\n");

    select({path("names.txt"), path("root.txt")});
    answer(path("all.txt"), {{2, 1}, {5, 0}});
    Fun_JoinName();
    // The choice in row 2 leaves the heading out, so the "% x" of names.txt does not appear,
    // unlike in the list it came from.
    EXPECT_EQ(read("all.txt"), "a.dat\r\nt.b\r\n");

    answer(path("names.txt"), {{5, 1}, {8, 1}});
    Fun_FileSetName();
    EXPECT_EQ(read("names_FileSetName.txt"), path("a.dat") + "\r\n");

    answer(a, {{2, 1}, {5, 0}});
    Fun_FileRepair();
    // Nothing here is broken: the '%' line leads the file and the data line holds numbers, so the
    // copy equals the input.
    EXPECT_EQ(read("a_Repair.dat"), "% x\r\n1;;2\r\n");

    answer(a, {{2, 1}, {5, 1}, {8, 0}});
    // The table is a separate answer, queued after the page it belongs to. The mode chosen gives
    // one % for the pair of semicolons, where Every would give two.
    answerTable({{";", "%"}});
    Fun_FileReplace();
    EXPECT_EQ(read("a_Replace.dat"), "% x\r\n1%2\r\n");
    answer(a, {{2, 1}, {5, 0}, {8, 1}});
    // Row 8 now selects byte values, where 256 is out of range. The operation ends with the error
    // text and no completion text.
    answerTable({{"256", "1"}});
    Fun_FileReplace();

    select({});
    Fun_CollectName();
    // Messages gather over the whole test, so this one comparison checks both the texts and their
    // order, and that no step said anything more.
    EXPECT_EQ(ui.MessageTexts(), (Texts{brackwell::kCollectNameDoneText, brackwell::kRootNameDoneText,
                                        brackwell::kJoinNameDoneText, brackwell::kFileSetNameDoneText,
                                        brackwell::kFileRepairDoneText, brackwell::kFileReplaceDoneText,
                                        brackwell::kAsciiErrorText, "None Selected!"}));
}

// 文件管理 with its questions recorded and answered.
class FileManage : public FileTools {
protected:
    // Runs one operation with the questions routed into asked. Replies are taken from the front of
    // answers, and once it is empty every question is answered yes, so a test queues replies only
    // up to the last no it needs.
    bool run(brackwell::FileManagement operation, const std::string& source, const std::string& target) {
        brackwell::FileManageParams p;
        p.sourceList = source;
        p.target = target;
        p.operation = operation;
        p.confirm = [this](const std::string& question) {
            asked.push_back(question);
            if (answers.empty()) return true;
            const bool yes = answers.front();
            answers.pop_front();
            return yes;
        };
        return brackwell::runFileReName(p, feedback);
    }
    Texts asked;
    std::deque<bool> answers;
};

TEST_F(FileManage, RenamesNeverReplaceAndAskAboutFailures) {
    write("s/1.dat", "1");
    write("s/2.dat", "2");
    write("s/3.dat", "3");
    const std::string source = write("s/list.txt", "1.dat\r\n2.dat\r\n3.dat\r\n");
    const std::string target = write("n/list.txt", "one.dat\r\ntwo.dat\r\n");
    // The run succeeds although one file failed, because the user agreed to go on. New names are
    // resolved against the folder of the target list, which is why the files land in n/.
    EXPECT_TRUE(run(brackwell::FileManagement::Rename, source, target));
    // The third goes to the last new name again, which is taken by then.
    EXPECT_EQ(asked, (Texts{"File Number Unequal,Continue?", "Will rename 2 files,Continue?",
                            "The 3th file:" + path("s/3.dat") + " rename failed,Continue?"}));
    // Joining the contents shows in one comparison that the first two files moved with their data
    // and the third stayed where it was.
    EXPECT_EQ(read("n/one.dat") + read("n/two.dat") + read("s/3.dat"), "123");

    // No to the first question changes nothing.
    asked.clear();
    // One source against two new names brings up the unequal-count question first. The no makes
    // the run return false without recording a failure, as the user's choice is no error.
    answers = {false};
    write("s/4.dat", "4");
    EXPECT_FALSE(run(brackwell::FileManagement::Rename, write("s/list.txt", "4.dat\r\n"), target));
    EXPECT_TRUE(exists("s/4.dat"));
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(FileManage, CopiesAndMovesLeaveExistingTargetsAlone) {
    struct Case {
        brackwell::FileManagement operation;
        std::string question;  // about a.dat, whose target is taken
        std::string target;    // what b/a.dat holds after
        bool sourceStays;
    };
    // Copy and Move ask when the target name is taken and carry on with the next file after a yes.
    // CreateCopy overwrites without asking, so its a.dat ends as "new".
    const Case cases[] = {
        {brackwell::FileManagement::Copy, "The 1th file:" + path("a/a.dat") + " Copy failed,Continue?", "old", true},
        {brackwell::FileManagement::Move, "The 1th file:" + path("a/a.dat") + " Move failed,Continue?", "old", true},
        {brackwell::FileManagement::CreateCopy, "", "new", true},
    };
    for (const Case& c : cases) {
        asked.clear();
        write("a/a.dat", "new");
        write("a/c.dat", "c");
        write("b/a.dat", "old");
        // The case before left c.dat in b; without this it would count as taken and add a second
        // question. The sources are rewritten above because Move takes c.dat away.
        fs::remove(path("b/c.dat"));
        const std::string list = write("a/list.txt", "a.dat\r\nc.dat\r\n");
        // Of the target path just the folder counts: files arrive in b under their own names, and
        // "any" is never created.
        EXPECT_TRUE(run(c.operation, list, path("b/any")));
        Texts expected{c.operation == brackwell::FileManagement::Move ? "Will Move 2 files,Continue?"
                                                                      : "Will copy 2 files,Continue?"};
        if (!c.question.empty()) expected.push_back(c.question);
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(read("b/a.dat"), c.target);
        EXPECT_EQ(read("b/c.dat"), "c");
        EXPECT_EQ(exists("a/c.dat"), c.operation != brackwell::FileManagement::Move);
    }
    // A name from the list never leads out of the target folder.
    asked.clear();
    EXPECT_TRUE(run(brackwell::FileManagement::Move, write("a/up.txt", "..\r\n"), path("b/any")));
    EXPECT_EQ(asked.back(), "The 1th file:" + path("a/..") + " Move failed,Continue?");
    EXPECT_TRUE(exists("a/a.dat"));
    // A copy made anew onto its own source would empty it.
    EXPECT_FALSE(run(brackwell::FileManagement::CreateCopy, path("a/list.txt"), path("a/any")));
    // The list has two entries but a single failure is recorded, so the operation stops at the
    // first file it cannot write.
    EXPECT_EQ(feedback.failures, Texts{path("a/a.dat") + ":Write Failed!"});
    EXPECT_EQ(read("a/a.dat"), "new");
}

TEST_F(FileManage, DeletesTheListedFilesOnly) {
    write("d/x.dat", "x");
    write("d/%y.dat", "y");
    fs::create_directories(path("d/f"));
    // The first entry begins with '%': it is taken for the header.
    const std::string list = write("d/list.txt", "%y.dat\r\nx.dat\r\n\r\nf\r\n");
    EXPECT_TRUE(run(brackwell::FileManagement::Delete, list, ""));
    // The header is not counted, which leaves three entries. The blank line keeps its number and
    // is asked about with an empty name, so later numbers still match the list's lines; a folder
    // is not deleted, even an empty one.
    EXPECT_EQ(asked, (Texts{"Will Delete 3 files,Continue?", "The 2th file: delete failed,Continue?",
                            "The 3th file:" + path("d/f") + " delete failed,Continue?"}));
    EXPECT_FALSE(exists("d/x.dat"));
    EXPECT_TRUE(exists("d/%y.dat") && exists("d/f") && exists("d/list.txt"));
}

TEST_F(FileManage, FolderCopiesKeepTheTreeAndNeverCopyThemselves) {
    write("A/x.txt", "x");
    write("A/s/y.txt", "y");
    fs::create_directories(path("A/e"));
    fs::create_directory_symlink(path("A"), path("A/s/up"));  // never followed
    // Into a folder inside the source: A is copied once, its target left out.
    EXPECT_TRUE(run(brackwell::FileManagement::FolderTree, path("A/any"), path("A/sub/any")));
    // Both paths stand for their folders: the source is A and the target A/sub, which lies inside
    // it. Without leaving the target out, the copy would find its own output and go ever deeper.
    EXPECT_EQ(read("A/sub/x.txt") + read("A/sub/s/y.txt"), "xy");
    EXPECT_TRUE(fs::is_directory(path("A/sub/e")));
    EXPECT_FALSE(exists("A/sub/sub") || exists("A/sub/s/up"));

    write("C/d/z.txt", "z");
    write("C/f.txt", "f");
    // The folder entry is absolute with a closing slash and still arrives as B/d, while the plain
    // entry is resolved beside the list.
    const std::string list = write("C/list.txt", path("C/d/") + "\r\nf.txt\r\n");
    EXPECT_TRUE(run(brackwell::FileManagement::FolderSet, list, path("B/any")));
    // asked has not been cleared since the FolderTree run, so this also shows that FolderTree asks
    // nothing.
    EXPECT_EQ(asked, Texts{"Will copy 2 folders and files,Continue?"});
    EXPECT_EQ(read("B/d/z.txt") + read("B/f.txt"), "zf");
    // Again: the files are there, and are not replaced.
    EXPECT_FALSE(run(brackwell::FileManagement::FolderSet, list, path("B/any")));
    // The run ends at the first file already present: f.txt is there as well but is not reported.
    EXPECT_EQ(feedback.failures, Texts{path("C/d/z.txt") + ":Copy Failed!"});
}

// A named pipe chosen as an input is refused with the command's text for an
// input it cannot open, at once: nothing ever writes to it, so an open that
// waits for a writer would never come back.
TEST_F(FileManage, NamedPipesAreRefusedAsInputs) {
    tess_test::NamedPipe pipe(path("pipe.dat"));
    ASSERT_TRUE(pipe.made());
    const std::string fifo = pipe.path();
    const std::string list = write("list.txt", "pipe.dat\r\n");
    struct Case {
        const char* what;
        std::function<bool()> run;
        Texts failures, asked;
    };
    // These outlive the table below, whose lambdas hold them by reference.
    brackwell::ReplaceParams replace;
    replace.path = fifo;
    replace.rules = {{"a", "b"}};
    brackwell::MergeParams merge;
    merge.files = {fifo};
    // Refusal takes two forms. Most operations record a failure and return false; 复制 instead asks
    // about the file and, answered yes, returns true with no failure recorded. Text and binary
    // expansion differ in whether the path is part of the message.
    const Case cases[] = {
        {"文件替换", [&] { return brackwell::runFileReplace(replace, feedback); }, {fifo + ":打开文件失败!"}, {}},
        {"Fun_FileJoin", [&] { return brackwell::runFileJoin({fifo}, feedback); }, {fifo + ":打开文件失败!"}, {}},
        {"文件合并 bytes", [&] { return brackwell::runFileMerge(merge, feedback); }, {fifo + ":打开文件失败!"}, {}},
        {"H格式化", [&] { return brackwell::runFileToBin(fifo, feedback); }, {"Open File Failed!"}, {}},
        {"文件扩张 binary", [&] { return brackwell::runFileExpand({fifo, 2, 3}, feedback); },
         {fifo + ":Open File Failed!"}, {}},
        {"文件扩张 text", [&] { return brackwell::runFileExpand({fifo, 1, 3}, feedback); }, {"Open File Failed!"}, {}},
        {"文件管理 复制", [&] { return run(brackwell::FileManagement::Copy, list, path("b/any")); }, {},
         {"Will copy 1 files,Continue?", "The 1th file:" + fifo + " Copy failed,Continue?"}},
        {"文件管理 创建复制", [&] { return run(brackwell::FileManagement::CreateCopy, list, path("b/any")); },
         {fifo + ":Open Failed!"}, {"Will copy 1 files,Continue?"}},
        {"文件管理 文件夹复制", [&] { return run(brackwell::FileManagement::FolderSet, list, path("b/any")); },
         {fifo + ":Copy Failed!"}, {"Will copy 1 folders and files,Continue?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        feedback.failures.clear();
        asked.clear();
        bool ok = true;
        // The guard reports whether the call came back without waiting on the pipe, so a blocking
        // open fails the test instead of hanging it.
        EXPECT_TRUE(pipe.runGuarded([&] { ok = c.run(); })) << "waited on the pipe";
        // Links the return value to the failure list: false exactly when something was recorded.
        EXPECT_EQ(ok, c.failures.empty());
        EXPECT_EQ(feedback.failures, c.failures);
        EXPECT_EQ(asked, c.asked);
        EXPECT_FALSE(exists("b/pipe.dat"));
    }
}

// 文件时间 and 文件时间修改, in UTC so the local times are known.
class FileTimes : public FileTools {
protected:
    // Dates typed in the tests are local times, so 20:31:45 equals kJune15 only while the zone is
    // UTC. tzset makes the C library take up the changed variable.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    static time_t lastWrite(const std::string& file) {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_mtime;
    }
    static void setLastWrite(const std::string& file, time_t t) {
        // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
        // last-write time, set to a whole second.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {t, 0}};
        ::utimensat(AT_FDCWD, file.c_str(), times, 0);
    }
};

constexpr time_t kJune15 = 1529094705;  // 2018-06-15 20:31:45 UTC, python's calendar.timegm

TEST_F(FileTimes, ShiftsSetsAndListsLastWriteTimes) {
    using C = brackwell::TimeChange;
    const std::string file = write("t/a.dat", "1\r\n");
    struct Case {
        const char* what;
        C create, write;
        int64_t shift;
        std::string date;
        time_t expected;
        std::string failure;
    };
    // The last two cases are refused as a whole. An unsupported change of the creation time also
    // blocks the valid change of the last-write time, so the file is not left half changed.
    const Case cases[] = {
        {"shifted back an hour", C::Unchanged, C::Shift, -3600, "2018:06:15", kJune15 - 3600, ""},
        {"set", C::Unchanged, C::Set, 0, "2018:06:15", kJune15, ""},
        {"an impossible date changes nothing", C::Unchanged, C::Set, 0, "2018:02:30", 1000, brackwell::kTimeInvalidText},
        {"the creation time is not set", C::Shift, C::Set, 0, "2018:06:15", 1000, brackwell::kCreateTimeUnsupportedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refused cases start from 1000, a time far from kJune15, so that a set carried out in
        // spite of the message would show.
        setLastWrite(file, c.expected == 1000 ? 1000 : kJune15);
        tess::RecordingFeedback said;
        brackwell::FileTimeParams p{file, brackwell::Inputs::OneFile, 0, c.shift, c.create, c.write,
                                    "2018:06:15", "20:31:45", c.date, "20:31:45"};
        EXPECT_EQ(brackwell::runFileTime(p, said), c.failure.empty());
        EXPECT_EQ(said.failures, c.failure.empty() ? Texts{} : Texts{c.failure});
        EXPECT_EQ(lastWrite(file), c.expected);
    }

    setLastWrite(file, kJune15);
    const std::string list = write("t/list.txt", "a.dat\r\n");
    brackwell::FileTimeParams p{list, brackwell::Inputs::List, 0, 0, C::Unchanged, C::Collect,
                                "2018:06:15", "20:31:45", "2018:06:15", "20:31:45"};
    ASSERT_TRUE(brackwell::runFileTime(p, feedback));
    // Collect changes no file. It writes a table beside the list, with names aligned to the right
    // under their heading and dates in the same colon form that the pages accept.
    EXPECT_EQ(read("t/list_FileTime.txt"), "%                         FileName   Change-Date Change-Time\r\n"
                                           "                             a.dat   2018:06:15  20:31:45   \r\n");
    brackwell::ShownTimes shown;
    ASSERT_TRUE(brackwell::shownTimesOf(file, shown, feedback));
    EXPECT_EQ(shown.writeDate + " " + shown.writeTime, "2018:06:15 20:31:45");
}

TEST_F(FileTimes, TableNamesFilesFromItsFolder) {
    const std::string file = write("t/f.dat", "");
    brackwell::FileTimeSetParams p;
    p.table = write("t/times.txt", "% name date time\r\nf.dat 2018:06:15 20:31:45\r\n");
    // Columns count from 1, as in the table's own header: name, date, time.
    p.nameColumn = 1;
    p.writeShift = 10;
    p.setWrite = true;
    p.createDateColumn = p.writeDateColumn = 2;
    p.createTimeColumn = p.writeTimeColumn = 3;
    ASSERT_TRUE(brackwell::runFileTimeSet(p, feedback));
    // The shift is added to the time read from the table, not to the file's present one: 20:31:45
    // becomes 20:31:55.
    EXPECT_EQ(lastWrite(file), kJune15 + 10);

    // Both rows name the same file, the second with an impossible date. The first row takes
    // effect, moving the file from kJune15 + 10 to kJune15, and is not undone when the second
    // fails.
    write("t/times.txt", "f.dat 2018:06:15 20:31:45\r\nf.dat 2018:02:30 20:31:45\r\n");
    p.writeShift = 0;
    EXPECT_FALSE(brackwell::runFileTimeSet(p, feedback));
    EXPECT_EQ(feedback.failures, Texts{brackwell::kTimeInvalidText});
    EXPECT_EQ(lastWrite(file), kJune15);
}

TEST_F(FileTimes, ManagementAndTimesThroughTheirPages) {
    const std::string a = write("p/a.dat", "a");
    const std::string list = write("p/list.txt", "a.dat\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(quesmer_test::kFile1Edit, list);
        d.Choose(kCombo[1], 2);  // 复制
        d.Type(quesmer_test::kFile2Edit, path("q/any"));
        d.Ok();
    });
    // Answers the count question that comes up before copying.
    ui.AnswerMessage(plat::IDYES);
    fs::create_directories(path("q"));
    Fun_FileReName();
    EXPECT_EQ(read("q/a.dat"), "a");

    setLastWrite(a, kJune15);
    // 文件时间 opens two pages in turn: the first takes the file, the second the choices, so the
    // second answer leaves the file row alone.
    answer(a, {});
    answer("", {{1, 1}, {7, 3}});  // this file, its last-write time collected
    Fun_FileTime();
    EXPECT_EQ(read("p/a_FileTime.dat"), "%                         FileName   Change-Date Change-Time\r\n"
                                        "                             a.dat   2018:06:15  20:31:45   \r\n");

    answer(write("p/times.txt", "a.dat 2018:06:15 20:31:45\r\n"), {{4, 1}});
    Fun_FileTimeSet();
    // Stops here on a wrong count, since the next line indexes the first message. The four are the
    // copy question, two completion texts and the refusal of the creation time.
    ASSERT_EQ(ui.Messages().size(), 4u);
    EXPECT_EQ(ui.Messages()[0].caption, brackwell::kWarningCaption);
    EXPECT_EQ(ui.MessageTexts(), (Texts{"Will copy 1 files,Continue?", "文件复制完成!", brackwell::kFileTimeDoneText,
                                        brackwell::kCreateTimeUnsupportedText}));
}

}  // namespace
