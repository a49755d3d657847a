#include "ports/gpio/gpio_port.h"

#include <linux/gpio.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "i18n/translate.h"
#include "ports/adapter_warning.h"

namespace {

// One mapped port line in the order of the request: d0..d7, then busy, ack, pe, slct, error.
struct RequestedLine {
    std::string portLine;
    uint32_t offset;
    bool data;
    int position;  // data bit, or status line index
};

std::vector<RequestedLine> RequestOrder(const LineMap& map) {
    std::vector<RequestedLine> lines;
    for (int bit = 0; bit < LineMap::DataLines; ++bit) {
        if (const auto& offset = map.data[static_cast<std::size_t>(bit)]) {
            lines.push_back({LineMap::DataName(bit), *offset, true, bit});
        }
    }
    for (int index = 0; index < LineMap::StatusLines; ++index) {
        if (const auto& offset = map.status[static_cast<std::size_t>(index)]) {
            lines.push_back({LineMap::StatusName(index), *offset, false, index});
        }
    }
    return lines;
}

uint64_t Bit(std::size_t index) { return uint64_t{1} << index; }

std::string Terminated(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

// The status lines read through the chip's pull-ups when nothing drives them, as a port's do.
constexpr uint64_t StatusFlags = GPIO_V2_LINE_FLAG_INPUT | GPIO_V2_LINE_FLAG_BIAS_PULL_UP;

void AddAttribute(gpio_v2_line_config& config, uint32_t id, uint64_t value, uint64_t mask) {
    gpio_v2_line_config_attribute& attribute = config.attrs[config.num_attrs++];
    attribute.attr.id = id;
    if (id == GPIO_V2_LINE_ATTR_ID_FLAGS) {
        attribute.attr.flags = value;
    } else {
        attribute.attr.values = value;
    }
    attribute.mask = mask;
}

std::string ListChips() {
    return i18n::Tr("gpio", "Микросхемы GPIO этой системы перечисляет команда\n    ls /dev/gpiochip*\n"
                            "а их линии — gpioinfo из пакета gpiod.");
}

std::string ChipWithName(const std::string& chip, const GpioPort::OpenResult& failure) {
    return failure.chipName.empty() ? chip : chip + " (" + failure.chipName + ")";
}

std::string CureFor(int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return i18n::Arg(i18n::Tr("gpio", "Такой микросхемы GPIO нет. %1\nНа обычном ПК их может не быть "
                                              "вовсе; адаптер USB с линиями GPIO появляется как "
                                              "/dev/gpiochipN, когда загружен его драйвер."),
                             {ListChips()});
        case EACCES:
        case EPERM:
            return i18n::Tr("gpio",
                            "Нет прав на устройство. Добавьте пользователя в группу gpio и войдите в систему заново:\n"
                            "    sudo usermod -aG gpio $USER\n"
                            "Если такой группы нет (её заводит не каждая система), создайте её и правило udev:\n") +
                   "    sudo groupadd -f gpio\n"
                   "    echo 'SUBSYSTEM==\"gpio\", KERNEL==\"gpiochip*\", GROUP=\"gpio\", MODE=\"0660\"' | "
                   "sudo tee /etc/udev/rules.d/60-lptsynth-gpio.rules\n"
                   "    sudo udevadm control --reload-rules && sudo udevadm trigger";
        default: return {};
    }
}

}  // namespace

GpioPort::OpenResult GpioPort::Open(GpioSyscalls& system, const std::string& chip, const LineMap& map) {
    OpenResult result;
    const auto fail = [&result](int error, const char* step) {
        result.error = error;
        result.failedStep = step;
        return std::move(result);
    };
    const int chipFd = system.Open(chip);
    if (chipFd < 0) {
        return fail(-chipFd, -chipFd == ENOTTY ? "kind" : "open");
    }
    // The lines stay requested after the chip's descriptor is closed.
    struct ChipCloser {
        GpioSyscalls& system;
        int fd;
        ~ChipCloser() { system.Close(fd); }
    } closer{system, chipFd};

    gpiochip_info info{};
    if (const int error = system.Ioctl(chipFd, GPIO_GET_CHIPINFO_IOCTL, &info); error != 0) {
        return fail(error, error == ENOTTY ? "kind" : "chip");
    }
    result.chipName = Terminated(info.name, sizeof info.name);
    if (const std::string label = Terminated(info.label, sizeof info.label); !label.empty() && label != result.chipName) {
        result.chipName += ", " + label;
    }
    result.chipLines = info.lines;

    const std::vector<RequestedLine> lines = RequestOrder(map);
    for (const RequestedLine& line : lines) {
        result.portLine = line.portLine;
        result.line = line.offset;
        if (line.offset >= info.lines) {
            return fail(EINVAL, "offset");
        }
        gpio_v2_line_info lineInfo{};
        lineInfo.offset = line.offset;
        if (const int error = system.Ioctl(chipFd, GPIO_V2_GET_LINEINFO_IOCTL, &lineInfo); error != 0) {
            return fail(error, "chip");
        }
        if ((lineInfo.flags & GPIO_V2_LINE_FLAG_USED) != 0) {
            result.consumer = Terminated(lineInfo.consumer, sizeof lineInfo.consumer);
            return fail(EBUSY, "busy");
        }
    }
    result.portLine.clear();
    result.line = 0;

    uint64_t dataMask = 0;
    uint64_t statusMask = 0;
    gpio_v2_line_request request{};
    std::strncpy(request.consumer, Consumer, sizeof request.consumer - 1);
    request.num_lines = static_cast<uint32_t>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        request.offsets[i] = lines[i].offset;
        (lines[i].data ? dataMask : statusMask) |= Bit(i);
    }
    // Data lines as they are (no direction), so that requesting them changes nothing.
    if (statusMask != 0) {
        AddAttribute(request.config, GPIO_V2_LINE_ATTR_ID_FLAGS, StatusFlags, statusMask);
    }
    if (const int error = system.Ioctl(chipFd, GPIO_V2_GET_LINE_IOCTL, &request); error != 0) {
        return fail(error, error == EBUSY ? "busy" : "request");
    }
    const int requestFd = request.fd;
    const auto release = [&](int error, const char* step) {
        system.Close(requestFd);
        return fail(error, step);
    };

    uint8_t data = 0;
    if (dataMask != 0) {
        gpio_v2_line_values levels{};
        levels.mask = dataMask;
        if (const int error = system.Ioctl(requestFd, GPIO_V2_LINE_GET_VALUES_IOCTL, &levels); error != 0) {
            return release(error, "levels");
        }
        gpio_v2_line_config outputs{};
        outputs.flags = GPIO_V2_LINE_FLAG_OUTPUT;
        if (statusMask != 0) {
            AddAttribute(outputs, GPIO_V2_LINE_ATTR_ID_FLAGS, StatusFlags, statusMask);
        }
        AddAttribute(outputs, GPIO_V2_LINE_ATTR_ID_OUTPUT_VALUES, levels.bits & dataMask, dataMask);
        if (const int error = system.Ioctl(requestFd, GPIO_V2_LINE_SET_CONFIG_IOCTL, &outputs); error != 0) {
            return release(error, "config");
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].data && (levels.bits & Bit(i)) != 0) {
                data = static_cast<uint8_t>(data | (1u << lines[i].position));
            }
        }
    }
    result.port.reset(new GpioPort(system, requestFd, map, data));
    return result;
}

GpioPort::GpioPort(GpioSyscalls& system, int requestFd, const LineMap& map, uint8_t data)
    : system_(system), requestFd_(requestFd), data_(data) {
    dataIndex_.fill(-1);
    statusIndex_.fill(-1);
    int index = 0;
    for (const RequestedLine& line : RequestOrder(map)) {
        if (line.data) {
            dataIndex_[static_cast<std::size_t>(line.position)] = index;
        } else {
            statusIndex_[static_cast<std::size_t>(line.position)] = index;
            statusMask_ |= Bit(static_cast<std::size_t>(index));
        }
        ++index;
    }
}

GpioPort::~GpioPort() { system_.Close(requestFd_); }

uint16_t GpioPort::Read(uint16_t address) {
    if (Fault()) {
        return 0xFF;
    }
    if (address == LptDataPort) {
        return data_;
    }
    if (address != LptStatusPort || statusMask_ == 0) {
        return 0xFF;
    }
    gpio_v2_line_values levels{};
    levels.mask = statusMask_;
    if (const int error = system_.Ioctl(requestFd_, GPIO_V2_LINE_GET_VALUES_IOCTL, &levels); error != 0) {
        ReportFault(error, i18n::Tr("gpio", "чтение линий GPIO"));
        return 0xFF;
    }
    auto status = static_cast<uint8_t>(0xFF);
    for (int line = 0; line < LineMap::StatusLines; ++line) {
        const int index = statusIndex_[static_cast<std::size_t>(line)];
        if (index >= 0 && (levels.bits & Bit(static_cast<std::size_t>(index))) == 0) {
            status = static_cast<uint8_t>(status & ~(1u << (7 - line)));
        }
    }
    return status;
}

void GpioPort::Write(uint16_t address, uint8_t value) {
    if (address != LptDataPort || Fault()) {
        return;
    }
    const auto changed = static_cast<uint8_t>(data_ ^ value);
    data_ = value;
    gpio_v2_line_values levels{};
    for (int bit = 0; bit < LineMap::DataLines; ++bit) {
        const int index = dataIndex_[static_cast<std::size_t>(bit)];
        if (index < 0 || ((changed >> bit) & 1u) == 0) {
            continue;
        }
        levels.mask |= Bit(static_cast<std::size_t>(index));
        if (((value >> bit) & 1u) != 0) {
            levels.bits |= Bit(static_cast<std::size_t>(index));
        }
    }
    if (levels.mask == 0) {
        return;  // only unmapped lines changed, or none
    }
    if (const int error = system_.Ioctl(requestFd_, GPIO_V2_LINE_SET_VALUES_IOCTL, &levels); error != 0) {
        ReportFault(error, i18n::Tr("gpio", "запись линий GPIO"));
    }
}

std::string GpioPort::WarningText(const std::string& chip, const OpenResult& failure) {
    const std::string& step = failure.failedStep;
    std::string text;
    if (step == "kind") {
        text = i18n::Arg(i18n::Tr("gpio", "Не удалось открыть микросхему GPIO %1:\nэто не символьное устройство GPIO "
                                          "(ожидается устройство вроде /dev/gpiochip0).\n\n%2"),
                         {chip, ListChips()});
    } else if (step == "offset") {
        text = i18n::Arg(i18n::Tr("gpio", "Не удалось занять линии микросхемы GPIO %1:\nу неё линии с номерами от 0 "
                                          "до %2, а для %3 указана линия %4.\n\nПроверьте номера линий в --port: "
                                          "это номера линий на этой микросхеме (на Raspberry Pi — номера GPIO BCM). "
                                          "Линии микросхемы перечисляет gpioinfo из пакета gpiod."),
                         {ChipWithName(chip, failure), std::to_string(failure.chipLines == 0 ? 0 : failure.chipLines - 1),
                          failure.portLine, std::to_string(failure.line)});
    } else if (step == "busy") {
        if (failure.portLine.empty()) {
            text = i18n::Arg(i18n::Tr("gpio", "Не удалось занять линии микросхемы GPIO %1:\nодну из них уже занял "
                                              "другой драйвер или программа."),
                             {ChipWithName(chip, failure)});
        } else {
            const std::string holder = failure.consumer.empty()
                                           ? i18n::Tr("gpio", "другой драйвер или программа")
                                           : i18n::Arg(i18n::Tr("gpio", "«%1»"), {failure.consumer});
            text = i18n::Arg(i18n::Tr("gpio", "Не удалось занять линию %1 микросхемы GPIO %2 (для %3):\nеё уже занял %4."),
                             {std::to_string(failure.line), ChipWithName(chip, failure), failure.portLine, holder});
        }
        text += "\n\n" + i18n::Tr("gpio", "Освободите линию (выключите драйвер или программу, которая её держит; "
                                          "кто держит линии, показывает gpioinfo из пакета gpiod) или назначьте в "
                                          "--port другую.");
    } else {
        const bool opening = step == "open" || step == "chip";
        text = i18n::Arg(opening ? i18n::Tr("gpio", "Не удалось открыть микросхему GPIO %1:\n%2.")
                                 : i18n::Tr("gpio", "Не удалось занять линии микросхемы GPIO %1:\n%2."),
                         {ChipWithName(chip, failure), SystemErrorText(failure.error)});
        if (const std::string cure = opening ? CureFor(failure.error) : std::string(); !cure.empty()) {
            text += "\n\n" + cure;
        }
    }
    return text + WithoutDeviceNotice();
}

std::string GpioPort::FaultText(const std::string& chip, const PortFault& fault) {
    return FaultNotice(i18n::Arg(i18n::Tr("gpio", "Микросхема GPIO %1 перестала отвечать"), {chip}), fault.what,
                       fault.error);
}
