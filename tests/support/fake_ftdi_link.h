#pragma once

// An FTDI adapter in synchronous bit-bang mode as FtdiLink shows it. The test owns the adapter
// (FakeFtdiAdapter) and hands the port a link to it, so it can look at every byte stream and count
// the USB round trips after the port has taken the link. A chip model can hang on the pins through
// `stepped` (each step as it goes out) and `inputs` (what the input pins read).

#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ports/ftdi/ftdi_link.h"

struct FakeFtdiAdapter {
    FtdiAdapter found = [] {
        FtdiAdapter adapter;
        adapter.chip = "FT232R";
        adapter.serial = "A12345";
        adapter.usbPath = "/dev/bus/usb/001/004";
        adapter.serialsSeen = {"A12345"};
        return adapter;
    }();
    int startError = 0;
    int pinsError = 0;
    int exchangeError = 0;  // every exchange from now on fails with it
    uint8_t pins = 0;       // the pins now: outputs as driven

    std::function<void(uint8_t pins)> stepped;  // after each byte went out
    std::function<uint8_t()> inputs;            // what the pins read where they are inputs; pulled up if unset

    // What the port asked for.
    std::string serialAsked;
    uint8_t outputs = 0;
    int baudRate = 0;
    std::vector<std::vector<uint8_t>> exchanges;  // every buffer put out, one round trip each
    int pinReads = 0;

    int RoundTrips() const { return static_cast<int>(exchanges.size()) + pinReads; }

    uint8_t PinsRead() const {
        const auto in = static_cast<uint8_t>(inputs ? inputs() : 0xFF);
        return static_cast<uint8_t>((pins & outputs) | (in & ~outputs));
    }
};

class FakeFtdiLink final : public FtdiLink {
public:
    explicit FakeFtdiLink(FakeFtdiAdapter& adapter) : adapter_(adapter) {}

    FtdiAdapter Open(const std::string& serial) override {
        adapter_.serialAsked = serial;
        return adapter_.found;
    }

    int StartBitBang(uint8_t outputPins, int baudRate) override {
        adapter_.outputs = outputPins;
        adapter_.baudRate = baudRate;
        return adapter_.startError;
    }

    int ReadPins(uint8_t& pins) override {
        ++adapter_.pinReads;
        pins = adapter_.PinsRead();
        return adapter_.pinsError;
    }

    // Synchronous bit-bang: the pins are read just before each byte goes out.
    int Exchange(const std::vector<uint8_t>& out, std::vector<uint8_t>& in) override {
        adapter_.exchanges.push_back(out);
        if (adapter_.exchangeError != 0) {
            return adapter_.exchangeError;
        }
        in.clear();
        for (const uint8_t byte : out) {
            in.push_back(adapter_.PinsRead());
            adapter_.pins = byte;
            if (adapter_.stepped) {
                adapter_.stepped(byte);
            }
        }
        return 0;
    }

private:
    FakeFtdiAdapter& adapter_;
};

inline std::unique_ptr<FtdiLink> LinkTo(FakeFtdiAdapter& adapter) { return std::make_unique<FakeFtdiLink>(adapter); }
