// The file-set walker, loaded from Penwold by name, on lists written into a
// temp folder.
#include <string>
#include <vector>

#include "libs/reader/file_set.h"
#include "read_failure.h"
#include "reader_fixture.h"

namespace {

// Walks lists and data files through the file set and compares the delivered paths, in order, with
// the expected ones. SetUp gives each test a new set and temp folder; data and list write files
// there, and walk drives Open, Next and GetPath to the end. Paths are compared as strings, so an
// expected path must be spelled as the set builds it from the list's folder. The plain TESTs at
// the end use no set: they run the line check and the entry rules over tables.
class FileSetTest : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        // Looked up by this exact string, so its spelling must stay that of the exported name.
        auto make = s_lib->find<PenwoldCreateFileSetFn>("Fun_CreatFileSet");
        ASSERT_NE(make, nullptr);
        m_set.reset(make());
        ASSERT_NE(m_set.get(), nullptr);
    }
    // The set is deleted before its folder is removed, and while the library is still held: s_lib
    // goes only in TearDownTestSuite.
    void TearDown() override {
        m_set.reset();
        ReaderTest::TearDown();
    }

    // One header and two rows. The failed-read test counts these lines, so a second header line
    // would move the read that fails.
    std::string data(const std::string& name) { return write(name, "% t g\n1.5 2\n2.5 3\n"); }
    std::string list(const std::string& name, const std::vector<std::string>& entries) {
        std::string text = "% files\n";
        for (const std::string& e : entries) text += e + "\n";
        return write(name, text);
    }
    // Only builds the path and creates nothing, so it can also name a file that is missing.
    std::string in(const std::string& name) { return (m_dir / name).string(); }

    // Every path the walk delivers, in order; checks that it stays finished.
    std::vector<std::string> walk(const std::string& root, int limit) {
        // The result is ignored because it is false for a data file opened with -1, which the walk
        // still delivers.
        m_set->Open(root.c_str(), limit);
        std::vector<std::string> paths;
        while (m_set->Next()) {
            paths.push_back(m_set->GetPath());
            // The longest walk here gives 601 paths, well under the cap. After a break Next still
            // returns true, which the check below reports.
            if (paths.size() > 1000) break;  // a walk that never ends fails here
        }
        EXPECT_FALSE(m_set->Next());
        return paths;
    }

    // Owns one set. reset() without an argument deletes it and leaves null, so the destructor that
    // runs after TearDown deletes nothing twice.
    struct SetHolder {
        IFileSet* p = nullptr;
        void reset(IFileSet* n = nullptr) {
            delete p;
            p = n;
        }
        IFileSet* get() const { return p; }
        IFileSet* operator->() const { return p; }
        ~SetHolder() { reset(); }
    } m_set;
};

TEST_F(FileSetTest, AListDeliversItsEntriesFromItsFolderInOrder) {
    data("a.dat"), data("b.dat"), data("c.dat");
    const std::string root = list("set.lst", {"a.dat", "b.dat", "c.dat"});
    EXPECT_EQ(walk(root, -1), (std::vector<std::string>{in("a.dat"), in("b.dat"), in("c.dat")}));
}

TEST_F(FileSetTest, AMissingEntryIsDeliveredAndTheWalkGoesOn) {
    data("a.dat"), data("c.dat");
    const std::string root = list("set.lst", {"a.dat", "gone.dat", "c.dat"});
    EXPECT_EQ(walk(root, -1), (std::vector<std::string>{in("a.dat"), in("gone.dat"), in("c.dat")}));
}

// A list saved with a UTF-8 byte-order mark keeps its header and entries.
TEST_F(FileSetTest, AByteOrderMarkHidesNeitherTheHeaderNorTheFirstEntry) {
    data("a.dat"), data("b.dat");
    // The '%' ends the last hex escape; a hex digit such as 'a' straight after it would be read as
    // part of the escape.
    const std::string withHeader = write("marked.lst", "\xEF\xBB\xBF% files\r\na.dat\r\nb.dat\r\n");
    EXPECT_EQ(walk(withHeader, -1), (std::vector<std::string>{in("a.dat"), in("b.dat")}));
    // With no header the mark touches the first entry, and would spoil its path if it were kept.
    const std::string bare = write("bare.lst", "\xEF\xBB\xBF" + in("a.dat") + "\n" + in("b.dat") + "\n");
    EXPECT_EQ(walk(bare, -1), (std::vector<std::string>{in("a.dat"), in("b.dat")}));
}

// A list that cannot be read to its end ends the walk and says so through
// Penwold's count of failed reads; the walk stays ended.
TEST_F(FileSetTest, AFailedReadEndsTheWalkAndIsCounted) {
    data("a.dat"), data("b.dat"), data("c.dat");
    const std::string root = list("set.lst", {"a.dat", "b.dat", "c.dat"});
    // Lines read: the list's header and first entry, a.dat's header and first
    // row; the fifth is the list's second entry.
    tess_test::FailingLineRead seam(5);
    ASSERT_TRUE(seam.armed());
    // The count may already hold earlier failures, so only the difference is checked.
    const int64_t before = seam.failures();
    EXPECT_EQ(walk(root, -1), std::vector<std::string>{in("a.dat")});
    // Exactly one, although walk calls Next once more after the end.
    EXPECT_EQ(seam.failures(), before + 1);
    // Open starts it afresh.
    EXPECT_EQ(walk(root, -1), (std::vector<std::string>{in("a.dat"), in("b.dat"), in("c.dat")}));
}

TEST_F(FileSetTest, ADataFileYieldsItselfOnce) {
    const std::string a = data("a.dat");
    EXPECT_EQ(walk(a, -1), std::vector<std::string>{a});
    EXPECT_EQ(walk(a, 3), std::vector<std::string>{a});
}

TEST_F(FileSetTest, NestedListsFollowTheDepthLimit) {
    data("a.dat"), data("b.dat"), data("c.dat"), data("d.dat");
    list("deep.lst", {"d.dat"});
    list("inner.lst", {"a.dat", "deep.lst", "b.dat"});
    const std::string root = list("root.lst", {"inner.lst", "c.dat"});
    struct Case {
        int limit;
        std::vector<std::string> expected;
    };
    // The limit is the depth at which lists are no longer expanded. root.lst is at 0, inner.lst at
    // 1, deep.lst at 2 and d.dat at 3, so limit 2 opens inner.lst but delivers deep.lst as a path.
    // Limit 3 already gives the same as -1, which sets no limit.
    const Case cases[] = {
        {-1, {in("a.dat"), in("d.dat"), in("b.dat"), in("c.dat")}},
        {1, {in("inner.lst"), in("c.dat")}},
        {2, {in("a.dat"), in("deep.lst"), in("b.dat"), in("c.dat")}},
        {3, {in("a.dat"), in("d.dat"), in("b.dat"), in("c.dat")}},
        {0, {root}},
    };
    for (const Case& c : cases) EXPECT_EQ(walk(root, c.limit), c.expected) << "limit " << c.limit;
}

TEST_F(FileSetTest, AListNamingItselfOrAnOuterListIsSkipped) {
    data("a.dat"), data("b.dat"), data("c.dat");
    const std::string self = list("self.lst", {"a.dat", "self.lst", "b.dat"});
    EXPECT_EQ(walk(self, -1), (std::vector<std::string>{in("a.dat"), in("b.dat")}));
    // x names y, which names x again.
    const std::string x = list("x.lst", {"a.dat", "y.lst", "c.dat"});
    list("y.lst", {"x.lst", "b.dat"});
    // y.lst is walked inside x.lst; its x.lst entry is dropped because that list is still open,
    // then b.dat follows and the walk returns to x.lst for c.dat.
    EXPECT_EQ(walk(x, -1), (std::vector<std::string>{in("a.dat"), in("b.dat"), in("c.dat")}));
    // Through another spelling of the same file.
    const std::string other = list("other.lst", {"a.dat", "./other.lst"});
    // "./other.lst" differs from the root as text, so comparing path strings alone would not stop
    // this loop.
    EXPECT_EQ(walk(other, -1), std::vector<std::string>{in("a.dat")});
}

TEST_F(FileSetTest, ALongListIsWalkedInOrderAroundANestedList) {
    data("a.dat"), data("b.dat");
    list("inner.lst", {"b.dat", "b.dat"});
    std::vector<std::string> entries, expected;
    for (int i = 0; i < 600; ++i) {
        // The nested list is entry 301: 300 paths come before it and 299 after, so the walk must
        // resume the outer list at the right place. Repeated names are all kept.
        entries.push_back(i == 300 ? "inner.lst" : "a.dat");
        if (i == 300) {
            expected.push_back(in("b.dat"));
            expected.push_back(in("b.dat"));
        } else {
            expected.push_back(in("a.dat"));
        }
    }
    EXPECT_EQ(walk(list("long.lst", entries), -1), expected);
}

TEST_F(FileSetTest, OpenTellsAListFileOnlyWithANegativeLimit) {
    const std::string a = data("a.dat");
    const std::string root = list("set.lst", {"a.dat"});
    EXPECT_TRUE(m_set->Open(root.c_str(), -1));
    EXPECT_FALSE(m_set->Open(a.c_str(), -1));
    EXPECT_FALSE(m_set->Open(in("none.lst").c_str(), -1));
    EXPECT_FALSE(m_set->Open(root.c_str(), 0));
    // With a positive limit the result is true even for a file that does not exist, and GetPath
    // gives the root before the first Next.
    EXPECT_TRUE(m_set->Open(in("none.lst").c_str(), 2));
    EXPECT_STREQ(m_set->GetPath(), in("none.lst").c_str());
    // The unopenable root is delivered once.
    EXPECT_TRUE(m_set->Next());
    EXPECT_FALSE(m_set->Next());
}

TEST(ListFileLine, TellsFileNamesFromNumbers) {
    struct Case {
        const char* line;
        bool list;
    };
    // The part after the last '.' matters: "75" in "12.5 3.75" and "5,2" in "1.5,2" are only
    // digits and separators, so those lines are data.
    const Case cases[] = {
        {"run1.dat", true},
        {"12.5 3.75", false},
        {"1.5 2.5e3", true},  // "5e3" after the last '.': e is neither digit nor separator
        {"sub/x.dat", true},
        {"noextension", false},
        {"trailing.", false},
        {"name.toolong", false},
        {"what?.dat", false},
        {"a|b.dat", false},
        {"1.5,2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(tess::isListFileLine(c.line), c.list) << c.line;
    // 260 characters in all: refused for length, as the ending alone would pass.
    EXPECT_FALSE(tess::isListFileLine(std::string(256, 'a') + ".dat"));
}

TEST(ListEntryRule, ResolvesEntriesPerRule) {
    using tess::ListEntryRule;
    struct Case {
        const char* entry;
        const char* list;
        ListEntryRule rule;
        const char* expected;
    };
    // ListFolder leaves an absolute entry alone, while AlwaysPrefixed joins "/lists/" to it and so
    // doubles the slash. BareNameInListFolder adds the folder only to an entry without a slash.
    const Case cases[] = {
        {"sub/x.dat", "/lists/l.txt", ListEntryRule::ListFolder, "/lists/sub/x.dat"},
        {"/data/x.dat", "/lists/l.txt", ListEntryRule::ListFolder, "/data/x.dat"},
        {"x.dat", "l.txt", ListEntryRule::ListFolder, "x.dat"},
        {"", "/lists/l.txt", ListEntryRule::ListFolder, "/lists/"},
        {"/data/x.dat", "/lists/l.txt", ListEntryRule::AlwaysPrefixed, "/lists//data/x.dat"},
        {"x.dat", "/lists/l.txt", ListEntryRule::AsWritten, "x.dat"},
        {"b.xlsx", "/w/list.txt", ListEntryRule::BareNameInListFolder, "/w/b.xlsx"},
        {"sub/b.xlsx", "/w/list.txt", ListEntryRule::BareNameInListFolder, "sub/b.xlsx"},
        {"/d/b.xlsx", "/w/list.txt", ListEntryRule::BareNameInListFolder, "/d/b.xlsx"},
        {"b.xlsx", "list.txt", ListEntryRule::BareNameInListFolder, "b.xlsx"},
    };
    for (const Case& c : cases) EXPECT_EQ(tess::resolveListEntry(c.entry, c.list, c.rule), c.expected) << c.entry;
}

}  // namespace
