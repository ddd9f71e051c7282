/*
 * Checks and stores one trip from the trip window in its month's "KMR" record file, and loads a
 * stored trip back for changing. CheckTripEntry validates the date, the three readings, the texts
 * and the money. Readings are held in tenths as 64-bit values until storeReadings packs them into
 * 32-bit fields with decimals 0 or 1. SaveTripEntry may ask about a broken reading chain
 * (TripChainQuestion), then rewrites the record in place, moves it or inserts it. When a changed
 * end reading is carried forward, planFollowUp shifts the following trips of up to twelve months,
 * and every changed file is written under one hold of the vehicle lock. LoadTripRecordForModify
 * unpacks a record into the window's texts and fills the TripEntryMode that a later save relies
 * on.
 */
#include "trips/trip_entry.h"

#include "entry/cost_entry_common.h"
#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/program_end.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "store/active_vehicle.h"
#include "store/record_file.h"
#include "store/trip_chain.h"
#include "store/vehicle_config.h"
#include "store/vehicle_lock.h"
#include "trips/trip_lists.h"

#include <limits>
#include <vector>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// The record length as int, for the record-file calls that take an int.
constexpr int kTripLength = static_cast<int>(TripRecord::kLength);
// The largest value a 32-bit record field holds; readings above it are refused.
constexpr std::int64_t kLargestStored = std::numeric_limits<std::int32_t>::max();
// The follow-up of a changed end reading looks this many months ahead.
constexpr int kFollowUpMonths = 12;

std::string orUnknownRecordText(std::string_view text)
{
    std::string t = Trimmed(text);
    // Blank text is stored as kUnknownRecordText, and loading turns that back into an empty field.
    return t.empty() ? std::string(kUnknownRecordText) : t;
}

TripFollowUpPresenter& followUpPresenter()
{
    // One presenter is shared by every call; it stays empty until SetTripFollowUpPresenter sets
    // it.
    static TripFollowUpPresenter presenter;
    return presenter;
}

std::string invalidReadingMessage(const char* what)
{
    return std::string("De ingevoerde ") + what + " is ongeldig." + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Controleer of er geen vreemde tekens in staan (alleen getallen zijn toegestaan).";
}

const char* fieldName(TripField field)
{
    switch (field) {
    case TripField::Beginstand: return "beginstand";
    case TripField::Eindstand: return "eindstand";
    case TripField::Totaal: return "afstand";
    case TripField::Remarks: return "macro/opmerking";
    case TripField::Van: return "vertrekplaats";
    case TripField::Naar: return "bestemming";
    case TripField::Route: return "route";
    case TripField::Adres: return "adres";
    case TripField::Datum:
    // Datum and None fall through to the generic word "tekst".
    case TripField::None: break;
    }
    return "tekst";
}

std::string invalidMessageOf(TripField field)
{
    if (field == TripField::Beginstand)
        return InvalidBeginReadingMessage();
    if (field == TripField::Eindstand)
        return InvalidEndReadingMessage();
    // Every field other than the two readings gets the distance message.
    return InvalidDistanceMessage();
}

// A typed reading in tenths: digits with at most one "." and at most one
// digit after it. Empty text is -1.
struct TypedReading {
    bool valid = true;
    bool tooManyDecimals = false;
    bool hasPoint = false;
    std::int64_t tenths = -1;  // -1 blank; beyond any int32 it is capped (refused later)
};

// Examples: "123.4" gives tenths 1234 with hasPoint; "12" gives 120 without a point; "12." gives
// 120 with hasPoint; "1.23" sets tooManyDecimals. Without a point, substr(0, npos) takes the whole
// text.
TypedReading readTyped(std::string_view text)
{
    TypedReading r;
    if (text.empty())
        return r;
    if (!IsDecimalText(text)) {
        r.valid = false;
        return r;
    }
    const std::size_t point = text.find('.');
    r.hasPoint = point != std::string_view::npos;
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = r.hasPoint ? text.substr(point + 1) : std::string_view();
    if (fraction.size() > 1) {
        r.tooManyDecimals = true;
        return r;
    }
    std::int64_t value = 0;
    for (char c : whole) {
        value = value * 10 + (c - '0');
        // Capping keeps a long digit string from overflowing int64. The capped value stays above
        // kLargestStored, so it is refused later.
        if (value > kLargestStored)
            value = kLargestStored + 1;  // far too large either way
    }
    // A capped value times 10 is still above kLargestStored, so even a whole-unit store refuses
    // it.
    r.tenths = value * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
    return r;
}

// A stored reading in tenths (-1 stays -1); `decimals` other than 1 counts as 0.
std::int64_t storedTenths(std::int32_t value, std::int16_t decimals)
{
    return value == -1 ? -1 : ReadingTenths(decimals, value);
}

// Readings in tenths stored with `decimals` 1, reduced to whole units when
// all three are whole. A missing one (-1) keeps typed readings in tenths;
// for a shifted trip (`missingIsWhole`) it does not, since a missing value
// is never scaled and the trip should keep the units it was typed in.
// False when a value does not fit its 32-bit field.
template <typename Readings>
bool storeReadings(Readings& r, std::int64_t begin, std::int64_t end, std::int64_t distance,
                   bool missingIsWhole = false)
{
    // A missing value (-1) counts as whole only for a shifted trip.
    const auto isWhole = [missingIsWhole](std::int64_t v) { return v >= 0 ? v % 10 == 0 : missingIsWhole; };
    const bool whole = isWhole(begin) && isWhole(end) && isWhole(distance);
    // Example: typed 120.0, 135.0 and 15.0 are all whole, so they are stored as 120, 135 and 15
    // with decimals 0. Typed 120.0, 135.5 and a blank distance keep tenths: 1200, 1355, -1 with
    // decimals 1.
    std::int64_t values[3] = {begin, end, distance};
    for (std::int64_t& v : values) {
        if (whole && v != -1)
            v /= 10;
        // The check comes after the reduction, so a whole value up to ten times kLargestStored in
        // tenths still fits.
        if (v > kLargestStored || v < -1)
            return false;
    }
    // On a false return nothing has been assigned yet, so `r` keeps its old readings.
    r.decimals = whole ? 0 : 1;
    r.beginReading = static_cast<std::int32_t>(values[0]);
    r.endReading = static_cast<std::int32_t>(values[1]);
    r.distance = static_cast<std::int32_t>(values[2]);
    return true;
}

std::string tenthsText(std::int64_t tenths, bool withDecimal)
{
    // Expects tenths of 0 or more: 1234 gives "123" or, with the decimal, "123.4".
    std::string text = std::to_string(tenths / 10);
    if (withDecimal)
        text += "." + std::to_string(tenths % 10);
    return text;
}

// Fields read as numbers while typing: an empty field is 0.
double typedNumber(std::string_view text)
{
    // Text that cannot be parsed also counts as 0.
    return ReadNumberAsDouble(NormalizeDecimalComma(text)).value_or(0.0);
}

std::string oneDecimal(double value)
{
    return FormatFixed(static_cast<float>(value), 1);
}

// The caption of a text field, as the refusal of a character names it.
const char* textFieldCaption(TripField field)
{
    switch (field) {
    case TripField::Remarks: return "Macro/opm.";
    case TripField::Van: return "Van";
    case TripField::Naar: return "Naar";
    case TripField::Route: return "Route";
    case TripField::Adres: return "Adres";
    default: break;
    }
    return "";
}

FollowUpAnswer askFollowUp()
{
    // As the session ends the question goes through ShowMessage, which
    // answers it at once: the later trips stay as they are.
    if (const TripFollowUpPresenter& presenter = followUpPresenter(); presenter && !ProgramEndRequested())
        return presenter(FollowUpQuestion());
    FollowUpAnswer answer;
    // The plain yes/no fallback never sets neverAgain.
    answer.apply = ShowMessage(FollowUpQuestion(), kButtonsYesNo, kIconQuestion) == kAnswerYes;
    return answer;
}

// The files the follow-up changes, in visiting order, each with its new bytes.
struct FollowUpPlan {
    // Each entry carries the file's new bytes and its bytes as read.
    std::vector<FileReplacement> files;
    // The number of trips whose readings were moved.
    int shifted = 0;
    std::optional<DateRecord> overflowAt;  // a shifted trip whose readings no longer fit
    // Set when a following month's file exists but could not be read; the plan is then abandoned.
    bool unreadable = false;
};

// Shifts the trips after record `index` of `ownBytes` (already holding the
// changed trip) and of the next twelve months while they continue the chain
// from the old end reading `previousEnd` (tenths) to the new `currentEnd`.
FollowUpPlan planFollowUp(const fs::path& vehicleFolder, const fs::path& ownFile, std::string ownBytes,
                          std::string ownOld, std::int32_t index, const DateRecord& month, std::int64_t previousEnd,
                          std::int64_t currentEnd)
{
    FollowUpPlan plan;
    const std::size_t len = TripRecord::kLength;
    // Shared across all walk calls: once one trip breaks the chain, no later month is visited.
    bool chainGoesOn = true;
    // Shifts records from `first` (0-based) of `bytes`; false when the chain ended.
    auto walk = [&](std::string& bytes, std::size_t first, int fileMonth, int fileYear) {
        bool changed = false;
        // `first` is 0-based, so passing the changed trip's 1-based number starts at the trip
        // after it.
        for (std::size_t i = first; i < bytes.size() / len; ++i) {
            TripReadings r = TripReadings::read(std::string_view(bytes).substr(i * len, len));
            const std::int64_t begin = storedTenths(r.beginReading, r.decimals);
            const std::int64_t end = storedTenths(r.endReading, r.decimals);
            // The chain continues only while a trip starts exactly at the previous old end.
            // Example: old end 12000 tenths, new end 12050; a next trip 12000→12300 becomes
            // 12050→12350, and the comparison continues with 12300 against 12350.
            if (begin == -1 || end == -1 || begin != previousEnd) {
                chainGoesOn = false;
                break;
            }
            // Each trip keeps its own length (end minus begin); only its position moves.
            const std::int64_t newEnd = currentEnd + (end - begin);
            if (!storeReadings(r, currentEnd, newEnd, storedTenths(r.distance, r.decimals), true)) {
                // The trip's date is built from the file's month and year, with the year shortened
                // like stored dates.
                plan.overflowAt = DateRecord{r.day, static_cast<std::int16_t>(fileMonth),
                                             ShortYear(static_cast<std::int16_t>(fileYear))};
                chainGoesOn = false;
                break;
            }
            r.writeInto(bytes, i * len);
            previousEnd = end;
            currentEnd = newEnd;
            ++plan.shifted;
            changed = true;
        }
        return changed;
    };
    walk(ownBytes, static_cast<std::size_t>(index), month.month, ExpandYear(month.year));
    // The trip's own file is always in the plan, since it holds the changed trip even when nothing
    // after it moved.
    plan.files.push_back({ownFile, std::move(ownBytes), std::move(ownOld)});
    // Day 1 makes NextMonth step whole months.
    DateRecord next{1, month.month, ExpandYear(month.year)};
    for (int step = 0; step < kFollowUpMonths && chainGoesOn && !plan.overflowAt; ++step) {
        NextMonth(next);
        // Months after 2079 are not visited.
        if (next.year > 2079)
            break;
        const fs::path file = MonthFilePath(vehicleFolder, "KMR", next.month, next.year);
        std::error_code ec;
        // A missing month is skipped but still counts toward the twelve.
        if (!fs::is_regular_file(file, ec))
            continue;
        std::optional<std::string> bytes = ReadFileBytes(file, kMaxRecordFileSize);
        // One unreadable file abandons the whole plan, so nothing is written.
        if (!bytes) {
            plan.unreadable = true;
            return plan;
        }
        if (bytes->size() % len != 0) {
            // A damaged file is never rewritten: the chain ends before it.
            WriteLogEntry(kLogWarning, 0, "KMR_ Doorvoeren gestopt bij beschadigd bestand " + file.string() + ".");
            break;
        }
        std::string old = *bytes;
        // A month is added only if at least one trip in it was shifted.
        if (walk(*bytes, 0, next.month, next.year))
            plan.files.push_back({file, std::move(*bytes), std::move(old)});
    }
    return plan;
}

}  // namespace

// --- Messages ------------------------------------------------------------------------------

std::string InvalidBeginReadingMessage()
{
    return invalidReadingMessage("beginstand");
}

std::string InvalidEndReadingMessage()
{
    return invalidReadingMessage("eindstand");
}

std::string InvalidDistanceMessage()
{
    return invalidReadingMessage("afstand");
}

std::string TooManyDecimalsMessage(TripField field)
{
    return std::string("De ingevoerde ") + fieldName(field) + " heeft meer dan één cijfer achter de komma." +
           kCrLf + kCrLf + "Oplossing:" + kCrLf + "-Voer de waarde in met hooguit één decimaal.";
}

std::string EndBeforeBeginMessage()
{
    return std::string("De ingevoerde eindstand ligt onder de beginstand.") + kCrLf + kCrLf + "Oplossing:" +
           kCrLf + "-Controleer de beginstand en de eindstand.";
}

std::string SameStartReadingQuestion()
{
    return std::string("Er is al een rit gevonden op deze datum met dezelfde begin kilometerstand. Wilt u deze "
                       "nieuwe rit voor de bestaande rit invoegen?") +
           kCrLf + kCrLf + "Als u op Nee klikt wordt deze rit achter de bestaande rit geplaatst.";
}

std::string FollowUpQuestion()
{
    return std::string("U hebt een wijziging aangebracht in de (eind) kilometerstand.") + kCrLf + kCrLf +
           "Wilt u deze wijziging doorvoeren in alle op deze aansluitende" + kCrLf + "specificaties?";
}

std::string FollowUpOverflowMessage(const DateRecord& date, std::string_view separator, std::string_view pattern)
{
    return "De wijziging kan niet worden doorgevoerd: de kilometerstanden van de rit van " +
           DateRecordToDisplayText(date, separator, pattern) + " worden dan te groot om op te slaan." + kCrLf +
           kCrLf + "Oplossing:" + kCrLf + "-Controleer de ingevoerde eindstand.";
}

std::string TripStoreFailedMessage(std::string_view description, std::string_view file, int errorNumber)
{
    // The error number text follows the description directly; an empty file name is shown as
    // "geen".
    return std::string("De gegevens zijn niet opgeslagen omdat er een fout is opgetreden. ") + kCrLf +
           "Omschrijving: " + std::string(description) + ErrorNumberText(errorNumber) + "." + kCrLf + "Bestand: [" +
           (file.empty() ? std::string("geen") : std::string(file)) + "]";
}

// --- Context and helpers ----------------------------------------------------------------------

TripEntryContext LoadTripEntryContext()
{
    return {LoadEntryVehicleContext()};
}

void SetTripFollowUpPresenter(TripFollowUpPresenter presenter)
{
    // The new presenter serves every later follow-up question.
    followUpPresenter() = std::move(presenter);
}

// Order: an earlier day goes first. On the same day, a new trip without a start reading goes
// after, and otherwise the lower start reading goes first. Only equal start readings ask the user,
// and "Ja" places the new trip before.
bool TripGoesBefore(const TripRecord& newRecord, std::string_view existing)
{
    const TripRecord other = TripRecord::decode(existing);
    if (other.date.day != newRecord.date.day)
        return other.date.day > newRecord.date.day;
    if (newRecord.beginReading == -1)
        return false;
    const std::int64_t mine = storedTenths(newRecord.beginReading, newRecord.decimals);
    const std::int64_t theirs = storedTenths(other.beginReading, other.decimals);
    if (theirs != mine)
        return theirs > mine;
    return ShowMessage(SameStartReadingQuestion(), kButtonsYesNo, kIconQuestion) == kAnswerYes;
}

std::optional<std::string> PreviousTripEndReading(const fs::path& vehicleFolder, const DateRecord& date)
{
    const auto fromRecord = [](const TripRecord& r) -> std::optional<std::string> {
        // A zero or missing end reading gives nothing, and the search ends there instead of
        // looking further back.
        if (r.endReading <= 0)
            return std::nullopt;
        return r.decimals == 1 ? tenthsText(r.endReading, true) : std::to_string(r.endReading);
    };
    const int year = ExpandYear(date.year);
    RecordList month = ReadAllRecords(MonthFilePath(vehicleFolder, "KMR", date.month, year), kTripLength);
    // Taken from the end, so the result is the last stored trip on or before the day.
    for (auto it = month.records.rbegin(); it != month.records.rend(); ++it) {
        TripRecord r = TripRecord::decode(*it);
        if (r.date.day <= date.day)
            return fromRecord(r);
    }
    // Only one month back is tried, and only its last trip.
    DateRecord before{1, date.month, static_cast<std::int16_t>(year)};
    PreviousMonth(before);
    RecordList previous = ReadAllRecords(MonthFilePath(vehicleFolder, "KMR", before.month, before.year), kTripLength);
    if (!previous.records.empty())
        return fromRecord(TripRecord::decode(previous.records.back()));
    return std::nullopt;
}

std::optional<std::string> PreviousTripEndReading(const TripEntryContext& context, std::string_view dateText)
{
    const EntryDateSettings& s = context.dates;
    if (!IsValidDateText(dateText, s.separator, s.dateFormat))
        return std::nullopt;
    std::optional<DateRecord> date = ParseDateText(dateText, s.separator, false, s.dateFormat);
    return date ? PreviousTripEndReading(context.vehicleFolder, *date) : std::nullopt;
}

bool CommutingOffered(const TripEntryContext& context, std::string_view dateText, bool current)
{
    const EntryDateSettings& s = context.dates;
    if (!IsValidDateText(dateText, s.separator, s.dateFormat))
        return current;
    std::optional<DateRecord> date = ParseDateText(dateText, s.separator, false, s.dateFormat);
    // Commuting is offered for years from 2002. Unreadable date text keeps the current choice.
    return date ? ExpandYear(date->year) >= 2002 : current;
}

DistanceCompletion CompleteFromReadings(std::string_view beginText, std::string_view endText, bool beginFromDistance)
{
    DistanceCompletion c;
    c.beginFromDistance = beginFromDistance;
    c.field = TripField::Totaal;
    // Example: "1200" and "1250,5" give 50.5, shown as "50.5". A difference of 0 or less leaves
    // the text empty.
    const double difference = typedNumber(endText) - typedNumber(beginText);
    if (difference > 0.0)
        c.text = oneDecimal(difference);
    return c;
}

DistanceCompletion CompleteFromDistance(std::string_view beginText, std::string_view endText,
                                        std::string_view distanceText, bool beginFromDistance)
{
    DistanceCompletion c;
    c.beginFromDistance = beginFromDistance;
    const double begin = typedNumber(beginText);
    const double end = typedNumber(endText);
    const double distance = typedNumber(distanceText);
    // A typed start reading that did not come from the distance gives the end reading. Otherwise a
    // typed end, or a start already derived, gives the start: end 1300 with distance 50 gives
    // "1250.0", and beginFromDistance stays true so later distance changes keep recomputing the
    // start.
    if (begin > 0.0 && !beginFromDistance) {
        c.field = TripField::Eindstand;
        c.text = oneDecimal(begin + distance);
    } else if (end > 0.0 || beginFromDistance) {
        c.beginFromDistance = true;
        c.field = TripField::Beginstand;
        c.text = oneDecimal(end - distance);
    }
    return c;
}

DistanceCompletion CompleteOnBeginLeft(std::string_view beginText, std::string_view endText,
                                       std::string_view distanceText)
{
    DistanceCompletion c;
    const double distance = typedNumber(distanceText);
    // Works only with a start, no end and a positive distance; `!(distance > 0.0)` also refuses
    // NaN.
    if (TrimmedView(beginText).empty() || !TrimmedView(endText).empty() || !(distance > 0.0))
        return c;
    const double end = typedNumber(beginText) + distance;
    c.field = TripField::Eindstand;
    // A whole result drops the decimal: 1200 plus 50 gives "1250", 1200 plus 50.5 gives "1250.5".
    c.text = end == static_cast<double>(static_cast<std::int64_t>(end)) ? FormatFixed(static_cast<float>(end), 0)
                                                                          : oneDecimal(end);
    return c;
}

// --- The closing trip log -------------------------------------------------------------------

namespace {

// How far the trips before and after a new trip are looked for.
constexpr int kChainSearchMonths = 12;

struct ChainNeighbours {
    std::optional<std::int64_t> previousEnd;
    std::optional<std::int64_t> nextBegin;
};

bool sameRecordFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    // `equivalent` also matches two spellings of one file. An error there counts as different
    // files.
    return a == b || fs::equivalent(a, b, ec);
}

// The trips with readings on either side of where `record` will stand (by
// date, then start reading as the insertion places it), leaving out the
// trip being changed.
ChainNeighbours chainNeighbours(const fs::path& vehicleFolder, const TripRecord& record, const TripEntryMode& mode)
{
    ChainNeighbours n;
    const std::int64_t mine = storedTenths(record.beginReading, record.decimals);
    auto readingsOf = [&mode](const std::vector<std::string>& records, std::size_t i,
                              bool own) -> std::optional<std::pair<TripRecord, ChainReadings>> {
        // recordIndex is 1-based; the changed trip is skipped only in its own file.
        if (own && mode.recordIndex >= 1 && i + 1 == static_cast<std::size_t>(mode.recordIndex))
            return std::nullopt;
        const TripRecord r = TripRecord::decode(records[i]);
        const std::optional<ChainReadings> readings = TripChainReadings(r.decimals, r.beginReading, r.endReading);
        // Trips without usable readings are passed over.
        if (!readings)
            return std::nullopt;
        return std::make_pair(r, *readings);
    };
    // A month's trips, and whether they are the file of the trip being changed.
    const auto tripsOf = [&](const DateRecord& month) {
        const fs::path file = MonthFilePath(vehicleFolder, "KMR", month.month, month.year);
        return std::make_pair(ReadAllRecords(file, kTripLength).records,
                              mode.modify && sameRecordFile(file, mode.file));
    };
    const DateRecord date{1, record.date.month, ExpandYear(record.date.year)};
    const auto [month, own] = tripsOf(date);
    for (std::size_t i = 0; i < month.size(); ++i) {
        const auto trip = readingsOf(month, i, own);
        if (!trip)
            continue;
        // A trip on the same day with an equal or lower start counts as before. The last trip
        // before and the first trip after win.
        const bool before = trip->first.date.day < record.date.day ||
                            (trip->first.date.day == record.date.day && trip->second.begin <= mine);
        if (before)
            n.previousEnd = trip->second.end;
        else if (!n.nextBegin)
            n.nextBegin = trip->second.begin;
    }
    DateRecord back = date;
    // Stops at the first earlier month with a usable trip and takes the last such trip in it,
    // searching at most twelve months back.
    for (int k = 0; k < kChainSearchMonths && !n.previousEnd; ++k) {
        PreviousMonth(back);
        const auto [earlier, ownFile] = tripsOf(back);
        for (std::size_t i = earlier.size(); i-- > 0 && !n.previousEnd;)
            if (const auto trip = readingsOf(earlier, i, ownFile))
                n.previousEnd = trip->second.end;
    }
    DateRecord ahead = date;
    // Searches at most twelve months ahead and takes the first usable trip.
    for (int k = 0; k < kChainSearchMonths && !n.nextBegin; ++k) {
        NextMonth(ahead);
        const auto [later, ownFile] = tripsOf(ahead);
        for (std::size_t i = 0; i < later.size() && !n.nextBegin; ++i)
            if (const auto trip = readingsOf(later, i, ownFile))
                n.nextBegin = trip->second.begin;
    }
    return n;
}

// A changed trip that keeps its date and start reading was already where it
// is; asking again about it on every change would only be noise.
bool keepsItsPlace(const TripRecord& record, const TripEntryMode& mode)
{
    // New trips, and changes without a known record number, never keep their place.
    if (!mode.modify || mode.recordIndex < 1)
        return false;
    const RecordList stored = ReadAllRecords(mode.file, kTripLength);
    // A record number beyond the file's current length cannot be compared.
    if (static_cast<std::size_t>(mode.recordIndex) > stored.records.size())
        return false;
    const TripRecord old = TripRecord::decode(stored.records[static_cast<std::size_t>(mode.recordIndex) - 1]);
    // Years are expanded, so a two-digit and a four-digit year of the same date match.
    return ExpandYear(old.date.year) == ExpandYear(record.date.year) && old.date.month == record.date.month &&
           old.date.day == record.date.day &&
           storedTenths(old.beginReading, old.decimals) == storedTenths(record.beginReading, record.decimals);
}

}  // namespace

std::optional<std::string> TripChainQuestion(const fs::path& vehicleFolder, const TripRecord& record,
                                             const TripEntryMode& mode)
{
    // A trip without a start reading is never questioned.
    if (record.beginReading < 0 || keepsItsPlace(record, mode))
        return std::nullopt;
    const std::int64_t begin = storedTenths(record.beginReading, record.decimals);
    const ChainNeighbours n = chainNeighbours(vehicleFolder, record, mode);
    const std::string start = ChainReadingText(begin);
    // FitTripChain picks the case; each case except Fits becomes a "Toch opslaan?" question naming
    // the reading it clashes with.
    switch (FitTripChain(n.previousEnd, begin, n.nextBegin)) {
    case TripChainFit::BelowPrevious:
        return "De beginstand " + start + " ligt onder de eindstand van de vorige rit (" +
               ChainReadingText(*n.previousEnd) + "). Toch opslaan?";
    case TripChainFit::AboveNext:
        return "De beginstand " + start + " ligt boven de beginstand van de volgende rit (" +
               ChainReadingText(*n.nextBegin) + "). Toch opslaan?";
    case TripChainFit::Break:
        return "De beginstand " + start + " sluit niet aan op de eindstand van de vorige rit (" +
               ChainReadingText(*n.previousEnd) + "). Toch opslaan?";
    case TripChainFit::Fits:
        break;
    }
    return std::nullopt;
}

// --- Saving ------------------------------------------------------------------------------------

std::optional<CheckedTripEntry> CheckTripEntry(const TripEntryInput& input, const TripEntryMode& mode,
                                               const TripEntryContext& context, TripEntryOutcome& out)
{
    const EntryDateSettings& ds = context.dates;

    // An empty date becomes today, and the new text is written back to the window.
    const std::string dateText = EntryDateTextOrToday(input.dateText, ds);
    if (dateText != input.dateText)
        out.dateText = dateText;

    // 1. The date checks.
    EntryDateCheckResult dateCheck = RunEntryDateChecks(dateText, ds, EntryWindowKind::Trip, mode.modify);
    if (!dateCheck.accepted()) {
        out.focus = TripField::Datum;
        // The date check decides whether the window clears the date field.
        out.clearDate = dateCheck.clearField();
        return std::nullopt;
    }
    const DateRecord date = dateCheck.date;

    // 2.-4. The three distance figures, each with its own message.
    struct Figure {
        TripField field;
        // `typed` and `writtenBack` refer into the input and the outcome, so normalized text goes
        // straight back to the window.
        const std::string& typed;
        std::optional<std::string>& writtenBack;
        TypedReading value;
    };
    Figure figures[3] = {{TripField::Beginstand, input.beginText, out.beginText, {}},
                         {TripField::Eindstand, input.endText, out.endText, {}},
                         {TripField::Totaal, input.distanceText, out.distanceText, {}}};
    for (Figure& f : figures) {
        const std::string text = NormalizeDecimalComma(f.typed);
        // Written back only when it changed, for example "12,5" becomes "12.5".
        if (text != f.typed)
            f.writtenBack = text;
        f.value = readTyped(text);
        // Checked in the order start, end, distance; the first bad field is refused with its own
        // message.
        if (!f.value.valid)
            return RefusedEntry(out, invalidMessageOf(f.field), f.field);
        if (f.value.tooManyDecimals)
            return RefusedEntry(out, TooManyDecimalsMessage(f.field), f.field);
    }
    const std::int64_t begin = figures[0].value.tenths;
    const std::int64_t end = figures[1].value.tenths;
    const std::int64_t distance = figures[2].value.tenths;
    // One point in any of the three stores them all in tenths, unless all three turn out whole.
    const bool tenths = figures[0].value.hasPoint || figures[1].value.hasPoint || figures[2].value.hasPoint;
    // 8. and 11. The readings, in tenths when any was typed with a point,
    // whole units when all three turn out whole; what is stored must fit.
    TripRecord record;
    if (tenths) {
        TripRecord probe;
        // A failed probe means some value is above kLargestStored even in tenths, so the loop
        // always finds a figure to refuse.
        if (!storeReadings(probe, begin, end, distance)) {
            for (Figure& f : figures)
                if (f.value.tenths > kLargestStored)
                    return RefusedEntry(out, invalidMessageOf(f.field), f.field);
        }
        // Cannot fail here, because the probe above passed or the entry was refused.
        storeReadings(record, begin, end, distance);
    } else {
        // Without points every value is whole, so tenths/10 is the typed number: "2147483648" is
        // refused.
        for (Figure& f : figures)
            if (f.value.tenths / 10 > kLargestStored)
                return RefusedEntry(out, invalidMessageOf(f.field), f.field);
        // -1 for a blank stays -1.
        const auto whole = [](std::int64_t t) { return static_cast<std::int32_t>(t == -1 ? -1 : t / 10); };
        record.decimals = 0;
        record.beginReading = whole(begin);
        record.endReading = whole(end);
        record.distance = whole(distance);
    }

    // A trip cannot end below where it started.
    if (begin != -1 && end != -1 && end < begin)
        return RefusedEntry(out, EndBeforeBeginMessage(), TripField::Eindstand);

    // Text that a record field or list file cannot hold is refused before anything is written.
    const std::pair<TripField, const std::string*> texts[] = {
        {TripField::Remarks, &input.remarkText}, {TripField::Van, &input.fromText},
        {TripField::Naar, &input.toText},        {TripField::Route, &input.routeText},
        {TripField::Adres, &input.addressText}};
    // Checked in the order remark, from, to, route, address; the first refusal ends the check.
    for (const auto& [field, text] : texts)
        if (const std::optional<std::string> refusal = UnstorableTextRefusal(textFieldCaption(field), *text))
            return RefusedEntry(out, *refusal, field);
    if (input.updateLists) {
        // Only the from and to places become section names in the list files, so only they get
        // this check when the lists are updated.
        for (const auto& [field, text] : {texts[1], texts[2]})
            if (!IsStorableSectionName(*text))
                return RefusedEntry(out, UnstorablePlaceMessage(*text), field);
    }

    // 6.-7. Date, remark and kind.
    record.date = date;
    // A blank remark is stored as kUnknownRecordText.
    record.remark = orUnknownRecordText(input.remarkText);
    switch (input.kind) {
    // Business and commuting both set businessTravel to -1 and differ by tripKind (1 or 2).
    // LoadTripRecordForModify maps them back the same way.
    case TripKind::Business: record.businessTravel = -1; record.tripKind = 1; break;
    case TripKind::Private: record.businessTravel = 0; record.tripKind = 0; break;
    case TripKind::Commuting: record.businessTravel = -1; record.tripKind = 2; break;
    }

    // 9. The places.
    record.from = orUnknownRecordText(input.fromText);
    record.to = orUnknownRecordText(input.toText);
    record.route = orUnknownRecordText(input.routeText);
    record.address = orUnknownRecordText(input.addressText);

    // 10. The money.
    record.fixedAmount = input.money.fixedAmount;
    record.ratePerDistance = input.money.ratePerDistance;
    record.income = input.money.income;
    // No money at all is stored as fixed amount -1 with rate 0.
    if (record.fixedAmount == 0.0f && record.ratePerDistance == 0.0f)
        record.fixedAmount = -1.0f;
    // Income is cleared unless a positive amount or rate is stored.
    if (!(record.fixedAmount > 0.0f) && !(record.ratePerDistance > 0.0f))
        record.income = 0;
    // The end reading travels on in tenths, for the follow-up check.
    return CheckedTripEntry{std::move(record), date, std::move(dateText), end};
}

TripEntryOutcome SaveTripEntry(const TripEntryInput& input, const TripEntryMode& mode,
                               const TripEntryContext& context, const ShownReportPeriod& period)
{
    TripEntryOutcome out;
    std::optional<CheckedTripEntry> checked = CheckTripEntry(input, mode, context, out);
    // A refusal has already filled `out` with its message and focus.
    if (!checked)
        return out;
    const EntryDateSettings& ds = context.dates;
    const TripRecord& record = checked->record;
    const DateRecord& date = checked->date;
    const std::string& dateText = checked->dateText;
    const std::int64_t end = checked->endTenths;
    // Encoded once and used by every store path below.
    const std::string bytes = record.encode();

    // A trip that does not continue the readings of the trips around it is
    // stored only when the user says so; "Nee" leaves the window open.
    if (const std::optional<std::string> question = TripChainQuestion(context.vehicleFolder, record, mode)) {
        // Any answer but "Ja" leaves the window open on the start reading, with nothing written.
        if (AskKeepingInput(*question, kButtonsYesNo, kIconQuestion) != kAnswerYes) {
            out.focus = TripField::Beginstand;
            return out;
        }
    }

    // 12. Store: in place (with the follow-up), moved, or inserted.
    const fs::path target = MonthFilePath(context.vehicleFolder, "KMR", date.month, ExpandYear(date.year));
    auto goesBefore = [&record](std::string_view existing) { return TripGoesBefore(record, existing); };
    RecordFileResult stored;
    fs::path written = target;
    // The same date text keeps the trip in its file. A changed date moves it, and a new trip is
    // inserted in order.
    if (mode.modify && dateText == mode.originalDateText) {
        written = mode.file;
        const std::int64_t newEnd = storedTenths(record.endReading, record.decimals);
        bool follow = false;
        // The follow-up question is asked only when both the old and the new end reading are
        // known, they differ, and NoAutoModifyMsg is not "yes".
        if (end != -1 && mode.oldEndTenths != -1 && newEnd != mode.oldEndTenths &&
            GetRegistryOdavoSetting("NoAutoModifyMsg") != "yes") {
            const FollowUpAnswer answer = askFollowUp();
            // The setting is written only when the answer changes it.
            const char* remembered = answer.neverAgain ? "yes" : "no";
            if (GetRegistryOdavoSetting("NoAutoModifyMsg") != remembered)
                SaveRegistryOdavoSetting("NoAutoModifyMsg", remembered);
            follow = answer.apply;
        }
        // The month and the months after it are read and rewritten under one
        // hold of the vehicle's lock, so no other writer comes in between.
        VehicleLock lock(VehicleLock::FolderFor(mode.file));
        if (!lock) {
            stored = {false, lock.failure(), 0};
        } else {
            // The file is read only for the follow-up; without it `own` stays empty, `number`
            // becomes 0 and the plain WriteRecord path runs.
            std::optional<std::string> own = follow ? ReadFileBytes(mode.file, kMaxRecordFileSize) : std::nullopt;
            const std::size_t len = TripRecord::kLength;
            // Where the trip is now: another program may have added or
            // removed trips before it since the window loaded it.
            const std::int32_t number =
                own && own->size() % len == 0 ? FindLoadedRecord(*own, kTripLength, mode.loaded()) : 0;
            // The trip is gone from a well-formed file, so it was changed elsewhere. That path
            // reports it itself and is marked changedElsewhere, which prevents a second message
            // below.
            if (own && own->size() % len == 0 && number == 0 && !mode.loadedBytes.empty()) {
                stored = {false, TellRecordChangedElsewhere(mode.file), 0, true};
            } else if (number > 0) {
                std::string old = *own;
                own->replace(static_cast<std::size_t>(number - 1) * len, len, bytes);
                // The year may still be short here; planFollowUp expands it.
                const DateRecord month{1, date.month, date.year};
                FollowUpPlan plan = planFollowUp(context.vehicleFolder, mode.file, std::move(*own), std::move(old),
                                                 number, month, mode.oldEndTenths, newEnd);
                // An overflow refuses the whole save before anything is written, with focus on the
                // end reading.
                if (plan.overflowAt)
                    return RefuseEntry(out, FollowUpOverflowMessage(*plan.overflowAt, ds.separator, ds.dateFormat),
                                  TripField::Eindstand);
                // This default text is the error shown when a following file could not be read,
                // since no write is attempted then.
                std::string error = "een volgend ritbestand kan niet worden gelezen";
                int errorNumber = 0;
                // Only when every following file could be read are the planned files written, all
                // in one call.
                if (!plan.unreadable && WriteFilesAtomically(plan.files, &error, &errorNumber)) {
                    stored = {true, {}, number};
                    out.followingTripsShifted = plan.shifted;
                } else {
                    WriteLogEntry(kLogError, errorNumber,
                                  "KMR_ Fout bij doorvoeren van kilometerstanden: " + error + ".");
                    stored = {false, error, 0, false, errorNumber};
                }
            } else {
                // Without the follow-up (or with a file that the plain write
                // will report as damaged) only the trip itself is written.
                stored = WriteRecord(mode.file, kTripLength, mode.loaded(), bytes);
            }
        }
    } else if (mode.modify) {
        stored = MoveRecord(mode.file, mode.loaded(), target, kTripLength, bytes, goesBefore);
    } else {
        stored = InsertRecordInOrder(target, kTripLength, bytes, goesBefore);
    }
    // Failures already told to the user end here without a second message.
    if (!stored && stored.changedElsewhere) {
        out.storeFailed = true;
        return out;
    }
    if (!stored) {
        // Only the first paragraph is kept, with line breaks turned into spaces: "A\r\nB\r\n\r\nC"
        // gives "A B".
        std::string problem = stored.message.substr(0, stored.message.find("\r\n\r\n"));
        for (std::size_t at; (at = problem.find("\r\n")) != std::string::npos;)
            problem.replace(at, 2, " ");
        ShowMessage(TripStoreFailedMessage(problem, written.string(), stored.errorNumber), kButtonsOk,
                    kIconInformation);
        out.storeFailed = true;
        return out;
    }

    out.saved = true;
    // Decoding the stored bytes gives the record exactly as written.
    out.record = TripRecord::decode(bytes);
    out.file = written;
    out.number = stored.number;

    // 5. The lists, once the trip is in.
    if (input.updateLists)
        UpdateTripLists(context.listFolder(), input.fromText, input.toText, input.routeText, input.addressText,
                        input.remarkText);

    if (!mode.modify)
        out.outsidePeriodNoticeShown = TellWhenOutsideShownPeriod(date, date, period);
    return out;
}

// --- Modify --------------------------------------------------------------------------------------

std::optional<TripEntryForm> LoadTripRecordForModify(const TripEntryContext& context, const fs::path& file,
                                                     std::int32_t recordIndex, std::string_view expected)
{
    // The month comes from the file name. Without one, RecordToChange gets an empty path and
    // record 0.
    std::optional<DateRecord> month = MonthOfFuelFile(file);
    const std::optional<RecordIdentity> loaded =
        month ? RecordToChange(file, kTripLength, recordIndex, expected) : RecordToChange({}, kTripLength, 0);
    if (!loaded)
        return std::nullopt;
    std::optional<TripEntryForm> form(std::in_place);
    form->record = TripRecord::decode(loaded->bytes);
    const TripRecord& r = form->record;
    // The day comes from the record, while the month and year come from the file.
    const DateRecord date{r.date.day, month->month, ShortYear(month->year)};
    TripEntryInput& in = form->input;
    in.dateText = DateRecordToDisplayText(date, context.dates.separator, context.dates.dateFormat);
    const std::string remark = Trimmed(r.remark);
    in.remarkText = remark == kUnknownRecordText ? std::string() : CapitalizeFirst(remark);
    // A businessTravel other than -1 means private. Otherwise tripKind 2 is commuting and any
    // other value is business.
    in.kind = r.businessTravel != -1 ? TripKind::Private
              : r.tripKind == 2      ? TripKind::Commuting
                                     : TripKind::Business;
    const bool tenths = r.decimals == 1;
    // With decimals 1, a stored 1234 shows as "123.4"; with decimals 0 it shows as "1234".
    const auto shown = [tenths](std::int32_t value) {
        return tenthsText(storedTenths(value, tenths ? 1 : 0), tenths);
    };
    if (r.beginReading != -1)
        in.beginText = shown(r.beginReading);
    if (r.endReading != -1)
        in.endText = shown(r.endReading);
    // The distance shows when it is all the trip has, and also beside a lone
    // start reading, where leaving it out would lose it on saving.
    if (r.endReading == -1 && r.distance > 0)
        in.distanceText = shown(r.distance);
    // With both readings present, the distance is recomputed from them: 12345 and 12000 in tenths
    // show as "34.5".
    if (r.beginReading != -1 && r.endReading != -1)
        in.distanceText = oneDecimal(static_cast<double>(storedTenths(r.endReading, r.decimals) -
                                                         storedTenths(r.beginReading, r.decimals)) /
                                     10.0);
    const auto place = [](const std::string& text) {
        const std::string t = Trimmed(text);
        return t == kUnknownRecordText ? std::string() : t;
    };
    in.fromText = place(r.from);
    in.toText = place(r.to);
    // A blank route shows as kStandardRoute, not as an empty field.
    in.routeText = Trimmed(r.route) == kUnknownRecordText ? std::string(kStandardRoute) : Trimmed(r.route);
    in.addressText = place(r.address);
    in.money = {r.fixedAmount, r.ratePerDistance, r.income};
    // The original date text decides in-place versus moving on save, and oldEndTenths drives the
    // follow-up question.
    form->mode.changeOf(file, *loaded);
    form->mode.originalDateText = in.dateText;
    form->mode.oldEndTenths = storedTenths(r.endReading, r.decimals);
    return form;
}

}  // namespace odavo
