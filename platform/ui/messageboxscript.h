// MessageBoxScript: answers message boxes from a script for the lifetime of a scope, and records
// every box that was asked, so that a test can drive code that asks the user and then check what
// was asked. A box asked after the script ran out gets its default button and is counted as
// unscripted, which a test should check to be 0.
#pragma once

#include "messagebox.h"
#include "variant/platform_export.h"

#include <QList>

class CWLPLATFORM_EXPORT MessageBoxScript {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript &) = delete;
    MessageBoxScript &operator=(const MessageBoxScript &) = delete;

    // Queues the answer of the next box that is asked.
    MessageBoxScript &answer(Msg::Answer answer);

    const QList<MessageRequest> &asked() const { return m_asked; }
    QString lastText() const { return m_asked.isEmpty() ? QString() : m_asked.last().text; }
    int unscripted() const { return m_unscripted; }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }

private:
    Msg::Answer respond(const MessageRequest &request);

    QList<Msg::Answer> m_answers;
    QList<MessageRequest> m_asked;
    int m_unscripted = 0;
    MessageBox::Handler m_previous;
};
