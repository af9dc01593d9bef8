#pragma once

// The application's style for scroll bars, each look drawn once and copied from then on. Fusion fills a tall
// scroll bar's groove and handle with gradients, and Qt's raster painter splits every fill that tall among the
// threads of Qt's global pool while the window's thread waits for them: each switch of view waited on those threads
// (on a busy machine, for a core for each of them) to draw a scroll bar that looked as it did before.

#include <QProxyStyle>

class CachedScrollBarStyle : public QProxyStyle
{
public:
    // The one instance, owned by the application; it draws as the application's style does. None when that style
    // cannot be made a second time: its scroll bars are then drawn by it directly.
    static CachedScrollBarStyle* instance();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    explicit CachedScrollBarStyle(const QString& baseStyle);
};
