#pragma once

// A buffer that accepts the first `limit` bytes written to it and then fails, so the paths a full
// disk or a lost network share would take are tested for real.

#include <QBuffer>

class FailDevice : public QBuffer
{
public:
    explicit FailDevice(qint64 limit) : limit_(limit) {}

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 room = limit_ - written_;
        if (room < length)
            setErrorString(QStringLiteral("No space left on device"));
        if (room <= 0)
            return -1;
        const qint64 accepted = QBuffer::writeData(data, std::min(length, room));
        written_ += accepted;
        return accepted;
    }

private:
    qint64 limit_;
    qint64 written_ = 0;
};
