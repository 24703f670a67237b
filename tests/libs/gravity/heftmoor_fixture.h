#pragma once
// Loads Heftmoor the way its callers do and hands out objects through the
// exported factories.
#include <gtest/gtest.h>

#include <memory>

#include "libs/common/library.h"
#include "libs/gravity/gravity.h"

struct HeftmoorTest : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Heftmoor.dll");
        ASSERT_NE(lib->handle(), nullptr);
        createFir = lib->find<CreateFIRFn>("CreateFIR");
        createGrav = lib->find<CreateGravFn>("CreateGrav");
        ASSERT_NE(createFir, nullptr);
        ASSERT_NE(createGrav, nullptr);
    }
    void TearDown() override { lib.reset(); }

    std::unique_ptr<LibHolder> lib;
    CreateFIRFn createFir = nullptr;
    CreateGravFn createGrav = nullptr;
};
