#pragma once

// What the FTDI backend needs of libftdi, in as few calls as it takes: find and claim the adapter,
// start synchronous bit-bang, read the pins once, and exchange one buffer. Each Exchange is one USB
// round trip, however long the buffer; the tests' fake counts them and keeps the bytes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What Open found, or why it found nothing usable.
struct FtdiAdapter {
    int error = 0;  // 0, or ENODEV none found, EACCES no permission, EBUSY held by another program, EIO else
    std::string failedStep;                // "find", "access", "claim", "open"
    std::string chip;                      // "FT232R", "FT2232H", ...
    std::string serial;                    // of the adapter, or as asked for
    std::string usbPath;                   // "/dev/bus/usb/001/004", when known
    std::vector<std::string> serialsSeen;  // the adapters on the bus, for a serial number that matched none
    std::string detail;                    // libftdi's own words for a failure
    bool syncBitBang = true;               // false for chips without synchronous bit-bang (FT8U232AM, FT232BM)
};

class FtdiLink {
public:
    virtual ~FtdiLink() = default;

    // Finds the adapter with this serial number (the first one when empty) and claims its first
    // channel; libftdi detaches the kernel's serial driver from it.
    virtual FtdiAdapter Open(const std::string& serial) = 0;
    // Synchronous bit-bang with `outputPins` driven, one byte clocked per step at `baudRate` as libftdi
    // counts it. 0 or an errno.
    virtual int StartBitBang(uint8_t outputPins, int baudRate) = 0;
    virtual int ReadPins(uint8_t& pins) = 0;
    // Puts `out` on the pins, one byte per step, and fills `in` with the pins as read just before each
    // byte went out. 0 or an errno.
    virtual int Exchange(const std::vector<uint8_t>& out, std::vector<uint8_t>& in) = 0;
};

// The link through libftdi and libusb; the adapter is released when it is destroyed.
std::unique_ptr<FtdiLink> MakeLibFtdiLink();
