#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace odavo {

// Window layouts are designed in twips (1/1440 inch): 15 twips are one pixel
// at 96 dpi. Pixels follow the logical dpi of the screen a window is on, so
// a layout keeps its proportions on a scaled desktop.
inline constexpr int kTwipsPerInch = 1440;

// The designed window sizes are outer sizes: they include the caption and the
// borders of the dialog frame the layouts were drawn with, while control
// positions are relative to the inside. The window manager draws its own
// frame around our client area, so a window built from a designed size gets
// that size less this allowance as its inside.
inline constexpr int kFrameWidthTwips = 90;    // two 3-pixel borders
inline constexpr int kFrameHeightTwips = 375;  // 19-pixel caption and two borders

// Pure conversions for a given dpi (rounded to the nearest pixel / twip).
int TwipsToPixels(int twips, double dpi);
int PixelsToTwips(int pixels, double dpi);

// The logical dpi of the widget's screen (the primary screen when the widget
// is null or not yet on a screen; 96 when there is no screen at all).
double LogicalDpi(const QWidget* widget = nullptr);

int TwipsToPixels(int twips, const QWidget* widget = nullptr);
int PixelsToTwips(int pixels, const QWidget* widget = nullptr);

// A rectangle given in twips. Its edges are converted, not its size, so
// controls that touch in twips still touch in pixels.
QRect TwipsRect(int left, int top, int width, int height, double dpi);
QRect TwipsRect(int left, int top, int width, int height, const QWidget* widget = nullptr);

// Places a child widget at a position given in twips.
void SetTwipsGeometry(QWidget* child, int left, int top, int width, int height);

// The inside size in pixels of a window whose designed outer size is given.
QSize DesignedClientSize(int outerWidthTwips, int outerHeightTwips, const QWidget* widget = nullptr);

// The designed outer size of a window, from its inside size in pixels.
int WindowWidthTwips(const QWidget* window);
int WindowHeightTwips(const QWidget* window);

}  // namespace odavo
