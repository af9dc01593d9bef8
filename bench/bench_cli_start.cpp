// zk4tabulo-cli's start and exit, where scripts that call it once per file wait: verify of one 13-picture file and
// --version, each paired with the floor of a Qt command-line program (cli_floor: QtCore, one line printed).
// The goal is 2.5× the floor.
#include "ProcessPairs.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

const std::string floorProgram = ZK4_CLI_FLOOR;
const std::string cliProgram = ZK4_CLI_PROGRAM;

const std::string& menuFile()
{
    static QTemporaryDir dir;
    static const std::string name = QDir(dir.path()).filePath(QStringLiteral("menu.cbr")).toStdString();
    static const bool written = zk4bench_runProcess({cliProgram, "new", name}).ok;
    if (!written)
        std::abort();
    return name;
}

void BM_VerifyOneFile(benchmark::State& state)
{
    zk4bench_timePairs(state, {cliProgram, "verify", menuFile()}, {floorProgram});
}

void BM_Version(benchmark::State& state)
{
    zk4bench_timePairs(state, {cliProgram, "--version"}, {floorProgram});
}

} // namespace

BENCHMARK(BM_VerifyOneFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_Version)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_MAIN();
