#include "ports/trace.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>

namespace {

enum Signal { Ce, Cl, Di, Do };
constexpr char Ids[4] = {'c', 'l', 'd', 'o'};
constexpr const char* Names[4] = {"CE", "CL", "DI", "DO"};

std::chrono::nanoseconds SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

std::unique_ptr<TracePort> TracePort::Create(PortIo& inner, const std::string& path, std::string& error, Clock clock,
                                             uint64_t maxBytes) {
    std::unique_ptr<TraceFile> file = TraceFile::Open(path, error, maxBytes);
    if (!file) {
        return nullptr;
    }
    return std::unique_ptr<TracePort>(new TracePort(inner, std::move(file), clock ? std::move(clock) : Clock(SteadyNow)));
}

TracePort::TracePort(PortIo& inner, std::unique_ptr<TraceFile> file, Clock clock)
    : inner_(inner), file_(std::move(file)), clock_(std::move(clock)), start_(clock_()) {
    if (file_->GetState() == TraceFile::State::Open) {
        Begin();
    }
}

TracePort::~TracePort() = default;

void TracePort::Print(const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    file_->Append(std::string_view(text, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1))));
}

// The header, and time and levels from here on: the first change shows every line.
void TracePort::Begin() {
    start_ = clock_();
    anyStamp_ = false;
    lastStamp_ = 0;
    std::fill(std::begin(levels_), std::end(levels_), -1);
    const std::time_t now = std::time(nullptr);
    char date[64] = "";
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    Print("$date %s $end\n$version lptsynth bus trace $end\n$timescale 1 us $end\n", date);
    Print("$scope module lptsynth $end\n");
    for (int s = 0; s < 4; ++s) {
        Print("$var wire 1 %c %s $end\n", Ids[s], Names[s]);
    }
    Print("$upscope $end\n$enddefinitions $end\n");
    file_->Flush();
}

// Microseconds since the trace began, strictly rising: two changes within one microsecond still
// come out in order, one unit apart, so that no clock edge is lost.
uint64_t TracePort::Stamp(std::chrono::nanoseconds at) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(at - start_).count();
    auto stamp = static_cast<uint64_t>(elapsed < 0 ? 0 : elapsed);
    if (anyStamp_ && stamp <= lastStamp_) {
        stamp = lastStamp_ + 1;
    }
    return stamp;
}

// All changes of one register value share one time stamp.
void TracePort::Record(int signal, bool level, std::optional<std::chrono::nanoseconds> paced,
                       std::optional<uint64_t>& stamp) {
    const int value = level ? 1 : 0;
    if (levels_[signal] == value) {
        return;
    }
    if (!stamp) {
        stamp = Stamp(paced ? transferStart_ + *paced : clock_());
        Print("#%llu\n", static_cast<unsigned long long>(*stamp));
        lastStamp_ = *stamp;
        anyStamp_ = true;
    }
    Print("%d%c\n", value, Ids[signal]);
    levels_[signal] = value;
}

void TracePort::Driven(uint8_t data, std::optional<std::chrono::nanoseconds> paced) {
    const int bits[3] = {lines_.ce, lines_.cl, lines_.di};
    std::optional<uint64_t> stamp;
    for (int s = Ce; s <= Di; ++s) {
        Record(s, ((data >> bits[s]) & 1u) != 0, paced, stamp);
    }
}

void TracePort::Sampled(uint16_t status, std::optional<std::chrono::nanoseconds> paced) {
    std::optional<uint64_t> stamp;
    Record(Do, ((status >> (7 - lines_.doIndex)) & 1u) != 0, paced, stamp);
}

uint16_t TracePort::Read(uint16_t address) {
    const uint16_t value = inner_.Read(address);
    if (address == LptStatusPort) {
        Sampled(value, std::nullopt);
    }
    return value;
}

void TracePort::Write(uint16_t address, uint8_t value) {
    inner_.Write(address, value);
    if (address == LptDataPort) {
        Driven(value, std::nullopt);
    }
}

// The inner port runs the transfer its own way; whatever reaches the lines comes back through the watch.
void TracePort::RunScript(const BusScript& script, const BusLines& lines, const Delay& delay,
                          const SampleSink& onSample, LineWatch* /*outer*/) {
    if (file_->TryOpen()) {
        Begin();  // a FIFO's reader has come
    }
    lines_ = lines;
    transferStart_ = clock_();
    if (anyStamp_) {
        // A buffered transfer's paced times begin after everything already in the trace.
        transferStart_ = std::max(transferStart_, start_ + std::chrono::microseconds(static_cast<int64_t>(lastStamp_) + 1));
    }
    inner_.RunScript(script, lines, delay, onSample, this);
    file_->Flush();
}
