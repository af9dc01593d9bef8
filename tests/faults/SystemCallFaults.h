#pragma once

// Fails or kills the process at one chosen system call: this program defines the calls a save makes, ahead of the
// C library, and passes each on to it unless it is the one chosen. Nothing changes until arm() is called, so use
// it in a forked child.

enum class FaultCall
{
    Write,
    Pwrite,
    Fsync,
    Rename,
    Close,
    Ftruncate,
    Open,
    Fchown,
    Fchmod
};

enum class FaultAction
{
    NoSpace,     // fails with ENOSPC
    InputOutput, // fails with EIO
    Interrupted, // fails with EINTR, having done nothing
    Short,       // a write moves half the bytes asked for
    Kill         // SIGKILL, before the call
};

// The nth call (1-based) of that kind from now on is the one.
void SystemCallFaults_arm(FaultCall call, FaultAction action, int nth);
void SystemCallFaults_disarm();
// Whether the chosen call came.
bool SystemCallFaults_fired();
