#include "app/accessibility.h"

#include "app/object_names.h"
#include "app/widgets/clock_label.h"
#include "app/windows/drive_panel.h"
#include "app/windows/power_panel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace velmar {

namespace {

// A window or panel of the program: its role, a window's title as its name, and only the controls that can show as
// its children (a hidden control is hidden from assistive tools too).
class ShownChildrenAccessible : public QAccessibleWidget {
public:
    ShownChildrenAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override { return static_cast<int>(shownChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = shownChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(shownChildren().indexOf(static_cast<QWidget *>(child->object())));
    }

private:
    QList<QWidget *> shownChildren() const
    {
        QList<QWidget *> children;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !child->isHidden())
                children.append(child);
        }
        return children;
    }
};

} // namespace

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    // Qt asks with each class name from the object's own up to QObject; the first question is answered.
    Q_UNUSED(className);
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (qobject_cast<ClockLabel *>(widget))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    if (qobject_cast<DrivePanel *>(widget) || qobject_cast<PowerPanel *>(widget))
        return new ShownChildrenAccessible(widget, QAccessible::Grouping);
    if (widget->isWindow() && widget->objectName() == QLatin1String(object_names::kMainWindow))
        return new ShownChildrenAccessible(widget, QAccessible::Window);
    if (widget->isWindow() && widget->objectName() == QLatin1String(object_names::kAboutWindow))
        return new ShownChildrenAccessible(widget, QAccessible::Dialog);
    return nullptr;
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleFor);
        return true;
    }();
    (void)installed;
}

} // namespace velmar
