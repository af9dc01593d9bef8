#pragma once

// The groups view: the document's menu groups, their names in each language, which one is on, and which products
// belong to the selected one. It shows the records and asks the document for what the user changes, each change a
// step of the document's history; it writes nothing of its own.

#include "FormScale.h"
#include "NameBoxFilter.h"

#include <QWidget>

class CustomTextBox;
class MenuDocument;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QTableWidget;
class UserDialogs;

class GroupsView : public QWidget
{
    Q_OBJECT

public:
    GroupsView(UserDialogs& dialogs, MenuDocument& document, QWidget* parent = nullptr);

    // Shows the view filled anew in the language given, group 1 selected, the keyboard on the group products.
    void showView(int language);
    // Shows the view filled anew with the group given selected and the keyboard on the group list: where a change
    // undone or redone was made.
    void showGroup(int language, int group);

    int currentGroup() const { return selectedGroup; }
    // Saves a group name that is being typed, as leaving the box would; false when it is refused. A box that
    // still shows the stored name has nothing to save, so an unnamed group never traps the window open.
    bool commitGroupName();
    // Gives the group products list whatever height the view has beyond its design. A hidden view hears of its
    // new size only when it is shown, so the window that sizes it calls this too.
    void arrange();
    // Lays the view out anew for the system font's scale.
    void setFormScale(const FormScale& scale);

signals:
    // The language chosen here, which the products view goes on in.
    void languageChanged(int language);
    // The "Menu Products" link.
    void productsViewRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum GroupListColumn
    {
        groupIndexColumn,
        groupNameColumn
    };
    enum GroupProductsColumn
    {
        groupProductIndexColumn,
        Column3,
        groupProductNameColumn
    };

    // ---- Building the controls (GroupsView_layout.cpp) ----
    // Makes the controls the first time the view is shown.
    void buildOnce();
    bool built() const { return dgvMenuGroupProducts != nullptr; }
    void buildControls();
    void connectHandlers();

    // The controls in the order Tab moves through them.
    QList<QWidget*> tabOrder() const;

    // ---- Showing the records ----
    void setGroupsView();
    void loadGroupAndProductNames();
    void loadSelectedGroup();
    // The forty rows of the group products list with their numbers, made once; showing the view sets the rest.
    void makeGroupProductRows();
    // A disabled product's row is shaded; an enabled one's has the list's colours.
    void showProductShade(int slot, bool disabled);
    // Row g of the group list: its number and the name given, its cells made when the row is new.
    void showGroupRow(int group, const QString& name);
    void showGroupNameInList(int group, const QString& name);
    // The row of the group that is on in bold, every other row in the list's font.
    void showGroupsOnOff();
    void setGroupControlsEnabled(bool enabled);

    // ---- Handlers ----
    void groupProductClicked(int row);
    void dgvMenuGroups_SelectionChanged();
    void dgvMenuGroupProducts_SelectionChanged();
    // Left presses and releases on the group products list; a release on the row of the press is a click.
    void dgvMenuGroupProducts_MouseEvent(const QMouseEvent* event);
    void dgvMenuGroupProducts_CellMouseClick(int row);
    // Space toggles the product of the current row, as a click on it does; true when the key was used up.
    bool dgvMenuGroupProducts_KeyDown(const QKeyEvent* event);
    // The Delete key anywhere in the view but the name box; true when the key was used up.
    bool groupsView_KeyDown(const QKeyEvent* event);
    void btnAddGroup_Click();
    void btnDeleteGroup_Click();
    void addNewGroup();
    void deleteSelectedGroup();
    void rbGroupEnabled_CheckedChanged();
    void setGroupOnOff(bool on);
    // Filters the characters typed into the group name box; true when the key is used up.
    bool txtGroupName_KeyPress(const QKeyEvent* event);
    // Escape: the box shows the stored name again and hands the focus to the group list, saving nothing.
    void cancelGroupName();
    // Saves the name when the box lost the focus to another control of the window.
    void groupNameFocusOut(Qt::FocusReason reason);
    void txtGroupName_Leave();
    bool saveGroupName();
    void cbGroupLanguage_SelectedIndexChanged(int index);

    UserDialogs& dialogs;
    MenuDocument& document;
    // Taken from the system font when the view is built, then from its window.
    FormScale formScale = FormScale::ofSystemFont();
    int language = 0;
    int selectedGroup = 0;
    // The row of the group products list that the left button went down on; -1 when none.
    int groupProductPressedRow = -1;
    // The group and language whose name the group name box shows.
    struct GroupNameTag
    {
        int group = 0;
        int language = 0;
    };
    GroupNameTag txtGroupNameTag;
    // True while Escape moves the focus out of the name box.
    bool groupNameCancelled = false;
    NameBoxFilter nameBoxFilter;

    // ---- Controls, each with its name as objectName ----
    QLabel* lblGroupSetup = nullptr;
    QLabel* lblInputLanguage = nullptr;
    QComboBox* cbGroupLanguage = nullptr;
    QLabel* lblGroups = nullptr;
    QTableWidget* dgvMenuGroups = nullptr;
    QPushButton* btnAddGroup = nullptr;
    QPushButton* btnDeleteGroup = nullptr;
    QLabel* lblGroupName = nullptr;
    CustomTextBox* txtGroupName = nullptr;
    QFrame* pnlGroupEnable = nullptr;
    QRadioButton* rbGroupEnabled = nullptr;
    QRadioButton* rbGroupDisabled = nullptr;
    QLabel* lblMenuProducts = nullptr;
    QLabel* lblGroupProducts = nullptr;
    QTableWidget* dgvMenuGroupProducts = nullptr;
};
