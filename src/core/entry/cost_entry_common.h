#pragma once

#include "entry/entry_context.h"
#include "entry/entry_date_check.h"
#include "store/record_file.h"

#include <cstdint>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// What the cost windows (maintenance, other costs, period-related costs,
// interest, book values) share: the vehicle and settings their checks use,
// the reading of typed amounts and descriptions, and the outcome of a save.
// Each window has its own Save…Entry function holding its checks in order.

// What a record keeps in a text field left empty.
inline constexpr const char* kUnknownRecordText = "<onbekend>";
// The largest odometer reading a stored reading (a 32-bit float) holds exactly.
inline constexpr double kLargestExactReading = 16777216.0;

// The first paragraph of a message on one line, for the log and for
// messages that quote it.
std::string ProblemPart(const std::string& message);

// Every field a check of these windows can send the focus to (by the
// designed control names).
enum class CostField {
    None,
    Datum,           // single date (maintenance, other costs)
    Kilometerstand,  // maintenance odometer
    Prijs,           // amount (maintenance, other costs)
    Omschrijving,    // `cmbOmschrijving` / `cmbDescription`
    Van,             // first day (period-related costs, interest)
    Tot,             // last day
    Kosten,          // period-related amount
    Bedrag,          // interest capital or monthly cost (`txtBedrag`)
    Rente,           // interest rate (`txtRente`)
    StartDate,       // book value `mskStartDate`
    StartValue,      // `txtStartValue`
    EndDate,         // `mskEndDate`
    EndValue,        // `txtEndValue`
};

// The vehicle and the settings the checks use, read once when a window opens.
struct CostEntryContext : EntryVehicleContext {
    bool business = false;    // `Business` is "yes": business/private and income/expense choices
    int listSlot = 0;         // the vehicle's slot for its recently used lists, 0 when none yet
};

// The context of the active vehicle with the program settings of now.
CostEntryContext LoadCostEntryContext();

// The record of a cost window (see RecordEntryMode).
struct CostEntryMode : RecordEntryMode {};

// What the window does after a save.
struct CostEntryOutcome {
    bool saved = false;
    CostField focus = CostField::None;  // where the focus goes after a refusal
    bool clearFocusField = false;       // the date field with the focus is emptied first (closing date)
    bool storeFailed = false;           // the checks passed but nothing could be written
    std::filesystem::path file;         // where the record was stored
    std::int32_t number = 0;            // at which record number (before any re-sort)
    bool outsidePeriodNoticeShown = false;
    // Texts the checks put back into fields (a date filled in, "," made ".").
    std::optional<std::string> dateText, secondDateText, amountText, secondAmountText;
};

// --- Reading typed fields -----------------------------------------------------------

// An amount as typed: the first "," becomes "." and blanks go (`text` is what
// the field shows afterwards). `ok` when it is digits with at most one ".",
// not empty, and fits its 32-bit field to the cent (the lists show it with
// two decimals); a longer number is refused rather than stored rounded off.
// From 131072 on a 32-bit float has fewer than a hundred steps per unit, so
// some amounts with cents (150000,10) cannot be kept: then `roundedDown` and
// `roundedUp` hold the nearest amounts below and above that can ("150000,09",
// "150000,11"; one may be empty at the top of the range).
struct AmountText {
    bool ok = false;
    std::string text;
    float value = 0.0f;
    std::string roundedDown;
    std::string roundedUp;
    bool notToTheCent() const { return !roundedDown.empty() || !roundedUp.empty(); }
};
AmountText ReadAmountText(std::string_view typed);

// The refusal of an amount that is not `ok`: why it cannot be kept to the
// cent and what to round it to, or else the field's own `invalidMessage`.
std::string AmountRefusalMessage(const AmountText& amount, const std::string& invalidMessage);
std::string AmountNotToTheCentMessage(const AmountText& amount);

// A description for a text field of `size` bytes: every character is one
// byte of Windows-1252, so the number of characters is what must fit.
bool FitsTextField(std::string_view text, std::size_t size);
std::string DescriptionTooLongMessage(std::size_t size);

// The description checks of every cost window: only characters its record
// can hold (UnstorableTextRefusal), then at most `size` of them. A refusal
// is shown with the focus on `cmbOmschrijving`; false then.
bool CheckDescription(std::string_view description, std::size_t size, CostEntryOutcome& out);

// The date field is empty: nothing typed, or only the mask.
bool IsEmptyDateText(std::string_view text, std::string_view separator);
// A display date text for a date.
std::string DisplayDateText(const DateRecord& date, const EntryDateSettings& settings);

// Month and year of a monthly record file name ("32004.OVO"): the part before
// the "." is 5 or 6 characters, the last 4 the year (1980..2079), the rest the
// month. Day 1 of that month; nullopt when the name does not parse.
std::optional<DateRecord> MonthOfMonthlyFile(const std::filesystem::path& file);

// A single file of the vehicle folder ("PERIODK.DTB", "rente.dtb",
// "BKW.DTB"), found without regard to letter case when it exists.
std::filesystem::path VehicleRecordFile(const std::filesystem::path& vehicleFolder, std::string_view name);

// Adds `item` to the vehicle's recently used list `list` ("maint", "misc",
// "periodic", "boekwaarde"); a vehicle without a slot gets one first.
void RememberRecentItem(const CostEntryContext& context, const std::string& list, const std::string& item);

// The date checks of the windows with a period (period-related costs,
// interest), in their order: the first day valid (focus `Van`), then the last
// (focus `Tot`), the end after the start (focus `Van`), and neither after
// the vehicle's closing date (the start first; that field is emptied). An
// empty first day is today, an empty last day 31 December of this year; the
// texts filled in are put into `out`. nullopt after a refusal.
struct PeriodDates {
    DateRecord from;
    DateRecord to;
};
std::optional<PeriodDates> CheckPeriodDates(std::string_view fromText, std::string_view toText,
                                            const EntryDateSettings& settings, CostEntryOutcome& out);

// Before a cost window opens for a vehicle kept on another computer: asks
// whether to go on (these records cannot be exchanged); true to open it.
std::string RemoteAdministrationQuestion();
bool ConfirmRemoteAdministration(const std::filesystem::path& vehicleIni);

// A refusal: the message (information icon, OK) and where the focus goes.
CostEntryOutcome RefuseCostEntry(CostEntryOutcome out, const std::string& message, CostField focus);

// The stored bytes of the record a change starts from (so bytes the window
// does not edit stay as they were); "" for a new record or when unreadable.
std::string StoredRecordBytes(const CostEntryMode& mode, int recordLength);

// The record of `file` that a window is opened to change (record
// `recordIndex`; with `expected`, the record with those bytes, found again
// when it moved): its number and bytes now. Nullopt after the missing-data
// message when it does not exist or cannot be read, or after the
// changed-elsewhere message when the expected record is gone.
std::optional<RecordIdentity> RecordToChange(const std::filesystem::path& file, int recordLength,
                                             std::int32_t recordIndex, std::string_view expected = {});

// The store of the single-file windows: a change writes over its own record,
// a new record is appended to `newFile`. Fills `out` (saved, file, number),
// or says that nothing was saved; true when stored.
bool StoreSingleFileRecord(const CostEntryMode& mode, const std::filesystem::path& newFile, int recordLength,
                           const std::string& record, CostEntryOutcome& out);

// Nothing was stored: says so with the store's own description of the failure.
CostEntryOutcome StoreFailed(CostEntryOutcome out, const RecordFileResult& stored,
                             const std::filesystem::path& file, bool spaceAfterProblem = false);

}  // namespace odavo
