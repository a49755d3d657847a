// Start-up of the program's window against a minimal Qt Widgets window, side by side in one run:
// each is started as its own process (startup_probe) until its first painted frame, alternately,
// and the medians of wall time and peak memory are compared.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double ms;
    long maxRssKiB;
};

Sample RunOnce(const std::string& probe, const char* mode) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(probe.c_str(), probe.c_str(), mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_probe %s failed (status %d)\n", mode, status);
        std::exit(1);
    }
    return {ms, usage.ru_maxrss};
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string self = argv[0];
    const std::string probe = self.substr(0, self.find_last_of('/') + 1) + "startup_probe";
    int runs = 21;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind("--runs=", 0) == 0) {
            runs = std::max(3, std::atoi(argv[i] + 7));
        }
    }
    setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen", 1);

    RunOnce(probe, "--window");  // warm the file cache for both
    RunOnce(probe, "--minimal");
    std::vector<double> windowMs, minimalMs;
    std::vector<long> windowRss, minimalRss;
    for (int i = 0; i < runs; ++i) {
        const Sample w = RunOnce(probe, "--window");
        const Sample m = RunOnce(probe, "--minimal");
        windowMs.push_back(w.ms);
        minimalMs.push_back(m.ms);
        windowRss.push_back(w.maxRssKiB);
        minimalRss.push_back(m.maxRssKiB);
    }
    const double wMs = Median(windowMs), mMs = Median(minimalMs);
    const long wRss = Median(windowRss), mRss = Median(minimalRss);
    std::printf("Start-up to the first painted frame, median of %d runs each (platform %s):\n", runs,
                getenv("QT_QPA_PLATFORM"));
    std::printf("  program window  %7.1f ms  %6ld KiB peak\n", wMs, wRss);
    std::printf("  minimal window  %7.1f ms  %6ld KiB peak\n", mMs, mRss);
    std::printf("  ratio           %7.2f     %6.2f\n", wMs / mMs, static_cast<double>(wRss) / static_cast<double>(mRss));
    return 0;
}
