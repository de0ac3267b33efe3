// ChangedFlag: the data-changed flag of an edit field. Any change of the field's value sets it,
// whether the user typed or the program filled the field; the program clears it right after it
// fills the field, so that a set flag means the user changed something and a save is due.
//
// Attach the flag when the field is created (ChangedFlag::of(field)) so that no change is missed.
// It follows the change signals of line edits, text edits, combo boxes (PickList included),
// spin boxes, date edits and check boxes.
#pragma once

#include "variant/platform_export.h"

#include <QObject>

class QWidget;

class CWLPLATFORM_EXPORT ChangedFlag : public QObject {
    Q_OBJECT
public:
    // The flag of field, attached on first use (clear at that moment).
    static ChangedFlag *of(QWidget *field);

    bool isSet() const { return m_set; }
    void set();
    void clear() { m_set = false; }

signals:
    void raised();  // the flag went from clear to set

private:
    explicit ChangedFlag(QWidget *field);

    bool m_set = false;
};
