#pragma once

// A GPIO chip as the kernel shows it through GpioSyscalls: its lines, who holds them, what they read,
// and every call the backend makes, kept for the test to look at. A test can make any call fail, and
// can hang a chip model on the lines through `changed` and `input`.

#include <linux/gpio.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ports/gpio/gpio_syscalls.h"
#include "ports/line_map.h"

class FakeGpioKernel final : public GpioSyscalls {
public:
    static constexpr int ChipFd = 3;
    static constexpr int RequestFd = 7;

    // The chip.
    std::string path = "/dev/gpiochip0";
    std::string name = "gpiochip-test";
    std::string label;
    uint32_t lineCount = 32;
    std::map<uint32_t, std::string> heldBy;  // lines another consumer holds, and its name
    std::map<uint32_t, bool> levels;         // what each line is at: driven, or read when nothing drives it
    int openError = 0;                       // errno Open fails with
    std::map<unsigned long, int> failing;    // ioctl -> errno it fails with
    std::function<void()> changed;           // after the backend drove the lines
    std::function<bool(uint32_t)> input;     // the level an input line reads, when set

    // What the backend did, in order: "open", "chip info", "line info 17", "request", "get", "config",
    // "set", "close 3", "close 7".
    std::vector<std::string> calls;
    std::optional<gpio_v2_line_request> request;
    std::optional<gpio_v2_line_config> config;
    std::vector<gpio_v2_line_values> sets;
    std::vector<uint64_t> getMasks;

    int Open(const std::string& device) override {
        calls.push_back("open");
        if (openError != 0) {
            return -openError;
        }
        return device == path ? ChipFd : -ENOENT;
    }

    int Ioctl(int fd, unsigned long call, void* argument) override {
        calls.push_back(Name(call, argument));
        if (const auto fault = failing.find(call); fault != failing.end()) {
            return fault->second;
        }
        if (fd != (call == GPIO_GET_CHIPINFO_IOCTL || call == GPIO_V2_GET_LINEINFO_IOCTL || call == GPIO_V2_GET_LINE_IOCTL
                       ? ChipFd
                       : RequestFd)) {
            return EBADF;
        }
        switch (call) {
            case GPIO_GET_CHIPINFO_IOCTL: {
                auto& info = *static_cast<gpiochip_info*>(argument);
                name.copy(info.name, sizeof info.name - 1);
                label.copy(info.label, sizeof info.label - 1);
                info.lines = lineCount;
                return 0;
            }
            case GPIO_V2_GET_LINEINFO_IOCTL: {
                auto& info = *static_cast<gpio_v2_line_info*>(argument);
                if (const auto holder = heldBy.find(info.offset); holder != heldBy.end()) {
                    info.flags |= GPIO_V2_LINE_FLAG_USED;
                    holder->second.copy(info.consumer, sizeof info.consumer - 1);
                }
                return 0;
            }
            case GPIO_V2_GET_LINE_IOCTL: {
                auto& asked = *static_cast<gpio_v2_line_request*>(argument);
                request = asked;
                asked.fd = RequestFd;
                return 0;
            }
            case GPIO_V2_LINE_SET_CONFIG_IOCTL: {
                config = *static_cast<gpio_v2_line_config*>(argument);
                for (uint32_t a = 0; a < config->num_attrs; ++a) {
                    if (config->attrs[a].attr.id == GPIO_V2_LINE_ATTR_ID_OUTPUT_VALUES) {
                        Drive(config->attrs[a].attr.values, config->attrs[a].mask);
                    }
                }
                return 0;
            }
            case GPIO_V2_LINE_SET_VALUES_IOCTL: {
                const auto& values = *static_cast<gpio_v2_line_values*>(argument);
                sets.push_back(values);
                Drive(values.bits, values.mask);
                return 0;
            }
            case GPIO_V2_LINE_GET_VALUES_IOCTL: {
                auto& values = *static_cast<gpio_v2_line_values*>(argument);
                getMasks.push_back(values.mask);
                values.bits = 0;
                for (uint32_t i = 0; i < request->num_lines; ++i) {
                    const uint32_t offset = request->offsets[i];
                    if (((values.mask >> i) & 1u) != 0 && (input ? input(offset) : levels[offset])) {
                        values.bits |= uint64_t{1} << i;
                    }
                }
                return 0;
            }
            default: return ENOTTY;
        }
    }

    void Close(int fd) override { calls.push_back("close " + std::to_string(fd)); }

    // The offset of request index i.
    uint32_t Offset(uint32_t index) const { return request->offsets[index]; }

private:
    static std::string Name(unsigned long call, void* argument) {
        switch (call) {
            case GPIO_GET_CHIPINFO_IOCTL: return "chip info";
            case GPIO_V2_GET_LINEINFO_IOCTL:
                return "line info " + std::to_string(static_cast<gpio_v2_line_info*>(argument)->offset);
            case GPIO_V2_GET_LINE_IOCTL: return "request";
            case GPIO_V2_LINE_SET_CONFIG_IOCTL: return "config";
            case GPIO_V2_LINE_SET_VALUES_IOCTL: return "set";
            case GPIO_V2_LINE_GET_VALUES_IOCTL: return "get";
            default: return "ioctl " + std::to_string(call);
        }
    }

    void Drive(uint64_t bits, uint64_t mask) {
        for (uint32_t i = 0; i < request->num_lines; ++i) {
            if (((mask >> i) & 1u) != 0) {
                levels[request->offsets[i]] = ((bits >> i) & 1u) != 0;
            }
        }
        if (changed) {
            changed();
        }
    }
};

// The README's Raspberry Pi wiring: d0=17,d1=27,d2=22,ack=23.
inline LineMap PiMap() {
    LineMap map;
    map.data[0] = 17;
    map.data[1] = 27;
    map.data[2] = 22;
    map.status[1] = 23;
    return map;
}
