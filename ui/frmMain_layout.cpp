/*
 * Builds the main window's menu bar, its products view and that view's overlay editors, and keeps
 * them fitted to the window size and the system font. InitializeComponent runs the builders in a
 * fixed order, because later steps use the controls made by earlier ones. Positions are written in
 * unscaled design units; formScale turns them into pixels, and arrangeViews then places the bar
 * and both views. Resize and font-change events come back to arrangeViews, so a window that has
 * grown gives its spare height to the product list and centres the views across its width.
 */
#include "Accessibility.h"
#include "ChartCommands.h"
#include "CustomTextBox.h"
#include "DecimalInput.h"
#include "FormControls.h"
#include "GroupsView.h"
#include "Library.h"
#include "NamesTableCommands.h"
#include "ProductPicture.h"
#include "TimeInput.h"
#include "ValueDisplay.h"
#include "frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>
#include <initializer_list>

namespace {

// In design units, like the positions below. The first heading of the products view starts at y
// 24, so the bar can lie over the view's top strip without hiding anything.
constexpr int menuBarHeight = 24;
const QColor valueDisplayColour(176, 196, 222);

// The default size suits a one-line value; the product name passes a height of 34 instead, for its
// second line.
ValueDisplay* valueDisplay(QWidget* parent, const char* name, QPoint place, QSize size = {121, 23})
{
    auto* display = namedControl(new ValueDisplay(parent), name, QRect(place, size));
    thinBorder(display);
    display->setAlignment(Qt::AlignCenter);
    display->setFont(arialFormFont());
    // Tab reaches it; the mouse gives it the focus only as the Parts' press does (valueDisplayControls_MouseDown).
    display->setFocusPolicy(Qt::TabFocus);
    // A child widget normally lets its parent show through; without this the Window colour set
    // below would not be painted.
    display->setAutoFillBackground(true);
    QPalette palette = display->palette();
    palette.setColor(QPalette::Window, valueDisplayColour);
    // The background stays light under a dark desktop theme, so the text must stay dark with it: the theme's
    // near-white text would be unreadable on it.
    palette.setColor(QPalette::WindowText, Qt::black);
    display->setPalette(palette);
    return display;
}

} // namespace

// The order matters. The editors are children of the products view, so both builders come before
// the scale is applied to it. The menu bar must exist before scaledMinimumSize, which reads its
// size hint through menuBarDrop. The closing arrangeViews lays everything out before the window is
// first shown, as a hidden window gets its resize event only on showing.
void frmMain::InitializeComponent()
{
    setObjectName(QStringLiteral("frmMain"));
    ZK4Accessible_install();
    setWindowTitle(QStringLiteral("ZK4 Tabulo"));

    buildProductsView();
    buildProductEditors();
    formScale.apply(pnlMenuProducts);
    pnlMenuGroups = new GroupsView(dialogs, document, this);
    pnlMenuGroups->hide();
    buildMenuBar();
    setMinimumSize(scaledMinimumSize());
    resize(minimumSize());
    // Centres the window in the area left free by panels and docks. With that area's centre at
    // (960, 520) and a window centre of (300, 250), the top left corner goes to (660, 270).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setTabOrders();
    arrangeViews();
}

void frmMain::buildMenuBar()
{
    msMain = new QMenuBar(this);
    msMain->setObjectName(QStringLiteral("msMain"));
    // Returns the action so that the caller can keep it and give it a shortcut. The ampersand in
    // the text marks the access key.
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
    // Built between the two separators, so entries it adds to the File menu on construction land
    // in their own section. The callbacks run later and read the window's state at that moment;
    // undoPlace() is therefore asked at each import, not once here.
    namesTableCommands =
        new NamesTableCommands(*this, dialogs, *msiFile,
                               {[this] { commitOpenEditors(); },
                                [this](const QString& fileName) { return document.importNames(fileName, undoPlace()); },
                                [this] { showUndoPlace(undoPlace()); }});
    // Committing first puts text still being typed into the document before its images and file
    // name are read. The title is the bare file name: "/menus/lunch.cbr" gives "lunch.cbr", and a
    // document without a file name falls back to the program's title.
    chartCommands = new ChartCommands(*this, dialogs, *msiFile, [this] {
        commitOpenEditors();
        const QString title = QFileInfo(document.fileName()).fileName();
        return ChartSource{editing.currentInputLanguage, title.isEmpty() ? QStringLiteral("ZK4 Tabulo") : title,
                           document.images()};
    });
    msiFile->addSeparator();
    msiExit = item(msiFile, "msiExit", QStringLiteral("&Exit"));
    msiExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    msiEdit = msMain->addMenu(QStringLiteral("&Edit"));
    msiEdit->setObjectName(QStringLiteral("msiEdit"));
    msiUndo = item(msiEdit, "msiUndo", QStringLiteral("&Undo"));
    msiUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    msiRedo = item(msiEdit, "msiRedo", QStringLiteral("&Redo"));
    // An action holds one shortcut through setShortcut; the list form lets both usual Redo keys
    // work.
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
    // The views begin above the bar's lower edge (see arrangeViews), so the bar has to be stacked
    // over them to stay visible and clickable.
    msMain->raise();
}

// The list fills the left column, x 12 to 287. Captions start at x 294 and most values at x 455,
// ending at 576 (455 + 121), the same edge as the headings and radio panels. The setting rows are
// 27 units apart, from 227 to 362, so displays 23 high leave a gap of 4.
void frmMain::buildProductsView()
{
    pnlMenuProducts = new QWidget(this);
    pnlMenuProducts->setObjectName(QStringLiteral("pnlMenuProducts"));
    QWidget* view = pnlMenuProducts;

    lblSettings = headingLabel(view, "lblSettings", QStringLiteral("PRODUCT SET UP"), {12, 24, 564, 23});
    lblProductList = headingLabel(view, "lblProductList", QStringLiteral("MENU PRODUCTS"), {12, 51, 275, 23});
    // tallGridHeight is only the starting height: arrangeViews adds the window's spare height to
    // it.
    dgvMenuItems = formGrid(view, "dgvMenuItems", {12, 78, 275, tallGridHeight},
                            {{30, QStringLiteral("Number")}, {225, QStringLiteral("Product Name")}});
    // A right click must neither take the focus from an open editor nor move the selection, so the list
    // takes the focus itself on a left press (frmMain_products.cpp) rather than on every press.
    dgvMenuItems->setFocusPolicy(Qt::TabFocus);

    lblLanguage = captionLabel(view, "lblLanguage", QStringLiteral("Input Language"), {294, 51});
    cbInputLanguage = languageBox(view, "cbInputLanguage", {455, 50, 121, 24});

    // Radio buttons exclude each other within one parent. The two pairs need panels of their own,
    // or choosing AIF Disabled would clear Product Enabled.
    pnlProductEnable = radioPanel(view, "pnlProductEnable", {294, 80, 282, 23});
    rbProductEnabled = radioButton(pnlProductEnable, "rbProductEnabled", QStringLiteral("Product Enabled"), {3, 1});
    rbProductDisabled =
        radioButton(pnlProductEnable, "rbProductDisabled", QStringLiteral("Product Disabled"), {160, 1});
    rbProductEnabled->setChecked(true);

    pbProductImage = namedControl(new ProductPicture(view), "pbProductImage", {475, 109, 75, 75});
    pbProductImage->setScaledContents(true);
    pbProductImage->setCursor(Qt::PointingHandCursor);
    // Reached by Tab, never by a click: the mouse must not take the focus from an open editor before the click
    // that chooses a picture.
    pbProductImage->setFocusPolicy(Qt::TabFocus);
    lblProductImage = captionLabel(view, "lblProductImage", QStringLiteral("Product Image"), {294, 161});

    lblProductName = captionLabel(view, "lblProductName", QStringLiteral("Product Name"), {294, 200});
    txtProductName = valueDisplay(view, "txtProductName", {455, 189}, {121, 34});
    lblCookTemp = captionLabel(view, "lblCookTemp", QStringLiteral("Cook Temp"), {294, 227});
    txtCookTemp = valueDisplay(view, "txtCookTemp", {455, 227});
    lblCookTime = captionLabel(view, "lblCookTime", QStringLiteral("Cook Time"), {294, 254});
    txtCookTime = valueDisplay(view, "txtCookTime", {455, 254});
    lblCookFlex = captionLabel(view, "lblCookFlex", QStringLiteral("Sensitivity"), {294, 281});
    txtCookFlex = valueDisplay(view, "txtCookFlex", {455, 281});
    lblHoldTime = captionLabel(view, "lblHoldTime", QStringLiteral("Hold Time"), {294, 308});
    txtHoldTime = valueDisplay(view, "txtHoldTime", {455, 308});
    lblShakeTime1 = captionLabel(view, "lblShakeTime1", QStringLiteral("Shake 1"), {294, 335});
    txtShakeTime1 = valueDisplay(view, "txtShakeTime1", {455, 335});
    lblShakeTime2 = captionLabel(view, "lblShakeTime2", QStringLiteral("Shake 2"), {294, 362});
    txtShakeTime2 = valueDisplay(view, "txtShakeTime2", {455, 362});
    // Ties each caption to the control it describes for assistive technology. The radio buttons,
    // the link and the push button carry their own text and need no entry.
    for (const auto& [caption, control] :
         std::initializer_list<std::pair<QLabel*, QWidget*>>{{lblProductList, dgvMenuItems},
                                                             {lblLanguage, cbInputLanguage},
                                                             {lblProductImage, pbProductImage},
                                                             {lblProductName, txtProductName},
                                                             {lblCookTemp, txtCookTemp},
                                                             {lblCookTime, txtCookTime},
                                                             {lblCookFlex, txtCookFlex},
                                                             {lblHoldTime, txtHoldTime},
                                                             {lblShakeTime1, txtShakeTime1},
                                                             {lblShakeTime2, txtShakeTime2}})
        ZK4Accessible_captionFor(caption, control);
    // loadSelectedProduct walks these pairs to fill the displays, so a setting left out here would
    // keep showing the previous product's value. The name is not among them, as it depends on the
    // input language and is shown separately.
    settingDisplays = {{{ProductSetting::CookTemp, txtCookTemp},
                        {ProductSetting::CookTime, txtCookTime},
                        {ProductSetting::CookFlex, txtCookFlex},
                        {ProductSetting::HoldTime, txtHoldTime},
                        {ProductSetting::ShakeTime1, txtShakeTime1},
                        {ProductSetting::ShakeTime2, txtShakeTime2}}};

    pnlAIFEnable = radioPanel(view, "pnlAIFEnable", {294, 389, 282, 23});
    rbAIFEnabled = radioButton(pnlAIFEnable, "rbAIFEnabled", QStringLiteral("AIF Enabled"), {3, 1});
    rbAIFDisabled = radioButton(pnlAIFEnable, "rbAIFDisabled", QStringLiteral("AIF Disabled"), {160, 1});
    rbAIFEnabled->setChecked(true);

    lblMenuGroups = linkLabel(view, "lblMenuGroups", QStringLiteral("Menu Groups"), {294, 427, 282, 23});
    btnImageList = formButton(view, "btnImageList", QStringLiteral("&Image List"), {475, 453, 101, 28});

    // Belongs to no menu bar entry: dgvMenuItems_CellMouseClick pops it up when the right button
    // is released over a row.
    menuDeleteProduct = new QMenu(this);
    menuDeleteProduct->setObjectName(QStringLiteral("menuDeleteProduct"));
    deleteProductToolStripMenuItem = menuDeleteProduct->addAction(QStringLiteral("Delete Product"));
    deleteProductToolStripMenuItem->setObjectName(QStringLiteral("deleteProductToolStripMenuItem"));
}

// The editors lie over the displays and stay hidden until needed. They are made after the displays
// because later siblings are stacked on top. Each starts one unit below the display it first
// covers: 190 over the name at 189, 228 over Cook Temp at 227, 255 over Cook Time at 254.
void frmMain::buildProductEditors()
{
    QWidget* view = pnlMenuProducts;

    txtNameInput =
        namedControl(new CustomTextBox(CustomTextBox::Lines::Multi, view), "txtNameInput", {455, 190, 121, 34});
    txtNameInput->setMaxLength(ZK4_NAME_INPUT_LIMIT);
    txtNameInput->setFont(arialFormFont(8.25, true));
    txtNameInput->hide();

    nudDecimalInput = namedControl(new DecimalInput(view), "nudDecimalInput", {455, 228, 121, 20});
    nudDecimalInput->setAlignment(Qt::AlignCenter);
    nudDecimalInput->setFont(boldFormFont());
    nudDecimalInput->hide();

    dtpTimeInput = namedControl(new TimeInput(view), "dtpTimeInput", {455, 255, 121, 20});
    // The quotes make the blanks literal text, which moves the time to the right in the box; five
    // past one in the morning reads 01:05:00 after them.
    dtpTimeInput->setDisplayFormat(QStringLiteral("'       'HH:mm:ss"));
    dtpTimeInput->setCalendarPopup(false);
    // Tab does not stop here, which is why setTabOrders leaves this editor out of its chain.
    dtpTimeInput->setFocusPolicy(Qt::ClickFocus);
    dtpTimeInput->setFont(boldFormFont());
    dtpTimeInput->hide();
}

// Needs every control named here to exist already. The name and number editors stand last; while
// hidden they are skipped by Tab.
void frmMain::setTabOrders()
{
    // The groups view's controls follow the products view's in the window's chain, as they are made later.
    // The picture and the values come in reading order, between the two radio pairs they stand between.
    chainTabOrder(QList<QWidget*>{dgvMenuItems, cbInputLanguage, btnImageList, rbProductEnabled, rbProductDisabled,
                                  pbProductImage, txtProductName, txtCookTemp, txtCookTime, txtCookFlex, txtHoldTime,
                                  txtShakeTime1, txtShakeTime2, rbAIFEnabled, rbAIFDisabled, lblMenuGroups,
                                  txtNameInput, nudDecimalInput});
}

// In pixels. If the scaled design height is 24 and the bar asks for 36, the drop is 12; if it asks
// for 20, the drop is 0, so the views never move up.
int frmMain::menuBarDrop() const
{
    // The menu bar is in the system font, and a large one (GNOME's Large Text) needs more than the designed rows:
    // squeezed, the bar would fold File, Edit and Help into its "»" button. The views move down by the difference.
    return std::max(0, msMain->sizeHint().height() - formScale.length(menuBarHeight));
}

// The views start at y = drop, not below the bar: the bar is the scaled 24 units plus drop high
// and covers the views' empty top strip. Needs the bar, the list and both views to exist.
void frmMain::arrangeViews()
{
    const int drop = menuBarDrop();
    const int viewWidth = formScale.length(designWidth);
    const int viewHeight = formScale.length(designHeight);
    // A window 1000 wide with a view 600 wide gives 200 on each side. A narrower window gives 0,
    // so the left edge is never cut off.
    const int left = std::max(0, (width() - viewWidth) / 2);
    // With a height of 700, a drop of 12 and a view height of 500, 188 pixels are spare.
    const int extraHeight = std::max(0, height() - drop - viewHeight);
    msMain->setGeometry(0, 0, width(), formScale.length(menuBarHeight) + drop);
    for (QWidget* view : std::initializer_list<QWidget*>{pnlMenuProducts, pnlMenuGroups})
        view->setGeometry(left, drop, viewWidth, std::max(height() - drop, viewHeight));
    // Worked out from the design height rather than the list's current height, so repeated
    // resizing does not add up.
    dgvMenuItems->resize(dgvMenuItems->width(), formScale.length(tallGridHeight) + extraHeight);
    pnlMenuGroups->arrange();
}

void frmMain::followSystemFont()
{
    const FormScale now = FormScale::ofSystemFont();
    // Rescaling every control is skipped when the scale is unchanged, but the minimum size and
    // layout below are redone anyway, as the bar's height may have changed alone.
    if (!(now == formScale)) {
        formScale = now;
        formScale.apply(pnlMenuProducts);
        pnlMenuGroups->setFormScale(formScale);
    }
    // The menu bar follows the system font by itself, also where the scale stays the same.
    setMinimumSize(scaledMinimumSize());
    // Called directly because a new minimum size resizes the window only if it was smaller;
    // otherwise no resize event would follow.
    arrangeViews();
}

// Exactly the room the design needs below the drop. At this size arrangeViews finds no spare width
// or height.
QSize frmMain::scaledMinimumSize() const
{
    return {formScale.length(designWidth), formScale.length(designHeight) + menuBarDrop()};
}

void frmMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The window sets no font of its own: its font changes with the system font.
    if (event->type() == QEvent::FontChange)
        followSystemFont();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeViews();
}
