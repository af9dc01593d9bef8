#pragma once

// Runs the real zk4tabulo-cli as a shell would: a program of its own, SIGXFSZ at its default whatever the test's
// process did with it, and optionally under a file size limit (ulimit -f).

#include "CliRun.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#ifdef _WIN32
#include <QProcess>

// The same on Windows, which has neither posix_spawn nor file size limits.
inline CliRun runProgram(const QStringList& arguments, const QString& outputFile, const QString& errorFile)
{
    QProcess process;
    process.setStandardOutputFile(outputFile);
    process.setStandardErrorFile(errorFile);
    process.start(QStringLiteral(ZK4_CLI_PROGRAM), arguments);
    if (!process.waitForStarted())
        return {-2, {}, QStringLiteral("cannot start the program")};
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("did not end")};
    }
    QFile error(errorFile);
    error.open(QIODevice::ReadOnly);
    return {
        process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -3, {}, QString::fromUtf8(error.readAll())};
}
#else
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

// The real program with arguments as the bytes given, its standard output sent to outputFile and its standard
// error kept. A run that has not ended after ten seconds is killed and reported as status -1: the commands must
// never block; one that a signal ended is status -3.
inline CliRun runProgramWithBytes(std::vector<QByteArray> arguments, const QString& outputFile,
                                  const QString& errorFile, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    arguments.insert(arguments.begin(), QByteArrayLiteral(ZK4_CLI_PROGRAM));
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, QFile::encodeName(outputFile).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, QFile::encodeName(errorFile).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // The limit is inherited: it is lowered here only for as long as the spawn takes.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit lowered = saved;
    lowered.rlim_cur = fileSizeLimit;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-2, {}, QStringLiteral("cannot start the program")};

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return {-1, {}, QStringLiteral("did not end")};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    QFile error(errorFile);
    error.open(QIODevice::ReadOnly);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -3, {}, QString::fromUtf8(error.readAll())};
}

inline CliRun runProgram(const QStringList& arguments, const QString& outputFile, const QString& errorFile)
{
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    return runProgramWithBytes(std::move(bytes), outputFile, errorFile);
}
#endif
