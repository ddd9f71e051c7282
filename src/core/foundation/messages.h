#pragma once

#include <string>

namespace odavo {

// Button sets, icons and answers of the program's message window.
inline constexpr int kButtonsOk = 0;
inline constexpr int kButtonsOkCancel = 1;
inline constexpr int kButtonsYesNoCancel = 3;
inline constexpr int kButtonsYesNo = 4;

inline constexpr int kIconNone = 0;
inline constexpr int kIconCritical = 16;
inline constexpr int kIconQuestion = 32;
inline constexpr int kIconExclamation = 48;
inline constexpr int kIconInformation = 64;

inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// One message as it reaches the presenter: title already defaulted to
// "Odavo Lite", a negative help topic already made 0.
struct Message {
    std::string text;
    int buttons = kButtonsOk;
    int icon = kIconNone;
    std::string title;
    std::string helpFile;
    int helpTopic = 0;
    // The answer when the session ends the program while the message waits;
    // 0 for the cautious one.
    int answerAtEnd = 0;
};

// Shows a message and returns the answer code. The program installs its
// message window; tests install a scripted presenter.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual int present(const Message& message) = 0;
};

// Installs the process-wide presenter (not owned; nullptr restores the
// console presenter, which writes to stderr and answers the cautious choice:
// OK for an OK-only message, otherwise Annuleren or Nee).
void SetMessagePresenter(MessagePresenter* presenter);
MessagePresenter* CurrentMessagePresenter();

// The answer a presenter gives when nobody can answer: the cautious choice.
int CautiousAnswer(int buttons);

int ShowMessage(const std::string& text, int buttons = kButtonsOk, int icon = kIconNone,
                const std::string& title = {}, const std::string& helpFile = {}, int helpTopic = 0);

// A question between input the user typed and its save, whose cautious
// answer would throw away input the checks found valid ("store it anyway?").
// When the session ends the program it is not shown either, but answered with
// `keepAnswer`, so that the input is stored rather than lost.
int AskKeepingInput(const std::string& text, int buttons, int icon, int keepAnswer = kAnswerYes);

// The log line of a message the end of the session left unshown.
void LogMessageNotShown(const std::string& text);

// " (nr. 13)": the system error number a failure message names; empty when
// the failure was no system error, so a message never shows a meaningless 0.
std::string ErrorNumberText(int errorNumber);

// Error report: title "Foutmelding", with code, source and description.
void ShowErrorReport(int icon, const std::string& text, int locationCode, long errorNumber,
                     const std::string& errorDescription, const std::string& errorSource);

}  // namespace odavo
