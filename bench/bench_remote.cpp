// Remote tuning as a radio program sees it: the program runs as its own process on the simulated
// chip with one-microsecond bus delays, serving rigctl on loopback, and a client measures the round
// trip of each command line, from its write to the last byte of the answer. Medians and the 90th
// percentile per command are reported as counters (milliseconds); so is a newcomer's first answer
// beside a hundred idle clients, a flooding one, or both. Hamlib's own rigctld with its dummy rig
// (model 1) is measured in the same run, where it is installed (libhamlib-utils).
//   bench_remote [--benchmark_...]          the program under test is the lptsynth built beside it
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int Connect(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// A server, started once for all benchmarks and ended with them.
struct Server {
    pid_t pid = -1;
    uint16_t port = 0;
    bool running = false;

    // `arguments` of the program, with PORT where the listening port goes.
    Server(const std::string& binary, std::vector<std::string> arguments, uint16_t chosenPort) : port(chosenPort) {
        if (access(binary.c_str(), X_OK) != 0) {
            return;
        }
        for (std::string& argument : arguments) {
            if (const auto at = argument.find("PORT"); at != std::string::npos) {
                argument.replace(at, 4, std::to_string(port));
            }
        }
        pid = fork();
        if (pid == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            std::vector<char*> argv{const_cast<char*>(binary.c_str())};
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        for (int attempt = 0; attempt < 200 && !running; ++attempt) {
            const int fd = Connect(port);
            if (fd >= 0) {
                close(fd);
                running = true;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        if (!running) {
            std::fprintf(stderr, "bench_remote: %s does not serve rigctl on port %u\n", binary.c_str(), port);
            std::exit(1);
        }
    }
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

uint16_t BasePort() { return static_cast<uint16_t>(40000 + getpid() % 10000); }

Server& TheProgram() {
    static Server program(LPTSYNTH_BINARY, {"--simulate", "--bus-delay-us", "1", "--rigctl", "127.0.0.1:PORT"}, BasePort());
    return program;
}

// Hamlib's rigctld with its dummy rig, beside ours for comparison.
Server& TheDummy() {
    static Server dummy("/usr/bin/rigctld", {"-m", "1", "-T", "127.0.0.1", "-t", "PORT"}, static_cast<uint16_t>(BasePort() + 10000));
    return dummy;
}

// One command line, answered by `lines` lines.
bool Ask(int fd, const std::string& line, int lines) {
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        return false;
    }
    int seen = 0;
    char buffer[4096];
    while (seen < lines) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        seen += static_cast<int>(std::count(buffer, buffer + n, '\n'));
    }
    return true;
}

void Report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) {
        return;
    }
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
}

// `pause` between commands lets the program finish what an answer leaves it to do (showing the new
// tuning) before the next command comes, as it does between a radio program's polls.
template <typename Line>
void RoundTrips(benchmark::State& state, Server& server, Line line, int answerLines,
                std::chrono::microseconds pause = {}) {
    if (!server.running) {
        state.SkipWithError("the server is not installed");
        return;
    }
    const int fd = Connect(server.port);
    if (fd < 0) {
        state.SkipWithError("cannot connect");
        return;
    }
    std::vector<double> ms;
    int k = 0;
    for (auto _ : state) {
        if (pause.count() > 0) {
            std::this_thread::sleep_for(pause);
        }
        const auto start = Clock::now();
        if (!Ask(fd, line(k++), answerLines)) {
            state.SkipWithError("no answer");
            break;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    close(fd);
    Report(state, ms);
}

std::string Alternating(int k) { return k % 2 == 0 ? "F 100000000\n" : "F 100025000\n"; }

constexpr auto Pause = std::chrono::milliseconds(2);

// F to two frequencies in turn, so that every line changes the tuning and goes out to the chip; the
// real time includes the pauses, the counters do not.
void BM_SetFrequency(benchmark::State& state) { RoundTrips(state, TheProgram(), Alternating, 1, Pause); }
BENCHMARK(BM_SetFrequency)->Iterations(1000)->UseRealTime();

// The same back to back: each F also waits for what the one before left to do.
void BM_SetFrequencyBackToBack(benchmark::State& state) { RoundTrips(state, TheProgram(), Alternating, 1); }
BENCHMARK(BM_SetFrequencyBackToBack)->Iterations(2000)->UseRealTime();

void BM_GetFrequency(benchmark::State& state) {
    RoundTrips(state, TheProgram(), [](int) { return std::string("f\n"); }, 1, Pause);
}
BENCHMARK(BM_GetFrequency)->Iterations(1000)->UseRealTime();

void BM_DummyRigSetFrequency(benchmark::State& state) { RoundTrips(state, TheDummy(), Alternating, 1, Pause); }
BENCHMARK(BM_DummyRigSetFrequency)->Iterations(200)->UseRealTime();

void BM_DummyRigGetFrequency(benchmark::State& state) {
    RoundTrips(state, TheDummy(), [](int) { return std::string("f\n"); }, 1, Pause);
}
BENCHMARK(BM_DummyRigGetFrequency)->Iterations(1000)->UseRealTime();

// Another client's f while one client floods 5,000 F lines (60 KB) in one write: its round trip, and
// how long the flood takes to be answered whole.
void BM_GetFrequencyDuringFlood(benchmark::State& state) {
    std::vector<double> ms;
    std::vector<double> floodMs;
    for (auto _ : state) {
        const int flooder = Connect(TheProgram().port);
        const int other = Connect(TheProgram().port);
        std::string flood;
        for (int k = 0; k < 5000; ++k) {
            flood += "F " + std::to_string((4000 + k % 2000) * 25000) + "\n";
        }
        const auto start = Clock::now();
        std::thread reader([&] {
            if (write(flooder, flood.data(), flood.size()) != static_cast<ssize_t>(flood.size())) {
                return;
            }
            int seen = 0;
            char buffer[65536];
            while (seen < 5000) {
                const ssize_t n = read(flooder, buffer, sizeof buffer);
                if (n <= 0) {
                    return;
                }
                seen += static_cast<int>(std::count(buffer, buffer + n, '\n'));
            }
            floodMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the flood is being served
        for (int i = 0; i < 20; ++i) {
            const auto asked = Clock::now();
            if (!Ask(other, "f\n", 1)) {
                state.SkipWithError("no answer");
                break;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        reader.join();
        close(flooder);
        close(other);
    }
    Report(state, ms);
    if (!floodMs.empty()) {
        state.counters["flood_ms"] = floodMs.back();
    }
}
BENCHMARK(BM_GetFrequencyDuringFlood)->Iterations(3)->UseRealTime();

// ---- newcomers beside many clients ----

// Connections that have been answered once and then say nothing.
std::vector<int> IdleClients(Server& server, int count) {
    std::vector<int> idle;
    for (int i = 0; i < count; ++i) {
        const int fd = Connect(server.port);
        if (fd < 0 || !Ask(fd, "f\n", 1)) {
            break;
        }
        idle.push_back(fd);
    }
    return idle;
}

// A client that tunes without pause, each write 5,000 F lines, until told to stop.
class Flooder {
public:
    explicit Flooder(Server& server) : fd_(Connect(server.port)) {
        for (int k = 0; k < 5000; ++k) {
            lines_ += k % 2 == 0 ? "F 100000000\n" : "F 100025000\n";
        }
        thread_ = std::thread([this] {
            char buffer[65536];
            while (!stop_) {
                if (write(fd_, lines_.data(), lines_.size()) != static_cast<ssize_t>(lines_.size())) {
                    return;
                }
                int seen = 0;
                while (seen < 5000) {
                    const ssize_t n = read(fd_, buffer, sizeof buffer);
                    if (n <= 0) {
                        return;
                    }
                    seen += static_cast<int>(std::count(buffer, buffer + n, '\n'));
                }
                ++rounds;
            }
        });
    }
    ~Flooder() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::atomic<int> rounds{0};

private:
    int fd_;
    std::string lines_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// From a newcomer's connect() to the last byte of the answer to its first f, beside `idle` clients
// that stay connected and silent, and a flooding client with `flood`.
void Newcomers(benchmark::State& state, Server& server, int idle, bool flood) {
    if (!server.running) {
        state.SkipWithError("the server is not installed");
        return;
    }
    const std::vector<int> quiet = IdleClients(server, idle);
    if (static_cast<int>(quiet.size()) != idle) {
        state.SkipWithError("the idle clients were not all taken");
    }
    std::unique_ptr<Flooder> flooder;
    if (flood) {
        flooder = std::make_unique<Flooder>(server);
        while (flooder->rounds == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the flood is under way
        }
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        const int fd = Connect(server.port);
        if (fd < 0 || !Ask(fd, "f\n", 1)) {
            state.SkipWithError("a newcomer got no answer");
            break;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    flooder.reset();
    for (int fd : quiet) {
        close(fd);
    }
    Report(state, ms);
    if (!ms.empty()) {
        state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    }
}

void BM_NewcomerBesideAHundredIdle(benchmark::State& state) { Newcomers(state, TheProgram(), 100, false); }
BENCHMARK(BM_NewcomerBesideAHundredIdle)->Iterations(100)->UseRealTime();

void BM_NewcomerBesideAFlood(benchmark::State& state) { Newcomers(state, TheProgram(), 0, true); }
BENCHMARK(BM_NewcomerBesideAFlood)->Iterations(100)->UseRealTime();

void BM_NewcomerBesideAHundredIdleAndAFlood(benchmark::State& state) { Newcomers(state, TheProgram(), 100, true); }
BENCHMARK(BM_NewcomerBesideAHundredIdleAndAFlood)->Iterations(100)->UseRealTime();

void BM_DummyRigNewcomerBesideAHundredIdle(benchmark::State& state) { Newcomers(state, TheDummy(), 100, false); }
BENCHMARK(BM_DummyRigNewcomerBesideAHundredIdle)->Iterations(100)->UseRealTime();

void BM_DummyRigNewcomerBesideAFlood(benchmark::State& state) { Newcomers(state, TheDummy(), 0, true); }
BENCHMARK(BM_DummyRigNewcomerBesideAFlood)->Iterations(100)->UseRealTime();

void BM_DummyRigNewcomerBesideAHundredIdleAndAFlood(benchmark::State& state) {
    Newcomers(state, TheDummy(), 100, true);
}
BENCHMARK(BM_DummyRigNewcomerBesideAHundredIdleAndAFlood)->Iterations(100)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
