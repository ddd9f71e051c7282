#pragma once

#include <functional>

class QPushButton;

namespace odavo {

// Where a window's "&Help" button goes: the program installs the help viewer
// once; until then the buttons stay disabled rather than do nothing.
using HelpTopicHandler = std::function<void(int topic)>;
void SetHelpTopicHandler(HelpTopicHandler handler);
bool HelpTopicAvailable();
void OpenHelpTopic(int topic);

// Enables `button` when help can be shown and lets it open `topic`.
void ConnectHelpButton(QPushButton* button, int topic);

}  // namespace odavo
