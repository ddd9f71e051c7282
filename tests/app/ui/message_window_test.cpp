/*
 * Tests MessageWindow, the modal window that shows a Message as rich or plain text with an
 * optional icon and a dark and a light line. It always holds six buttons, but shows only those of
 * the message's set, at the places MessageLayout gives. Clicking an answer button closes it with
 * that code, while Help or F1 opens the topic and leaves it open. Escape and closing give the same
 * cautious answer as EscapeAnswerFor. The last tests follow ShowMessage through QtMessagePresenter
 * and check that the presenter uninstalls itself.
 */
#include "ui/message_window.h"

#include "test_env.h"
#include "ui/help.h"
#include "ui/qt_message_presenter.h"
#include "ui/twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace odavo {
namespace {

Message makeMessage(const std::string& text, int buttons, int icon = kIconNone, int topic = 0)
{
    // The title is filled in here, and the field after it stays empty.
    return Message{text, buttons, icon, "Odavo Lite", "", topic};
}

// The buttons a user sees, left to right.
std::vector<QPushButton*> visibleButtons(const MessageWindow& window)
{
    // Hidden buttons are skipped, and sorting by x gives left-to-right order whatever order the
    // children were created in.
    std::vector<QPushButton*> shown;
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (!b->isHidden())
            shown.push_back(b);
    std::sort(shown.begin(), shown.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return shown;
}

QString caption(const QPushButton* button)
{
    // Mnemonic ampersands are removed, so "&Ja" compares as "Ja".
    return button->text().remove(QLatin1Char('&'));
}

struct ShownCase {
    int buttons;
    int topic;
    std::vector<const char*> names;
    std::vector<const char*> captions;
    std::vector<int> answers;  // 0 for Help
};

// These are the same button codes as the layout tests, now checked against object names, captions
// and answer codes.
const ShownCase kShownCases[] = {
    {0, 0, {"cmdOK"}, {"OK"}, {1}},
    {1, 0, {"cmdOK", "cmdAnnuleren"}, {"OK", "Annuleren"}, {1, 2}},
    {3, 0, {"cmdJa", "cmdNee", "cmdAnnuleren"}, {"Ja", "Nee", "Annuleren"}, {6, 7, 2}},
    {4, 0, {"cmdJa", "cmdNee"}, {"Ja", "Nee"}, {6, 7}},
    {2, 0, {"cmdOK"}, {"OK"}, {1}},
    {5, 0, {"cmdOK"}, {"OK"}, {1}},
    {3, 9998, {"cmdJa", "cmdNee", "cmdAnnuleren", "cmdHelp"}, {"Ja", "Nee", "Annuleren", "Help"}, {6, 7, 2, 0}},
    {0, 9998, {"cmdOK", "cmdHelp"}, {"OK", "Help"}, {1, 0}},
};

TEST(MessageWindow, ShowsTheButtonsOfEachSetInTheirPlaces)
{
    for (const ShownCase& c : kShownCases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << " topic " << c.topic);
        MessageWindow window(makeMessage("Een vraag.", c.buttons, kIconQuestion, c.topic));
        const auto shown = visibleButtons(window);
        ASSERT_EQ(shown.size(), c.names.size());
        const MessageLayout& l = window.messageLayout();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->objectName(), QString::fromLatin1(c.names[i]));
            EXPECT_EQ(caption(shown[i]), QString::fromLatin1(c.captions[i]));
            // Every shown button sits at its layout slot with the fixed 1215 × 350 twips size.
            EXPECT_EQ(shown[i]->geometry(), TwipsRect(l.buttons[i].left, l.buttons[i].top, 1215, 350, &window));
        }
        // All six exist; Negeren never shows.
        EXPECT_EQ(window.findChildren<QPushButton*>().size(), 6);
        ASSERT_NE(window.findChild<QPushButton*>(QStringLiteral("cmdNegeren")), nullptr);
        EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cmdNegeren"))->isHidden());
    }
}

TEST(MessageWindow, EachAnswerButtonClosesWithItsCode)
{
    for (const ShownCase& c : kShownCases) {
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            // Help is skipped because it does not close the window.
            if (c.answers[i] == 0)
                continue;
            // A fresh window is made for each click, since the click closes it.
            MessageWindow window(makeMessage("Tekst", c.buttons, kIconNone, c.topic));
            window.show();
            auto* b = window.findChild<QPushButton*>(QString::fromLatin1(c.names[i]));
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(window.answer(), c.answers[i]) << c.names[i];
            // The dialog result equals the answer, so whoever runs the dialog gets the same code.
            EXPECT_EQ(window.result(), c.answers[i]);
            EXPECT_FALSE(window.isVisible());
        }
    }
}

TEST(MessageWindow, HelpOpensTheTopicAndLeavesTheWindowOpen)
{
    int opened = -1;
    // The handler only records the topic. It is removed again below so later tests fall back to
    // the program's help.
    SetMessageHelpHandler([&](int topic) { opened = topic; });
    {
        MessageWindow window(makeMessage("Tekst", kButtonsYesNoCancel, kIconNone, 9998));
        window.show();
        QTest::mouseClick(window.button(MessageButton::Help), Qt::LeftButton);
        EXPECT_EQ(opened, 9998);
        EXPECT_TRUE(window.isVisible());
        // Help sets no answer.
        EXPECT_EQ(window.answer(), 0);

        opened = -1;
        // The window is made active so the F1 key event reaches it.
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_F1);
        EXPECT_EQ(opened, 9998);
        EXPECT_TRUE(window.isVisible());
    }
    {
        // Without a topic F1 does nothing.
        opened = -1;
        MessageWindow window(makeMessage("Tekst", kButtonsOk));
        window.show();
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_F1);
        EXPECT_EQ(opened, -1);
        EXPECT_TRUE(window.isVisible());
    }
    SetMessageHelpHandler(nullptr);
    // Without a handler Help opens the program's help at the message's topic
    // (the contents for a number without a page of its own).
    test::TestEnvironment env;
    MessageWindow window(makeMessage("Tekst", kButtonsOk, kIconNone, 5));
    window.show();
    // The help program runs on its own, so its shown-page counter is polled every 50 ms for up to
    // 8000 ms before its page is checked.
    const int shownBefore = HelpProgramNow().shownPages;
    QTest::mouseClick(window.button(MessageButton::Help), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    for (int waited = 0; HelpProgramNow().shownPages == shownBefore && waited < 8000; waited += 50)
        QTest::qWait(50);
    EXPECT_NE(HelpProgramNow().processId, 0);
    EXPECT_EQ(HelpProgramNow().lastPage, QStringLiteral("t1000.html"));
    // The help program is closed so it does not outlive the test.
    CloseHelp();
}

TEST(MessageWindow, EscapeAndClosingGiveTheCautiousAnswer)
{
    // Each pair is a button code and its cautious answer: Ok for codes 0 and 2, Cancel for 1 and
    // 3, and No for 4.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {3, 2}, {4, 7}, {2, 1}};
    for (auto [buttons, expected] : cases) {
        MessageWindow window(makeMessage("Tekst", buttons));
        window.show();
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(window.answer(), expected) << buttons;
        EXPECT_FALSE(window.isVisible());

        MessageWindow closed(makeMessage("Tekst", buttons));
        closed.show();
        // Closing the window in code gives the same answer as Escape.
        closed.close();
        EXPECT_EQ(closed.answer(), expected) << buttons;
    }
}

TEST(MessageWindow, EnterPressesTheFirstButtonAndTabMovesAlongTheRow)
{
    {
        MessageWindow window(makeMessage("Tekst", kButtonsOkCancel));
        window.show();
        QApplication::setActiveWindow(&window);
        // Ok is the default button, so Return on the focused widget answers Ok.
        EXPECT_TRUE(window.button(MessageButton::Ok)->isDefault());
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(window.answer(), kAnswerOk);
    }
    {
        MessageWindow window(makeMessage("Tekst", kButtonsYesNo));
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus starts on the first button, and Tab moves it one button to the right.
        ASSERT_EQ(window.focusWidget(), window.button(MessageButton::Yes));
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(window.focusWidget(), window.button(MessageButton::No));
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(window.answer(), kAnswerNo);
    }
}

TEST(MessageWindow, HasNoCloseMinimiseOrMaximiseButtonAndShowsTheTitle)
{
    MessageWindow window(Message{"Tekst", 0, 0, "Foutmelding", "", 0});
    const Qt::WindowFlags flags = window.windowFlags();
    // The customize hint with only the title hint leaves no close, minimise or maximise button.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Foutmelding"));
    EXPECT_TRUE(window.isModal());
}

TEST(MessageWindow, PlacesTextIconAndLinesAsDesigned)
{
    MessageWindow window(makeMessage("Eén regel.", kButtonsOk, kIconExclamation));
    const MessageLayout& l = window.messageLayout();
    const double dpi = LogicalDpi(&window);
    // One line of the designed height when the font fits it.
    if (PixelsToTwips(window.fontMetrics().lineSpacing(), dpi) <= 220) {
        EXPECT_EQ(l.windowHeight, 1820);
    }
    // The layout sizes include the window frame, so the frame's twips are taken off to get the
    // client size.
    EXPECT_EQ(window.size(), QSize(TwipsToPixels(6480 - kFrameWidthTwips, dpi),
                                   TwipsToPixels(l.windowHeight - kFrameHeightTwips, dpi)));

    auto* text = window.findChild<QTextEdit*>(QStringLiteral("rtfMessage"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->geometry(), TwipsRect(1080, 240, 4575, l.textHeight, dpi));

    auto* icon = window.findChild<QLabel*>(QStringLiteral("imgIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isHidden());
    EXPECT_EQ(icon->geometry(), TwipsRect(240, 240, 480, 480, dpi));
    EXPECT_FALSE(icon->pixmap().isNull());

    auto* dark = window.findChild<QFrame*>(QStringLiteral("lneDark"));
    auto* light = window.findChild<QFrame*>(QStringLiteral("lneLight"));
    ASSERT_TRUE(dark && light);
    // For one line, 1820 - 1000 = 820, the layout's dark-line top.
    EXPECT_EQ(dark->y(), TwipsToPixels(l.windowHeight - 1000, dpi));
    EXPECT_GT(light->y(), dark->y());
    EXPECT_EQ(dark->width(), window.width());

    // 99 is not one of the four icon codes, so the icon label is hidden.
    MessageWindow noIcon(makeMessage("Tekst", kButtonsOk, 99));
    EXPECT_TRUE(noIcon.findChild<QLabel*>(QStringLiteral("imgIcon"))->isHidden());
}

TEST(MessageWindow, RichTextIsFormattedPlainTextShownAsItIs)
{
    MessageWindow rich(makeMessage("<b>Let op</b>: de gegevens zijn <i>gewijzigd</i>.", kButtonsOk));
    auto* richText = rich.findChild<QTextEdit*>(QStringLiteral("rtfMessage"));
    EXPECT_EQ(richText->toPlainText(), QStringLiteral("Let op: de gegevens zijn gewijzigd."));

    const std::string plain = "Omschrijving <onbekend> & meer.\r\n\r\nOplossing:\r\n-Probeer opnieuw.";
    MessageWindow window(makeMessage(plain, kButtonsOk));
    auto* text = window.findChild<QTextEdit*>(QStringLiteral("rtfMessage"));
    // Plain text is not parsed as markup: the angle brackets and the ampersand stay, and CRLF
    // pairs become single line breaks.
    EXPECT_EQ(text->toPlainText(),
              QStringLiteral("Omschrijving <onbekend> & meer.\n\nOplossing:\n-Probeer opnieuw."));
    // A text too long for the window must be read from its start.
    EXPECT_EQ(text->textCursor().position(), 0);
}

TEST(MessageWindow, HeightFollowsTheWrappedLines)
{
    const QFont font = QApplication::font();
    EXPECT_EQ(MessageWindow::WrappedLineCount(QStringLiteral("kort"), font, 305), 1);
    // Empty lines count, so a, the blank line, b and c make 4.
    EXPECT_EQ(MessageWindow::WrappedLineCount(QStringLiteral("a\r\n\r\nb\r\nc"), font, 305), 4);
    const QString longText = QStringLiteral("woord ").repeated(200);
    const int wrapped = MessageWindow::WrappedLineCount(longText, font, 305);
    EXPECT_GT(wrapped, 5);

    MessageWindow one(makeMessage("kort", kButtonsOk));
    MessageWindow four(makeMessage("a\r\n\r\nb\r\nc", kButtonsOk));
    // The text height is lines times the per-line height plus 200, so a fourth of the rest is one
    // line's height.
    const int perLine = (four.messageLayout().textHeight - 200) / 4;
    EXPECT_GE(perLine, 220);
    EXPECT_EQ(one.messageLayout().textHeight, perLine + 200);
    // The window is always 1400 twips taller than its text.
    EXPECT_EQ(four.messageLayout().windowHeight, four.messageLayout().textHeight + 1400);
}

// The whole road: ShowMessage reaches the installed presenter, which shows
// the window modally and returns the button the user clicked.
TEST(QtMessagePresenter, ShowMessageReturnsTheClickedButton)
{
    QtMessagePresenter presenter;
    SetMessagePresenter(&presenter);
    QString seenTitle;
    // The timer fires inside the modal loop of ShowMessage, finds the window and clicks No.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<MessageWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        seenTitle = window->windowTitle();
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdNee")), Qt::LeftButton);
    });
    EXPECT_EQ(ShowMessage("Wilt u doorgaan?", kButtonsYesNo, kIconQuestion), kAnswerNo);
    EXPECT_EQ(seenTitle, QStringLiteral("Odavo Lite"));
    // No modal window is left once ShowMessage has returned.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(QtMessagePresenter, UninstallsItselfWhenDestroyed)
{
    {
        QtMessagePresenter presenter;
        SetMessagePresenter(&presenter);
        EXPECT_EQ(CurrentMessagePresenter(), &presenter);
    }
    // Once destroyed, the presenter has been replaced by another one, so the current presenter
    // never points at the freed object.
    EXPECT_NE(CurrentMessagePresenter(), nullptr);
    EXPECT_EQ(dynamic_cast<QtMessagePresenter*>(CurrentMessagePresenter()), nullptr);
}

}  // namespace
}  // namespace odavo
