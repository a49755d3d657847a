// The GPIO backend against a fake kernel: the line requests it makes, one ioctl per register write,
// status lines read through one ioctl, the LC72131's transfers on a chip model hung on the lines, the
// start-up warnings with their cures, and a failure while running.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "ports/gpio/gpio_port.h"
#include "ports/connection.h"
#include "lc72131/transfer.h"
#include "support/fake_gpio_kernel.h"
#include "support/hosted_chip.h"
#include "support/test_data.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr uint32_t CeLine = 17;
constexpr uint32_t ClLine = 27;
constexpr uint32_t DiLine = 22;
constexpr uint32_t AckLine = 23;

void ToIdle() { SerialBus(InstalledPortIo(), DefaultWiring, 0).Run(IdleLevels()); }

struct GpioFixture {
    FakeGpioKernel kernel;
    std::unique_ptr<GpioPort> port;

    GpioPort::OpenResult Open(const LineMap& map = PiMap()) { return GpioPort::Open(kernel, kernel.path, map); }
    void OpenPort(const LineMap& map = PiMap()) {
        GpioPort::OpenResult opened = Open(map);
        ASSERT_NE(opened.port, nullptr) << opened.failedStep;
        port = std::move(opened.port);
        kernel.calls.clear();
    }
};

TEST(GpioPort, RequestsTheMappedLinesOnceAndDrivesTheDataLinesAtTheLevelsTheyHad) {
    GpioFixture fx;
    fx.kernel.levels[ClLine] = true;  // left high by whoever had the line last
    fx.OpenPort();

    const gpio_v2_line_request& request = *fx.kernel.request;
    EXPECT_STREQ(request.consumer, "lptsynth");
    ASSERT_EQ(request.num_lines, 4u);
    EXPECT_THAT(std::vector<uint32_t>(request.offsets, request.offsets + 4), ElementsAre(CeLine, ClLine, DiLine, AckLine));
    EXPECT_EQ(request.config.flags, 0u) << "data lines requested as they are: no line moves";
    ASSERT_EQ(request.config.num_attrs, 1u);
    EXPECT_EQ(request.config.attrs[0].attr.id, static_cast<uint32_t>(GPIO_V2_LINE_ATTR_ID_FLAGS));
    EXPECT_EQ(request.config.attrs[0].attr.flags, GPIO_V2_LINE_FLAG_INPUT | GPIO_V2_LINE_FLAG_BIAS_PULL_UP);
    EXPECT_EQ(request.config.attrs[0].mask, 0b1000u);

    const gpio_v2_line_config& outputs = *fx.kernel.config;
    EXPECT_EQ(outputs.flags, GPIO_V2_LINE_FLAG_OUTPUT);
    ASSERT_EQ(outputs.num_attrs, 2u);
    EXPECT_EQ(outputs.attrs[0].attr.flags, GPIO_V2_LINE_FLAG_INPUT | GPIO_V2_LINE_FLAG_BIAS_PULL_UP);
    EXPECT_EQ(outputs.attrs[0].mask, 0b1000u);
    EXPECT_EQ(outputs.attrs[1].attr.id, static_cast<uint32_t>(GPIO_V2_LINE_ATTR_ID_OUTPUT_VALUES));
    EXPECT_EQ(outputs.attrs[1].attr.values, 0b0010u) << "the output defaults are the levels read";
    EXPECT_EQ(outputs.attrs[1].mask, 0b0111u);
    EXPECT_EQ(fx.kernel.getMasks, std::vector<uint64_t>{0b0111u});

    EXPECT_EQ(fx.port->Read(LptDataPort), 0x02) << "the data register starts as the lines are";
    EXPECT_TRUE(fx.kernel.calls.empty()) << "reading the data register costs no ioctl";
}

TEST(GpioPort, OpensTheChipLooksAtEachLineThenReleasesTheChipButNotTheLines) {
    GpioFixture fx;
    GpioPort::OpenResult opened = fx.Open();
    ASSERT_NE(opened.port, nullptr);
    EXPECT_THAT(fx.kernel.calls, ElementsAre("open", "chip info", "line info 17", "line info 27", "line info 22",
                                             "line info 23", "request", "get", "config", "close 3"));
    opened.port.reset();
    EXPECT_EQ(fx.kernel.calls.back(), "close 7") << "the lines are released with the port";
}

TEST(GpioPort, OnlyStatusLinesMappedAreRequestedAsInputsWithoutTouchingAnyOutput) {
    GpioFixture fx;
    LineMap map;
    map.status[0] = 5;  // busy
    map.status[4] = 6;  // error
    fx.OpenPort(map);
    EXPECT_EQ(fx.kernel.request->num_lines, 2u);
    EXPECT_EQ(fx.kernel.request->config.attrs[0].mask, 0b11u);
    EXPECT_FALSE(fx.kernel.config) << "no data line, nothing to make an output";
}

TEST(GpioPort, TheStartUpIdleLevelsChangeOnlyClInOneIoctl) {
    GpioFixture fx;
    fx.OpenPort();
    ScopedPortIo installed(*fx.port);
    ToIdle();

    ASSERT_EQ(fx.kernel.sets.size(), 1u);
    EXPECT_EQ(fx.kernel.sets[0].mask, 0b010u);
    EXPECT_EQ(fx.kernel.sets[0].bits, 0b010u);
}

TEST(GpioPort, EachRegisterWriteSetsTheMappedLinesThatChangedInOneIoctl) {
    const struct {
        uint8_t before;
        uint8_t written;
        bool ioctl;
        uint64_t mask;
        uint64_t bits;
    } cases[] = {
        {0x00, 0x01, true, 0b001, 0b001},   // CE up
        {0x07, 0x05, true, 0b010, 0b000},   // CL down
        {0x00, 0x07, true, 0b111, 0b111},   // three lines, still one call
        {0x05, 0x06, true, 0b011, 0b010},   // CE down and CL up together
        {0x02, 0x02, false, 0, 0},          // nothing changed
        {0x02, 0xFA, false, 0, 0},          // only unmapped lines changed: they go nowhere
        {0x00, 0x84, true, 0b100, 0b100},   // DI up, D7 goes nowhere
    };
    for (const auto& c : cases) {
        GpioFixture fx;
        fx.OpenPort();
        fx.port->Write(LptDataPort, c.before);
        fx.kernel.sets.clear();
        fx.port->Write(LptDataPort, c.written);
        ASSERT_EQ(fx.kernel.sets.size(), c.ioctl ? 1u : 0u) << int(c.before) << " -> " << int(c.written);
        if (c.ioctl) {
            EXPECT_EQ(fx.kernel.sets[0].mask, c.mask) << int(c.before) << " -> " << int(c.written);
            EXPECT_EQ(fx.kernel.sets[0].bits, c.bits) << int(c.before) << " -> " << int(c.written);
        }
        EXPECT_EQ(fx.port->Read(LptDataPort), c.written) << "unmapped bits read back as written";
    }
}

TEST(GpioPort, AStatusReadIsOneIoctlAndUnmappedStatusLinesReadOne) {
    LineMap map = PiMap();
    map.status[3] = 24;  // slct as well
    const struct {
        bool ack;
        bool slct;
        uint16_t status;
    } cases[] = {
        {true, true, 0xFF},
        {false, true, 0xBF},   // bit 6
        {true, false, 0xEF},   // bit 4
        {false, false, 0xAF},
    };
    for (const auto& c : cases) {
        GpioFixture fx;
        fx.kernel.levels[AckLine] = c.ack;
        fx.kernel.levels[24] = c.slct;
        fx.OpenPort(map);
        fx.kernel.getMasks.clear();
        EXPECT_EQ(fx.port->Read(LptStatusPort), c.status);
        EXPECT_EQ(fx.kernel.getMasks, std::vector<uint64_t>{0b11000u}) << "request indexes 3 and 4";
    }
}

// The LC72131 hung on the lines, each bus delay a microsecond on its clock.
struct ChipOnGpio : GpioFixture {
    HostedChip hosted;

    ChipOnGpio() {
        kernel.changed = [this] { hosted.Drive(kernel.levels[CeLine], kernel.levels[ClLine], kernel.levels[DiLine]); };
        kernel.input = [this](uint32_t line) { return line == AckLine ? hosted.Do() : kernel.levels[line]; };
        hosted.chip.SetIoPinInput(1, false);
        hosted.chip.SetIoPinInput(2, true);
    }
};

TEST(GpioPort, TheStartUpFramesReachTheChipOneLineChangeAnIoctl) {
    ChipOnGpio fx;
    fx.OpenPort();
    ScopedPortIo installed(*fx.port);
    ToIdle();
    fx.kernel.sets.clear();
    ClockedBus bus(InstalledPortIo(), DefaultWiring, fx.hosted.now, 1us);
    lc72131::WriteFrames(bus, StartUpIn1, StartUpIn2);

    EXPECT_EQ(fx.hosted.chip.In1(), StartUpIn1);
    EXPECT_EQ(fx.hosted.chip.In2(), StartUpIn2);
    EXPECT_THAT(fx.hosted.chip.ProtocolErrors(), ::testing::IsEmpty());
    EXPECT_EQ(bus.delays, 196) << "a port driven line by line waits every delay itself";
    for (const gpio_v2_line_values& set : fx.kernel.sets) {
        EXPECT_EQ(std::popcount(set.mask), 1) << "each setting changes one line";
    }
    // 64 bits: CL down and up each; 4 CE changes around the two address bytes, and CE low at the end.
    const auto clChanges = std::count_if(fx.kernel.sets.begin(), fx.kernel.sets.end(),
                                         [](const gpio_v2_line_values& set) { return set.mask == 0b010; });
    EXPECT_EQ(clChanges, 2 * 64);
    EXPECT_EQ(std::count_if(fx.kernel.sets.begin(), fx.kernel.sets.end(),
                            [](const gpio_v2_line_values& set) { return set.mask == 0b001; }),
              4);
}

TEST(GpioPort, AStatusReadGivesWhatTheChipSaysAsOnTheSimulatedPort) {
    ChipOnGpio fx;
    fx.OpenPort();
    HostedChip reference;
    reference.chip.SetIoPinInput(1, false);
    reference.chip.SetIoPinInput(2, true);
    uint32_t direct = 0;
    {
        ScopedPortIo installed(reference.chip);
        ToIdle();
        ClockedBus bus(InstalledPortIo(), DefaultWiring, reference.now, 1us);
        lc72131::WriteFrames(bus, StartUpIn1, StartUpIn2);
        direct = lc72131::ReadFrame(bus);
    }
    ScopedPortIo installed(*fx.port);
    ToIdle();
    ClockedBus bus(InstalledPortIo(), DefaultWiring, fx.hosted.now, 1us);
    lc72131::WriteFrames(bus, StartUpIn1, StartUpIn2);
    fx.kernel.getMasks.clear();
    EXPECT_EQ(lc72131::ReadFrame(bus), direct);
    EXPECT_NE(direct, 0xFFFFFFu) << "the frame tells the chip apart from a port that is not connected";
    EXPECT_EQ(fx.kernel.getMasks.size(), 24u) << "one ioctl a sample";
    EXPECT_THAT(fx.hosted.chip.ProtocolErrors(), ::testing::IsEmpty());
}

TEST(GpioPort, AFailureWhileRunningIsReportedOnceAndThePortReadsAsNotConnected) {
    GpioFixture fx;
    fx.OpenPort();
    fx.kernel.failing[GPIO_V2_LINE_SET_VALUES_IOCTL] = ENODEV;  // the USB expander is unplugged
    fx.port->Write(LptDataPort, 0x01);
    ASSERT_TRUE(fx.port->Fault());
    EXPECT_EQ(fx.port->Fault()->error, ENODEV);
    EXPECT_EQ(fx.port->Fault()->what, "запись линий GPIO");
    fx.kernel.calls.clear();
    fx.port->Write(LptDataPort, 0x02);
    EXPECT_EQ(fx.port->Read(LptStatusPort), 0xFF);
    EXPECT_EQ(fx.port->Read(LptDataPort), 0xFF);
    EXPECT_TRUE(fx.kernel.calls.empty()) << "a gone device is not called again";

    const std::string text = GpioPort::FaultText("/dev/gpiochip4", *fx.port->Fault());
    EXPECT_THAT(text, HasSubstr("/dev/gpiochip4"));
    EXPECT_THAT(text, HasSubstr(std::strerror(ENODEV)));
    EXPECT_THAT(text, HasSubstr("Раз в секунду"));
}

TEST(GpioPort, AFailingStatusReadLosesTheConnectionOnce) {
    GpioFixture fx;
    fx.OpenPort();
    fx.kernel.failing[GPIO_V2_LINE_GET_VALUES_IOCTL] = EIO;
    int lost = 0;
    PortConnection connection("gpio:/dev/gpiochip0", std::move(fx.port));
    connection.SetListener([&](PortConnection::Event event) { lost += event == PortConnection::Event::Lost ? 1 : 0; });
    ScopedPortIo installed(connection);
    std::vector<int32_t> samples;
    BusScript script;
    script.ReadBit();
    script.ReadBit();
    SerialBus(InstalledPortIo(), DefaultWiring, 0).Run(script, [&](int32_t level) { samples.push_back(level); });
    EXPECT_EQ(samples, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(connection.LastFault().what, "чтение линий GPIO");
}

// Each way of failing at start: the step, and what the warning must say besides the chip.
TEST(GpioPort, StartUpFailuresGiveTheChipTheReasonAndTheCure) {
    const struct {
        const char* name;
        std::function<void(FakeGpioKernel&, LineMap&)> arrange;
        const char* step;
        std::vector<std::string> says;
    } cases[] = {
        {"no such chip", [](FakeGpioKernel& k, LineMap&) { k.openError = ENOENT; }, "open",
         {std::strerror(ENOENT), "ls /dev/gpiochip*"}},
        {"no permission", [](FakeGpioKernel& k, LineMap&) { k.openError = EACCES; }, "open",
         {std::strerror(EACCES), "usermod -aG gpio", "60-lptsynth-gpio.rules", "KERNEL==\"gpiochip*\""}},
        {"not a GPIO chip", [](FakeGpioKernel& k, LineMap&) { k.openError = ENOTTY; }, "kind",
         {"не символьное устройство GPIO"}},
        {"chip info refused", [](FakeGpioKernel& k, LineMap&) { k.failing[GPIO_GET_CHIPINFO_IOCTL] = ENOTTY; }, "kind",
         {"не символьное устройство GPIO"}},
        {"offset beyond the chip",
         [](FakeGpioKernel& k, LineMap& m) {
             k.lineCount = 28;
             m.data[2] = 40;
         },
         "offset", {"от 0 до 27", "для d2 указана линия 40", "gpiochip-test"}},
        {"line held by a named consumer", [](FakeGpioKernel& k, LineMap&) { k.heldBy[ClLine] = "spi0 CS0"; }, "busy",
         {"линию 27", "для d1", "«spi0 CS0»", "gpioinfo"}},
        {"line held by someone unnamed", [](FakeGpioKernel& k, LineMap&) { k.heldBy[AckLine] = ""; }, "busy",
         {"линию 23", "для ack", "другой драйвер или программа"}},
        {"line taken between the look and the request",
         [](FakeGpioKernel& k, LineMap&) { k.failing[GPIO_V2_GET_LINE_IOCTL] = EBUSY; }, "busy",
         {"одну из них уже занял"}},
        {"levels unreadable", [](FakeGpioKernel& k, LineMap&) { k.failing[GPIO_V2_LINE_GET_VALUES_IOCTL] = EIO; },
         "levels", {std::strerror(EIO)}},
        {"outputs refused", [](FakeGpioKernel& k, LineMap&) { k.failing[GPIO_V2_LINE_SET_CONFIG_IOCTL] = EINVAL; },
         "config", {std::strerror(EINVAL)}},
    };
    for (const auto& c : cases) {
        GpioFixture fx;
        LineMap map = PiMap();
        c.arrange(fx.kernel, map);
        const GpioPort::OpenResult failure = fx.Open(map);
        EXPECT_EQ(failure.port, nullptr) << c.name;
        EXPECT_EQ(failure.failedStep, c.step) << c.name;
        const std::string text = GpioPort::WarningText("/dev/gpiochip0", failure);
        EXPECT_THAT(text, HasSubstr("/dev/gpiochip0")) << c.name;
        for (const std::string& words : c.says) {
            EXPECT_THAT(text, HasSubstr(words)) << c.name;
        }
        EXPECT_THAT(text, HasSubstr("lptsynth --simulate")) << c.name;
        // Whatever was opened is closed again: the chip, and the lines once requested.
        const auto closes = [&](const char* call) { return std::count(fx.kernel.calls.begin(), fx.kernel.calls.end(), call); };
        EXPECT_EQ(closes("close 3"), fx.kernel.openError == 0 ? 1 : 0) << c.name;
        EXPECT_EQ(closes("close 7"), fx.kernel.request ? 1 : 0) << c.name;
    }
}

TEST(KernelGpioSyscalls, OnlyAGpioChipIsOpened) {
    KernelGpioSyscalls kernel;
    EXPECT_EQ(kernel.Open("/dev/lptsynth-test-no-such-chip"), -ENOENT);
    // Each of these would open (or block, or arm a watchdog) if opened blindly.
    const std::string fifo = ::testing::TempDir() + "lptsynth-gpio-test-fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = ::testing::TempDir() + "lptsynth-gpio-test-file";
    std::fclose(std::fopen(file.c_str(), "w"));
    for (const std::string& path : {std::string("/dev/null"), std::string("/dev/zero"), fifo, file, std::string("/tmp")}) {
        EXPECT_EQ(kernel.Open(path), -ENOTTY) << path;
    }
    ::unlink(fifo.c_str());
    ::unlink(file.c_str());
}

}  // namespace
