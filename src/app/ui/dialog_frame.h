#pragma once

#include <QString>

#include <functional>

class QDialog;
class QDialogButtonBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace odavo {

// Error numbers of the log line SetUpDialogFrame writes when it fails.
inline constexpr long kDialogFrameNoWindow = 91;        // no window given
inline constexpr long kDialogFrameMissingControl = 424;  // a control of the frame is missing

// Lays out a window with the standard explanation header and/or the bottom
// lines above its button row. The controls are found by objectName:
//   withHeader:      "imgIcon" (QLabel), "fraExplanation", "lblHeader"
//                    (QLabel) and "lneHeader";
//   withBottomLines: one or two "lneBottomLine" widgets (dark first, then
//                    light; see MakeDialogLine).
// The program icon goes into imgIcon (the application's window icon, else the
// style's computer icon); an imgIcon narrower than 40 pixels is widened to the
// picture's width, between 40 and 160 pixels. The explanation frame moves to
// the top left and spans the window; the header label and line span the
// width beside the icon; the bottom lines span the window just above the
// button row.
//
// Returns the top of the button row in twips inside the window (designed
// window height - 900 + 60; see WindowHeightTwips) when `returnButtonRow`,
// else 0. When the window or a control is missing it changes nothing, writes
// "Waarschuwing", the error number and "Fout bij initialiseren van venster: "
// + windowName to the log, and returns 0.
int SetUpDialogFrame(const QString& windowName, QWidget* window, bool withHeader, bool withBottomLines,
                     bool returnButtonRow);

// SetUpDialogFrame(windowName, window, withHeader, true, true) for a window
// that gets the usual etched pair of "lneBottomLine" lines first.
int SetUpDialogFrameWithBottomLines(const QString& windowName, QWidget* window, bool withHeader = false);

// A flat separator line, one pixel (at 96 dpi) high: dark, or light for the
// second line of an etched pair. Position it with setGeometry or
// SetUpDialogFrame.
QFrame* MakeDialogLine(QWidget* parent, const QString& objectName, bool dark);

// A push button of a dialog's button column or row, placed in twips; Enter
// does not press it unless it is made the default.
QPushButton* MakeDialogButton(QWidget* parent, const char* objectName, const QString& caption, int left, int top,
                              int widthTwips = 1215, int heightTwips = 350);

// A label that wraps its text and keeps it at the top left, placed in twips;
// named when `objectName` is given.
QLabel* MakeWrappedLabel(QWidget* parent, const QString& text, int left, int top, int widthTwips, int heightTwips,
                         const char* objectName = nullptr);

// The "OK" (the default, "cmdOK") and "Annuleren" ("cmdAnnuleren") buttons
// of a dialog laid out by Qt, wired to accept and reject. Add it to the layout.
QDialogButtonBox* MakeOkCancelButtonBox(QDialog* dialog);

// A small up/down arrow pair beside a number field, placed in twips: the
// upper half "<objectName>_Up", the lower "<objectName>_Down", both
// repeating while held; each click calls step(true for up).
QWidget* MakeUpDownPair(QWidget* parent, const QString& objectName, int left, int top, int widthTwips,
                        int heightTwips, const std::function<void(bool up)>& step);

}  // namespace odavo
