#include "fieldcommitcontroller.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <exception>

namespace {

// Eats the mouse press that moved the focus out of a field whose check refused, and the release
// that belongs to it, so that the clicked button or grid row does not act on a refused leave.
class ClickSwallower : public QObject {
public:
    using QObject::QObject;

    void arm()
    {
        if (m_armed)
            return;
        m_armed = true;
        m_sawPress = false;
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!m_sawPress) {
                m_sawPress = true;
                return true;
            }
            // A new click: the release of the refused one was lost (a box took it).
            disarm();
            return false;
        case QEvent::MouseButtonRelease:
            if (m_sawPress) {
                disarm();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    void disarm()
    {
        m_armed = false;
        qApp->removeEventFilter(this);
    }

    bool m_armed = false;
    bool m_sawPress = false;
};

}  // namespace

void SwallowRefusedClick()
{
    // One for the application: two could both take the same click, and one of them then the next.
    static QPointer<ClickSwallower> swallower;
    if (!swallower)
        swallower = new ClickSwallower(qApp);
    swallower->arm();
}

FieldCommitController::FieldCommitController(QObject *parent) : QObject(parent)
{
}

FieldCommitController::~FieldCommitController()
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        it.key()->removeEventFilter(this);
}

void FieldCommitController::addField(QWidget *field, Validator validator)
{
    if (!field)
        return;
    m_fields.insert(field, Field{field->metaObject(), std::move(validator), field->hasFocus()});
    field->installEventFilter(this);
    connect(field, &QObject::destroyed, this, [this](QObject *gone) {
        m_fields.remove(static_cast<QWidget *>(gone));
        m_checking.removeAll(static_cast<QWidget *>(gone));
    });
}

void FieldCommitController::removeField(QWidget *field)
{
    if (m_fields.remove(field))
        field->removeEventFilter(this);
}

void FieldCommitController::addNonDestination(QWidget *widget)
{
    if (widget)
        m_nonDestinations << widget;
}

void FieldCommitController::setDestinationRule(DestinationRule rule)
{
    m_rule = std::move(rule);
}

bool FieldCommitController::isDestination(QWidget *field, QWidget *newFocus) const
{
    if (m_rule)
        return m_rule(field, newFocus);
    if (!newFocus)
        return true;  // nothing has the focus: the leave commits
    if (newFocus->window() != field->window())
        return false;
    for (const QPointer<QWidget> &excluded : m_nonDestinations) {
        if (excluded && (excluded == newFocus || excluded->isAncestorOf(newFocus)))
            return false;
    }
    return true;
}

void FieldCommitController::setGate(Gate gate)
{
    m_gate = std::move(gate);
}

bool FieldCommitController::gateOpen() const
{
    return !m_gate || m_gate();
}

bool FieldCommitController::isPending(QWidget *field) const
{
    const auto it = m_fields.constFind(field);
    return it != m_fields.cend() && it->pending;
}

void FieldCommitController::setPending(QWidget *field, bool pending)
{
    const auto it = m_fields.find(field);
    if (it != m_fields.end())
        it->pending = pending;
}

void FieldCommitController::clearPending()
{
    for (Field &entry : m_fields)
        entry.pending = false;
}

bool FieldCommitController::commit(QWidget *field)
{
    const auto it = m_fields.constFind(field);
    if (it == m_fields.cend() || !it->pending || !gateOpen())
        return true;
    return runCheck(field, false);
}

bool FieldCommitController::runCheck(QWidget *field, bool fromMouse)
{
    const QPointer<QWidget> guard(field);
    const QPointer<FieldCommitController> alive(this);  // a check may close the whole window
    Validator validator = m_fields.value(field).validator;
    setPending(field, false);
    m_checking << field;
    m_keepText.clear();
    bool accepted = true;
    try {
        accepted = !validator || validator(field);
    } catch (const std::exception &error) {
        // A check that fails is a refusal; nothing may escape into Qt's event handling.
        qWarning("FieldCommitController: check failed: %s", error.what());
        accepted = false;
    } catch (...) {
        qWarning("FieldCommitController: check failed");
        accepted = false;
    }
    if (!alive)
        return accepted;
    if (!guard) {
        m_checking.removeAll(field);
        return accepted;
    }
    if (!accepted) {
        const bool keepText = m_keepText == field;
        setPending(field, true);
        if (fromMouse)
            SwallowRefusedClick();
        // Still checking: the focus-out of the widget that had taken the focus is no leave.
        if (keepText)
            focusKeepingText(field);
        else
            focusAndSelectAll(field);
        if (!field->isActiveWindow())
            refocusWhenActive(field, keepText);
    }
    m_keepText.clear();
    m_checking.removeAll(field);
    emit committed(field, accepted);
    return accepted;
}

bool FieldCommitController::focusOut(QWidget *field, Field &entry, Qt::FocusReason reason)
{
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;  // a menu or another window took the focus for a while: no leave
    if (!m_checking.isEmpty()) {
        // Focus moves made while another field is checked are that check's doing.
        if (!m_checking.contains(field))
            entry.pending = false;
        return false;
    }
    if (!entry.pending)
        return false;
    QWidget *newFocus = QApplication::focusWidget();
    if (newFocus == field)
        return false;
    if (!gateOpen() || !isDestination(field, newFocus))
        return false;  // stays pending: nothing was committed
    // A refused field has the focus back already; its own focus-out handling would only undo
    // the selection, so it does not get the event.
    return !runCheck(field, reason == Qt::MouseFocusReason);
}

void FieldCommitController::keepTextOnRefusal(QWidget *field)
{
    if (field && m_checking.contains(field))
        m_keepText = field;
}

void FieldCommitController::refocusWhenActive(QWidget *field, bool keepText)
{
    if (m_refocusWindow)
        m_refocusWindow->removeEventFilter(this);
    m_refocus = field;
    m_refocusKeepsText = keepText;
    m_refocusWindow = field->window();
    m_refocusWindow->installEventFilter(this);
}

bool FieldCommitController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && watched == m_refocusWindow) {
        m_refocusWindow->removeEventFilter(this);
        m_refocusWindow.clear();
        if (QPointer<QWidget> field = m_refocus; field && m_fields.contains(field)) {
            m_refocus.clear();
            // The window gives the focus back to whichever field it remembers; moving it on to
            // the refused field is no leave of that one.
            m_checking << field;
            if (m_refocusKeepsText)
                focusKeepingText(field);
            else
                focusAndSelectAll(field);
            if (field) {
                m_checking.removeAll(field);
                setPending(field, true);
            }
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return QObject::eventFilter(watched, event);
    auto *field = static_cast<QWidget *>(watched);
    const auto it = m_fields.find(field);
    // A widget being destroyed is no longer of the type it was registered as: leave it alone.
    if (it == m_fields.end() || field->metaObject() != it->type)
        return QObject::eventFilter(watched, event);

    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (event->type() == QEvent::FocusIn) {
        // Also when the window comes back: the field that gets the focus then may be edited.
        it->pending = true;
        m_lastField = field;
    } else if (focusOut(field, *it, reason) && field->hasFocus()) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void focusAndSelectAll(QWidget *widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return;
    if (!widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *text = qobject_cast<QTextEdit *>(widget))
        text->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        plain->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        spin->selectAll();
}

void focusKeepingText(QWidget *widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return;
    if (!widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
    QLineEdit *line = qobject_cast<QLineEdit *>(widget);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        line = combo->lineEdit();
    if (line) {
        line->deselect();
        line->end(false);
    } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
        text->moveCursor(QTextCursor::End);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        plain->moveCursor(QTextCursor::End);
    }
}
