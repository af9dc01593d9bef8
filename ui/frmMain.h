#pragma once

// The main window: its menus and the products view over the editing session's document (core/MenuDocument), which
// owns the working library, the product image list, the file name and the undo history. The groups view is a widget
// of its own (GroupsView) that the window shows in place of the products view. The window keeps only what it
// shows: which product and language are current and what each editor was opened for; every change goes to the
// document as one step. The implementation is split by concern over the frmMain_*.cpp files; each section below
// names its file.

#include "DefaultMenuLocation.h"
#include "FormScale.h"
#include "MenuDocument.h"
#include "NameBoxFilter.h"
#include "NameEntryRules.h"
#include "ProductRules.h"
#include "RecentFiles.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>

class ChartCommands;
class CustomTextBox;
class GroupsView;
class NamesTableCommands;
class ProductPicture;
class DecimalInput;
class TimeInput;
class UserDialogs;
class ValueDisplay;
class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmMain : public QWidget
{
    Q_OBJECT

public:
    // defaultMenuFolders: where DefaultMenu.cbr is looked for, the first one found wins.
    explicit frmMain(UserDialogs& dialogs, QStringList defaultMenuFolders = ZK4Menus_defaultMenuFolders(),
                     QWidget* parent = nullptr);

    // Opens a menu file as Open does once the user has chosen it, without the save prompt and the dialog.
    bool openNamedMenuFile(const QString& fileName);

    int currentProduct() const { return editing.currentProduct; }
    int currentInputLanguage() const { return editing.currentInputLanguage; }
    MenuDocument& menuDocument() { return document; }
    const QString& menuFileName() const { return document.fileName(); }
    const QList<QImage>& productImages() const { return document.images(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's closing, by its close button, the system menu or "&Exit": frmMain_FormClosing decides.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A menu file dropped on the window opens as Open opens it, save prompt first.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // ---- Building the controls (frmMain_layout.cpp) ----
    void InitializeComponent();
    void buildMenuBar();
    void buildProductsView();
    void buildProductEditors();
    void setTabOrders();
    // Keeps the designed arrangement centred across the width; the two tall grids take the extra height.
    void arrangeViews();
    // How far the menu bar's system font pushes the views below their designed place.
    int menuBarDrop() const;
    // The window's minimum size, and every control, for the system font as it is now.
    void followSystemFont();
    // The designed size at the window's scale, the menu bar's drop included.
    QSize scaledMinimumSize() const;

    // ---- Start-up, view switch and window-wide hooks (frmMain.cpp) ----
    void connectHandlers();
    // The window follows its document: a new menu shown from the start, the title, the Edit menu, read failures.
    void connectDocument();
    void initialize();
    void lblMenuGroups_LinkClicked();
    void lblMenuProducts_LinkClicked();
    void msMain_MenuActivate();
    // The window sees every key before the focused control; true when the key was used up.
    bool frmMain_KeyDown(const QKeyEvent* event);
    void msiAbout_Click();

    // ---- Product list and selection (frmMain_products.cpp) ----
    enum ProductListColumn
    {
        indexColumn,
        productNameColumn
    };
    void loadProductNames();
    void loadSelectedProduct();
    void showProductImage(int imageIndex);
    // The list row of a product: its name as one line, and as stored in the tooltip.
    void showProductNameInList(int slot, const QString& name);
    void dgvMenuItems_SelectionChanged();
    // Mouse buttons on the product list; true when the event is used up.
    bool dgvMenuItems_MouseEvent(const QMouseEvent* event);
    void dgvMenuItems_CellMouseClick(const QPoint& position);
    void rbProductEnabled_CheckedChanged();
    void rbAIFEnabled_CheckedChanged();
    void deleteProductToolStripMenuItem_Click();
    void deleteSelectedProduct();

    // ---- Setting editors and validation (frmMain_editors.cpp) ----
    void editUserInput(ValueDisplay* sender);
    bool readUserInput(QObject* sender);
    void nudDecimalInput_Leave();
    void dtpTimeInput_Leave();
    void txtNameInput_Leave();
    void valueDisplayControls_MouseDown(ValueDisplay* sender);
    // Runs the leave handler of an editor that lost the focus to another control of the window.
    void editorFocusOut(QObject* editor, Qt::FocusReason reason);
    // Enter and Escape in an open editor; true when the key was theirs.
    bool inPlaceEditor_KeyDown(QObject* editor, const QKeyEvent* event);
    // Commits (or drops) every editor still open, as leaving it would, without moving the focus: before a
    // command or a change of what the editors were opened for. A window that a message box left inactive
    // (no window manager gave the activation back) moves no focus, so nothing may wait for a leave.
    void commitOpenEditors();
    void showEditor(QWidget* editor, const ValueDisplay* display);
    // What an editor was opened for: its value display, and the product and language current then. A commit
    // writes there, whatever has been selected since.
    struct EditorTag
    {
        ValueDisplay* display = nullptr;
        int product = 0;
        int language = 0;
    };
    EditorTag tagFor(ValueDisplay* display) const;
    bool commitProductName(const EditorTag& tag);
    bool commitSetting(const EditorTag& tag, int value);
    std::optional<ProductSetting> settingOf(const ValueDisplay* display) const;
    QString settingText(ProductSetting setting, int value) const;
    bool isAnyEditorFocused() const;
    void showWarning(const QString& text);

    // ---- Product pictures (frmMain_images.cpp) ----
    void pbProductImage_Click();
    void btnImageList_Click();
    // Lets the user choose the current product's picture from the product image list.
    void selectProductImage();
    // Opens the product image list for adding and removing pictures.
    void editImageList();

    // ---- File commands (frmMain_files.cpp) ----
    void msiNew_Click();
    void msiOpen_Click();
    void msiSave_Click();
    void msiSaveAs_Click();
    void msiExit_Click();
    // The closing step: commits the open editors and asks whether to save; true when the closing goes on.
    bool frmMain_FormClosing();
    void newMenuFile();
    bool openMenuFile();
    // The save prompt before the library is replaced: false when the user cancels or the save fails.
    bool askToSaveFirst();
    // Opens a file the user named without the open dialog (a drop, a recent file), after the save prompt.
    bool openChosenMenuFile(const QString& fileName);
    bool saveMenuFile();
    bool saveAsNewMenuFile();
    // The save precondition: true, after its warning, when a user group has no name in the current language.
    bool isAnyGroupNameEmpty();
    // Writes after the save precondition; the file name becomes fileName when rename is set (Save As).
    bool writeMenuFile(const QString& fileName, bool rename);
    // Shows the file name part of menuFileName in the title, nothing after "ZK4 Tabulo - " when there is none.
    void showMenuFileName();
    // The title's mark of unsaved changes, set when the library differs from what was last read or written.
    void showUnsavedChanges();
    // After New and Open: language 6, product 1 at the top of the list, the products view.
    void showLoadedMenu();

    // ---- Recent files (frmMain_recent.cpp) ----
    // Lists the recent files anew each time the submenu opens, a file that is gone disabled.
    void msiRecentFiles_AboutToShow();
    void msiRecentFile_Click(const QString& fileName);

    // ---- Name entry box (frmMain_namebox.cpp) ----
    // The keys the box handles itself and the characters it lets through; true when the key is used up.
    bool txtEditName_KeyDown(const QKeyEvent* event);
    bool txtEditName_KeyPress(const QKeyEvent* event);
    void txtEditName_TextChanged();
    // Puts nameOldValue back after a change that broke a rule of the box.
    void restoreNameOldValue(NameTextRule rule);
    void cbInputLanguage_SelectedIndexChanged(int index);
    // True while the box's text is being put back: the inner run of the rules must not put it back again.
    bool restoringName = false;
    // What the name box lets in of pasted and input-method text, and the note saying why it refused the rest.
    NameBoxFilter nameBoxFilter;

    // ---- Undo and redo (frmMain_undo.cpp) ----
    // Where a change made now is made: the view, the current product, group and language.
    UndoPlace undoPlace() const;
    // Names the next undo and redo in the Edit menu and enables what can be done, at every change of the history:
    // the shortcuts work only while their items are enabled.
    void showHistory();
    void msiUndo_Click();
    void msiRedo_Click();
    // Shows again the product or group a change undone or redone concerned, in its view and language.
    void showUndoPlace(const UndoPlace& place);

    // ---- Editing state ----
    struct EditingState
    {
        int currentProduct = 0;
        int currentInputLanguage = 0;
        QString nameOldValue;
    };

    UserDialogs& dialogs;
    MenuDocument document;
    // Taken from the system font when the window is built and whenever the system font changes.
    FormScale formScale = FormScale::ofSystemFont();
    EditingState editing;
    RecentFiles recentFiles;

    // What each editor was last opened for.
    EditorTag txtNameInputTag;
    EditorTag nudDecimalInputTag;
    EditorTag dtpTimeInputTag;

    // ---- Controls, each with its name as objectName ----
    QMenuBar* msMain;
    QMenu* msiFile;
    QAction* msiNew;
    QAction* msiOpen;
    QMenu* msiRecentFiles;
    QAction* msiSave;
    QAction* msiSaveAs;
    // "Export Names…" and "Import Names…"
    NamesTableCommands* namesTableCommands;
    // "Export Chart…" and "Print…"
    ChartCommands* chartCommands;
    QAction* msiExit;
    QMenu* msiEdit;
    QAction* msiUndo;
    QAction* msiRedo;
    QMenu* msiHelp;
    QAction* msiAbout;
    QLabel* version100000ToolStripMenuItem;

    // Products view
    QWidget* pnlMenuProducts;
    QLabel* lblSettings;
    QLabel* lblProductList;
    QTableWidget* dgvMenuItems;
    QLabel* lblLanguage;
    QComboBox* cbInputLanguage;
    QFrame* pnlProductEnable;
    QRadioButton* rbProductEnabled;
    QRadioButton* rbProductDisabled;
    ProductPicture* pbProductImage;
    QLabel* lblProductImage;
    QLabel* lblProductName;
    ValueDisplay* txtProductName;
    QLabel* lblCookTemp;
    ValueDisplay* txtCookTemp;
    QLabel* lblCookTime;
    ValueDisplay* txtCookTime;
    QLabel* lblCookFlex;
    ValueDisplay* txtCookFlex;
    QLabel* lblHoldTime;
    ValueDisplay* txtHoldTime;
    QLabel* lblShakeTime1;
    ValueDisplay* txtShakeTime1;
    QLabel* lblShakeTime2;
    ValueDisplay* txtShakeTime2;
    QFrame* pnlAIFEnable;
    QRadioButton* rbAIFEnabled;
    QRadioButton* rbAIFDisabled;
    QLabel* lblMenuGroups;
    QPushButton* btnImageList;
    CustomTextBox* txtNameInput;
    DecimalInput* nudDecimalInput;
    TimeInput* dtpTimeInput;
    QMenu* menuDeleteProduct;
    QAction* deleteProductToolStripMenuItem;
    // The displays of the number and time settings, in the order in which a product is shown.
    std::array<std::pair<ProductSetting, ValueDisplay*>, 6> settingDisplays;

    // The groups view, its controls and handlers
    GroupsView* pnlMenuGroups;
};
