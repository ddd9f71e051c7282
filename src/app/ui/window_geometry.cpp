/*
 * Places top-level windows inside their screen's work area, and stores and restores their
 * placement as twips from the screen's corner. Positions refer to the frame while sizes are client
 * sizes, so FrameAllowance is added before each fit and removed after it. Restoring reads the
 * stored values, converts them to pixels, offsets them by the screen origin and fits them. Saving
 * subtracts the origin, converts to twips and adds the allowance back to the size.
 */
#include "ui/window_geometry.h"

#include "shell/window_placement.h"
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace odavo {

namespace {

const QScreen* ScreenOf(const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    // Falls back to the primary screen for a null window or one not yet on a screen. The result
    // can still be null when there is no screen at all.
    return screen ? screen : QGuiApplication::primaryScreen();
}

QPoint ScreenOrigin(const QWidget* window)
{
    const QScreen* screen = ScreenOf(window);
    // Stored positions are relative to this corner, so a window on a second screen keeps its
    // offset on that screen.
    return screen ? screen->geometry().topLeft() : QPoint();
}

ScreenRect ToScreenRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

WindowShowState ShowStateOf(const QWidget* window)
{
    // Minimised is checked first, so it wins over a maximised flag.
    if (window->isMinimized())
        return WindowShowState::Minimised;
    if (window->isMaximized() || window->isFullScreen())
        return WindowShowState::Maximised;
    return WindowShowState::Normal;
}

}  // namespace

QRect WorkAreaOf(const QWidget* window)
{
    const QScreen* screen = ScreenOf(window);
    // With no screen at all, a 1024 x 768 area at the origin is assumed.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QSize FrameAllowance(const QWidget* window)
{
    return {TwipsToPixels(kFrameWidthTwips, window), TwipsToPixels(kFrameHeightTwips, window)};
}

QRect FitFrameIntoWorkArea(const QWidget* window, const QRect& frame)
{
    const ScreenRect fitted = FitIntoArea(ToScreenRect(frame), ToScreenRect(WorkAreaOf(window)));
    return {fitted.left, fitted.top, fitted.width, fitted.height};
}

void PlaceInsideWorkArea(QWidget* window, QPoint framePos, QSize clientSize)
{
    const QSize frame = FrameAllowance(window);
    // The allowance is added before fitting, so the whole outer window lies in the work area, not
    // just its inside.
    const QRect fitted = FitFrameIntoWorkArea(window, QRect(framePos, clientSize + frame));
    // The fitted frame minus the allowance is the client size. It is kept at least 1 x 1 even when
    // the fit leaves less room than the allowance.
    window->resize((fitted.size() - frame).expandedTo(QSize(1, 1)));
    window->move(fitted.topLeft());
}

void PlaceBesideAnchor(QWidget* window, const QWidget* anchor)
{
    const QSize frame = window->size() + FrameAllowance(window);
    // The gap kept from the anchor is 100 twips, which is 7 pixels at 96 dpi.
    const ScreenRect placed = PlaceBesideWindow(ToScreenRect(anchor->frameGeometry()), frame.width(), frame.height(),
                                                ToScreenRect(WorkAreaOf(anchor)), TwipsToPixels(100, anchor));
    window->move(placed.left, placed.top);
}

void RestoreStoredWindowPlacement(QWidget* window, const std::string& name, const std::string& mode)
{
    const RestoredPlacement stored = RestoreWindowPlacement(ReadStoredPlacement(name), mode);
    QSize client = window->size();
    // A stored outer size loses the frame allowance to become the client size. A size that is not
    // stored keeps the window's current one.
    if (stored.width)
        client.setWidth(TwipsToPixels(*stored.width - kFrameWidthTwips, window));
    if (stored.height)
        client.setHeight(TwipsToPixels(*stored.height - kFrameHeightTwips, window));
    const QPoint pos(TwipsToPixels(stored.left, window), TwipsToPixels(stored.top, window));
    PlaceInsideWorkArea(window, ScreenOrigin(window) + pos, client);
    // Maximising happens after placing, so the geometry the window restores to is the fitted one.
    if (stored.state == WindowShowState::Maximised)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void RestoreStoredWindowPosition(QWidget* window, const std::string& name, const std::string& mode)
{
    QPoint pos;
    // For lefttop nothing is read and pos stays at (0,0), the screen's corner.
    if (mode != "lefttop") {
        const RestoredPlacement stored = RestoreWindowPlacement(ReadStoredPlacement(name), mode);
        pos = QPoint(TwipsToPixels(stored.left, window), TwipsToPixels(stored.top, window));
    }
    PlaceInsideWorkArea(window, ScreenOrigin(window) + pos, window->size());
}

void SaveStoredWindowPlacement(const QWidget* window, const std::string& name)
{
    // A maximised, minimised or full-screen window stores the geometry it returns to, not its
    // current one.
    const QRect normal = window->isMaximized() || window->isMinimized() || window->isFullScreen()
                             ? window->normalGeometry()
                             : QRect(window->frameGeometry().topLeft(), window->size());
    const WindowPlacement current = StoredPlacementOf(window, normal);
    WriteWindowPlacementValues(WindowPlacementValues(name, current, current.height, current.width));
}

WindowPlacement StoredPlacementOf(const QWidget* window, const QRect& normal)
{
    const QPoint origin = ScreenOrigin(window);
    WindowPlacement placement;
    // Example at 96 dpi: a window at x 1930 on a screen starting at 1920 stores left
    // (1930-1920)*15 = 150 twips.
    placement.left = PixelsToTwips(normal.left() - origin.x(), window);
    placement.top = PixelsToTwips(normal.top() - origin.y(), window);
    // Adding the allowance gives the designed outer size that RestoreStoredWindowPlacement takes
    // off again.
    placement.height = PixelsToTwips(normal.height(), window) + kFrameHeightTwips;
    placement.width = PixelsToTwips(normal.width(), window) + kFrameWidthTwips;
    placement.state = ShowStateOf(window);
    return placement;
}

void SaveStoredWindowPosition(const QWidget* window, const std::string& name)
{
    const QPoint origin = ScreenOrigin(window);
    const QPoint pos = window->frameGeometry().topLeft() - origin;
    // Only the Left and Top keys are written; any stored size stays as it was.
    WriteWindowPlacementValues({{name + "Left", std::to_string(PixelsToTwips(pos.x(), window))},
                                {name + "Top", std::to_string(PixelsToTwips(pos.y(), window))}});
}

}  // namespace odavo
