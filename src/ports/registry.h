#pragma once

// Turns the text of --port into a port. Each backend is one entry: its scheme, the forms it takes,
// a check of its arguments (a fault there is a command-line error) and the opening of the device
// (a failure there is a start-up warning with the cure, and the program runs without the port).
// Tests reach their own fake backends through the same registry.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bus/lpt_port.h"
#include "ports/connection.h"
#include "ports/line_map.h"

struct PortOpening {
    std::unique_ptr<PortIo> port;        // null when the device could not be used
    std::string description;             // for the window's caption: "/dev/parport0", "модель LC72131"
    std::string warning;                 // why the device could not be used, and the cure (UTF-8)
    PortConnection::Reopen reopen;       // opens the same device again after a failure; empty: never
    std::function<std::string(const PortFault&)> faultText;  // the warning when it fails while running
};

class PortRegistry {
public:
    struct Backend {
        std::string scheme;  // the text before ':'
        std::string forms;   // how it is written, for --help and errors: "sim[:lc72131]"
        std::function<std::string(std::string_view args)> check;  // empty or a command-line error
        std::function<PortOpening(std::string_view args)> open;
        // The adapter's MAP of port lines (gpio, ftdi), for arguments `check` took; none for a port
        // that has every line.
        std::function<LineMap(std::string_view args)> lineMap = {};
    };
    struct Request {
        const Backend* backend;
        std::string args;  // the text after "scheme:", or the path of a device
    };

    // The program's backends; tests may Add more.
    static PortRegistry& Instance();

    void Add(Backend backend);

    // Paths ("/dev/parport0", "./node") belong to ppdev; otherwise the scheme is the text up to the
    // first ':'. An unknown scheme, or arguments the backend refuses, give the error text.
    std::variant<Request, std::string> Parse(std::string_view portText) const;
    PortOpening Open(const Request& request) const;
    // The MAP of an adapter's port; none when the port has every line.
    std::optional<LineMap> LineMapOf(const Request& request) const;

    // "/dev/parportN, ppdev:/dev/parportN, sim[:lc72131], ..."
    std::string KnownForms() const;

private:
    const Backend* Find(std::string_view scheme) const;
    std::vector<Backend> backends_;
};

// The connection for an opening: the port, or nothing connected when there is none.
std::unique_ptr<PortConnection> ConnectionFor(PortOpening& opening);
