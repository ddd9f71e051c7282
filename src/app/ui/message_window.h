#pragma once

#include "foundation/messages.h"
#include "ui/message_layout.h"
#include "ui/session_end.h"

#include <QDialog>

#include <functional>
#include <string>

class QFont;
class QFrame;
class QLabel;
class QPushButton;
class QString;
class QTextEdit;

namespace odavo {

// Opens the help page of a topic in place of the help viewer (tests).
// Without one, Help opens the viewer at the message's topic.
using MessageHelpHandler = std::function<void(int topic)>;
void SetMessageHelpHandler(MessageHelpHandler handler);

// The program's modal message window (objectName "frmMessage").
//
// Controls: "rtfMessage" (the read-only text area), "imgIcon", the lines
// "lneDark" and "lneLight", and the buttons "cmdJa", "cmdNee", "cmdOK",
// "cmdAnnuleren", "cmdNegeren" and "cmdHelp" (all six exist; those the button
// set does not ask for stay hidden).
//
// Keyboard: Enter presses the focused button, at first the leftmost one.
// Escape, and closing the window through the window manager, answer
// Annuleren when it is shown, else Nee, else OK. F1 opens help when the Help
// button is shown. Ctrl+C copies the message text. The end of the session
// answers as Escape does, or with the message's own answer for that moment.
class MessageWindow : public QDialog, public SessionEndAware {
    Q_OBJECT
public:
    explicit MessageWindow(const Message& message, QWidget* parent = nullptr);

    const MessageLayout& messageLayout() const { return m_layout; }
    // The answer given so far; 0 while the window waits.
    int answer() const { return m_answer; }
    int escapeAnswer() const { return m_escapeAnswer; }
    QPushButton* button(MessageButton which) const;

    // The number of lines the text wraps to in a text area of this width.
    static int WrappedLineCount(const QString& text, const QFont& font, int widthPixels);

    void reject() override;
    void endSession() override;

signals:
    void helpRequested(int topic);

private:
    void answerWith(int code);
    void openHelp();

    MessageLayout m_layout;
    int m_helpTopic = 0;
    int m_answer = 0;
    int m_escapeAnswer = kAnswerOk;
    int m_answerAtEnd = 0;
    std::string m_firstLine;
    QTextEdit* m_text = nullptr;
    QLabel* m_icon = nullptr;
    QPushButton* m_buttons[6] = {};
};

}  // namespace odavo
