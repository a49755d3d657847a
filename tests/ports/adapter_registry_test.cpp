// The gpio and ftdi forms of --port: what the registry takes, the command-line errors, and the real
// openings on a machine without the hardware, which must end in a warning naming the device and the
// reason (nothing is opened that is not asked for).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <variant>

#include "ports/registry.h"

namespace {

using ::testing::HasSubstr;

std::variant<PortRegistry::Request, std::string> Parse(const std::string& form) {
    return PortRegistry::Instance().Parse(form);
}

PortOpening OpenReal(const std::string& form) {
    const auto parsed = Parse(form);
    EXPECT_TRUE(std::holds_alternative<PortRegistry::Request>(parsed)) << form;
    return PortRegistry::Instance().Open(std::get<PortRegistry::Request>(parsed));
}

TEST(AdapterForms, EachFormFindsItsBackend) {
    const struct {
        const char* form;
        const char* scheme;
        const char* args;
    } cases[] = {
        {"gpio:/dev/gpiochip0:d0=17,d1=27,d2=22,ack=23", "gpio", "/dev/gpiochip0:d0=17,d1=27,d2=22,ack=23"},
        {"gpio:gpiochip1:d0=3", "gpio", "gpiochip1:d0=3"},
        {"ftdi", "ftdi", ""},
        {"ftdi:A12345", "ftdi", "A12345"},
        {"ftdi:d0=4,d1=5,d2=6,ack=7", "ftdi", "d0=4,d1=5,d2=6,ack=7"},
        {"ftdi:A12345:d0=4,ack=7", "ftdi", "A12345:d0=4,ack=7"},
    };
    for (const auto& c : cases) {
        const auto parsed = Parse(c.form);
        ASSERT_TRUE(std::holds_alternative<PortRegistry::Request>(parsed)) << c.form << ": " << std::get<std::string>(parsed);
        EXPECT_EQ(std::get<PortRegistry::Request>(parsed).backend->scheme, c.scheme) << c.form;
        EXPECT_EQ(std::get<PortRegistry::Request>(parsed).args, c.args) << c.form;
    }
    EXPECT_THAT(PortRegistry::Instance().KnownForms(), HasSubstr("gpio:CHIP:MAP, ftdi[:SERIAL][:MAP]"));
}

TEST(AdapterForms, FaultyTextIsACommandLineErrorNamingTheBackend) {
    const struct {
        const char* form;
        const char* says;
    } cases[] = {
        {"gpio", "gpio: expected gpio:CHIP:MAP"},
        {"gpio:/dev/gpiochip0", "gpio: expected gpio:CHIP:MAP"},
        {"gpio::d0=1", "gpio: the chip is missing"},
        {"gpio:/dev/gpiochip0:", "gpio: MAP names no line"},
        {"gpio:/dev/gpiochip0:cs=1", "gpio: 'cs' in MAP is not a port line"},
        {"gpio:/dev/gpiochip0:d0=17,d1=17", "gpio: d0 and d1 both name line 17"},
        {"ftdi:d0=8", "ftdi: d0=8 in MAP: the number must be from 0 to 7"},
        {"ftdi:A12345:", "ftdi: MAP names no line"},
        {"ftdi:A12345:d0=1,d0=2", "ftdi: d0 is given twice"},
    };
    for (const auto& c : cases) {
        const auto parsed = Parse(c.form);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.form;
        EXPECT_THAT(std::get<std::string>(parsed), HasSubstr(c.says)) << c.form;
    }
}

TEST(AdapterForms, AMissingGpioChipStartsWithAWarningNamingItAndTheReason) {
    PortOpening opening = OpenReal("gpio:/dev/lptsynth-test-no-such-chip:d0=17,d1=27,d2=22,ack=23");
    EXPECT_EQ(opening.port, nullptr);
    EXPECT_EQ(opening.description, "gpio:/dev/lptsynth-test-no-such-chip");
    EXPECT_THAT(opening.warning, HasSubstr("/dev/lptsynth-test-no-such-chip"));
    EXPECT_THAT(opening.warning, HasSubstr(std::strerror(ENOENT)));
    EXPECT_THAT(opening.warning, HasSubstr("ls /dev/gpiochip*"));
    EXPECT_EQ(ConnectionFor(opening)->GetState(), PortConnection::State::NotConnected);
}

TEST(AdapterForms, ABareChipNameIsLookedForInDev) {
    PortOpening opening = OpenReal("gpio:lptsynth-test-no-such-chip:d0=1");
    EXPECT_THAT(opening.warning, HasSubstr("/dev/lptsynth-test-no-such-chip"));
}

TEST(AdapterForms, ADeviceThatIsNoGpioChipIsNotTakenForOne) {
    PortOpening opening = OpenReal("gpio:/dev/null:d0=1");
    EXPECT_EQ(opening.port, nullptr);
    EXPECT_THAT(opening.warning, HasSubstr("/dev/null"));
    EXPECT_THAT(opening.warning, HasSubstr("не символьное устройство GPIO"));
}

// A serial number no adapter has: even with adapters plugged in, none is claimed.
TEST(AdapterForms, AMissingFtdiAdapterStartsWithAWarningNamingItAndTheReason) {
    PortOpening opening = OpenReal("ftdi:LPTSYNTH-TEST-NO-SUCH-SERIAL");
    EXPECT_EQ(opening.port, nullptr);
    EXPECT_THAT(opening.warning, HasSubstr("Не найден адаптер FTDI с серийным номером LPTSYNTH-TEST-NO-SUCH-SERIAL"));
    EXPECT_THAT(opening.warning, HasSubstr("lsusb -d 0403:"));
    EXPECT_THAT(opening.warning, HasSubstr("lptsynth --simulate"));
    EXPECT_EQ(ConnectionFor(opening)->GetState(), PortConnection::State::NotConnected);
}

}  // namespace
