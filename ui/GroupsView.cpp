#include "GroupsView.h"

#include "CustomTextBox.h"
#include "GroupRules.h"
#include "KeyboardFocus.h"
#include "MenuDocument.h"
#include "UserDialogs.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// The shade of a disabled product's row: the inactive window caption of the desktop the editor was designed
// for. Qt's palette has no caption colours.
const QColor inactiveCaptionColour(191, 205, 219);

// The program fills the cells; none is edited in place or checked by the user's click on its indicator. A screen
// reader says a cell's text on one line, a line break as a space: it would stop at the first.
class GridCell : public QTableWidgetItem
{
public:
    GridCell(const QString& text, Qt::Alignment alignment) : QTableWidgetItem(text)
    {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setTextAlignment(alignment);
    }

    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole)
            return spoken();
        return QTableWidgetItem::data(role);
    }

protected:
    virtual QString spoken() const { return text().replace(u'\n', u' '); }
};

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment)
{
    return new GridCell(text, alignment);
}

// A product's mark in the group: its check box is drawn, never checked by Qt (the click is the view's to handle),
// so a reader would not know it. A member's mark is named by its column.
class MembershipCell : public GridCell
{
public:
    MembershipCell() : GridCell(QString(), Qt::AlignCenter) { setCheckState(Qt::Unchecked); }

protected:
    QString spoken() const override { return checkState() == Qt::Checked ? QStringLiteral("Group Member") : QString(); }
};

} // namespace

void GroupsView::showView(int shownLanguage)
{
    buildOnce();
    language = shownLanguage;
    setGroupsView();
    show();
    dgvMenuGroupProducts->setFocus(Qt::OtherFocusReason);
}

void GroupsView::showGroup(int shownLanguage, int group)
{
    buildOnce();
    language = shownLanguage;
    setGroupsView();
    if (group < dgvMenuGroups->rowCount())
        dgvMenuGroups->selectRow(group);
    show();
    dgvMenuGroups->setFocus(Qt::OtherFocusReason);
}

void GroupsView::setGroupsView()
{
    cbGroupLanguage->setCurrentIndex(language);

    // The cells are set, not made anew: a cell set to what it holds already tells its grid nothing, so only the
    // rows whose names, marks or shades changed since the view was last shown are measured and repainted.
    const ProductLibrary& library = document.library();
    const int groupCount = ZK4Groups_userGroupCount(document.groups());
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        showProductShade(slot, library.products[slot].enabled == 0);
        dgvMenuGroupProducts->item(slot, groupProductNameColumn)->setText(document.productName(slot, language));
        // With a group to show, showing it sets every mark.
        if (groupCount == 0)
            dgvMenuGroupProducts->item(slot, Column3)->setCheckState(Qt::Unchecked);
    }

    // Showing the groups writes nothing: a count above the seven user slots shows as no groups.
    dgvMenuGroups->setRowCount(groupCount);
    for (int group = 0; group < groupCount; ++group)
        showGroupRow(group, document.groupName(group, language));

    selectedGroup = 0;
    if (groupCount > 0) {
        dgvMenuGroups->selectRow(0);
        loadSelectedGroup();
        setGroupControlsEnabled(true);
    } else {
        setGroupControlsEnabled(false);
        const QSignalBlocker shown(rbGroupEnabled);
        rbGroupDisabled->setChecked(true);
        txtGroupNameTag = {0, language};
        txtGroupName->vSetText(QString());
    }
}

void GroupsView::makeGroupProductRows()
{
    dgvMenuGroupProducts->setRowCount(ZK4_PRODUCT_COUNT);
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        dgvMenuGroupProducts->setItem(slot, groupProductIndexColumn,
                                      cell(QString::number(slot + 1), Qt::AlignLeft | Qt::AlignVCenter));
        dgvMenuGroupProducts->setItem(slot, Column3, new MembershipCell);
        dgvMenuGroupProducts->setItem(slot, groupProductNameColumn, cell(QString(), Qt::AlignCenter));
    }
}

void GroupsView::showProductShade(int slot, bool disabled)
{
    for (int column = groupProductIndexColumn; column <= groupProductNameColumn; ++column) {
        QTableWidgetItem* item = dgvMenuGroupProducts->item(slot, column);
        // A fixed light shade takes a fixed dark text, whatever the desktop theme's text colour is; an enabled
        // product's row has the grid's own colours.
        item->setData(Qt::BackgroundRole, disabled ? QVariant(QBrush(inactiveCaptionColour)) : QVariant());
        item->setData(Qt::ForegroundRole, disabled ? QVariant(QBrush(Qt::black)) : QVariant());
    }
}

void GroupsView::showGroupRow(int group, const QString& name)
{
    const auto groupCell = [this, group](int column, Qt::Alignment alignment) {
        if (!dgvMenuGroups->item(group, column))
            dgvMenuGroups->setItem(group, column, cell(QString(), alignment));
        return dgvMenuGroups->item(group, column);
    };
    groupCell(groupIndexColumn, Qt::AlignLeft | Qt::AlignVCenter)->setText(QString::number(group + 1));
    groupCell(groupNameColumn, Qt::AlignCenter);
    showGroupNameInList(group, name);
}

void GroupsView::showGroupNameInList(int group, const QString& name)
{
    // The list holds all seven groups in its fixed height only while every row is one line high, so a name's line
    // break shows as a space here, as in the product list; the name box and the stored bytes keep it.
    QTableWidgetItem* cell = dgvMenuGroups->item(group, groupNameColumn);
    cell->setToolTip(name);
    cell->setText(QString(name).replace(u'\n', u' '));
}

void GroupsView::loadGroupAndProductNames()
{
    for (int group = 0; group < dgvMenuGroups->rowCount(); ++group)
        showGroupNameInList(group, document.groupName(group, language));
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot)
        dgvMenuGroupProducts->item(slot, groupProductNameColumn)->setText(document.productName(slot, language));
}

void GroupsView::loadSelectedGroup()
{
    const int group = selectedGroup;
    const int slot = group + 1;
    const QString name = document.groupName(group, language);

    txtGroupName->setMaxLength(ZK4Groups_nameInputLimit(language));
    txtGroupNameTag = {group, language};
    txtGroupName->vSetText(name);
    {
        // Showing a group writes nothing: the on/off handler hears only the user's own choice. (Left connected, it
        // would switch off every other group that a file has on, and offer to undo a change nobody made.)
        const QSignalBlocker shown(rbGroupEnabled);
        (document.groups().groupOn[slot] == 1 ? rbGroupEnabled : rbGroupDisabled)->setChecked(true);
    }
    showGroupNameInList(group, name);
    showGroupsOnOff();

    const ProductLibrary& library = document.library();
    for (int product = 0; product < ZK4_PRODUCT_COUNT; ++product) {
        const bool member = (library.products[product].groupMask >> slot) & 1u;
        dgvMenuGroupProducts->item(product, Column3)->setCheckState(member ? Qt::Checked : Qt::Unchecked);
    }
}

void GroupsView::showGroupsOnOff()
{
    const ProductGroups_Tag& groups = document.groups();
    QFont bold = dgvMenuGroups->font();
    bold.setBold(true);
    for (int group = 0; group < dgvMenuGroups->rowCount(); ++group) {
        const QFont& font = groups.groupOn[group + 1] == 1 ? bold : dgvMenuGroups->font();
        for (int column : {groupIndexColumn, groupNameColumn})
            dgvMenuGroups->item(group, column)->setFont(font);
    }
}

void GroupsView::setGroupControlsEnabled(bool enabled)
{
    lblGroupName->setEnabled(enabled);
    txtGroupName->setEnabled(enabled);
    pnlGroupEnable->setEnabled(enabled);
}

void GroupsView::groupProductClicked(int row)
{
    // The check box decides, not the mask; the rules refuse a disabled product and a view without groups.
    QTableWidgetItem* box = dgvMenuGroupProducts->item(row, Column3);
    const bool member = box->checkState() != Qt::Checked;
    if (document.setGroupMember(row, selectedGroup, member, language))
        box->setCheckState(member ? Qt::Checked : Qt::Unchecked);
}

void GroupsView::dgvMenuGroups_SelectionChanged()
{
    const QModelIndexList rows = dgvMenuGroups->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() == selectedGroup)
        return;
    commitGroupName();
    selectedGroup = rows.first().row();
    loadSelectedGroup();
}

void GroupsView::dgvMenuGroupProducts_SelectionChanged()
{
    // Membership shows in the check boxes; a selected row would only look like a second mark.
    if (dgvMenuGroupProducts->selectionModel()->hasSelection())
        dgvMenuGroupProducts->clearSelection();
}

void GroupsView::dgvMenuGroupProducts_MouseEvent(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = dgvMenuGroupProducts->rowAt(event->position().toPoint().y());
    // The second press of a double click is a click of its own, so two quick clicks toggle twice.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        groupProductPressedRow = row;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (row >= 0 && row == groupProductPressedRow)
            dgvMenuGroupProducts_CellMouseClick(row);
        groupProductPressedRow = -1;
    }
}

void GroupsView::dgvMenuGroupProducts_CellMouseClick(int row)
{
    groupProductClicked(row);
}

bool GroupsView::dgvMenuGroupProducts_KeyDown(const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier)
        return false;
    if (dgvMenuGroupProducts->currentRow() >= 0)
        groupProductClicked(dgvMenuGroupProducts->currentRow());
    return true;
}

bool GroupsView::groupsView_KeyDown(const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Delete || !isVisible() || txtGroupName->hasFocus())
        return false;
    deleteSelectedGroup();
    return true;
}

void GroupsView::btnAddGroup_Click()
{
    addNewGroup();
}

void GroupsView::btnDeleteGroup_Click()
{
    deleteSelectedGroup();
}

void GroupsView::addNewGroup()
{
    commitGroupName();
    const GroupAddResult result = document.addGroup(language);
    if (!result.added) {
        dialogs.message(window(), result.message, QString(), UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
    } else {
        selectedGroup = result.group;
        dgvMenuGroups->insertRow(result.group);
        showGroupRow(result.group, QString());
        dgvMenuGroups->selectRow(result.group);
        loadSelectedGroup();
    }
    setGroupControlsEnabled(true);
    txtGroupName->setFocus(Qt::OtherFocusReason);
}

void GroupsView::deleteSelectedGroup()
{
    if (!dgvMenuGroups->selectionModel()->hasSelection())
        return;
    commitGroupName();
    const UserDialogs::Answer answer =
        dialogs.message(window(), QStringLiteral("Delete selected group?"), QStringLiteral("Delete..."),
                        UserDialogs::Icon::None, UserDialogs::Buttons::YesNo);
    if (answer != UserDialogs::Answer::Yes)
        return;

    const int next = document.deleteGroup(selectedGroup, language);
    // Removing the current row would make the list select a neighbour on its own, and its selection handler
    // would show that group before the rows are renumbered. Without a current row it selects nothing.
    dgvMenuGroups->selectionModel()->clear();
    dgvMenuGroups->removeRow(selectedGroup);
    if (next < 0) {
        setGroupsView();
        return;
    }
    selectedGroup = next;
    for (int group = 0; group < dgvMenuGroups->rowCount(); ++group)
        dgvMenuGroups->item(group, groupIndexColumn)->setText(QString::number(group + 1));
    dgvMenuGroups->selectRow(next);
    loadSelectedGroup();
}

void GroupsView::rbGroupEnabled_CheckedChanged()
{
    setGroupOnOff(rbGroupEnabled->isChecked());
}

void GroupsView::setGroupOnOff(bool on)
{
    document.setGroupOn(selectedGroup, on, language);
    showGroupsOnOff();
}

bool GroupsView::txtGroupName_KeyPress(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The name is one line; Enter hands the focus to the group list, and leaving the box saves the name.
        dgvMenuGroups->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (ZK4Keys_editorKey(*event, true) == EditorKey::Cancel) {
        cancelGroupName();
        return true;
    }
    // Backspace, Tab and the box's own Ctrl keys type no character of a name and go on to the box.
    const QString typed = event->text();
    if (CustomTextBox::isEditingShortcut(*event) || !CustomTextBox::typesCharacter(typed))
        return false;
    return nameBoxFilter.refuseTyped(txtGroupName, typed, false);
}

void GroupsView::cancelGroupName()
{
    // The stored name is what the box showed when the typing began: nothing is saved while the box has the focus.
    txtGroupName->vSetText(document.groupName(txtGroupNameTag.group, txtGroupNameTag.language));
    // Leaving saves the name, and saving the name the group already has would still refuse an empty or a
    // duplicated one: a cancel must not answer with a refusal.
    const QScopedValueRollback cancelling(groupNameCancelled, true);
    dgvMenuGroups->setFocus(Qt::OtherFocusReason);
}

void GroupsView::groupNameFocusOut(Qt::FocusReason reason)
{
    // A message box or a popup takes the focus only for a while; saving then would show a refusal twice.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || groupNameCancelled)
        return;
    txtGroupName_Leave();
}

void GroupsView::txtGroupName_Leave()
{
    saveGroupName();
}

bool GroupsView::saveGroupName()
{
    const auto [group, nameLanguage] = txtGroupNameTag;
    const QString text = txtGroupName->szGetText();
    const GroupNameResult result = document.setGroupName(group, nameLanguage, text);
    if (result.outcome == GroupNameOutcome::Stored) {
        if (nameLanguage == language)
            showGroupNameInList(group, text);
        return true;
    }
    if (!result.message.isEmpty())
        dialogs.message(window(), result.message, QString(), UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
    txtGroupName->vSetText(document.groupName(group, nameLanguage));
    return false;
}

bool GroupsView::commitGroupName()
{
    if (!built() || !txtGroupName->isEnabled() || dgvMenuGroups->rowCount() == 0)
        return true;
    if (txtGroupName->szGetText() == document.groupName(txtGroupNameTag.group, txtGroupNameTag.language))
        return true;
    return saveGroupName();
}

void GroupsView::cbGroupLanguage_SelectedIndexChanged(int index)
{
    if (index == language)
        return;
    commitGroupName();
    language = index;
    emit languageChanged(index);
    loadGroupAndProductNames();
    if (dgvMenuGroups->rowCount() > 0)
        loadSelectedGroup();
}

bool GroupsView::eventFilter(QObject* watched, QEvent* event)
{
    if (!built())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A refusal's note lasts until the next key, which may bring a note of its own.
            nameBoxFilter.hide();
            if (groupsView_KeyDown(key))
                return true;
            if (watched == txtGroupName)
                return txtGroupName_KeyPress(key);
            if (watched == dgvMenuGroupProducts)
                return dgvMenuGroupProducts_KeyDown(key);
        }
        break;
    case QEvent::InputMethod:
        if (watched == txtGroupName) {
            nameBoxFilter.hide();
            nameBoxFilter.filterInputMethod(txtGroupName, static_cast<QInputMethodEvent*>(event));
        }
        break;
    case QEvent::FocusOut:
        if (watched == txtGroupName) {
            nameBoxFilter.hide();
            groupNameFocusOut(static_cast<QFocusEvent*>(event)->reason());
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (watched == dgvMenuGroupProducts->viewport())
            dgvMenuGroupProducts_MouseEvent(static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
