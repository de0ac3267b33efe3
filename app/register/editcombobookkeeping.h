// EditComboBookkeeping: the commit bookkeeping of a transaction editor's edit combos, shared by
// the register's edit area and the transaction dialog.
//
// A combo is committed either at once when an entry is picked (Click, while the editor's
// click-on flag allows it), or when the user leaves it while its input is pending (LostFocus).
// Pending means: it got the focus and was not committed since (its committed mark is false).
// What the user typed is committed as typed, even when the list made another text of it since;
// opening a list first commits every other pending combo, and empties one that is refused; the
// arrow and page keys step through a list without committing each entry passed.
//
// The editor owns the click-on flag and the committed marks (the register keeps them in
// globals), and says how to reach a combo, how to commit it, and whether a leave commits at all
// (an edit under way, the focus gone to a destination).
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

class PickList;

class EditComboBookkeeping {
public:
    using ComboAt = std::function<PickList *(int index)>;
    using Commit = std::function<bool(int index, bool blnFromClick)>;
    using MayCommit = std::function<bool(int index)>;

    // blnClickOn and blnCommitted (count marks) belong to the editor; depth and checking count
    // and list the commits under way, so that the editor's focus handling can tell a commit's
    // own focus moves from a leave.
    EditComboBookkeeping(bool &blnClickOn, bool *blnCommitted, int count, int &depth, std::vector<int> &checking,
                         ComboAt comboAt, Commit commit, MayCommit mayCommit);

    void Change(int index);
    // blnEditing: an edit is under way (no edit, no commit).
    void Click(int index, bool blnEditing);
    // Returns whether the combo is committed afterwards.
    bool LostFocus(int index);
    void DropDown(int index);
    void GotFocus(int index) { m_committed[index] = false; }
    // The focus events of a combo. True when the focus arrives at the combo, so that it has to
    // be entered (GotFocus and the editor's own steps): after a move within the window, and also
    // when the window's activation brings the focus to a combo other than the one it was in. A
    // Tab whose check opened a dialog reaches the next combo only that way on a real display:
    // the window gets its activation back after the check, when the Tab's own move is over.
    bool FocusArrives(int index, Qt::FocusReason reason);
    void FocusLeaves(int index, Qt::FocusReason reason);
    void KeyDown(int keyCode);
    void KeyUp() { m_clickOn = true; }

    // Runs the LostFocus commit of index alone: every other combo marked committed and index
    // pending; afterwards the marks of every combo are put back (blnRestoreIndex) or of all but
    // index. Returns whether index is committed afterwards.
    bool CommitAlone(int index, bool blnRestoreIndex);

    QString typedText(int index) const { return m_typed.at(static_cast<size_t>(index)); }
    void clearTypedText(int index) { m_typed[static_cast<size_t>(index)].clear(); }
    int count() const { return m_count; }

private:
    bool runCommit(int index, bool blnFromClick);

    bool &m_clickOn;
    bool *m_committed;
    int m_count;
    int &m_depth;
    std::vector<int> &m_checking;
    ComboAt m_comboAt;
    Commit m_commit;
    MayCommit m_mayCommit;
    std::vector<QString> m_typed;
    int m_focused = -1;  // the combo the focus arrived at and did not leave within the window
};
