// The refill protocol that every pick-list filler follows (picklistfillers.h), written once:
// keep the current choice, empty the list, (the filler adds its entries), select the kept or
// asked-for entry again, set the accepted text. Also the small entry operations the fillers
// share, and the step guard that keeps a failing step from ending a filler.
#pragma once

#include "db/database.h"
#include "db/recordset.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class PickList;

namespace PickListRefill {

// Runs one step of a filler; an error skips the step, since fillers report nothing.
void runStep(const std::function<void()> &step);

// The open database or a shared cursor; without an open file they raise (3420), which skips the
// step that needs them.
db::Database &openDatabase();
db::TableCursor &openCursor(const std::unique_ptr<db::TableCursor> &cursor);

// Adds an entry (at index, else at its sorted place or the end) with number as its ItemData.
void addEntry(PickList *field, const QString &text, qint32 number, int index = -1);
// Selects the entry unless it is selected already, so that Click handlers run once.
void selectEntry(PickList *field, int index);
// Empties the text (if not empty) and leaves no entry selected.
void clearChoice(PickList *field);

enum TypedText {
    DropTypedText,   // a refill empties what the user typed
    KeepTypedText,   // a typed, unaccepted text is written back after the refill
};

class Refill {
public:
    // Steps 1 and 2: the number to select (the selected entry's when blnSelect is false and an
    // entry is selected), then the list emptied unless emptyList is false.
    Refill(PickList *field, bool blnSelect, qint32 number, TypedText typed = DropTypedText, bool emptyList = true);

    bool selectFlag() const { return m_select; }
    qint32 number() const { return m_number; }
    bool keptChoice() const { return m_keptChoice; }

    // Step 4: selects the first entry with the number, or empties the choice when none has it;
    // without a number to select, writes back a kept typed text.
    void reselect();
    // Step 5: the accepted text.
    void setAcceptedText();
    void finish()
    {
        reselect();
        setAcceptedText();
    }

private:
    PickList *m_field;
    bool m_select;
    qint32 m_number;
    bool m_keptChoice = false;
    bool m_keptTyped = false;
    QString m_typedText;
};

}  // namespace PickListRefill
