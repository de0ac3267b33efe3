/*
 * Takes over the message box handler for its lifetime and answers from a queue, oldest first.
 */
#include "messageboxscript.h"

MessageBoxScript::MessageBoxScript()
{
    // The handler captures this, so it must not outlive the object.
    m_previous = MessageBox::setHandler([this](const MessageRequest &request) { return respond(request); });
}

MessageBoxScript::~MessageBoxScript()
{
    MessageBox::setHandler(std::move(m_previous));
}

MessageBoxScript &MessageBoxScript::answer(Msg::Answer answer)
{
    m_answers << answer;
    return *this;
}

Msg::Answer MessageBoxScript::respond(const MessageRequest &request)
{
    m_asked << request;
    if (m_answers.isEmpty()) {
        ++m_unscripted;
        return request.defaultAnswer();
    }
    return m_answers.takeFirst();
}
