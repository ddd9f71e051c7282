/*
 * Turns stored window placement texts into positions and sizes, and turns a current placement back
 * into name and value pairs to store. ReadStoredPlacement reads the Left, Top, Height, Width and
 * State texts under a window name. RestoreMainWindowPlacement (main window, screen bounds) and
 * RestoreWindowPlacement (other windows) parse them with ParseStoredTwips.
 * MainWindowPlacementValues or WindowPlacementValues build the pairs that
 * WriteWindowPlacementValues saves as one batch in the windows section. FitIntoArea and
 * PlaceBesideWindow keep a rectangle inside a screen area.
 */
#include "shell/window_placement.h"

#include "foundation/settings.h"
#include "foundation/text.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace odavo {

namespace {

int StateNumber(WindowShowState state)
{
    // A minimised window comes back maximised rather than as an icon.
    return state == WindowShowState::Normal ? 0 : 2;
}

}  // namespace

std::optional<int> ParseStoredTwips(const std::string& text)
{
    std::string_view view = TrimmedView(text);
    // One leading "+" is accepted here, since from_chars rejects it. Example: " +1200 " gives
    // 1200; "12ab" and "" give nullopt.
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    if (view.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // Trailing text and a value beyond int range both give nullopt.
    if (error != std::errc{} || end != view.data() + view.size())
        return std::nullopt;
    return value;
}

WindowPlacement RestoreMainWindowPlacement(const StoredPlacement& stored, int screenWidthTwips,
                                           int screenHeightTwips)
{
    WindowPlacement placement;
    const std::optional<int> left = ParseStoredTwips(stored.left);
    const std::optional<int> top = ParseStoredTwips(stored.top);
    // A position must lie strictly inside the screen; 0, negative, unreadable or off-screen values
    // give 0. Example: left 20000 on a screen 19200 wide gives 0.
    placement.left = left && *left > 0 && *left < screenWidthTwips ? *left : 0;
    placement.top = top && *top > 0 && *top < screenHeightTwips ? *top : 0;

    const std::optional<int> height = ParseStoredTwips(stored.height);
    // An unreadable size gives the default; a readable one is raised to the minimum but never
    // lowered.
    placement.height = !height ? kMainWindowDefaultHeight : std::max(*height, kMainWindowMinHeight);
    const std::optional<int> width = ParseStoredTwips(stored.width);
    placement.width = !width ? kMainWindowDefaultWidth : std::max(*width, kMainWindowMinWidth);

    // Only a stored "0" gives Normal; anything else, empty included, opens maximised.
    placement.state = TrimmedView(stored.state) == "0" ? WindowShowState::Normal : WindowShowState::Maximised;
    return placement;
}

std::vector<std::pair<std::string, std::string>> WindowPlacementValues(const std::string& name,
                                                                       const WindowPlacement& current,
                                                                       int height, int width)
{
    std::vector<std::pair<std::string, std::string>> values;
    // -1 for a size means that size is not written.
    if (height != -1)
        values.emplace_back(name + "Height", std::to_string(height));
    if (width != -1)
        values.emplace_back(name + "Width", std::to_string(width));
    // The position is written only together with both sizes.
    if (height != -1 && width != -1) {
        values.emplace_back(name + "Left", std::to_string(current.left));
        values.emplace_back(name + "Top", std::to_string(current.top));
    }
    values.emplace_back(name + "State", std::to_string(StateNumber(current.state)));
    return values;
}

std::vector<std::pair<std::string, std::string>> MainWindowPlacementValues(const WindowPlacement& current)
{
    // A maximised main window writes only its State, not its size or place.
    if (current.state == WindowShowState::Maximised)
        return WindowPlacementValues(kMainWindowName, current, -1, -1);
    return WindowPlacementValues(kMainWindowName, current, current.height, current.width);
}

RestoredPlacement RestoreWindowPlacement(const StoredPlacement& stored, const std::string& mode)
{
    RestoredPlacement placement;
    placement.height = ParseStoredTwips(stored.height);
    placement.width = ParseStoredTwips(stored.width);
    // In "lefttop" mode only the sizes are read; left, top and state keep the values
    // RestoredPlacement starts with.
    if (mode == "lefttop")
        return placement;
    // Negative or unreadable positions become 0; there is no upper bound here.
    placement.left = std::max(ParseStoredTwips(stored.left).value_or(0), 0);
    placement.top = std::max(ParseStoredTwips(stored.top).value_or(0), 0);
    // Here only "2" gives Maximised, while the main window defaults to maximised.
    placement.state = TrimmedView(stored.state) == "2" ? WindowShowState::Maximised : WindowShowState::Normal;
    return placement;
}

ScreenRect FitIntoArea(ScreenRect wanted, const ScreenRect& area)
{
    // The size is cut to the area first, so the position range below is never empty; a negative
    // area size counts as 0. Example: area left 0, width 1000, and wanted left 900, width 300 give
    // left 700.
    wanted.width = std::clamp(wanted.width, 0, std::max(area.width, 0));
    wanted.height = std::clamp(wanted.height, 0, std::max(area.height, 0));
    wanted.left = std::clamp(wanted.left, area.left, area.left + std::max(area.width, 0) - wanted.width);
    wanted.top = std::clamp(wanted.top, area.top, area.top + std::max(area.height, 0) - wanted.height);
    return wanted;
}

ScreenRect PlaceBesideWindow(const ScreenRect& anchor, int width, int height, const ScreenRect& area, int gap)
{
    const int roomRight = area.left + area.width - (anchor.left + anchor.width);
    const int roomLeft = anchor.left - area.left;
    // Right when it fits there; otherwise right only if the left side does not fit either and the
    // right has at least as much room. Example: room 100 right and 300 left, with width plus gap
    // 250, gives the left side.
    const bool right = roomRight >= width + gap || (roomLeft < width + gap && roomRight >= roomLeft);
    const int left = right ? anchor.left + anchor.width + gap : anchor.left - gap - width;
    // The rectangle keeps the anchor's top and is then pushed into the area, so it overlaps the
    // anchor when neither side has room.
    return FitIntoArea({left, anchor.top, width, height}, area);
}

StoredPlacement ReadStoredPlacement(const std::string& name)
{
    StoredPlacement stored;
    stored.left = GetRegistryWindowSetting(name + "Left");
    stored.top = GetRegistryWindowSetting(name + "Top");
    stored.height = GetRegistryWindowSetting(name + "Height");
    stored.width = GetRegistryWindowSetting(name + "Width");
    stored.state = GetRegistryWindowSetting(name + "State");
    return stored;
}

void WriteWindowPlacementValues(const std::vector<std::pair<std::string, std::string>>& values)
{
    // All pairs go to SaveOdavoValues in one call.
    std::vector<OdavoValue> batch;
    for (const auto& [key, value] : values)
        batch.push_back({kWindowsSection, key, value});
    SaveOdavoValues(batch);
}

}  // namespace odavo
