#include "bus/adapter_backends.h"

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "bus/ftdi_port.h"
#include "bus/gpio_port.h"
#include "bus/gpio_syscalls.h"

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

struct FtdiArgs {
    std::string serial;
    LineMap map = FtdiPort::DefaultMap();
};

// SERIAL, MAP or SERIAL:MAP; a MAP is told by its '='.
std::variant<FtdiArgs, std::string> SplitFtdi(std::string_view args) {
    FtdiArgs split;
    std::string_view mapText;
    bool hasMap = false;
    if (const auto colon = args.find(':'); colon != std::string_view::npos) {
        split.serial = std::string(args.substr(0, colon));
        mapText = args.substr(colon + 1);
        hasMap = true;
    } else if (args.find('=') != std::string_view::npos) {
        mapText = args;
        hasMap = true;
    } else {
        split.serial = std::string(args);
    }
    if (hasMap) {
        auto map = ParseLineMap(mapText, FtdiPort::MaxPin);
        if (const auto* error = std::get_if<std::string>(&map)) {
            return "ftdi: " + *error;
        }
        split.map = std::get<LineMap>(map);
    }
    return split;
}

std::string CheckFtdi(std::string_view args) {
    const auto split = SplitFtdi(args);
    const auto* error = std::get_if<std::string>(&split);
    return error != nullptr ? *error : std::string();
}

PortOpening OpenFtdi(std::string_view args) {
    const FtdiArgs split = std::get<FtdiArgs>(SplitFtdi(args));
    FtdiPort::OpenResult opened = FtdiPort::Open(MakeLibFtdiLink(), split.serial, split.map);
    PortOpening opening;
    opening.description = FtdiPort::Description(opened.adapter);
    if (!opened.port) {
        opening.warning = FtdiPort::WarningText(opened);
        return opening;
    }
    opening.port = std::move(opened.port);
    // The same adapter again, even when the first one found was taken.
    const std::string serial = opened.adapter.serial;
    const LineMap map = split.map;
    opening.reopen = [serial, map]() -> std::unique_ptr<PortIo> {
        return FtdiPort::Open(MakeLibFtdiLink(), serial, map).port;
    };
    opening.faultText = [description = opening.description](const PortFault& fault) {
        return FtdiPort::FaultText(description, fault);
    };
    return opening;
}

}  // namespace

PortRegistry::Backend GpioBackend() { return {"gpio", "gpio:CHIP:MAP", CheckGpio, OpenGpio}; }

PortRegistry::Backend FtdiBackend() { return {"ftdi", "ftdi[:SERIAL][:MAP]", CheckFtdi, OpenFtdi}; }
