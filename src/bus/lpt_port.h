#pragma once

// The port seam: every way of reaching a chip presents itself as a parallel port with 8 data lines
// and 5 status lines. The bus drives lines only through SetLptLine and samples DO only through
// GetLptStatusLine, so each line change is one read and one write of the data register.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "bus/bus_script.h"

// The two registers of the parallel port the chip is wired to. The program touches no other address.
inline constexpr uint16_t LptDataPort = 0x378;    // D0..D7: CE, CL and DI live here
inline constexpr uint16_t LptStatusPort = 0x379;  // bits 7..3: DO is read from one of them

class LineWatch;

// Why a port stopped working: the system's error number and what the backend was doing.
struct PortFault {
    int error = 0;
    std::string what;  // UTF-8, for the user
};

// Raw register access. Read returns a 16-bit value of which only the low 8 bits are the register.
class PortIo {
public:
    PortIo() = default;
    PortIo(const PortIo&) = delete;
    PortIo& operator=(const PortIo&) = delete;
    virtual ~PortIo();  // a port that is installed uninstalls itself

    virtual uint16_t Read(uint16_t address) = 0;
    virtual void Write(uint16_t address, uint8_t value) = 0;

    using Delay = std::function<void()>;
    using SampleSink = std::function<void(int32_t level)>;
    // One whole transfer. The default runs it access by access: each setting is one SetLptLine,
    // each delay calls `delay`, each sample is one GetLptStatusLine handed to `onSample` at once.
    // A buffered adapter may put the whole script out in one go and hand the samples on afterwards,
    // in order. Either way the port tells `watch`, when there is one, what reached the lines; a
    // decorator passes the watch on to the port it wraps.
    virtual void RunScript(const BusScript& script, const BusLines& lines, const Delay& delay,
                           const SampleSink& onSample, LineWatch* watch);

    // Set once the device has failed (unplugged, I/O error); from then on the port reads as not
    // connected. Backends report through ReportFault; the first report stays.
    const std::optional<PortFault>& Fault() const { return fault_; }

protected:
    void ReportFault(int error, std::string what);

private:
    std::optional<PortFault> fault_;
};

// Sees a transfer where it reaches the lines, through any number of decorators in between: the
// default RunScript tells each write of the data register and each read of the status register as
// it makes them; an adapter that puts a whole transfer out as one paced buffer tells each register
// value with its time from the start of that buffer. The bus trace hands one down with each transfer.
class LineWatch {
public:
    virtual ~LineWatch() = default;
    // `paced`: the time within a buffered transfer; empty when it happens now.
    virtual void Driven(uint8_t data, std::optional<std::chrono::nanoseconds> paced) = 0;
    virtual void Sampled(uint16_t status, std::optional<std::chrono::nanoseconds> paced) = 0;
};

// Every port access of the program goes through the installed PortIo. Until one is installed, and
// after the installed one is destroyed, the port reads as not connected (0xFF) and writes go nowhere.
void InstallPortIo(PortIo& io);
void UninstallPortIo(PortIo& io);  // only if it is the installed one
PortIo& InstalledPortIo();

// Installs a port for the lifetime of the scope; afterwards the port reads as not connected again.
class ScopedPortIo {
public:
    explicit ScopedPortIo(PortIo& io) : io_(io) { InstallPortIo(io); }
    ~ScopedPortIo() { UninstallPortIo(io_); }
    ScopedPortIo(const ScopedPortIo&) = delete;
    ScopedPortIo& operator=(const ScopedPortIo&) = delete;

private:
    PortIo& io_;
};

// Drives data line `line` (0..7) high for any non-zero level, low for 0, by one read and one
// write of the data register. The other seven bits are written back as read.
void SetLptLine(int32_t line, uint8_t level);
void SetLptLine(PortIo& io, int32_t line, uint8_t level);

// Level (0 or 1) of status line `index` (0..4), which is bit 7 - index of the status register.
int32_t GetLptStatusLine(int32_t index);
int32_t GetLptStatusLine(PortIo& io, int32_t index);
