#include "ChartCommands.h"
#include "CustomTextBox.h"
#include "DecimalInput.h"
#include "FormFonts.h"
#include "LanguageBox.h"
#include "Library.h"
#include "LinkLabel.h"
#include "NamesTableCommands.h"
#include "PairedRadioButton.h"
#include "RowLineDelegate.h"
#include "ThinBorder.h"
#include "TimeInput.h"
#include "ValueDisplay.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>
#include <initializer_list>

namespace {

// The designed client area; the menu bar covers the top rows of both views.
constexpr int designWidth = 588;
constexpr int designHeight = 493;
constexpr int menuBarHeight = 24;
constexpr int tallGridHeight = 403;
const QColor valueDisplayColour(176, 196, 222);

QFont boldFont()
{
    return formFont(QStringLiteral("Microsoft Sans Serif"), 8.25, true);
}
QFont arialFont(qreal pointSize = 8.25, bool bold = false)
{
    return formFont(QStringLiteral("Arial"), pointSize, bold);
}

template <typename W> W* named(W* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

void thinBorder(QFrame* frame)
{
    ThinBorder::apply(frame);
}

QLabel* heading(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = named(new ElidingLabel(text, parent), name, geometry);
    thinBorder(label);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(boldFont());
    return label;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, QPoint place, QSize size = {155, 23})
{
    auto* label = named(new ElidingLabel(text, parent), name, QRect(place, size));
    thinBorder(label);
    label->setMargin(2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(boldFont());
    return label;
}

ValueDisplay* valueDisplay(QWidget* parent, const char* name, QPoint place, QSize size = {121, 23})
{
    auto* display = named(new ValueDisplay(parent), name, QRect(place, size));
    thinBorder(display);
    display->setAlignment(Qt::AlignCenter);
    display->setFont(arialFont());
    display->setAutoFillBackground(true);
    QPalette palette = display->palette();
    palette.setColor(QPalette::Window, valueDisplayColour);
    display->setPalette(palette);
    return display;
}

QFrame* radioPanel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* panel = named(new QFrame(parent), name, geometry);
    thinBorder(panel);
    return panel;
}

QRadioButton* radio(QFrame* panel, const char* name, const QString& text, QPoint place)
{
    auto* button = new PairedRadioButton(text, panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(boldFont());
    button->adjustSize();
    button->move(place);
    return button;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* button = named(new QPushButton(text, parent), name, geometry);
    button->setFont(boldFont());
    return button;
}

QComboBox* languageBox(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* box = named(new LanguageBox(parent), name, geometry);
    box->setFont(formFont(QStringLiteral("Microsoft Sans Serif"), 9.75));
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        box->addItem(ZK4Menus_languageName(language));
    return box;
}

QLabel* linkLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = named(new LinkLabel(text, parent), name, geometry);
    thinBorder(label);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(boldFont());
    return label;
}

QTableWidget* grid(QWidget* parent, const char* name, const QRect& geometry, std::initializer_list<int> widths)
{
    auto* table = named(new QTableWidget(0, int(widths.size()), parent), name, geometry);
    thinBorder(table);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setShowGrid(false);
    // The columns fill the grid; a name too long for its cell is cut, never scrolled to.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setItemDelegate(new RowLineDelegate(table));
    table->setFont(arialFont());
    // Rows are 20 high and grow only for a cell that needs more, such as a name with a line break. Only the rows
    // whose cells changed are measured again: measuring every row on every change made start-up and each name
    // edit cost a pass over the whole grid.
    table->verticalHeader()->setMinimumSectionSize(20);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QObject::connect(table->model(), &QAbstractItemModel::dataChanged, table,
                     [table](const QModelIndex& first, const QModelIndex& last) {
                         for (int row = first.row(); row <= last.row(); ++row) {
                             table->resizeRowToContents(row);
                             table->setRowHeight(row, std::max(20, table->rowHeight(row)));
                         }
                     });
    // The current row's focus frame spans every cell of the row, more than Qt repaints when the focus comes or
    // goes.
    QObject::connect(qApp, &QApplication::focusChanged, table, [table](QWidget* before, QWidget* now) {
        if (before == table || now == table)
            table->viewport()->update();
    });
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int column = 0;
    for (int width : widths)
        table->setColumnWidth(column++, width);
    return table;
}

} // namespace

void frmMain::InitializeComponent()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("ZK4 Tabulo"));
    setMinimumSize(designWidth, designHeight);
    resize(designWidth, designHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    buildProductsView();
    buildProductEditors();
    buildGroupsView();
    buildMenuBar();
    setTabOrders();
    arrangeViews();
}

void frmMain::buildMenuBar()
{
    msMain = new QMenuBar(this);
    msMain->setObjectName(QStringLiteral("msMain"));
    const auto item = [](QMenu* menu, const char* name, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    msiFile = msMain->addMenu(QStringLiteral("&File"));
    msiFile->setObjectName(QStringLiteral("msiFile"));
    msiNew = item(msiFile, "msiNew", QStringLiteral("&New"));
    msiOpen = item(msiFile, "msiOpen", QStringLiteral("&Open"));
    msiRecentFiles = msiFile->addMenu(QStringLiteral("Recent &Files"));
    msiRecentFiles->setObjectName(QStringLiteral("msiRecentFiles"));
    msiSave = item(msiFile, "msiSave", QStringLiteral("&Save"));
    msiSaveAs = item(msiFile, "msiSaveAs", QStringLiteral("Save &As"));
    msiNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    msiOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    msiSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    msiSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    msiFile->addSeparator();
    namesTableCommands = new NamesTableCommands(*this, dialogs, *msiFile,
                                                {[this] { commitOpenEditors(); },
                                                 [this](const QString& what, const std::function<void()>& change) {
                                                     const UndoStep step(history, what, undoPlace(), lstProductImages);
                                                     change();
                                                 },
                                                 [this] { showUndoPlace(undoPlace()); }});
    chartCommands = new ChartCommands(*this, dialogs, *msiFile, [this] {
        commitOpenEditors();
        const QString title = QFileInfo(editing.menuFileName).fileName();
        return ChartSource{editing.currentInputLanguage, title.isEmpty() ? QStringLiteral("ZK4 Tabulo") : title,
                           lstProductImages};
    });
    msiFile->addSeparator();
    msiExit = item(msiFile, "msiExit", QStringLiteral("&Exit"));
    msiExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    msiEdit = msMain->addMenu(QStringLiteral("&Edit"));
    msiEdit->setObjectName(QStringLiteral("msiEdit"));
    msiUndo = item(msiEdit, "msiUndo", QStringLiteral("&Undo"));
    msiUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    msiRedo = item(msiEdit, "msiRedo", QStringLiteral("&Redo"));
    msiRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    msiHelp = msMain->addMenu(QStringLiteral("&Help"));
    msiHelp->setObjectName(QStringLiteral("msiHelp"));
    msiAbout = item(msiHelp, "msiAbout", QStringLiteral("&About"));
    msiAbout->setShortcut(QKeySequence(Qt::Key_F1));

    // The version sits near the right end of the bar; it is information only and does nothing when clicked.
    version100000ToolStripMenuItem = new QLabel(msMain);
    version100000ToolStripMenuItem->setObjectName(QStringLiteral("version100000ToolStripMenuItem"));
    version100000ToolStripMenuItem->setContentsMargins(0, 0, 12, 0);
    msMain->setCornerWidget(version100000ToolStripMenuItem, Qt::TopRightCorner);
    msMain->raise();
}

void frmMain::buildProductsView()
{
    pnlMenuProducts = new QWidget(this);
    pnlMenuProducts->setObjectName(QStringLiteral("pnlMenuProducts"));
    QWidget* view = pnlMenuProducts;

    lblSettings = heading(view, "lblSettings", QStringLiteral("PRODUCT SET UP"), {12, 24, 564, 23});
    lblProductList = heading(view, "lblProductList", QStringLiteral("MENU PRODUCTS"), {12, 51, 275, 23});
    dgvMenuItems = grid(view, "dgvMenuItems", {12, 78, 275, tallGridHeight}, {30, 225});
    // A right click must neither take the focus from an open editor nor move the selection, so the list
    // takes the focus itself on a left press (frmMain_products.cpp) rather than on every press.
    dgvMenuItems->setFocusPolicy(Qt::TabFocus);

    lblLanguage = caption(view, "lblLanguage", QStringLiteral("Input Language"), {294, 51});
    cbInputLanguage = languageBox(view, "cbInputLanguage", {455, 50, 121, 24});

    pnlProductEnable = radioPanel(view, "pnlProductEnable", {294, 80, 282, 23});
    rbProductEnabled = radio(pnlProductEnable, "rbProductEnabled", QStringLiteral("Product Enabled"), {3, 1});
    rbProductDisabled = radio(pnlProductEnable, "rbProductDisabled", QStringLiteral("Product Disabled"), {160, 1});
    rbProductEnabled->setChecked(true);

    pbProductImage = named(new QLabel(view), "pbProductImage", {475, 109, 75, 75});
    pbProductImage->setScaledContents(true);
    pbProductImage->setCursor(Qt::PointingHandCursor);
    pbProductImage->setFocusPolicy(Qt::NoFocus);
    lblProductImage = caption(view, "lblProductImage", QStringLiteral("Product Image"), {294, 161});

    lblProductName = caption(view, "lblProductName", QStringLiteral("Product Name"), {294, 200});
    txtProductName = valueDisplay(view, "txtProductName", {455, 189}, {121, 34});
    lblCookTemp = caption(view, "lblCookTemp", QStringLiteral("Cook Temp"), {294, 227});
    txtCookTemp = valueDisplay(view, "txtCookTemp", {455, 227});
    lblCookTime = caption(view, "lblCookTime", QStringLiteral("Cook Time"), {294, 254});
    txtCookTime = valueDisplay(view, "txtCookTime", {455, 254});
    lblCookFlex = caption(view, "lblCookFlex", QStringLiteral("Sensitivity"), {294, 281});
    txtCookFlex = valueDisplay(view, "txtCookFlex", {455, 281});
    lblHoldTime = caption(view, "lblHoldTime", QStringLiteral("Hold Time"), {294, 308});
    txtHoldTime = valueDisplay(view, "txtHoldTime", {455, 308});
    lblShakeTime1 = caption(view, "lblShakeTime1", QStringLiteral("Shake 1"), {294, 335});
    txtShakeTime1 = valueDisplay(view, "txtShakeTime1", {455, 335});
    lblShakeTime2 = caption(view, "lblShakeTime2", QStringLiteral("Shake 2"), {294, 362});
    txtShakeTime2 = valueDisplay(view, "txtShakeTime2", {455, 362});
    settingDisplays = {{{ProductSetting::CookTemp, txtCookTemp},
                        {ProductSetting::CookTime, txtCookTime},
                        {ProductSetting::CookFlex, txtCookFlex},
                        {ProductSetting::HoldTime, txtHoldTime},
                        {ProductSetting::ShakeTime1, txtShakeTime1},
                        {ProductSetting::ShakeTime2, txtShakeTime2}}};

    pnlAIFEnable = radioPanel(view, "pnlAIFEnable", {294, 389, 282, 23});
    rbAIFEnabled = radio(pnlAIFEnable, "rbAIFEnabled", QStringLiteral("AIF Enabled"), {3, 1});
    rbAIFDisabled = radio(pnlAIFEnable, "rbAIFDisabled", QStringLiteral("AIF Disabled"), {160, 1});
    rbAIFEnabled->setChecked(true);

    lblMenuGroups = linkLabel(view, "lblMenuGroups", QStringLiteral("Menu Groups"), {294, 427, 282, 23});
    btnImageList = button(view, "btnImageList", QStringLiteral("Image List"), {475, 453, 101, 28});

    menuDeleteProduct = new QMenu(this);
    menuDeleteProduct->setObjectName(QStringLiteral("menuDeleteProduct"));
    deleteProductToolStripMenuItem = menuDeleteProduct->addAction(QStringLiteral("Delete Product"));
    deleteProductToolStripMenuItem->setObjectName(QStringLiteral("deleteProductToolStripMenuItem"));
}

void frmMain::buildProductEditors()
{
    QWidget* view = pnlMenuProducts;

    txtNameInput = named(new CustomTextBox(CustomTextBox::Lines::Multi, view), "txtNameInput", {455, 190, 121, 34});
    txtNameInput->setMaxLength(ZK4_NAME_INPUT_LIMIT);
    txtNameInput->setFont(arialFont(8.25, true));
    txtNameInput->hide();

    nudDecimalInput = named(new DecimalInput(view), "nudDecimalInput", {455, 228, 121, 20});
    nudDecimalInput->setAlignment(Qt::AlignCenter);
    nudDecimalInput->setFont(boldFont());
    nudDecimalInput->hide();

    dtpTimeInput = named(new TimeInput(view), "dtpTimeInput", {455, 255, 121, 20});
    dtpTimeInput->setDisplayFormat(QStringLiteral("'       'HH:mm:ss"));
    dtpTimeInput->setCalendarPopup(false);
    dtpTimeInput->setFocusPolicy(Qt::ClickFocus);
    dtpTimeInput->setFont(boldFont());
    dtpTimeInput->hide();
}

void frmMain::buildGroupsView()
{
    pnlMenuGroups = new QWidget(this);
    pnlMenuGroups->setObjectName(QStringLiteral("pnlMenuGroups"));
    QWidget* view = pnlMenuGroups;

    lblGroupSetup = heading(view, "lblGroupSetup", QStringLiteral("GROUP SET UP"), {12, 24, 564, 23});
    lblInputLanguage = caption(view, "lblInputLanguage", QStringLiteral("Input Language"), {12, 52});
    cbGroupLanguage = languageBox(view, "cbGroupLanguage", {173, 51, 115, 24});
    lblGroups = heading(view, "lblGroups", QStringLiteral("MENU GROUPS"), {12, 78, 276, 23});
    dgvMenuGroups = grid(view, "dgvMenuGroups", {12, 104, 275, 143}, {40, 233});
    btnAddGroup = button(view, "btnAddGroup", QStringLiteral("Add Group"), {45, 253, 101, 28});
    btnDeleteGroup = button(view, "btnDeleteGroup", QStringLiteral("Delete Group"), {152, 253, 101, 28});
    lblGroupName = caption(view, "lblGroupName", QStringLiteral("Group Name"), {12, 284}, {106, 23});

    txtGroupName = named(new CustomTextBox(CustomTextBox::Lines::Single, view), "txtGroupName", {124, 284, 163, 22});
    txtGroupName->setMaxLength(9);
    txtGroupName->setFont(arialFont(9.75, true));

    pnlGroupEnable = radioPanel(view, "pnlGroupEnable", {12, 311, 275, 23});
    rbGroupEnabled = radio(pnlGroupEnable, "rbGroupEnabled", QStringLiteral("Group ON"), {3, 1});
    rbGroupDisabled = radio(pnlGroupEnable, "rbGroupDisabled", QStringLiteral("Group OFF"), {151, 1});
    rbGroupDisabled->setChecked(true);

    lblMenuProducts = linkLabel(view, "lblMenuProducts", QStringLiteral("Menu Products"), {12, 434, 275, 23});
    lblGroupProducts = heading(view, "lblGroupProducts", QStringLiteral("GROUP PRODUCTS"), {302, 51, 275, 23});
    dgvMenuGroupProducts = grid(view, "dgvMenuGroupProducts", {301, 78, 275, tallGridHeight}, {30, 5, 205});
    // The list shows no selection, so its current row is marked for the keyboard: Space toggles that product.
    qobject_cast<RowLineDelegate*>(dgvMenuGroupProducts->itemDelegate())->setMarksCurrentRow(true);
    connect(dgvMenuGroupProducts->selectionModel(), &QItemSelectionModel::currentRowChanged,
            dgvMenuGroupProducts->viewport(), qOverload<>(&QWidget::update));
    // The membership check box column takes the width its check box needs, down to its designed 5 pixels.
    dgvMenuGroupProducts->horizontalHeader()->setMinimumSectionSize(5);
    dgvMenuGroupProducts->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    pnlMenuGroups->hide();
}

void frmMain::setTabOrders()
{
    const auto chain = [](std::initializer_list<QWidget*> widgets) {
        for (auto next = widgets.begin() + 1; next != widgets.end(); ++next)
            QWidget::setTabOrder(*(next - 1), *next);
    };
    chain({dgvMenuItems, cbInputLanguage, btnImageList, rbProductEnabled, rbProductDisabled, rbAIFEnabled,
           rbAIFDisabled, lblMenuGroups, txtNameInput, nudDecimalInput, dgvMenuGroupProducts, lblMenuProducts,
           dgvMenuGroups, btnDeleteGroup, btnAddGroup, rbGroupEnabled, rbGroupDisabled, cbGroupLanguage, txtGroupName});
}

void frmMain::arrangeViews()
{
    const int left = std::max(0, (width() - designWidth) / 2);
    const int extraHeight = std::max(0, height() - designHeight);
    msMain->setGeometry(0, 0, width(), menuBarHeight);
    for (QWidget* view : {pnlMenuProducts, pnlMenuGroups})
        view->setGeometry(left, 0, designWidth, std::max(height(), designHeight));
    for (QTableWidget* table : {dgvMenuItems, dgvMenuGroupProducts})
        table->resize(table->width(), tallGridHeight + extraHeight);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeViews();
}
