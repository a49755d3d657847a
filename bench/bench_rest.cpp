// The program at rest, started as a user starts it: fork and exec of lptsynth on the simulated chip,
// with a settings file of its own (every option off), with its window (on Qt's offscreen platform
// unless QT_QPA_PLATFORM says otherwise) and headless. After a start of 3 s, its threads' CPU time
// and the times they were put on a CPU are read from /proc/PID/task/*/schedstat, again after the
// rest time, and the program is ended with SIGTERM.
//
//   bench_rest [--binary=PATH] [--rest_seconds=N] [benchmark flags]
// Counters: cpu_percent (of one core), cpu_ms_per_min, wakeups_per_s.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string binary = LPTSYNTH_BINARY;
int restSeconds = 60;

struct Scheduled {
    double cpuNs = 0;
    double slices = 0;
};

// Summed over the threads alive now.
Scheduled Read(pid_t pid) {
    Scheduled total;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return total;
    }
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double cpu = 0, wait = 0, slices = 0;
        if (stat >> cpu >> wait >> slices) {
            total.cpuNs += cpu;
            total.slices += slices;
        }
    }
    closedir(dir);
    return total;
}

void BM_Rest(benchmark::State& state, bool headless) {
    char folder[] = "/tmp/lptsynth-rest-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string settings = std::string(folder) + "/rest.ini";
    std::vector<std::string> args = {binary, "--port", "sim:lc72131", "--settings", settings};
    if (headless) {
        args.emplace_back("--headless");
    }
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen", 1);
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const Scheduled before = Read(child);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(restSeconds));
        const Scheduled after = Read(child);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        if (before.slices == 0) {
            state.SkipWithError("the program did not run");
            break;
        }
        state.SetIterationTime(seconds);
        const double cpuMs = (after.cpuNs - before.cpuNs) / 1e6;
        state.counters["cpu_percent"] = cpuMs / 1000.0 / seconds * 100.0;
        state.counters["cpu_ms_per_min"] = cpuMs / seconds * 60.0;
        state.counters["wakeups_per_s"] = (after.slices - before.slices) / seconds;
    }
    std::remove(settings.c_str());
    std::remove((settings + ".lock").c_str());
    rmdir(folder);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Rest, window, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Rest, headless, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--binary=", 0) == 0) {
            binary = arg.substr(9);
        } else if (arg.rfind("--rest_seconds=", 0) == 0) {
            restSeconds = std::max(1, std::atoi(arg.c_str() + 15));
        } else {
            rest.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
