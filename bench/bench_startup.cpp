// Start-up of the editor to a shown, filled window against an empty Qt Widgets window, each a fresh process,
// with the peak memory of each.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

std::string probePath;

// Runs the probe once and returns its peak resident size in KiB, or -1 when it failed.
long runProbe(const char* mode)
{
    const std::string program = probePath;
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(mode), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void startup(benchmark::State& state, const char* mode)
{
    long peak = 0;
    for (auto _ : state) {
        const long rss = runProbe(mode);
        if (rss < 0) {
            state.SkipWithError("the probe failed");
            break;
        }
        peak = std::max(peak, rss);
    }
    state.counters["peak_rss_KiB"] = double(peak);
}

void BM_EmptyWidgetWindow(benchmark::State& state)
{
    startup(state, "empty");
}
void BM_EditorWindow(benchmark::State& state)
{
    startup(state, "editor");
}

} // namespace

BENCHMARK(BM_EmptyWidgetWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_EditorWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char** argv)
{
    probePath = std::string(ZK4_STARTUP_PROBE);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
