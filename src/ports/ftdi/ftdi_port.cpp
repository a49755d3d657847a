#include "ports/ftdi/ftdi_port.h"

#include <cerrno>
#include <utility>

#include "i18n/translate.h"
#include "ports/adapter_warning.h"

namespace {

std::string UdevRule() {
    return i18n::Tr("ftdi", "Разрешите доступ к адаптерам FTDI правилом udev, войдите в систему заново и "
                            "переподключите адаптер:\n") +
           "    echo 'SUBSYSTEM==\"usb\", ATTR{idVendor}==\"0403\", ATTR{idProduct}==\"6001|6010|6014\", "
    "MODE=\"0660\", GROUP=\"plugdev\", TAG+=\"uaccess\"' | sudo tee /etc/udev/rules.d/60-lptsynth-ftdi.rules\n"
    "    sudo udevadm control --reload-rules\n"
    "    sudo usermod -aG plugdev $USER";
}

std::string Named(const FtdiAdapter& adapter) {
    std::string name = adapter.chip;
    if (!adapter.serial.empty()) {
        name += name.empty() ? i18n::Arg(i18n::Tr("ftdi", "с серийным номером %1"), {adapter.serial})
                             : " " + adapter.serial;
    }
    return name.empty() ? std::string() : " " + name;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ", ") + (item.empty() ? i18n::Tr("ftdi", "(без номера)") : item);
    }
    return text;
}

}  // namespace

LineMap FtdiPort::DefaultMap() {
    LineMap map;
    map.data[0] = 0;
    map.data[1] = 1;
    map.data[2] = 2;
    map.status[1] = 3;  // ack
    return map;
}

FtdiPort::OpenResult FtdiPort::Open(std::unique_ptr<FtdiLink> link, const std::string& serial, const LineMap& map) {
    OpenResult result;
    result.adapter = link->Open(serial);
    const auto fail = [&result](int error, std::string step) {
        result.error = error;
        result.failedStep = std::move(step);
        return std::move(result);
    };
    if (result.adapter.error != 0) {
        return fail(result.adapter.error, result.adapter.failedStep);
    }
    if (!result.adapter.syncBitBang) {
        return fail(ENOTSUP, "chip");
    }
    uint8_t outputs = 0;
    for (const auto& pin : map.data) {
        if (pin) {
            outputs = static_cast<uint8_t>(outputs | (1u << *pin));
        }
    }
    uint8_t pins = 0;
    if (int error = link->StartBitBang(outputs, BitBangBaud); error != 0 || (error = link->ReadPins(pins)) != 0) {
        return fail(error, "mode");
    }
    // The data register starts as the pins are, so that the first transfer moves only what it sets.
    uint8_t data = 0;
    for (int bit = 0; bit < LineMap::DataLines; ++bit) {
        if (const auto& pin = map.data[static_cast<std::size_t>(bit)]; pin && ((pins >> *pin) & 1u) != 0) {
            data = static_cast<uint8_t>(data | (1u << bit));
        }
    }
    result.port.reset(new FtdiPort(std::move(link), map, data));
    return result;
}

FtdiPort::FtdiPort(std::unique_ptr<FtdiLink> link, const LineMap& map, uint8_t data) : link_(std::move(link)), data_(data) {
    for (std::size_t i = 0; i < dataPin_.size(); ++i) {
        dataPin_[i] = map.data[i] ? static_cast<int>(*map.data[i]) : -1;
    }
    for (std::size_t i = 0; i < statusPin_.size(); ++i) {
        statusPin_[i] = map.status[i] ? static_cast<int>(*map.status[i]) : -1;
    }
}

FtdiPort::~FtdiPort() {
    if (!queuedPins_.empty() && !Fault()) {
        std::vector<uint8_t> in;
        link_->Exchange(queuedPins_, in);
    }
}

uint8_t FtdiPort::Pins(uint8_t data) const {
    uint8_t pins = 0;
    for (std::size_t bit = 0; bit < dataPin_.size(); ++bit) {
        if (dataPin_[bit] >= 0 && ((data >> bit) & 1u) != 0) {
            pins = static_cast<uint8_t>(pins | (1u << dataPin_[bit]));
        }
    }
    return pins;
}

uint8_t FtdiPort::Status(uint8_t pins) const {
    auto status = static_cast<uint8_t>(0xFF);
    for (std::size_t line = 0; line < statusPin_.size(); ++line) {
        if (statusPin_[line] >= 0 && ((pins >> statusPin_[line]) & 1u) == 0) {
            status = static_cast<uint8_t>(status & ~(1u << (7 - line)));
        }
    }
    return status;
}

void FtdiPort::Queue() {
    queuedPins_.push_back(Pins(data_));
    queuedData_.push_back(data_);
}

bool FtdiPort::Put(const std::vector<uint8_t>& out, std::vector<uint8_t>& in) {
    if (Fault()) {
        return false;
    }
    if (const int error = link_->Exchange(out, in); error != 0 || in.size() != out.size()) {
        ReportFault(error != 0 ? error : EIO, i18n::Tr("ftdi", "обмен с адаптером"));
        return false;
    }
    return true;
}

uint16_t FtdiPort::Read(uint16_t address) {
    if (Fault()) {
        return 0xFF;
    }
    if (address == LptDataPort) {
        return data_;
    }
    if (address != LptStatusPort) {
        return 0xFF;
    }
    Queue();  // the pins are read as this step goes out, after every queued write
    std::vector<uint8_t> in;
    const bool put = Put(queuedPins_, in);
    queuedPins_.clear();
    queuedData_.clear();
    return put ? Status(in.back()) : 0xFF;
}

void FtdiPort::Write(uint16_t address, uint8_t value) {
    if (address != LptDataPort || Fault()) {
        return;
    }
    data_ = value;
    Queue();
}

void FtdiPort::RunScript(const BusScript& script, const BusLines& lines, const Delay& /*delay*/,
                         const SampleSink& onSample, LineWatch* watch) {
    std::vector<std::size_t> samples;  // the step each sample is read with: the pins before it goes out
    for (const BusStep& step : script.Steps()) {
        switch (step.kind) {
            case BusStep::Set: {
                const auto mask = static_cast<uint8_t>(1u << lines.DataBit(step.line));
                data_ = static_cast<uint8_t>(step.level != 0 ? data_ | mask : data_ & ~mask);
                Queue();
                break;
            }
            case BusStep::Delay: Queue(); break;  // the same pins for one more step
            case BusStep::Sample: samples.push_back(queuedPins_.size()); break;
        }
    }
    if (!samples.empty() && samples.back() == queuedPins_.size()) {
        Queue();  // a sample at the end is read with one more step
    }
    const std::vector<uint8_t> out = std::move(queuedPins_);
    const std::vector<uint8_t> driven = std::move(queuedData_);
    queuedPins_.clear();
    queuedData_.clear();
    std::vector<uint8_t> in;
    const bool put = !out.empty() && Put(out, in);

    const auto statusAt = [&](std::size_t step) { return put ? Status(in[step]) : static_cast<uint8_t>(0xFF); };
    if (watch != nullptr) {
        std::size_t next = 0;
        for (std::size_t step = 0; step < out.size(); ++step) {
            const auto at = MinStep * static_cast<int64_t>(step);
            for (; next < samples.size() && samples[next] == step; ++next) {
                watch->Sampled(statusAt(step), at);
            }
            watch->Driven(driven[step], at);
        }
    }
    if (onSample) {
        for (const std::size_t step : samples) {
            onSample((statusAt(step) >> (7 - lines.doIndex)) & 1);
        }
    }
}

std::string FtdiPort::Description(const FtdiAdapter& adapter) {
    std::string text = "FTDI";
    for (const std::string* part : {&adapter.chip, &adapter.serial}) {
        if (!part->empty()) {
            text += " " + *part;
        }
    }
    return text;
}

std::string FtdiPort::WarningText(const OpenResult& failure) {
    const FtdiAdapter& adapter = failure.adapter;
    const std::string& step = failure.failedStep;
    std::string text;
    if (step == "find" && failure.error == ENODEV) {
        text = adapter.serial.empty()
                   ? i18n::Tr("ftdi", "Не найден адаптер FTDI (FT232R, FT232H или FT2232) на шине USB.")
                   : i18n::Arg(i18n::Tr("ftdi", "Не найден адаптер FTDI с серийным номером %1."), {adapter.serial});
        if (!adapter.serial.empty() && !adapter.serialsSeen.empty()) {
            text += "\n" + i18n::Arg(i18n::Tr("ftdi", "На шине есть адаптеры FTDI с номерами: %1."),
                                     {Joined(adapter.serialsSeen)});
        }
        text += "\n\n" + i18n::Tr("ftdi", "Подключите адаптер. Адаптеры FTDI на шине перечисляет команда") +
                "\n    lsusb -d 0403:";
    } else if (step == "access") {
        text = i18n::Arg(i18n::Tr("ftdi", "Нет доступа к адаптеру FTDI%1%2:\n%3.\n\n%4"),
                         {Named(adapter), adapter.usbPath.empty() ? std::string() : " (" + adapter.usbPath + ")",
                          SystemErrorText(failure.error), UdevRule()});
    } else if (step == "claim") {
        text = i18n::Arg(i18n::Tr("ftdi", "Адаптер FTDI%1 занят другой программой%2.\n\nЗакройте программу, "
                                          "которая с ним работает, и запустите lptsynth снова."),
                         {Named(adapter), adapter.detail.empty() ? std::string() : " (" + adapter.detail + ")"});
    } else if (step == "chip") {
        text = i18n::Arg(i18n::Tr("ftdi", "Адаптер FTDI%1 не умеет синхронный режим bit-bang, без которого DO не "
                                          "прочесть.\n\nНужен адаптер на FT232R, FT232H или FT2232."),
                         {Named(adapter)});
    } else {
        text = i18n::Arg(i18n::Tr("ftdi", "Не удалось открыть адаптер FTDI%1:\n%2."),
                         {Named(adapter), SystemErrorText(failure.error)}) +
               (adapter.detail.empty() ? std::string() : "\n(libftdi: " + adapter.detail + ")");
    }
    return text + WithoutDeviceNotice();
}

std::string FtdiPort::FaultText(const std::string& description, const PortFault& fault) {
    return FaultNotice(i18n::Arg(i18n::Tr("ftdi", "Адаптер %1 перестал отвечать"), {description}), fault.what,
                       fault.error);
}
