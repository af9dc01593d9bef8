// The product name entry box: the keys it handles itself, the characters it lets through, the rules
// every change of its text must pass, and the products view's language box. Opening and committing the box are
// the setting editors' (frmMain_editors.cpp); the Ctrl keys of editing are CustomTextBox's, the paste filter
// NameBoxFilter's.

#include "CustomTextBox.h"
#include "NameBoxRefusals.h"
#include "frmMain.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

bool frmMain::txtEditName_KeyDown(const QKeyEvent* event)
{
    if (txtNameInput->runEditingShortcut(*event))
        return true;
    // Two lines are all a name may have.
    if (!isEnter(event) || !hasLineBreak(txtNameInput->text()))
        return false;
    nameBoxFilter.show(txtNameInput, ZK4Names_lineCountRefusal());
    return true;
}

bool frmMain::txtEditName_KeyPress(const QKeyEvent* event)
{
    // Tab moves the focus and Delete removes a character: neither types one.
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    if (isEnter(event))
        return false;
    return nameBoxFilter.refuseTyped(txtNameInput, event->text(), true);
}

void frmMain::txtEditName_TextChanged()
{
    const NameTextRule rule = ZK4Names_checkText(txtNameInput->text(), editing.currentInputLanguage);
    if (rule == NameTextRule::None) {
        editing.nameOldValue = txtNameInput->text();
        return;
    }
    restoreNameOldValue(rule);
}

void frmMain::restoreNameOldValue(NameTextRule rule)
{
    // Putting the text back is a change of its own and runs the rules again on nameOldValue, which passes them
    // or, for a stored name that breaks them, is put back as it is: no change. The guard ends the inner run
    // there even where the box holds nameOldValue in a form of its own (a lone CR becomes CR LF).
    if (restoringName)
        return;
    const QScopedValueRollback guard(restoringName, true);

    nameBoxFilter.show(txtNameInput, ZK4Names_ruleRefusal(rule, txtNameInput->text(), editing.currentInputLanguage));
    // The caret goes back where the refused change began: the length the change added is taken off again.
    const int caret = txtNameInput->textCursor().position();
    const int changedLength = int(txtNameInput->toPlainText().size());
    txtNameInput->setOwnText(editing.nameOldValue);
    const int restoredLength = int(txtNameInput->toPlainText().size());

    QTextCursor cursor = txtNameInput->textCursor();
    if (ZK4Names_caretToEndOnUndo(rule, editing.nameOldValue))
        cursor.movePosition(QTextCursor::End);
    else
        cursor.setPosition(std::clamp(caret - (changedLength - restoredLength), 0, restoredLength));
    txtNameInput->setTextCursor(cursor);
}

void frmMain::cbInputLanguage_SelectedIndexChanged(int index)
{
    if (index < 0 || index == editing.currentInputLanguage)
        return;
    // The open name box commits in the language it was typed in. The box loses the focus to the language box
    // when the user picks there; a choice made without the focus (the mouse wheel, an inactive window) commits
    // it here.
    commitOpenEditors();
    editing.currentInputLanguage = index;
    loadProductNames();
    loadSelectedProduct();
}
