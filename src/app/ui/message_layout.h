#pragma once

#include <vector>

namespace odavo {

// The designed windows put their row of buttons this far above the bottom
// edge of the window, in twips.
inline constexpr int kButtonRowFromBottomTwips = 900;

// The buttons the message window can show, in the order they stand.
enum class MessageButton { Yes, No, Ok, Cancel, Ignore, Help };

// The answer code a button returns (0 for Help, which answers nothing).
int AnswerOf(MessageButton button);

// The buttons shown for a button set and help topic, left to right: a set
// that is not known shows OK; Help comes last when the topic is above 0.
// Negeren belongs to no set.
std::vector<MessageButton> MessageButtonsFor(int buttons, int helpTopic);

// The answer Escape (or closing the window by other means) gives: Annuleren
// when it is shown, else Nee, else OK. Escape never says Ja.
int EscapeAnswerFor(int buttons);

struct MessageButtonPlace {
    MessageButton button;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where everything of the message window stands, in twips. The window sizes
// are the designed outer sizes; positions are inside the window.
struct MessageLayout {
    int windowWidth = 0;
    int windowHeight = 0;

    int textLeft = 0;
    int textTop = 0;
    int textWidth = 0;
    int textHeight = 0;

    bool hasIcon = false;
    int iconLeft = 0;
    int iconTop = 0;
    int iconSize = 0;

    int buttonTop = 0;
    std::vector<MessageButtonPlace> buttons;

    int darkLineTop = 0;
    int lightLineTop = 0;
};

inline constexpr int kMessageWindowWidth = 6480;
inline constexpr int kMessageLineHeight = 220;

// Lays out a message of `lineCount` wrapped lines. A taller font may ask for
// more than the designed 220 twips per line, so no line is clipped. With a
// `maxWindowHeight` above 0 the text area is cut so the window, and with it
// the buttons, stays within that height (the text area then scrolls).
MessageLayout ComputeMessageLayout(int lineCount, int buttons, int icon, int helpTopic,
                                   int lineHeight = kMessageLineHeight, int maxWindowHeight = 0);

}  // namespace odavo
