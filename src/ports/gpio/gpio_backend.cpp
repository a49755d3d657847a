#include "ports/gpio/gpio_backend.h"

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "ports/gpio/gpio_port.h"
#include "ports/gpio/gpio_syscalls.h"

namespace {

struct GpioArgs {
    std::string chip;
    std::string mapText;
};

// CHIP:MAP, split at the last ':' (a MAP has none). A bare chip name lives in /dev.
std::variant<GpioArgs, std::string> SplitGpio(std::string_view args) {
    const auto colon = args.rfind(':');
    if (colon == std::string_view::npos) {
        return std::string("gpio: expected gpio:CHIP:MAP, such as gpio:/dev/gpiochip0:d0=17,d1=27,d2=22,ack=23");
    }
    GpioArgs split{std::string(args.substr(0, colon)), std::string(args.substr(colon + 1))};
    if (split.chip.empty()) {
        return std::string("gpio: the chip is missing before MAP (gpio:/dev/gpiochip0:MAP)");
    }
    if (split.chip.find('/') == std::string::npos) {
        split.chip = "/dev/" + split.chip;
    }
    return split;
}

std::string CheckGpio(std::string_view args) {
    const auto split = SplitGpio(args);
    if (const auto* error = std::get_if<std::string>(&split)) {
        return *error;
    }
    const auto map = ParseLineMap(std::get<GpioArgs>(split).mapText, std::numeric_limits<uint32_t>::max());
    if (const auto* error = std::get_if<std::string>(&map)) {
        return "gpio: " + *error;
    }
    return {};
}

PortOpening OpenGpio(std::string_view args) {
    static KernelGpioSyscalls kernel;
    const GpioArgs split = std::get<GpioArgs>(SplitGpio(args));
    const LineMap map = std::get<LineMap>(ParseLineMap(split.mapText, std::numeric_limits<uint32_t>::max()));
    const std::string chip = split.chip;
    PortOpening opening;
    opening.description = "gpio:" + chip;
    GpioPort::OpenResult opened = GpioPort::Open(kernel, chip, map);
    if (!opened.port) {
        opening.warning = GpioPort::WarningText(chip, opened);
        return opening;
    }
    opening.port = std::move(opened.port);
    opening.reopen = [chip, map]() -> std::unique_ptr<PortIo> { return GpioPort::Open(kernel, chip, map).port; };
    opening.faultText = [chip](const PortFault& fault) { return GpioPort::FaultText(chip, fault); };
    return opening;
}

LineMap GpioLineMap(std::string_view args) {
    const GpioArgs split = std::get<GpioArgs>(SplitGpio(args));
    return std::get<LineMap>(ParseLineMap(split.mapText, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

PortRegistry::Backend GpioBackend() { return {"gpio", "gpio:CHIP:MAP", CheckGpio, OpenGpio, GpioLineMap}; }
