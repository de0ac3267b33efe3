#include "messagebox.h"
#include "prepareddialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <utility>

namespace {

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

Msg::Answer carefulAnswer(const QList<Msg::Answer> &answers)
{
    for (Msg::Answer answer : {Msg::Cancel, Msg::No, Msg::Abort}) {
        if (answers.contains(answer))
            return answer;
    }
    return answers.first();
}

Msg::Answer showRealBox(const MessageRequest &request)
{
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(standardIcon(request.icon), request.title, request.text, QMessageBox::NoButton, owner);
    const QList<Msg::Answer> answers = request.answers();
    QList<QAbstractButton *> buttons;
    for (Msg::Answer answer : answers)
        buttons << box.addButton(standardButton(answer));
    box.setDefaultButton(qobject_cast<QPushButton *>(buttons.value(request.defaultButton, buttons.first())));
    // Escape, or closing the box, gives its most careful answer, never the default button: a
    // "Delete?" closed by accident must not delete.
    const Msg::Answer careful = carefulAnswer(answers);
    box.setEscapeButton(buttons.at(answers.indexOf(careful)));
    const QPointer<QWidget> window = owner ? owner->window() : nullptr;
    box.exec();
    ReturnActivationTo(window);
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
    if (const Handler &handler = installedHandler())
        return handler(filled);
    return showRealBox(filled);
}

Msg::Answer MessageBox::ask(const QString &text, Msg::Buttons buttons, Msg::Icon icon, const QString &title,
                            int defaultButton)
{
    return ask(MessageRequest{text, buttons, icon, title, defaultButton});
}

MessageBox::Handler MessageBox::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}
