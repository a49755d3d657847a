#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "ports/registry.h"
#include "support/port_scheme.h"
#include "support/recording_port.h"

namespace {

using ::testing::HasSubstr;

TEST(PortRegistry, EachFormFindsItsBackend) {
    const struct {
        const char* portText;
        const char* scheme;
        const char* args;
    } cases[] = {
        {"/dev/parport0", "ppdev", "/dev/parport0"},
        {"ppdev:/dev/parport1", "ppdev", "/dev/parport1"},
        {"./parport", "ppdev", "./parport"},
        {"/dev/odd:name", "ppdev", "/dev/odd:name"},
        {"", "ppdev", ""},
    };
    for (const auto& c : cases) {
        std::string args;
        EXPECT_EQ(SchemeOf(c.portText, &args), c.scheme) << c.portText;
        EXPECT_EQ(args, c.args) << c.portText;
    }
}

TEST(PortRegistry, UnknownSchemesAndChipsAreErrorsThatListTheKnownForms) {
    EXPECT_THAT(SchemeOf("parport0"), HasSubstr("error: unknown port 'parport0' (known: /dev/parportN"));
    EXPECT_THAT(SchemeOf("usb:1"), HasSubstr("gpio:CHIP:MAP"));
}

TEST(PortRegistry, MissingDeviceGivesAWarningAndAPortThatIsNotConnected) {
    auto& registry = PortRegistry::Instance();
    PortOpening opening = registry.Open(std::get<PortRegistry::Request>(registry.Parse("/dev/lptsynth-no-such-port")));
    EXPECT_EQ(opening.port, nullptr);
    EXPECT_THAT(opening.warning, HasSubstr("/dev/lptsynth-no-such-port"));
    auto connection = ConnectionFor(opening);
    EXPECT_EQ(connection->GetState(), PortConnection::State::NotConnected);
    EXPECT_EQ(connection->Read(LptStatusPort) & 0xFF, 0xFF);
}

TEST(PortRegistry, ATestBackendIsReachedThroughTheSameRegistry) {
    PortRegistry registry;
    int opened = 0;
    registry.Add({"fake", "fake:NAME", {}, [&](std::string_view args) {
                      ++opened;
                      PortOpening opening;
                      opening.port = std::make_unique<RecordingPort>();
                      opening.description = "fake " + std::string(args);
                      return opening;
                  }});
    const auto parsed = registry.Parse("fake:one");
    ASSERT_TRUE(std::holds_alternative<PortRegistry::Request>(parsed));
    EXPECT_EQ(registry.Open(std::get<PortRegistry::Request>(parsed)).description, "fake one");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(registry.KnownForms(), "fake:NAME");
}

}  // namespace
