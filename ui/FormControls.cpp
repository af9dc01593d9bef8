#include "FormControls.h"

#include "CachedScrollBarStyle.h"
#include "ElidingLabel.h"
#include "FormFonts.h"
#include "LanguageBox.h"
#include "Library.h"
#include "LinkLabel.h"
#include "PairedRadioButton.h"
#include "RadioPanel.h"
#include "RowHeights.h"
#include "RowLineDelegate.h"
#include "ThinBorder.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

QFont boldFormFont()
{
    return formFont(QStringLiteral("Microsoft Sans Serif"), 8.25, true);
}

QFont arialFormFont(qreal pointSize, bool bold)
{
    return formFont(QStringLiteral("Arial"), pointSize, bold);
}

void thinBorder(QFrame* frame)
{
    ThinBorder::apply(frame);
}

QLabel* headingLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = namedControl(new ElidingLabel(text, parent), name, geometry);
    thinBorder(label);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(boldFormFont());
    return label;
}

QLabel* captionLabel(QWidget* parent, const char* name, const QString& text, QPoint place, QSize size)
{
    auto* label = namedControl(new ElidingLabel(text, parent), name, QRect(place, size));
    thinBorder(label);
    label->setMargin(2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(boldFormFont());
    return label;
}

QFrame* radioPanel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* panel = namedControl(new RadioPanel(parent), name, geometry);
    thinBorder(panel);
    return panel;
}

QRadioButton* radioButton(QFrame* panel, const char* name, const QString& text, QPoint place)
{
    auto* button = new PairedRadioButton(text, panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(boldFormFont());
    button->adjustSize();
    button->move(place);
    return button;
}

QPushButton* formButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* button = namedControl(new QPushButton(text, parent), name, geometry);
    button->setFont(boldFormFont());
    return button;
}

QComboBox* languageBox(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* box = namedControl(new LanguageBox(parent), name, geometry);
    box->setFont(formFont(QStringLiteral("Microsoft Sans Serif"), 9.75));
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        box->addItem(ZK4Menus_languageName(language));
    return box;
}

QLabel* linkLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = namedControl(new LinkLabel(text, parent), name, geometry);
    thinBorder(label);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(boldFormFont());
    return label;
}

QTableWidget* formGrid(QWidget* parent, const char* name, const QRect& geometry,
                       std::initializer_list<GridColumn> columns)
{
    auto* table = namedControl(new QTableWidget(parent), name, geometry);
    thinBorder(table);
    // The headers are hidden before the columns come: a visible header is asked for its size as they are added,
    // which loads a font engine for a header nobody sees.
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setColumnCount(int(columns.size()));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setShowGrid(false);
    // The columns fill the grid; a name too long for its cell is cut, never scrolled to.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (CachedScrollBarStyle* style = CachedScrollBarStyle::instance())
        table->verticalScrollBar()->setStyle(style);
    table->setItemDelegate(new RowLineDelegate(table));
    table->setFont(arialFormFont());
    // Rows are 20 high and grow only for a cell that needs more, such as a name with a line break. Only the rows
    // whose cells changed are measured again, once per event-loop turn.
    table->verticalHeader()->setMinimumSectionSize(20);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    new RowHeights(table);
    // The current row's focus frame spans every cell of the row, more than Qt repaints when the focus comes or
    // goes.
    QObject::connect(qApp, &QApplication::focusChanged, table, [table](QWidget* before, QWidget* now) {
        if (before == table || now == table)
            table->viewport()->update();
    });
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int column = 0;
    for (const auto& [width, header] : columns) {
        auto* item = new QTableWidgetItem(header);
        // Hidden, the header still counts in the width of a column sized to its contents: it must take no room.
        item->setSizeHint({0, 0});
        table->setHorizontalHeaderItem(column, item);
        table->setColumnWidth(column++, width);
    }
    return table;
}

void chainTabOrder(const QList<QWidget*>& widgets)
{
    for (auto next = widgets.begin() + 1; next != widgets.end(); ++next)
        QWidget::setTabOrder(*(next - 1), *next);
}
