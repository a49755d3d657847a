#pragma once

// A decorator over any port that records every change of the bus lines the program makes - CE, CL
// and DI as driven, DO as sampled - with time stamps, as a Value Change Dump that logic-analyser
// software (PulseView, GTKWave, sigrok-cli) opens. One time unit is one microsecond. The file is
// flushed at the end of every transfer, so it stays readable if the program is killed. Into a FIFO,
// the trace begins when a reader comes; a trace that cannot be written stops with one report, and
// the port goes on untraced.
// It hands each transfer on whole and watches it reach the lines (LineWatch): a port driven access by
// access shows each change as it is made; an adapter that puts the transfer out as one paced buffer
// shows them at their places in that buffer, counted from the start of the transfer.

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "bus/lpt_port.h"
#include "ports/trace_file.h"

class TracePort final : public PortIo, private LineWatch {
public:
    using Clock = std::function<std::chrono::nanoseconds()>;

    // Opens (creates or truncates) the file, or a FIFO without waiting for its reader; on failure
    // `error` is set and the port is null. A file stops at `maxBytes`.
    static std::unique_ptr<TracePort> Create(PortIo& inner, const std::string& path, std::string& error,
                                             Clock clock = {}, uint64_t maxBytes = TraceFile::NoLimit);
    ~TracePort() override;

    TraceFile& File() { return *file_; }

    uint16_t Read(uint16_t address) override;
    void Write(uint16_t address, uint8_t value) override;
    void RunScript(const BusScript& script, const BusLines& lines, const Delay& delay,
                   const SampleSink& onSample, LineWatch* watch) override;

private:
    TracePort(PortIo& inner, std::unique_ptr<TraceFile> file, Clock clock);
    void Begin();
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Driven(uint8_t data, std::optional<std::chrono::nanoseconds> paced) override;
    void Sampled(uint16_t status, std::optional<std::chrono::nanoseconds> paced) override;
    uint64_t Stamp(std::chrono::nanoseconds at);
    void Record(int signal, bool level, std::optional<std::chrono::nanoseconds> paced, std::optional<uint64_t>& stamp);

    PortIo& inner_;
    std::unique_ptr<TraceFile> file_;
    Clock clock_;
    std::chrono::nanoseconds start_{};
    std::chrono::nanoseconds transferStart_{};  // where the paced times of a buffered transfer count from
    uint64_t lastStamp_ = 0;
    bool anyStamp_ = false;
    BusLines lines_{0, 1, 2, 1};  // the wiring of the last transfer, the program's default before the first
    int levels_[4] = {-1, -1, -1, -1};  // CE, CL, DI, DO; -1 unknown
};
