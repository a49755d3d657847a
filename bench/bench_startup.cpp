// Start-up of the program's window against a separate minimal program (an empty QMainWindow of the
// same size, built with the same flags), each started the same way: fork and exec, until its first
// painted frame, then exit. They run alternately, and the medians are compared: the time from fork
// to the first frame, the proportional set size at that frame, and the time to exit.
//
//   bench_startup [--runs=N] [--probe=PATH] [--minimal=PATH]
// PATH defaults to startup_probe and startup_minimal beside this program; --probe may name the probe
// of another build, to compare two builds against the same peer.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double firstFrameMs;
    double exitMs;
    long pssKiB;
};

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

Sample RunOnce(const std::string& program) {
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const long long start = Now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string said;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const long long end = Now();
    long long frameAt = 0;
    long pss = 0;
    const std::size_t at = said.find("first-frame ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos ||
        std::sscanf(said.c_str() + at, "first-frame %lld %ld", &frameAt, &pss) != 2) {
        std::fprintf(stderr, "%s failed (status %d) or said no first frame\n", program.c_str(), status);
        std::exit(1);
    }
    return {static_cast<double>(frameAt - start) / 1e6, static_cast<double>(end - start) / 1e6, pss};
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string Option(int argc, char* argv[], const std::string& name, const std::string& otherwise) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(name + "=", 0) == 0) {
            return arg.substr(name.size() + 1);
        }
    }
    return otherwise;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string self = argv[0];
    const std::string folder = self.substr(0, self.find_last_of('/') + 1);
    const std::string probe = Option(argc, argv, "--probe", folder + "startup_probe");
    const std::string minimal = Option(argc, argv, "--minimal", folder + "startup_minimal");
    const int runs = std::max(3, std::atoi(Option(argc, argv, "--runs", "21").c_str()));
    setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen", 1);

    RunOnce(probe);  // warms the file cache for both
    RunOnce(minimal);
    std::vector<Sample> window, bare;
    for (int i = 0; i < runs; ++i) {
        window.push_back(RunOnce(probe));
        bare.push_back(RunOnce(minimal));
    }
    const auto median = [](const std::vector<Sample>& samples, auto field) {
        std::vector<double> values;
        for (const Sample& s : samples) {
            values.push_back(static_cast<double>(s.*field));
        }
        return Median(values);
    };
    const double wFrame = median(window, &Sample::firstFrameMs), mFrame = median(bare, &Sample::firstFrameMs);
    const double wExit = median(window, &Sample::exitMs), mExit = median(bare, &Sample::exitMs);
    const double wPss = median(window, &Sample::pssKiB), mPss = median(bare, &Sample::pssKiB);
    std::printf("Start-up to the first painted frame, median of %d runs each, alternating (platform %s):\n", runs,
                getenv("QT_QPA_PLATFORM"));
    std::printf("                  first frame      PSS then     exit\n");
    std::printf("  program window  %8.1f ms  %8.0f KiB  %7.1f ms   %s\n", wFrame, wPss, wExit, probe.c_str());
    std::printf("  minimal window  %8.1f ms  %8.0f KiB  %7.1f ms   %s\n", mFrame, mPss, mExit, minimal.c_str());
    std::printf("  ratio           %8.2f     %8.2f      %7.2f\n", wFrame / mFrame, wPss / mPss, wExit / mExit);
    return 0;
}
