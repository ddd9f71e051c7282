/*
 * Tests the window-free message layout functions. They pick the buttons for a button code and help
 * topic, give each button's answer code and the answer Escape gives, and compute the twips
 * positions of the window, text, icon, lines and buttons. They take the line count, an optional
 * line height and an optional height limit.
 */
#include "ui/message_layout.h"

#include "foundation/messages.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

using B = MessageButton;

struct ButtonCase {
    // These are the button code, the help topic, and the buttons expected from left to right.
    int buttons;
    int topic;
    std::vector<MessageButton> shown;
};

TEST(MessageLayout, EachButtonSetShowsItsButtonsInOrder)
{
    // Codes 2, 5 and -1 fall back to Ok alone. Any non-zero topic, even 1, adds Help as the last
    // button, while topic 0 never does.
    const ButtonCase cases[] = {
        {0, 0, {B::Ok}},
        {1, 0, {B::Ok, B::Cancel}},
        {2, 0, {B::Ok}},
        {3, 0, {B::Yes, B::No, B::Cancel}},
        {4, 0, {B::Yes, B::No}},
        {5, 0, {B::Ok}},
        {-1, 0, {B::Ok}},
        {0, 9998, {B::Ok, B::Help}},
        {1, 9998, {B::Ok, B::Cancel, B::Help}},
        {3, 9998, {B::Yes, B::No, B::Cancel, B::Help}},
        {4, 1, {B::Yes, B::No, B::Help}},
        {5, 9998, {B::Ok, B::Help}},
    };
    for (const ButtonCase& c : cases) {
        EXPECT_EQ(MessageButtonsFor(c.buttons, c.topic), c.shown) << "buttons " << c.buttons << " topic " << c.topic;
        // The computed layout must hold the same buttons in the same order as MessageButtonsFor.
        const MessageLayout l = ComputeMessageLayout(1, c.buttons, kIconNone, c.topic);
        ASSERT_EQ(l.buttons.size(), c.shown.size());
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(l.buttons[i].button, c.shown[i]);
    }
}

TEST(MessageLayout, AnswerCodes)
{
    EXPECT_EQ(AnswerOf(B::Ok), 1);
    EXPECT_EQ(AnswerOf(B::Cancel), 2);
    EXPECT_EQ(AnswerOf(B::Ignore), 5);
    EXPECT_EQ(AnswerOf(B::Yes), 6);
    EXPECT_EQ(AnswerOf(B::No), 7);
    // Help answers 0, so it can never be taken as a user's choice.
    EXPECT_EQ(AnswerOf(B::Help), 0);
}

TEST(MessageLayout, EscapeTakesTheCautiousButtonAndNeverYes)
{
    EXPECT_EQ(EscapeAnswerFor(0), kAnswerOk);
    EXPECT_EQ(EscapeAnswerFor(1), kAnswerCancel);
    EXPECT_EQ(EscapeAnswerFor(2), kAnswerOk);
    EXPECT_EQ(EscapeAnswerFor(3), kAnswerCancel);
    EXPECT_EQ(EscapeAnswerFor(4), kAnswerNo);
    EXPECT_EQ(EscapeAnswerFor(5), kAnswerOk);
    // Every code from -2 to 9 is checked, so no code, known or unknown, lets Escape mean Yes.
    for (int buttons = -2; buttons < 10; ++buttons)
        EXPECT_NE(EscapeAnswerFor(buttons), kAnswerYes) << buttons;
}

TEST(MessageLayout, OneLineGivesTheDesignedWindow)
{
    const MessageLayout l = ComputeMessageLayout(1, kButtonsOk, kIconInformation, 0);
    EXPECT_EQ(l.windowWidth, 6480);
    EXPECT_EQ(l.windowHeight, 1820);
    EXPECT_EQ(l.textLeft, 1080);
    EXPECT_EQ(l.textTop, 240);
    EXPECT_EQ(l.textWidth, 4575);
    EXPECT_EQ(l.textHeight, 420);
    EXPECT_EQ(l.buttonTop, 920);
    EXPECT_EQ(l.darkLineTop, 820);
    EXPECT_EQ(l.lightLineTop, 835);
    ASSERT_EQ(l.buttons.size(), 1u);
    // Each button slot is 1315 twips, a 1215 button plus a 100 gap. A lone button therefore starts
    // at 6480 - 100 - 1315 = 5065.
    EXPECT_EQ(l.buttons[0].left, 6480 - 100 - 1315);
    EXPECT_EQ(l.buttons[0].top, 920);
    EXPECT_EQ(l.buttons[0].width, 1215);
    EXPECT_EQ(l.buttons[0].height, 350);
}

TEST(MessageLayout, ButtonRowEndsAtTheRightWithGapsOf100)
{
    const MessageLayout l = ComputeMessageLayout(3, kButtonsYesNoCancel, kIconQuestion, 9998);
    // 3 lines of 220 plus 200 plus 1400 gives 2260, and the buttons start 900 above the bottom, at
    // 1360.
    EXPECT_EQ(l.windowHeight, 3 * 220 + 200 + 1400);
    EXPECT_EQ(l.buttonTop, l.windowHeight - 900);
    ASSERT_EQ(l.buttons.size(), 4u);
    // The lefts step by 1315. The last one, 5065, matches the lone Ok button, and 5065 + 1215 =
    // 6280, which is 200 from the right edge.
    const int expectedLefts[] = {1120, 2435, 3750, 5065};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(l.buttons[i].left, expectedLefts[i]);
        EXPECT_EQ(l.buttons[i].top, l.buttonTop);
    }
    EXPECT_EQ(l.buttons.back().left + l.buttons.back().width, 6480 - 200);
}

TEST(MessageLayout, IconOnlyForTheFourIconCodes)
{
    for (int icon : {16, 32, 48, 64}) {
        const MessageLayout l = ComputeMessageLayout(1, 0, icon, 0);
        EXPECT_TRUE(l.hasIcon) << icon;
        EXPECT_EQ(l.iconLeft, 240);
        EXPECT_EQ(l.iconTop, 240);
        EXPECT_EQ(l.iconSize, 480);
    }
    // Neighbours and combinations of the icon codes get no icon.
    for (int icon : {0, 1, 17, 33, 96, -16})
        EXPECT_FALSE(ComputeMessageLayout(1, 0, icon, 0).hasIcon) << icon;
}

TEST(MessageLayout, EmptyTextStillHasOneLine)
{
    // Zero lines is laid out as one line, giving the same 1820 as the one-line window.
    EXPECT_EQ(ComputeMessageLayout(0, 0, 0, 0).windowHeight, 1820);
}

TEST(MessageLayout, TallerFontLinesMakeRoomButNeverLessThanDesigned)
{
    // A line height of 300 gives 2 × 300 + 200 = 800. A height of 150, below the designed 220,
    // still gives 2 × 220 + 200 = 640.
    EXPECT_EQ(ComputeMessageLayout(2, 0, 0, 0, 300).textHeight, 2 * 300 + 200);
    EXPECT_EQ(ComputeMessageLayout(2, 0, 0, 0, 150).textHeight, 2 * 220 + 200);
}

TEST(MessageLayout, AVeryLongMessageKeepsItsButtonsOnTheScreen)
{
    // With a 9000 limit, 200 lines are cut down. The text gets 9000 - 1400 = 7600 and the buttons
    // start at 8100, inside the window.
    const MessageLayout l = ComputeMessageLayout(200, kButtonsYesNo, 0, 0, 220, 9000);
    EXPECT_EQ(l.windowHeight, 9000);
    EXPECT_EQ(l.textHeight, 9000 - 1400);
    EXPECT_EQ(l.buttonTop, 9000 - 900);
    // A short message is not touched by the limit.
    EXPECT_EQ(ComputeMessageLayout(1, 0, 0, 0, 220, 9000).windowHeight, 1820);
}

}  // namespace
}  // namespace odavo
