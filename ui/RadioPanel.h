#pragma once

// The bordered panel that holds a radio pair. A screen reader meets it as the group of the two choices; a plain
// frame would be told as a "frame", which is what AT-SPI calls a window.

#include <QFrame>

class RadioPanel : public QFrame
{
    Q_OBJECT

public:
    using QFrame::QFrame;
};
