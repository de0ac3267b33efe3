// The field boxes of the detail panes (investment 10, payee 11, category 12, classification 13),
// written one by one to the shown row when the user leaves them, and the leave check that writes
// what is left when the user leaves the pane.
//
// A box is saved when the focus moves from it to another control of the same pane (a direct child
// of the pane's box), or to none. A popup menu or another window becoming active is no leave; a
// move to a control outside the pane (the toolbar, the title strip) leaves the box dirty for the
// leave check. Only a box whose changed flag is set is written, in one record operation that
// changes that one field. A write that fails is told once, with its cause, and the user chooses
// (shell/leavesavefailure.h): stay, the box keeping its text, its flag and the focus, so that the
// leave check refuses; or leave without the change, the box showing the stored text again.
#pragma once

#include "variant/variant.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class FieldCommitController;
class QWidget;

// What a box holds and so how its text becomes the written value.
enum class DetailFieldKind {
    Text,           // the text without leading and trailing blanks; empty stays ""
    ParValue,       // an amount above zero, Null when empty; shown "#,##0.00" in the locale's marks after the write
    MaturityDate,   // a date, Null when empty; shown in the date format after the write
};

struct DetailFieldBox {
    QWidget *box = nullptr;   // a QLineEdit or QPlainTextEdit
    DetailFieldKind kind = DetailFieldKind::Text;
    // Writes the value to the shown row (the pane's record operation, edit mode); raises on
    // failure.
    std::function<void(const Variant &value)> write;
};

// The text stripped of leading and trailing blanks, as every text box is written; line breaks
// inside it stay.
QString TrimDetailBoxText(const QString &text);
// The text of a one-line or several-line box, and setting it.
QString DetailBoxText(const QWidget *box);
void SetDetailBoxText(QWidget *box, const QString &text);
// Selects the whole text without moving the focus. A box shows its selection only while it has
// the focus: one that has not shows it when the focus comes.
void SelectDetailBoxText(QWidget *box);
// Fills the box from the row: Null shows as "", then clears the changed flag and selects the text.
// The text is kept as the box's stored text.
void FillDetailBox(QWidget *box, const Variant &value);
// The stored text: what the box showed when it was last filled from its row or written. A pane
// that fills its boxes itself keeps it with KeepStoredDetailText.
void KeepStoredDetailText(QWidget *box, const QString &text);
QString StoredDetailText(const QWidget *box);
// A change that is not written: the box shows its stored text again, its changed flag clear and
// its text selected.
void DropDetailBoxChange(QWidget *box);

enum class DetailSaveResult {
    NothingToSave,   // the flag was clear
    FocusOutside,    // the focus went outside the pane: the box stays dirty
    Saved,
    Refused,         // a value that is no amount above zero or no date: warned, focus in the box
    Failed,          // the write failed and the user stays: text and flag kept, caret in the box
    Dropped,         // the write failed and the user goes on: the stored text shown, flag clear
};

// The save of one box. blnCheckFocus: whether the focus decides (a leave of the box); the leave
// check saves with the focus counted inside the pane. controller: the box's, told when the user
// stays after a failed write.
DetailSaveResult SaveDetailField(QWidget *paneBox, const DetailFieldBox &field, bool blnCheckFocus,
                                 FieldCommitController *controller = nullptr);

// The boxes of one pane and their saves on leaving.
class DetailFieldSaver : public QObject {
    Q_OBJECT
public:
    // paneBox: picWindow(n); firstButton: where the leave check parks the focus.
    DetailFieldSaver(QWidget *paneBox, QWidget *firstButton, QObject *parent = nullptr);

    // Index order is the leave check's order.
    void addField(DetailFieldBox field);
    const std::vector<DetailFieldBox> &fields() const { return m_fields; }
    const DetailFieldBox *field(const QWidget *box) const;

    // The save of the box of that index, as its leave would run it (the commit button's way).
    DetailSaveResult SaveField(int index);
    // The leave check: every dirty box is written in index order; false when one was refused, or
    // failed and the user stays (that box has the focus). Then the first button gets the focus,
    // and a control outside the pane that had it gets it back.
    bool CommitEdits();

    FieldCommitController *controller() const { return m_controller; }

private:
    QWidget *m_paneBox;
    QWidget *m_firstButton;
    std::vector<DetailFieldBox> m_fields;
    FieldCommitController *m_controller;
};
