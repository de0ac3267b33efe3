// InstalledAccessibleFactory: the factory that gives every widget of one class its accessible
// interface, and its installation with Qt once, however often it is asked for.
#pragma once

#include <QAccessible>
#include <QLatin1String>

template <class Interface, class Widget>
struct InstalledAccessibleFactory {
    // Qt asks with the class name of the object's most derived class: a subclass of Widget gets
    // none of this interface, as Qt's own factories behave.
    static QAccessibleInterface *create(const QString &className, QObject *object)
    {
        if (className != QLatin1String(Widget::staticMetaObject.className()))
            return nullptr;
        auto *widget = qobject_cast<Widget *>(object);
        return widget ? new Interface(widget) : nullptr;
    }

    static void install()
    {
        static const bool installed = [] {
            QAccessible::installFactory(&create);
            return true;
        }();
        Q_UNUSED(installed);
    }
};
