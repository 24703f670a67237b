#include "libs/platform/app.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QStyle>
#include <QString>
#include <QStringDecoder>

#include "libs/common/codepage.h"

namespace plat {

namespace {

// The one family that covers the Chinese texts of the templates; every
// template font name is drawn with it.
const char kUiFamily[] = "WenQuanYi Micro Hei";

std::string& appTitle() {
    static std::string title;
    return title;
}

// QApplication keeps references to argc/argv for its whole life.
int g_argc = 1;
char g_arg0[] = "tessaline";
char* g_argv[] = {g_arg0, nullptr};

void applyPolicies() {
    // Qt sets the user's locale while constructing the application; numbers
    // are written and read by printf/scanf formats, which need the C locale.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    QApplication::setFont(UiFont("宋体", 9));
}

// While the application is being made, Qt looks for its display. When it
// finds none it ends the process with abort() after a fatal message that
// blames its plug-ins; a user only needs to hear that a display is missing.
// The messages of the search are held back and shown only when the
// application came up after all.
struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

struct StartWatch {
    const char* program = "";
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};

StartWatch* g_startWatch = nullptr;

std::string programName(int argc, char** argv) {
    if (argc < 1 || !argv[0] || !*argv[0]) return "Tessaline";
    const char* slash = std::strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

void sayNoDisplay(const char* program) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
        std::fprintf(stderr, "%s: needs a display to show its windows; DISPLAY is not set\n", program);
    else if (display && *display)
        std::fprintf(stderr, "%s: needs a display to show its windows; the one at DISPLAY=%s cannot be opened\n", program,
                     display);
    else
        std::fprintf(stderr, "%s: needs a display to show its windows; the one at WAYLAND_DISPLAY=%s cannot be opened\n",
                     program, wayland);
}

void watchStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartWatch& w = *g_startWatch;
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        sayNoDisplay(w.program);
        std::fflush(stdout);
        std::fflush(stderr);
        // Nothing of the half-made application is worth tidying; Qt would
        // not have either.
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        if (w.previous) w.previous(type, context, text);
        return;
    }
    w.held.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                      context.category ? context.category : "", context.line, text});
}

QApplication* makeApplication(int& argc, char** argv) {
    const std::string program = programName(argc, argv);
    StartWatch watch;
    watch.program = program.c_str();
    g_startWatch = &watch;
    watch.previous = qInstallMessageHandler(watchStart);
    auto* app = new QApplication(argc, argv);
    qInstallMessageHandler(watch.previous);
    g_startWatch = nullptr;
    for (const HeldMessage& m : watch.held) {
        QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
        if (watch.previous)
            watch.previous(m.type, context, m.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(m.type, context, m.text)));
    }
    return app;
}

}  // namespace

QApplication* InitApplication(int& argc, char** argv) {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        applyPolicies();
        return app;
    }
    QApplication* app = makeApplication(argc, argv);
    applyPolicies();
    return app;
}

QApplication* EnsureApplication() {
    return InitApplication(g_argc, g_argv);
}

void ProcessEvents() {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SetAppIcon(const std::string& image) {
    EnsureApplication();
    QApplication::setWindowIcon(QIcon(Ui(image)));
}

void SetAppTitle(const std::string& title) { appTitle() = title; }

std::string AppTitle() { return appTitle(); }

QFont UiFont(const std::string& name, int pointSize) {
    (void)name;
    QFont font(QString::fromLatin1(kUiFamily));
    // Sized in pixels at 96 per inch, as the templates were laid out, so the
    // layout does not depend on the screen the tests or users happen to have.
    int px = (pointSize * 96 + 36) / 72;
    font.setPixelSize(px > 0 ? px : 12);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

int GetSystemMetrics(int index) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    switch (index) {
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        default: return 0;
    }
}

QString Ui(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

namespace {

bool validUtf8(const std::string& bytes, QString* text) {
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decode.hasError()) return false;
    if (text) *text = std::move(decoded);
    return true;
}

}  // namespace

bool ShownAsGb18030(const std::string& bytes) {
    return !validUtf8(bytes, nullptr) && tess::recode(bytes, "GB18030", "UTF-8").has_value();
}

std::string ShownUtf8(const std::string& bytes) { return Utf8(ShownText(bytes)); }

QString ShownText(const std::string& bytes) {
    QString text;
    if (validUtf8(bytes, &text)) return text;
    if (std::optional<std::string> utf8 = tess::recode(bytes, "GB18030", "UTF-8")) return Ui(*utf8);
    return Ui(bytes);
}

QString PathToQt(const std::string& bytes) { return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))); }

std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace plat
