#pragma once

#include "entry/entry_context.h"
#include "entry/entry_date_check.h"
#include "entry/fuel_entry.h"
#include "store/record_file.h"
#include "store/trip_record.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// The trip window's logic: the checks of OK and Next in their order, how the
// trip is stored (in order, moved to another month, or written in place with
// the follow-up of later trips), what a changed trip shows when it opens, and
// the completions the window makes while the user types. The window only
// gathers texts and choices and acts on what comes back.

// The fields of the trip window that a refusal can send the focus to.
enum class TripField { None, Datum, Remarks, Beginstand, Eindstand, Totaal, Van, Naar, Route, Adres };

// "&Zakelijk", "&Privé", "&Woon-werk".
enum class TripKind { Business, Private, Commuting };

// The money attached to the trip being entered (`fixedAmount`,
// `ratePerDistance`, `income` of the record).
struct TripMoney {
    float fixedAmount = 0.0f;
    float ratePerDistance = 0.0f;
    std::int16_t income = 0;  // -1 income, 0 expense

    // Something is attached: the cost button shows its money picture.
    bool attached() const { return fixedAmount > 0.0f || ratePerDistance > 0.0f; }
};

// The window's content as typed.
struct TripEntryInput {
    std::string dateText;      // `mskDate`
    std::string remarkText;    // `cmbRemarks`
    TripKind kind = TripKind::Business;
    std::string beginText;     // `txtBeginstand`
    std::string endText;       // `txtEindstand`
    std::string distanceText;  // `txtTotaal`
    std::string fromText;      // `cmbVan`
    std::string toText;        // `cmbNaar`
    std::string routeText;     // `cmbRoute`
    std::string addressText;   // `cmbAdres`
    bool updateLists = true;   // `chkUpdateMRUs`
    TripMoney money;
};

// The record of the trip window (see RecordEntryMode).
struct TripEntryMode : RecordEntryMode {
    // The end reading shown when the window opened, in tenths; -1 none.
    std::int64_t oldEndTenths = -1;
};

// The vehicle and settings the checks use, read once when the window opens.
struct TripEntryContext : EntryVehicleContext {
    // The folder of the lists and macros ("Data" in the vehicle folder).
    std::filesystem::path listFolder() const { return vehicleFolder / "Data"; }
};
TripEntryContext LoadTripEntryContext();

// What the window does after SaveTripEntry.
struct TripEntryOutcome {
    bool saved = false;
    TripField focus = TripField::None;
    bool clearDate = false;
    // Texts the checks put back into the fields ("," made "."); empty: unchanged.
    std::optional<std::string> dateText, beginText, endText, distanceText;
    bool storeFailed = false;
    TripRecord record;
    std::filesystem::path file;
    std::int32_t number = 0;
    int followingTripsShifted = 0;   // later trips whose readings the follow-up changed
    bool outsidePeriodNoticeShown = false;
};

// The checks of OK and Next in their order and the trip they make, without
// storing it: a refusal is shown through ShowMessage and gives nullopt, with
// `out` saying where the focus goes and what the fields show.
struct CheckedTripEntry {
    TripRecord record;
    DateRecord date;           // two-digit year
    std::string dateText;      // as checked (today's when the field was empty)
    std::int64_t endTenths = -1;  // the end reading in tenths; -1 none
};
std::optional<CheckedTripEntry> CheckTripEntry(const TripEntryInput& input, const TripEntryMode& mode,
                                               const TripEntryContext& context, TripEntryOutcome& out);

// The checks of OK and Next, in their order, then the store. Every refusal is
// shown through ShowMessage and nothing is written; a store failure is
// reported and leaves every file as it was. The recently used lists are
// updated once the trip is in.
TripEntryOutcome SaveTripEntry(const TripEntryInput& input, const TripEntryMode& mode,
                               const TripEntryContext& context, const ShownReportPeriod& period = {});

// The answer of the follow-up window `frmModifyKmSpecRecords`.
struct FollowUpAnswer {
    bool apply = false;       // "Ja"
    bool neverAgain = false;  // "In het vervolg &nooit wijzigingen doorvoeren."
};
using TripFollowUpPresenter = std::function<FollowUpAnswer(const std::string& question)>;
// Installs the follow-up window; without one the question is a plain Ja/Nee message.
void SetTripFollowUpPresenter(TripFollowUpPresenter presenter);

// A trip goes before an existing one with a later day, or, when it has a
// start reading, the same day and a greater start reading. The same day and
// the same start reading asks whether the new trip goes first.
bool TripGoesBefore(const TripRecord& newRecord, std::string_view existing);

// The end reading of the trip before `date` as the start field shows it: in
// the date's month the last trip whose day is not after the date's day, else
// the last trip of the month before; nothing when that trip has no end
// reading above 0.
std::optional<std::string> PreviousTripEndReading(const std::filesystem::path& vehicleFolder, const DateRecord& date);
std::optional<std::string> PreviousTripEndReading(const TripEntryContext& context, std::string_view dateText);

// The question asked before storing a trip whose start reading does not fit
// the trips around it (the trip being changed left out): below the end of the
// trip before it, above the start of the trip after it, or a break in the
// closing trip log. Nothing when it fits, has no start reading, or is a
// changed trip that keeps its date and start reading.
std::optional<std::string> TripChainQuestion(const std::filesystem::path& vehicleFolder, const TripRecord& record,
                                             const TripEntryMode& mode);

// Whether "&Woon-werk" is offered for a date text (year 2002 or later); an
// unreadable date keeps `current`.
bool CommutingOffered(const TripEntryContext& context, std::string_view dateText, bool current);

// --- Completing the distance figures while typing -------------------------------------------

// What one completion writes: at most one field, with one decimal.
struct DistanceCompletion {
    TripField field = TripField::None;  // None: nothing to write
    std::string text;                   // "" empties the field
    bool beginFromDistance = false;     // the new state of that flag
};
// `txtBeginstand` or `txtEindstand` changed.
DistanceCompletion CompleteFromReadings(std::string_view beginText, std::string_view endText,
                                        bool beginFromDistance);
// `txtTotaal` changed.
DistanceCompletion CompleteFromDistance(std::string_view beginText, std::string_view endText,
                                        std::string_view distanceText, bool beginFromDistance);
// `txtBeginstand` left: the end reading from start and distance when the end is blank.
DistanceCompletion CompleteOnBeginLeft(std::string_view beginText, std::string_view endText,
                                       std::string_view distanceText);

// --- Messages --------------------------------------------------------------------------------

std::string InvalidBeginReadingMessage();
std::string InvalidEndReadingMessage();
std::string InvalidDistanceMessage();
std::string TooManyDecimalsMessage(TripField field);
std::string EndBeforeBeginMessage();
std::string SameStartReadingQuestion();
std::string FollowUpQuestion();
std::string FollowUpOverflowMessage(const DateRecord& date, std::string_view separator, std::string_view pattern);
std::string TripStoreFailedMessage(std::string_view description, std::string_view file, int errorNumber);

// --- Opening a trip to change it ---------------------------------------------------------------

struct TripEntryForm {
    TripEntryInput input;
    TripEntryMode mode;
    TripRecord record;
};
// The window's content for record `recordIndex` of `file`, or nothing (after
// showing MissingRecordMessage) when it does not exist or cannot be read.
std::optional<TripEntryForm> LoadTripRecordForModify(const TripEntryContext& context,
                                                     const std::filesystem::path& file, std::int32_t recordIndex,
                                                     std::string_view expected = {});

}  // namespace odavo
