#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <vector>

class QWidget;

namespace odavo {

class HelpViewer;

// Opens the help viewer at the page of `topic`; a number without a page
// opens the contents. When the compiled help is nowhere to be found the user
// gets a message naming where it was looked for, and the program goes on.
// Safe to call from any window, also from inside a modal one.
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

// The viewer while it is open (tests look at it); nullptr otherwise.
HelpViewer* OpenHelpViewer();

}  // namespace odavo
