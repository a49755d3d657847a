#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "app/port_setup.h"
#include "lc72131/simulated_chip.h"

namespace {

TEST(PortWarning, NamesTheDeviceTheReasonAndTheCure) {
    const struct {
        int error;
        const char* cure;
    } cases[] = {
        {ENOENT, "modprobe parport_pc ppdev"},
        {EACCES, "usermod -aG lp"},
        {ENXIO, "rmmod lp"},
    };
    for (const auto& c : cases) {
        const QString text = PortWarningText("/dev/parport3", c.error);
        EXPECT_TRUE(text.contains("/dev/parport3")) << c.error;
        EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(c.error)))) << c.error;
        EXPECT_TRUE(text.contains(c.cure)) << c.error;
        EXPECT_TRUE(text.contains("--simulate")) << c.error;
    }
}

TEST(OpenPort, MissingDeviceGivesAPortThatIsNotConnectedAndAWarning) {
    PortChoice choice = OpenPort(false, "/dev/lptsynth-no-such-port");
    ASSERT_NE(choice.port, nullptr);
    EXPECT_EQ(choice.port->Read(LptStatusPort) & 0xFF, 0xFF);
    EXPECT_EQ(choice.port->Read(LptDataPort) & 0xFF, 0xFF);
    EXPECT_TRUE(choice.warning.contains("/dev/lptsynth-no-such-port"));
}

TEST(OpenPort, SimulateGivesTheSimulatedChipAndNoWarning) {
    PortChoice choice = OpenPort(true, "/dev/lptsynth-no-such-port");
    EXPECT_NE(dynamic_cast<SimulatedChip*>(choice.port.get()), nullptr);
    EXPECT_TRUE(choice.warning.isEmpty());
}

}  // namespace
