#include "app/startup.h"

#include <QCoreApplication>
#include <cstring>
#include <variant>

#include "app/chips.h"
#include "app/warnings.h"
#include "i18n/translate.h"
#include "sim/simulated_backend.h"

std::optional<OpenedPort> OpenPort(const Options& options, QString& error) {
    PortRegistry& registry = PortRegistry::Instance();
    const auto request = std::get<PortRegistry::Request>(registry.Parse(options.port.toStdString()));
    PortOpening opening = registry.Open(request);
    OpenedPort opened;
    opened.warning = QString::fromStdString(opening.warning);
    opened.description = QString::fromStdString(opening.description);
    opened.faultText = opening.faultText;
    if (request.backend->scheme == "sim") {
        const std::string_view chip = SplitSimulatedChipText(request.args).name;
        opened.simulatedChip = chip.empty() ? ChipRows().front().name : std::string(chip);
    }
    opened.connection = ConnectionFor(opening);
    opened.port = opened.connection.get();
    if (!options.trace.isEmpty()) {
        std::string why;
        opened.trace = TracePort::Create(*opened.connection, options.trace.toStdString(), why, {},
                                         uint64_t{options.traceMaxMb} << 20);
        if (!opened.trace) {
            error = QStringLiteral("--trace %1: %2").arg(options.trace, QString::fromStdString(why));
            return std::nullopt;
        }
        opened.port = opened.trace.get();
    }
    return opened;
}

void ReportTraceStops(OpenedPort& port, std::function<void(const QString&)> warn) {
    if (!port.trace) {
        return;
    }
    TraceFile& file = port.trace->File();
    const QString path = QString::fromStdString(file.Path());
    if (file.GetState() == TraceFile::State::Waiting) {
        WarnOnStandardError(QCoreApplication::translate("Startup", "Трасса шины %1 — канал без читателя: запись "
                                                                   "начнётся, когда его откроют (например, "
                                                                   "sigrok-cli -I vcd -i %1).")
                                .arg(path));
    }
    const qulonglong limitMb = file.MaxBytes() >> 20;
    file.OnStop([path, warn, limitMb](const TraceFile::Stopped& stopped) {
        QString reason;
        switch (stopped.why) {
            case TraceFile::Stopped::Why::WriteFailed: reason = QString::fromStdString(i18n::SystemErrorText(stopped.error)); break;
            case TraceFile::Stopped::Why::ReaderGone: reason = QCoreApplication::translate("Startup", "читатель канала закрыл его"); break;
            case TraceFile::Stopped::Why::ReaderTooSlow: reason = QCoreApplication::translate("Startup", "читатель канала не успевает за шиной"); break;
            case TraceFile::Stopped::Why::SizeLimit:
                reason = QCoreApplication::translate("Startup", "файл достиг предела в %1 МиБ (--trace-max-mb)").arg(limitMb);
                break;
        }
        const QString text = QCoreApplication::translate("Startup", "Запись трассы шины в %1 прекращена: %2.\n\n"
                                                                    "Программа работает дальше без трассы.")
                                 .arg(path, reason);
        QMetaObject::invokeMethod(qApp, [warn, text] { warn(text); }, Qt::QueuedConnection);
    });
}

std::optional<SettingsSections> ReadSettingsFile(const Options& options, QString& error) {
    if (options.settings.isEmpty()) {
        return SettingsSections{};
    }
    const SettingsFile file(options.settings);
    const auto read = file.Read();
    if (const auto* why = std::get_if<QString>(&read)) {
        error = *why;
        return std::nullopt;
    }
    const SettingsSections& sections = std::get<SettingsSections>(read);
    Station scratch(MakeChipDrivers());
    if (const std::optional<SettingsProblem> problem = scratch.CheckSettings(sections)) {
        error = file.Describe(*problem);
        return std::nullopt;
    }
    if (!file.Exists()) {
        scratch.LoadSettings(sections);
        if (QString why = file.Write(scratch.SaveSettings(scratch.Front().Name())); !why.isEmpty()) {
            error = why;
            return std::nullopt;
        }
    }
    return sections;
}

SettingsKeeper::SettingsKeeper(QObject* parent, const QString& path, Capture capture, Warn warn)
    : QObject(parent), file_(path), capture_(std::move(capture)), warn_(std::move(warn)) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { Save(false); });
    timer_.start();
    written_ = capture_();  // as the file was read
}

bool SettingsKeeper::Save(bool always) {
    SettingsSections now = capture_();
    if (!always && now == written_) {
        return true;
    }
    if (const QString why = file_.Write(now); !why.isEmpty()) {
        if (!std::exchange(failing_, true)) {
            warn_(QStringLiteral("the settings could not be saved: ") + why);
        }
        return false;
    }
    failing_ = false;
    written_ = std::move(now);
    return true;
}
