/*
 * Maps the graph options to and from the stored settings and handles the text of the Y-axis box.
 * ReadGraphOptions reads each series' selected, block and colour values under that series' table
 * key, then the global flags. It compares each value with a single text, so any other text gives a
 * fixed default. SaveGraphOptions writes the same keys in one batch, using texts that read back to
 * the same options. Colours and the stored Y maximum are checked on reading, and the box text when
 * it is left or stepped.
 */
#include "graphs/graph_settings.h"

#include "foundation/numbers.h"
#include "foundation/settings.h"
#include "foundation/text.h"

#include <cmath>
#include <vector>

namespace odavo {

namespace {

// A text the box accepts as a number: an optional sign, digits and at most
// one decimal point or comma.
bool isNumberSetting(std::string_view text)
{
    text = TrimmedView(text);
    // One sign is allowed. After it, ++points runs only for a point or comma, and the second such
    // character fails. "12,5" passes; "1.2.3" does not, and neither does "-", which has no digits.
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    int digits = 0, points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if ((c == '.' || c == ',') && ++points == 1)
            continue;
        else
            return false;
    }
    return digits > 0;
}

double numberOf(std::string_view text)
{
    return ReadNumberAsDouble(NormalizeDecimalComma(std::string(TrimmedView(text)))).value_or(0.0);
}

long long wholePart(double value)
{
    // Clamping to ±1e15 keeps the cast within long long. NaN fails the test and gives the negative
    // bound. floor turns -2.5 into -3.
    if (!(value > -1e15 && value < 1e15))
        return value > 0 ? 1000000000000000LL : -1000000000000000LL;
    return static_cast<long long>(std::floor(value));
}

}  // namespace

GraphOptions DefaultGraphOptions()
{
    GraphOptions options;
    // Only the colours are set here; every other field keeps the default of GraphOptions.
    for (int i = 0; i < kGraphSeriesCount; ++i)
        options.series[static_cast<std::size_t>(i)].colour = DefaultSeriesColour(i);
    return options;
}

std::uint32_t SeriesColourFromText(int index, std::string_view text)
{
    const std::string_view trimmed = TrimmedView(text);
    const std::optional<long long> value = SettingWholeNumber(trimmed);
    // Only digit-only text from 1 to 0xFFFFFF is kept. "+255", "0" and larger numbers fall back to
    // the series default.
    if (!value || *value <= 0 || *value > 0xFFFFFF || trimmed.find_first_not_of("0123456789") != std::string_view::npos)
        return DefaultSeriesColour(index);
    return static_cast<std::uint32_t>(*value);
}

std::string MaxYAxisFromText(std::string_view text)
{
    const std::optional<long long> value = SettingWholeNumber(text);
    // Unreadable text counts as kMinYAxis, and readable values are clamped to
    // kMinYAxis..kMaxYAxisLimit.
    if (!value || *value < kMinYAxis)
        return std::to_string(kMinYAxis);
    if (*value > kMaxYAxisLimit)
        return std::to_string(kMaxYAxisLimit);
    return std::to_string(*value);
}

GraphOptions ReadGraphOptions()
{
    GraphOptions options;
    for (int i = 0; i < kGraphSeriesCount; ++i) {
        const std::string key(GraphSeries(i).key);
        SeriesSetting& s = options.series[static_cast<std::size_t>(i)];
        // A series is selected only on "yes", and it keeps its blocks on any text except "no".
        s.selected = GetRegistryGraphSetting(key) == "yes";
        s.blocks = GetRegistryGraphNodeSetting(key) != "no";
        s.colour = SeriesColourFromText(i, GetRegistryGraphColorSetting(key));
    }
    options.useColour = GetRegistryGraphSetting("Colour") == "yes";
    options.autoRange = GetRegistryGraphSetting("Range") == "auto";
    options.round = GetRegistryGraphSetting("Round") == "yes";
    options.hGrid = GetRegistryGraphSetting("HGrid") == "yes";
    options.vGrid = GetRegistryGraphSetting("VGrid") == "yes";
    options.progressBar = GetRegistryGraphSetting("GraphProgressBar") != "no";
    options.maxYAxis = MaxYAxisFromText(GetRegistryGraphSetting("GraphMaxYAxis"));
    options.interval = GetRegistryGraphSetting("GraphInterval") == "week" ? IntervalKind::Week : IntervalKind::Month;
    return options;
}

bool SaveGraphOptions(const GraphOptions& options)
{
    std::vector<OdavoValue> values;
    for (int i = 0; i < kGraphSeriesCount; ++i) {
        const std::string key(GraphSeries(i).key);
        const SeriesSetting& s = options.series[static_cast<std::size_t>(i)];
        values.push_back({kGraphSection, key, YesNo(s.selected)});
        values.push_back({kGraphNodesSection, key, YesNo(s.blocks)});
        values.push_back({kGraphColorsSection, key, std::to_string(s.colour)});
    }
    values.push_back({kGraphSection, "Colour", YesNo(options.useColour)});
    values.push_back({kGraphSection, "Range", options.autoRange ? "auto" : "manual"});
    values.push_back({kGraphSection, "Round", YesNo(options.round)});
    values.push_back({kGraphSection, "HGrid", YesNo(options.hGrid)});
    values.push_back({kGraphSection, "VGrid", YesNo(options.vGrid)});
    values.push_back({kGraphSection, "GraphProgressBar", YesNo(options.progressBar)});
    // The Y maximum is stored trimmed, as typed; MaxYAxisFromText clamps it when it is read back.
    values.push_back({kGraphSection, "GraphMaxYAxis", std::string(TrimmedView(options.maxYAxis))});
    // "manual" and "maand" only need to differ from "auto" and "week", which are the only texts
    // ReadGraphOptions tests.
    values.push_back({kGraphSection, "GraphInterval", options.interval == IntervalKind::Week ? "week" : "maand"});
    return SaveOdavoValues(values);
}

bool SaveSeriesColour(int index, std::uint32_t colour)
{
    return SaveRegistryGraphColorSetting(std::string(GraphSeries(index).key), std::to_string(colour));
}

bool ResetSeriesColours(GraphOptions& options)
{
    std::vector<OdavoValue> values;
    for (int i = 0; i < kGraphSeriesCount; ++i) {
        // The options change in memory before the save and stay changed if the save fails.
        options.series[static_cast<std::size_t>(i)].colour = DefaultSeriesColour(i);
        values.push_back({kGraphColorsSection, std::string(GraphSeries(i).key), std::to_string(DefaultSeriesColour(i))});
    }
    return SaveOdavoValues(values);
}

std::string ResetColoursQuestion()
{
    return "Weet u zeker dat u alle kleuren van de grafieken wilt wijzigen "
           "in de standaard kleuren?";
}

YAxisBoxResult LeaveYAxisBox(std::string_view text)
{
    YAxisBoxResult result;
    // Invalid text leaves storedText unset. The box gets the whole part of whatever numberOf reads
    // (0 when it reads nothing), or "1000" when that number is negative or above 999999.
    if (!isNumberSetting(text)) {
        result.valid = false;
        const double leading = numberOf(text);
        result.boxText = leading < 0 || leading > 999999 ? "1000" : std::to_string(wholePart(leading));
        return result;
    }
    const double value = numberOf(text);
    if (value > kMaxYAxisLimit)
        result.storedText = std::to_string(kMaxYAxisLimit);
    else if (value < kMinYAxis)
        result.storedText = std::to_string(kMinYAxis);
    else
        result.storedText = std::string(TrimmedView(text));
    result.boxText = result.storedText;
    return result;
}

std::string YAxisInvalidMessage()
{
    return "De ingevoerde waarde voor de Y-as is ongeldig.\r\n\r\nOplossing:\r\n"
           "-Controleer of er geen vreemde tekens in staan.";
}

bool YAxisBoxNeedsRange(std::string_view text)
{
    return TrimmedView(text).empty() || numberOf(text) < kMinYAxis;
}

std::string YAxisStepUp(std::string_view text)
{
    const long long v = wholePart(numberOf(text));
    // Empty, unreadable, zero or negative text restarts at 20.
    if (v <= 0)
        return "20";
    // The bounds use < here and <= in YAxisStepDown, so the two steps undo each other. 190 up
    // gives 200 and 200 down gives 190, while 200 up gives 300 and 300 down gives 200.
    const long long step = v < 200 ? 10 : v < 2000 ? 100 : v < 10000 ? 500 : 1000;
    return std::to_string(v + step);
}

std::string YAxisStepDown(std::string_view text)
{
    const long long v = wholePart(numberOf(text));
    if (v < 2)
        return "20";
    const long long step = v <= 200 ? 10 : v <= 2000 ? 100 : v <= 10000 ? 500 : 1000;
    return std::to_string(v - step);
}

std::string ManualRangeWarning()
{
    return "Het door u ingevoerde bereik van de grafiek is niet groot genoeg "
           "om alle gegevens weer te geven. De grafiek kan daardoor onjuist "
           "worden weergegeven. \r\n\r\n"
           "U dient het bereik groter te maken of de optie Automatisch te "
           "selecteren.";
}

std::string AutomaticRangeWarning()
{
    return "Het bereik van de grafiek is niet groot genoeg om alle gegevens "
           "weer te geven. De grafiek kan daardoor onjuist worden weegegeven. "
           "Oplossingen:\r\n"
           "-Vink de optie Afronden aan (indien dat nog niet het geval is)\r\n"
           "-Wijzig de grafiekselectie zodat de foutieve grafiek niet wordt"
           " weergegeven\r\n"
           "-Controleer de gegevens van de foutieve grafiek";
}

}  // namespace odavo
