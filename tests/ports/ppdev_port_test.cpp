#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ports/ppdev/ppdev_port.h"

namespace {

using ::testing::HasSubstr;

TEST(PpdevPort, MissingDeviceReportsTheOpenError) {
    const auto result = PpdevPort::Open("/dev/lptsynth-test-no-such-port");
    EXPECT_EQ(result.port, nullptr);
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_EQ(result.failedStep, "open");
}

TEST(PpdevPort, OnlyAParallelPortDeviceIsOpened) {
    // Each of these would open (or block, or arm a watchdog) if opened blindly.
    const std::string fifo = ::testing::TempDir() + "lptsynth-test-fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = ::testing::TempDir() + "lptsynth-test-file";
    std::fclose(std::fopen(file.c_str(), "w"));
    for (const std::string& path : {std::string("/dev/null"), std::string("/dev/zero"), fifo, file, std::string("/tmp")}) {
        const auto result = PpdevPort::Open(path);
        EXPECT_EQ(result.port, nullptr) << path;
        EXPECT_EQ(result.failedStep, "kind") << path;
        EXPECT_THAT(PpdevPort::WarningText(path, result), HasSubstr("не устройство параллельного порта")) << path;
    }
    ::unlink(fifo.c_str());
    ::unlink(file.c_str());
}

TEST(PpdevPort, EmptyAndOverlongPathsGetAClearWarning) {
    for (const std::string& path : {std::string(), std::string(5000, 'x')}) {
        const auto result = PpdevPort::Open(path);
        EXPECT_EQ(result.port, nullptr);
        EXPECT_EQ(result.failedStep, "path");
        const std::string text = PpdevPort::WarningText(path, result);
        EXPECT_THAT(text, HasSubstr(path.empty() ? "не указано имя устройства" : "слишком длинное имя"));
        EXPECT_THAT(text, HasSubstr("--port /dev/parport0"));
    }
}

TEST(PpdevPort, WarningNamesTheDeviceTheReasonAndTheCure) {
    const struct {
        int error;
        const char* cure;
    } cases[] = {
        {ENOENT, "modprobe -a parport_pc ppdev"},
        {ENOENT, "/etc/modules-load.d/"},
        {EACCES, "usermod -aG lp"},
        {ENXIO, "rmmod lp"},
    };
    for (const auto& c : cases) {
        PpdevPort::OpenResult failure;
        failure.error = c.error;
        failure.failedStep = "open";
        const std::string text = PpdevPort::WarningText("/dev/parport3", failure);
        EXPECT_THAT(text, HasSubstr("/dev/parport3"));
        EXPECT_THAT(text, HasSubstr(std::strerror(c.error)));
        EXPECT_THAT(text, HasSubstr(c.cure));
        EXPECT_THAT(text, HasSubstr("--simulate"));
    }
}

// Keeps what a watch is told, as text: "D02" for a write of 0x02, "S40" for a status read of 0x40.

// A path that names nothing: the kernel's modules are the cure only for a parallel port; a USB serial
// adapter's path points to the FTDI backend.
TEST(PpdevPort, TheCureForAMissingDeviceFitsThePath) {
    PpdevPort::OpenResult missing;
    missing.error = ENOENT;
    missing.failedStep = "open";
    const struct {
        const char* device;
        const char* cure;
        bool modules;
    } cases[] = {
        {"/dev/parport7", "modprobe -a parport_pc ppdev", true},
        {"/dev/ttyUSB0", "--port ftdi", false},
        {"/dev/ttyACM1", "--port ftdi", false},
        {"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "--port ftdi", false},
        {"/dev/lpt1", "/dev/parport0", false},
    };
    for (const auto& c : cases) {
        const std::string text = PpdevPort::WarningText(c.device, missing);
        EXPECT_THAT(text, HasSubstr(c.device)) << "names the missing path";
        EXPECT_THAT(text, HasSubstr(c.cure)) << c.device;
        EXPECT_EQ(text.find("modprobe") != std::string::npos, c.modules) << c.device;
    }
}

}  // namespace
