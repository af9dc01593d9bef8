#pragma once

// The controls the editor's views are drawn with, each at its designed place and in its designed face, and the
// designed size of the client area they share. The views build from these, so both look alike to the pixel.

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <initializer_list>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

// The designed client area; the menu bar covers the top rows of both views.
constexpr int designWidth = 588;
constexpr int designHeight = 493;
// The designed height of the two tall grids, which take whatever height the window has beyond designHeight.
constexpr int tallGridHeight = 403;

QFont boldFormFont();
QFont arialFormFont(qreal pointSize = 8.25, bool bold = false);

// Gives the widget its name as objectName, so tests and style sheets find it, and its designed place.
template <typename W> W* namedControl(W* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

void thinBorder(QFrame* frame);
QLabel* headingLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
QLabel* captionLabel(QWidget* parent, const char* name, const QString& text, QPoint place, QSize size = {155, 23});
QFrame* radioPanel(QWidget* parent, const char* name, const QRect& geometry);
QRadioButton* radioButton(QFrame* panel, const char* name, const QString& text, QPoint place);
QPushButton* formButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
// A box listing the controller's ten languages by name, in their index order.
QComboBox* languageBox(QWidget* parent, const char* name, const QRect& geometry);
QLabel* linkLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
struct GridColumn
{
    int width;
    // Never shown: a screen reader tells it for the column's cells.
    QString header;
};
// A read-only grid of whole rows, one selected at a time, with the columns given.
QTableWidget* formGrid(QWidget* parent, const char* name, const QRect& geometry,
                       std::initializer_list<GridColumn> columns);
// Tab moves through the widgets in the order given.
void chainTabOrder(const QList<QWidget*>& widgets);
