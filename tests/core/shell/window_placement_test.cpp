/*
 * Tests how window positions and sizes are restored from stored text values, how they become
 * setting values again, and how rectangles are fitted into a screen work area.
 * RestoreMainWindowPlacement checks stored strings against minimums and the screen size.
 * MainWindowPlacementValues and WindowPlacementValues produce the key-value pairs that
 * WriteWindowPlacementValues stores, and ReadStoredPlacement reads them back; the round-trip test
 * runs this whole path. FitIntoArea and PlaceBesideWindow work on ScreenRect values in pixels,
 * apart from the stored units.
 */
#include "shell/window_placement.h"

#include "foundation/settings.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

// 19200 / 1280 gives 15 stored units per pixel, so these limits are in the same units as the
// stored values they are compared with.
constexpr int kScreenWidth = 19200;   // 1280 pixels at 96 dpi
constexpr int kScreenHeight = 15360;  // 1024 pixels

// One table row holds the five stored strings in left, top, height, width, state order, and the
// placement expected back.
struct RestoreCase {
    const char* name;
    StoredPlacement stored;
    WindowPlacement expected;
};

constexpr auto kMax = WindowShowState::Maximised;
constexpr auto kNormal = WindowShowState::Normal;

// Defaults are left and top 0, height 7740 and width 11760. A height below 6000 or a width below
// 9000 is raised to that minimum. A left or top that is negative, or at or past the screen edge,
// becomes 0. Only state "0" gives Normal; blank, "2" or any other text maximises. Text that is not
// a plain integer, or does not fit, counts as absent and takes the default. Blanks around the
// digits and a leading plus are accepted.
const RestoreCase kRestoreCases[] = {
    {"nothing stored", {}, {0, 0, 7740, 11760, kMax}},
    {"all stored, normal", {"300", "450", "8000", "12000", "0"}, {300, 450, 8000, 12000, kNormal}},
    {"height below the minimum", {"", "", "5000", "", "0"}, {0, 0, 6000, 11760, kNormal}},
    {"width below the minimum", {"", "", "", "8999", "0"}, {0, 0, 7740, 9000, kNormal}},
    {"exactly the minimum", {"", "", "6000", "9000", "0"}, {0, 0, 6000, 9000, kNormal}},
    {"left beyond the screen", {"19200", "100", "", "", "0"}, {0, 100, 7740, 11760, kNormal}},
    {"top beyond the screen", {"100", "15360", "", "", "0"}, {100, 0, 7740, 11760, kNormal}},
    {"negative position", {"-120", "-60", "", "", "0"}, {0, 0, 7740, 11760, kNormal}},
    {"just inside the screen", {"19199", "15359", "", "", "0"}, {19199, 15359, 7740, 11760, kNormal}},
    {"state blank", {"", "", "", "", "  "}, {0, 0, 7740, 11760, kMax}},
    {"state 2", {"", "", "", "", "2"}, {0, 0, 7740, 11760, kMax}},
    {"state other text", {"", "", "", "", "x"}, {0, 0, 7740, 11760, kMax}},
    {"damaged numbers count as absent", {"1e3", "abc", "zes", "99999999999", "0"}, {0, 0, 7740, 11760, kNormal}},
    {"blanks around a number", {" 200 ", "+300", " 7000", "10000 ", "0"}, {200, 300, 7000, 10000, kNormal}},
};

TEST(MainWindowPlacement, RestoreAppliesTheDesignedLimits)
{
    for (const RestoreCase& c : kRestoreCases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement got = RestoreMainWindowPlacement(c.stored, kScreenWidth, kScreenHeight);
        // Fields are compared one at a time, so a failure names the wrong field under the row's
        // trace.
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.height, c.expected.height);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.state, c.expected.state);
    }
}

using Values = std::vector<std::pair<std::string, std::string>>;

TEST(MainWindowPlacement, SaveWritesOnlyTheStateWhenMaximised)
{
    // Maximised writes only state "2", so the normal-size values stored earlier stay in place.
    EXPECT_EQ(MainWindowPlacementValues({10, 20, 8000, 12000, WindowShowState::Maximised}),
              (Values{{"OdavoState", "2"}}));
    // Normal writes height, width, left, top and state "0", in that order.
    EXPECT_EQ(MainWindowPlacementValues({10, 20, 8000, 12000, WindowShowState::Normal}),
              (Values{{"OdavoHeight", "8000"},
                      {"OdavoWidth", "12000"},
                      {"OdavoLeft", "10"},
                      {"OdavoTop", "20"},
                      {"OdavoState", "0"}}));
    // A minimised window keeps its normal size and comes back maximised.
    EXPECT_EQ(MainWindowPlacementValues({10, 20, 8000, 12000, WindowShowState::Minimised}),
              (Values{{"OdavoHeight", "8000"},
                      {"OdavoWidth", "12000"},
                      {"OdavoLeft", "10"},
                      {"OdavoTop", "20"},
                      {"OdavoState", "2"}}));
}

TEST(WindowPlacement, SaveLeavesOutWhatIsGivenAsMinusOne)
{
    const WindowPlacement current{15, 30, 4000, 5000, WindowShowState::Normal};
    // A -1 height or width leaves out that key; neither call writes left or top, and each key name
    // starts with the given prefix.
    EXPECT_EQ(WindowPlacementValues("Macro", current, 4000, -1), (Values{{"MacroHeight", "4000"}, {"MacroState", "0"}}));
    EXPECT_EQ(WindowPlacementValues("Macro", current, -1, 5000), (Values{{"MacroWidth", "5000"}, {"MacroState", "0"}}));
}

TEST(WindowPlacement, RestoreByMode)
{
    // Stored in left, top, height, width, state order: a negative left, a blank width and state
    // "2".
    const StoredPlacement stored{"-30", "450", "4000", "", "2"};
    // "auto" keeps the stored top and height, raises the negative left to 0, leaves the blank
    // width unset and reads "2" as maximised.
    const RestoredPlacement auto_ = RestoreWindowPlacement(stored, "auto");
    EXPECT_EQ(auto_.left, 0);
    EXPECT_EQ(auto_.top, 450);
    EXPECT_EQ(auto_.height, 4000);
    EXPECT_FALSE(auto_.width.has_value());
    EXPECT_EQ(auto_.state, WindowShowState::Maximised);

    // "lefttop" puts the window at 0,0 and shows it normal despite the stored "2".
    const RestoredPlacement leftTop = RestoreWindowPlacement(stored, "lefttop");
    EXPECT_EQ(leftTop.left, 0);
    EXPECT_EQ(leftTop.top, 0);
    EXPECT_EQ(leftTop.height, 4000);
    EXPECT_EQ(leftTop.state, WindowShowState::Normal);
}

TEST(MainWindowPlacement, SavedValuesComeBackThroughTheSettings)
{
    test::TestEnvironment env;
    const WindowPlacement current{600, 900, 5000, 12000, WindowShowState::Normal};
    // The values go through the settings and are read back by the main window's name.
    WriteWindowPlacementValues(MainWindowPlacementValues(current));
    EXPECT_EQ(GetRegistryWindowSetting("OdavoHeight"), "5000");
    const WindowPlacement back = RestoreMainWindowPlacement(ReadStoredPlacement(kMainWindowName), kScreenWidth,
                                                            kScreenHeight);
    // The stored height 5000 comes back raised to the minimum 6000.
    EXPECT_EQ(back, (WindowPlacement{600, 900, 6000, 12000, WindowShowState::Normal}));

    // Maximised on the next close: the size stays from before.
    WriteWindowPlacementValues(MainWindowPlacementValues({0, 0, 9999, 9999, WindowShowState::Maximised}));
    // Only the state was written on this save, so position and size come back as the previous
    // normal ones, now with the maximised state.
    const WindowPlacement again = RestoreMainWindowPlacement(ReadStoredPlacement(kMainWindowName), kScreenWidth,
                                                             kScreenHeight);
    EXPECT_EQ(again, (WindowPlacement{600, 900, 6000, 12000, WindowShowState::Maximised}));
}

}  // namespace
}  // namespace odavo

namespace odavo {
namespace {

struct FitCase {
    const char* name;
    ScreenRect wanted;
    ScreenRect expected;
};

// A work area below a 24-pixel panel of a 1280 x 800 screen.
constexpr ScreenRect kWorkArea{0, 24, 1280, 776};

// Rect fields are x, y, width, height. A window past the right edge moves to x = 1280 - 800 = 480.
// One past the bottom moves to y = (24 + 776) - 500 = 300. One larger than the area both ways is
// cut down to the area.
const FitCase kFitCases[] = {
    {"inside stays", {100, 100, 800, 500}, {100, 100, 800, 500}},
    {"the screen's size shrinks to the work area", {0, 0, 1280, 800}, {0, 24, 1280, 776}},
    {"above the area moves down", {50, 0, 800, 500}, {50, 24, 800, 500}},
    {"past the right edge moves in", {1000, 100, 800, 500}, {480, 100, 800, 500}},
    {"past the bottom moves up", {10, 700, 800, 500}, {10, 300, 800, 500}},
    {"left of the area moves right", {-300, 100, 800, 500}, {0, 100, 800, 500}},
    {"larger both ways fills the area", {-10, -10, 5000, 4000}, {0, 24, 1280, 776}},
    {"exactly the area", {0, 24, 1280, 776}, {0, 24, 1280, 776}},
};

TEST(WindowPlacement, FitIntoAreaKeepsTheWholeWindowReachable)
{
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitIntoArea(c.wanted, kWorkArea), c.expected);
    }
}

TEST(WindowPlacement, FitIntoAnEmptyAreaGivesAnEmptyRectangleAtItsCorner)
{
    // A zero-size area yields a zero-size rectangle at the area's origin, whatever rectangle was
    // wanted.
    EXPECT_EQ(FitIntoArea({10, 10, 100, 100}, {5, 6, 0, 0}), (ScreenRect{5, 6, 0, 0}));
}

TEST(WindowPlacement, ACompanionWindowGoesBesideItsAnchorWhereTheScreenAllows)
{
    // A 1366 x 768 screen under a 24-pixel panel; a graph of 420 x 420.
    constexpr ScreenRect area{0, 24, 1366, 744};
    // The companion is 500 x 450 with an 8-pixel gap. Beside an anchor at x 100 it starts at 100 +
    // 420 + 8 = 528 and ends at 1028, within 1366. At x 800 the right side would end at 1728, so
    // it goes left to 800 - 8 - 500 = 292. At x 500 neither side fits; the left has 500 free
    // against 446 on the right, so it is placed left and fitted to 0. From y 500 it would end at
    // 950, below 768, so y becomes 768 - 450 = 318.
    const struct {
        const char* name;
        ScreenRect anchor;
        ScreenRect expected;
    } cases[] = {
        {"room on the right", {100, 100, 420, 420}, {528, 100, 500, 450}},
        {"no room on the right, room on the left", {800, 100, 420, 420}, {292, 100, 500, 450}},
        {"room on neither side: the wider side, fitted", {500, 100, 420, 420}, {0, 100, 500, 450}},
        {"a low anchor keeps the companion on the screen", {100, 500, 420, 420}, {528, 318, 500, 450}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceBesideWindow(c.anchor, 500, 450, area, 8), c.expected);
    }
}

}  // namespace
}  // namespace odavo
