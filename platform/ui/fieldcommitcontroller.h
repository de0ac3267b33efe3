// FieldCommitController: checks an edit field when the user leaves it, in one place for a whole
// window or edit area.
//
// A field is pending from the moment it gets the focus until its check ran and accepted it. When
// a pending field loses the focus, the controller decides from the field and the widget that got
// the focus whether this is a leave that commits:
//   - a focus-out caused by a popup menu (the field's own list included) or by another window
//     becoming active is no leave at all: the field stays pending, nothing runs;
//   - a move to a widget that is not a destination (by default: one in another window, or one
//     added with addNonDestination(), such as the Cancel button or the box of the edit buttons)
//     commits nothing and leaves the field pending;
//   - while the gate answers false (no edit under way) nothing is checked either;
//   - otherwise the field's validator runs, once for that leave.
// A validator returns whether it accepted. A refused field gets the focus back with its whole
// text selected (also when its window becomes active only after the check, as on a real display
// after the check's dialog closed), and the mouse click that tried to leave it does not reach its
// target. A validator that refuses a text that is fine (its write failed and the user stays to
// try again) says so with keepTextOnRefusal(): the field then gets the caret at its end instead,
// so that the next key does not type over the text.
// While one check runs (its validator may show boxes and move the focus), the focus-outs of other
// fields are no leaves and leave those fields not pending.
#pragma once

#include "variant/platform_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class CWLPLATFORM_EXPORT FieldCommitController : public QObject {
    Q_OBJECT
public:
    using Validator = std::function<bool(QWidget *field)>;
    using DestinationRule = std::function<bool(QWidget *field, QWidget *newFocus)>;
    using Gate = std::function<bool()>;

    explicit FieldCommitController(QObject *parent = nullptr);
    ~FieldCommitController() override;

    void addField(QWidget *field, Validator validator);
    void removeField(QWidget *field);

    // Leaving a field for widget, or for anything inside it, commits nothing.
    void addNonDestination(QWidget *widget);
    // Replaces the default rule (see above) for deciding whether newFocus is a destination.
    void setDestinationRule(DestinationRule rule);
    bool isDestination(QWidget *field, QWidget *newFocus) const;

    // Checks run only while the gate answers true; no gate means always.
    void setGate(Gate gate);

    bool isPending(QWidget *field) const;
    void setPending(QWidget *field, bool pending);
    void clearPending();  // at the start of every edit: nothing left over from the last one

    // The registered field that had the focus last (what Enter commits before it saves).
    QWidget *lastField() const { return m_lastField; }
    // Runs the check of a pending field now, as a leave would but without the destination rule.
    // True when nothing was pending or the validator accepted.
    bool commit(QWidget *field);
    bool isChecking() const { return !m_checking.isEmpty(); }
    // From the validator of field, while its check runs: its refusal keeps the text unselected.
    void keepTextOnRefusal(QWidget *field);

signals:
    void committed(QWidget *field, bool accepted);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field {
        const QMetaObject *type = nullptr;  // a focus-out during destruction comes from a lesser type
        Validator validator;
        bool pending = false;
    };

    bool gateOpen() const;
    bool runCheck(QWidget *field, bool fromMouse);
    bool focusOut(QWidget *field, Field &entry, Qt::FocusReason reason);  // true: the leave was refused

    QHash<QWidget *, Field> m_fields;
    QList<QPointer<QWidget>> m_nonDestinations;
    DestinationRule m_rule;
    Gate m_gate;
    QPointer<QWidget> m_lastField;
    QList<QWidget *> m_checking;
    // A field refused while its window was not active (the check's dialog had the activation):
    // it gets the focus and the selection when its window is active again.
    QPointer<QWidget> m_refocus;
    QPointer<QWidget> m_refocusWindow;
    bool m_refocusKeepsText = false;
    void refocusWhenActive(QWidget *field, bool keepText);
    // The field whose running check asked to keep its text on refusal.
    QPointer<QWidget> m_keepText;
};

// Called while a mouse press is being delivered, by a field's check that refused to let the press
// take the focus away: that press and its release do not reach the clicked widget, so that the
// clicked button or grid row does not act on a refused leave. FieldCommitController does it for
// its fields; an edit area with field handling of its own calls it itself.
CWLPLATFORM_EXPORT void SwallowRefusedClick();

// Gives widget the focus (when it can take it) and selects its whole text: line edits, editable
// combo boxes and pick lists, text edits and spin boxes.
CWLPLATFORM_EXPORT void focusAndSelectAll(QWidget *widget);
// Gives widget the focus (when it can take it) with its text as it is: nothing selected, the
// caret at the end.
CWLPLATFORM_EXPORT void focusKeepingText(QWidget *widget);
