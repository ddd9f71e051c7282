#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <vector>

class QWidget;

namespace odavo {

// Opens the help at the page of `topic`; a number without a page opens the
// contents. The help is a program of its own (odavo-help), started on the
// first request and sent each later topic; a crash of it costs the program
// nothing. When the compiled help is nowhere to be found the user gets a
// message naming where it was looked for; when it is there but cannot be
// opened, the help program's message says why. Safe to call from any
// window, also from inside a modal one.
void ShowHelpTopic(int topic);

// The Help of a window: the topic its window name (objectName) has. Goes
// through OpenHelpTopic (ui/help_topic.h), so tests can see the topic.
void ShowWindowHelp(const QString& windowName);

// F1 on `window` (and everything inside it) opens the topic `topic()` gives
// at that moment (through OpenHelpTopic).
void InstallHelpKey(QWidget* window, std::function<int()> topic);

// Where the compiled help is looked for, in order: help/odavo.qch in the
// share folder (ODAVO_SHARE, the installed prefix next to the program, the
// build tree) and odavo.qch in the program folder.
std::vector<std::filesystem::path> HelpFileCandidates();
// The first candidate that exists; empty when none does.
std::filesystem::path FindHelpFile();

// The help program to start instead of the usual one (tests); empty restores it.
void SetHelpProgram(const QString& program);

// The help program as the program sees it: its process (0 when none runs),
// how many pages it has reported showing, and the last of them.
struct HelpProgramState {
    qint64 processId = 0;
    int shownPages = 0;
    QString lastPage;
};
HelpProgramState HelpProgramNow();

// Ends the help program, if it runs.
void CloseHelp();

}  // namespace odavo
