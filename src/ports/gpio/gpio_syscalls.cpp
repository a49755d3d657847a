#include "ports/gpio/gpio_syscalls.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace {

// A GPIO chip's character device belongs to the gpio bus in sysfs; its major number is not fixed.
bool IsGpioChip(const struct stat& info) {
    if (!S_ISCHR(info.st_mode)) {
        return false;
    }
    const std::string link = "/sys/dev/char/" + std::to_string(major(info.st_rdev)) + ":" +
                             std::to_string(minor(info.st_rdev)) + "/subsystem";
    char target[PATH_MAX];
    if (realpath(link.c_str(), target) == nullptr) {
        return false;
    }
    return std::string_view(target) == "/sys/bus/gpio";
}

}  // namespace

int KernelGpioSyscalls::Open(const std::string& path) {
    struct stat before {};
    if (stat(path.c_str(), &before) != 0) {
        return -errno;
    }
    if (!IsGpioChip(before)) {
        return -ENOTTY;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return -errno;
    }
    // The path may have changed between the look and the open.
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != before.st_rdev) {
        ::close(fd);
        return -ENOTTY;
    }
    return fd;
}

int KernelGpioSyscalls::Ioctl(int fd, unsigned long request, void* argument) {
    while (ioctl(fd, request, argument) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

void KernelGpioSyscalls::Close(int fd) { ::close(fd); }
