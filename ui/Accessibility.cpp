#include "Accessibility.h"

#include "AccessibleControls.h"
#include "LanguageBox.h"
#include "LinkLabel.h"
#include "ProductPicture.h"
#include "RadioPanel.h"
#include "ValueDisplay.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

// The window is a frame, a value display, a language box and the picture are named by their captions with what
// they show as the value, a link switches the view when pressed, a radio pair is a group, and a refusal note is a
// notification, which a screen reader reads out as it appears (Orca says nothing of an alert that is not a window
// of its own being activated).
QAccessibleInterface* editorRoles(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("frmMain"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (auto* display = qobject_cast<ValueDisplay*>(object); display && className == QLatin1String("ValueDisplay"))
        // Read-only text, which a reader reads out as it is: the display opens its editor, it is not typed in. A
        // two-line name is one line for the reader, its break a space, as the product list shows it.
        return new AccessibleValue(display, QAccessible::EditableText,
                                   [display] { return QString(display->text()).replace(u'\n', u' '); });
    if (qobject_cast<LanguageBox*>(object) && className == QLatin1String("LanguageBox"))
        return new AccessibleLanguageBox(widget);
    if (auto* picture = qobject_cast<ProductPicture*>(object); picture && className == QLatin1String("ProductPicture"))
        return new AccessiblePicture(picture, [picture] { return picture->pictureName(); });
    if (auto* link = qobject_cast<LinkLabel*>(object); link && className == QLatin1String("LinkLabel"))
        return new AccessibleLink(link, [link] { link->activate(); });
    if (qobject_cast<RadioPanel*>(object) && className == QLatin1String("RadioPanel"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (object->objectName() == QLatin1String("refusalHint"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

void ZK4Accessible_install()
{
    static const bool installed = [] {
        QAccessible::installFactory(editorRoles);
        return true;
    }();
    (void)installed;
}

void ZK4Accessible_captionFor(QLabel* caption, QWidget* control)
{
    caption->setBuddy(control);
    control->setAccessibleName(caption->text());
}

void ZK4Accessible_announce(QLabel* widget)
{
    widget->setAccessibleName(widget->text());
    widget->show();
    // AT-SPI passes no alert event on: a reader hears a notification as it appears. Qt itself tells nothing when a
    // tool-tip window shows, and nothing when one already showing takes new words, so the appearing is told here;
    // the alert is for Windows, which sounds it.
    QAccessibleEvent shown(widget, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent alert(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
