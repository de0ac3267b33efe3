// Saving the detail panes' field boxes on leaving.
#include "details/detailfieldsave.h"

#include "register/datevalidator.h"
#include "register/validatornumbertext.h"
#include "shell/globals.h"
#include "shell/leavesavefailure.h"

#include "clsqdf.h"
#include "qdftypedtexts.h"
#include "ui/busycursor.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/messagebox.h"
#include "variant/vbdate.h"

#include <QApplication>
#include <QLineEdit>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <optional>
#include <utility>

// Blanks only, as the system trims: line breaks inside an address stay.
QString TrimDetailBoxText(const QString &text)
{
    // The range from first to last is half open. For "  ab " first stops at 2 and last at 4, so
    // mid(2, 2) gives "ab". A text of blanks only ends with first equal to last and gives an empty
    // string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

namespace {

constexpr const char *kStoredText = "storedDetailText";

bool insidePane(const QWidget *paneBox, const QWidget *widget)
{
    // Only direct children of the pane count as inside. A control nested in a container within the
    // pane is outside, and so is a null widget.
    return widget && widget->parentWidget() == paneBox;
}

// A box shows its selection only while it has the focus: a selection made while another control
// has it, or left behind when the focus goes, is kept out of sight and shown again when the focus
// comes back. Otherwise every filled box of a pane shows its text highlighted, as if each had the
// focus.
class SelectionWhileFocused : public QObject {
public:
    explicit SelectionWhileFocused(QWidget *box) : QObject(box), m_box(box)
    {
        setObjectName(QString::fromLatin1(kName));
        box->installEventFilter(this);
    }

    static SelectionWhileFocused *of(QWidget *box)
    {
        // The class has no Q_OBJECT, so the type alone would match any QObject child. The name is
        // what picks out this helper, so it must stay set in the constructor.
        auto *found = box->findChild<SelectionWhileFocused *>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
        return found ? found : new SelectionWhileFocused(box);
    }

    void selectAll()
    {
        // With the focus the whole text is selected at once. Without it the range goes to m_kept
        // for the next FocusIn, and the visible selection collapses at the cursor.
        if (m_box->hasFocus()) {
            select(0, DetailBoxText(m_box).size());
            return;
        }
        m_kept = {0, DetailBoxText(m_box).size()};
        select(current().second, current().second);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::FocusOut) {
            // A popup menu or another window taking the focus leaves the selection as it is.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // The kept range is replaced only by a real selection. After a popup or window switch
            // m_kept stays unset and the selection stays visible, so the returning focus has
            // nothing to restore.
            const std::pair<qsizetype, qsizetype> now = current();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && now.first != now.second) {
                m_kept = now;
                select(now.second, now.second);
            }
        } else if (watched == m_box && event->type() == QEvent::FocusIn && m_kept) {
            // The text may have become shorter since the range was kept, so both ends are clamped:
            // a kept (0, 12) over a text of 5 characters becomes (0, 5). The range is used once
            // and then forgotten.
            const std::pair<qsizetype, qsizetype> kept = *m_kept;
            m_kept.reset();
            const qsizetype size = DetailBoxText(m_box).size();
            select(std::min(kept.first, size), std::min(kept.second, size));
        }
        // The event is passed on in every case, so the box still does its own focus handling.
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr const char *kName = "SelectionWhileFocused";

    // The selection as (anchor, cursor).
    std::pair<qsizetype, qsizetype> current() const
    {
        if (const auto *line = qobject_cast<const QLineEdit *>(m_box)) {
            const qsizetype start = line->selectionStart();
            // QLineEdit reports -1 when nothing is selected, and the cursor then serves as both
            // ends.
            if (start < 0)
                return {line->cursorPosition(), line->cursorPosition()};
            const qsizetype end = start + line->selectedText().size();
            // QLineEdit does not tell the anchor, so it is inferred: a cursor at the start means
            // the selection was made backwards. With characters 1 to 4 selected and the cursor at
            // 1, the result is (4, 1).
            return line->cursorPosition() == start ? std::pair{end, start} : std::pair{start, end};
        }
        if (const auto *plain = qobject_cast<const QPlainTextEdit *>(m_box)) {
            const QTextCursor cursor = plain->textCursor();
            return {cursor.anchor(), cursor.position()};
        }
        return {0, 0};
    }

    void select(qsizetype anchor, qsizetype position)
    {
        if (auto *line = qobject_cast<QLineEdit *>(m_box)) {
            if (anchor == position) {
                line->deselect();
                line->setCursorPosition(static_cast<int>(position));
            } else {
                // A negative length selects backwards, so anchor 4 and position 1 give a length of
                // -3 and leave the cursor at 1, as it was before.
                line->setSelection(static_cast<int>(anchor), static_cast<int>(position - anchor));
            }
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_box)) {
            // textCursor() returns a copy, so nothing shows until setTextCursor. The first
            // setPosition moves both ends, the second moves the cursor alone.
            QTextCursor cursor = plain->textCursor();
            cursor.setPosition(static_cast<int>(anchor));
            cursor.setPosition(static_cast<int>(position), QTextCursor::KeepAnchor);
            plain->setTextCursor(cursor);
        }
    }

    QWidget *m_box;
    // Holds a range only while the selection is hidden; empty means there is nothing to restore.
    std::optional<std::pair<qsizetype, qsizetype>> m_kept;
};

}  // namespace

// A widget that is neither kind of edit, or a null one, reads as empty text.
QString DetailBoxText(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    return QString();
}

void SetDetailBoxText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        // An equal text is not written again, because setting it would move the cursor, drop the
        // undo history and, in the plain text edit, signal a change.
        if (line->text() != text)
            line->setText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        if (plain->toPlainText() != text)
            plain->setPlainText(text);
    }
}

void SelectDetailBoxText(QWidget *box)
{
    SelectionWhileFocused::of(box)->selectAll();
}

void FillDetailBox(QWidget *box, const Variant &value)
{
    SetDetailBoxText(box, value.isNull() ? QString() : value.toString());
    // The stored text is read back from the box rather than taken from value, so it is what the
    // widget really holds. The flag is cleared only after the text is set, so filling does not
    // count as an edit.
    KeepStoredDetailText(box, DetailBoxText(box));
    ChangedFlag::of(box)->clear();
    SelectDetailBoxText(box);
}

void KeepStoredDetailText(QWidget *box, const QString &text)
{
    box->setProperty(kStoredText, text);
}

QString StoredDetailText(const QWidget *box)
{
    return box->property(kStoredText).toString();
}

void DropDetailBoxChange(QWidget *box)
{
    SetDetailBoxText(box, StoredDetailText(box));
    ChangedFlag::of(box)->clear();
    SelectDetailBoxText(box);
}

// Works in the order check, convert, write, show. The changed flag is cleared only after a
// successful write or a dropped change, so a refused or failed box is tried again at the next
// save.
DetailSaveResult SaveDetailField(QWidget *paneBox, const DetailFieldBox &field, bool blnCheckFocus,
                                 FieldCommitController *controller)
{
    QWidget *box = field.box;
    ChangedFlag *flag = ChangedFlag::of(box);
    if (!flag->isSet())
        return DetailSaveResult::NothingToSave;
    if (blnCheckFocus) {
        QWidget *focus = QApplication::focusWidget();
        // No focus at all, or the focus still on the box, does not stop the save; only a control
        // outside the pane does.
        if (focus && focus != box && !insidePane(paneBox, focus))
            return DetailSaveResult::FocusOutside;
    }

    Variant value;
    const QString text = TrimDetailBoxText(DetailBoxText(box));
    SetDetailBoxText(box, text);
    switch (field.kind) {
    case DetailFieldKind::Text:
        value = Variant(text);
        break;
    case DetailFieldKind::ParValue:
        if (text.isEmpty()) {
            value = Variant::null();
            break;
        }
        // Null and empty mean different things here. A blank box saves Null, while unreadable
        // text, zero or a negative amount leaves value empty and is refused below.
        if (const std::optional<Currency> amount = ValidatorNumberText::readMoney(text); amount && *amount > Currency())
            value = Variant(*amount);
        if (value.isEmpty()) {
            MessageBox::ask(InvalidParValueText(), Msg::OkOnly, Msg::Exclamation, strAppTitle);
            focusAndSelectAll(box);
            return DetailSaveResult::Refused;
        }
        break;
    case DetailFieldKind::MaturityDate: {
        auto *line = qobject_cast<QLineEdit *>(box);
        if (!line || !ValidateDateText(line))
            return DetailSaveResult::Refused;
        // The text is read from the line again, after validation, instead of from the copy taken
        // before it.
        value = line->text().isEmpty() ? Variant::null() : Variant(Qdf().ConvertToDate(line->text()));
        break;
    }
    }

    try {
        // The busy cursor's scope ends before the handler runs, so it is gone when the question is
        // asked.
        BusyCursor busy;
        field.write(value);
    } catch (const std::exception &e) {
        // The row keeps its old value: the user keeps what was typed for another try, or goes
        // on without it.
        if (AskAfterFailedLeaveSave(QStringLiteral("The change could not be saved."), e) == FailedLeaveSave::Stay) {
            StayInField(box, controller);
            return DetailSaveResult::Failed;
        }
        DropDetailBoxChange(box);
        return DetailSaveResult::Dropped;
    }

    // A Null value needs no formatting, since its box is already blank. The others are shown in
    // standard form before the text is stored, so a later dropped change returns to that form.
    if (!value.isNull()) {
        if (field.kind == DetailFieldKind::ParValue)
            SetDetailBoxText(box, ValidatorNumberText::formatMoney(value.toCurrency()));
        else if (field.kind == DetailFieldKind::MaturityDate)
            SetDetailBoxText(box, VbDate::format(value.toDate(), strDateFormat));
    }
    KeepStoredDetailText(box, DetailBoxText(box));
    flag->clear();
    SelectDetailBoxText(box);
    return DetailSaveResult::Saved;
}

DetailFieldSaver::DetailFieldSaver(QWidget *paneBox, QWidget *firstButton, QObject *parent)
    : QObject(parent), m_paneBox(paneBox), m_firstButton(firstButton), m_controller(new FieldCommitController(this))
{
    // A leave is a move to another control of the pane, or to none; anything else leaves the box
    // dirty for the leave check.
    m_controller->setDestinationRule([paneBox](QWidget *, QWidget *newFocus) {
        // A null new focus counts as a leave, in line with SaveDetailField, which also lets it
        // pass.
        return !newFocus || insidePane(paneBox, newFocus);
    });
}

void DetailFieldSaver::addField(DetailFieldBox field)
{
    ChangedFlag::of(field.box);
    QWidget *paneBox = m_paneBox;
    m_fields.push_back(field);
    m_controller->addField(field.box, [this, paneBox](QWidget *box) {
        // The entry is looked up by box at each commit, so no pointer into m_fields is held while
        // more fields are added. Only Refused and Failed report false; a dropped change counts as
        // settled.
        const DetailFieldBox *entry = this->field(box);
        if (!entry)
            return true;
        const DetailSaveResult result = SaveDetailField(paneBox, *entry, true, m_controller);
        return result != DetailSaveResult::Refused && result != DetailSaveResult::Failed;
    });
}

const DetailFieldBox *DetailFieldSaver::field(const QWidget *box) const
{
    for (const DetailFieldBox &f : m_fields)
        if (f.box == box)
            return &f;
    return nullptr;
}

DetailSaveResult DetailFieldSaver::SaveField(int index)
{
    if (index < 0 || index >= static_cast<int>(m_fields.size()))
        return DetailSaveResult::NothingToSave;
    return SaveDetailField(m_paneBox, m_fields[static_cast<size_t>(index)], true, m_controller);
}

// Saves the changed boxes in the order they were added, wherever the focus is. The first refused
// or failed box ends the run with false and leaves the focus alone; boxes saved before it stay
// saved.
bool DetailFieldSaver::CommitEdits()
{
    QWidget *remembered = QApplication::focusWidget();
    bool saved = false;
    for (const DetailFieldBox &f : m_fields) {
        if (!ChangedFlag::of(f.box)->isSet())
            continue;
        const DetailSaveResult result = SaveDetailField(m_paneBox, f, false, m_controller);
        if (result == DetailSaveResult::Refused || result == DetailSaveResult::Failed)
            return false;
        m_controller->setPending(f.box, false);
        saved = true;
    }
    // After a save the focus goes to the first button if it is enabled. If it was outside the pane
    // before, it then returns there; if it was inside, it stays on the button.
    if (saved && m_firstButton && m_firstButton->isEnabled())
        m_firstButton->setFocus(Qt::OtherFocusReason);
    if (remembered && !insidePane(m_paneBox, remembered) && remembered->isVisible())
        remembered->setFocus(Qt::OtherFocusReason);
    return true;
}
