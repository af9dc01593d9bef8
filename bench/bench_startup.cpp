// Start-up of the editor to its first frame, each a fresh process paired with a reference that links Qt alone
// (see ProcessPairs.h): an empty window, the floor of any Qt Widgets program (goal offscreen: 2×), and a window
// with a menu bar and a label, the cheapest that sets up fonts as the editor must (goal on X: 1.1×). The platform
// is QT_QPA_PLATFORM's: run it offscreen and under Xvfb (xvfb-run -a).
#include "ProcessPairs.h"

namespace {

void BM_EditorAgainstEmptyWindow(benchmark::State& state)
{
    zk4bench_timePairs(state, {ZK4_STARTUP_PROBE}, {ZK4_STARTUP_EMPTY});
}

void BM_EditorAgainstMenuBarWindow(benchmark::State& state)
{
    zk4bench_timePairs(state, {ZK4_STARTUP_PROBE}, {ZK4_STARTUP_MENU});
}

} // namespace

BENCHMARK(BM_EditorAgainstEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_EditorAgainstMenuBarWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_MAIN();
