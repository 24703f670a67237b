/*
 * Checks how library names become paths in one program folder, how exports are looked up per
 * library, and how the holders behave when there is nothing to hold. The folder is state of the
 * whole process: the fixture sets it before each of its tests, and the path mapping and the
 * holders then work from it. The fake libraries have to be built into that folder beforehand.
 */
#include "libs/common/library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

struct LibraryTest : ::testing::Test {
    void SetUp() override { tess::setLibraryFolder(TESS_BIN_DIR); }
};

// Kept outside the fixture and ahead of its tests, because once SetUp has run the folder is one
// set by hand and no longer shows the default.
TEST(LibraryFolderTest, DefaultsToTheFolderOfTheSharedPiece) {
    // The test program lives elsewhere; the libraries sit beside TessCommon.
    EXPECT_EQ(tess::libraryFolder(), std::string(TESS_BIN_DIR));
}

TEST_F(LibraryTest, BareNamesMapIntoTheProgramFolderOnly) {
    struct Case { const char* name; std::string expected; };
    const std::string dir = TESS_BIN_DIR;
    const Case cases[] = {
        {"Penwold.dll", dir + "/Penwold.so"},
        {"Penwold.DLL", dir + "/Penwold.so"},
        {"Penwold", dir + "/Penwold.so"},
        {"Penwold.so", dir + "/Penwold.so"},
        {"../Penwold.dll", ""},
        {"/tmp/Penwold.dll", ""},
        {"sub\\Penwold.dll", ""},
        {"", ""},
        {".dll", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tess::libraryPathFor(c.name), c.expected) << c.name;
}

TEST_F(LibraryTest, SameExportNameResolvesPerLibrary) {
    LibHolder a("FakeAlpha.dll");
    LibHolder b("FakeBeta.dll");
    ASSERT_NE(a.handle(), nullptr);
    ASSERT_NE(b.handle(), nullptr);
    // Both libraries export the same symbol and each answers with its own name, so a lookup that
    // crossed over to the other library would show in the strings.
    auto fa = a.find<const char* (*)()>("Fun_Name");
    auto fb = b.find<const char* (*)()>("Fun_Name");
    ASSERT_TRUE(fa && fb);
    EXPECT_STREQ(fa(), "fakealpha");
    EXPECT_STREQ(fb(), "fakebeta");
    EXPECT_EQ(a.find<void (*)()>("Fun_Missing"), nullptr);
}

TEST_F(LibraryTest, MissingLibraryGivesNullAndHolderToleratesIt) {
    LibHolder missing("NoSuchPlugin.dll");
    EXPECT_EQ(missing.handle(), nullptr);
    EXPECT_EQ(missing.find<void (*)()>("Fun_Name"), nullptr);
}

TEST_F(LibraryTest, LibraryInCurrentFolderIsNotPickedUp) {
    // A library planted in the current folder must not be loaded when the
    // program folder has none of that name.
    namespace fs = std::filesystem;
    fs::path tmp = fs::temp_directory_path() / "tess_lib_cwd";
    fs::create_directories(tmp);
    // The planted file is a copy of a library that does load, so a null handle means the current
    // folder was not searched, not that the file was unusable.
    fs::copy_file(fs::path(TESS_BIN_DIR) / "FakeAlpha.so", tmp / "Planted.so",
                  fs::copy_options::overwrite_existing);
    auto old = fs::current_path();
    fs::current_path(tmp);
    LibHolder planted("Planted.dll");
    // The current folder belongs to the whole process, so it is put back before the check and
    // before the temporary folder is deleted.
    fs::current_path(old);
    EXPECT_EQ(planted.handle(), nullptr);
    fs::remove_all(tmp);
}

struct Counted {
    static int alive;
    Counted() { ++alive; }
    virtual ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST(ReaderHolderTest, DeletesThroughVirtualDestructorAndToleratesNull) {
    {
        // The inner scope ends the holder's life before the final count, which must be back at 0.
        ReaderHolder<Counted> h(new Counted);
        EXPECT_EQ(Counted::alive, 1);
        ReaderHolder<Counted> none(nullptr);
        EXPECT_FALSE(none);
    }
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
