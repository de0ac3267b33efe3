/*
 * Sends every question through ask(request), which fills in a missing title and then passes the
 * request to the installed handler, or to a real QMessageBox when there is none. The handler is
 * one object shared by the whole process. For the real box, the list of answers and the list of
 * buttons run in step, so a position in one finds its partner in the other, both for the default
 * button and for the button clicked.
 */
#include "messagebox.h"
#include "prepareddialog.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <utility>

namespace {

// Returns a reference to the one stored handler, so that ask() reads what setHandler() replaces.
// It is built on first use and starts empty, which means the real box.
MessageBox::Handler &installedHandler()
{
    static MessageBox::Handler handler;
    return handler;
}

QMessageBox::StandardButton standardButton(Msg::Answer answer)
{
    switch (answer) {
    case Msg::Ok: return QMessageBox::Ok;
    case Msg::Cancel: return QMessageBox::Cancel;
    case Msg::Abort: return QMessageBox::Abort;
    case Msg::Retry: return QMessageBox::Retry;
    case Msg::Ignore: return QMessageBox::Ignore;
    case Msg::Yes: return QMessageBox::Yes;
    case Msg::No: return QMessageBox::No;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(Msg::Icon icon)
{
    switch (icon) {
    case Msg::Critical: return QMessageBox::Critical;
    case Msg::Question: return QMessageBox::Question;
    case Msg::Exclamation: return QMessageBox::Warning;
    case Msg::Information: return QMessageBox::Information;
    case Msg::NoIcon: break;
    }
    return QMessageBox::NoIcon;
}

// The order of the loop is the order of care: Yes/No/Cancel gives Cancel, Yes/No gives No,
// Abort/Retry/Ignore gives Abort. OK alone has none of the three and falls to first(), so the list
// must not be empty.
Msg::Answer carefulAnswer(const QList<Msg::Answer> &answers)
{
    for (Msg::Answer answer : {Msg::Cancel, Msg::No, Msg::Abort}) {
        if (answers.contains(answer))
            return answer;
    }
    return answers.first();
}

// Makes the box's text at least as wide as its longest line. The box itself wraps text wider
// than about half the screen and, past its hard limit (the screen less 480 pixels, at most 1000;
// the whole width of a screen up to 1024 wide), breaks it anywhere; the room asked for stays
// inside that limit, less the icon's column and the margins.
void keepLinesWhole(QMessageBox &box, const QString &text, const QWidget *owner)
{
    // Qt's own object name for the text label; if it is not found, the box keeps its usual
    // wrapping.
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int screenWidth = screen->availableGeometry().width();
    // On a screen 1920 wide the limit is 1000 and the label gets at most 840; at 1280 it is 800
    // and 640. A longest line of 500 pixels asks for just 501.
    const int limit = screenWidth <= 1024 ? screenWidth : qMin(screenWidth - 480, 1000);
    label->setMinimumWidth(qMin(widest + 1, limit - 160));
}

Msg::Answer showRealBox(const MessageRequest &request)
{
    // An open modal dialog comes before the active window, so that the box belongs to the dialog
    // the user is in. With neither, the box has no parent.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(standardIcon(request.icon), request.title, request.text, QMessageBox::NoButton, owner);
    const QList<Msg::Answer> answers = request.answers();
    QList<QAbstractButton *> buttons;
    for (Msg::Answer answer : answers)
        buttons << box.addButton(standardButton(answer));
    // A position out of range, such as 2 for Yes/No, falls back to the first button, as
    // defaultAnswer() does.
    box.setDefaultButton(qobject_cast<QPushButton *>(buttons.value(request.defaultButton, buttons.first())));
    // Escape, or closing the box, gives its most careful answer, never the default button: a
    // "Delete?" closed by accident must not delete.
    const Msg::Answer careful = carefulAnswer(answers);
    box.setEscapeButton(buttons.at(answers.indexOf(careful)));
    if (request.wholeLines)
        keepLinesWhole(box, request.text, owner);
    // Noted before exec(), because the box takes the focus. exec() runs an event loop in which
    // either widget may be destroyed, and QPointer then turns null instead of dangling.
    const QPointer<QWidget> window = owner ? owner->window() : nullptr;
    const QPointer<QWidget> opener = QApplication::focusWidget();
    box.exec();
    ReturnActivationTo(window, opener);
    // No clicked button, or one not in the list, gives -1 and so the careful answer.
    const int clicked = buttons.indexOf(box.clickedButton());
    return clicked >= 0 ? answers.at(clicked) : careful;
}

}  // namespace

QList<Msg::Answer> MessageRequest::answers() const
{
    switch (buttons) {
    case Msg::OkOnly: return {Msg::Ok};
    case Msg::OkCancel: return {Msg::Ok, Msg::Cancel};
    case Msg::AbortRetryIgnore: return {Msg::Abort, Msg::Retry, Msg::Ignore};
    case Msg::YesNoCancel: return {Msg::Yes, Msg::No, Msg::Cancel};
    case Msg::YesNo: return {Msg::Yes, Msg::No};
    case Msg::RetryCancel: return {Msg::Retry, Msg::Cancel};
    }
    return {Msg::Ok};
}

Msg::Answer MessageRequest::defaultAnswer() const
{
    const QList<Msg::Answer> all = answers();
    return all.value(defaultButton, all.first());
}

Msg::Answer MessageBox::ask(const MessageRequest &request)
{
    MessageRequest filled = request;
    if (filled.title.isEmpty())
        filled.title = QCoreApplication::applicationName();
    // The handler gets the request with its title filled in, the same one the real box would show.
    if (const Handler &handler = installedHandler())
        return handler(filled);
    return showRealBox(filled);
}

Msg::Answer MessageBox::ask(const QString &text, Msg::Buttons buttons, Msg::Icon icon, const QString &title,
                            int defaultButton)
{
    return ask(MessageRequest{text, buttons, icon, title, defaultButton});
}

bool MessageBox::askToDelete(const QString &text, const QString &title)
{
    MessageRequest request{text, Msg::YesNo, Msg::Question, title};
    // Finds No by its answer, not by a fixed position; in Yes/No it stands at 1. Escape gives No
    // here too, through carefulAnswer().
    request.defaultButton = static_cast<int>(request.answers().indexOf(Msg::No));
    return ask(request) == Msg::Yes;
}

MessageBox::Handler MessageBox::setHandler(Handler handler)
{
    // Hands back the old handler, so a caller can restore it by passing it in again.
    return std::exchange(installedHandler(), std::move(handler));
}
