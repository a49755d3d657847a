#pragma once

// The system calls a GPIO chip is reached by - open, ioctl, close - behind one small interface, so
// that the tests stand a fake kernel in for them and see every request GpioPort makes.

#include <string>

class GpioSyscalls {
public:
    virtual ~GpioSyscalls() = default;

    // A descriptor of the GPIO character device at `path`, or -errno. Anything that is not a GPIO
    // chip is refused with -ENOTTY before it is opened, as opening some devices does something.
    virtual int Open(const std::string& path) = 0;
    // 0, or the errno of the failed call.
    virtual int Ioctl(int fd, unsigned long request, void* argument) = 0;
    virtual void Close(int fd) = 0;
};

// The kernel itself.
class KernelGpioSyscalls final : public GpioSyscalls {
public:
    int Open(const std::string& path) override;
    int Ioctl(int fd, unsigned long request, void* argument) override;
    void Close(int fd) override;
};
