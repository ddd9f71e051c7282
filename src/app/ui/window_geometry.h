#pragma once

#include "shell/window_placement.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <string>

class QWidget;

namespace odavo {

// The part of the window's screen that windows may use (without panels and
// docks); the primary screen when the window is not on one yet.
QRect WorkAreaOf(const QWidget* window);

// The pixels a window manager's frame usually adds around a client area.
QSize FrameAllowance(const QWidget* window);

// A top-level window's frame rectangle moved, and shrunk where needed, so
// that it lies wholly inside the work area of its screen.
QRect FitFrameIntoWorkArea(const QWidget* window, const QRect& frame);

// Gives a top-level window the client size `clientSize` with its frame at
// `framePos`, both fitted inside the work area.
void PlaceInsideWorkArea(QWidget* window, QPoint framePos, QSize clientSize);

// Moves a companion window (options of a graph) beside `anchor` where the
// screen has room, so that the anchor's content stays in view.
void PlaceBesideAnchor(QWidget* window, const QWidget* anchor);

// A window's place as stored in section "Windows" under `name` (twips from
// the screen's corner), always fitted inside the work area. Mode "lefttop"
// puts it at the corner; a size that is not stored keeps the window's own.
void RestoreStoredWindowPlacement(QWidget* window, const std::string& name, const std::string& mode);
void RestoreStoredWindowPosition(QWidget* window, const std::string& name, const std::string& mode);

// Stores a window's place under `name`: its whole placement, or only its
// position.
void SaveStoredWindowPlacement(const QWidget* window, const std::string& name);
void SaveStoredWindowPosition(const QWidget* window, const std::string& name);

// A window's placement as it is stored: its frame in its normal state
// (`normal`, in pixels) as twips from its screen's corner, the frame's
// allowance added to the size, and whether it is minimised or maximised now.
WindowPlacement StoredPlacementOf(const QWidget* window, const QRect& normal);

}  // namespace odavo
