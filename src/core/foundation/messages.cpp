/*
 * Sends every message to one presenter: the one set through SetMessagePresenter, or a console
 * fallback that prints to stderr and gives the cautious answer. Before handing a message on,
 * present fills in the product title when none is given and raises a negative help topic to 0.
 * Once the program end is requested, it logs the text instead and answers at once. ShowMessage,
 * AskKeepingInput and ShowErrorReport only build the Message.
 */
#include "foundation/messages.h"

#include "foundation/log.h"
#include "foundation/program_end.h"
#include "foundation/version.h"

#include <iostream>

namespace odavo {
namespace {

class ConsolePresenter : public MessagePresenter {
public:
    int present(const Message& message) override
    {
        std::cerr << message.title << ": " << message.text << "\n";
        return CautiousAnswer(message.buttons);
    }
};

ConsolePresenter g_console;
// Null until set; the object pointed to is not owned here and must outlive its use.
MessagePresenter* g_presenter = nullptr;

}  // namespace

void SetMessagePresenter(MessagePresenter* presenter)
{
    g_presenter = presenter;
}

MessagePresenter* CurrentMessagePresenter()
{
    // Passing nullptr to SetMessagePresenter brings the console fallback back.
    return g_presenter ? g_presenter : &g_console;
}

int CautiousAnswer(int buttons)
{
    // The answer that takes no step: Cancel when the buttons offer it, No for yes/no, otherwise
    // Ok.
    switch (buttons) {
    case kButtonsOkCancel:
    case kButtonsYesNoCancel:
        return kAnswerCancel;
    case kButtonsYesNo:
        return kAnswerNo;
    default:
        return kAnswerOk;
    }
}

namespace {

int present(Message m)
{
    // A message window now would hold up the end of the session. The answer
    // takes no step the user did not choose, or keeps what the user typed;
    // the log keeps what was not shown.
    if (ProgramEndRequested()) {
        LogMessageNotShown(m.text);
        // An answerAtEnd of 0 means none was given.
        return m.answerAtEnd != 0 ? m.answerAtEnd : CautiousAnswer(m.buttons);
    }
    if (m.title.empty())
        m.title = kProductTitle;
    if (m.helpTopic < 0)
        m.helpTopic = 0;
    return CurrentMessagePresenter()->present(m);
}

}  // namespace

void LogMessageNotShown(const std::string& text)
{
    // Only the first line of the text is kept, so the log entry stays one line.
    WriteLogEntry(kLogInformation, 0,
                  "Melding niet getoond omdat Odavo wordt afgesloten: " + text.substr(0, text.find_first_of("\r\n")));
}

int ShowMessage(const std::string& text, int buttons, int icon, const std::string& title,
                const std::string& helpFile, int helpTopic)
{
    return present(Message{text, buttons, icon, title, helpFile, helpTopic});
}

int AskKeepingInput(const std::string& text, int buttons, int icon, int keepAnswer)
{
    Message m{text, buttons, icon, {}, {}, 0};
    m.answerAtEnd = keepAnswer;
    return present(std::move(m));
}

std::string ErrorNumberText(int errorNumber)
{
    // A number of 0 gives "", so no number is shown.
    return errorNumber == 0 ? std::string() : " (nr. " + std::to_string(errorNumber) + ")";
}

void ShowErrorReport(int icon, const std::string& text, int locationCode, long errorNumber,
                     const std::string& errorDescription, const std::string& errorSource)
{
    // Location code 12 with error number 5 gives "Code: 12-5".
    std::string body = text + "\r\n\r\nCode: " + std::to_string(locationCode) + "-" +
                       std::to_string(errorNumber) + "\r\nBron: " + errorSource +
                       "\r\nFout: " + errorDescription;
    ShowMessage(body, kButtonsOk, icon, "Foutmelding");
}

}  // namespace odavo
