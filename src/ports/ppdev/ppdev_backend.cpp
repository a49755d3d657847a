#include "ports/ppdev/ppdev_backend.h"

#include <chrono>
#include <string>

#include "i18n/translate.h"
#include "ports/ppdev/ppdev_port.h"

namespace {

PortOpening OpenPpdev(std::string_view args) {
    const std::string device(args);
    PortOpening opening;
    opening.description = device.empty() ? i18n::Tr("ppdev", "порт не указан") : device;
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

}  // namespace

PortRegistry::Backend PpdevBackend() { return {"ppdev", "/dev/parportN, ppdev:/dev/parportN", {}, OpenPpdev}; }
