#pragma once

// The main window: the products view and the groups view over the working library, the editing state and
// the product image list. The implementation is split by concern over the frmMain_*.cpp files; each section
// below names its file.

#include "ProductRules.h"

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>

class CustomTextBox;
class DecimalInput;
class TimeInput;
class UserDialogs;
class ValueDisplay;
class QAction;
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
    explicit frmMain(UserDialogs& dialogs, QString defaultMenuDirectory = QCoreApplication::applicationDirPath(),
                     QWidget* parent = nullptr);

    int currentProduct() const { return editing.currentProduct; }
    int currentInputLanguage() const { return editing.currentInputLanguage; }
    const QString& menuFileName() const { return editing.menuFileName; }
    QList<QImage>& productImages() { return lstProductImages; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // ---- Building the controls (frmMain_layout.cpp) ----
    void InitializeComponent();
    void buildMenuBar();
    void buildProductsView();
    void buildProductEditors();
    void buildGroupsView();
    void setTabOrders();
    // Keeps the designed arrangement centred across the width; the two tall grids take the extra height.
    void arrangeViews();

    // ---- Start-up, view switch and window-wide hooks (frmMain.cpp) ----
    void connectHandlers();
    void initialize();
    // Rebuilds the product image list from the built-in pictures and loads the built-in library.
    void loadDefaultMenu();
    // Reads DefaultMenu.cbr from defaultMenuDirectory when it is there, else runs loadDefaultMenu.
    void defaultMenuLoad();
    bool readMenuFile(const QString& fileName);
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
    void storeProductEnabled();
    void storeAifEnabled();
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
    void showEditor(QWidget* editor, const ValueDisplay* display);
    bool commitProductName();
    bool commitSetting(ValueDisplay* display, int value);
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

    // ---- Editing state ----
    struct EditingState
    {
        int currentProduct = 0;
        int currentInputLanguage = 0;
        int currentGroup = 0;
        QString nameOldValue;
        QString menuFileName;
    };

    UserDialogs& dialogs;
    const QString defaultMenuDirectory;
    EditingState editing;
    QList<QImage> lstProductImages;

    // The value display each editor was last opened for.
    ValueDisplay* txtNameInputTag = nullptr;
    ValueDisplay* nudDecimalInputTag = nullptr;
    ValueDisplay* dtpTimeInputTag = nullptr;

    // ---- Controls, each with its name as objectName ----
    QMenuBar* msMain;
    QMenu* msiFile;
    QAction* msiNew;
    QAction* msiOpen;
    QAction* msiSave;
    QAction* msiSaveAs;
    QAction* msiExit;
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
    QLabel* pbProductImage;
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

    // Groups view
    QWidget* pnlMenuGroups;
    QLabel* lblGroupSetup;
    QLabel* lblInputLanguage;
    QComboBox* cbGroupLanguage;
    QLabel* lblGroups;
    QTableWidget* dgvMenuGroups;
    QPushButton* btnAddGroup;
    QPushButton* btnDeleteGroup;
    QLabel* lblGroupName;
    CustomTextBox* txtGroupName;
    QFrame* pnlGroupEnable;
    QRadioButton* rbGroupEnabled;
    QRadioButton* rbGroupDisabled;
    QLabel* lblMenuProducts;
    QLabel* lblGroupProducts;
    QTableWidget* dgvMenuGroupProducts;
};
