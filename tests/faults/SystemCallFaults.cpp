// The calls are defined here as the C library declares them; its headers are left out, since they declare the
// same names with attributes of their own.

#include "SystemCallFaults.h"

#include "OpenFlags.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <sys/types.h>

namespace {

// The single fault plan of the process, shared by all the wrappers below through verdictFor. It
// has no lock, so the counting assumes that one thread makes the calls.
struct Armed
{
    bool on = false;
    FaultCall call = FaultCall::Write;
    FaultAction action = FaultAction::Kill;
    int nth = 0;
    // Counts calls of the armed kind alone, so writes do not move the count while Fsync is armed.
    int seen = 0;
    // Survives disarming, so the outcome can still be asked for afterwards.
    bool fired = false;
} armed;

// RTLD_NEXT starts the search after this object; a plain lookup would find the wrapper itself and
// recurse. The cast is unchecked, so Function must match the signature of the named call.
template <typename Function> Function real(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

enum class Verdict
{
    PassOn,
    Fail,
    Shorten
};

// What to do with this call; sets errno for a failure.
Verdict verdictFor(FaultCall call)
{
    // The order of the tests matters: the counter moves only when armed and of the right kind.
    // With nth 3, calls 1 and 2 pass, call 3 is hit, and call 4 makes seen 4 and passes again, so
    // one arming gives one fault.
    if (!armed.on || armed.call != call || ++armed.seen != armed.nth)
        return Verdict::PassOn;
    armed.fired = true;
    switch (armed.action) {
    case FaultAction::Kill:
        std::raise(SIGKILL);
        return Verdict::PassOn;
    case FaultAction::Short:
        return Verdict::Shorten;
    case FaultAction::NoSpace:
        errno = ENOSPC;
        return Verdict::Fail;
    case FaultAction::InputOutput:
        errno = EIO;
        return Verdict::Fail;
    case FaultAction::Interrupted:
        errno = EINTR;
        return Verdict::Fail;
    }
    return Verdict::PassOn;
}

// A short transfer is a write's; other calls go on unchanged.
Verdict verdictForNonWrite(FaultCall call)
{
    // The call still counts as fired, although nothing about it was changed.
    const Verdict verdict = verdictFor(call);
    return verdict == Verdict::Shorten ? Verdict::PassOn : verdict;
}

// Reading an argument that the caller did not pass is undefined, so the flags decide first;
// without a mode it is 0.
mode_t modeOf(int flags, va_list arguments)
{
    return SystemCallFaults_openTakesMode(flags) ? mode_t(va_arg(arguments, int)) : 0;
}

int openVia(const char* name, const char* path, int flags, mode_t mode)
{
    if (verdictForNonWrite(FaultCall::Open) == Verdict::Fail)
        return -1;
    // The pointer type keeps the ellipsis, since a variadic function must be called through a
    // variadic type. The mode is passed every time; open ignores it when the flags do not ask for
    // one.
    return real<int (*)(const char*, int, ...)>(name)(path, flags, mode);
}

int openAtVia(const char* name, int folder, const char* path, int flags, mode_t mode)
{
    if (verdictForNonWrite(FaultCall::Open) == Verdict::Fail)
        return -1;
    return real<int (*)(int, const char*, int, ...)>(name)(folder, path, flags, mode);
}

// The name selects the real function, while both names count as the same kind of call.
ssize_t pwriteVia(const char* name, int fd, const void* data, size_t size, off_t position)
{
    const Verdict verdict = verdictFor(FaultCall::Pwrite);
    if (verdict == Verdict::Fail)
        return -1;
    // 5 bytes become 2, but a single byte stays 1: a write is never cut to nothing, which a
    // retrying caller could loop on.
    if (verdict == Verdict::Shorten && size > 1)
        size /= 2;
    return real<ssize_t (*)(int, const void*, size_t, off_t)>(name)(fd, data, size, position);
}

int ftruncateVia(const char* name, int fd, off_t size)
{
    if (verdictForNonWrite(FaultCall::Ftruncate) == Verdict::Fail)
        return -1;
    return real<int (*)(int, off_t)>(name)(fd, size);
}

} // namespace

void SystemCallFaults_arm(FaultCall call, FaultAction action, int nth)
{
    // Replaces the whole plan, so the count restarts at zero and an earlier fired is forgotten.
    armed = {true, call, action, nth, 0, false};
}

void SystemCallFaults_disarm()
{
    armed.on = false;
}

bool SystemCallFaults_fired()
{
    return armed.fired;
}

extern "C" {

ssize_t write(int fd, const void* data, size_t size)
{
    const Verdict verdict = verdictFor(FaultCall::Write);
    if (verdict == Verdict::Fail)
        return -1;
    if (verdict == Verdict::Shorten && size > 1)
        size /= 2;
    // The real result goes back as it is, so after a shortened write the caller sees the smaller
    // count and has to send the rest.
    return real<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t position)
{
    return pwriteVia("pwrite", fd, data, size, position);
}

// Code built for large files binds to the 64 names, so those are defined as well; otherwise its
// calls would pass by uncounted.
ssize_t pwrite64(int fd, const void* data, size_t size, off_t position)
{
    return pwriteVia("pwrite64", fd, data, size, position);
}

int fsync(int fd)
{
    if (verdictForNonWrite(FaultCall::Fsync) == Verdict::Fail)
        return -1;
    return real<int (*)(int)>("fsync")(fd);
}

int rename(const char* from, const char* to)
{
    if (verdictForNonWrite(FaultCall::Rename) == Verdict::Fail)
        return -1;
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

// Shares its count with rename: one of each makes two calls of that kind.
int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    if (verdictForNonWrite(FaultCall::Rename) == Verdict::Fail)
        return -1;
    return real<int (*)(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder, to);
}

// The kernel closes the descriptor whatever close reports, so the failure comes after the real call.
int close(int fd)
{
    const Verdict verdict = verdictForNonWrite(FaultCall::Close);
    // The verdict has set errno already, and the real close may overwrite it, so the value is kept
    // across the call.
    const int error = errno;
    const int result = real<int (*)(int)>("close")(fd);
    if (verdict != Verdict::Fail)
        return result;
    errno = error;
    return -1;
}

int ftruncate(int fd, off_t size)
{
    return ftruncateVia("ftruncate", fd, size);
}

int ftruncate64(int fd, off_t size)
{
    return ftruncateVia("ftruncate64", fd, size);
}

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    // Once modeOf has read from the list, nothing but va_end may be done with it here.
    va_end(arguments);
    return openVia("open", path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openVia("open64", path, flags, mode);
}

// The four open functions share one count, whichever of them the caller reaches.
int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAtVia("openat", folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAtVia("openat64", folder, path, flags, mode);
}

int fchown(int fd, uid_t owner, gid_t group)
{
    if (verdictForNonWrite(FaultCall::Fchown) == Verdict::Fail)
        return -1;
    return real<int (*)(int, uid_t, gid_t)>("fchown")(fd, owner, group);
}

int fchmod(int fd, mode_t mode)
{
    if (verdictForNonWrite(FaultCall::Fchmod) == Verdict::Fail)
        return -1;
    return real<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

} // extern "C"
