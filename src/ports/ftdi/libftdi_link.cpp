// FtdiLink through libftdi1 (and libusb, whose device paths tell a missing permission apart).
#include <ftdi.h>
#include <libusb.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "ports/ftdi/ftdi_link.h"

namespace {

std::string UsbPath(libusb_device* device) {
    char path[64];
    std::snprintf(path, sizeof path, "/dev/bus/usb/%03u/%03u", static_cast<unsigned>(libusb_get_bus_number(device)),
                  static_cast<unsigned>(libusb_get_device_address(device)));
    return path;
}

bool Denied(const std::string& path) { return access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES; }

const char* ChipName(ftdi_chip_type type) {
    switch (type) {
        case TYPE_AM: return "FT8U232AM";
        case TYPE_BM: return "FT232BM";
        case TYPE_2232C: return "FT2232";
        case TYPE_R: return "FT232R";
        case TYPE_2232H: return "FT2232H";
        case TYPE_4232H: return "FT4232H";
        case TYPE_232H: return "FT232H";
        case TYPE_230X: return "FT230X";
    }
    return "FTDI";
}

class LibFtdiLink final : public FtdiLink {
public:
    ~LibFtdiLink() override {
        if (context_ == nullptr) {
            return;
        }
        // Left in bit-bang mode, so that the lines keep their idle levels after the program ends.
        if (open_) {
            ftdi_usb_close(context_);
        }
        ftdi_free(context_);
    }

    FtdiAdapter Open(const std::string& serial) override {
        FtdiAdapter adapter;
        adapter.serial = serial;
        const auto fail = [&](int error, const char* step) {
            adapter.error = error;
            adapter.failedStep = step;
            return adapter;
        };
        // libftdi's words for what just failed in it; it has none before its first failure.
        const auto libftdiSays = [&] {
            const char* text = context_ != nullptr ? ftdi_get_error_string(context_) : nullptr;
            adapter.detail = text != nullptr ? text : "";
        };
        context_ = ftdi_new();
        if (context_ == nullptr) {
            adapter.detail = "libusb could not be started";
            return fail(EIO, "find");
        }
        ftdi_set_interface(context_, INTERFACE_A);
        ftdi_device_list* list = nullptr;
        const int count = ftdi_usb_find_all(context_, &list, 0, 0);  // 0:0 - the FTDI chips libftdi knows
        struct ListFree {
            ftdi_device_list*& list;
            ~ListFree() { ftdi_list_free(&list); }
        } freeList{list};
        if (count < 0) {
            libftdiSays();
            return fail(EIO, "find");
        }
        libusb_device* chosen = nullptr;
        std::string deniedPath;
        for (ftdi_device_list* node = list; node != nullptr; node = node->next) {
            char found[128] = "";
            const bool named = ftdi_usb_get_strings2(context_, node->dev, nullptr, 0, nullptr, 0, found, sizeof found) == 0;
            const std::string path = UsbPath(node->dev);
            if (named) {
                adapter.serialsSeen.emplace_back(found);
            } else if (Denied(path)) {
                deniedPath = path;
            }
            if (serial.empty() || (named && serial == found)) {
                chosen = node->dev;
                adapter.usbPath = path;
                if (named) {
                    adapter.serial = found;
                }
                break;
            }
        }
        if (chosen == nullptr) {
            if (!deniedPath.empty()) {
                adapter.usbPath = deniedPath;  // the one whose serial number could not be read
                return fail(EACCES, "access");
            }
            return fail(ENODEV, "find");
        }
        if (const int opened = ftdi_usb_open_dev(context_, chosen); opened < 0) {
            libftdiSays();
            if (opened == -4 && Denied(adapter.usbPath)) {
                return fail(EACCES, "access");
            }
            return fail(opened == -5 || opened == -11 ? EBUSY : EIO, opened == -5 || opened == -11 ? "claim" : "open");
        }
        open_ = true;
        adapter.chip = ChipName(context_->type);
        adapter.syncBitBang = context_->type != TYPE_AM && context_->type != TYPE_BM;
        return adapter;
    }

    int StartBitBang(uint8_t outputPins, int baudRate) override {
        if (ftdi_set_bitmode(context_, outputPins, BITMODE_SYNCBB) < 0 || ftdi_set_baudrate(context_, baudRate) < 0 ||
            // A short answer comes back after 1 ms instead of the default 16.
            ftdi_set_latency_timer(context_, 1) < 0 || ftdi_tcioflush(context_) < 0) {
            return EIO;
        }
        return 0;
    }

    int ReadPins(uint8_t& pins) override {
        unsigned char read = 0;
        if (ftdi_read_pins(context_, &read) < 0) {
            return EIO;
        }
        pins = read;
        return 0;
    }

    // The read is submitted before the write, so the answers stream back while the buffer goes out
    // and the adapter never stalls on a full FIFO.
    int Exchange(const std::vector<uint8_t>& out, std::vector<uint8_t>& in) override {
        const auto size = static_cast<int>(out.size());
        in.assign(out.size(), 0);
        std::vector<uint8_t> sending(out);  // libftdi takes a buffer it may write to
        ftdi_transfer_control* reading = ftdi_read_data_submit(context_, in.data(), size);
        if (reading == nullptr) {
            return EIO;
        }
        ftdi_transfer_control* writing = ftdi_write_data_submit(context_, sending.data(), size);
        if (writing == nullptr) {
            timeval wait{1, 0};
            ftdi_transfer_data_cancel(reading, &wait);
            return EIO;
        }
        const int written = ftdi_transfer_data_done(writing);
        const int read = ftdi_transfer_data_done(reading);
        if (written == LIBUSB_ERROR_NO_DEVICE || read == LIBUSB_ERROR_NO_DEVICE) {
            return ENODEV;
        }
        return written == size && read == size ? 0 : EIO;
    }

private:
    ftdi_context* context_ = nullptr;
    bool open_ = false;
};

}  // namespace

std::unique_ptr<FtdiLink> MakeLibFtdiLink() { return std::make_unique<LibFtdiLink>(); }
