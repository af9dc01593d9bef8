#pragma once

// What the POSIX readers and writers of files share: calls a signal may interrupt, and waiting for a lock.

#include <cerrno>
#include <sys/file.h>
#include <time.h>

// Runs call again for as long as a signal interrupts it before it did anything.
template <typename Call> auto ZK4Posix_retried(Call call)
{
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR)
            return result;
    }
}

// Takes the advisory lock (LOCK_EX or LOCK_SH) on fd, waiting up to waitMilliseconds for whoever holds it. A save
// by these programs holds it for milliseconds; one held much longer belongs to something else, which must not
// hang the window. A file system that keeps no locks counts as locked. Otherwise error is why it failed: after
// the wait, "Resource temporarily unavailable".
inline bool ZK4Posix_lock(int fd, int operation, int waitMilliseconds, int& error)
{
    constexpr int pauseMilliseconds = 1;
    for (int waited = 0;;) {
        if (::flock(fd, operation | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL)
            return true;
        if (errno != EWOULDBLOCK || waited >= waitMilliseconds) {
            error = errno;
            return false;
        }
        const timespec pause = {0, pauseMilliseconds * 1000000L};
        ::nanosleep(&pause, nullptr);
        waited += pauseMilliseconds;
    }
}
