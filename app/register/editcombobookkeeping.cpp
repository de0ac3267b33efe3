// EditComboBookkeeping: when an edit combo is committed, once, and with what text.
#include "register/editcombobookkeeping.h"

#include "ui/picklist.h"

#include <QtGlobal>

#include <exception>

namespace {

// A popup closing or the window becoming active hands the focus back; nothing moved it.
bool handedBack(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

}  // namespace

EditComboBookkeeping::EditComboBookkeeping(bool &blnClickOn, bool *blnCommitted, int count, int &depth,
                                           std::vector<int> &checking, ComboAt comboAt, Commit commit,
                                           MayCommit mayCommit)
    : m_clickOn(blnClickOn),
      m_committed(blnCommitted),
      m_count(count),
      m_depth(depth),
      m_checking(checking),
      m_comboAt(std::move(comboAt)),
      m_commit(std::move(commit)),
      m_mayCommit(std::move(mayCommit)),
      m_typed(static_cast<size_t>(count))
{
}

bool EditComboBookkeeping::runCommit(int index, bool blnFromClick)
{
    ++m_depth;
    m_checking.push_back(index);
    bool valid = false;
    try {
        valid = m_commit(index, blnFromClick);
    } catch (const std::exception &e) {
        qWarning("Edit combo %d was not committed: %s", index, e.what());
    }
    m_checking.pop_back();
    --m_depth;
    return valid;
}

void EditComboBookkeeping::Change(int index)
{
    const PickList *combo = m_comboAt(index);
    const QString text = combo->Text();
    for (int k = 0; k < combo->ListCount(); ++k) {
        if (combo->List(k) == text) {
            m_typed[static_cast<size_t>(index)].clear();
            return;
        }
    }
    m_typed[static_cast<size_t>(index)] = text;
}

void EditComboBookkeeping::Click(int index, bool blnEditing)
{
    if (m_comboAt(index)->ListIndex() >= 0)
        m_typed[static_cast<size_t>(index)].clear();
    if (!blnEditing || !m_clickOn)
        return;
    // The validators and fillers select entries by code; those Clicks commit nothing.
    m_clickOn = false;
    runCommit(index, true);
    m_clickOn = true;
}

bool EditComboBookkeeping::LostFocus(int index)
{
    if (m_committed[index])
        return true;
    m_committed[index] = true;
    for (int j = 0; j < m_count; ++j) {
        if (j != index && !m_committed[j])
            return true;
    }
    if (!m_mayCommit(index)) {
        m_committed[index] = false;
        return false;
    }
    // Run on demand from inside other handlers too: put back what was found, not simply true.
    const bool savedClickOn = m_clickOn;
    m_clickOn = false;
    QString &typed = m_typed[static_cast<size_t>(index)];
    if (!typed.isEmpty()) {
        // Committed as the user typed it, whatever the list made of it since.
        PickList *combo = m_comboAt(index);
        if (!combo->Locked() && combo->listStyle() != PickList::Style::DropDownList)
            combo->setText(typed);
        typed.clear();
    }
    const bool valid = runCommit(index, false);
    if (!valid)
        m_committed[index] = false;
    m_clickOn = savedClickOn;
    return valid;
}

bool EditComboBookkeeping::CommitAlone(int index, bool blnRestoreIndex)
{
    std::vector<bool> saved(static_cast<size_t>(m_count));
    for (int j = 0; j < m_count; ++j) {
        saved[static_cast<size_t>(j)] = m_committed[j];
        m_committed[j] = j != index;
    }
    LostFocus(index);
    const bool committed = m_committed[index];
    for (int j = 0; j < m_count; ++j) {
        if (j != index || blnRestoreIndex)
            m_committed[j] = saved[static_cast<size_t>(j)];
    }
    return committed;
}

void EditComboBookkeeping::DropDown(int index)
{
    for (int i = 0; i < m_count; ++i) {
        if (i == index || m_committed[i])
            continue;
        if (CommitAlone(i, false))
            continue;
        // A refused value does not stay behind the list being opened: the field is committed
        // empty.
        PickList *combo = m_comboAt(i);
        try {
            combo->setText(QString());
        } catch (const std::exception &) {
            // A field that refuses the empty text is committed as it is.
        }
        if (combo->ListIndex() != -1)
            combo->setListIndex(-1);
        CommitAlone(i, false);
    }
}

bool EditComboBookkeeping::FocusArrives(int index, Qt::FocusReason reason)
{
    const bool arrives = !handedBack(reason) || index != m_focused;
    m_focused = index;
    return arrives;
}

void EditComboBookkeeping::FocusLeaves(int index, Qt::FocusReason reason)
{
    if (!handedBack(reason) && index == m_focused)
        m_focused = -1;
}

void EditComboBookkeeping::KeyDown(int keyCode)
{
    // Stepping through a list with these keys commits none of the entries passed.
    if (keyCode == 40 || keyCode == 38 || keyCode == 33 || keyCode == 34)
        m_clickOn = false;
}
