/*
 * Converts between twips and pixels at a screen's logical dpi, rounding to the nearest unit, and
 * builds widget rectangles and window sizes from twip layouts. The widget overloads resolve the
 * dpi through LogicalDpi and then call the pure conversions that take a double.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace odavo {

int TwipsToPixels(int twips, double dpi)
{
    // Example: 330 twips at 96 dpi is 330*96/1440 = 22 pixels. At 120 dpi it is 27.5, which lround
    // rounds to 28.
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch));
}

int PixelsToTwips(int pixels, double dpi)
{
    // This guards the division: a dpi of zero or less gives 0 twips.
    if (dpi <= 0)
        return 0;
    return static_cast<int>(std::lround(static_cast<double>(pixels) * kTwipsPerInch / dpi));
}

double LogicalDpi(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96.0;
    const double dpi = screen->logicalDotsPerInch();
    // A non-positive reported dpi also falls back to 96.
    return dpi > 0 ? dpi : 96.0;
}

int TwipsToPixels(int twips, const QWidget* widget)
{
    return TwipsToPixels(twips, LogicalDpi(widget));
}

int PixelsToTwips(int pixels, const QWidget* widget)
{
    return PixelsToTwips(pixels, LogicalDpi(widget));
}

QRect TwipsRect(int left, int top, int width, int height, double dpi)
{
    const int x = TwipsToPixels(left, dpi);
    const int y = TwipsToPixels(top, dpi);
    // The width comes from the converted right edge minus the converted left. At 96 dpi, left 120
    // is 8 px and the right edge 4680 is 312 px, giving width 304. A neighbour starting at 4680
    // then starts at exactly 312.
    return QRect(x, y, TwipsToPixels(left + width, dpi) - x, TwipsToPixels(top + height, dpi) - y);
}

QRect TwipsRect(int left, int top, int width, int height, const QWidget* widget)
{
    return TwipsRect(left, top, width, height, LogicalDpi(widget));
}

void SetTwipsGeometry(QWidget* child, int left, int top, int width, int height)
{
    if (child)
        child->setGeometry(TwipsRect(left, top, width, height, child));
}

QSize DesignedClientSize(int outerWidthTwips, int outerHeightTwips, const QWidget* widget)
{
    const double dpi = LogicalDpi(widget);
    // Example at 96 dpi: 6000 x 5400 designed becomes (6000-90)/15 = 394 by (5400-375)/15 = 335
    // pixels.
    return QSize(TwipsToPixels(outerWidthTwips - kFrameWidthTwips, dpi),
                 TwipsToPixels(outerHeightTwips - kFrameHeightTwips, dpi));
}

int WindowWidthTwips(const QWidget* window)
{
    // The inverse of DesignedClientSize; a null window gives 0.
    return window ? PixelsToTwips(window->width(), window) + kFrameWidthTwips : 0;
}

int WindowHeightTwips(const QWidget* window)
{
    return window ? PixelsToTwips(window->height(), window) + kFrameHeightTwips : 0;
}

}  // namespace odavo
