#pragma once

#include "foundation/dates.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Report modes of the report window.
inline constexpr std::int16_t kReportModeNone = 0;   // no report window
inline constexpr std::int16_t kReportModeMonth = 1;  // month with navigation
inline constexpr std::int16_t kReportModeFixed = 2;  // fixed period

// The period a report covers: both days included, four-digit years. An empty
// caption means that the report window composes one from the dates.
struct ReportPeriod {
    DateRecord begin;
    DateRecord end;
    std::int16_t mode = kReportModeFixed;
    std::string caption;
    friend bool operator==(const ReportPeriod&, const ReportPeriod&) = default;
};

// The kinds of period the selection window offers, in option order.
enum class PeriodKind { Month = 0, Year = 1, Quarter = 2, HalfYear = 3, Free = 4 };

// "M", "Y", "Q", "H", "U" and back (nullopt for any other text).
std::string_view PeriodKindCode(PeriodKind kind);
std::optional<PeriodKind> PeriodKindFromCode(std::string_view code);

// The dates of each kind (years four-digit). Only the month gives month mode.
ReportPeriod MonthPeriod(int month, int year);
ReportPeriod YearPeriod(int year);
ReportPeriod QuarterPeriod(int quarterIndex, int year);  // 0..3
ReportPeriod HalfYearPeriod(int halfIndex, int year);    // 0..1
ReportPeriod FreePeriod(DateRecord from, DateRecord to);

// The three quick commands of the main window, for `today` (any year form).
ReportPeriod CurrentYearPeriod(const DateRecord& today);    // caption "2004"
ReportPeriod CurrentMonthPeriod(const DateRecord& today);
ReportPeriod PreviousMonthPeriod(const DateRecord& today);

// A year list of the selection window: the years of the vehicle's record
// files in ascending order and the index of the selected one (-1: none).
struct YearList {
    std::vector<int> years;
    int selected = -1;
    std::optional<int> selectedYear() const;
    // Selects the entry whose text equals `text` trimmed; false (selection
    // unchanged) when none does.
    bool selectYearText(std::string_view text);
};

// The years named by the monthly files ("*.OV?") and trip files ("*.KMR") of
// the vehicle folder: the part before the first "." trimmed, 5 or 6
// characters, its last four characters a year in 1980..2079.
std::vector<int> RecordFileYears(const std::filesystem::path& vehicleFolder);
// The list as the window fills it: the current year selected when present,
// the current year alone when no year was found, else the latest year.
YearList MakeYearList(const std::filesystem::path& vehicleFolder, int currentYear);

// Everything the selection window shows.
struct PeriodSelection {
    PeriodKind kind = PeriodKind::Month;
    int month = 1;  // 1..12
    YearList monthYears;
    YearList years;
    int quarter = 0;  // 0..3
    YearList quarterYears;
    int half = 0;  // 0..1
    YearList halfYears;
    std::string from;  // display texts of `Van` and `Tot`, "" when empty
    std::string to;
    bool today = true;  // "Vandaag": the end is today
};

// The window's state when it opens for the active vehicle: lists filled,
// the current month selected, then the last choice restored from the
// vehicle's RepRange* settings. `today` in any year form.
PeriodSelection OpenPeriodSelection(const std::filesystem::path& vehicleFolder, const DateRecord& today);

// The period of the choices Month to HalfYear (nullopt for Free or a year
// list without a selection).
std::optional<ReportPeriod> SelectedPeriod(const PeriodSelection& selection);

// Checks the free range as OK does. On failure `message` holds the text that
// was shown and `focusOnTo` says which field gets the focus.
struct FreeRangeCheck {
    bool ok = false;
    ReportPeriod period;
    bool focusOnTo = false;
};
FreeRangeCheck CheckFreeRange(const std::string& fromText, const std::string& toText);

// Writes the vehicle's RepRange* settings of the accepted choice.
void StorePeriodSelection(const PeriodSelection& selection);

// The messages of the selection window (exact texts).
std::string InvalidPeriodDateMessage(const std::string& fieldText);
std::string PeriodSelectionOrderMessage();

// --- Month navigation of the report window ---------------------------------

enum class NavigationButton {
    YearBack,          // cmdJaarMin
    YearForward,       // cmdJaarPlus
    MonthBack,         // cmdMaandMin
    MonthForward,      // cmdMaandPlus
    ToJanuary,         // cmdGaNaarJan
    ToDecember,        // cmdGaNaarDec
    CurrentYear,       // cmdJ
    CurrentMonth,      // cmdM
    CurrentYearMonth,  // cmdJM
};

// The whole month a button leads to from the month of `begin` (month mode).
ReportPeriod NavigatedPeriod(const DateRecord& begin, NavigationButton button, const DateRecord& today);

struct NavigationEnabled {
    bool yearBack = true, yearForward = true;
    bool monthBack = true, monthForward = true;
    bool toJanuary = true, toDecember = true;
    bool currentYear = true, currentMonth = true, currentYearMonth = true;
};
NavigationEnabled NavigationButtonsFor(const DateRecord& begin, const DateRecord& today);

// The period description of the captions: the caption when not empty, else
// "Overzicht van: " + begin + " t/m " + end (fixed mode) or "Overzicht van: "
// + month name + " " + year (month mode).
std::string PeriodDescription(const ReportPeriod& period);
// "dd/mm/yy" with "/" of a date (the entry windows' out-of-period message).
std::string QueryPeriodText(const DateRecord& date);

}  // namespace odavo
