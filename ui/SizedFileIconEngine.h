#pragma once

// An icon drawn from one file of decoded pixels (DecodedImage.h) per size, each file read only when a size it serves
// is first asked for.
// Every mode and state shows the same picture: this is for the window icon, which is never drawn disabled.

#include <QHash>
#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QString>

class SizedFileIconEngine : public QIconEngine
{
public:
    // pattern holds %1 where the file name has the size in pixels (":/icons/icon-%1.pixels"); sides ascend.
    SizedFileIconEngine(QString pattern, QList<int> sides);

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // The smallest side that is at least as large as size, or the largest there is.
    int sideFor(const QSize& size) const;

    QString pattern;
    QList<int> sides;
    QHash<int, QPixmap> read;
};
