// The one rule of every pane that writes a field when the user leaves it (the payee, category,
// classification and investment details, the account details, the budget's month boxes) for a
// write that fails: a full disk or a row gone must never keep the user in a pane.
//
// The failure is told once, with its cause ("Insufficient disk space."), and the user chooses:
// stay with the change and try again later (the field keeps its text, its changed flag and the
// focus; the leave is refused), or leave without it (the field shows the stored value again, its
// changed flag clear; the leave goes on). While the program ends there is no staying: the change
// is told as dropped and the end goes on.
#pragma once

#include <QString>
#include <exception>

class FieldCommitController;
class QWidget;

enum class FailedLeaveSave {
    Stay,
    Drop,
};

// strFailure: the pane's own first sentence ("The change could not be saved."). Asks once and
// returns the choice; returns Drop without asking anything more while the program ends.
FailedLeaveSave AskAfterFailedLeaveSave(const QString &strFailure, const std::exception &error);

// The user stays: the field gets the focus back with the text as typed and the caret at its end,
// nothing selected, so that the next key adds to the text instead of typing over it. controller:
// the field's, whose running leave check then refuses the same way.
void StayInField(QWidget *field, FieldCommitController *controller);

// While one lives, the leaves that run are the program's end (the close box, File > Exit, the
// end of the session): a change that cannot be written is dropped. Scopes nest.
class ProgramEndLeaves {
public:
    ProgramEndLeaves();
    ~ProgramEndLeaves();
    ProgramEndLeaves(const ProgramEndLeaves &) = delete;
    ProgramEndLeaves &operator=(const ProgramEndLeaves &) = delete;

    static bool active();
};
