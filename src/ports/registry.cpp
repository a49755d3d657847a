#include "ports/registry.h"

#include "ports/ftdi/ftdi_backend.h"
#include "ports/gpio/gpio_backend.h"
#include "ports/ppdev/ppdev_backend.h"

namespace {

bool IsPath(std::string_view portText) {
    const auto slash = portText.find('/');
    return portText.empty() || (slash != std::string_view::npos && slash < portText.find(':'));
}

}  // namespace

PortRegistry& PortRegistry::Instance() {
    static PortRegistry registry = [] {
        PortRegistry r;
        r.Add(PpdevBackend());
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

std::optional<LineMap> PortRegistry::LineMapOf(const Request& request) const {
    if (!request.backend->lineMap) {
        return std::nullopt;
    }
    return request.backend->lineMap(request.args);
}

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
