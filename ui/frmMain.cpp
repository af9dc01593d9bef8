#include "frmMain.h"

#include "CustomTextBox.h"
#include "DecimalInput.h"
#include "GroupsView.h"
#include "KeyboardFocus.h"
#include "Library.h"
#include "NameBoxRefusals.h"
#include "ProductPicture.h"
#include "TimeInput.h"
#include "UserDialogs.h"
#include "ValueDisplay.h"
#include "Version.h"
#include "frmAbout.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTableWidgetItem>

frmMain::frmMain(UserDialogs& dialogs, QStringList defaultMenuFolders, QWidget* parent)
    : QWidget(parent), nameBoxFilter([this] { return editing.currentInputLanguage; }), dialogs(dialogs),
      document(std::move(defaultMenuFolders))
{
    InitializeComponent();
    setAcceptDrops(true);
    connectHandlers();
    connectDocument();
    // One filter on the application stands for the window's key preview and watches the focus of the
    // editors and the mouse on the product list, in the order Qt delivers those events.
    qApp->installEventFilter(this);
    initialize();
}

void frmMain::connectHandlers()
{
    for (QMenu* menu : {msiFile, msiEdit, msiHelp})
        connect(menu, &QMenu::aboutToShow, this, &frmMain::msMain_MenuActivate);
    connect(msiUndo, &QAction::triggered, this, &frmMain::msiUndo_Click);
    connect(msiRedo, &QAction::triggered, this, &frmMain::msiRedo_Click);
    connect(msiAbout, &QAction::triggered, this, &frmMain::msiAbout_Click);
    // A command reached by its key opens no menu, so nothing else commits the value being typed before it
    // runs: Ctrl+S would write the library without it. Connected before the commands themselves. Exit is left
    // to the closing step, which commits and may cancel.
    for (QAction* command : {msiNew, msiOpen, msiSave, msiSaveAs})
        connect(command, &QAction::triggered, this, &frmMain::commitOpenEditors);
    connect(msiNew, &QAction::triggered, this, &frmMain::msiNew_Click);
    connect(msiOpen, &QAction::triggered, this, &frmMain::msiOpen_Click);
    connect(msiRecentFiles, &QMenu::aboutToShow, this, &frmMain::msiRecentFiles_AboutToShow);
    connect(msiSave, &QAction::triggered, this, &frmMain::msiSave_Click);
    connect(msiSaveAs, &QAction::triggered, this, &frmMain::msiSaveAs_Click);
    connect(msiExit, &QAction::triggered, this, &frmMain::msiExit_Click);

    connect(txtNameInput, &QPlainTextEdit::textChanged, this, &frmMain::txtEditName_TextChanged);
    nameBoxFilter.attach(txtNameInput, true);
    connect(cbInputLanguage, &QComboBox::currentIndexChanged, this, &frmMain::cbInputLanguage_SelectedIndexChanged);

    connect(dgvMenuItems->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmMain::dgvMenuItems_SelectionChanged);
    connect(rbProductEnabled, &QRadioButton::toggled, this, &frmMain::rbProductEnabled_CheckedChanged);
    connect(rbAIFEnabled, &QRadioButton::toggled, this, &frmMain::rbAIFEnabled_CheckedChanged);
    connect(deleteProductToolStripMenuItem, &QAction::triggered, this, &frmMain::deleteProductToolStripMenuItem_Click);

    for (ValueDisplay* display :
         {txtProductName, txtCookTemp, txtCookTime, txtCookFlex, txtHoldTime, txtShakeTime1, txtShakeTime2}) {
        connect(display, &ValueDisplay::pressed, this, [this, display] { valueDisplayControls_MouseDown(display); });
        connect(display, &ValueDisplay::clicked, this, [this, display] { editUserInput(display); });
    }

    connect(btnImageList, &QPushButton::clicked, this, &frmMain::btnImageList_Click);
    connect(pbProductImage, &ProductPicture::activated, this, &frmMain::pbProductImage_Click);

    connect(lblMenuGroups, &QLabel::linkActivated, this, &frmMain::lblMenuGroups_LinkClicked);
    connect(pnlMenuGroups, &GroupsView::productsViewRequested, this, &frmMain::lblMenuProducts_LinkClicked);
    connect(pnlMenuGroups, &GroupsView::languageChanged, this,
            [this](int language) { editing.currentInputLanguage = language; });
}

void frmMain::connectDocument()
{
    connect(&document, &MenuDocument::readFailed, this, [this](const MenuReadResult& result) {
        dialogs.message(this, result.message, QString(), UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
    });
    connect(&document, &MenuDocument::loaded, this, &frmMain::showLoadedMenu);
    connect(&document, &MenuDocument::fileNameChanged, this, &frmMain::showMenuFileName);
    connect(&document, &MenuDocument::changed, this, &frmMain::showUnsavedChanges);
    connect(&document, &MenuDocument::historyChanged, this, &frmMain::showHistory);
}

void frmMain::initialize()
{
    version100000ToolStripMenuItem->setText(QLatin1String(ZK4_VERSION_TEXT));
    editing.currentProduct = 0;
    editing.currentInputLanguage = ZK4_START_LANGUAGE;

    dgvMenuItems->setRowCount(ZK4_PRODUCT_COUNT);
    for (int row = 0; row < ZK4_PRODUCT_COUNT; ++row) {
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        number->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        dgvMenuItems->setItem(row, indexColumn, number);
        auto* name = new QTableWidgetItem;
        name->setTextAlignment(Qt::AlignCenter);
        dgvMenuItems->setItem(row, productNameColumn, name);
    }
    dgvMenuItems->selectRow(editing.currentProduct);
    cbInputLanguage->setCurrentIndex(editing.currentInputLanguage);

    // Even a menu read from DefaultMenu.cbr is no file of the user's: the document leaves the file name empty, so
    // Save asks where to save. The products view is shown as after every new menu.
    document.loadDefaultMenu();
    showMenuFileName();
}

void frmMain::lblMenuGroups_LinkClicked()
{
    commitOpenEditors();
    pnlMenuProducts->hide();
    pnlMenuGroups->showView(editing.currentInputLanguage);
}

void frmMain::lblMenuProducts_LinkClicked()
{
    commitOpenEditors();
    pnlMenuGroups->hide();
    cbInputLanguage->setCurrentIndex(editing.currentInputLanguage);
    loadProductNames();
    loadSelectedProduct();
    dgvMenuItems->selectRow(0);
    pnlMenuProducts->show();
    dgvMenuItems->setFocus(Qt::OtherFocusReason);
}

void frmMain::msMain_MenuActivate()
{
    // Opening a menu does not move the focus; taking it here is the editor's leave in an active window. In a
    // window left inactive by a message box the focus does not move, and the editors commit here directly.
    msMain->setFocus(Qt::MenuBarFocusReason);
    commitOpenEditors();
}

bool frmMain::frmMain_KeyDown(const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Delete || !pnlMenuProducts->isVisible())
        return false;
    // The number and name editors are asked for the focus, the time editor for its visibility.
    if (txtNameInput->hasFocus() || nudDecimalInput->hasFocus() || dtpTimeInput->isVisible())
        return false;
    deleteSelectedProduct();
    return true;
}

void frmMain::msiAbout_Click()
{
    frmAbout about(this);
    about.exec();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
            // The window's key handler first, then the box's own key and character handlers.
            const auto* key = static_cast<QKeyEvent*>(event);
            // A refusal's hint lasts until the next key, which may bring a hint of its own.
            nameBoxFilter.hide();
            if (frmMain_KeyDown(key) || inPlaceEditor_KeyDown(watched, key))
                return true;
            if (watched == txtNameInput)
                return txtEditName_KeyDown(key) || txtEditName_KeyPress(key);
            return false;
        }
        break;
    case QEvent::InputMethod:
        if (watched == txtNameInput) {
            nameBoxFilter.hide();
            nameBoxFilter.filterInputMethod(txtNameInput, static_cast<QInputMethodEvent*>(event));
        }
        break;
    case QEvent::FocusOut:
        if (watched == txtNameInput)
            nameBoxFilter.hide();
        editorFocusOut(watched, static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (watched == pbProductImage && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && pbProductImage->rect().contains(mouse->position().toPoint()))
                pbProductImage_Click();
            return true;
        }
        if (watched == dgvMenuItems->viewport())
            return dgvMenuItems_MouseEvent(static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
