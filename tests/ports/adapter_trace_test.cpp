// --trace over the adapters, as the program stacks it: the trace over the connection over the backend.
// sigrok-cli finds the two control words of one send in either trace; over the FTDI adapter the
// changes carry the times of its paced buffer although the whole transfer went out at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ports/ftdi/ftdi_port.h"
#include "ports/gpio/gpio_port.h"
#include "ports/connection.h"
#include "ports/trace.h"
#include "lc72131/transfer.h"
#include "support/fake_ftdi_link.h"
#include "support/fake_gpio_kernel.h"
#include "support/hosted_chip.h"
#include "support/sigrok_words.h"
#include "support/test_data.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Time stamps of the dump, in order.
std::vector<uint64_t> Stamps(const std::string& path) {
    std::ifstream in(path);
    std::vector<uint64_t> stamps;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') {
            stamps.push_back(std::stoull(line.substr(1)));
        }
    }
    return stamps;
}

void Transfers(PortIo& port, std::chrono::nanoseconds& clock, bool readStatus) {
    ScopedPortIo installed(port);
    ClockedBus bus(InstalledPortIo(), DefaultWiring, clock, 1us);
    bus.Run(IdleLevels());
    lc72131::WriteFrames(bus, StartUpIn1, StartUpIn2);
    if (readStatus) {
        lc72131::ReadFrame(bus);
    }
}

// The LC72131 on a fake FTDI adapter's pins in the default map.
struct ChipOnFtdi {
    FakeFtdiAdapter adapter;
    HostedChip hosted;
    std::unique_ptr<PortConnection> connection;

    ChipOnFtdi() {
        adapter.stepped = [this](uint8_t pins) {
            hosted.now += FtdiPort::MinStep;
            hosted.Drive((pins & 1u) != 0, (pins & 2u) != 0, (pins & 4u) != 0);
        };
        adapter.inputs = [this] { return static_cast<uint8_t>(hosted.Do() ? 0xFF : 0xF7); };
        hosted.chip.SetIoPinInput(1, false);
        FtdiPort::OpenResult opened = FtdiPort::Open(LinkTo(adapter), "", FtdiPort::DefaultMap());
        EXPECT_NE(opened.port, nullptr);
        connection = std::make_unique<PortConnection>("FTDI FT232R A12345", std::move(opened.port));
    }

    // A trace over the connection whose clock stands still: its stamps come from the pacing alone.
    void Trace(const std::string& path, bool readStatus) {
        std::string error;
        const std::chrono::nanoseconds still{5s};
        auto trace = TracePort::Create(*connection, path, error, [still] { return still; });
        ASSERT_NE(trace, nullptr) << error;
        Transfers(*trace, hosted.now, readStatus);
    }
};

TEST(AdapterTrace, OverTheFtdiAdapterSigrokFindsBothWordsOfASend) {
    const std::string path = ::testing::TempDir() + "lptsynth-ftdi-send.vcd";
    ChipOnFtdi fx;
    fx.Trace(path, false);
    EXPECT_EQ(fx.hosted.chip.In1(), StartUpIn1);
    EXPECT_THAT(SigrokWords(path), ElementsAre("4A03E8", "132200"));
}

TEST(AdapterTrace, OverTheFtdiAdapterEveryChangeAndSampleIsStampedByThePacing) {
    const std::string path = ::testing::TempDir() + "lptsynth-ftdi-trace.vcd";
    ChipOnFtdi fx;
    fx.Trace(path, true);
    EXPECT_EQ(fx.adapter.exchanges.size(), 3u) << "idle levels, send, status read: a round trip each";

    const std::vector<uint64_t> stamps = Stamps(path);
    ASSERT_GT(stamps.size(), 200u);
    for (std::size_t i = 1; i < stamps.size(); ++i) {
        ASSERT_GT(stamps[i], stamps[i - 1]) << i;
    }
    // Idle levels, send and read are 3 + 393 + 152 steps of at least 2 us; the last one changes nothing.
    EXPECT_GE(stamps.back() - stamps.front(), 2u * (3u + 393u + 150u));
    std::ifstream in(path);
    const std::string vcd((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(vcd.find("\n0o\n"), std::string::npos) << "DO as sampled";
}

TEST(AdapterTrace, OverAGpioChipSigrokFindsBothWordsOfASend) {
    const std::string path = ::testing::TempDir() + "lptsynth-gpio-send.vcd";
    FakeGpioKernel kernel;
    HostedChip hosted;
    kernel.changed = [&] { hosted.Drive(kernel.levels[17], kernel.levels[27], kernel.levels[22]); };
    kernel.input = [&](uint32_t line) { return line == 23 ? hosted.Do() : true; };
    GpioPort::OpenResult opened = GpioPort::Open(kernel, kernel.path, PiMap());
    ASSERT_NE(opened.port, nullptr);
    PortConnection connection("gpio:/dev/gpiochip0", std::move(opened.port));
    {
        std::string error;
        auto trace = TracePort::Create(connection, path, error, [&] { return hosted.now; });
        ASSERT_NE(trace, nullptr) << error;
        Transfers(*trace, hosted.now, false);
    }
    EXPECT_EQ(hosted.chip.In2(), StartUpIn2);
    EXPECT_THAT(SigrokWords(path), ElementsAre("4A03E8", "132200"));
}

}  // namespace
