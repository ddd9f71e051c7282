#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace odavo {

// How a window stands on the screen; the numbers are the stored ones.
enum class WindowShowState { Normal = 0, Minimised = 1, Maximised = 2 };

// The values stored in section "Windows" for one window name W: W + "Left",
// W + "Top", W + "Height", W + "Width", W + "State", as texts ("" = absent).
struct StoredPlacement {
    std::string left;
    std::string top;
    std::string height;
    std::string width;
    std::string state;
};

// A window's place in twips (outer size, position of the outer frame).
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    WindowShowState state = WindowShowState::Normal;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The main window's name in section "Windows" and its designed limits.
inline constexpr const char* kMainWindowName = "Odavo";
inline constexpr int kMainWindowDefaultHeight = 7740;
inline constexpr int kMainWindowMinHeight = 6000;
inline constexpr int kMainWindowDefaultWidth = 11760;
inline constexpr int kMainWindowMinWidth = 9000;

// A stored number of twips: optional sign and digits, surrounding blanks
// allowed; anything else (or a number out of range) counts as absent.
std::optional<int> ParseStoredTwips(const std::string& text);

// The main window's placement at start-up from its stored values and the
// screen size in twips: left and top only when above 0 and below the screen
// width or height (else 0); height 7740 when absent, otherwise at least 6000;
// width 11760 when absent, otherwise at least 9000; the state maximised
// unless it is stored as "0".
WindowPlacement RestoreMainWindowPlacement(const StoredPlacement& stored, int screenWidthTwips,
                                           int screenHeightTwips);

// The values SaveWindowPlacement writes for window `name`, in writing order:
// height and width unless given as -1; left and top when neither is -1;
// always the state (2 when minimised, else 0 normal or 2 maximised).
std::vector<std::pair<std::string, std::string>> WindowPlacementValues(const std::string& name,
                                                                       const WindowPlacement& current,
                                                                       int height, int width);

// The values the main window writes when it closes: a maximised window only
// its state, any other its size, position and state.
std::vector<std::pair<std::string, std::string>> MainWindowPlacementValues(const WindowPlacement& current);

// A full placement restored for another window. Mode "lefttop": stored size
// at position 0, 0, state normal; any other mode: stored position (below 0
// becomes 0), size and state. A size that is absent stays nullopt (the
// window keeps its designed size).
struct RestoredPlacement {
    int left = 0;
    int top = 0;
    std::optional<int> height;
    std::optional<int> width;
    WindowShowState state = WindowShowState::Normal;
};
RestoredPlacement RestoreWindowPlacement(const StoredPlacement& stored, const std::string& mode);

// A rectangle on the screen in one unit (pixels or twips).
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// `wanted` made to lie wholly inside `area`: a size larger than the area
// shrinks to it, then the rectangle moves in by as little as it must. A
// stored place from a larger or another screen, or a default size equal to
// the screen, would otherwise leave a title bar that cannot be reached.
ScreenRect FitIntoArea(ScreenRect wanted, const ScreenRect& area);

// Where a companion window of `size` goes so that `anchor` (the window whose
// effect it changes) stays in view: right of the anchor, else left of it,
// `gap` apart and level with its top, when that side has room in `area`.
// With room on neither side, on the side with the most room, fitted into
// the area (it then covers the least of the anchor).
ScreenRect PlaceBesideWindow(const ScreenRect& anchor, int width, int height, const ScreenRect& area, int gap);

// Settings access for section "Windows".
StoredPlacement ReadStoredPlacement(const std::string& name);
void WriteWindowPlacementValues(const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace odavo
