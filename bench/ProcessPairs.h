#pragma once

// Whole processes timed in pairs: a command and its reference run in turn, so that a change in the machine's load
// during the run touches both sides of each pair alike. Each benchmark iteration is one pair; the counters give the
// median time of each side, the median of the pairs' ratios (the figure to quote) and each side's peak memory.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

struct ProcessRun
{
    bool ok = false;
    double seconds = 0;
    long peakKiB = 0;
};

// Runs the command (the program first, looked up on the PATH) with its standard output thrown away.
inline ProcessRun zk4bench_runProcess(const std::vector<std::string>& command)
{
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    const bool ended = spawned == 0 && ::wait4(pid, &status, 0, &usage) == pid;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {ended && WIFEXITED(status) && WEXITSTATUS(status) == 0, elapsed.count(), usage.ru_maxrss};
}

inline double zk4bench_median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One iteration: the reference, then the command; the iteration's time is the command's.
inline void zk4bench_timePairs(benchmark::State& state, const std::vector<std::string>& command,
                               const std::vector<std::string>& reference)
{
    std::vector<double> commandTimes;
    std::vector<double> referenceTimes;
    std::vector<double> ratios;
    long commandPeak = 0;
    long referencePeak = 0;
    // Once each, unmeasured, to bring both programs and their libraries into the page cache.
    zk4bench_runProcess(reference);
    zk4bench_runProcess(command);
    for (auto _ : state) {
        const ProcessRun before = zk4bench_runProcess(reference);
        const ProcessRun run = zk4bench_runProcess(command);
        if (!before.ok || !run.ok) {
            state.SkipWithError("a command failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        commandTimes.push_back(run.seconds);
        referenceTimes.push_back(before.seconds);
        ratios.push_back(run.seconds / before.seconds);
        commandPeak = std::max(commandPeak, run.peakKiB);
        referencePeak = std::max(referencePeak, before.peakKiB);
    }
    state.counters["command_ms"] = zk4bench_median(commandTimes) * 1000;
    state.counters["reference_ms"] = zk4bench_median(referenceTimes) * 1000;
    state.counters["ratio"] = zk4bench_median(ratios);
    state.counters["command_peak_MiB"] = double(commandPeak) / 1024;
    state.counters["reference_peak_MiB"] = double(referencePeak) / 1024;
}
