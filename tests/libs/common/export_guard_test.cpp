/*
 * Checks the guard that keeps exceptions from leaving exported functions, first by behaviour and
 * then across the source tree. The behaviour tests replace the failure display with a sink that
 * collects texts in a shared list, throw different things through the guard, and compare both the
 * list and the returned value. The source scan blanks comments and literals, gathers the exported
 * names from all sources, and then looks at what follows the parameter list of each definition. It
 * has to collect the names first, because a definition may stand in another file than the
 * declaration that marks it as an export.
 */
#include "libs/common/export_guard.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Global because the sink is a plain function pointer and cannot carry a list of its own. SetUp
// empties it, so that no test sees the texts of an earlier one.
std::vector<std::string> g_shown;
void keep(const std::string& text) { g_shown.push_back(text); }

struct KeptFailures : ::testing::Test {
    void SetUp() override {
        g_shown.clear();
        tess::setFailureSink(&keep);
    }
    // Detaches the collector, so that failures reported after the test no longer land in its list.
    void TearDown() override { tess::setFailureSink(nullptr); }
};

TEST_F(KeptFailures, WhatWasThrownIsNamedOnce) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::string shown;
    };
    // Asking for more than max_size() throws std::length_error before any allocation, and that is
    // shown as running out of memory as well. An empty what() must leave no dangling line break
    // after the general text, and the thrown int checks that types outside std::exception are
    // caught.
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
        // The callable returns bool, so a throw has to turn into false, the empty value of its
        // result type.
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(g_shown, std::vector<std::string>{c.shown}) << c.what;
    }
}

TEST_F(KeptFailures, NothingIsShownWhenNothingIsThrown) {
    // A result passes through unchanged, and the next line shows that a callable returning nothing
    // is accepted too.
    EXPECT_EQ(tess::guarded([] { return 7; }), 7);
    tess::guarded([] {});
    EXPECT_TRUE(g_shown.empty());
}

// The shape every export takes, with its failure result.
bool exportThatThrows() try {
    throw std::bad_alloc();
} catch (...) {
    // reportThrown is given just the failure result, so it must be called inside the handler,
    // while the exception is still the current one. The return is needed: running off the end of
    // this handler would be undefined in a function with a result.
    return tess::reportThrown(false);
}

TEST_F(KeptFailures, AnExportAnswersWithItsFailureResult) {
    EXPECT_FALSE(exportThatThrows());
    EXPECT_EQ(g_shown, std::vector<std::string>{tess::kOutOfMemoryText});
}

// ---- every export of the sources ends in a guard ----

// The text with comments, string and character literals blanked, so that
// braces and names inside them count for nothing.
std::string codeOnly(const std::string& t) {
    // Characters are overwritten and not removed, so offsets and line starts stay those of the
    // original text, on which the scan for definitions relies.
    std::string out = t;
    const size_t n = t.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    for (size_t i = 0; i < n;) {
        // Comments and literals are each skipped as a whole, so a "//" inside a string is not
        // taken for a comment, nor a quote inside a comment for a string.
        if (t.compare(i, 2, "//") == 0) {
            size_t end = t.find('\n', i);
            if (end == std::string::npos) end = n;
            blank(i, end);
            i = end;
        } else if (t.compare(i, 2, "/*") == 0) {
            size_t end = t.find("*/", i);
            end = end == std::string::npos ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (t.compare(i, 2, "R\"") == 0 && (i == 0 || !(std::isalnum(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '_'))) {
            // The closing mark is built from the delimiter: R"x( ends at )x". Backslashes mean
            // nothing in a raw string, so the escape handling of the branch below would misjudge
            // its end.
            const size_t open = t.find('(', i);
            const std::string close = ")" + t.substr(i + 2, open - i - 2) + "\"";
            size_t end = t.find(close, open);
            end = end == std::string::npos ? n : end + close.size();
            blank(i + 1, end);
            i = end;
        } else if (t[i] == '"' || t[i] == '\'') {
            const char quote = t[i];
            // A backslash skips the character after it, so \" does not end the string. At the end
            // of the text j may pass n, which blank and the outer loop both tolerate.
            size_t j = i + 1;
            while (j < n && t[j] != quote) j += t[j] == '\\' ? 2 : 1;
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The cast matters: isalnum on a negative char, such as a byte of UTF-8 text, is undefined.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

TEST(ExportGuard, EveryExportOfTheSourcesEndsInAGuard) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(TESS_TEST_DATA).parent_path().parent_path();
    std::vector<std::pair<std::string, std::string>> sources;  // relative path, code
    for (const char* folder : {"libs", "plugins", "toolbox", "chart", "host", "companions"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            sources.emplace_back(fs::relative(entry.path(), root).string(), codeOnly(text.str()));
        }
    }

    // Every name declared or defined as an export.
    std::set<std::string> names;
    for (const auto& [path, code] : sources) {
        // The name is the word before the first parenthesis: "TESS_C_EXPORT const char*
        // Fun_Name()" gives Fun_Name. If a semicolon or brace comes first it is no function, and
        // "visibility" is skipped as an attribute, not an export.
        for (size_t at = code.find("TESS_C_EXPORT"); at != std::string::npos; at = code.find("TESS_C_EXPORT", at + 1)) {
            const size_t paren = code.find_first_of("(;{", at);
            if (paren == std::string::npos || code[paren] != '(') continue;
            size_t end = paren;
            while (end > at && code[end - 1] == ' ') --end;
            size_t begin = end;
            while (begin > at && isNameChar(code[begin - 1])) --begin;
            const std::string name = code.substr(begin, end - begin);
            if (name != "visibility" && !name.empty()) names.insert(name);
        }
    }

    // Their definitions: at the start of a line, a type and the name, the
    // parameters, then the body.
    int guarded = 0;
    std::vector<std::string> unguarded;
    for (const auto& [path, code] : sources) {
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".cpp") != 0) continue;
        for (const std::string& name : names) {
            for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
                const size_t lineStart = code.rfind('\n', at) == std::string::npos ? 0 : code.rfind('\n', at) + 1;
                // Calls and mentions are sorted out by position: a definition starts in the first
                // column with a type before the name. The tests of the neighbouring characters
                // reject longer identifiers that merely contain the name.
                if (at == lineStart || code[lineStart] == ' ' || isNameChar(code[at + name.size()])) continue;
                if (isNameChar(code[at - 1])) continue;
                // The text before the name may hold just what a return type is made of. An "=", a
                // parenthesis or a dot there means an expression.
                const std::string before = code.substr(lineStart, at - lineStart);
                if (before.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_:*& ") !=
                    std::string::npos)
                    continue;
                size_t k = code.find_first_not_of(' ', at + name.size());
                if (k == std::string::npos || code[k] != '(') continue;
                // Parentheses are counted, so a parameter that is itself a function pointer does
                // not end the list early.
                for (int depth = 0; k < code.size(); ++k) {
                    if (code[k] == '(') ++depth;
                    if (code[k] == ')' && --depth == 0) break;
                }
                k = code.find_first_not_of(" \t\n", k + 1);
                if (k == std::string::npos) continue;
                // A declaration, which goes on with a semicolon, counts on neither side.
                if (code.compare(k, 3, "try") == 0 || code.compare(k, 8, "noexcept") == 0)
                    ++guarded;
                else if (code[k] == '{')
                    unguarded.push_back(path + ": " + name);
            }
        }
    }
    EXPECT_TRUE(unguarded.empty()) << "exports without a guard (see libs/common/export_guard.h):\n"
                                   << ::testing::PrintToString(unguarded);
    // The scan itself still finds the exports.
    EXPECT_GT(guarded, 250);
}

}  // namespace
