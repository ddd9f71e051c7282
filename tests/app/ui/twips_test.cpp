/*
 * Checks conversion between twips and pixels. 1440 twips make an inch, so pixels are twips times
 * DPI over 1440, rounded to the nearest whole number. It also checks that rectangles touching in
 * twips still touch after conversion. Last, it checks the window helpers that turn a designed
 * outer size in twips into a client size without the frame.
 */
#include "ui/twips.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace odavo {
namespace {

TEST(Twips, FifteenTwipsArePixelAt96Dpi)
{
    EXPECT_EQ(TwipsToPixels(15, 96.0), 1);
    EXPECT_EQ(TwipsToPixels(1440, 96.0), 96);
    EXPECT_EQ(TwipsToPixels(6480, 96.0), 432);
    // 4575 twips times 96 over 1440 is exactly 305.
    EXPECT_EQ(TwipsToPixels(4575, 96.0), 305);
    EXPECT_EQ(TwipsToPixels(220, 96.0), 15);  // 14.67 rounds up
    EXPECT_EQ(PixelsToTwips(1, 96.0), 15);
    EXPECT_EQ(PixelsToTwips(432, 96.0), 6480);
}

TEST(Twips, ScaleWithTheLogicalDpi)
{
    EXPECT_EQ(TwipsToPixels(6480, 144.0), 648);
    EXPECT_EQ(TwipsToPixels(15, 192.0), 2);
    EXPECT_EQ(PixelsToTwips(2, 192.0), 15);
    // With a DPI of zero the conversion yields 0.
    EXPECT_EQ(PixelsToTwips(10, 0.0), 0);
}

TEST(Twips, RectanglesThatTouchInTwipsTouchInPixels)
{
    // QRect::right() is left plus width minus one, so touching means b starts one pixel past a's
    // right edge. Stepping left by 7 twips puts the edges at many different fractional pixel
    // positions.
    for (int left = 0; left < 200; left += 7) {
        const QRect a = TwipsRect(left, 0, 100, 100, 96.0);
        const QRect b = TwipsRect(left + 100, 0, 100, 100, 96.0);
        EXPECT_EQ(a.right() + 1, b.left()) << left;
    }
    // At 96 DPI each value divides by 15: 1080 gives 72, 240 gives 16, 4575 gives 305 and 420
    // gives 28.
    EXPECT_EQ(TwipsRect(1080, 240, 4575, 420, 96.0), QRect(72, 16, 305, 28));
}

TEST(Twips, DesignedOuterSizeLeavesTheFrameOut)
{
    QWidget window;
    const double dpi = LogicalDpi(&window);
    const QSize inside = DesignedClientSize(6480, 1820, &window);
    EXPECT_EQ(inside, QSize(TwipsToPixels(6480 - kFrameWidthTwips, dpi), TwipsToPixels(1820 - kFrameHeightTwips, dpi)));
    window.resize(inside);
    // 15 twips is one pixel at 96 DPI, so the round trip may be off by one pixel.
    EXPECT_NEAR(WindowWidthTwips(&window), 6480, 15);
    EXPECT_NEAR(WindowHeightTwips(&window), 1820, 15);
    EXPECT_EQ(WindowHeightTwips(nullptr), 0);
}

}  // namespace
}  // namespace odavo
