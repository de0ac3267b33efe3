/*
 * Carries a pick-list field through a refill: the Refill constructor records the current choice or
 * typed text before emptying the list, the caller adds entries, and finish() selects again and
 * then sets the Tag. That order matters, because the Tag is taken from the text that reselecting
 * leaves behind. Steps run through runStep end at their first exception without stopping the
 * caller.
 */
#include "register/picklistfillers_refill.h"

#include "shell/globals.h"

#include "ui/picklist.h"

#include <exception>

namespace PickListRefill {

void runStep(const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &) {
        // Skipped: the list keeps what was added so far.
    }
}

db::Database &openDatabase()
{
    if (!gdbQdf)
        throw CwlError(db::Err::ObjectClosed, QStringLiteral("No data file is open."));
    return *gdbQdf;
}

db::TableCursor &openCursor(const std::unique_ptr<db::TableCursor> &cursor)
{
    if (!cursor)
        throw CwlError(db::Err::ObjectClosed, QStringLiteral("The table is not open."));
    return *cursor;
}

void addEntry(PickList *field, const QString &text, qint32 number, int index)
{
    field->AddItem(text, index);
    // NewIndex() gives the place the entry really took, which a sorted list may choose itself.
    field->setItemData(field->NewIndex(), number);
}

void selectEntry(PickList *field, int index)
{
    if (field->ListIndex() != index)
        field->setListIndex(index);
}

void clearChoice(PickList *field)
{
    if (field->isEditable() && !field->Text().isEmpty())
        field->setText(QString());
    if (field->ListIndex() != -1)
        field->setListIndex(-1);
}

Refill::Refill(PickList *field, bool blnSelect, qint32 number, TypedText typed, bool emptyList)
    : m_field(field), m_select(blnSelect), m_number(number)
{
    // With entry 7 selected, blnSelect false and number 3 passed, 7 is selected again and 3 is
    // ignored.
    if (!blnSelect) {
        if (field->ListIndex() >= 0) {
            m_number = field->ItemData(field->ListIndex());
            m_select = true;
            m_keptChoice = true;
        } else if (typed == KeepTypedText && !field->Text().isEmpty()) {
            m_typedText = field->Text();
            m_keptTyped = true;
        }
    }
    if (emptyList)
        field->Clear();
}

void Refill::reselect()
{
    runStep([&] {
        if (m_select) {
            const int index = m_field->findItemData(m_number);
            if (index >= 0)
                selectEntry(m_field, index);
            else
                clearChoice(m_field);
        } else if (m_keptTyped && m_field->Text() != m_typedText) {
            m_field->setText(m_typedText);
        }
    });
}

void Refill::setAcceptedText()
{
    // An empty text clears the Tag even for a kept choice, as when its entry is no longer listed.
    if (m_field->Text().isEmpty())
        m_field->setTag(QString());
    else if (!m_keptChoice && !m_keptTyped)
        m_field->setTag(m_field->Text());
}

}  // namespace PickListRefill
