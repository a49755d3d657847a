#include "ports/ftdi/ftdi_backend.h"

#include <string>
#include <variant>

#include "ports/ftdi/ftdi_port.h"

namespace {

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

LineMap FtdiLineMap(std::string_view args) { return std::get<FtdiArgs>(SplitFtdi(args)).map; }

}  // namespace

PortRegistry::Backend FtdiBackend() { return {"ftdi", "ftdi[:SERIAL][:MAP]", CheckFtdi, OpenFtdi, FtdiLineMap}; }
