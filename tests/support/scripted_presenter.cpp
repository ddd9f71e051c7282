/*
 * Installs itself as the message presenter for its lifetime, recording each message and answering
 * from a queue.
 */
#include "scripted_presenter.h"

namespace odavo::test {

// Keeps the presenter that was current, so the destructor can put it back.
ScriptedPresenter::ScriptedPresenter() : m_previous(CurrentMessagePresenter())
{
    SetMessagePresenter(this);
}

ScriptedPresenter::~ScriptedPresenter()
{
    SetMessagePresenter(m_previous);
}

int ScriptedPresenter::present(const Message& message)
{
    m_messages.push_back(message);
    if (m_answers.empty())
        return CautiousAnswer(message.buttons);
    int code = m_answers.front();
    m_answers.pop_front();
    return code;
}

}  // namespace odavo::test
