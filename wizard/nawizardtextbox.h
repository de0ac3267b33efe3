// A one-line text box that reports when it has lost the focus, after Qt's own focus-out work:
// the wizard tidies the text then and leaves it selected for when the user comes back, which a
// plain event filter cannot do because the line edit deselects after the filter has run.
#pragma once

#include "cwlnawizard_export.h"

#include <QLineEdit>

class CWLNAWIZARD_EXPORT NAWizardTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NAWizardTextBox(QWidget *parent = nullptr) : QLineEdit(parent) {}

signals:
    // Not for a popup menu or another window becoming active: the user has not left the box.
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
