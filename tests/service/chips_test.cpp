// The simulated chips the program registers for --port: one per chip the program knows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "lc72131/simulated_chip.h"
#include "lm7001/simulated_chip.h"
#include "ports/registry.h"
#include "support/port_scheme.h"

namespace {

using ::testing::HasSubstr;

TEST(PortRegistry, EachSimulatedChipHasItsForm) {
    const struct {
        const char* portText;
        const char* args;
    } cases[] = {{"sim", ""}, {"sim:lc72131", "lc72131"}, {"sim:lm7001", "lm7001"}};
    for (const auto& c : cases) {
        std::string args;
        EXPECT_EQ(SchemeOf(c.portText, &args), "sim") << c.portText;
        EXPECT_EQ(args, c.args) << c.portText;
    }
    EXPECT_THAT(SchemeOf("usb:1"), HasSubstr("sim[:lc72131|:lm7001]"));
    EXPECT_THAT(SchemeOf("sim:xyz"), HasSubstr("error: unknown simulated chip 'xyz'"));
}

TEST(PortRegistry, SimulatedChipOpensWithoutAWarning) {
    auto& registry = PortRegistry::Instance();
    PortOpening opening = registry.Open(std::get<PortRegistry::Request>(registry.Parse("sim")));
    EXPECT_NE(dynamic_cast<lc72131::SimulatedChip*>(opening.port.get()), nullptr);
    EXPECT_TRUE(opening.warning.empty());
    EXPECT_EQ(opening.description, "модель LC72131");
}

TEST(PortRegistry, SimulatedLm7001IsItsOwnModel) {
    auto& registry = PortRegistry::Instance();
    PortOpening opening = registry.Open(std::get<PortRegistry::Request>(registry.Parse("sim:lm7001")));
    EXPECT_NE(dynamic_cast<lm7001::SimulatedChip*>(opening.port.get()), nullptr);
    EXPECT_EQ(opening.description, "модель LM7001");
}

}  // namespace
