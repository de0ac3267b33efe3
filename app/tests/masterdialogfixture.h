// What the tests of the master-record dialogs share: a driver that acts on a dialog once it is
// shown modal (the code under test is blocked in exec() meanwhile) and that ends any show still
// running after a time limit, so that a dialog left waiting on a hidden window fails the test
// instead of hanging it; filling a table to its last free number; and the dialogs' name boxes.
#pragma once

#include "testpictures.h"
#include "validatortestfixture.h"

#include "ui/modaldialogs.h"
#include "ui/picklist.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace MasterDialogTest {

// The globals the program sets at its start and the dialogs read: the list prefixes.
inline void setProgramGlobals()
{
    strSubCategoryPrefixInList = Qdf().GetSubCategoryInfo(qdfSubCategoryPrefixInList).toString();
    strClassificationSubItemPrefixInList =
        Qdf().GetClassificationSubItemInfo(qdfClassificationSubItemPrefixInList).toString();
}

// Acts on the dialog called name as soon as it shows; from its construction until the scope
// ends. After the action, a dialog still open is recorded as such and closed, so that the show
// returns; a show that has not ended by the time limit is closed too, and counted as hung.
class DialogDriver {
public:
    using Action = std::function<void(QDialog *)>;

    DialogDriver(QString name, Action action, int timeLimitMs = 10000) : m_name(std::move(name)), m_action(std::move(action))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
        m_watchdog.setSingleShot(true);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            hung = true;
            while (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
                QCoreApplication::processEvents();
            }
        });
        m_watchdog.start(timeLimitMs);
    }

    bool shown = false;          // the dialog showed and the action ran
    bool openAfterAction = false;
    bool hung = false;

private:
    void poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != m_name || !dialog->isVisible())
            return;
        m_poll.stop();
        shown = true;
        (void)QTest::qWaitForWindowActive(dialog);
        if (m_action)
            m_action(dialog);
        openAfterAction = dialog->isVisible();
        if (openAfterAction)
            dialog->reject();
    }

    QString m_name;
    Action m_action;
    QTimer m_poll;
    QTimer m_watchdog;
};

// Opens the dialog through the seam, as its callers do, and lets action drive it.
struct Outcome {
    DialogResult result;
    bool shown = false;
    bool openAfterAction = false;
    bool hung = false;

    bool cancelled() const { return result.value(QStringLiteral("Cancel"), true).toBool(); }
    qint32 number(const QString &key) const { return result.value(key).toInt(); }
};

inline Outcome open(const QString &name, const QVariantMap &inputs, const DialogDriver::Action &action)
{
    Outcome outcome;
    DialogDriver driver(name, action);
    outcome.result = ModalDialogs::show(name, inputs, nullptr);
    outcome.shown = driver.shown;
    outcome.openAfterAction = driver.openAfterAction;
    outcome.hung = driver.hung;
    return outcome;
}

// The box the dialog's name is typed into: a text box, or the combo box of New Classification.
inline QWidget *nameBox(QDialog *dialog)
{
    for (const char *name : {"txtName", "txtNewName"})
        if (auto *box = dialog->findChild<QLineEdit *>(QString::fromLatin1(name)))
            return box;
    return dialog->findChild<PickList *>(QStringLiteral("cboName"));
}

inline QLineEdit *nameEdit(QDialog *dialog)
{
    QWidget *box = nameBox(dialog);
    if (auto *pick = qobject_cast<PickList *>(box))
        return pick->lineEdit();
    return qobject_cast<QLineEdit *>(box);
}

// Replaces the name by typing, as a person does.
inline void typeName(QDialog *dialog, const QString &text)
{
    QLineEdit *edit = nameEdit(dialog);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

inline QPushButton *button(QDialog *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

// Enter, which presses the default button.
inline void pressEnter(QDialog *dialog)
{
    QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, Qt::Key_Return);
}

// Takes every free number of the table's key (16-bit, or 8-bit for Classification) with rows
// named by their number; extra columns and values fill the required fields.
inline void fillTable(const QString &table, const QString &key, const QString &nameField, bool eightBit,
                      const QString &extraColumns = QString(), const QString &extraValues = QString())
{
    const QString range = eightBit ? QStringLiteral("SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 255")
                                   : QStringLiteral("SELECT -32768 UNION ALL SELECT x + 1 FROM n WHERE x < 32767");
    gdbQdf->Execute(QStringLiteral("INSERT INTO %1 (%2, %3%4) WITH RECURSIVE n(x) AS (%5) "
                                   "SELECT x, 'full' || x%6 FROM n WHERE x NOT IN (SELECT %2 FROM %1)")
                        .arg(table, key, nameField, extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns,
                             range, extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues));
}

}  // namespace MasterDialogTest
