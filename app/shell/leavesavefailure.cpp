#include "shell/leavesavefailure.h"

#include "shell/globals.h"
#include "shell/writefailure.h"

#include "ui/fieldcommitcontroller.h"
#include "ui/messagebox.h"

#include <QWidget>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

int &endLeaves()
{
    static int depth = 0;
    return depth;
}

}  // namespace

FailedLeaveSave AskAfterFailedLeaveSave(const QString &strFailure, const std::exception &error)
{
    const QString told = WriteFailureWithCause(strFailure, error) + kCrLf + kCrLf;
    if (ProgramEndLeaves::active()) {
        MessageBox::ask(told + QStringLiteral("The program is closed without the change."), Msg::OkOnly,
                        Msg::Exclamation, strAppTitle);
        return FailedLeaveSave::Drop;
    }
    // No, the default and the answer of Escape, keeps what was typed.
    const Msg::Answer answer = MessageBox::ask(
        told + QStringLiteral("Do you want to leave without the change?") + kCrLf +
            QStringLiteral("Choose No to stay and try again."),
        Msg::YesNo, Msg::Exclamation, strAppTitle, 1);
    return answer == Msg::Yes ? FailedLeaveSave::Drop : FailedLeaveSave::Stay;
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
