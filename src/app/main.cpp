#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "app/event_guard.h"
#include "app/main_form.h"
#include "app/message_box.h"
#include "app/port_setup.h"
#include "tuning/number_text.h"

namespace {

void CentreOnScreen(QWidget& window) {
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
}

struct Options {
    bool simulate = false;
    QString device;
};

// Reads the command line before any window system is needed, so that --help and --version work
// without a display. Returns false when the program has nothing more to do.
bool ParseCommandLine(int argc, char* argv[], Options& options) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(LPTSYNTH_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sets up and watches an LC72131 PLL synthesizer on the parallel port."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption simulateOption(QStringLiteral("simulate"),
                                            QStringLiteral("Use the built-in simulated chip instead of a port."));
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Parallel port device (default /dev/parport0)."),
                                        QStringLiteral("DEVICE"), QStringLiteral("/dev/parport0"));
    parser.addOption(simulateOption);
    parser.addOption(portOption);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return false;
    }
    if (parser.isSet(helpOption)) {
        std::printf("%s", qPrintable(parser.helpText()));
        return false;
    }
    if (parser.isSet(versionOption)) {
        std::printf("%s %s\n", qPrintable(ApplicationTitle()), qPrintable(QCoreApplication::applicationVersion()));
        return false;
    }
    options.simulate = parser.isSet(simulateOption);
    options.device = parser.value(portOption);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    Options options;
    if (!ParseCommandLine(argc, argv, options)) {
        return 0;
    }
    QApplication app(argc, argv);
    InitDecimalSeparatorFromLocale();
    PortChoice port = OpenPort(options.simulate, options.device);
    InstallPortIo(*port.port);
    std::unique_ptr<TMainForm> window;
    try {
        window = std::make_unique<TMainForm>();
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
        return 0;
    }
    CentreOnScreen(*window);
    window->show();
    if (!port.warning.isEmpty()) {
        QTimer::singleShot(0, window.get(), [text = port.warning] { RunGuarded([&] { ShowMessageKind(1, text); }); });
    }
    QApplication::exec();
    return 0;
}
