/*
 * Filters focus-out events by reason and turns the remaining ones into lostFocus.
 */
#include "nawizardtextbox.h"

#include <QFocusEvent>

void NAWizardTextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit lostFocus();
}
