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

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(LPTSYNTH_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sets up and watches an LC72131 PLL synthesizer on the parallel port."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption simulateOption(QStringLiteral("simulate"),
                                            QStringLiteral("Use the built-in simulated chip instead of a port."));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Parallel port device (default /dev/parport0)."),
                                        QStringLiteral("DEVICE"), QStringLiteral("/dev/parport0"));
    parser.addOption(simulateOption);
    parser.addOption(portOption);
    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 0;
    }
    if (parser.isSet(helpOption)) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::printf("%s %s\n", qPrintable(ApplicationTitle()), qPrintable(QApplication::applicationVersion()));
        return 0;
    }

    InitDecimalSeparatorFromLocale();
    PortChoice port = OpenPort(parser.isSet(simulateOption), parser.value(portOption));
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
