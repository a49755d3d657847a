// The FTDI backend against a fake adapter: how it starts bit-bang, the byte streams of the start-up
// idle levels, a send and a status read with their USB round trips, the pin map, the start-up warnings
// with their cures, and a failure while running.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ports/ftdi/ftdi_port.h"
#include "ports/connection.h"
#include "lc72131/transfer.h"
#include "support/bus_trace.h"
#include "support/fake_ftdi_link.h"
#include "support/hosted_chip.h"
#include "support/test_data.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t DoPin = 3;  // CTS on an FT232R board

struct FtdiFixture {
    FakeFtdiAdapter adapter;
    std::unique_ptr<FtdiPort> port;

    FtdiPort::OpenResult Open(const LineMap& map = FtdiPort::DefaultMap()) {
        return FtdiPort::Open(LinkTo(adapter), "A12345", map);
    }
    void OpenPort(const LineMap& map = FtdiPort::DefaultMap()) {
        FtdiPort::OpenResult opened = Open(map);
        ASSERT_NE(opened.port, nullptr) << opened.failedStep;
        port = std::move(opened.port);
    }
    // Runs the transfer on the port with the default wiring and counts the delays it waited itself.
    std::vector<int32_t> Run(const BusScript& script, int* delays = nullptr) {
        std::vector<int32_t> samples;
        const auto countDelay = [delays] {
            if (delays != nullptr) {
                ++*delays;
            }
        };
        port->RunScript(script, DefaultWiring, countDelay, [&](int32_t level) { samples.push_back(level); }, nullptr);
        return samples;
    }
};

// The steps a parallel port would go through for the same transfer: one per register write and one
// per delay, each holding the register's value, from the default access-by-access run.
Bytes ParallelPortSteps(const BusScript& script, uint16_t dataBefore) {
    RecordingPort port;
    port.data = dataBefore;
    ScopedPortIo installed(port);
    bus_trace::DelayMarkingBus bus(DefaultWiring, port);
    bus.Run(script);
    Bytes steps;
    std::size_t mark = 0;
    uint8_t held = static_cast<uint8_t>(dataBefore);
    for (std::size_t i = 0; i <= port.accesses.size(); ++i) {
        for (; mark < bus.marks.size() && bus.marks[mark] == i; ++mark) {
            steps.push_back(held);
        }
        if (i < port.accesses.size() && port.accesses[i].write) {
            held = static_cast<uint8_t>(port.accesses[i].value);
            steps.push_back(held);
        }
    }
    return steps;
}

TEST(FtdiPort, StartsSynchronousBitBangOnTheMappedPinsWithTheDataRegisterAsThePinsAre) {
    FtdiFixture fx;
    fx.adapter.pins = 0x02;
    fx.OpenPort();
    EXPECT_EQ(fx.adapter.serialAsked, "A12345");
    EXPECT_EQ(fx.adapter.outputs, 0x07) << "CE, CL and DI on TXD, RXD and RTS are outputs; CTS reads DO";
    EXPECT_EQ(fx.adapter.baudRate, FtdiPort::BitBangBaud);
    EXPECT_EQ(fx.port->Read(LptDataPort), 0x02);
    EXPECT_TRUE(fx.adapter.exchanges.empty()) << "nothing put out before the first transfer";
    EXPECT_EQ(FtdiPort::Description(fx.adapter.found), "FTDI FT232R A12345");
}

TEST(FtdiPort, EachStepLastsAtLeastTwoMicroseconds) {
    EXPECT_GE(FtdiPort::MinStep, 2us);
    // libftdi asks for four times the rate; the adapter clocks bytes at up to sixteen times that.
    EXPECT_LE(64.0 * FtdiPort::BitBangBaud * std::chrono::duration<double>(2us).count(), 1.0);
}

TEST(FtdiPort, TheStartUpIdleLevelsGoOutAsThreeStepsInOneRoundTrip) {
    FtdiFixture fx;
    fx.OpenPort();
    int delays = 0;
    fx.Run(IdleLevels(), &delays);
    ASSERT_EQ(fx.adapter.exchanges.size(), 1u);
    EXPECT_EQ(fx.adapter.exchanges[0], (Bytes{0x00, 0x02, 0x02}));
    EXPECT_EQ(delays, 0);
}

TEST(FtdiPort, ASendOfBothFramesIsOneRoundTripOfTheParallelPortsStepsWithoutWaitingADelay) {
    FtdiFixture fx;
    fx.OpenPort();
    fx.Run(IdleLevels());
    fx.adapter.exchanges.clear();
    const BusScript send = lc72131::WriteScript(StartUpIn1, StartUpIn2);
    int delays = 0;
    fx.Run(send, &delays);

    ASSERT_EQ(fx.adapter.exchanges.size(), 1u);
    const Bytes& sent = fx.adapter.exchanges[0];
    EXPECT_EQ(sent.size(), 197u + 196u) << "a step per setting and per delay";
    // CE low; then address 0x28 from its lowest bit: 0, 0, 0, 1 ... each bit CL low, DI, CL high.
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 26),
              (Bytes{0x02, 0x02,                                 // CE0 d
                     0x00, 0x00, 0x00, 0x00, 0x02, 0x02,        // 0
                     0x00, 0x00, 0x00, 0x00, 0x02, 0x02,        // 0
                     0x00, 0x00, 0x00, 0x00, 0x02, 0x02,        // 0
                     0x00, 0x00, 0x04, 0x04, 0x06, 0x06}));     // 1
    EXPECT_EQ(sent, ParallelPortSteps(send, 0x02));
    EXPECT_EQ(delays, 0) << "the pacing is the delay: no CPU spinning while the buffer waits";
}

TEST(FtdiPort, TheStartUpFramesReachAChipOnThePinsWithinItsTiming) {
    FtdiFixture fx;
    HostedChip hosted;
    fx.adapter.stepped = [&](uint8_t pins) {
        hosted.now += FtdiPort::MinStep;
        hosted.Drive((pins & 1u) != 0, (pins & 2u) != 0, (pins & 4u) != 0);
    };
    fx.OpenPort();
    fx.Run(IdleLevels());
    fx.Run(lc72131::WriteScript(StartUpIn1, StartUpIn2));
    EXPECT_EQ(hosted.chip.In1(), StartUpIn1);
    EXPECT_EQ(hosted.chip.In2(), StartUpIn2);
    EXPECT_THAT(hosted.chip.ProtocolErrors(), ::testing::IsEmpty());
}

TEST(FtdiPort, AStatusReadIsOneRoundTripAndHandsOnEverySampleInOrderAsOnTheSimulatedPort) {
    // The reference: the same frames and the same read on the simulated chip itself.
    HostedChip reference;
    reference.chip.SetIoPinInput(1, false);
    std::vector<int32_t> expected;
    {
        ScopedPortIo installed(reference.chip);
        ClockedBus bus(InstalledPortIo(), DefaultWiring, reference.now, FtdiPort::MinStep);
        bus.Run(IdleLevels());
        lc72131::WriteFrames(bus, StartUpIn1, StartUpIn2);
        bus.Run(lc72131::ReadScript(true), [&](int32_t level) { expected.push_back(level); });
    }

    FtdiFixture fx;
    HostedChip hosted;
    hosted.chip.SetIoPinInput(1, false);
    fx.adapter.stepped = [&](uint8_t pins) {
        hosted.now += FtdiPort::MinStep;
        hosted.Drive((pins & 1u) != 0, (pins & 2u) != 0, (pins & 4u) != 0);
    };
    fx.adapter.inputs = [&] { return static_cast<uint8_t>(hosted.Do() ? 0xFF : ~(1u << DoPin)); };
    fx.OpenPort();
    fx.Run(IdleLevels());
    fx.Run(lc72131::WriteScript(StartUpIn1, StartUpIn2));
    fx.adapter.exchanges.clear();
    int delays = 0;
    const std::vector<int32_t> samples = fx.Run(lc72131::ReadScript(true), &delays);

    EXPECT_EQ(fx.adapter.exchanges.size(), 1u);
    EXPECT_EQ(fx.adapter.exchanges[0].size(), 76u + 75u + 1u) << "the last sample is read with one more step";
    ASSERT_EQ(samples.size(), 25u);
    EXPECT_EQ(samples, expected);
    EXPECT_NE(std::count(samples.begin(), samples.end(), 0), 0) << "the frame tells the chip apart from ones";
    EXPECT_EQ(delays, 0);
}

TEST(FtdiPort, WritesWaitForTheNextStatusReadWhichPutsThemOutAndSamplesAfterThem) {
    FtdiFixture fx;
    fx.adapter.inputs = [&] { return static_cast<uint8_t>(fx.adapter.pins == 0x05 ? ~(1u << DoPin) : 0xFF); };
    fx.OpenPort();
    const int before = fx.adapter.RoundTrips();
    fx.port->Write(LptDataPort, 0x01);
    fx.port->Write(LptDataPort, 0x05);
    EXPECT_EQ(fx.port->Read(LptDataPort), 0x05);
    EXPECT_EQ(fx.adapter.RoundTrips(), before) << "nothing has gone out yet";
    EXPECT_EQ(fx.port->Read(LptStatusPort), 0xBF) << "ACK low, read after both writes";
    EXPECT_EQ(fx.adapter.RoundTrips(), before + 1);
    EXPECT_EQ(fx.adapter.exchanges.back(), (Bytes{0x01, 0x05, 0x05}));
}

TEST(FtdiPort, TheMapPlacesEachPortLineOnItsPinAndUnmappedStatusLinesReadOne) {
    LineMap map;  // CE on D4, CL on D5, DI on D6; DO on D7 (ack), busy on D0
    map.data[0] = 4;
    map.data[1] = 5;
    map.data[2] = 6;
    map.status[1] = 7;
    map.status[0] = 0;
    const struct {
        uint8_t inputs;
        uint16_t status;
    } cases[] = {
        {0xFF, 0xFF},
        {0x7F, 0xBF},  // D7 low: ack, status bit 6
        {0xFE, 0x7F},  // D0 low: busy, status bit 7
        {0x00, 0x3F},  // pe, slct and error are not mapped: they read 1
    };
    for (const auto& c : cases) {
        FtdiFixture fx;
        fx.adapter.inputs = [&] { return c.inputs; };
        fx.OpenPort(map);
        EXPECT_EQ(fx.adapter.outputs, 0x70);
        fx.port->Write(LptDataPort, 0x0D);  // CE and DI high, D3 goes nowhere
        EXPECT_EQ(fx.port->Read(LptStatusPort), c.status) << int(c.inputs);
        EXPECT_EQ(fx.adapter.exchanges.back(), (Bytes{0x50, 0x50}));
    }
}

TEST(FtdiPort, AFailureWhileRunningIsReportedOnceAndTheSamplesReadAsNotConnected) {
    FtdiFixture fx;
    fx.OpenPort();
    fx.adapter.exchangeError = ENODEV;  // unplugged
    int lost = 0;
    PortConnection connection("FTDI FT232R A12345", std::move(fx.port));
    connection.SetListener([&](PortConnection::Event event) { lost += event == PortConnection::Event::Lost ? 1 : 0; });
    ScopedPortIo installed(connection);
    std::vector<int32_t> samples;
    SerialBus bus(InstalledPortIo(), DefaultWiring, 0);
    bus.Run(lc72131::ReadScript(true), [&](int32_t level) { samples.push_back(level); });
    bus.Run(lc72131::ReadScript(true), [&](int32_t level) { samples.push_back(level); });

    EXPECT_EQ(samples, std::vector<int32_t>(50, 1));
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(fx.adapter.exchanges.size(), 1u) << "a gone adapter is not called again";
    EXPECT_EQ(connection.LastFault().error, ENODEV);
    const std::string text = FtdiPort::FaultText("FTDI FT232R A12345", connection.LastFault());
    EXPECT_THAT(text, HasSubstr("FTDI FT232R A12345"));
    EXPECT_THAT(text, HasSubstr(std::strerror(ENODEV)));
    EXPECT_THAT(text, HasSubstr("обмен с адаптером"));
}

TEST(FtdiPort, StartUpFailuresGiveTheAdapterTheReasonAndTheCure) {
    const struct {
        const char* name;
        std::function<void(FakeFtdiAdapter&)> arrange;
        const char* step;
        std::vector<std::string> says;
    } cases[] = {
        {"none on the bus",
         [](FakeFtdiAdapter& a) {
             a.found = {};
             a.found.error = ENODEV;
             a.found.failedStep = "find";
         },
         "find", {"Не найден адаптер FTDI (FT232R, FT232H или FT2232)", "lsusb -d 0403:"}},
        {"another serial number",
         [](FakeFtdiAdapter& a) {
             a.found = {};
             a.found.error = ENODEV;
             a.found.failedStep = "find";
             a.found.serial = "A12345";
             a.found.serialsSeen = {"B777", ""};
         },
         "find", {"с серийным номером A12345", "B777, (без номера)"}},
        {"no permission",
         [](FakeFtdiAdapter& a) {
             a.found.error = EACCES;
             a.found.failedStep = "access";
         },
         "access", {"FT232R A12345", "/dev/bus/usb/001/004", std::strerror(EACCES), "60-lptsynth-ftdi.rules",
                    "ATTR{idVendor}==\"0403\"", "udevadm control --reload-rules"}},
        {"claimed by another program",
         [](FakeFtdiAdapter& a) {
             a.found.error = EBUSY;
             a.found.failedStep = "claim";
             a.found.detail = "unable to claim usb device";
         },
         "claim", {"FT232R A12345 занят другой программой", "unable to claim usb device"}},
        {"no synchronous bit-bang",
         [](FakeFtdiAdapter& a) {
             a.found.chip = "FT232BM";
             a.found.syncBitBang = false;
         },
         "chip", {"FT232BM A12345 не умеет синхронный режим", "FT232R, FT232H или FT2232"}},
        {"bit-bang refused", [](FakeFtdiAdapter& a) { a.startError = EIO; }, "mode", {std::strerror(EIO)}},
        {"pins unreadable", [](FakeFtdiAdapter& a) { a.pinsError = EPIPE; }, "mode", {std::strerror(EPIPE)}},
    };
    for (const auto& c : cases) {
        FtdiFixture fx;
        c.arrange(fx.adapter);
        const FtdiPort::OpenResult failure = fx.Open();
        EXPECT_EQ(failure.port, nullptr) << c.name;
        EXPECT_EQ(failure.failedStep, c.step) << c.name;
        const std::string text = FtdiPort::WarningText(failure);
        for (const std::string& words : c.says) {
            EXPECT_THAT(text, HasSubstr(words)) << c.name;
        }
        EXPECT_THAT(text, HasSubstr("lptsynth --simulate")) << c.name;
    }
}

}  // namespace
