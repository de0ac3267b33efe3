#include "shell/leavesavefailure.h"

#include "shell/globals.h"
#include "shell/writefailure.h"

#include "ui/fieldcommitcontroller.h"
#include "ui/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

int &endLeaves()
{
    static int depth = 0;
    return depth;
}

// The button whose press took the focus from the field, when a press did: the box that tells the
// failure shows while the button is held and takes its release, so the click never comes.
QAbstractButton *pressedButton()
{
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return nullptr;
    return qobject_cast<QAbstractButton *>(QApplication::focusWidget());
}

// Leaving without the change goes on to what the user clicked: the button is clicked once the
// box is gone, unless its own release got through meanwhile.
void clickOnceLeft(QAbstractButton *button)
{
    auto clicked = std::make_shared<bool>(false);
    const QMetaObject::Connection seen =
        QObject::connect(button, &QAbstractButton::clicked, button, [clicked] { *clicked = true; });
    QTimer::singleShot(0, button, [button, clicked, seen] {
        QObject::disconnect(seen);
        if (!*clicked && button->isEnabled() && button->isVisible())
            button->click();
    });
}

}  // namespace

FailedLeaveSave AskAfterFailedLeaveSave(const QString &strFailure, const std::exception &error)
{
    const QString told = WriteFailureWithCause(strFailure, error) + kCrLf + kCrLf;
    if (ProgramEndLeaves::active()) {
        MessageBox::ask(told + QStringLiteral("The program closes without the change."), Msg::OkOnly,
                        Msg::Exclamation, strAppTitle);
        return FailedLeaveSave::Drop;
    }
    QPointer<QAbstractButton> pressed = pressedButton();
    // No, the default and the answer of Escape, keeps what was typed.
    const Msg::Answer answer = MessageBox::ask(
        told + QStringLiteral("Do you want to leave without the change?") + kCrLf +
            QStringLiteral("Choose No to stay and try again."),
        Msg::YesNo, Msg::Exclamation, strAppTitle, 1);
    if (answer != Msg::Yes)
        return FailedLeaveSave::Stay;
    if (pressed)
        clickOnceLeft(pressed);
    return FailedLeaveSave::Drop;
}

void StayInField(QWidget *field, FieldCommitController *controller)
{
    if (controller)
        controller->keepTextOnRefusal(field);
    focusKeepingText(field);
}

ProgramEndLeaves::ProgramEndLeaves()
{
    ++endLeaves();
}

ProgramEndLeaves::~ProgramEndLeaves()
{
    --endLeaves();
}

bool ProgramEndLeaves::active()
{
    return endLeaves() > 0;
}
