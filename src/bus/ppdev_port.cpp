#include "bus/ppdev_port.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace {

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

int OpenDevice(const std::string& device) { return ::open(device.c_str(), O_RDWR | O_CLOEXEC); }

}  // namespace

PpdevPort::OpenResult PpdevPort::Open(const std::string& device, std::chrono::milliseconds claimTimeout) {
    OpenResult result;
    int fd = OpenDevice(device);
    if (fd < 0) {
        result.error = errno;
        result.failedStep = "open";
        return result;
    }

    // Exclusive use keeps other parport drivers off the lines while we drive them. The kernel
    // refuses it when another driver (usually the printer driver lp) is registered on the port;
    // then we claim the port shared. PPEXCL cannot be undone, hence the fresh descriptor.
    int claimError = ioctl(fd, PPEXCL) == 0 ? ClaimWithTimeout(fd, claimTimeout) : errno;
    if (claimError == ENXIO || claimError == EBUSY) {
        ::close(fd);
        fd = OpenDevice(device);
        if (fd < 0) {
            result.error = errno;
            result.failedStep = "open";
            return result;
        }
        claimError = ClaimWithTimeout(fd, claimTimeout);
    }
    if (claimError != 0) {
        ::close(fd);
        result.error = claimError;
        result.failedStep = "claim";
        return result;
    }

    int forward = 0;  // data lines driven by us
    if (ioctl(fd, PPDATADIR, &forward) != 0) {
        result.error = errno;
        result.failedStep = "data direction";
        ioctl(fd, PPRELEASE);
        ::close(fd);
        return result;
    }
    result.port.reset(new PpdevPort(fd));
    return result;
}

PpdevPort::~PpdevPort() {
    ioctl(fd_, PPRELEASE);
    ::close(fd_);
}

uint16_t PpdevPort::Read(uint16_t address) {
    unsigned char value = 0xFF;
    unsigned long request = 0;
    if (address == LptDataPort) {
        request = PPRDATA;
    } else if (address == LptStatusPort) {
        request = PPRSTATUS;
    } else {
        throw std::logic_error("PpdevPort: read of an address that is not the port's");
    }
    if (ioctl(fd_, request, &value) != 0) {
        return 0xFF;
    }
    return value;
}

void PpdevPort::Write(uint16_t address, uint8_t value) {
    if (address != LptDataPort) {
        throw std::logic_error("PpdevPort: write to an address other than the data register");
    }
    unsigned char data = value;
    ioctl(fd_, PPWDATA, &data);  // a lost write shows up only in what the chip answers
}
