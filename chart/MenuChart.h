#pragma once

// What a menu chart shows: one card per product, in slot order, with the texts the editor's displays show.
// Building the chart only reads the records; drawing it is MenuChartPainter's work.

#include "Records.h"
#include "Result.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

struct MenuChartOptions
{
    int language = 0;
    // The user group shown alone, numbered from 1 as the groups view numbers it; 0 shows every product.
    int group = 0;
    // Also the disabled and unnamed slots, each marked as such.
    bool all = false;
    // The title when no group is chosen: the file's name.
    QString title;
    QDate date;
};

struct MenuChartValue
{
    QString caption;
    QString text;
};

struct MenuChartCard
{
    int slot = 0; // 0-based; shown as slot + 1, the product list's number
    QImage picture;
    // As stored: a line feed between the two display lines.
    QString name;
    bool enabled = true;
    QList<MenuChartValue> values;
    QString aif;
    QStringList groups;
};

struct MenuChart
{
    int language = 0; // of the names: it chooses the face for Korean and Japanese text
    QString title;
    QString date;
    QString unit;
    QList<MenuChartCard> cards;
};

// The message says why there is no chart.
struct MenuChartResult : Result<>
{
    MenuChart chart;
};

// The marks of cards that only --all shows.
inline const QString ZK4Chart_disabledMark = QStringLiteral("Product Disabled");
inline const QString ZK4Chart_noNameMark = QStringLiteral("(no name)");

// Builds the chart of library in options.language. A product whose picture number is not in images shows
// picture 0, as the editor shows it (a white one when the list is empty). A group that does not exist and a
// language outside the ten are refused with a message.
MenuChartResult ZK4Chart_build(const ProductLibrary& library, const ProductGroups_Tag& groups,
                               const QList<QImage>& images, const MenuChartOptions& options);
