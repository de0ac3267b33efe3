/*
 * Hangs a flag object under a field as its direct child and connects the change signals of the
 * field's class to set(). of() finds that child again, so later calls for the field share one
 * flag, and the flag dies with the field. Only the step from clear to set emits raised(); after
 * clear() the next change emits it again.
 */
#include "changedflag.h"

#include "picklist.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

ChangedFlag *ChangedFlag::of(QWidget *field)
{
    if (!field)
        return nullptr;
    if (auto *existing = field->findChild<ChangedFlag *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new ChangedFlag(field);
}

ChangedFlag::ChangedFlag(QWidget *field) : QObject(field)
{
    // The first matching class wins, so a PickList is wired to its own signals before the
    // QComboBox branch is tried.
    if (auto *pick = qobject_cast<PickList *>(field)) {
        // A pick list reports its own changes: typed or set text, and every new list index.
        connect(pick, &PickList::Change, this, &ChangedFlag::set);
        connect(pick, &PickList::Click, this, &ChangedFlag::set);
    } else if (auto *line = qobject_cast<QLineEdit *>(field)) {
        connect(line, &QLineEdit::textChanged, this, &ChangedFlag::set);
    } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
        connect(text, &QTextEdit::textChanged, this, &ChangedFlag::set);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        connect(plain, &QPlainTextEdit::textChanged, this, &ChangedFlag::set);
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        connect(combo, &QComboBox::editTextChanged, this, &ChangedFlag::set);
        // Typing changes the edit text, while a combo box that is not editable reports only its
        // index. Where one pick fires both, set() ignores the second.
        connect(combo, &QComboBox::currentIndexChanged, this, &ChangedFlag::set);
    } else if (auto *dateTime = qobject_cast<QDateTimeEdit *>(field)) {
        connect(dateTime, &QDateTimeEdit::dateTimeChanged, this, &ChangedFlag::set);
    } else if (auto *spin = qobject_cast<QSpinBox *>(field)) {
        connect(spin, &QSpinBox::valueChanged, this, &ChangedFlag::set);
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(field)) {
        connect(doubleSpin, &QDoubleSpinBox::valueChanged, this, &ChangedFlag::set);
    } else if (auto *button = qobject_cast<QAbstractButton *>(field)) {
        // Only checkable buttons emit toggled, so a plain push button never raises its flag.
        connect(button, &QAbstractButton::toggled, this, &ChangedFlag::set);
    } else if (qobject_cast<QLabel *>(field)) {
        // A label changes only by the program, which sets the flag itself where that counts.
    } else {
        qWarning("ChangedFlag: no change signal known for %s", field->metaObject()->className());
    }
}

void ChangedFlag::set()
{
    if (m_set)
        return;
    // Set before the signal goes out, so a slot that changes the field again does not emit
    // raised() a second time.
    m_set = true;
    emit raised();
}
