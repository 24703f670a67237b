#include "libs/common/export_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_shown;
void keep(const std::string& text) { g_shown.push_back(text); }

struct KeptFailures : ::testing::Test {
    void SetUp() override {
        g_shown.clear();
        tess::setFailureSink(&keep);
    }
    void TearDown() override { tess::setFailureSink(nullptr); }
};

TEST_F(KeptFailures, WhatWasThrownIsNamedOnce) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"a failed allocation", [] { throw std::bad_alloc(); }, "内存不足!"},
        {"a size no container holds", [] { std::vector<double>().reserve(std::vector<double>().max_size() + 1); },
         "内存不足!"},
        {"a fault with a text", [] { throw std::out_of_range("row 7"); }, "内部错误!\nrow 7"},
        {"a fault without one", [] { throw std::runtime_error(""); }, "内部错误!"},
        {"something that is no exception", [] { throw 42; }, "内部错误!"},
    };
    for (const Case& c : cases) {
        g_shown.clear();
        const bool result = tess::guarded([&] {
            c.raise();
            return true;
        });
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(g_shown, std::vector<std::string>{c.shown}) << c.what;
    }
}

TEST_F(KeptFailures, NothingIsShownWhenNothingIsThrown) {
    EXPECT_EQ(tess::guarded([] { return 7; }), 7);
    tess::guarded([] {});
    EXPECT_TRUE(g_shown.empty());
}

// The shape every export takes, with its failure result.
bool exportThatThrows() try {
    throw std::bad_alloc();
} catch (...) {
    return tess::reportThrown(false);
}

TEST_F(KeptFailures, AnExportAnswersWithItsFailureResult) {
    EXPECT_FALSE(exportThatThrows());
    EXPECT_EQ(g_shown, std::vector<std::string>{tess::kOutOfMemoryText});
}

}  // namespace
