#pragma once

// Real failing writes for save tests: a file size limit in a child (any user), a small or read-only tmpfs (root
// only), and a run as another user. A fake device that supplies its own error text would hide what the system says.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A tmpfs of the given options mounted on folder, when the process may mount (root); a test skips otherwise.
class TmpfsMount
{
public:
    TmpfsMount(QString folder, QByteArray options) : folder(QFile::encodeName(folder)), options(std::move(options))
    {
        mounted =
            ::geteuid() == 0 && ::mount("tmpfs", this->folder.constData(), "tmpfs", 0, this->options.constData()) == 0;
    }
    ~TmpfsMount()
    {
        if (mounted)
            ::umount2(folder.constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool isMounted() const { return mounted; }
    bool remountReadOnly()
    {
        return ::mount("tmpfs", folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, options.constData()) == 0;
    }

private:
    QByteArray folder;
    QByteArray options;
    bool mounted = false;
};

inline constexpr uid_t nobodyId = 65534;

// Runs work in a child process and gives back the text work returns; "(killed by signal N)" when a signal ended
// the child, "(child failed)" when it could not run. The child starts as a program run from a shell does: SIGXFSZ
// at its default, which kills, whatever this process did with it, so only what the code under test does about
// it counts. prepare runs first in the child (a limit, another user) and fails the child when it returns false.
inline QString runInChild(const std::function<bool()>& prepare, const std::function<QString()>& work)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return QStringLiteral("(child failed)");
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return QStringLiteral("(child failed)");
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        if (!prepare())
            ::_exit(1);
        const QByteArray text = work().toUtf8();
        const bool sent = ::write(pipeFds[1], text.constData(), size_t(text.size())) == text.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeFds[1]);
    QByteArray text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, got);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return QStringLiteral("(killed by signal %1)").arg(WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString::fromUtf8(text) : QStringLiteral("(child failed)");
}

// Runs work in a child that can grow no file past limit bytes.
inline QString runWithFileSizeLimit(rlim_t limit, const std::function<QString()>& work)
{
    return runInChild(
        [limit] {
            rlimit lowered{};
            ::getrlimit(RLIMIT_FSIZE, &lowered);
            lowered.rlim_cur = limit;
            return ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        },
        work);
}

// Runs work in a child as user and group nobody (the process must be root).
inline QString runAsNobody(const std::function<QString()>& work)
{
    return runInChild([] { return ::setgid(nobodyId) == 0 && ::setuid(nobodyId) == 0; }, work);
}

inline struct stat statOf(const QString& path)
{
    struct stat status = {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}
