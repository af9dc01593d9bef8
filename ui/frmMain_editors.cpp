#include "CustomTextBox.h"
#include "DecimalInput.h"
#include "GroupsView.h"
#include "KeyboardFocus.h"
#include "Library.h"
#include "NameField.h"
#include "TimeInput.h"
#include "TimeValues.h"
#include "UserDialogs.h"
#include "ValueDisplay.h"
#include "frmMain.h"

#include <QRadioButton>
#include <QSignalBlocker>

namespace {

bool isNumberSetting(ProductSetting setting)
{
    return setting == ProductSetting::CookTemp || setting == ProductSetting::CookFlex;
}

// The number editor holds more than a setting accepts, so that a refusal can name the valid range.
int numberEditorMaximum(ProductSetting setting)
{
    return setting == ProductSetting::CookTemp ? 500 : 100;
}

} // namespace

void frmMain::editUserInput(ValueDisplay* sender)
{
    const Product& product = document.product(editing.currentProduct);
    if (sender == txtProductName) {
        txtNameInputTag = tagFor(sender);
        // The rules of the box, and the note that says why they refused, are for the user's changes: loading a
        // stored name is none, and opens it unchanged even where it breaks them. After a change they refuse they
        // put nameOldValue back, so the stored name goes there too.
        const QString name = document.productName(editing.currentProduct, editing.currentInputLanguage);
        editing.nameOldValue = CustomTextBox::boxForm(name);
        {
            const QSignalBlocker loading(txtNameInput);
            txtNameInput->vSetText(name);
        }
        showEditor(txtNameInput, sender);
        txtNameInput->selectAll();
        return;
    }
    const std::optional<ProductSetting> setting = settingOf(sender);
    if (!setting)
        return;
    const int value = ZK4Product_settingValue(product, *setting);
    if (isNumberSetting(*setting)) {
        nudDecimalInputTag = tagFor(sender);
        nudDecimalInput->setRange(0, numberEditorMaximum(*setting));
        nudDecimalInput->setValue(value);
        showEditor(nudDecimalInput, sender);
        nudDecimalInput->selectAll();
    } else {
        dtpTimeInputTag = tagFor(sender);
        dtpTimeInput->setTime(Utility_getTimeValue(std::uint16_t(value)).time());
        showEditor(dtpTimeInput, sender);
        dtpTimeInput->setSelectedSection(QDateTimeEdit::HourSection);
    }
}

frmMain::EditorTag frmMain::tagFor(ValueDisplay* display) const
{
    return {display, editing.currentProduct, editing.currentInputLanguage};
}

void frmMain::showEditor(QWidget* editor, const ValueDisplay* display)
{
    // Named as the value it edits, so a reader says what is being typed.
    editor->setAccessibleName(display->accessibleName());
    editor->move(display->pos() + QPoint(0, formScale.length(1)));
    editor->raise();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

bool frmMain::readUserInput(QObject* sender)
{
    if (sender == txtNameInput)
        return txtNameInputTag.display == txtProductName ? commitProductName(txtNameInputTag) : true;
    if (sender == nudDecimalInput)
        return commitSetting(nudDecimalInputTag, nudDecimalInput->value());
    if (sender == dtpTimeInput)
        return commitSetting(dtpTimeInputTag, Utility_getTimeSeconds(dtpTimeInput->dateTime()));
    if (sender == rbProductEnabled)
        document.setProductEnabled(editing.currentProduct, rbProductEnabled->isChecked(), editing.currentInputLanguage);
    else if (sender == rbAIFEnabled)
        document.setAifEnabled(editing.currentProduct, rbAIFEnabled->isChecked(), editing.currentInputLanguage);
    return true;
}

bool frmMain::commitProductName(const EditorTag& tag)
{
    const QString name = txtNameInput->szGetText();
    const SettingVerdict verdict = document.setProductName(tag.product, tag.language, name);
    if (!verdict.accepted) {
        dialogs.message(this, verdict.message, QString(), UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
        return false;
    }
    if (tag.language == editing.currentInputLanguage) {
        showProductNameInList(tag.product, name);
        if (tag.product == editing.currentProduct)
            txtProductName->showValue(name);
    }
    return true;
}

bool frmMain::commitSetting(const EditorTag& tag, int value)
{
    const std::optional<ProductSetting> setting = settingOf(tag.display);
    if (!setting)
        return true;
    const SettingVerdict verdict = document.setSetting(tag.product, *setting, value, tag.language);
    if (!verdict.accepted) {
        showWarning(verdict.message);
        return false;
    }
    if (tag.product == editing.currentProduct)
        tag.display->showValue(settingText(*setting, value));
    return true;
}

std::optional<ProductSetting> frmMain::settingOf(const ValueDisplay* display) const
{
    for (const auto& [setting, settingDisplay] : settingDisplays) {
        if (settingDisplay == display)
            return setting;
    }
    return std::nullopt;
}

QString frmMain::settingText(ProductSetting setting, int value) const
{
    return ZK4Product_settingText(setting, value, document.library().config.tempUnit);
}

void frmMain::nudDecimalInput_Leave()
{
    nudDecimalInput->interpretText();
    readUserInput(nudDecimalInput);
    nudDecimalInput->hide();
}

void frmMain::dtpTimeInput_Leave()
{
    dtpTimeInput->interpretText();
    readUserInput(dtpTimeInput);
    dtpTimeInput->hide();
}

void frmMain::txtNameInput_Leave()
{
    readUserInput(txtNameInput);
    txtNameInput->hide();
}

void frmMain::valueDisplayControls_MouseDown(ValueDisplay* sender)
{
    // The pressed display takes the focus from an open editor, which commits and hides before the click opens
    // the next editor: at most one editor is ever open.
    if (txtNameInput->isVisible() || nudDecimalInput->isVisible() || dtpTimeInput->isVisible())
        sender->setFocus(Qt::MouseFocusReason);
}

void frmMain::editorFocusOut(QObject* editor, Qt::FocusReason reason)
{
    // A message box or a menu takes the focus only for a while and gives it back; that is no leave. Without
    // this, the warning of one commit would commit the next editor.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (editor == nudDecimalInput && nudDecimalInput->isVisible())
        nudDecimalInput_Leave();
    else if (editor == dtpTimeInput && dtpTimeInput->isVisible())
        dtpTimeInput_Leave();
    else if (editor == txtNameInput && txtNameInput->isVisible())
        txtNameInput_Leave();
}

bool frmMain::inPlaceEditor_KeyDown(QObject* editor, const QKeyEvent* event)
{
    const EditorTag* tag = editor == txtNameInput      ? &txtNameInputTag
                           : editor == nudDecimalInput ? &nudDecimalInputTag
                           : editor == dtpTimeInput    ? &dtpTimeInputTag
                                                       : nullptr;
    if (!tag || !static_cast<QWidget*>(editor)->isVisible())
        return false;
    const EditorKey key = ZK4Keys_editorKey(*event, editor == txtNameInput);
    if (key == EditorKey::None)
        return false;
    // Committed or dropped here, not by the focus moving on: a window a message box left inactive moves none.
    if (key == EditorKey::Commit)
        editorFocusOut(editor, Qt::TabFocusReason);
    else
        static_cast<QWidget*>(editor)->hide();
    // Back to the value it was opened from, to go on from there; the refusal's box may have taken the focus.
    if (tag->display->isVisible())
        tag->display->setFocus(Qt::TabFocusReason);
    return true;
}

void frmMain::commitOpenEditors()
{
    if (dtpTimeInput->isVisible())
        dtpTimeInput_Leave();
    if (nudDecimalInput->isVisible())
        nudDecimalInput_Leave();
    if (txtNameInput->isVisible())
        txtNameInput_Leave();
    if (pnlMenuGroups->isVisible())
        pnlMenuGroups->commitGroupName();
}

bool frmMain::isAnyEditorFocused() const
{
    return txtNameInput->hasFocus() || nudDecimalInput->hasFocus() || dtpTimeInput->hasFocus();
}

void frmMain::showWarning(const QString& text)
{
    dialogs.message(this, text, QStringLiteral("Warning"), UserDialogs::Icon::Warning, UserDialogs::Buttons::Ok);
}
