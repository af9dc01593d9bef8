#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

// The window is a frame, and a refusal note an alert, which a screen reader reads out as it appears.
QAccessibleInterface* editorRoles(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("frmMain"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (object->objectName() == QLatin1String("refusalHint"))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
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
    QAccessibleEvent alert(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
