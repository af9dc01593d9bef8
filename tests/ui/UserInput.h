#pragma once

// Input the way the user gives it, for tests with or without the main window.

#include <QAbstractItemView>
#include <QComboBox>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Types text key by key; QTest's own keyClicks knows only Latin-1 characters.
inline void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Opens the box's list with the mouse and picks entry `entry` from it by keys.
inline void chooseEntry(QComboBox* box, int entry)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* entries = box->view();
    ASSERT_TRUE(entries->isVisible());
    QTest::keyClick(entries, Qt::Key_Home);
    for (int down = 0; down < entry; ++down)
        QTest::keyClick(entries, Qt::Key_Down);
    QTest::keyClick(entries, Qt::Key_Return);
    ASSERT_EQ(box->currentIndex(), entry);
}
