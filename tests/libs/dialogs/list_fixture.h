#pragma once
// Quesmer's list dialogs looked up by name, on top of the parameter-dialog fixture.
#include "libs/dialogs/list_driver.h"
#include "libs/dialogs/quesmer_fixture.h"

namespace quesmer_test {

// Control ids shared by the list templates.
constexpr int kEditor = 18039;

class ListDialogTest : public QuesmerTest {
protected:
    template <typename Fn>
    Fn exportOf(const char* name) {
        Fn fn = quesmer->find<Fn>(name);
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }
};

// A caller's text buffer: the text, then room for the answer.
inline std::vector<char> buffer(const std::string& text, size_t size = 512) {
    std::vector<char> b(size, '\0');
    std::copy(text.begin(), text.end(), b.begin());
    return b;
}

}  // namespace quesmer_test
