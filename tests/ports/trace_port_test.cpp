#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <vector>
#include <sstream>
#include <string>

#include "bus/serial_bus.h"
#include "ports/trace.h"
#include "ports/trace_file.h"
#include "support/recording_port.h"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The body of the dump after its definitions.
std::string Changes(const std::string& vcd) {
    const std::string end = "$enddefinitions $end\n";
    return vcd.substr(vcd.find(end) + end.size());
}

struct TraceFixture {
    std::string path = ::testing::TempDir() + "lptsynth-trace-test.vcd";
    RecordingPort port;
    std::chrono::nanoseconds now{5s};
    std::unique_ptr<TracePort> trace;

    TraceFixture() {
        std::string error;
        trace = TracePort::Create(port, path, error, [this] { return now; });
        EXPECT_NE(trace, nullptr) << error;
    }
};

TEST(TracePort, DeclaresTheFourSignalsInMicroseconds) {
    TraceFixture fx;
    const std::string vcd = ReadFile(fx.path);
    EXPECT_THAT(vcd, HasSubstr("$timescale 1 us $end"));
    for (const char* name : {" CE $end", " CL $end", " DI $end", " DO $end"}) {
        EXPECT_THAT(vcd, HasSubstr(name));
    }
    EXPECT_EQ(Changes(vcd), "");
}

TEST(TracePort, RecordsEachLineChangeOfATransferWithItsTimeAndFlushesAtItsEnd) {
    TraceFixture fx;
    fx.port.data = 0x02;  // idle
    fx.port.status = 0x00;
    struct ClockedBus : SerialBus {
        ClockedBus(PortIo& port, std::chrono::nanoseconds& now) : SerialBus(port, {0, 1, 2, 1}, 0), now_(now) {}
        void BusDelay() override { now_ += 20us; }
        std::chrono::nanoseconds& now_;
    } bus(*fx.trace, fx.now);
    BusScript script;
    script.Set(BusStep::Ce, 1);
    script.Delay();
    script.WriteBit(1);
    script.ReadBit();
    bus.Run(script);
    // The first write shows all three lines; later ones only what changed; DO as sampled.
    EXPECT_EQ(Changes(ReadFile(fx.path)),
              "#0\n1c\n1l\n0d\n"
              "#20\n0l\n"
              "#40\n1d\n"
              "#60\n1l\n"
              "#80\n0l\n"
              "#100\n0o\n"
              "#101\n1l\n")
        << "a sample and a change in the same microsecond stay in order";
}

TEST(TracePort, ChangesWithinOneMicrosecondComeOutStrictlyInOrder) {
    TraceFixture fx;
    BusScript script;
    script.Set(BusStep::Ce, 1);
    script.Set(BusStep::Cl, 1);
    script.Set(BusStep::Cl, 0);
    ScopedPortIo installed(*fx.trace);
    SerialBus(InstalledPortIo(), BusLines{0, 1, 2, 1}, 0).Run(script);
    EXPECT_EQ(Changes(ReadFile(fx.path)), "#0\n1c\n0l\n0d\n#1\n1l\n#2\n0l\n");
}

TEST(TracePort, FollowsTheWiringOfEachTransfer) {
    TraceFixture fx;
    ScopedPortIo installed(*fx.trace);
    BusScript script;
    script.Set(BusStep::Di, 1);
    SerialBus(InstalledPortIo(), BusLines{7, 6, 5, 0}, 0).Run(script);
    EXPECT_EQ(Changes(ReadFile(fx.path)), "#0\n0c\n0l\n1d\n");
    EXPECT_EQ(fx.port.data, 0x20);
}

// An adapter that puts a transfer out as one buffer, three microseconds a step: a setting or a delay
// is a step, a sample is read as the next step goes out. It tells the watch, as FtdiPort does.
class PacedPort final : public PortIo {
public:
    uint16_t Read(uint16_t address) override { return address == LptDataPort ? data : 0x00; }
    void Write(uint16_t address, uint8_t value) override {
        if (address == LptDataPort) {
            data = value;
        }
    }
    void RunScript(const BusScript& script, const BusLines& lines, const Delay& /*delay*/,
                   const SampleSink& onSample, LineWatch* watch) override {
        ++runs;
        std::chrono::nanoseconds at{0};
        for (const BusStep& step : script.Steps()) {
            if (step.kind == BusStep::Sample) {
                watch->Sampled(0x00, at);
                onSample(0);
                continue;
            }
            if (step.kind == BusStep::Set) {
                const auto mask = static_cast<uint8_t>(1u << lines.DataBit(step.line));
                data = static_cast<uint8_t>(step.level != 0 ? data | mask : data & ~mask);
            }
            watch->Driven(data, at);
            at += 3us;
        }
    }
    uint8_t data = 0x02;
    int runs = 0;
};

TEST(TracePort, HandsATransferWholeToABufferedPortAndRecordsItsPacedTimes) {
    const std::string path = ::testing::TempDir() + "lptsynth-paced-trace.vcd";
    PacedPort port;
    std::chrono::nanoseconds now{5s};
    std::string error;
    auto trace = TracePort::Create(port, path, error, [&] { return now; });
    ASSERT_NE(trace, nullptr) << error;
    ScopedPortIo installed(*trace);
    BusScript script;
    script.Set(BusStep::Ce, 1);
    script.Delay();
    script.WriteBit(1);
    script.ReadBit();
    int delays = 0;
    struct CountingBus : SerialBus {
        explicit CountingBus(int& n) : SerialBus(InstalledPortIo(), {0, 1, 2, 1}, 0), n_(n) {}
        void BusDelay() override { ++n_; }
        int& n_;
    } bus(delays);
    bus.Run(script, [](int32_t) {});
    bus.Run(script, [](int32_t) {});  // the clock stands still: the second transfer follows the first
    EXPECT_EQ(port.runs, 2);
    EXPECT_EQ(delays, 0) << "the port's pacing is the delay";
    EXPECT_EQ(Changes(ReadFile(path)),
              "#0\n1c\n1l\n0d\n"
              "#6\n0l\n"
              "#12\n1d\n"
              "#18\n1l\n"
              "#24\n0l\n"
              "#30\n0o\n"
              "#31\n1l\n"
              // The second run counts from a microsecond after the last stamp; CE and DI stay high.
              "#38\n0l\n"
              "#50\n1l\n"
              "#56\n0l\n"
              "#62\n1l\n");
}

TEST(TracePort, AFileThatCannotBeCreatedIsRefusedWithTheReason) {
    RecordingPort port;
    std::string error;
    EXPECT_EQ(TracePort::Create(port, "/nonexistent-dir/trace.vcd", error), nullptr);
    EXPECT_THAT(error, HasSubstr("No such file"));
}

// Faults of the trace's file: none ever waits, none ends the program, each is told once.
class TraceFaults : public ::testing::Test {
protected:
    void SetUp() override {
        previousPipe_ = std::signal(SIGPIPE, SIG_IGN);  // as the program runs
        fifo_ = ::testing::TempDir() + "lptsynth-trace-test.fifo";
        ::unlink(fifo_.c_str());
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    }
    void TearDown() override {
        ::unlink(fifo_.c_str());
        std::signal(SIGPIPE, previousPipe_);
    }

    std::unique_ptr<TracePort> Trace(const std::string& path, uint64_t maxBytes = TraceFile::NoLimit) {
        std::string error;
        auto trace = TracePort::Create(port, path, error, {}, maxBytes);
        EXPECT_NE(trace, nullptr) << error;
        if (trace) {
            trace->File().OnStop([this](const TraceFile::Stopped& stopped) { stops.push_back(stopped); });
        }
        return trace;
    }

    void Transfer(PortIo& traced) {
        BusScript script;
        script.WriteBit(1);
        script.WriteBit(0);
        SerialBus(traced, {0, 1, 2, 1}, 0).Run(script);
    }

    RecordingPort port;
    std::string fifo_;
    std::vector<TraceFile::Stopped> stops;

private:
    void (*previousPipe_)(int) = nullptr;
};

TEST_F(TraceFaults, AFifoWithoutAReaderIsWaitedForWithoutBlockingAndBeginsWhenOneComes) {
    auto trace = Trace(fifo_);  // returns at once: no reader yet
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->File().GetState(), TraceFile::State::Waiting);
    Transfer(*trace);  // goes on untraced
    const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Transfer(*trace);
    EXPECT_EQ(trace->File().GetState(), TraceFile::State::Open);
    char text[4096] = {};
    const ssize_t n = ::read(reader, text, sizeof text - 1);
    ASSERT_GT(n, 0);
    const std::string vcd(text, static_cast<std::size_t>(n));
    EXPECT_THAT(vcd, StartsWith("$date "));
    EXPECT_THAT(Changes(vcd), ::testing::ContainsRegex("^#[0-9]+\n0c\n0l\n0d\n")) << "the first change shows every line";
    ::close(reader);
    EXPECT_TRUE(stops.empty());
}

TEST_F(TraceFaults, AReaderThatGoesAwayStopsTheTraceOnceAndTheBusGoesOn) {
    const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    auto trace = Trace(fifo_);
    ASSERT_NE(trace, nullptr);
    Transfer(*trace);
    ::close(reader);
    const auto accesses = port.accesses.size();
    Transfer(*trace);  // EPIPE, not SIGPIPE
    Transfer(*trace);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops.front().why, TraceFile::Stopped::Why::ReaderGone);
    EXPECT_EQ(trace->File().GetState(), TraceFile::State::Stopped);
    EXPECT_GT(port.accesses.size(), accesses) << "the port is driven as before";
}

TEST_F(TraceFaults, AFullDiskStopsTheTraceWithTheReasonAtTheFirstWrite) {
    auto trace = Trace("/dev/full");
    ASSERT_NE(trace, nullptr);
    Transfer(*trace);
    ASSERT_EQ(stops.size(), 1u) << "told once, also when it stopped before anyone listened";
    EXPECT_EQ(stops.front().why, TraceFile::Stopped::Why::WriteFailed);
    EXPECT_EQ(stops.front().error, ENOSPC);
}

TEST_F(TraceFaults, AFileStopsOnceAtItsSizeLimitKeepingWholeLinesAndTheBusGoesOn) {
    const std::string path = ::testing::TempDir() + "lptsynth-trace-limit.vcd";
    // A frame's worth of bits, so that a transfer writes far more than one line.
    auto frame = [](PortIo& traced) {
        BusScript script;
        for (int bit = 0; bit < 24; ++bit) {
            script.WriteBit(bit % 3 == 0 ? 1 : 0);
        }
        SerialBus(traced, {0, 1, 2, 1}, 0).Run(script);
    };
    std::string header;
    {
        auto unlimited = Trace(path);
        ASSERT_NE(unlimited, nullptr);
        header = ReadFile(path);
        frame(*unlimited);
    }
    const std::size_t firstTransfer = ReadFile(path).size() - header.size();
    ASSERT_GT(firstTransfer, 200u);

    // Room for the header and a few transfers (later ones write only the lines that change).
    const uint64_t limit = header.size() + firstTransfer * 5 / 2;
    auto trace = Trace(path, limit);
    ASSERT_NE(trace, nullptr);
    int transfers = 0;
    while (stops.empty() && transfers < 100) {
        frame(*trace);
        ++transfers;
    }
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_GE(transfers, 2) << "the first transfers fit";
    EXPECT_EQ(stops.front().why, TraceFile::Stopped::Why::SizeLimit);
    EXPECT_EQ(trace->File().GetState(), TraceFile::State::Stopped);
    const std::string vcd = ReadFile(path);
    EXPECT_LE(vcd.size(), limit);
    EXPECT_LT(limit - vcd.size(), 32u) << "the lines that fitted of the last transfer are written, up to the last";
    EXPECT_EQ(vcd.back(), '\n') << "no line is cut";

    const auto accesses = port.accesses.size();
    frame(*trace);
    EXPECT_EQ(ReadFile(path), vcd);
    EXPECT_EQ(stops.size(), 1u) << "told once";
    EXPECT_GT(port.accesses.size(), accesses) << "the port is driven as before";
    ::unlink(path.c_str());
}

TEST_F(TraceFaults, AFifoHasNoSizeLimit) {
    const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    auto trace = Trace(fifo_, 10);
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->File().MaxBytes(), TraceFile::NoLimit);
    Transfer(*trace);
    char text[4096] = {};
    EXPECT_GT(::read(reader, text, sizeof text), 10);
    EXPECT_TRUE(stops.empty());
    ::close(reader);
}

}  // namespace
