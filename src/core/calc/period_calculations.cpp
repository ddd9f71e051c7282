/*
 * Computes a vehicle's figures over a period of dates from its record files: sums of fuel,
 * maintenance, other, periodic, depreciation and interest costs, odometer readings and distances,
 * full-tank searches and consumption, and trip distances and money. Monthly files come from a
 * VehicleRecords by month and year and are walked through a continuous month index, so a period
 * across a year end is one loop. Files that cover spans of dates are shared out over the period by
 * day or by calendar month through SpanShare. Most figures taking a VehicleRecords also have a
 * form taking a CalcVehicle, which reads fresh records for that one call. TripDistanceWalk gathers
 * trip distances per calendar year: construct it, feed it each month's trips in ascending order,
 * then call finish.
 */
#include "calc/period_calculations.h"

#include "calc/private_use.h"
#include "foundation/numbers.h"
#include "store/record_codec.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace odavo {

namespace {

// Months counted continuously, so a walk over a year end is a plain loop.
int monthIndex(const DateRecord& date)
{
    // For example 15 March 2005 gives 2005 * 12 + 2 = 24062, and monthOf and yearOf turn 24062
    // back into month 3 and year 2005.
    return date.year * 12 + (date.month - 1);
}
// The month from 1 to 12 of an index made by monthIndex.
int monthOf(int index)
{
    return index % 12 + 1;
}
int yearOf(int index)
{
    return index / 12;
}

// These overloads let walkPeriod and the trip walks read the day of any record kind; a trip keeps
// its day inside a full date.
int dayOf(const FuelFigures& r)
{
    return r.day;
}
int dayOf(const MaintenanceFigures& r)
{
    return r.day;
}
int dayOf(const OtherCostFigures& r)
{
    return r.day;
}
int dayOf(const TripFigures& r)
{
    return r.date.day;
}

// The failure text for a file that could not be read; it names the file.
std::string unreadableFileMessage(const std::filesystem::path& file)
{
    return "Het bestand " + file.string() + " kon niet worden gelezen.";
}

// The failure text for a file whose dates cannot be used, such as a periodic cost with an unusable
// span.
std::string damagedFileMessage(const std::filesystem::path& file)
{
    return "Het bestand " + file.string() + " bevat een ongeldige datum.";
}

// Any number of decimals other than 1 is taken as 2: the value is scaled by 10 or 100, rounded
// with RoundHalfEvenValue and scaled back, then narrowed to float.
float roundToDecimals(double value, int decimals)
{
    double scale = decimals == 1 ? 10.0 : 100.0;
    return static_cast<float>(RoundHalfEvenValue(value * scale) / scale);
}

// Odometer readings are stored as floats but used as whole numbers.
std::int32_t wholeReading(float value)
{
    // When RoundHalfEven gives no value for the reading, it counts as 0.
    return RoundHalfEven<std::int32_t>(value).value_or(0);
}

// A period with both years expanded, and its months as indexes; nothing
// when it ends before it begins.
struct MonthSpan {
    // Both dates with expanded years, as walkPeriod and the odometer searches need them.
    DateRecord begin, end;
    // The monthIndex of begin and of end.
    int first = 0, last = 0;
};
// Both years are expanded before comparing, so a two-digit year and its four-digit form order the
// same way.
std::optional<MonthSpan> monthSpanOf(DateRecord begin, DateRecord end)
{
    begin = Expanded(begin);
    end = Expanded(end);
    if (CompareDates(begin, end) > 0)
        return std::nullopt;
    return MonthSpan{begin, end, monthIndex(begin), monthIndex(end)};
}

// Visits the records of the period in file order, month by month. Returns the
// failure text of a file that could not be read, or nothing.
template <typename Load, typename Visit>
std::optional<std::string> walkPeriod(DateRecord begin, DateRecord end, Load load, Visit visit)
{
    // Expects expanded dates, as sumOverPeriod passes from monthSpanOf. Only the first month is
    // cut by begin.day and only the last by end.day; when both are the same month both cuts apply,
    // and every month between is taken whole.
    const int first = monthIndex(begin), last = monthIndex(end);
    for (int n = first; n <= last; ++n) {
        // load hands back a file it keeps; the reference is read only within this step.
        const auto& file = load(monthOf(n), yearOf(n));
        // The walk stops at the first unreadable month; records visited before it have been passed
        // to visit, and callers then drop what they gathered.
        if (file.failed)
            return unreadableFileMessage(file.file);
        for (const auto& record : file.records) {
            const int day = dayOf(record);
            if (n == first && day < begin.day)
                continue;
            if (n == last && day > end.day)
                continue;
            visit(record);
        }
    }
    return std::nullopt;
}

// The sum over the records of begin..end (an empty period sums to 0) of
// what `amountOf(record)` gives; records it gives nothing for are left out.
// `load(month, year)` gives a month's file; an unreadable one makes the
// failure.
template <typename Load, typename Amount>
CalcResult<float> sumOverPeriod(DateRecord begin, DateRecord end, Load load, Amount amountOf)
{
    // A period that ends before it begins returns the default result.
    const std::optional<MonthSpan> span = monthSpanOf(begin, end);
    if (!span)
        return {};
    float sum = 0.0f;
    // The sum is added in file order, month after month; a failure drops the partial sum.
    auto failure = walkPeriod(span->begin, span->end, load, [&](const auto& record) {
        if (const std::optional<float> amount = amountOf(record))
            sum += *amount;
    });
    if (failure)
        return CalcResult<float>::failure(*failure);
    return {sum};
}

// A figure over records read for this one call: `figure` is the form over
// a VehicleRecords.
template <typename Result, typename... Params, typename... Args>
Result onFreshRecords(const CalcVehicle& vehicle, Result (*figure)(VehicleRecords&, Params...), Args&&... args)
{
    // The VehicleRecords lives only for this call, so nothing read here is kept. Deducing Result
    // and Params from the pointer picks, out of the overloads of one name, the one whose first
    // parameter is a VehicleRecords.
    VehicleRecords records(vehicle);
    return figure(records, std::forward<Args>(args)...);
}

// Costs mark business as 1; every other value counts as private. An unknown scope takes nothing.
bool costInScope(std::int16_t business, std::int16_t scope)
{
    switch (scope) {
    case kScopeAll: return true;
    case kScopeBusiness: return business == 1;
    case kScopePrivate: return business != 1;
    default: return false;
    }
}

// Trips mark business as -1 and private as 0, unlike costs; a trip with any other value counts
// only in kScopeAll.
bool tripInScope(std::int16_t businessTravel, std::int16_t scope)
{
    switch (scope) {
    case kScopeAll: return true;
    case kScopeBusiness: return businessTravel == -1;
    case kScopePrivate: return businessTravel == 0;
    default: return false;
    }
}

// Only refuellings of the given fuel kind are summed; field picks the figure of each record, such
// as its amount or its litres.
template <typename Field>
CalcResult<float> fuelSum(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t fuelKind,
                          Field field)
{
    return sumOverPeriod(
        begin, end, [&](int m, int y) -> const auto& { return records.fuel(m, y); },
        [&](const FuelFigures& r) { return r.fuelKind == fuelKind ? std::optional<float>(field(r)) : std::nullopt; });
}

// The reference to record `index` (from 0) of the fuel file of month `n`.
FuelRecordRef fuelRefAt(const FuelFigures& r, int n, std::size_t index)
{
    // The day comes from the record and the month and year from the index; the number counts from
    // 1, so index 0 becomes number 1.
    return FuelRecordRef{DateRecord{r.day, static_cast<std::int16_t>(monthOf(n)), static_cast<std::int16_t>(yearOf(n))},
                         static_cast<std::int32_t>(index + 1)};
}

// The last refuelling before `date`: in its own month, else the last one of
// the nearest earlier month within the vehicle's look-back. Nothing when
// there is none or a file on the way cannot be read.
struct FuelRecordAt {
    // Points into a file held by the VehicleRecords it was found in.
    const FuelFigures* record = nullptr;
    int n = 0;               // its month (see monthIndex)
    std::size_t index = 0;   // its number in the file, from 0
};
std::optional<FuelRecordAt> lastFuelRecordBefore(VehicleRecords& records, DateRecord date)
{
    date = Expanded(date);
    // A month outside 1..12 has no file to read, so there is nothing to find.
    if (date.month < 1 || date.month > 12)
        return std::nullopt;
    int n = monthIndex(date);
    const auto& own = records.fuel(date.month, date.year);
    if (own.failed)
        return std::nullopt;
    // The file is searched from its end for a day strictly before the date; a refuelling on the
    // date itself does not count. The i-- > 0 form also handles an empty file.
    for (std::size_t i = own.records.size(); i-- > 0;)
        if (own.records[i].day < date.day)
            return FuelRecordAt{&own.records[i], n, i};
    // With no match in the date's own month, the walk steps back one month at a time, at most
    // lookBackMonths times; with a look-back of 2 from March 2005 it reads February and January
    // 2005 only.
    for (int step = 0; step < records.vehicle().lookBackMonths(); ++step) {
        --n;
        // Years before 1980 are never read.
        if (yearOf(n) < 1980)
            return std::nullopt;
        const auto& file = records.fuel(monthOf(n), yearOf(n));
        if (file.failed)
            return std::nullopt;
        // The first earlier month with any refuelling gives its last record whatever its day;
        // empty months keep the walk going.
        if (!file.records.empty())
            return FuelRecordAt{&file.records.back(), n, file.records.size() - 1};
    }
    return std::nullopt;
}

// Null for a reference whose month is outside 1..12; otherwise the file of that month, which may
// be one that failed to load.
const LoadedRecords<FuelFigures>* fuelFileOf(VehicleRecords& records, const FuelRecordRef& ref)
{
    const DateRecord date = Expanded(ref.date);
    if (date.month < 1 || date.month > 12)
        return nullptr;
    return &records.fuel(date.month, date.year);
}

// The distance of one trip: from its readings, else as given.
float distanceOfTrip(const TripFigures& t)
{
    float d = 0.0f;
    // Readings are used when the end reading is positive and the begin reading not negative;
    // readings that run backwards give 0, and without readings only a positive distance counts.
    if (t.endReading <= 0 || t.beginReading < 0)
        d = t.distance > 0 ? static_cast<float>(t.distance) : 0.0f;
    else
        d = t.endReading > t.beginReading ? static_cast<float>(t.endReading - t.beginReading) : 0.0f;
    // A trip with one decimal stores tenths: readings 12300 and 12345 give 45, so 4.5.
    if (t.decimals == 1)
        d /= 10.0f;
    return d;
}

// The money of one trip: its fixed amount, else its distance at its rate;
// nothing without either.
std::optional<float> moneyOfTrip(const TripFigures& t)
{
    // A fixed amount wins over any distance and rate.
    if (t.fixedAmount > 0.0f)
        return t.fixedAmount;
    // The negated test also turns away a rate that is not a number.
    if (!(t.ratePerDistance > 0.0f))
        return std::nullopt;
    // The scale is 10 to the power of decimals, for at most nine decimals; a distance of 125 with
    // one decimal at a rate of 0.2 gives 12.5 * 0.2 = 2.5.
    float scale = 1.0f;
    for (int i = 0; i < t.decimals && i < 9; ++i)
        scale *= 10.0f;
    // When either reading is not given, a positive distance field is used instead.
    if ((t.endReading == -1 || t.beginReading == -1) && t.distance > 0)
        return static_cast<float>(t.distance) / scale * t.ratePerDistance;
    // A reading of -1 means "not given"; it never takes part in a difference.
    if (t.beginReading >= 0 && t.beginReading < t.endReading)
        return static_cast<float>(t.endReading - t.beginReading) / scale * t.ratePerDistance;
    // Nothing when neither the distance field nor the readings give a positive distance.
    return std::nullopt;
}

// The places of a trip's parts; kTripPartNone, of a scope the trip log does not know, stays 0.
enum : std::size_t {
    kTripPartAll,
    kTripPartBusiness,
    kTripPartPrivate,
    kTripPartCommuting,
    kTripPartPrivateCommuting,
    kTripPartNone,
    // Sizes TripParts; the slot of kTripPartNone is never written, so an unknown scope reads 0 and
    // needs no test of its own.
    kTripPartCount
};
using TripParts = std::array<float, kTripPartCount>;

// The part of one trip in the distance of each scope, where
// tripPartOfScope puts it. A commuting trip from 2002 on splits: only the
// part beyond the first 30 units, or a whole trip under 10, may count partly
// as private. A part the trip does not have is 0, which leaves a sum as it
// is: a walk adds a part to every sum rather than ask per scope and trip, as
// trips of every kind follow each other in no order.
TripParts tripParts(const TripFigures& t)
{
    // Every part starts at 0; only the parts that apply are filled in below.
    const float d = distanceOfTrip(t);
    // Whole or nothing by a factor of 1 or 0, which takes no jump.
    const auto whenTrue = [d](bool counts) { return static_cast<float>(counts) * d; };
    TripParts parts{};
    parts[kTripPartAll] = d;
    // A trip marked private counts wholly as private, whatever its kind.
    parts[kTripPartPrivate] = whenTrue(t.businessTravel == 0);
    // Any trip that is not commuting, kind 2, counts wholly as business when marked -1; its
    // commuting parts stay 0.
    if (t.tripKind != 2) {
        parts[kTripPartBusiness] = whenTrue(t.businessTravel == -1);
        return parts;
    }
    const std::int16_t year = ExpandYear(t.date.year);
    // A commuting trip up to 2001 counts only in kTripPartAll and, when marked private, in
    // kTripPartPrivate; its business and commuting parts stay 0.
    if (year <= 2001)
        return parts;
    float a = 0.0f, b = 0.0f;
    // Examples: a distance of 50 gives a = 30 and b = 20; a distance of 20 gives a = 20 and b = 0;
    // a distance of 5 gives a = 0 and b = 5.
    if (d > 30.0f) {
        a = 30.0f;
        b = d - 30.0f;
    } else if (d >= 10.0f) {
        a = d;
    } else {
        b = d;
    }
    // Most commuting trips lie within 10 to 30 units and have no private
    // part: nothing to figure or round.
    float privatePart = 0.0f;
    float businessPart = a;
    if (b != 0.0f) {
        // Only the b part is weighed by the year's commuting factor f, rounded to a tenth; what is
        // left of b goes back to business, so for 50 units business is 30 + 20 - round(20 * f).
        privatePart = roundToDecimals(b * CommutingFactor(year), 1);
        businessPart = a + (b - privatePart);
    }
    // The business part is set whatever the trip is marked.
    parts[kTripPartBusiness] = businessPart;
    // Commuting marked private stays wholly private.
    if (t.businessTravel != 0)
        parts[kTripPartPrivate] = privatePart;
    // The commuting part is the whole distance, while the private commuting part is what the
    // factor made of b.
    parts[kTripPartCommuting] = d;
    parts[kTripPartPrivateCommuting] = privatePart;
    return parts;
}

// Maps a requested scope to the slot of TripParts that holds its distance; any other scope lands
// on the slot that stays 0.
std::size_t tripPartOfScope(std::int16_t scope)
{
    switch (scope) {
    case kScopeAll:
        return kTripPartAll;
    case kScopeBusiness:
        return kTripPartBusiness;
    case kScopePrivate:
        return kTripPartPrivate;
    case kTripScopeCommuting:
        return kTripPartCommuting;
    case kTripScopePrivateCommuting:
        return kTripPartPrivateCommuting;
    default:
        return kTripPartNone;
    }
}

// Sums the money of trips whose income flag equals incomeFlag, 0 for costs and -1 for income,
// within the scope; an unreadable file gives nothing, which callers turn into 0.
std::optional<float> tripMoney(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t scope,
                               std::int16_t incomeFlag)
{
    const CalcResult<float> sum = sumOverPeriod(
        begin, end, [&](int m, int y) -> const auto& { return records.trips(m, y); },
        [&](const TripFigures& t) {
            if (t.income != incomeFlag || !tripInScope(t.businessTravel, scope))
                return std::optional<float>();
            return moneyOfTrip(t);
        });
    if (!sum.ok)
        return std::nullopt;
    return sum.value;
}

}  // namespace

// --- Shares ------------------------------------------------------------------

float DayShare(DateRecord from, DateRecord to, float amount, DateRecord begin, DateRecord end)
{
    // Day numbers are counted inclusive of both ends of the span and of the period.
    const std::int32_t f = DayNumber(Expanded(from)), t = DayNumber(Expanded(to));
    const std::int32_t b = DayNumber(Expanded(begin)), e = DayNumber(Expanded(end));
    // A period that ends before it begins holds no day of the span.
    if (e < f || t < b || e < b)
        return 0.0f;
    // The number of days the amount is spread over.
    const std::int32_t n = t - f + 1;
    if (n <= 0)  // a span that ends before it starts covers no day
        return 0.0f;
    double share = amount;
    // A period covering the whole span takes the whole amount; otherwise each day of the overlap
    // gets an equal part. A span of 1 to 10 January with 100 over a period from 6 January has
    // min(10, 31) - max(1, 6) + 1 = 5 days, so 50.00.
    if (!(b <= f && e >= t))
        share = static_cast<double>(amount) * (std::min(t, e) - std::max(f, b) + 1) / n;
    // The share is rounded to two decimals in both cases.
    return roundToDecimals(share, 2);
}

// The amount is per calendar month: each month of the overlap adds amount times its days in the
// overlap over its length. A span of 15 January to 28 February 2005 with 31 over all of 2005 gives
// 17 / 31 * 31 + 28 / 28 * 31 = 48. Unlike DayShare, the result is not rounded.
float MonthShare(DateRecord from, DateRecord to, float amount, DateRecord begin, DateRecord end)
{
    from = Expanded(from);
    to = Expanded(to);
    begin = Expanded(begin);
    end = Expanded(end);
    const std::int32_t f = DayNumber(from), t = DayNumber(to);
    const std::int32_t b = DayNumber(begin), e = DayNumber(end);
    if (e < f || t < b || e < b)
        return 0.0f;
    // The overlap starts at the later of span and period start and ends at the earlier of their
    // ends.
    const DateRecord s = b > f ? begin : from;
    const DateRecord last = e < t ? end : to;
    if (DayNumber(last) < DayNumber(s))
        return 0.0f;
    float share = 0.0f;
    const int firstMonth = monthIndex(s), lastMonth = monthIndex(last);
    for (int n = firstMonth; n <= lastMonth; ++n) {
        const int length = DaysInMonth(monthOf(n), yearOf(n));
        const int firstDay = n == firstMonth ? s.day : 1;
        // A last day beyond the month's length is cut to that length.
        const int lastDay = n == lastMonth ? std::min<int>(last.day, length) : length;
        // A first day past the month's end leaves no day in that month, so it adds nothing.
        if (lastDay < firstDay)
            continue;
        share += static_cast<float>(static_cast<double>(amount) * (lastDay - firstDay + 1) / length);
    }
    return share;
}

float SpanShare(bool perCalendarMonth, DateRecord from, DateRecord to, float amount, DateRecord begin,
                DateRecord end)
{
    return perCalendarMonth ? MonthShare(from, to, amount, begin, end) : DayShare(from, to, amount, begin, end);
}

// A record per calendar month gives its amount as it stands; otherwise it is amount times rate in
// percent over the days of its span, inclusive, out of 365. 10000 at 5 over 73 days gives 10000 *
// 0.05 * 73 / 365 = 100.
float InterestAmountOf(const InterestRecord& r)
{
    if (r.perCalendarMonth == 1)
        return r.amount;
    const std::int32_t days = DayNumber(Expanded(r.toDate)) - DayNumber(Expanded(r.fromDate)) + 1;
    return static_cast<float>(static_cast<double>(r.amount) * r.rate / 100.0 * days / 365.0);
}

// The interest of the record's whole span, shared out over the period the same way as its amount
// was figured.
float InterestShareOf(const InterestRecord& r, DateRecord begin, DateRecord end)
{
    return SpanShare(r.perCalendarMonth == 1, r.fromDate, r.toDate, InterestAmountOf(r), begin, end);
}

// Nothing when the record's dates give no usable span.
std::optional<float> PeriodicShareOf(const PeriodicCostRecord& r, DateRecord begin, DateRecord end)
{
    const RecordSpan span = PeriodicCostSpan(r);
    if (!span.usable)
        return std::nullopt;
    return SpanShare(r.perCalendarMonth == 1, span.from, span.to, r.amount, begin, end);
}

// --- Monthly cost files ------------------------------------------------------

CalcResult<float> FuelCostSum(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t fuelKind)
{
    // Sums the amounts of the refuellings of one fuel kind.
    return fuelSum(records, begin, end, fuelKind, [](const FuelFigures& r) { return r.amount; });
}

CalcResult<float> FuelLitreSum(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t fuelKind)
{
    // Sums the litres of the refuellings of one fuel kind.
    return fuelSum(records, begin, end, fuelKind, [](const FuelFigures& r) { return r.litres; });
}

// Sums the maintenance amounts within the scope, by the business flag of costs.
CalcResult<float> MaintenanceCostSum(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t scope)
{
    return sumOverPeriod(
        begin, end, [&](int m, int y) -> const auto& { return records.maintenance(m, y); },
        [&](const MaintenanceFigures& r) {
            return costInScope(r.business, scope) ? std::optional<float>(r.amount) : std::nullopt;
        });
}

// Positive amounts are costs and negative amounts income, which is returned positive: -25 with
// income asked gives 25. An amount of 0 counts as neither.
CalcResult<float> OtherCostSum(VehicleRecords& records, DateRecord begin, DateRecord end, bool income,
                               std::int16_t scope)
{
    return sumOverPeriod(
        begin, end, [&](int m, int y) -> const auto& { return records.otherCosts(m, y); },
        [&](const OtherCostFigures& r) -> std::optional<float> {
            if (!costInScope(r.business, scope))
                return std::nullopt;
            if (!income && r.amount > 0.0f)
                return r.amount;
            if (income && r.amount < 0.0f)
                return -r.amount;
            return std::nullopt;
        });
}

// --- Files covering periods --------------------------------------------------

CalcResult<float> PeriodicCostSum(VehicleRecords& records, DateRecord begin, DateRecord end, bool income,
                                  std::int16_t scope)
{
    const auto& file = records.periodicCosts();
    if (file.failed)
        return CalcResult<float>::failure(unreadableFileMessage(file.file));
    // One span per record, by index, worked out beforehand by the VehicleRecords.
    const std::vector<RecordSpan>& spans = records.periodicCostSpans();
    const std::int32_t beginDay = DayNumber(begin), endDay = DayNumber(end);
    float sum = 0.0f;
    for (std::size_t i = 0; i < file.records.size(); ++i) {
        const PeriodicCostRecord& r = file.records[i];
        // Records outside the scope are skipped before their span is checked, so only an unusable
        // span within the scope fails the sum.
        if (!costInScope(r.business, scope))
            continue;
        const RecordSpan& span = spans[i];
        if (!span.usable)
            return CalcResult<float>::failure(damagedFileMessage(file.file));
        // Records whose span does not meet the period are skipped.
        if (!span.meets(beginDay, endDay))
            continue;
        const float share = SpanShare(r.perCalendarMonth == 1, span.from, span.to, r.amount, begin, end);
        // Only shares of the asked sign are added; income shares stay negative here, unlike
        // OtherCostSum, and a share of 0 counts as neither.
        if (!income && share > 0.0f)
            sum += share;
        else if (income && share < 0.0f)
            sum += share;
    }
    return {sum};
}

// An unreadable book value file gives 0 rather than a failure.
float DepreciationSum(VehicleRecords& records, DateRecord begin, DateRecord end)
{
    const auto& file = records.bookValues();
    if (file.failed)
        return 0.0f;
    const std::vector<RecordSpan>& spans = records.bookValueSpans();
    const std::int32_t beginDay = DayNumber(begin), endDay = DayNumber(end);
    float sum = 0.0f;
    for (std::size_t i = 0; i < file.records.size(); ++i) {
        const BookValueRecord& r = file.records[i];
        // Records whose end date has day 0 are skipped before their span is checked.
        if (r.endDate.day == 0)
            continue;
        // Any unusable span makes the whole sum 0.
        if (!spans[i].usable)
            return 0.0f;
        if (!spans[i].meets(beginDay, endDay))
            continue;
        // The loss of value over the record's span; the share uses the record's own dates, not
        // those of its span.
        const float amount = r.startValue - r.endValue;
        const float share = SpanShare(r.perCalendarMonth == 1, r.startDate, r.endDate, amount, begin, end);
        // Only positive shares count, so a rise in value adds nothing.
        if (share > 0.0f)
            sum += share;
    }
    return sum;
}

// Like DepreciationSum: an unreadable file or any unusable span gives 0, and only positive shares
// are added.
float InterestSum(VehicleRecords& records, DateRecord begin, DateRecord end)
{
    const auto& file = records.interest();
    if (file.failed)
        return 0.0f;
    const std::vector<RecordSpan>& spans = records.interestSpans();
    const std::int32_t beginDay = DayNumber(begin), endDay = DayNumber(end);
    float sum = 0.0f;
    for (std::size_t i = 0; i < file.records.size(); ++i) {
        if (!spans[i].usable)
            return 0.0f;
        if (!spans[i].meets(beginDay, endDay))
            continue;
        const float share = InterestShareOf(file.records[i], begin, end);
        if (share > 0.0f)
            sum += share;
    }
    return sum;
}

// --- Odometers and consumption ----------------------------------------------

CalcResult<std::int32_t> LastOdometer(VehicleRecords& records, DateRecord begin, DateRecord end)
{
    // The default result when the period ends before it begins.
    const std::optional<MonthSpan> span = monthSpanOf(begin, end);
    if (!span)
        return {};
    // Months are walked from the last back to the first and each file from its end, so the first
    // record inside the period found is the latest in file order.
    for (int n = span->last; n >= span->first; --n) {
        const auto& file = records.fuel(monthOf(n), yearOf(n));
        if (file.failed)
            return CalcResult<std::int32_t>::failure(unreadableFileMessage(file.file));
        for (auto it = file.records.rbegin(); it != file.records.rend(); ++it) {
            if ((n == span->first && it->day < span->begin.day) || (n == span->last && it->day > span->end.day))
                continue;
            return {wholeReading(it->odometer)};
        }
    }
    // A period with no refuelling gives the default result.
    return {};
}

CalcResult<std::int32_t> FirstOdometer(VehicleRecords& records, DateRecord begin, DateRecord end)
{
    const std::optional<MonthSpan> span = monthSpanOf(begin, end);
    if (!span)
        return {};
    // The first record inside the period in file order gives the reading.
    for (int n = span->first; n <= span->last; ++n) {
        const auto& file = records.fuel(monthOf(n), yearOf(n));
        if (file.failed)
            return CalcResult<std::int32_t>::failure(unreadableFileMessage(file.file));
        for (const FuelFigures& r : file.records) {
            if ((n == span->first && r.day < span->begin.day) || (n == span->last && r.day > span->end.day))
                continue;
            // When the vehicle uses the preceding entry, a positive reading of the last refuelling
            // before the period takes the place of the first one inside it; this is only tried
            // when the period holds a refuelling.
            if (records.vehicle().usesPrecedingEntry) {
                const std::optional<float> preceding = PrecedingOdometer(records, span->begin);
                if (preceding && *preceding > 0.0f)
                    return {wholeReading(*preceding)};
            }
            return {wholeReading(r.odometer)};
        }
    }
    return {};
}

// The last reading minus the first: 12500 and 12000 give 500.
CalcResult<std::int32_t> RefuelDistance(VehicleRecords& records, DateRecord begin, DateRecord end)
{
    const CalcResult<std::int32_t> last = LastOdometer(records, begin, end);
    if (!last.ok)
        return last;
    const CalcResult<std::int32_t> first = FirstOdometer(records, begin, end);
    if (!first.ok)
        return first;
    // The difference is taken in 64 bits; a difference that is not positive or does not fit in 32
    // bits gives 0.
    const std::int64_t distance = std::int64_t(last.value) - first.value;
    return {distance > 0 && distance <= INT32_MAX ? static_cast<std::int32_t>(distance) : 0};
}

// The raw reading of the last refuelling before the date, not rounded to a whole number.
std::optional<float> PrecedingOdometer(VehicleRecords& records, DateRecord date)
{
    if (const std::optional<FuelRecordAt> at = lastFuelRecordBefore(records, date))
        return at->record->odometer;
    return std::nullopt;
}

// Only the very last refuelling before the date is looked at: when it is not a full tank, -1, of
// this fuel kind, no earlier one is searched for.
std::optional<FuelRecordRef> PrecedingFullTank(VehicleRecords& records, DateRecord date, std::int16_t fuelKind)
{
    const std::optional<FuelRecordAt> at = lastFuelRecordBefore(records, date);
    if (!at || at->record->fuelKind != fuelKind || at->record->fullTank != -1)
        return std::nullopt;
    return fuelRefAt(*at->record, at->n, at->index);
}

// Searches forward from the first month for a full tank, -1, of the fuel kind, skipping records of
// the first month before the period's first day.
FullTankSearch FirstFullTank(VehicleRecords& records, DateRecord from, DateRecord end, std::int16_t fuelKind)
{
    const std::optional<MonthSpan> span = monthSpanOf(from, end);
    if (!span)
        return {};
    for (int n = span->first; n <= span->last; ++n) {
        const auto& file = records.fuel(monthOf(n), yearOf(n));
        if (file.failed)
            return FullTankSearch::failure(unreadableFileMessage(file.file));
        for (std::size_t i = 0; i < file.records.size(); ++i) {
            const FuelFigures& r = file.records[i];
            // A full tank on the last day only closes the period.
            if (n == span->last && r.day >= span->end.day)
                return {};
            if (r.fullTank == -1 && r.fuelKind == fuelKind && !(n == span->first && r.day < span->begin.day))
                return {fuelRefAt(r, n, i)};
        }
    }
    return {};
}

// Searches backward from the last month, skipping records of the last month after the period's
// last day.
FullTankSearch LastFullTank(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t fuelKind)
{
    const std::optional<MonthSpan> span = monthSpanOf(begin, end);
    if (!span)
        return {};
    for (int n = span->last; n >= span->first; --n) {
        const auto& file = records.fuel(monthOf(n), yearOf(n));
        if (file.failed)
            return FullTankSearch::failure(unreadableFileMessage(file.file));
        for (std::size_t i = file.records.size(); i-- > 0;) {
            const FuelFigures& r = file.records[i];
            // The first record met that lies before the period's first day ends the search,
            // whatever its kind.
            if (n == span->first && r.day < span->begin.day)
                return {};
            if (r.fullTank == -1 && r.fuelKind == fuelKind && !(n == span->last && r.day > span->end.day))
                return {fuelRefAt(r, n, i)};
        }
    }
    return {};
}

// The consumption between the first and last full tank of the period; without both the default
// result is given.
CalcResult<float> Consumption(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t fuelKind)
{
    std::optional<FuelRecordRef> first;
    // When the vehicle uses the preceding entry, a full tank just before the period may open it;
    // only without one is the period searched, so a failure of that search arises only then.
    if (records.vehicle().usesPrecedingEntry)
        first = PrecedingFullTank(records, begin, fuelKind);
    if (!first) {
        const FullTankSearch search = FirstFullTank(records, begin, end, fuelKind);
        if (!search.ok)
            return CalcResult<float>::failure(search.error);
        first = search.value;
    }
    const FullTankSearch last = LastFullTank(records, begin, end, fuelKind);
    if (!last.ok)
        return CalcResult<float>::failure(last.error);
    if (!first || !last.value)
        return {};
    return ConsumptionBetween(records, *first, *last.value, fuelKind);
}

CalcResult<float> ConsumptionBetween(VehicleRecords& records, const FuelRecordRef& first, const FuelRecordRef& last,
                                     std::int16_t fuelKind)
{
    // The litres of every refuelling of the fuel kind from the first full tank through the last,
    // both included.
    const CalcResult<float> between = LitresBetween(records, first, last, fuelKind);
    if (!between.ok)
        return between;
    // The litres of the first full tank were driven before it.
    const CalcResult<float> firstLitres = RecordLitres(records, first);
    if (!firstLitres.ok)
        return firstLitres;
    // Example: 40 litres at the first full tank and 113 litres in all give 73 litres driven.
    const float litres = between.value - firstLitres.value;
    // The negated test also catches a result that is not a number.
    if (!(litres > 0.0f))
        return {};
    const VehicleEnergy energy = records.vehicle().energy();
    const bool second = energy.hasSecondFuel();
    // The main energy, fuel kind 0, and petrol on a vehicle whose petrol distance is optional take
    // the distance from the odometer readings of both full tanks.
    if (fuelKind == 0 || (fuelKind == 1 && energy.petrolDistanceOptional())) {
        const CalcResult<std::int32_t> to = RecordOdometer(records, last);
        if (!to.ok)
            return CalcResult<float>::failure(to.error);
        const CalcResult<std::int32_t> from = RecordOdometer(records, first);
        if (!from.ok)
            return CalcResult<float>::failure(from.error);
        const std::int32_t distance = to.value - from.value;
        // With one energy the result is distance per litre: 730 over 73 litres gives 10.
        if (!second)
            return {static_cast<float>(distance) / litres};
        // The petrol distances logged on refuellings between the two full tanks.
        const std::int32_t onPetrol = PetrolDistanceBetween(records, first, last);
        // A plug-in hybrid that does not show its petrol distance: each
        // energy is taken over the whole distance driven.
        if (energy.petrolDistanceOptional() && onPetrol == 0)
            return {static_cast<float>(distance) / litres};
        if (fuelKind == 0) {
            // Distance driven on petrol is not consumption of the main energy.
            const std::int32_t onMain = distance - onPetrol;
            if (onMain > 0)
                return {static_cast<float>(onMain) / litres};
            return {};
        }
    }
    // Petrol on a vehicle with a second fuel, when its petrol distance is logged: the logged
    // distances minus that of the first full tank, over the litres.
    if (fuelKind == 1 && second) {
        const CalcResult<std::int32_t> firstPetrol = RecordPetrolDistance(records, first);
        if (!firstPetrol.ok)
            return CalcResult<float>::failure(firstPetrol.error);
        return {static_cast<float>(PetrolDistanceBetween(records, first, last) - firstPetrol.value) / litres};
    }
    // Any other fuel kind, or petrol on a vehicle without a second fuel, gives the default result.
    return {};
}

CalcResult<float> LitresBetween(VehicleRecords& records, const FuelRecordRef& first, const FuelRecordRef& last,
                                std::int16_t fuelKind)
{
    // Reversed references give the default result.
    const DateRecord from = Expanded(first.date), to = Expanded(last.date);
    if (CompareDates(from, to) > 0)
        return {};
    const int firstMonth = monthIndex(from), lastMonth = monthIndex(to);
    float sum = 0.0f;
    for (int n = firstMonth; n <= lastMonth; ++n) {
        const auto& file = records.fuel(monthOf(n), yearOf(n));
        if (file.failed)
            return CalcResult<float>::failure(unreadableFileMessage(file.file));
        for (std::size_t i = 0; i < file.records.size(); ++i) {
            const FuelFigures& r = file.records[i];
            const auto number = static_cast<std::int32_t>(i + 1);
            // On the first and last days the record number decides: a first full tank at number 2
            // of its day leaves out number 1 of that day and counts number 2 itself.
            if (n == firstMonth && (r.day < from.day || (r.day == from.day && number < first.number)))
                continue;
            if (n == lastMonth && (r.day > to.day || (r.day == to.day && number > last.number)))
                continue;
            if (r.fuelKind == fuelKind)
                sum += r.litres;
        }
    }
    return {sum};
}

// Sums the petrol distances logged on refuellings between two references, both included; an
// unreadable file gives 0.
std::int32_t PetrolDistanceBetween(VehicleRecords& records, const FuelRecordRef& first, const FuelRecordRef& last)
{
    const DateRecord from = Expanded(first.date), to = Expanded(last.date);
    if (CompareDates(from, to) > 0)
        return 0;
    const int firstMonth = monthIndex(from), lastMonth = monthIndex(to);
    std::int32_t sum = 0;
    for (int n = firstMonth; n <= lastMonth; ++n) {
        const auto& file = records.fuel(monthOf(n), yearOf(n));
        if (file.failed)
            return 0;
        for (std::size_t i = 0; i < file.records.size(); ++i) {
            const FuelFigures& r = file.records[i];
            const auto number = static_cast<std::int32_t>(i + 1);
            // Unlike LitresBetween, a nonzero number bounds the whole first and last month by
            // record number, whatever the day; number 0 leaves only the day to decide.
            if (n == firstMonth && (r.day < from.day || (first.number != 0 && number < first.number)))
                continue;
            if (n == lastMonth && (r.day > to.day || (last.number != 0 && number > last.number)))
                continue;
            // Only values from 1 to 2999 are counted; others are left out.
            if (r.petrolDistance > 0 && r.petrolDistance < 3000) {
                sum += r.petrolDistance;
                if (sum > 32767)  // the sum is kept in 16 bits
                    return 0;
            }
        }
    }
    return sum;
}

// A reference with a month outside 1..12 or a number outside the file gives -1, and an unreadable
// file a failure; the number counts from 1.
CalcResult<std::int32_t> RecordOdometer(VehicleRecords& records, const FuelRecordRef& ref)
{
    const LoadedRecords<FuelFigures>* file = fuelFileOf(records, ref);
    if (file && file->failed)
        return CalcResult<std::int32_t>::failure(unreadableFileMessage(file->file));
    if (!file || ref.number < 1 || static_cast<std::size_t>(ref.number) > file->records.size())
        return {-1};
    return {wholeReading(file->records[ref.number - 1].odometer)};
}

// As RecordOdometer, but gives the record's litres, or -1 for a reference that finds no record.
CalcResult<float> RecordLitres(VehicleRecords& records, const FuelRecordRef& ref)
{
    const LoadedRecords<FuelFigures>* file = fuelFileOf(records, ref);
    if (file && file->failed)
        return CalcResult<float>::failure(unreadableFileMessage(file->file));
    if (!file || ref.number < 1 || static_cast<std::size_t>(ref.number) > file->records.size())
        return {-1.0f};
    return {file->records[ref.number - 1].litres};
}

// As RecordOdometer; a logged petrol distance outside 1..2999 counts as 0, as in
// PetrolDistanceBetween.
CalcResult<std::int32_t> RecordPetrolDistance(VehicleRecords& records, const FuelRecordRef& ref)
{
    const LoadedRecords<FuelFigures>* file = fuelFileOf(records, ref);
    if (file && file->failed)
        return CalcResult<std::int32_t>::failure(unreadableFileMessage(file->file));
    if (!file || ref.number < 1 || static_cast<std::size_t>(ref.number) > file->records.size())
        return {-1};
    const std::int16_t v = file->records[ref.number - 1].petrolDistance;
    return {v >= 1 && v <= 2999 ? v : 0};
}

// --- Trip log ----------------------------------------------------------------

float TripDistance(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t tripScope)
{
    // One scope through TripDistances, which rounds per calendar year.
    float distance = 0.0f;
    TripDistances(records, begin, end, std::span(&tripScope, 1), std::span(&distance, 1));
    return distance;
}

void TripDistances(VehicleRecords& records, DateRecord begin, DateRecord end, std::span<const std::int16_t> tripScopes,
                   std::span<float> into)
{
    // At most kMostScopes scopes are figured; entries of into beyond them stay 0.
    const std::size_t count = std::min({tripScopes.size(), into.size(), TripDistanceWalk::kMostScopes});
    // Every entry starts at 0, so an empty period or an unreadable month leaves zeros; the walk is
    // then never finished.
    std::fill(into.begin(), into.end(), 0.0f);
    const std::optional<MonthSpan> span = monthSpanOf(begin, end);
    if (!span)
        return;
    TripDistanceWalk walk(span->begin, span->end, tripScopes.first(count));
    for (int n = span->first; n <= span->last; ++n) {
        const LoadedRecords<TripFigures>& file = records.trips(monthOf(n), yearOf(n));
        if (file.failed)
            return;
        // Months go to the walk in ascending order, which its closing of each year depends on.
        walk.addTrips(file.records, monthOf(n), yearOf(n));
    }
    walk.finish(into.first(count));
}

TripDistanceWalk::TripDistanceWalk(DateRecord begin, DateRecord end, std::span<const std::int16_t> tripScopes)
    : m_begin(Expanded(begin)),
      m_end(Expanded(end)),
      m_count(std::min(tripScopes.size(), kMostScopes))
{
    // The scopes asked for take the first slots; the others are filled with kNoScope.
    std::copy_n(tripScopes.begin(), m_count, m_scopes.begin());
    // Scopes not asked for add nothing: the sums of every scope are then
    // added in one unrolled loop.
    std::fill(m_scopes.begin() + static_cast<std::ptrdiff_t>(m_count), m_scopes.end(), kNoScope);
    // Each slot gets the place in TripParts it reads from, once, rather than per trip.
    for (std::size_t i = 0; i < kMostScopes; ++i)
        m_parts[i] = tripPartOfScope(m_scopes[i]);
}

void TripDistanceWalk::addTrips(std::span<const TripFigures> trips, int month, int year)
{
    // An empty month leaves the open year as it is; a year whose months are all empty is never
    // opened and adds nothing.
    if (trips.empty())
        return;
    if (year != m_year) {
        // A new year first closes the sums of the one before.
        closeYear();
        // Each calendar year is walked on its own, from its 1 January (or the
        // period's first day) to its 31 December (or the period's last).
        m_year = year;
        const bool first = year == m_begin.year, last = year == m_end.year;
        // Outside the period's first and last years the bounds are the whole year: months year *
        // 12 to year * 12 + 11 and days 1 to 31.
        m_firstMonth = first ? monthIndex(m_begin) : year * 12;
        m_lastMonth = last ? monthIndex(m_end) : year * 12 + 11;
        m_fromDay = first ? m_begin.day : 1;
        m_toDay = last ? m_end.day : 31;
        m_commutingCap = CommutingPrivateCap(static_cast<std::int16_t>(year));
        // The private part of commuting counts against its cap for the
        // business and private distances.
        m_capped = false;
        // Private commuting is only gathered when some scope asked is business or private and the
        // year has a cap.
        for (std::size_t i = 0; i < m_count; ++i)
            m_capped = m_capped || ((m_scopes[i] == kScopeBusiness || m_scopes[i] == kScopePrivate) && m_commutingCap);
    }
    const int n = year * 12 + (month - 1);
    // Days are bounded only in the first and last month of the year's part; other months take any
    // day.
    const int fromDay = n == m_firstMonth ? m_fromDay : std::numeric_limits<int>::min();
    const int toDay = n == m_lastMonth ? m_toDay : std::numeric_limits<int>::max();
    // The sums stay in registers for the month; each is added in trip order.
    std::array<float, kMostScopes> sums = m_yearSums;
    float privateCommuting = m_privateCommuting;
    for (const TripFigures& trip : trips) {
        const int day = dayOf(trip);
        if (day < fromDay || day > toDay)
            continue;
        const TripParts parts = tripParts(trip);
        static_assert(kMostScopes == 4);
        // Slots not asked for read the part that stays 0, so all four adds run for every trip.
        sums[0] += parts[m_parts[0]];
        sums[1] += parts[m_parts[1]];
        sums[2] += parts[m_parts[2]];
        sums[3] += parts[m_parts[3]];
        if (m_capped)
            privateCommuting += parts[kTripPartPrivateCommuting];
    }
    m_yearSums = sums;
    m_privateCommuting = privateCommuting;
}

void TripDistanceWalk::closeYear()
{
    // A year of 0 means no year is open, as before the first trips and after each close.
    if (m_year == 0)
        return;
    // The year's private commuting, rounded to a tenth, is compared with the year's cap; what lies
    // above it moves from private to business. With a cap of 500 and 620 gathered, 120 is added to
    // business and taken from private.
    const float privateCommuting = roundToDecimals(m_privateCommuting, 1);
    for (std::size_t i = 0; i < m_count; ++i) {
        float sum = m_yearSums[i];
        if ((m_scopes[i] == kScopeBusiness || m_scopes[i] == kScopePrivate) && m_commutingCap &&
            privateCommuting > *m_commutingCap) {
            const float excess = privateCommuting - *m_commutingCap;
            sum += m_scopes[i] == kScopeBusiness ? excess : -excess;
        }
        // Each year's sum is rounded to a tenth before years are added up.
        const float piece = roundToDecimals(sum, 1);
        // A period within one year takes its year's figure as it is.
        m_sums[i] = m_begin.year == m_end.year ? piece : m_sums[i] + piece;
    }
    // Resets the year's sums so the next year starts from 0.
    m_yearSums = {};
    m_privateCommuting = 0.0f;
    m_year = 0;
}

void TripDistanceWalk::finish(std::span<float> into)
{
    closeYear();
    // Only as many entries as both into and the scopes asked for are written.
    const std::size_t count = std::min(into.size(), m_count);
    for (std::size_t i = 0; i < count; ++i)
        into[i] = m_failed ? 0.0f : m_sums[i];
}

// Sums the money of cost trips, income flag 0, within the scope; an unreadable file gives 0.
float TripCostSum(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t scope)
{
    return tripMoney(records, begin, end, scope, 0).value_or(0.0f);
}

float TripIncomeSum(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t scope)
{
    // Income trips, flag -1, are summed and given negative; 0.0f minus the sum keeps a zero sum at
    // +0 rather than -0.
    return 0.0f - tripMoney(records, begin, end, scope, -1).value_or(0.0f);
}

// The costs and income of scopes all, business and private, in that order, in one walk over the
// trips.
std::array<TripMoneySums, 3> TripMoneyOfEveryScope(VehicleRecords& records, DateRecord begin, DateRecord end)
{
    std::array<TripMoneySums, 3> result{};
    const std::optional<MonthSpan> span = monthSpanOf(begin, end);
    if (!span)
        return result;
    // Each sum in trip order, as its own walk would add it.
    float costs[3] = {}, income[3] = {};
    const std::int16_t scopes[3] = {kScopeAll, kScopeBusiness, kScopePrivate};
    auto failure = walkPeriod(
        span->begin, span->end, [&](int m, int y) -> const auto& { return records.trips(m, y); },
        [&](const TripFigures& t) {
            // Trips with any other income flag are left out, as in tripMoney.
            if (t.income != 0 && t.income != -1)
                return;
            const std::optional<float> money = moneyOfTrip(t);
            if (!money)
                return;
            float* sums = t.income == 0 ? costs : income;
            for (int i = 0; i < 3; ++i)
                if (tripInScope(t.businessTravel, scopes[i]))
                    sums[i] += *money;
        });
    // An unreadable file makes every sum 0, as TripCostSum and TripIncomeSum give then.
    if (failure)
        income[0] = income[1] = income[2] = costs[0] = costs[1] = costs[2] = 0.0f;
    for (int i = 0; i < 3; ++i)
        result[static_cast<std::size_t>(i)] = TripMoneySums{costs[i], 0.0f - income[i]};
    return result;
}

TripTotals AllTripTotals(VehicleRecords& records, DateRecord begin, DateRecord end)
{
    // The distance of scope all, and the costs and income of every scope, in one walk; an
    // unreadable file or a period that ends before it begins gives the default totals.
    begin = Expanded(begin);
    end = Expanded(end);
    TripTotals totals;
    if (CompareDates(begin, end) > 0)
        return totals;
    // The sums of TripDistance, TripCostSum and TripIncomeSum, added in the
    // same order: the distance rounded per calendar year, the money over
    // the whole period.
    float distance = 0.0f, yearDistance = 0.0f, costs = 0.0f, income = 0.0f;
    const int first = monthIndex(begin), last = monthIndex(end);
    for (int n = first; n <= last; ++n) {
        const LoadedRecords<TripFigures>& file = records.trips(monthOf(n), yearOf(n));
        if (file.failed)
            return totals;
        for (const TripFigures& t : file.records) {
            const int day = dayOf(t);
            if ((n == first && day < begin.day) || (n == last && day > end.day))
                continue;
            // Money counts whatever the day checks below decide.
            if (t.income == 0 || t.income == -1)
                if (const std::optional<float> money = moneyOfTrip(t))
                    (t.income == 0 ? costs : income) += *money;
            // The distance walks each calendar year on its own, from its 1
            // January to its 31 December, which leaves out damaged days there.
            if ((monthOf(n) == 1 && n != first && day < 1) || (monthOf(n) == 12 && n != last && day > 31))
                continue;
            yearDistance += distanceOfTrip(t);
        }
        // The year's distance is rounded to a tenth when December or the period's last month is
        // done, as closeYear does.
        if (monthOf(n) == 12 || n == last) {
            distance += roundToDecimals(yearDistance, 1);
            yearDistance = 0.0f;
        }
    }
    totals.distance = distance;
    totals.costs = costs;
    totals.income = 0.0f - income;
    return totals;
}

// --- Stand-alone forms ---------------------------------------------------------

CalcResult<float> FuelCostSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t fuelKind)
{
    // Each form below reads fresh records for one call and passes the rest of its arguments to the
    // form over a VehicleRecords.
    return onFreshRecords(vehicle, &FuelCostSum, begin, end, fuelKind);
}

CalcResult<float> FuelLitreSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t fuelKind)
{
    return onFreshRecords(vehicle, &FuelLitreSum, begin, end, fuelKind);
}

CalcResult<float> MaintenanceCostSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end,
                                     std::int16_t scope)
{
    return onFreshRecords(vehicle, &MaintenanceCostSum, begin, end, scope);
}

CalcResult<float> OtherCostSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, bool income,
                               std::int16_t scope)
{
    return onFreshRecords(vehicle, &OtherCostSum, begin, end, income, scope);
}

CalcResult<float> PeriodicCostSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, bool income,
                                  std::int16_t scope)
{
    return onFreshRecords(vehicle, &PeriodicCostSum, begin, end, income, scope);
}

float DepreciationSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end)
{
    return onFreshRecords(vehicle, &DepreciationSum, begin, end);
}

float InterestSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end)
{
    return onFreshRecords(vehicle, &InterestSum, begin, end);
}

CalcResult<std::int32_t> LastOdometer(const CalcVehicle& vehicle, DateRecord begin, DateRecord end)
{
    return onFreshRecords(vehicle, &LastOdometer, begin, end);
}

CalcResult<std::int32_t> FirstOdometer(const CalcVehicle& vehicle, DateRecord begin, DateRecord end)
{
    return onFreshRecords(vehicle, &FirstOdometer, begin, end);
}

CalcResult<std::int32_t> RefuelDistance(const CalcVehicle& vehicle, DateRecord begin, DateRecord end)
{
    // LastOdometer and FirstOdometer here share the one VehicleRecords, so each month file is read
    // once for both.
    return onFreshRecords(vehicle, &RefuelDistance, begin, end);
}

FullTankSearch FirstFullTank(const CalcVehicle& vehicle, DateRecord from, DateRecord end, std::int16_t fuelKind)
{
    return onFreshRecords(vehicle, &FirstFullTank, from, end, fuelKind);
}

FullTankSearch LastFullTank(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t fuelKind)
{
    return onFreshRecords(vehicle, &LastFullTank, begin, end, fuelKind);
}

CalcResult<float> Consumption(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t fuelKind)
{
    // Every search of the consumption shares the one VehicleRecords of this call.
    return onFreshRecords(vehicle, &Consumption, begin, end, fuelKind);
}

CalcResult<float> ConsumptionBetween(const CalcVehicle& vehicle, const FuelRecordRef& first,
                                     const FuelRecordRef& last, std::int16_t fuelKind)
{
    return onFreshRecords(vehicle, &ConsumptionBetween, first, last, fuelKind);
}

CalcResult<float> LitresBetween(const CalcVehicle& vehicle, const FuelRecordRef& first, const FuelRecordRef& last,
                                std::int16_t fuelKind)
{
    return onFreshRecords(vehicle, &LitresBetween, first, last, fuelKind);
}

std::int32_t PetrolDistanceBetween(const CalcVehicle& vehicle, const FuelRecordRef& first,
                                   const FuelRecordRef& last)
{
    return onFreshRecords(vehicle, &PetrolDistanceBetween, first, last);
}

CalcResult<std::int32_t> RecordOdometer(const CalcVehicle& vehicle, const FuelRecordRef& ref)
{
    return onFreshRecords(vehicle, &RecordOdometer, ref);
}

CalcResult<float> RecordLitres(const CalcVehicle& vehicle, const FuelRecordRef& ref)
{
    return onFreshRecords(vehicle, &RecordLitres, ref);
}

CalcResult<std::int32_t> RecordPetrolDistance(const CalcVehicle& vehicle, const FuelRecordRef& ref)
{
    return onFreshRecords(vehicle, &RecordPetrolDistance, ref);
}

float TripDistance(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t tripScope)
{
    // Trip distances are rounded per calendar year, as in TripDistances.
    return onFreshRecords(vehicle, &TripDistance, begin, end, tripScope);
}

float TripCostSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t scope)
{
    return onFreshRecords(vehicle, &TripCostSum, begin, end, scope);
}

float TripIncomeSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t scope)
{
    return onFreshRecords(vehicle, &TripIncomeSum, begin, end, scope);
}

}  // namespace odavo
