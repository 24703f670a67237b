/*
 * Loads the library once per suite and keeps its create function in statics, while each test gets
 * its own temp folder, removed in TearDown. A derived fixture calls this SetUp before its own work
 * and this TearDown after it, since write needs m_dir.
 */
#pragma once
// Shared set-up of the reader tests: Penwold loaded by name once per suite,
// fixtures from tests/data/reader, and files written into a temp folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "libs/common/library.h"
#include "libs/reader/data_reader.h"
#include "test_files.h"

class ReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before the load, because the holder is given only a bare file name.
        tess::setLibraryFolder(TESS_BIN_DIR);
        s_lib = new LibHolder("Penwold.dll");
        s_create = s_lib->find<PenwoldCreateFn>("Fun_Create");
    }
    static void TearDownTestSuite() {
        delete s_lib;
        s_lib = nullptr;
        s_create = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(s_create, nullptr) << "Penwold.so or its Fun_Create is missing";
        m_dir = tess_test::makeTempDir("tess_reader");
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override { tess_test::removeTempDir(m_dir); }

    static IDataReader* create() { return s_create(); }

    static std::string fixture(const char* name) {
        return std::string(TESS_TEST_DATA) + "/reader/" + name;
    }

    std::string write(const std::string& name, const std::string& content) {
        return tess_test::writeFile(m_dir, name, content);
    }

    std::filesystem::path m_dir;
    // Static because the suite set-up runs without a test object.
    static inline LibHolder* s_lib = nullptr;
    static inline PenwoldCreateFn s_create = nullptr;
};
