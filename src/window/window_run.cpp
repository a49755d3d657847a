#include "window/window_run.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

#include "bus/lpt_port.h"
#include "service/run.h"
#include "service/startup.h"
#include "service/warnings.h"
#include "widgets/event_guard.h"
#include "widgets/message_box.h"
#include "window/main_form.h"
#include "window/window_rig.h"

namespace {

void CentreOnScreen(QWidget& window) {
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
}

// While QApplication connects to the window system, Qt's messages are held back: a fatal one means
// there is no display, which is told in one line and ends the program with its own exit code.
std::vector<std::pair<QtMsgType, QString>> heldMessages;
QByteArray programName = "lptsynth";  // as the user started it

void NoDisplayHandler(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "lptsynth: no graphical session could be reached (DISPLAY or WAYLAND_DISPLAY); start it in a "
                     "desktop session, or without a screen under xvfb-run: xvfb-run %s --simulate; or run it "
                     "without a window: %s --headless\n",
                     programName.constData(), programName.constData());
        std::fflush(stderr);
        _exit(ExitNoDisplay);
    }
    heldMessages.emplace_back(type, message);
}

void ReplayHeldMessages() {
    for (const auto& [type, message] : heldMessages) {
        switch (type) {
            case QtDebugMsg: qDebug("%s", qPrintable(message)); break;
            case QtInfoMsg: qInfo("%s", qPrintable(message)); break;
            default: qWarning("%s", qPrintable(message)); break;
        }
    }
    heldMessages.clear();
}

// The run's face with the window: the window is built on the port (installed for it), shows the
// chips' models, and says in boxes what a run without it writes to standard error.
class WindowFace final : public RunFace {
public:
    bool Build(PortIo& port, const SettingsSections& settings) override {
        installed_ = std::make_unique<ScopedPortIo>(port);
        try {
            window_ = std::make_unique<TMainForm>();
            window_->LoadSettings(settings);
        } catch (const std::exception& failure) {
            ShowErrorBox(QString::fromUtf8(failure.what()));
            window_.reset();
            return false;
        }
        // Shown once the run has put its chip in front and the port watch has named the port.
        QTimer::singleShot(0, window_.get(), [this] {
            CentreOnScreen(*window_);
            window_->show();
        });
        return true;
    }
    Station& Chips() override { return window_->Chips(); }
    Link& PortLink() override { return window_->PortLink(); }
    void PutInFront(std::string_view chip) override {
        runChip_ = chip;
        window_->PutInFrontForThisRun(chip);
    }
    void SimulatedChip(std::string_view chip) override { window_->SetSimulatedChip(chip); }
    std::unique_ptr<RigHost> MakeRigHost() override { return std::make_unique<WindowRig>(*window_); }
    SettingsSections Capture() override { return window_->SaveSettings(); }
    // The settings read again; the simulated chip's page stays in front for the run.
    void Apply(const SettingsSections& settings) override {
        window_->LoadSettings(settings);
        if (!runChip_.empty()) {
            window_->PutInFrontForThisRun(runChip_);
        }
    }

    void Warn(const QString& text) override { WarnInWindow(text); }
    void ShowCaption(const QString& caption) override { window_->ShowConnection(caption); }
    std::optional<int> RigctlFailed(const QString& where, const QString& why) override {
        QTimer::singleShot(0, window_.get(), [where, why] {
            WarnInWindow(QCoreApplication::translate("main", "Не удалось запустить сервер rigctl на %1:\n"
                                                             "%2.\n\nПрограмма работает без удалённой настройки.")
                             .arg(where, why));
        });
        return std::nullopt;
    }
    void End() override {
        window_.reset();
        installed_.reset();
    }

private:
    std::unique_ptr<ScopedPortIo> installed_;
    std::unique_ptr<TMainForm> window_;
    std::string runChip_;  // the chip of "sim:NAME", in front for the run
};

}  // namespace

void WarnInWindow(const QString& text) {
    WarnOnStandardError(text);
    RunGuarded([&] { ShowMessageKind(1, text); });
}

int RunWindow(int argc, char* argv[], const Options& options, RunSettings& settings) {
    if (argc > 0) {
        programName = argv[0];
    }
    const QtMessageHandler previousHandler = qInstallMessageHandler(NoDisplayHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    // Wayland compositors match the window to its desktop entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(LPTSYNTH_APP_ID));
    ReplayHeldMessages();
    WindowFace face;
    return Run(options, settings, face);
}
