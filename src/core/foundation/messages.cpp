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
MessagePresenter* g_presenter = nullptr;

}  // namespace

void SetMessagePresenter(MessagePresenter* presenter)
{
    g_presenter = presenter;
}

MessagePresenter* CurrentMessagePresenter()
{
    return g_presenter ? g_presenter : &g_console;
}

int CautiousAnswer(int buttons)
{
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

int ShowMessage(const std::string& text, int buttons, int icon, const std::string& title,
                const std::string& helpFile, int helpTopic)
{
    // A message window now would hold up the end of the session. The cautious
    // answer takes no step the user did not choose; the log keeps what was
    // not shown.
    if (ProgramEndRequested()) {
        WriteLogEntry(kLogInformation, 0,
                      "Melding niet getoond omdat Odavo wordt afgesloten: " +
                          text.substr(0, text.find_first_of("\r\n")));
        return CautiousAnswer(buttons);
    }
    Message m{text, buttons, icon, title.empty() ? std::string(kProductTitle) : title, helpFile,
              helpTopic < 0 ? 0 : helpTopic};
    return CurrentMessagePresenter()->present(m);
}

std::string ErrorNumberText(int errorNumber)
{
    return errorNumber == 0 ? std::string() : " (nr. " + std::to_string(errorNumber) + ")";
}

void ShowErrorReport(int icon, const std::string& text, int locationCode, long errorNumber,
                     const std::string& errorDescription, const std::string& errorSource)
{
    std::string body = text + "\r\n\r\nCode: " + std::to_string(locationCode) + "-" +
                       std::to_string(errorNumber) + "\r\nBron: " + errorSource +
                       "\r\nFout: " + errorDescription;
    ShowMessage(body, kButtonsOk, icon, "Foutmelding");
}

}  // namespace odavo
