/*
 * One library handle is opened for the whole suite, and a test's body runs only if that handle is
 * not null.
 */
#pragma once
// Morvath loaded by name from the build's program folder, its exports bound.
#include <gtest/gtest.h>

#include "libs/common/library.h"
#include "libs/expr/expr.h"

struct MorvathTest : ::testing::Test {
    static void SetUpTestSuite() {
        tess::setLibraryFolder(TESS_BIN_DIR);
        library = new LibHolder("Morvath.dll");
    }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }
    void SetUp() override { ASSERT_NE(library->handle(), nullptr); }

    template <typename Fn>
    static Fn bind(const char* name) {
        Fn fn = library->find<Fn>(name);
        // ASSERT needs a void function, so a missing export is recorded and null still returned.
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }

    static inline LibHolder* library = nullptr;
};
