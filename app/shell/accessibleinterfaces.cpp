#include "shell/accessibleinterfaces.h"

#include "shell/frmabout.h"

#include "placcessiblecommandbutton.h"
#include "ui/accessiblechart.h"
#include "ui/accessiblefactory.h"
#include "ui/accessiblegrid.h"
#include "ui/accesskeys.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// The caption a reader says for a list: its accessible name, else the caption whose buddy it is,
// without the access key's "&" and the closing colon.
QString listName(const QComboBox *list)
{
    QString name = list->accessibleName();
    if (name.isEmpty() && list->parentWidget()) {
        for (const QLabel *label : list->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (label->buddy() == list) {
                name = label->text();
                break;
            }
        }
    }
    return SpokenCaption(name);
}

// The box typed into an editable list takes the focus with it, and a reader reads it as a text
// box of its own, which Qt leaves nameless: each time the list shows or takes the focus, the box
// is named as the list is.
class ListBoxNamer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::FocusIn) {
            if (auto *list = qobject_cast<QComboBox *>(watched)) {
                if (QLineEdit *typed = list->lineEdit()) {
                    const QString name = listName(list);
                    if (typed->accessibleName() != name)
                        typed->setAccessibleName(name);
                }
            }
        }
        return false;
    }
};

// A link label reads as a link named by its text, whose Press opens it as a click does.
class AccessibleLinkLabel : public QAccessibleWidget {
public:
    explicit AccessibleLinkLabel(LinkLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const LinkLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            emit static_cast<LinkLabel *>(widget())->clicked();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

}  // namespace

void InstallAccessibleInterfaces()
{
    PLAccessibleCommandButton::install();
    AccessibleChart::install();
    AccessibleGrid::install();
    InstalledAccessibleFactory<AccessibleLinkLabel, LinkLabel>::install();
    static const bool watching = [] {
        qApp->installEventFilter(new ListBoxNamer(qApp));
        return true;
    }();
    Q_UNUSED(watching);
}
