/*
 * Sends help requests to the handler set by SetHelpTopicHandler or, when none is set, to
 * ShowHelpTopic.
 */
#include "ui/help_topic.h"

#include "ui/help.h"

#include <QPushButton>

namespace odavo {
namespace {
HelpTopicHandler& handler()
{
    static HelpTopicHandler h;
    return h;
}
}  // namespace

void SetHelpTopicHandler(HelpTopicHandler h)
{
    handler() = std::move(h);
}

bool HelpTopicAvailable()
{
    return true;
}

void OpenHelpTopic(int topic)
{
    if (handler())
        handler()(topic);
    else
        ShowHelpTopic(topic);
}

void ConnectHelpButton(QPushButton* button, int topic)
{
    button->setEnabled(true);
    // Enables the button and routes its clicks through OpenHelpTopic, so a test handler also sees
    // them.
    QObject::connect(button, &QPushButton::clicked, button, [topic] { OpenHelpTopic(topic); });
}

}  // namespace odavo
