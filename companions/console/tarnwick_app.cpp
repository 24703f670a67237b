// Tarnwick: a console program whose only windows are its file dialogs and
// message boxes.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "companions/console/tarnwick.h"
#include "libs/platform/app.h"

namespace {

// A started console window closes with the program; a pipe or a file has
// nobody to wait for.
void waitForEnter() {
    if (!::isatty(STDIN_FILENO)) return;
    std::cout << "Press Enter to continue . . ." << std::flush;
    std::string line;
    std::getline(std::cin, line);
}

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt would abort without a display; say why instead.
    if (!hasDisplay()) {
        std::cout << "Failed\n" << std::flush;
        std::cerr << "Tarnwick: no display to show its dialogs on (DISPLAY is not set)\n";
        return 1;
    }
    if (!plat::InitApplication(argc, argv)) {
        std::cout << "Failed\n" << std::flush;
        waitForEnter();
        return 1;
    }
    plat::SetAppTitle("Tarnwick");
    tarnwick::Console console{std::cout, waitForEnter};
    tarnwick::run(console, tarnwick::settingAddends());
    return 0;
}
