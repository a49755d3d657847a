/*
 * Opens the port of --port and, when --trace asks for one, puts a trace between it and the bus. It
 * also carries the settings file through a run: its place is checked, it is locked, read and
 * checked against the chips, and it is written once when missing. Each check runs on a scratch
 * Station built from the chip drivers, so the run's own station is left as it is. Later,
 * ReadSettingsAgain takes a re-read file only when it checks out, and SettingsKeeper captures the
 * run's sections each second and writes the file only when they differ from what it last wrote.
 */
#include "service/startup.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <variant>

#include "service/chips.h"
#include "service/warnings.h"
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
        // A "sim" port with no chip named simulates the first row of the chip table, and
        // simulatedChipNamed stays false, so SavedPageNotSimulated words its message for
        // --simulate.
        opened.simulatedChip = chip.empty() ? ChipRows().front().name : std::string(chip);
        opened.simulatedChipNamed = !chip.empty();
    }
    opened.connection = ConnectionFor(opening);
    // port is the connection unless a trace is opened, in which case the bus drives the trace and
    // the trace drives the connection.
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

QString UnmappedWiringError(const Options& options, const SettingsSections& sections) {
    PortRegistry& registry = PortRegistry::Instance();
    const auto request = std::get<PortRegistry::Request>(registry.Parse(options.port.toStdString()));
    const std::optional<LineMap> map = registry.LineMapOf(request);
    if (!map) {
        return {};
    }
    Station scratch(MakeChipDrivers());
    scratch.LoadSettings(sections);
    const QString missing = QString::fromStdString(UnmappedWiring(*map, scratch.wiring));
    if (missing.isEmpty()) {
        return {};
    }
    // Against an empty LineMap every line the wiring uses is unmapped, so this lists all of them
    // for the message.
    const QString wiring = QString::fromStdString(UnmappedWiring(LineMap{}, scratch.wiring));
    // The message points at the settings file only when that file has a [wiring] section;
    // otherwise the built-in wiring is meant.
    if (sections.count("wiring") != 0) {
        return QStringLiteral("--port %1: MAP leaves %2 unmapped, which the wiring of --settings %3 uses (%4); "
                              "name every one of these in MAP, or change [wiring] in %3")
            .arg(options.port, missing, options.settings, wiring);
    }
    return QStringLiteral("--port %1: MAP leaves %2 unmapped; the wiring uses %3, and MAP must name every one of them")
        .arg(options.port, missing, wiring);
}

QString SavedPageNotSimulated(const SettingsSections& sections, const OpenedPort& port) {
    const std::string saved = Station::PageOf(sections);
    const auto isChip = [&saved](const ChipRow& row) { return row.name == saved; };
    // Nothing is said when the port is not simulated, when the saved page already is the simulated
    // chip, or when the saved page is no chip at all.
    if (port.simulatedChip.empty() || saved == port.simulatedChip ||
        std::none_of(ChipRows().begin(), ChipRows().end(), isChip)) {
        return {};
    }
    const QString savedChip = QString::fromStdString(saved).toUpper();
    const QString simulated = QString::fromStdString(port.simulatedChip).toUpper();
    // With sim:NAME, the simulated chip's page leads this run while the file keeps its own page.
    // Without a name, what the saved page sends reaches no chip, so the message ends with the
    // command that simulates it.
    if (port.simulatedChipNamed) {
        return QCoreApplication::translate("Startup", "В файле настроек впереди страница %1, а порт моделирует %2: в "
                                                      "этом запуске впереди страница %2, а в файле остаётся page=%3, "
                                                      "пока страницу не сменят.")
            .arg(savedChip, simulated, QString::fromStdString(saved));
    }
    return QCoreApplication::translate("Startup", "В файле настроек впереди страница %1, а --simulate моделирует %2: "
                                                  "то, что передаёт страница %1, не примет ни одна микросхема. "
                                                  "Модель %1:")
               .arg(savedChip, simulated) +
           QStringLiteral("\n    lptsynth --port sim:") + QString::fromStdString(saved);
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
    // The callback holds copies of path, warn and the limit, since it can run long after this call
    // returns. It builds the text where the stop is found and queues warn on the application's
    // event loop, so the warning comes after the transfer in progress.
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

namespace {

// The file's sections, checked against the program's chips.
std::optional<SettingsSections> ReadChecked(SettingsFile& file, QString& error) {
    // A read error is passed on as it is. Sections read without error are then checked on a
    // scratch station, and any problem found is described with the file's name and line.
    auto read = file.Read();
    if (auto* why = std::get_if<QString>(&read)) {
        error = *why;
        return std::nullopt;
    }
    SettingsSections sections = std::get<SettingsSections>(std::move(read));
    const Station scratch(MakeChipDrivers());
    if (const std::optional<SettingsProblem> problem = scratch.CheckSettings(sections)) {
        error = file.Describe(*problem);
        return std::nullopt;
    }
    return sections;
}

}  // namespace

std::optional<SettingsSections> ReadSettingsAgain(SettingsFile& file, QString& error) {
    SettingsFile fresh(file.Path());  // the file as it was read stays until the new one is good
    if (!fresh.Exists()) {
        error = file.Path() + QStringLiteral(": does not exist");
        return std::nullopt;
    }
    std::optional<SettingsSections> sections = ReadChecked(fresh, error);
    if (sections) {
        // Only a good read replaces file, which takes over the document and digest that the next
        // write starts from and checks the disk against.
        file = std::move(fresh);
    }
    return sections;
}

std::optional<RunSettings> ReadSettingsFile(const Options& options, QString& error) {
    RunSettings run;
    if (options.settings.isEmpty()) {
        return run;
    }
    run.file = std::make_unique<SettingsFile>(options.settings);
    SettingsFile& file = *run.file;
    // Never a lock beside a device or in a folder of that name.
    if (QString why = file.CheckPlace(); !why.isEmpty()) {
        error = why;
        return std::nullopt;
    }
    // The lock is taken before the read, so a second run is refused before this one reads; Take
    // fills error when it refuses.
    run.lock = SettingsLock::Take(file.Path(), error);
    if (!run.lock) {
        return std::nullopt;
    }
    std::optional<SettingsSections> sections = ReadChecked(file, error);
    if (!sections) {
        return std::nullopt;
    }
    run.sections = std::move(*sections);
    // A missing file is read as empty sections, so what the scratch station saves after loading
    // them is the built-in start, with its front page. Any outcome other than Written stops the
    // start.
    if (!file.Exists()) {
        Station scratch(MakeChipDrivers());
        scratch.LoadSettings(run.sections);
        if (const SettingsFile::Saved saved = file.Write(scratch.SaveSettings(scratch.Front().Name()));
            saved.outcome != SettingsFile::Saved::Outcome::Written) {
            error = saved.message;
            return std::nullopt;
        }
    }
    return run;
}

SettingsKeeper::SettingsKeeper(QObject* parent, SettingsFile& file, Capture capture, Warn warn)
    : QObject(parent), file_(file), capture_(std::move(capture)), warn_(std::move(warn)) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { Save(false); });
    timer_.start();
    // This capture is the baseline, taken before the first tick can fire, so a tick writes nothing
    // until the run's sections change.
    written_ = capture_();  // as the file was read
}

bool SettingsKeeper::Save(bool always) {
    SettingsSections now = capture_();
    // With always set, equal sections are written too; the file itself may still answer Unchanged.
    if (!always && now == written_) {
        return true;
    }
    using Outcome = SettingsFile::Saved::Outcome;
    const SettingsFile::Saved saved = file_.Write(now);
    if (saved.outcome == Outcome::Failed) {
        // std::exchange makes only the first of a series of failures warn; a later success clears
        // failing_, so the next failure warns again.
        if (!std::exchange(failing_, true)) {
            warn_(QStringLiteral("the settings could not be saved: ") + saved.message);
        }
        // written_ is left as it was, so the next tick tries the same sections again.
        return false;
    }
    failing_ = false;
    // Elsewhere counts as saved: written_ moves on, so the same sections are not written again
    // each second, and the warning can repeat only after a save has reached the file itself.
    if (saved.outcome == Outcome::Elsewhere) {
        if (!std::exchange(elsewhere_, true)) {
            warn_(saved.message);
        }
    } else {
        elsewhere_ = false;
    }
    written_ = std::move(now);
    return true;
}
