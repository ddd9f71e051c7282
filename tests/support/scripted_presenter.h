#pragma once

#include "foundation/messages.h"

#include <deque>
#include <vector>

namespace odavo::test {

// Records every message and answers from a queue: a test says "answer Nee to
// the next question" with expect(kAnswerNo) and then checks what was shown.
// With an empty queue it gives the cautious answer. Installs itself for its
// lifetime.
class ScriptedPresenter : public MessagePresenter {
public:
    ScriptedPresenter();
    ~ScriptedPresenter() override;

    int present(const Message& message) override;

    void answer(int code) { m_answers.push_back(code); }
    const std::vector<Message>& messages() const { return m_messages; }
    const Message& last() const { return m_messages.back(); }
    void clear() { m_messages.clear(); }

private:
    MessagePresenter* m_previous = nullptr;
    std::deque<int> m_answers;
    std::vector<Message> m_messages;
};

}  // namespace odavo::test
