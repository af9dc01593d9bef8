#pragma once

// A label that shows its text as one link. It is a single tab stop: Enter or Space activates the link, as a
// click on it does.

#include <QLabel>

class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    // Follows the link, as a click, Enter or a screen reader's press does.
    void activate();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A plain label would move between its anchors on Tab before letting the focus go.
    bool focusNextPrevChild(bool next) override;
};
