#pragma once

// How reading, writing and importing tell what happened: it worked, or here is the sentence to show and the cause
// behind it. The sentence is what the editor shows; where a file is concerned it names the file, once. The cause is
// the same without the file, for a line that names the file itself first ("menu.cbr: not a regular file"), so
// nothing ever prints a path twice.

#include <QString>
#include <utility>

// The kind of a result whose callers only need to know whether it worked.
enum class NoFailureKind
{
    None
};

template <typename Kind = NoFailureKind> struct Result
{
    bool ok = false;
    Kind failure{};  // what went wrong, for callers that act on it
    int index = -1;  // the record the failure concerns (a product slot, a picture), 0-based; -1 when none
    QString message; // what the editor shows
    QString cause;   // the message without the file's name

    static Result success()
    {
        Result result;
        result.ok = true;
        return result;
    }
    // A failure whose message names no file: the message is its own cause.
    static Result failed(QString message, Kind kind = {}, int index = -1)
    {
        QString cause = message;
        return failedFor(std::move(message), std::move(cause), kind, index);
    }
    static Result failedFor(QString message, QString cause, Kind kind = {}, int index = -1)
    {
        Result result;
        result.failure = kind;
        result.index = index;
        result.message = std::move(message);
        result.cause = std::move(cause);
        return result;
    }
    // Another result's outcome, its sentence and cause kept, as a failure of this kind.
    template <typename OtherKind> static Result from(const Result<OtherKind>& other, Kind kind = {})
    {
        if (other.ok)
            return success();
        return failedFor(other.message, other.cause, kind, other.index);
    }
    // This outcome as a result that also carries what was read or made (a type derived from this one).
    template <typename Carrier> Carrier as() const
    {
        Carrier carrier;
        static_cast<Result&>(carrier) = *this;
        return carrier;
    }
};
