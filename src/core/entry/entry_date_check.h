#pragma once

#include "foundation/dates.h"
#include "foundation/messages.h"
#include "store/record_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// The date checks every entry window runs before it stores a dated record,
// and the notice after a new record that the report window will not show.
// The checks are the same in all windows; only some wordings differ, so the
// window says which one it is.

// New entry, or a change of record `recordIndex` of `file`: what every entry
// window keeps of the record it loaded.
struct RecordEntryMode {
    bool modify = false;
    std::filesystem::path file;
    std::int32_t recordIndex = 0;
    // The record's bytes when the window loaded it: the store finds it again
    // by them, or refuses when it was changed elsewhere meanwhile.
    std::string loadedBytes;
    std::string originalDateText;  // single-date windows: the date text as first shown

    RecordIdentity loaded() const { return {recordIndex, loadedBytes}; }
    // Makes this the change of `record`, as loaded from `recordFile`.
    void changeOf(const std::filesystem::path& recordFile, const RecordIdentity& record);
};

// A refusal of an entry window's checks: the message is shown, and the
// outcome says where the window puts the focus.
template <class Outcome, class Field>
Outcome RefuseEntry(Outcome out, const std::string& message, Field focus)
{
    ShowMessage(message, kButtonsOk, kIconInformation);
    out.focus = focus;
    return out;
}
// The same inside a check that gives nothing once it has refused.
template <class Outcome, class Field>
std::nullopt_t RefusedEntry(Outcome& out, const std::string& message, Field focus)
{
    out = RefuseEntry(out, message, focus);
    return std::nullopt;
}

// Which window asks: decides the wording of the future-date message.
enum class EntryWindowKind {
    Fuel,                // refuellings
    MaintenanceOrOther,  // maintenance and other costs
    Trip,                // trip log
    Other,               // windows without the future/old-date check
};

// How the date-validity message names the field.
enum class DateFieldWording {
    Plain,         // "De ingevoerde datum ..." / "-Voer datum opnieuw in volgens "
    Reminder,      // "-Voer de datum opnieuw in volgens "
    BeginDate,     // "De ingevoerde begindatum ..."
    EndDate,       // "De ingevoerde einddatum ..."
};

// The remedy line of the closing-date message.
enum class ClosingRemedy {
    SingleDate,  // "-Voer een datum in die voor de afsluitingsdatum ligt."
    BeginDate,   // "-Voer een begin-datum in die voor de afsluitingsdatum ligt."
    EndDate,     // "-Voer een eind-datum in die voor de afsluitingsdatum ligt."
};

// --- Message texts ---------------------------------------------------------------

std::string InvalidEntryDateMessage(std::string_view typedText, std::string_view dateFormatSetting,
                                    DateFieldWording wording = DateFieldWording::Plain);
// `closeDateText`: the closing date in display order, day and month padded
// with a blank (ClosingDateText).
std::string VehicleClosedMessage(std::string_view closeDateText, ClosingRemedy remedy = ClosingRemedy::SingleDate);
std::string FutureDateMessage(EntryWindowKind window);
std::string OldDateQuestion();
std::string PeriodOrderMessage();
// `periodCostsWording`: the period-related costs window ends with
// "totdat u de rapport periode aanpast."
std::string OutsideShownPeriodNotice(bool periodCostsWording = false);

// The closing date as the messages show it.
std::string ClosingDateText(const DateRecord& closeDate, std::string_view separator, std::string_view pattern);

// --- The checks -------------------------------------------------------------------

// Everything the checks depend on, gathered by the window (or by
// CurrentEntryDateSettings) so that the checks themselves read nothing.
struct EntryDateSettings {
    std::string separator = "/";   // locale date separator
    std::string dateFormat;        // the `DateFormat` setting as stored ("" when absent)
    DateRecord closeDate;          // day 0: the vehicle is not closed
    DateRecord today;              // two-digit year
    bool verifyDate = true;        // `VerifyDate` is not "no"
    int oldDataLimit = 0;          // `VerifyOldData` in months, 0 off
};

// The settings now: locale separator, `DateFormat`, the active vehicle's
// closing date, today, `VerifyDate` and `VerifyOldData`.
EntryDateSettings CurrentEntryDateSettings();

enum class EntryDateVerdict {
    Accepted,
    Invalid,      // not a date: focus to the field
    AfterClosing, // after the closing date: the field is emptied and gets the focus
    InFuture,     // after today: focus to the field
    TooOldRefused,// the user answered Nee to the old-date question: focus to the field
};

struct EntryDateCheckResult {
    EntryDateVerdict verdict = EntryDateVerdict::Invalid;
    DateRecord date;        // the parsed date (two-digit year) when it was readable
    std::string message;    // what was shown ("" when nothing was)

    bool accepted() const { return verdict == EntryDateVerdict::Accepted; }
    // The date field is set to the empty mask before it gets the focus.
    bool clearField() const { return verdict == EntryDateVerdict::AfterClosing; }
};

// The pure part: the verdict without talking to anyone. An old date gives
// TooOldRefused's precursor: `oldDate` is set and the verdict is Accepted,
// so the caller decides whether to ask.
struct EntryDateAssessment {
    EntryDateVerdict verdict = EntryDateVerdict::Invalid;
    DateRecord date;
    bool oldDate = false;   // CheckEntryDate answered "too old"
    std::string message;    // the refusal message (Invalid, AfterClosing, InFuture)
};
EntryDateAssessment AssessEntryDate(std::string_view dateText, const EntryDateSettings& settings,
                                    EntryWindowKind window, bool withClosingCheck = true,
                                    DateFieldWording wording = DateFieldWording::Plain,
                                    ClosingRemedy remedy = ClosingRemedy::SingleDate);

// The date text of a window's date field: today's display text when the
// field is blank or still the empty mask, as when the field loses the focus.
std::string EntryDateTextOrToday(const std::string& dateText, const EntryDateSettings& settings);

// The checks of a window with one entry date, in their order: validity, the
// closing date, then (windows other than EntryWindowKind::Other) the future
// date and, in a new entry, the old-date question. Every refusal is shown
// with ShowMessage (title "Odavo Lite", information icon, OK; the question
// with Ja/Nee and the question icon).
EntryDateCheckResult RunEntryDateChecks(std::string_view dateText, const EntryDateSettings& settings,
                                        EntryWindowKind window, bool modifying,
                                        bool withClosingCheck = true,
                                        DateFieldWording wording = DateFieldWording::Plain,
                                        ClosingRemedy remedy = ClosingRemedy::SingleDate);

// The shown report period: first and last day as storage text, "" when no report is shown.
struct ShownReportPeriod {
    std::string firstStorageText;
    std::string lastStorageText;
    bool shown() const { return !firstStorageText.empty() && !lastStorageText.empty(); }
};

// Whether a single-date record lies outside the period the report window
// shows (its first and last day as storage text).
bool IsOutsideShownPeriod(const DateRecord& date, std::string_view firstStorageText,
                          std::string_view lastStorageText);
// A period record lies outside it when it ends before the first day or
// starts after the last.
bool IsOutsideShownPeriod(const DateRecord& from, const DateRecord& to, const ShownReportPeriod& period);
// After a new record: shows OutsideShownPeriodNotice when the report window
// shows a period and the record (from..to; a single date twice) lies outside
// it. True when the notice was shown.
bool TellWhenOutsideShownPeriod(const DateRecord& from, const DateRecord& to, const ShownReportPeriod& period,
                                bool periodCostsWording = false);

}  // namespace odavo
