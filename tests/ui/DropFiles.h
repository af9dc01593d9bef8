#pragma once

// Drops files on a widget as a file manager does: it offers Copy and Move and proposes one of them (a plain drag
// Copy, a Shift+drag Move); the widget sees the drag enter, a move over it and then, when it takes that, the drop.
// The source learns the answer when the drop event returns, so whatever the widget does after that must wait for
// the event loop.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

// What the source of a drop is told: whether it was taken, and what was done with the files.
struct DropAnswer
{
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Delivers the drag and the drop and returns with the drop event, before anything the widget queued has run.
// Entries that are no local path are passed as URLs as they are.
inline DropAnswer dragAndDrop(QWidget* target, const QList<QUrl>& urls, Qt::DropAction proposed)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    // The platform proposes the action the keys held ask for.
    const Qt::KeyboardModifiers keys = proposed == Qt::MoveAction ? Qt::ShiftModifier : Qt::NoModifier;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return {};
    // Qt follows the entering with a move at once, starting from what the entering answered.
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, keys);
    move.setDropAction(enter.dropAction());
    move.setAccepted(true);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return {};
    QDropEvent dropped(QPointF(at), offered, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(target, &dropped);
    return {dropped.isAccepted(), dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction};
}

// Drops the files and then lets the event loop run what the drop queued, as the application goes on to do.
// True when the widget took the drop.
inline bool dropFiles(QWidget* target, const QList<QUrl>& urls, Qt::DropAction proposed = Qt::CopyAction)
{
    const DropAnswer answer = dragAndDrop(target, urls, proposed);
    QCoreApplication::sendPostedEvents();
    return answer.accepted;
}

inline bool dropFiles(QWidget* target, const QStringList& files, Qt::DropAction proposed = Qt::CopyAction)
{
    QList<QUrl> urls;
    for (const QString& file : files)
        urls.append(QUrl::fromLocalFile(file));
    return dropFiles(target, urls, proposed);
}
