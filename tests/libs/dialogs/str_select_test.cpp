// The file list dialog: paths from file dialogs, a list file, a folder and a
// folder tree (links never walked into, a walk that can be stopped).
#include <unistd.h>

#include "libs/dialogs/list_fixture.h"
#include "named_pipe.h"
#include "test_files.h"

namespace quesmer_test {
namespace {

using plat::testing::DialogDriver;
using Strings = QuesmerStringList;

constexpr int kPrompt = 18032, kClear = 18044, kOriginal = 18045, kSelected = 18046, kOpenFile = 18047;
constexpr int kFiles = 18048, kAddAll = 18049, kTree = 18050, kReset = 18051, kFolder = 18052;

std::vector<std::string> column0(DialogDriver& d, int id) {
    std::vector<std::string> out;
    for (const auto& row : cells(d, id)) out.push_back(row.at(0));
    return out;
}

class StrSelectTest : public ListDialogTest {
protected:
    void SetUp() override {
        ListDialogTest::SetUp();
        strSelect = exportOf<CreateStrSelectFn>("CreateStrSelect");
    }
    CreateStrSelectFn strSelect = nullptr;
};

TEST_F(StrSelectTest, ListFileFromTheFirstLineAfterTheHeaderAndTwiceChosenItems) {
    ui.AnswerFile(fixture("list_blank_third_line.lst"));
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "STRSEL");
        EXPECT_EQ(d.Text(kPrompt), "选择文件");
        d.Click(kOpenFile);
        // The empty line ends the header and is an item; CRs are removed.
        EXPECT_EQ(column0(d, kOriginal), (std::vector<std::string>{"", "/data/a.dat", "rel/b.dat"}));
        doubleClick(d, kOriginal, 1, 0);
        doubleClick(d, kOriginal, 1, 0);
        doubleClick(d, kOriginal, 2, 0);
        doubleClick(d, kSelected, 2, 0);
        d.Ok();
    });
    Strings* result = nullptr;
    ASSERT_TRUE(strSelect("选择文件", &result));
    EXPECT_EQ(*result, (Strings{"/data/a.dat", "/data/a.dat"}));
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    EXPECT_FALSE(ui.FileDialogs()[0].multiSelect);
    EXPECT_EQ(ui.FileDialogs()[0].title, "Open");
}

TEST_F(StrSelectTest, ChosenFilesAddAllClearResetAndAMissingListFile) {
    ui.AnswerFiles({"/d/one.dat", "/d/two.dat"});
    ui.AnswerFile("/no/such/list.lst");
    ui.OnDialog([](DialogDriver& d) {
        d.Click(kFiles);
        d.Click(kAddAll);
        d.Click(kAddAll);
        EXPECT_EQ(column0(d, kSelected).size(), 4u);
        d.Click(kClear);
        EXPECT_TRUE(cells(d, kSelected).empty());
        d.Click(kAddAll);
        d.Click(kReset);
        EXPECT_TRUE(cells(d, kOriginal).empty());
        d.Click(kOpenFile);
        d.Ok();
    });
    Strings* result = nullptr;
    ASSERT_TRUE(strSelect(nullptr, &result));
    EXPECT_EQ(*result, (Strings{"/d/one.dat", "/d/two.dat"}));
    EXPECT_TRUE(ui.FileDialogs().at(0).multiSelect);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File failed!"});
}

// A list file saved by a Windows editor begins with a byte-order mark, which
// hides none of its header; a named pipe chosen as the list is refused at
// once, never waited on.
TEST_F(StrSelectTest, AByteOrderMarkHidesNoHeaderAndANamedPipeIsNoList) {
    tess_test::TempDir dir("tess_strsel_list");
    ui.AnswerFile(dir.write("bom.lst", "\xEF\xBB\xBF% runs\r\n/data/a.dat\r\n"));
    tess_test::NamedPipe pipe(dir.path() + "/pipe.lst");
    ASSERT_TRUE(pipe.made());
    ui.AnswerFile(pipe.path());
    ui.OnDialog([](DialogDriver& d) {
        d.Click(kOpenFile);
        EXPECT_EQ(column0(d, kOriginal), std::vector<std::string>{"/data/a.dat"});
        d.Click(kOpenFile);
        EXPECT_EQ(column0(d, kOriginal), std::vector<std::string>{"/data/a.dat"});
        d.Cancel();
    });
    Strings* result = nullptr;
    bool ok = true;
    EXPECT_TRUE(pipe.runGuarded([&] { ok = strSelect(nullptr, &result); })) << "waited on the pipe";
    EXPECT_FALSE(ok);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File failed!"});
}

// A folder with two files, a subfolder with one file, a link back up (a loop)
// and a link to a file.
class FolderTreeTest : public StrSelectTest {
protected:
    void SetUp() override {
        StrSelectTest::SetUp();
        char pattern[] = "/tmp/tess_strsel_XXXXXX";
        tree = ::mkdtemp(pattern);
        fs::create_directory(tree + "/sub");
        for (const char* f : {"/a.dat", "/b.dat", "/sub/c.dat"}) std::ofstream(tree + f) << "1\n";
        fs::create_directory_symlink("..", tree + "/sub/loop");
        fs::create_symlink(tree + "/a.dat", tree + "/sub/d.lnk");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(tree, ec);
        StrSelectTest::TearDown();
    }
    std::string tree;
};

TEST_F(FolderTreeTest, TreeListsFilesDepthFirstAndNeverFollowsALink) {
    ui.AnswerFolder(tree);
    ui.AnswerFolder(tree);
    ui.OnDialog([this](DialogDriver& d) {
        d.Click(kFolder);
        d.Click(kTree);
        EXPECT_EQ(column0(d, kOriginal), (std::vector<std::string>{tree, tree + "/a.dat", tree + "/b.dat",
                                                                    tree + "/sub/c.dat", tree + "/sub/d.lnk"}));
        d.Click(kAddAll);
        d.Ok();
    });
    Strings* result = nullptr;
    ASSERT_TRUE(strSelect(nullptr, &result));
    EXPECT_EQ(result->size(), 5u);
}

// A folder chosen with its '/' (or several) gives the same paths, each '/'
// the chooser gave kept.
TEST_F(FolderTreeTest, TrailingSlashesOfTheChosenFolderStay) {
    for (const std::string& chosen : {tree + "/", tree + "//"}) {
        ui.AnswerFolder(chosen);
        ui.OnDialog([&](DialogDriver& d) {
            d.Click(kTree);
            EXPECT_EQ(column0(d, kOriginal), (std::vector<std::string>{chosen + "a.dat", chosen + "b.dat",
                                                                        chosen + "sub/c.dat", chosen + "sub/d.lnk"}));
            d.Cancel();
        });
        Strings* result = nullptr;
        EXPECT_FALSE(strSelect(nullptr, &result));
    }
}

TEST_F(FolderTreeTest, EscapeDuringTheWalkStopsItAndKeepsTheDialogOpen) {
    constexpr uint32_t kPressEscape = plat::WM_USER + 1;
    ui.AnswerFolder(tree);
    ui.OnDialog([](DialogDriver& d) {
        // Delivered by the walk's first look at the event queue.
        d.dialog().OnMessage(kPressEscape, [&d](uintptr_t, intptr_t) {
            d.PressEscape();
            return intptr_t{0};
        });
        d.dialog().PostMessage(kPressEscape);
        d.Click(kTree);
        EXPECT_FALSE(d.dialog().HasEnded());
        EXPECT_TRUE(cells(d, kOriginal).empty());
        EXPECT_TRUE(d.Enabled(kTree));
        EXPECT_TRUE(d.Enabled(plat::IDOK));
        d.Ok();
    });
    Strings* result = nullptr;
    ASSERT_TRUE(strSelect(nullptr, &result));
    EXPECT_TRUE(result->empty());
}

TEST_F(StrSelectTest, CancelLeavesStringListOne) {
    ui.AnswerFiles({"/d/kept.dat"});
    ui.OnDialog([](DialogDriver& d) {
        d.Click(kFiles);
        d.Click(kAddAll);
        d.Ok();
    });
    Strings* first = nullptr;
    ASSERT_TRUE(strSelect(nullptr, &first));
    ui.AnswerFolder("");
    ui.OnDialog([](DialogDriver& d) {
        d.Click(kFolder);  // a cancelled folder browser adds nothing
        EXPECT_TRUE(cells(d, kOriginal).empty());
        d.Cancel();
    });
    Strings* second = nullptr;
    EXPECT_FALSE(strSelect(nullptr, &second));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(*first, Strings{"/d/kept.dat"});
}

}  // namespace
}  // namespace quesmer_test
