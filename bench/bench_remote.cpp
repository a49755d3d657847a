// Remote tuning as a radio program sees it: the program runs as its own process on the simulated
// chip with one-microsecond bus delays, serving rigctl on loopback, and a client measures the round
// trip of each command line, from its write to the last byte of the answer. Medians and the 90th
// percentile per command are reported as counters (milliseconds).
//   bench_remote [--benchmark_...]          the program under test is the lptsynth built beside it
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// The program, started once for all benchmarks and ended with them.
struct Program {
    pid_t pid = -1;
    uint16_t port = 0;

    Program() {
        const std::string binary = LPTSYNTH_BINARY;
        port = static_cast<uint16_t>(40000 + getpid() % 20000);
        const std::string rigctl = "127.0.0.1:" + std::to_string(port);
        pid = fork();
        if (pid == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl(binary.c_str(), binary.c_str(), "--simulate", "--bus-delay-us", "1", "--rigctl", rigctl.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int fd = Connect(port);
            if (fd >= 0) {
                close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::fprintf(stderr, "bench_remote: %s does not serve rigctl on %s\n", binary.c_str(), rigctl.c_str());
        std::exit(1);
    }
    ~Program() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

Program& TheProgram() {
    static Program program;
    return program;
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
void RoundTrips(benchmark::State& state, Line line, int answerLines, std::chrono::microseconds pause = {}) {
    const int fd = Connect(TheProgram().port);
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

// F to two frequencies in turn, so that every line changes the tuning and goes out to the chip; the
// real time includes the pauses, the counters do not.
void BM_SetFrequency(benchmark::State& state) { RoundTrips(state, Alternating, 1, std::chrono::milliseconds(2)); }
BENCHMARK(BM_SetFrequency)->Iterations(1000)->UseRealTime();

// The same back to back: each F also waits for what the one before left to do.
void BM_SetFrequencyBackToBack(benchmark::State& state) { RoundTrips(state, Alternating, 1); }
BENCHMARK(BM_SetFrequencyBackToBack)->Iterations(2000)->UseRealTime();

void BM_GetFrequency(benchmark::State& state) {
    RoundTrips(state, [](int) { return std::string("f\n"); }, 1, std::chrono::milliseconds(2));
}
BENCHMARK(BM_GetFrequency)->Iterations(1000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
