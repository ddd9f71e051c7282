/*
 * Turns a message's line count, button set, icon and help topic into twip positions for the
 * message window, and maps buttons to answer codes. ComputeMessageLayout takes its button order
 * from MessageButtonsFor, and EscapeAnswerFor reads the same list, so the buttons shown and the
 * Escape answer always agree.
 */
#include "ui/message_layout.h"

#include "foundation/messages.h"

#include <algorithm>

namespace odavo {
namespace {

constexpr int kTextLeft = 1080;
constexpr int kTextTop = 240;
constexpr int kMessageLayoutTextWidth = 4575;
constexpr int kTextPadding = 200;
constexpr int kWindowExtra = 1400;  // everything below and above the text area
constexpr int kIconPlace = 240;
constexpr int kIconSize = 480;
constexpr int kMessageLayoutButtonWidth = 1215;
constexpr int kMessageLayoutButtonHeight = 350;
constexpr int kButtonGap = 100;
constexpr int kDarkLineFromBottom = 1000;
constexpr int kLightLineFromBottom = 985;

// Only these four icon codes get an icon place; any other value lays the window out without one.
bool isKnownIcon(int icon)
{
    return icon == kIconCritical || icon == kIconQuestion || icon == kIconExclamation ||
           icon == kIconInformation;
}

}  // namespace

int AnswerOf(MessageButton button)
{
    switch (button) {
    case MessageButton::Yes:
        return kAnswerYes;
    case MessageButton::No:
        return kAnswerNo;
    case MessageButton::Ok:
        return kAnswerOk;
    case MessageButton::Cancel:
        return kAnswerCancel;
    case MessageButton::Ignore:
        return kAnswerIgnore;
    case MessageButton::Help:
        // Help answers nothing, so it falls through to 0, which callers treat as no answer.
        break;
    }
    return 0;
}

std::vector<MessageButton> MessageButtonsFor(int buttons, int helpTopic)
{
    std::vector<MessageButton> shown;
    switch (buttons) {
    case kButtonsOkCancel:
        shown = {MessageButton::Ok, MessageButton::Cancel};
        break;
    case kButtonsYesNoCancel:
        shown = {MessageButton::Yes, MessageButton::No, MessageButton::Cancel};
        break;
    case kButtonsYesNo:
        shown = {MessageButton::Yes, MessageButton::No};
        break;
    default:
        shown = {MessageButton::Ok};
        break;
    }
    // Help is appended after the set's buttons, so it always stands rightmost.
    if (helpTopic > 0)
        shown.push_back(MessageButton::Help);
    return shown;
}

int EscapeAnswerFor(int buttons)
{
    // Topic 0 keeps Help out; Ignore is in no set, so the result is Cancel, No or OK, and an
    // unknown set answers OK.
    const auto shown = MessageButtonsFor(buttons, 0);
    auto has = [&](MessageButton b) { return std::find(shown.begin(), shown.end(), b) != shown.end(); };
    if (has(MessageButton::Cancel))
        return kAnswerCancel;
    if (has(MessageButton::No))
        return kAnswerNo;
    return kAnswerOk;
}

MessageLayout ComputeMessageLayout(int lineCount, int buttons, int icon, int helpTopic, int lineHeight,
                                   int maxWindowHeight)
{
    MessageLayout l;
    lineCount = std::max(lineCount, 1);
    lineHeight = std::max(lineHeight, kMessageLineHeight);

    l.windowWidth = kMessageWindowWidth;
    l.textLeft = kTextLeft;
    l.textTop = kTextTop;
    l.textWidth = kMessageLayoutTextWidth;
    // Example: 3 lines at 220 twips give 3*220+200 = 860, and a window of 2260.
    l.textHeight = lineCount * lineHeight + kTextPadding;
    // With a cap of 2000, 10 lines (2400 twips of text) shrink to 600, so the window is 2000; the
    // text never drops below one line plus padding, so at 220 a cap under 1820 is exceeded.
    if (maxWindowHeight > 0 && l.textHeight + kWindowExtra > maxWindowHeight)
        l.textHeight = std::max(lineHeight + kTextPadding, maxWindowHeight - kWindowExtra);
    l.windowHeight = l.textHeight + kWindowExtra;

    l.hasIcon = isKnownIcon(icon);
    if (l.hasIcon) {
        l.iconLeft = kIconPlace;
        l.iconTop = kIconPlace;
        l.iconSize = kIconSize;
    }

    l.buttonTop = l.windowHeight - kButtonRowFromBottomTwips;
    const auto shown = MessageButtonsFor(buttons, helpTopic);
    const int step = kMessageLayoutButtonWidth + kButtonGap;
    // The row is right-aligned: three buttons step 1315 and start at 6480-100-3*1315 = 2435, so
    // the last ends at 6280, 200 twips from the right edge.
    int left = l.windowWidth - kButtonGap - static_cast<int>(shown.size()) * step;
    for (MessageButton b : shown) {
        l.buttons.push_back({b, left, l.buttonTop, kMessageLayoutButtonWidth, kMessageLayoutButtonHeight});
        left += step;
    }

    l.darkLineTop = l.windowHeight - kDarkLineFromBottom;
    l.lightLineTop = l.windowHeight - kLightLineFromBottom;
    return l;
}

}  // namespace odavo
