#include "ui/help_topic.h"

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
    return static_cast<bool>(handler());
}

void OpenHelpTopic(int topic)
{
    if (handler())
        handler()(topic);
}

void ConnectHelpButton(QPushButton* button, int topic)
{
    button->setEnabled(HelpTopicAvailable());
    QObject::connect(button, &QPushButton::clicked, button, [topic] { OpenHelpTopic(topic); });
}

}  // namespace odavo
