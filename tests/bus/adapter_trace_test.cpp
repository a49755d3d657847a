// --trace over the adapters, as the program stacks it: the trace over the connection over the backend.
// sigrok-cli finds the two control words of one send in either trace; over the FTDI adapter the
// changes carry the times of its paced buffer although the whole transfer went out at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bus/ftdi_port.h"
#include "bus/gpio_port.h"
#include "bus/port_connection.h"
#include "bus/trace_port.h"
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

void SendStartUpFrames(PortIo& port, std::chrono::nanoseconds& clock) {
    ScopedPortIo installed(port);
    ClockedBus bus(DefaultWiring, clock, 1us);
    BusScript idle;
    idle.Set(BusStep::Ce, 0);
    idle.Set(BusStep::Cl, 1);
    idle.Set(BusStep::Di, 0);
    bus.Run(idle);
    lc72131::WriteFrames(bus, StartUpIn1, StartUpIn2);
    lc72131::ReadFrame(bus);
}

TEST(AdapterTrace, OverTheFtdiAdapterTheChangesArePacedAndSigrokFindsBothWords) {
    const std::string path = ::testing::TempDir() + "lptsynth-ftdi-trace.vcd";
    FakeFtdiAdapter adapter;
    HostedChip hosted;
    adapter.stepped = [&](uint8_t pins) {
        hosted.now += FtdiPort::MinStep;
        hosted.Drive((pins & 1u) != 0, (pins & 2u) != 0, (pins & 4u) != 0);
    };
    adapter.inputs = [&] { return static_cast<uint8_t>(hosted.Do() ? 0xFF : 0xF7); };
    FtdiPort::OpenResult opened = FtdiPort::Open(LinkTo(adapter), "", FtdiPort::DefaultMap());
    ASSERT_NE(opened.port, nullptr);
    PortConnection connection("FTDI FT232R A12345", std::move(opened.port));
    {
        std::string error;
        std::chrono::nanoseconds traceClock{5s};  // stands still: the stamps come from the pacing alone
        auto trace = TracePort::Create(connection, path, error, [&] { return traceClock; });
        ASSERT_NE(trace, nullptr) << error;
        SendStartUpFrames(*trace, hosted.now);
    }
    EXPECT_EQ(adapter.exchanges.size(), 3u) << "idle levels, send, status read: a round trip each";
    EXPECT_EQ(hosted.chip.In1(), StartUpIn1);

    const std::vector<uint64_t> stamps = Stamps(path);
    ASSERT_GT(stamps.size(), 300u);
    for (std::size_t i = 1; i < stamps.size(); ++i) {
        ASSERT_GT(stamps[i], stamps[i - 1]) << i;
    }
    // Idle levels, send and read are some 550 steps of at least 2 us.
    EXPECT_GE(stamps.back() - stamps.front(), 2u * 500u);
    EXPECT_THAT(SigrokWords(path), ElementsAre("4A03E8", "132200"));
}

TEST(AdapterTrace, OverAGpioChipSigrokFindsBothWords) {
    const std::string path = ::testing::TempDir() + "lptsynth-gpio-trace.vcd";
    FakeGpioKernel kernel;
    HostedChip hosted;
    kernel.changed = [&] { hosted.Drive(kernel.levels[17], kernel.levels[27], kernel.levels[22]); };
    kernel.input = [&](uint32_t line) { return line == 23 ? hosted.Do() : true; };
    LineMap map;
    map.data[0] = 17;
    map.data[1] = 27;
    map.data[2] = 22;
    map.status[1] = 23;
    GpioPort::OpenResult opened = GpioPort::Open(kernel, kernel.path, map);
    ASSERT_NE(opened.port, nullptr);
    PortConnection connection("gpio:/dev/gpiochip0", std::move(opened.port));
    {
        std::string error;
        auto trace = TracePort::Create(connection, path, error, [&] { return hosted.now; });
        ASSERT_NE(trace, nullptr) << error;
        SendStartUpFrames(*trace, hosted.now);
    }
    EXPECT_EQ(hosted.chip.In2(), StartUpIn2);
    EXPECT_THAT(SigrokWords(path), ElementsAre("4A03E8", "132200"));
}

}  // namespace
