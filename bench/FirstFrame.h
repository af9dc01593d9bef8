#pragma once

// Where the start-up programs end: the window shown, exposed and painted once, then the process gone at once, so
// that the time measured from outside is the time to the first frame and not the teardown's.

#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

inline int zk4bench_exitAtFirstFrame(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::fflush(stdout);
    std::_Exit(0);
}
