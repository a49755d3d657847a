#pragma once

// What every run does at start and at its end, with a window or without one: the port the command
// line names, wrapped in the fault channel and the trace; the settings file, read and checked before
// anything else moves, and kept up to date afterwards.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "cli/command_line.h"
#include "service/settings_file.h"
#include "service/settings_lock.h"
#include "operation/station.h"
#include "ports/connection.h"
#include "ports/registry.h"
#include "ports/trace.h"

struct OpenedPort {
    std::unique_ptr<PortConnection> connection;
    std::unique_ptr<TracePort> trace;
    PortIo* port = nullptr;        // what the bus drives: the trace, or the connection
    QString description;           // for the caption: "/dev/parport0", "модель LC72131"
    QString warning;               // why the device could not be used, and the cure; empty when it can
    std::function<std::string(const PortFault&)> faultText;
    std::string simulatedChip;     // the chip a "sim" port simulates; empty for any other port
    bool simulatedChipNamed = false;  // "sim:NAME", whose page is then in front for the run
};

// The port of --port and the trace of --trace; a trace that cannot be opened is `error`.
std::optional<OpenedPort> OpenPort(const Options& options, QString& error);

// A GPIO or FTDI MAP that leaves a line of the wiring (the settings file's, or the built-in one)
// unmapped: the command-line error that names the lines. Empty when every line is mapped.
QString UnmappedWiringError(const Options& options, const SettingsSections& sections);

// On a simulated chip, when the page the settings file keeps is another chip's: what that means for
// this run. Empty otherwise.
QString SavedPageNotSimulated(const SettingsSections& sections, const OpenedPort& port);

// A trace that stops tells `warn` once (on the event loop, after the transfer that found it); a FIFO
// that waits for its reader says so at start.
void ReportTraceStops(OpenedPort& port, std::function<void(const QString&)> warn);

// The settings file of --settings as a run holds it from start to end: locked against a second run,
// read and checked; the keeper writes to `file`.
struct RunSettings {
    SettingsSections sections;            // what the run starts from
    std::unique_ptr<SettingsLock> lock;   // none without --settings
    std::unique_ptr<SettingsFile> file;   // none without --settings
};

// The settings file of --settings: locked (a second run on it is refused), read and checked against
// the program's chips. A file that does not exist is written with the built-in start. Empty sections
// without --settings.
std::optional<RunSettings> ReadSettingsFile(const Options& options, QString& error);

// The file read anew and checked as at start (SIGHUP): its sections, or none with `error` as a start
// would have said it; `file` is then as it was.
std::optional<SettingsSections> ReadSettingsAgain(SettingsFile& file, QString& error);

// Writes the settings after a change, at most once a second, and once more at the end. A file that
// cannot be written is said once (until it can be again); so is a file someone else changed, whose
// place FILE.unsaved then takes.
class SettingsKeeper : public QObject {
    Q_OBJECT

public:
    using Capture = std::function<SettingsSections()>;
    using Warn = std::function<void(const QString&)>;

    // Built once the settings have been applied: what it captures then is what the file holds.
    SettingsKeeper(QObject* parent, SettingsFile& file, Capture capture, Warn warn);
    // Writes what has changed since the last write, or everything when `always`; false when it failed.
    bool Save(bool always);
    // The file was read again and applied: what the run holds now is what the file holds.
    void Rebase() { written_ = capture_(); }

private:
    SettingsFile& file_;
    Capture capture_;
    Warn warn_;
    QTimer timer_;
    SettingsSections written_;
    bool failing_ = false;
    bool elsewhere_ = false;  // saved to FILE.unsaved, and said so
};
