#pragma once

// An FTDI adapter (FT232R, FT232H, channel A of FT2232) in synchronous bit-bang mode presented as a
// parallel port: the pins the MAP names for d0..d7 are driven, those it names for the status lines
// are read; unmapped data lines go nowhere and unmapped status lines read 1. Talks to the adapter
// through FtdiLink. A USB round trip costs about a millisecond, so the port keeps the data register
// itself and puts a whole transfer out as one buffer paced by the bit-bang clock: each setting and
// each delay of the transfer is one step of at least MinStep, and the DO samples come back with it.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ports/ftdi/ftdi_link.h"
#include "ports/line_map.h"
#include "bus/lpt_port.h"

class FtdiPort final : public PortIo {
public:
    // libftdi asks the adapter for four times this rate in bit-bang mode, and the adapter clocks
    // bit-bang bytes at no more than sixteen times its rate: at most 64 x 7500 = 480 000 steps a second.
    static constexpr int BitBangBaud = 7500;
    static constexpr std::chrono::nanoseconds MinStep{1'000'000'000LL / (64LL * BitBangBaud)};
    static_assert(MinStep >= std::chrono::microseconds(2), "the chip needs 0.75 us; 2 us leaves room for slow edges");

    static constexpr uint32_t MaxPin = 7;
    // TXD, RXD, RTS, CTS on an FT232R board: CE, CL, DI and DO.
    static LineMap DefaultMap();

    struct OpenResult {
        std::unique_ptr<FtdiPort> port;  // null when the adapter could not be used
        FtdiAdapter adapter;             // what was found
        int error = 0;
        std::string failedStep;  // the adapter's ("find", "access", "claim", "open"), or "chip", "mode"
    };

    static OpenResult Open(std::unique_ptr<FtdiLink> link, const std::string& serial, const LineMap& map);

    // "FTDI FT232R A12345", for the window's caption.
    static std::string Description(const FtdiAdapter& adapter);
    // The start-up warning: the adapter, the reason, the cure, and the simulated chip to try instead.
    static std::string WarningText(const OpenResult& failure);
    // The warning when the adapter fails while the program runs (unplugged).
    static std::string FaultText(const std::string& description, const PortFault& fault);

    ~FtdiPort() override;

    // Writes are queued and go out with the next status read or transfer: a status read puts them
    // out and samples after them, one round trip.
    uint16_t Read(uint16_t address) override;
    void Write(uint16_t address, uint8_t value) override;
    // The queued writes and the whole transfer in one round trip; the delays are the pacing, so
    // `delay` is not called. The samples go to onSample afterwards, in order.
    void RunScript(const BusScript& script, const BusLines& lines, const Delay& delay,
                   const SampleSink& onSample, LineWatch* watch) override;

private:
    FtdiPort(std::unique_ptr<FtdiLink> link, const LineMap& map, uint8_t data);

    uint8_t Pins(uint8_t data) const;
    uint8_t Status(uint8_t pins) const;
    void Queue();
    // Puts `out` on the pins; false (and the port's fault) when the adapter fails.
    bool Put(const std::vector<uint8_t>& out, std::vector<uint8_t>& in);

    std::unique_ptr<FtdiLink> link_;
    std::array<int, LineMap::DataLines> dataPin_{};      // -1 unmapped
    std::array<int, LineMap::StatusLines> statusPin_{};  // -1 unmapped
    uint8_t data_;
    std::vector<uint8_t> queuedPins_;  // one step each
    std::vector<uint8_t> queuedData_;  // the data register behind each queued step
};
