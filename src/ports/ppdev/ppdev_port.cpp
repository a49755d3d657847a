#include "ports/ppdev/ppdev_port.h"

#include "i18n/translate.h"
#include "ports/adapter_warning.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <csignal>
#include <stdexcept>

namespace {

constexpr unsigned ParportMajor = 99;  // the ppdev driver's character devices

void IgnoreAlarm(int /*signal*/) {}

// PPCLAIM sleeps interruptibly while another driver holds the port; a one-shot SIGALRM without
// SA_RESTART makes it return EINTR instead of hanging the start-up.
int ClaimWithTimeout(int fd, std::chrono::milliseconds timeout) {
    struct sigaction quiet {};
    quiet.sa_handler = IgnoreAlarm;
    sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = 0;
    struct sigaction previous {};
    sigaction(SIGALRM, &quiet, &previous);

    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    timer.it_value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    itimerval previousTimer{};
    setitimer(ITIMER_REAL, &timer, &previousTimer);

    const int result = ioctl(fd, PPCLAIM);
    const int claimError = errno;

    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous, nullptr);
    return result == 0 ? 0 : claimError;
}

bool IsParportDevice(const struct stat& info) { return S_ISCHR(info.st_mode) && major(info.st_rdev) == ParportMajor; }

// Non-blocking, so that a node whose open would wait (a serial line, a FIFO) cannot hang the start.
// The kind is checked again on the descriptor, in case the path changed in between.
int OpenParportDevice(const std::string& device, int& error) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !IsParportDevice(info)) {
        ::close(fd);
        error = ENOTTY;
        return -1;
    }
    return fd;
}

std::string LoadModules() {
    return i18n::Tr("ppdev", "Загрузите модули ядра parport_pc и ppdev:") + "\n    sudo modprobe -a parport_pc ppdev\n" +
           i18n::Tr("ppdev", "Чтобы они загружались при каждом запуске системы:") + "\n"
           "    printf 'parport_pc\\nppdev\\n' |\n        sudo tee /etc/modules-load.d/lptsynth.conf";
}

bool StartsWith(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

// What a device that is not there is, and what cures it: the kernel's modules for a parallel port, the
// FTDI backend for a USB serial adapter, and otherwise only that the path names nothing.
std::string CureForMissing(const std::string& device) {
    if (StartsWith(device, "/dev/parport")) {
        return LoadModules();
    }
    if (StartsWith(device, "/dev/ttyUSB") || StartsWith(device, "/dev/ttyACM") || StartsWith(device, "/dev/serial/")) {
        return i18n::Tr("ppdev", "Это имя последовательного порта USB. Адаптер FTDI (FT232R, FT232H, FT2232) "
                                 "программа ведёт сама, без драйвера последовательного порта:") +
               "\n    lptsynth --port ftdi";
    }
    return i18n::Tr("ppdev", "Проверьте имя устройства: параллельные порты называются /dev/parport0, /dev/parport1, ...");
}

std::string CureFor(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return i18n::Tr("ppdev", "Добавьте пользователя в группу lp и войдите в систему заново:") +
                   "\n    sudo usermod -aG lp $USER";
        case ENXIO:
        case ENODEV:
            return i18n::Tr("ppdev", "Порта с таким адресом нет, или его занял драйвер принтера lp; выгрузить его:") +
                   "\n    sudo rmmod lp";
        case EINTR:
        case EBUSY: return i18n::Tr("ppdev", "Порт занят другим драйвером или программой (например, драйвером принтера lp).");
        default: return {};
    }
}

}  // namespace

PpdevPort::OpenResult PpdevPort::Open(const std::string& device, std::chrono::milliseconds claimTimeout) {
    OpenResult result;
    const auto fail = [&result](int error, const char* step) {
        result.error = error;
        result.failedStep = step;
        return std::move(result);
    };
    if (device.empty() || device.size() >= PATH_MAX) {
        return fail(device.empty() ? ENOENT : ENAMETOOLONG, "path");
    }
    struct stat info {};
    if (stat(device.c_str(), &info) != 0) {
        return fail(errno, "open");
    }
    if (!IsParportDevice(info)) {
        return fail(ENOTTY, "kind");
    }

    int error = 0;
    int fd = OpenParportDevice(device, error);
    if (fd < 0) {
        return fail(error, error == ENOTTY ? "kind" : "open");
    }

    // Exclusive use keeps other parport drivers off the lines while we drive them. The kernel
    // refuses it when another driver (usually the printer driver lp) is registered on the port;
    // then we claim the port shared. PPEXCL cannot be undone, hence the fresh descriptor.
    int claimError = ioctl(fd, PPEXCL) == 0 ? ClaimWithTimeout(fd, claimTimeout) : errno;
    if (claimError == ENXIO || claimError == EBUSY) {
        ::close(fd);
        fd = OpenParportDevice(device, error);
        if (fd < 0) {
            return fail(error, "open");
        }
        claimError = ClaimWithTimeout(fd, claimTimeout);
    }
    if (claimError != 0) {
        ::close(fd);
        return fail(claimError, "claim");
    }

    int forward = 0;  // data lines driven by us
    if (ioctl(fd, PPDATADIR, &forward) != 0) {
        const int directionError = errno;
        ioctl(fd, PPRELEASE);
        ::close(fd);
        return fail(directionError, "data direction");
    }
    result.port.reset(new PpdevPort(fd));
    return result;
}

std::string PpdevPort::WarningText(const std::string& device, const OpenResult& failure) {
    if (failure.failedStep == "path") {
        const std::string reason = failure.error == ENAMETOOLONG ? i18n::Tr("ppdev", "слишком длинное имя устройства")
                                                                  : i18n::Tr("ppdev", "не указано имя устройства");
        return i18n::Arg(i18n::Tr("ppdev", "Не удалось открыть параллельный порт: %1.\n\nУкажите устройство "
                                           "параллельного порта, например:"),
                         {reason}) +
               "\n    lptsynth --port /dev/parport0" + WithoutDeviceNotice();
    }
    if (failure.failedStep == "kind") {
        return i18n::Arg(i18n::Tr("ppdev", "Не удалось открыть параллельный порт %1:\nэто не устройство "
                                           "параллельного порта (ожидается символьное устройство ppdev, например "
                                           "/dev/parport0)."),
                         {device}) +
               WithoutDeviceNotice();
    }
    std::string text = i18n::Arg(i18n::Tr("ppdev", "Не удалось открыть параллельный порт %1:\n%2."),
                                 {device, SystemErrorText(failure.error)});
    const std::string cure = failure.error == ENOENT ? CureForMissing(device) : CureFor(failure.error);
    if (!cure.empty()) {
        text += "\n\n" + cure;
    }
    return text + WithoutDeviceNotice();
}

std::string PpdevPort::FaultText(const std::string& device, const PortFault& fault) {
    return FaultNotice(i18n::Arg(i18n::Tr("ppdev", "Параллельный порт %1 перестал отвечать"), {device}), fault.what,
                       fault.error);
}

PpdevPort::~PpdevPort() {
    ioctl(fd_, PPRELEASE);
    ::close(fd_);
}

bool PpdevPort::Ioctl(unsigned long request, void* argument, const char* what) {
    if (Fault()) {
        return false;  // the device is gone; do not hammer it for the rest of the transfer
    }
    while (ioctl(fd_, request, argument) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ReportFault(error, i18n::Tr("ppdev", what));
            return false;
        }
    }
    return true;
}

uint16_t PpdevPort::Read(uint16_t address) {
    unsigned char value = 0xFF;
    if (address == LptDataPort) {
        return Ioctl(PPRDATA, &value, LPT_TR_NOOP("ppdev", "чтение регистра данных")) ? value : 0xFF;
    }
    if (address == LptStatusPort) {
        return Ioctl(PPRSTATUS, &value, LPT_TR_NOOP("ppdev", "чтение регистра состояния")) ? value : 0xFF;
    }
    throw std::logic_error("PpdevPort: read of an address that is not the port's");
}

void PpdevPort::Write(uint16_t address, uint8_t value) {
    if (address != LptDataPort) {
        throw std::logic_error("PpdevPort: write to an address other than the data register");
    }
    unsigned char data = value;
    Ioctl(PPWDATA, &data, LPT_TR_NOOP("ppdev", "запись регистра данных"));
}
