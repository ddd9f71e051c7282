/*
 * Tests SetUpDialogFrame on dialogs whose header controls sit where a window left them. It moves
 * the explanation frame to the top left at full width and gives a narrow icon the program icon at
 * a wider size. It stretches the header label and line between the icon and the margin, and lays
 * the bottom lines just above the button row. It returns that row in twips only when the last flag
 * asks for it. A missing control or window is logged as a warning, returns 0 and leaves the
 * controls where they were.
 */
#include "ui/dialog_frame.h"

#include "foundation/clock.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "test_env.h"
#include "ui/twips.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>

#include <gtest/gtest.h>

namespace odavo {
namespace {

// A dialog with the header controls as a window would build them, before
// the frame set-up has placed them.
struct FramedDialog {
    QDialog dialog;
    // These pointers are owned by their Qt parents and are deleted with the dialog. The tests may
    // read them but never free them, except for the deliberate delete of header.
    QLabel* icon;
    QFrame* frame;
    QLabel* explanation;
    QLabel* header;
    QFrame* headerLine;
    QFrame* bottomDark;
    QFrame* bottomLight;

    // An iconX of 8 puts the icon left of the header. The test that passes 400 puts it to the
    // right instead. The frame starts at (20, 30) so a test can tell whether it was moved.
    explicit FramedDialog(int iconX = 8)
    {
        dialog.setFixedSize(DesignedClientSize(7200, 4500, &dialog));
        frame = new QFrame(&dialog);
        frame->setObjectName(QStringLiteral("fraExplanation"));
        frame->setGeometry(20, 30, 100, 60);
        explanation = new QLabel(QStringLiteral("Uitleg"), frame);
        explanation->setObjectName(QStringLiteral("lblExplanation"));
        icon = new QLabel(frame);
        icon->setObjectName(QStringLiteral("imgIcon"));
        icon->setGeometry(iconX, 8, 32, 32);
        header = new QLabel(QStringLiteral("Kop"), frame);
        header->setObjectName(QStringLiteral("lblHeader"));
        header->setGeometry(50, 8, 40, 16);
        headerLine = new QFrame(frame);
        headerLine->setObjectName(QStringLiteral("lneHeader"));
        headerLine->setGeometry(50, 28, 40, 1);
        // Both bottom lines share one object name. The dark one is made first, and the test
        // expects it to lie directly above the light one.
        bottomDark = MakeDialogLine(&dialog, QStringLiteral("lneBottomLine"), true);
        bottomLight = MakeDialogLine(&dialog, QStringLiteral("lneBottomLine"), false);
    }
};

TEST(SetUpDialogFrame, LaysOutHeaderAndBottomLines)
{
    test::TestEnvironment env;
    FramedDialog d;
    QDialog& w = d.dialog;
    // The 120-twip margin is converted with the dialog's own resolution, just as the set-up
    // converts it.
    const int margin = TwipsToPixels(120, &w);

    const int row = SetUpDialogFrame(QStringLiteral("TST_"), &w, true, true, true);
    // Because -900 + 60 equals -840, the row is the same as in the headerless test: the header
    // does not move the button row.
    EXPECT_EQ(row, WindowHeightTwips(&w) - 900 + 60);
    EXPECT_GT(row, 0);

    EXPECT_EQ(d.frame->pos(), QPoint(0, 0));
    EXPECT_EQ(d.frame->width(), w.width());
    // The frame keeps the 60-pixel height it was built with; only its place and width change.
    EXPECT_EQ(d.frame->height(), 60);

    // A narrow icon gets the program icon and is widened to 40..160 pixels.
    EXPECT_FALSE(d.icon->pixmap().isNull());
    EXPECT_GE(d.icon->width(), 40);
    EXPECT_LE(d.icon->width(), 160);

    // Header label and line from beside the icon to the right margin.
    const int iconRight = d.icon->mapTo(&w, QPoint(d.icon->width(), 0)).x();
    for (QWidget* h : {static_cast<QWidget*>(d.header), static_cast<QWidget*>(d.headerLine)}) {
        EXPECT_EQ(h->mapTo(&w, QPoint(0, 0)).x(), iconRight + margin) << h->objectName().toStdString();
        EXPECT_EQ(h->mapTo(&w, QPoint(h->width(), 0)).x(), w.width() - margin);
    }
    EXPECT_EQ(d.header->y(), 8);  // vertical places stay as the window put them

    // The bottom lines span the window just above the button row, dark first.
    EXPECT_EQ(d.bottomDark->geometry(), QRect(0, TwipsToPixels(row - 100, &w), w.width(), d.bottomDark->height()));
    EXPECT_EQ(d.bottomLight->y(), d.bottomDark->y() + d.bottomDark->height());
    EXPECT_EQ(d.bottomLight->width(), w.width());
    // The light line must end before the row, or it would overlap the buttons.
    EXPECT_LT(d.bottomLight->y() + d.bottomLight->height(), TwipsToPixels(row, &w));

    // Nothing was logged.
    EXPECT_EQ(test::ReadAll(LogFile()), "");
}

TEST(SetUpDialogFrame, HeaderStandsLeftOfAnIconOnTheRight)
{
    test::TestEnvironment env;
    FramedDialog d(400);
    QDialog& w = d.dialog;
    const int margin = TwipsToPixels(120, &w);
    SetUpDialogFrame(QStringLiteral("TST_"), &w, true, false, false);
    const int iconLeft = d.icon->mapTo(&w, QPoint(0, 0)).x();
    // With the icon on the right, the header runs from the left margin up to one margin before the
    // icon.
    EXPECT_EQ(d.header->mapTo(&w, QPoint(0, 0)).x(), margin);
    EXPECT_EQ(d.header->mapTo(&w, QPoint(d.header->width(), 0)).x(), iconLeft - margin);
}

TEST(SetUpDialogFrame, ReturnsZeroWhenTheRowIsNotAskedFor)
{
    test::TestEnvironment env;
    FramedDialog d;
    EXPECT_EQ(SetUpDialogFrame(QStringLiteral("TST_"), &d.dialog, true, true, false), 0);
    // The return value is 0 only because the row was not asked for. The frame is still moved.
    EXPECT_EQ(d.frame->pos(), QPoint(0, 0));  // but does its work
}

TEST(SetUpDialogFrame, WithoutHeaderOnlyTheBottomLinesAreNeeded)
{
    test::TestEnvironment env;
    QDialog w;
    w.setFixedSize(DesignedClientSize(5000, 3000, &w));
    QFrame* line = MakeDialogLine(&w, QStringLiteral("lneBottomLine"), true);
    const int row = SetUpDialogFrame(QStringLiteral("PWI_"), &w, false, true, true);
    EXPECT_EQ(row, WindowHeightTwips(&w) - 840);
    EXPECT_EQ(line->y(), TwipsToPixels(row - 100, &w));
    EXPECT_EQ(test::ReadAll(LogFile()), "");
}

TEST(SetUpDialogFrame, AMissingControlIsLoggedAndNothingMoves)
{
    test::TestEnvironment env;
    FramedDialog d;
    // Deleting the label takes it out of the frame's children, so the set-up cannot find it.
    delete d.header;
    const int row = SetUpDialogFrame(QStringLiteral("EXO_"), &d.dialog, true, true, true);
    EXPECT_EQ(row, 0);
    // The frame still stands at its built place, so nothing is moved before the missing control is
    // noticed.
    EXPECT_EQ(d.frame->pos(), QPoint(20, 30));
    EXPECT_EQ(test::ReadAll(LogFile()),
              FormatLogLine(kLogWarning, kDialogFrameMissingControl,
                            "Fout bij initialiseren van venster: EXO_", Now()) +
                  "\r\n");
}

TEST(SetUpDialogFrame, MissingBottomLinesOrWindowAreLogged)
{
    test::TestEnvironment env;
    QDialog bare;
    EXPECT_EQ(SetUpDialogFrame(QStringLiteral("AAA_"), &bare, false, true, true), 0);
    EXPECT_EQ(SetUpDialogFrame(QStringLiteral("BBB_"), nullptr, false, false, true), 0);
    EXPECT_EQ(test::ReadAll(LogFile()),
              FormatLogLine(kLogWarning, 424, "Fout bij initialiseren van venster: AAA_", Now()) + "\r\n" +
                  FormatLogLine(kLogWarning, 91, "Fout bij initialiseren van venster: BBB_", Now()) + "\r\n");
    // A warning-level line contains this word.
    EXPECT_NE(test::ReadAll(LogFile()).find("Waarschuwing"), std::string::npos);
}

}  // namespace
}  // namespace odavo
