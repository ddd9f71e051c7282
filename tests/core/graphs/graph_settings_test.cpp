/*
 * Checks how graph options are read from and written to the stored settings. ReadGraphOptions
 * turns stored texts into options and falls back to defaults for anything missing or unreadable.
 * SaveGraphOptions writes the options back under per-series keys, and the y-axis helpers clean and
 * step the text typed into the maximum box.
 */
#include "graphs/graph_settings.h"

#include "foundation/program_settings.h"
#include "foundation/settings.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

TEST(GraphSettings, MissingValuesReadAsDesigned)
{
    // With no settings at all, every series is off, drawn with blocks and in its default colour.
    // WriteFirstRunDefaults then switches on colour, automatic range, rounding and the horizontal
    // grid.
    test::TestEnvironment env;
    const GraphOptions options = ReadGraphOptions();
    for (int i = 0; i < kGraphSeriesCount; ++i) {
        EXPECT_FALSE(options.series[static_cast<std::size_t>(i)].selected);
        EXPECT_TRUE(options.series[static_cast<std::size_t>(i)].blocks);
        EXPECT_EQ(options.series[static_cast<std::size_t>(i)].colour, DefaultSeriesColour(i));
    }
    EXPECT_FALSE(options.useColour);
    EXPECT_FALSE(options.autoRange);
    EXPECT_FALSE(options.round);
    EXPECT_FALSE(options.hGrid);
    EXPECT_TRUE(options.progressBar);
    EXPECT_EQ(options.maxYAxis, "2");
    EXPECT_EQ(options.interval, IntervalKind::Month);

    ASSERT_TRUE(WriteFirstRunDefaults());
    const GraphOptions firstRun = ReadGraphOptions();
    EXPECT_TRUE(firstRun.useColour && firstRun.autoRange && firstRun.round && firstRun.hGrid);
}

TEST(GraphSettings, HandEditedValuesFallBackToTheDefaults)
{
    test::TestEnvironment env;
    // A colour is accepted only as a whole decimal number from 1 to 16777215. Zero, larger,
    // negative, partly numeric, overflowing or empty text gives series 0's default colour.
    struct Colour {
        const char* text;
        std::uint32_t colour;
    } colours[] = {{"255", 255}, {"16777215", 0xFFFFFF}, {"0", QBasicColour(2)}, {"16777216", QBasicColour(2)},
                   {"-5", QBasicColour(2)}, {"rood", QBasicColour(2)}, {"12abc", QBasicColour(2)},
                   {"99999999999999999999", QBasicColour(2)}, {"", QBasicColour(2)}};
    for (const Colour& c : colours)
        EXPECT_EQ(SeriesColourFromText(0, c.text), c.colour) << c.text;
    // Maximum texts below 2 or unreadable give 2, and anything above 99999, even past the integer
    // range, gives 99999.
    for (auto [stored, shown] : {std::pair{"", "2"}, {"0", "2"}, {"-100", "2"}, {"abc", "2"}, {"1", "2"},
                                 {"250", "250"}, {"100000", "99999"}, {"99999999999999999999", "99999"}})
        EXPECT_EQ(MaxYAxisFromText(stored), shown) << stored;

    // Stored words other than the ones the saver writes, including other languages or upper case,
    // leave the option at its default.
    SaveRegistryGraphSetting("FuelLiters", "ja");
    SaveRegistryGraphNodeSetting("FuelLiters", "nee");
    SaveRegistryGraphSetting("GraphInterval", "jaar");
    SaveRegistryGraphSetting("Range", "AUTO");
    const GraphOptions options = ReadGraphOptions();
    EXPECT_FALSE(options.series[0].selected);
    EXPECT_TRUE(options.series[0].blocks);
    EXPECT_EQ(options.interval, IntervalKind::Month);
    EXPECT_FALSE(options.autoRange);
}

TEST(GraphSettings, SavedOptionsReadBackUnderTheSeriesKeys)
{
    test::TestEnvironment env;
    GraphOptions options = DefaultGraphOptions();
    options.series[2].selected = true;
    options.series[2].blocks = false;
    options.series[2].colour = MakeColour(1, 2, 3);
    options.autoRange = true;
    options.vGrid = true;
    options.progressBar = false;
    options.maxYAxis = " 250 ";
    options.interval = IntervalKind::Week;
    // The colour is stored as red plus green times 256 plus blue times 65536, and the maximum text
    // is trimmed before saving.
    ASSERT_TRUE(SaveGraphOptions(options));
    // Series 2 (distance) is stored under the key the settings have always used.
    EXPECT_EQ(GetRegistryGraphSetting("MaintenanceCosts"), "yes");
    EXPECT_EQ(GetRegistryGraphNodeSetting("MaintenanceCosts"), "no");
    EXPECT_EQ(GetRegistryGraphColorSetting("MaintenanceCosts"), std::to_string(1 + 2 * 256 + 3 * 65536));
    EXPECT_EQ(GetRegistryGraphSetting("GraphMaxYAxis"), "250");
    EXPECT_EQ(GetRegistryGraphSetting("GraphInterval"), "week");
    EXPECT_EQ(GetRegistryGraphSetting("Range"), "auto");
    const GraphOptions back = ReadGraphOptions();
    EXPECT_TRUE(back.series[2].selected);
    EXPECT_FALSE(back.series[2].blocks);
    EXPECT_EQ(back.series[2].colour, MakeColour(1, 2, 3));
    EXPECT_TRUE(back.vGrid);
    EXPECT_FALSE(back.progressBar);
    EXPECT_EQ(back.maxYAxis, "250");
    EXPECT_EQ(back.interval, IntervalKind::Week);

    // Resetting also writes the colours to the settings: series 2 returns to basic colour 4, and
    // the setting under KilometersBusiness gets basic colour 13.
    ASSERT_TRUE(ResetSeriesColours(options));
    EXPECT_EQ(options.series[2].colour, QBasicColour(4));
    EXPECT_EQ(GetRegistryGraphColorSetting("KilometersBusiness"), std::to_string(QBasicColour(13)));
}

TEST(GraphSettings, YAxisBox)
{
    struct Case {
        const char* typed;
        bool valid;
        const char* box;
    } cases[] = {
        {"250", true, "250"},   {" 250 ", true, "250"},    {"100000", true, "99999"}, {"1", true, "2"},
        {"-5", true, "2"},      {"12,5", true, "12,5"},    {"abc", false, "0"},       {"12abc", false, "12"},
        {"-3x", false, "1000"}, {"1234567x", false, "1000"}, {"", false, "0"},
    };
    // Valid input is trimmed and held to 2..99999, and a comma decimal is kept as typed. On
    // invalid input the box shows the leading digits when there are some and 0 when there are
    // none, while the negative and seven-digit rows show 1000.
    for (const Case& c : cases) {
        const YAxisBoxResult r = LeaveYAxisBox(c.typed);
        EXPECT_EQ(r.valid, c.valid) << c.typed;
        EXPECT_EQ(r.boxText, c.box) << c.typed;
        if (c.valid) {
            EXPECT_EQ(r.storedText, c.box) << c.typed;
        }
    }
    // Step sizes depend on the value: 190 goes up to 200 but 200 goes up to 300, and 10000 steps
    // by 1000 up and 500 down. Zero and unreadable text both give 20 either way.
    for (auto [from, up, down] : {std::tuple{"190", "200", "180"}, {"200", "300", "190"}, {"2000", "2500", "1900"},
                                  {"0", "20", "20"}, {"9999", "10499", "9499"}, {"10000", "11000", "9500"},
                                  {"abc", "20", "20"}}) {
        EXPECT_EQ(YAxisStepUp(from), up) << from;
        EXPECT_EQ(YAxisStepDown(from), down) << from;
    }
    EXPECT_TRUE(YAxisBoxNeedsRange(""));
    EXPECT_TRUE(YAxisBoxNeedsRange("1"));
    EXPECT_FALSE(YAxisBoxNeedsRange("2"));
}

}  // namespace
}  // namespace odavo
