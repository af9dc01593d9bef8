#pragma once

// File → "Export Chart…" and "Print…": the working library as its menu chart, written to a PDF file or sent to a
// printer, in the window's current input language.

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class UserDialogs;

// What a chart is made from, as the window holds it at the moment of the command.
struct ChartSource
{
    int language = 0;
    QString title;
    QList<QImage> images;
};

class ChartCommands : public QObject
{
    Q_OBJECT

public:
    // Adds the two items at the end of fileMenu. source runs first in each command: it commits the window's open
    // editors, so the chart shows what the displays show.
    ChartCommands(QWidget& window, UserDialogs& dialogs, QMenu& fileMenu, std::function<ChartSource()> source);

    void msiExportChart_Click();
    void msiPrint_Click();

private:
    QWidget& window;
    UserDialogs& dialogs;
    std::function<ChartSource()> source;
    QAction* msiExportChart;
    QAction* msiPrint;
};
