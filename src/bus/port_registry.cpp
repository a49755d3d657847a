#include "bus/port_registry.h"

#include "bus/adapter_backends.h"
#include "bus/ppdev_port.h"
#include "lc72131/simulated_chip.h"
#include "lm7001/simulated_chip.h"

namespace {

PortOpening OpenPpdev(std::string_view args) {
    const std::string device(args);
    PortOpening opening;
    opening.description = device.empty() ? "порт не указан" : device;
    PpdevPort::OpenResult opened = PpdevPort::Open(device);
    if (!opened.port) {
        opening.warning = PpdevPort::WarningText(device, opened);
        return opening;
    }
    opening.port = std::move(opened.port);
    // A claim that blocks is not waited for on a retry: the window keeps running meanwhile.
    opening.reopen = [device]() -> std::unique_ptr<PortIo> {
        return PpdevPort::Open(device, std::chrono::milliseconds(50)).port;
    };
    opening.faultText = [device](const PortFault& fault) { return PpdevPort::FaultText(device, fault); };
    return opening;
}

std::string CheckSimulated(std::string_view args) {
    if (args.empty() || args == "lc72131" || args == "lm7001") {
        return {};
    }
    return "unknown simulated chip '" + std::string(args) + "' (known: lc72131, lm7001)";
}

PortOpening OpenSimulated(std::string_view args) {
    PortOpening opening;
    if (args == "lm7001") {
        opening.port = std::make_unique<lm7001::SimulatedChip>();
        opening.description = "модель LM7001";
    } else {
        opening.port = std::make_unique<lc72131::SimulatedChip>();
        opening.description = "модель LC72131";
    }
    return opening;
}

bool IsPath(std::string_view portText) {
    const auto slash = portText.find('/');
    return portText.empty() || (slash != std::string_view::npos && slash < portText.find(':'));
}

}  // namespace

PortRegistry& PortRegistry::Instance() {
    static PortRegistry registry = [] {
        PortRegistry r;
        r.Add({"ppdev", "/dev/parportN, ppdev:/dev/parportN", {}, OpenPpdev});
        r.Add({"sim", "sim[:lc72131|:lm7001]", CheckSimulated, OpenSimulated});
        r.Add(GpioBackend());
        r.Add(FtdiBackend());
        return r;
    }();
    return registry;
}

void PortRegistry::Add(Backend backend) {
    for (Backend& existing : backends_) {
        if (existing.scheme == backend.scheme) {
            existing = std::move(backend);
            return;
        }
    }
    backends_.push_back(std::move(backend));
}

const PortRegistry::Backend* PortRegistry::Find(std::string_view scheme) const {
    for (const Backend& backend : backends_) {
        if (backend.scheme == scheme) {
            return &backend;
        }
    }
    return nullptr;
}

std::variant<PortRegistry::Request, std::string> PortRegistry::Parse(std::string_view portText) const {
    std::string_view scheme = "ppdev";
    std::string_view args = portText;
    if (!IsPath(portText)) {
        const auto colon = portText.find(':');
        scheme = portText.substr(0, colon);
        args = colon == std::string_view::npos ? std::string_view() : portText.substr(colon + 1);
    }
    const Backend* backend = Find(scheme);
    if (backend == nullptr) {
        return "unknown port '" + std::string(portText) + "' (known: " + KnownForms() + ")";
    }
    if (backend->check) {
        if (std::string error = backend->check(args); !error.empty()) {
            return error;
        }
    }
    return Request{backend, std::string(args)};
}

PortOpening PortRegistry::Open(const Request& request) const { return request.backend->open(request.args); }

std::string PortRegistry::KnownForms() const {
    std::string forms;
    for (const Backend& backend : backends_) {
        if (!forms.empty()) {
            forms += ", ";
        }
        forms += backend.forms;
    }
    return forms;
}

std::unique_ptr<PortConnection> ConnectionFor(PortOpening& opening) {
    return std::make_unique<PortConnection>(opening.description, std::move(opening.port), opening.reopen);
}
