// The JSON form's parse against python3 -m json.tool on the same files, shapes a careless generator or an attacker
// would write, up to the form's size cap: time and peak memory of each, each run in a process of its own.
// Not a Google Benchmark: the figures are whole processes, best of three.
#include "MenuFile.h"
#include "MenuJson.h"
#include "MenuSource.h"
#include "QtPictureCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Run
{
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
};

// Waits for the child and takes its time from the start given and its peak resident set from the kernel.
Run finish(pid_t pid, std::chrono::steady_clock::time_point start)
{
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// The parse of the file, as every command does it, in a child: its peak less what the child held before, sent
// back through a pipe.
Run ours(const QString& fileName)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        auto records = std::make_unique<MenuRecords>();
        (void)ZK4MenuSource_read(fileName, ZK4Pictures_qtCodec(), *records);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const long grown = after.ru_maxrss - before.ru_maxrss;
        _exit(write(channel[1], &grown, sizeof grown) == sizeof grown ? 0 : 1);
    }
    close(channel[1]);
    Run run = finish(pid, start);
    if (read(channel[0], &run.peakKb, sizeof run.peakKb) != sizeof run.peakKb)
        run.ok = false;
    close(channel[0]);
    return run;
}

Run python(const QString& fileName)
{
    const QByteArray name = QFile::encodeName(fileName);
    char* argv[] = {const_cast<char*>("python3"), const_cast<char*>("-m"), const_cast<char*>("json.tool"),
                    const_cast<char*>(name.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    return finish(pid, start);
}

Run best(const std::function<Run()>& run)
{
    Run fastest = run();
    for (int i = 1; i < 3; ++i) {
        const Run next = run();
        if (next.seconds < fastest.seconds)
            fastest = next;
    }
    return fastest;
}

QByteArray repeated(const QByteArray& open, const QByteArray& item, const QByteArray& close, qsizetype size)
{
    QByteArray json = open;
    json.reserve(size);
    while (json.size() + item.size() + 1 + close.size() <= size)
        json += (json.size() == open.size() ? QByteArray() : QByteArray(",")) + item;
    return json + close;
}

QByteArray manyKeys(int count)
{
    QByteArray json = "{";
    for (int i = 0; i < count; ++i)
        json += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":0";
    return json + "}";
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const qsizetype cap = ZK4_MENU_JSON_MAX_BYTES;
    const struct
    {
        const char* shape;
        QByteArray json;
    } cases[] = {
        {"10k objects in a list", repeated("{\"x\":[", "{}", "]}", 30'000)},
        {"100k objects in a list", repeated("{\"x\":[", "{}", "]}", 300'000)},
        {"1M objects in a list", repeated("{\"x\":[", "{}", "]}", 3'000'000)},
        {"16 MiB of empty lists", repeated("[", "[]", "]", cap)},
        {"16 MiB of empty objects", repeated("[", "{}", "]", cap)},
        {"16 MiB of zeros", repeated("[", "0", "]", cap)},
        {"1M keys in one object", manyKeys(1'000'000)},
    };
    std::printf("%-26s %10s | %-22s | %-22s | %s\n", "shape", "bytes", "zk4tabulo parse", "python3 -m json.tool",
                "time ratio");
    for (const auto& c : cases) {
        const QString fileName = dir.filePath(QStringLiteral("shape.json"));
        QFile file(fileName);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(c.json);
        file.close();
        const Run a = best([&] { return ours(fileName); });
        const Run b = best([&] { return python(fileName); });
        std::printf("%-26s %10lld | %8.3f s %8ld MiB | %8.3f s %8ld MiB | %.2f\n", c.shape, qlonglong(c.json.size()),
                    a.seconds, a.peakKb / 1024, b.seconds, b.peakKb / 1024, b.ok ? a.seconds / b.seconds : 0.0);
    }
    return 0;
}
