#pragma once

// Where the start-up programs end: the window shown and painted once, and the process gone as soon as the event
// loop comes back from that paint (the frame has then been handed to the platform), so that the time measured from
// outside is the time to the first frame and not the teardown's.

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

class FirstFrameExit : public QObject
{
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        return false;
    }
};

inline int zk4bench_exitAtFirstFrame(QWidget& window)
{
    FirstFrameExit exit;
    window.installEventFilter(&exit);
    window.show();
    // The loop ends only through the first frame.
    QApplication::exec();
    return 1;
}
