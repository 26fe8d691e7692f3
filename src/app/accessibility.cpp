#include "app/accessibility.h"

#include "app/clock_label.h"
#include "app/object_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace velmar {

namespace {

// A top-level window of the program: its role, its title as its name, and only the controls that can show as its
// children (a hidden control is hidden from assistive tools too).
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget *window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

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
    // The program's widget classes have no meta-object of their own: Qt asks for them as plain QWidgets.
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (dynamic_cast<ClockLabel *>(widget))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    if (widget->isWindow() && widget->objectName() == QLatin1String(object_names::kMainWindow))
        return new WindowAccessible(widget, QAccessible::Window);
    if (widget->isWindow() && widget->objectName() == QLatin1String(object_names::kAboutWindow))
        return new WindowAccessible(widget, QAccessible::Dialog);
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
