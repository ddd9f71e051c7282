/*
 * Answers odometer questions for a vehicle by reading its monthly fuel or maintenance files: the
 * reading before a date, the reading after it, and whether a new reading fits between the two.
 * Each lookup reads the date's own month first, then steps month by month away from it, up to the
 * months to search, and reduces every record to an Entry. OdometerFits combines the backward and
 * forward lookups. The LeftOutRecord form passes over the record being edited, so its old value
 * cannot act as its own neighbour. The text-date forms parse the date with the locale separator
 * and take the month count from VerifyKmSetting.
 */
#include "store/odometer_lookup.h"

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/program_settings.h"
#include "foundation/regional.h"
#include "store/fuel_record.h"
#include "store/maintenance_record.h"
#include "store/record_file.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// The no-answer text. odometerFits parses it back and treats -1 as no previous reading.
constexpr const char* kNoReadingText = "-1";
// The fields the lookups use, whatever the kind of file.
struct Entry {
    int day = 0;
    float odometer = 0;
    // Maintenance entries always carry 0 here and in fuelKind.
    int fullTank = 0;
    int fuelKind = 0;
};

// What a kind code means for reading: whether its records are refuellings, and the record size
// passed to ReadAllRecords.
struct Kind {
    bool fuel = false;
    int recordLength = 0;
};

// The kind code is also the file extension. Any other code gives nullopt, so every lookup answers
// nothing.
std::optional<Kind> lookupKindOf(std::string_view kind)
{
    if (kind == "OVF")
        return Kind{true, static_cast<int>(FuelRecord::kLength)};
    if (kind == "OVO")
        return Kind{false, static_cast<int>(MaintenanceRecord::kLength)};
    return std::nullopt;
}

// The whole records of a month's file; nullopt when it does not exist or
// cannot be read.
std::optional<std::vector<Entry>> entriesOf(const fs::path& vehicleFolder, std::string_view extension,
                                            const Kind& kind, int month, int year,
                                            const LeftOutRecord* leftOut = nullptr)
{
    fs::path file = MonthFilePath(vehicleFolder, extension, month, year);
    std::error_code ec;
    // The error_code form does not throw, so a path that cannot be checked counts as no file.
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    RecordList list = ReadAllRecords(file, kind.recordLength);
    // A file that ReadAllRecords does not report as ok yields no entries at all, not a partial
    // list.
    if (!list.ok)
        return std::nullopt;
    // Record numbers start at 1, so a skip of 0 never matches. fs::equivalent matches the same
    // file even when its path is written differently, and an error reported there leaves skip at
    // 0.
    std::int32_t skip = 0;
    if (leftOut && fs::equivalent(leftOut->file, file, ec) && !ec)
        skip = leftOut->number;
    std::vector<Entry> entries;
    entries.reserve(list.records.size());
    std::int32_t number = 0;
    for (const std::string& bytes : list.records) {
        // Counting runs over every record read, so skip names a position in the file, not in the
        // returned list.
        if (++number == skip)
            continue;
        Entry e;
        if (kind.fuel) {
            FuelRecord r = FuelRecord::decode(bytes);
            // Only these four fields are kept; litres, amounts and texts are dropped.
            e = {r.day, r.odometer, r.fullTank, r.fuelKind};
        } else {
            MaintenanceRecord r = MaintenanceRecord::decode(bytes);
            e = {r.day, r.odometer, 0, 0};
        }
        entries.push_back(e);
    }
    return entries;
}

// A reading as the program writes a number in its shortest form: never in
// exponent notation.
std::string shortest(float value)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // If to_chars reports an error, the no-answer text is returned instead of a partial number.
    if (ec != std::errc())
        return kNoReadingText;
    // Fixed format without a precision gives the fewest digits that read back as the same float.
    // For example, 100000.0f gives "100000", where the general shortest form could give "1e+05".
    return std::string(buffer, end);
}

// What an earlier entry answers. Not final only for a refuelling of another
// fuel kind asked for its reading: an earlier month then looks further back,
// while in the date's own month it ends the search without an answer.
struct Answer {
    std::string text;
    bool final = true;
};

// Maintenance entries answer only KMSTAND, and always finally. For refuellings, DATE compares
// fuelKind exactly, so kAnyFuelKind works as a wildcard for KMSTAND only.
Answer answerFor(const Entry& e, std::int32_t number, int month, int year, const Kind& kind,
                 std::string_view what, int fuelKind)
{
    if (!kind.fuel)
        return {what == "KMSTAND" ? shortest(e.odometer) : kNoReadingText, true};
    if (what == "DATE") {
        if (e.fuelKind != fuelKind || e.fullTank != -1)
            return {kNoReadingText, true};
        // The year goes back to its stored short form for display. `number` is the 1-based
        // position in the month file, so the third record gives "<date text>#3".
        DateRecord date{static_cast<std::int16_t>(e.day), static_cast<std::int16_t>(month),
                        ShortYear(static_cast<std::int16_t>(year))};
        return {DateRecordToDisplayText(date) + "#" + std::to_string(number), true};
    }
    if (what == "KMSTAND") {
        if (e.fuelKind == fuelKind || fuelKind == kAnyFuelKind)
            return {shortest(e.odometer), true};
        return {kNoReadingText, false};
    }
    // For a refuelling, any other `what` ends the search with no reading.
    return {kNoReadingText, true};
}

DateRecord parseDisplayDate(std::string_view date)
{
    return DateStringToDateRecord(date, LocaleDateSeparator(), false);
}

// The lookups; `leftOut` (when given) is passed over, so only the reading
// lookups use it (the record numbers of "DATE" answers would shift).
std::string findPreviousEntry(const fs::path& vehicleFolder, const DateRecord& date, std::string_view kindCode,
                              std::string_view what, int fuelKind, int monthsToSearch, const LeftOutRecord* leftOut)
{
    std::optional<Kind> kind = lookupKindOf(kindCode);
    // An unknown kind or a month outside 1..12 answers before any file is opened. The day is not
    // checked: a day of 0 finds no earlier day in its own month and goes on to earlier months.
    if (!kind || date.month < 1 || date.month > 12)
        return kNoReadingText;
    int month = date.month;
    // The walk counts in expanded years, the form compared against kFirstDateYear below.
    int year = ExpandYear(date.year);

    // The date's own month: the last record of an earlier day decides.
    if (std::optional<std::vector<Entry>> own = entriesOf(vehicleFolder, kindCode, *kind, month, year, leftOut)) {
        // Walks backwards, so the last record of an earlier day wins. Example: for the 15th, with
        // records on days 3, 10 and 15, the day-10 record answers as number 2. A missing or
        // unreadable own month goes on to earlier months.
        for (std::size_t i = own->size(); i-- > 0;) {
            if ((*own)[i].day < date.day)
                return answerFor((*own)[i], static_cast<std::int32_t>(i + 1), month, year, *kind, what,
                                 fuelKind)
                    .text;
        }
    }

    // Earlier months: only their last record counts.
    for (int step = 0; step < std::max(1, monthsToSearch); ++step) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        // Stops before reading months earlier than the first supported year.
        if (year < kFirstDateYear)
            return kNoReadingText;
        std::optional<std::vector<Entry>> entries = entriesOf(vehicleFolder, kindCode, *kind, month, year, leftOut);
        // A missing, unreadable or empty month is skipped but still uses up one of the months to
        // search.
        if (!entries || entries->empty())
            continue;
        // Only the month's last record is asked; its number equals the list size.
        Answer answer = answerFor(entries->back(), static_cast<std::int32_t>(entries->size()), month, year,
                                  *kind, what, fuelKind);
        // A non-final answer moves on to the next older month instead of returning.
        if (answer.final)
            return answer.text;
    }
    return kNoReadingText;
}

std::int32_t findNextOdometer(const fs::path& vehicleFolder, const DateRecord& date, std::string_view kindCode,
                              int monthsToSearch, const LeftOutRecord* leftOut)
{
    std::optional<Kind> kind = lookupKindOf(kindCode);
    if (!kind || date.month < 1 || date.month > 12)
        return -1;
    // Rounds half to even: 12345.5 gives 12346 and 12344.5 gives 12344. A value that cannot become
    // an int32 answers -1.
    auto whole = [](float odometer) { return RoundHalfEven<std::int32_t>(odometer).value_or(-1); };
    int month = date.month;
    int year = ExpandYear(date.year);

    if (std::optional<std::vector<Entry>> own = entriesOf(vehicleFolder, kindCode, *kind, month, year, leftOut)) {
        // Scans from the start, so the first record of a later day answers; records of the same
        // day are passed over.
        for (const Entry& e : *own)
            if (e.day > date.day)
                return whole(e.odometer);
    }
    // Unlike the backward walk, this answers with the first record of the first non-empty later
    // month, whatever its fuel kind. Missing, unreadable and empty months still count as searched.
    for (int step = 0; step < std::max(1, monthsToSearch); ++step) {
        if (++month > 12) {
            month = 1;
            ++year;
        }
        // Stops past the last supported year.
        if (year > kLastDateYear)
            return -1;
        std::optional<std::vector<Entry>> entries = entriesOf(vehicleFolder, kindCode, *kind, month, year, leftOut);
        if (entries && !entries->empty())
            return whole(entries->front().odometer);
    }
    return -1;
}

bool odometerFits(const fs::path& vehicleFolder, const DateRecord& date, double reading, std::string_view kind,
                  int monthsToSearch, const LeftOutRecord* leftOut)
{
    // Asking for any fuel kind makes every refuelling's reading count and always gives a final
    // answer.
    std::string previous = findPreviousEntry(vehicleFolder, date, kind, "KMSTAND", kAnyFuelKind, monthsToSearch, leftOut);
    // A "-1" text or one that does not parse as a number means there is no previous reading. Equal
    // readings fit: with a previous reading of 12000, a reading of 12000 passes and 11999 fails.
    if (std::optional<double> value = ReadNumberAsDouble(previous); value && *value != -1 && reading < *value)
        return false;
    std::int32_t next = findNextOdometer(vehicleFolder, date, kind, monthsToSearch, leftOut);
    // The next reading is compared after rounding to whole units, so 12000.4 against a next
    // reading of 12000 fails.
    if (next != -1 && next < reading)
        return false;
    return true;
}

} // namespace

std::string FindPreviousEntry(const fs::path& vehicleFolder, const DateRecord& date, std::string_view kindCode,
                              std::string_view what, int fuelKind, int monthsToSearch)
{
    // Without a LeftOutRecord no record is skipped, so DATE record numbers match the file.
    return findPreviousEntry(vehicleFolder, date, kindCode, what, fuelKind, monthsToSearch, nullptr);
}

std::string FindPreviousEntry(const fs::path& vehicleFolder, std::string_view date, std::string_view kind,
                              std::string_view what, int fuelKind)
{
    return FindPreviousEntry(vehicleFolder, parseDisplayDate(date), kind, what, fuelKind, VerifyKmSetting());
}

std::int32_t FindNextOdometer(const fs::path& vehicleFolder, const DateRecord& date, std::string_view kindCode,
                              int monthsToSearch)
{
    return findNextOdometer(vehicleFolder, date, kindCode, monthsToSearch, nullptr);
}

std::int32_t FindNextOdometer(const fs::path& vehicleFolder, std::string_view date, std::string_view kind,
                              std::string_view what)
{
    // Only KMSTAND has a next-reading form; any other `what` gives -1 without reading any file.
    if (what != "KMSTAND")
        return -1;
    return FindNextOdometer(vehicleFolder, parseDisplayDate(date), kind, VerifyKmSetting());
}

bool OdometerFits(const fs::path& vehicleFolder, const DateRecord& date, double reading, std::string_view kind,
                  int monthsToSearch)
{
    return odometerFits(vehicleFolder, date, reading, kind, monthsToSearch, nullptr);
}

bool OdometerFits(const fs::path& vehicleFolder, const DateRecord& date, double reading, std::string_view kind,
                  int monthsToSearch, const LeftOutRecord& leftOut)
{
    // The reference becomes the pointer that entriesOf compares against each month file it reads.
    return odometerFits(vehicleFolder, date, reading, kind, monthsToSearch, &leftOut);
}

bool OdometerFits(const fs::path& vehicleFolder, std::string_view date, double reading, std::string_view kind)
{
    return OdometerFits(vehicleFolder, parseDisplayDate(date), reading, kind, VerifyKmSetting());
}

} // namespace odavo
