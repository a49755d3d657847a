#pragma once

// One run of the program, with a window or without one, in the same steps: the language and the
// decimal separator, the port of the command line (with its trace), the chips set from the settings
// file, the port watch, remote tuning, the settings keeper; then the event loop until the user, a
// signal or the service manager ends it, and the settings written at the end. SIGHUP reads the
// settings file again and applies it; a file that is not good is said as at start, and the running
// settings stay. What differs is the
// face that shows it: the window, or standard error alone.

#include <QString>
#include <memory>
#include <optional>

#include "cli/command_line.h"
#include "operation/station.h"

class Link;
class PortIo;
class RigHost;
struct RunSettings;

class RunFace {
public:
    virtual ~RunFace() = default;

    // Builds what shows the run on `port`, the chips set from `settings`; false when it could not
    // (it has said why), which ends the run.
    virtual bool Build(PortIo& port, const SettingsSections& settings) = 0;
    virtual Station& Chips() = 0;
    virtual Link& PortLink() = 0;
    // Puts the page of the chip the port names (sim:NAME) in front for this run; the page the settings
    // file keeps stays the one it gave until the user changes the page.
    virtual void PutInFront(std::string_view chip) = 0;
    // The port is this simulated chip: a page of another chip may say that what it sends reaches none.
    virtual void SimulatedChip(std::string_view /*chip*/) {}
    virtual std::unique_ptr<RigHost> MakeRigHost() = 0;
    // What the settings file holds of the run now.
    virtual SettingsSections Capture() = 0;
    // Sets the chips from sections read again (SIGHUP) and checked, as if set by hand.
    virtual void Apply(const SettingsSections& settings) = 0;

    // A warning: standard error, and a box with a window.
    virtual void Warn(const QString& text) = 0;
    // The port's state, as the port watch words it.
    virtual void ShowCaption(const QString& caption) = 0;
    // A rigctl address that cannot be bound: the exit status that ends the run, or none to go on.
    virtual std::optional<int> RigctlFailed(const QString& where, const QString& why) = 0;
    // The run has started: on `port` (as the command line names it), with rigctl on `rigctl` (empty
    // without it).
    virtual void Started(const QString& /*port*/, const QString& /*rigctl*/) {}
    // After the event loop and the last save, before the port closes: what Build made goes.
    virtual void End() = 0;
};

// The run, once the application object exists; its exit status.
int Run(const Options& options, RunSettings& settings, RunFace& face);
