#pragma once
// The application object: the main window is a modal dialog whose loop is the
// program's main loop; the program ends when the window closes.

namespace tess::host {

class CTessalineApp {
public:
    // Runs the main window to its end; false, as nothing else is left to run.
    bool InitInstance();
};

}  // namespace tess::host
