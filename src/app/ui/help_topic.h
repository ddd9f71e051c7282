#pragma once

#include <functional>

class QPushButton;

namespace odavo {

// Where a window's "&Help" button goes: the program's help viewer
// (ShowHelpTopic, ui/help.h). Tests may put a handler of their own in its
// place to see which topic a button asks for.
using HelpTopicHandler = std::function<void(int topic)>;
void SetHelpTopicHandler(HelpTopicHandler handler);
// Help can always be asked for: a missing help file is explained to the user.
bool HelpTopicAvailable();
void OpenHelpTopic(int topic);

// Lets `button` open `topic`.
void ConnectHelpButton(QPushButton* button, int topic);

}  // namespace odavo
