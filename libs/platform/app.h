#pragma once
// The application object and the text policy between our bytes and Qt.
//
// Text inside the system is bytes (UTF-8 for everything shown); file names
// are bytes as the file system has them. Qt wants QString, so every crossing
// goes through these few helpers.
#include <string>

#include "libs/common/tess_export.h"

class QApplication;
class QString;
class QFont;

namespace plat {

// Creates the QApplication unless one exists, keeps numbers in the C locale
// (printf/scanf and Qt's own conversions) and sets the CJK-capable default
// font. Safe to call more than once; returns the application.
//
// A program that cannot open its display (none set, or its server out of
// reach) says so in one line on the console, naming itself after argv[0],
// and ends with exit code 1, where Qt alone would abort.
TESS_EXPORT QApplication* InitApplication(int& argc, char** argv);
// Creates the application with no arguments when none exists (tests, plug-ins loaded by a test).
TESS_EXPORT QApplication* EnsureApplication();
// Runs pending events, posted messages included, then returns.
TESS_EXPORT void ProcessEvents();

// The program's icon: the icon of every window that has none of its own
// (title bars, the task bar, message boxes). `image` is a Qt resource path
// (":/...") or a file.
TESS_EXPORT void SetAppIcon(const std::string& image);

// The program's title: the default caption of message boxes.
TESS_EXPORT void SetAppTitle(const std::string& title);
TESS_EXPORT std::string AppTitle();

// The font that stands for a template font name ("宋体", "MS Sans Serif", ...)
// at a point size; every name maps to the one CJK-capable family we ship.
TESS_EXPORT QFont UiFont(const std::string& name, int pointSize);

// System measures, as the modules ask for them by index; 0 for an index not
// listed here or before the application exists.
constexpr int SM_CXVSCROLL = 2;  // width of a vertical scroll bar, pixels
constexpr int SM_CYHSCROLL = 3;  // height of a horizontal scroll bar, pixels
TESS_EXPORT int GetSystemMetrics(int index);

TESS_EXPORT QString Ui(const std::string& utf8);        // UTF-8 bytes to QString
TESS_EXPORT std::string Utf8(const QString& text);      // QString to UTF-8 bytes
// A data file's text as a person reads it: UTF-8, or, when the bytes are not
// valid UTF-8, GB18030 (the code page the survey files of this field were
// written in). Bytes valid in neither show replacement characters.
TESS_EXPORT QString ShownText(const std::string& bytes);
TESS_EXPORT std::string ShownUtf8(const std::string& bytes);  // the same as UTF-8 bytes
// Whether ShownText reads these bytes as GB18030.
TESS_EXPORT bool ShownAsGb18030(const std::string& bytes);
// File names cross as UTF-8, the only encoding Qt 6 gives them; a name that
// is not valid UTF-8 cannot pass through a Qt file dialog unchanged.
TESS_EXPORT QString PathToQt(const std::string& bytes); // file-name bytes to QString
TESS_EXPORT std::string PathFromQt(const QString& path); // QString to file-name bytes

}  // namespace plat
