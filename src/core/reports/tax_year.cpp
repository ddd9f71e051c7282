/*
 * Builds the tax figures of one calendar year of a vehicle and turns them into text.
 * ComputeTaxYear reads the vehicle's configuration and tax data and works out the days it was
 * available through setAvailability. It then sums the year's trip distances by scope and fills in
 * either the private-use addition (business vehicles, through additionOf) or the tax-free
 * allowance (the others, through allowanceAmount). TaxYearLines and TaxYearOverviewLines only
 * format a finished TaxYearFigures, so ComputeTaxYear must run first. AdditionCaptionText and
 * PrivateUseExplanationFor give shorter texts of the same yearly rules for the main window and its
 * explanation.
 */
#include "reports/tax_year.h"

#include "calc/period_calculations.h"
#include "foundation/numbers.h"
#include "foundation/settings.h"
#include "reports/period_selection.h"
#include "reports/text_layout.h"
#include "store/trip_chain.h"
#include "store/vehicle_config.h"

#include <cmath>
#include <cstdlib>

namespace odavo {
namespace fs = std::filesystem;

namespace {

// The cents of tenths of a unit × a rate in cents, ties to even, computed in
// whole numbers so that 36464,5 × 0,23 = 8386,835 is 8386,84 exactly.
double allowanceAmount(float distance, double rate)
{
    // Both factors become whole numbers first: 0,5 × 0,21 gives tenths 5 and cents 21, so
    // thousandths 105, the product in thousandths of a currency unit.
    const std::int64_t tenths = static_cast<std::int64_t>(RoundHalfEvenValue(static_cast<double>(distance) * 10.0));
    const std::int64_t cents = static_cast<std::int64_t>(RoundHalfEvenValue(rate * 100.0));
    const std::int64_t thousandths = tenths * cents;
    // Integer division truncates toward zero, so the dropped last digit has to be looked at
    // separately to round.
    std::int64_t result = thousandths / 10;
    // The digit is taken by its absolute value: above 5 rounds away from zero, exactly 5 only when
    // the kept value is odd. For 105, result 10 is even and stays 0,10; -105 gives -10 and
    // likewise stays -0,10.
    const std::int64_t rest = std::llabs(thousandths % 10);
    if (rest > 5 || (rest == 5 && result % 2 != 0))
        result += thousandths < 0 ? -1 : 1;
    // The result is in cents, so dividing by 100 gives the currency amount; only this last step
    // uses floating point.
    return static_cast<double>(result) / 100.0;
}

// Reads the vehicle's closing date from the general section of its configuration; nothing when the
// value is empty, equals kNone, does not parse, or has a day below 1 or a month outside 1..12.
std::optional<DateRecord> closingDate(const fs::path& iniFile)
{
    const std::string text = ReadVehicleValue(iniFile, vehicle_key::kGeneral, vehicle_key::kCloseDate);
    if (text.empty() || text == kNone)
        return std::nullopt;
    std::optional<DateRecord> date = ParseDateText(text, "/", true, {});
    if (!date || date->day <= 0 || date->month < 1 || date->month > 12)
        return std::nullopt;
    // The year is passed through ExpandYear so that it compares with the four-digit years of the
    // first and last day of the year in setAvailability.
    date->year = ExpandYear(date->year);
    return date;
}

// The rates of a year for the addition: from 2004 the vehicle's own, before
// it the percentage of the tier the private distance falls into, on the
// whole catalogue value.
YearAddition additionOf(const TaxYearFigures& f, float privateDistance)
{
    // From the years of UsesAdditionLimit the vehicle's own tax data goes to ComputeYearAddition
    // unchanged.
    if (UsesAdditionLimit(f.year))
        return ComputeYearAddition(f.tax, f.year, privateDistance, f.limit, f.daysAvailable);
    const auto year = static_cast<std::int16_t>(f.year);
    // A copy, so the caller's tax data keeps its own rates: only the addition rate is replaced by
    // the tier percentage of this private distance, and the reduced rate is removed so that this
    // one percentage applies.
    VehicleTaxData tiers = f.tax;
    tiers.additionRate = AdditionPercentage(AdditionCategory(privateDistance, year), year);
    tiers.reducedRate.reset();
    YearAddition addition = ComputeYearAddition(tiers, f.year, privateDistance, f.limit, f.daysAvailable);
    // A tier of 0% means no addition at all, so the computed addition is replaced by an empty one
    // rather than kept with zero amounts.
    if (*tiers.additionRate == 0)
        addition = YearAddition{};
    return addition;
}

// The unit word after distances: "M" for miles, "km" otherwise.
std::string unitWord(bool miles)
{
    return miles ? "M" : "km";
}

}  // namespace

std::string TaxFreeAllowanceSettingKey(int year)
{
    return "KmVergoeding" + std::to_string(year);
}

double TaxFreeAllowanceOfYear(int year)
{
    // A stored value counts only when it is decimal text that reads as a number from 0 up to but
    // not including 100; an empty, unreadable, negative or larger value falls back to the figure
    // of TaxFreeAllowancePerKm.
    const std::string stored = GetRegistryOdavoSetting(TaxFreeAllowanceSettingKey(year));
    if (!stored.empty() && IsDecimalText(stored))
        if (const std::optional<double> value = ReadNumberAsDouble(stored); value && *value >= 0.0 && *value < 100.0)
            return *value;
    return TaxFreeAllowancePerKm(year);
}

namespace {

// Gives `day` the day of each record of a month, kind by kind, until it
// returns false.
template <typename Day>
void forEachRecordDay(VehicleRecords& records, int month, int year, Day day)
{
    // Kinds go in this fixed order: fuel, maintenance, other costs, trips. A false from `day` ends
    // the whole walk, so the later kinds of the month are not read either.
    for (const FuelFigures& r : records.fuel(month, year).records)
        if (!day(r.day))
            return;
    for (const MaintenanceFigures& r : records.maintenance(month, year).records)
        if (!day(r.day))
            return;
    for (const OtherCostFigures& r : records.otherCosts(month, year).records)
        if (!day(r.day))
            return;
    // Trip records keep their day inside a date, unlike the other kinds.
    for (const TripFigures& r : records.trips(month, year).records)
        if (!day(r.date.day))
            return;
}

// Whether the year before `year` holds a record on a day of its month: then
// the vehicle's first record lies before `year`, whichever it is. Asked
// before looking for the first year with records, as that means listing
// the whole vehicle folder, which takes longer than a year's trip report.
bool recordedInYearBefore(VehicleRecords& records, int year)
{
    const int before = year - 1;
    // Any month will do, so the walk stops at the first month that holds a valid day.
    for (int month = 12; month >= 1; --month) {
        bool found = false;
        // A day counts only when it lies within the month's length; `found` is set at each call
        // and the callback stops the walk as soon as it is true, so it is true afterwards only
        // when some record had a valid day.
        forEachRecordDay(records, month, before, [&](int day) {
            found = day >= 1 && day <= DaysInMonth(month, before);
            return !found;
        });
        if (found)
            return true;
    }
    return false;
}

}  // namespace

std::optional<DateRecord> FirstRecordDate(VehicleRecords& records)
{
    // Years come in the order RecordFileYears gives them; the first year and month holding a
    // usable day give the result.
    for (int year : RecordFileYears(records.vehicle().folder)) {
        for (int month = 1; month <= 12; ++month) {
            int day = 0;
            // Collects the smallest day of at least 1 over all kinds of the month; the callback
            // always returns true, so every record is seen.
            forEachRecordDay(records, month, year, [&day](int d) {
                if (d >= 1 && (day == 0 || d < day))
                    day = d;
                return true;
            });
            // Day 0 means the month had no record with a day of at least 1; a smallest day beyond
            // the month's length also gives no date, and the search goes on with the next month.
            if (day > 0 && day <= DaysInMonth(month, year))
                return DateRecord{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                                  static_cast<std::int16_t>(year)};
        }
    }
    return std::nullopt;
}

TaxYearFigures ComputeTaxYear(const fs::path& vehicleFolder, int year)
{
    // Loads the vehicle from its folder and then uses the overload on records.
    VehicleRecords records(LoadCalcVehicle(vehicleFolder));
    return ComputeTaxYear(records, year);
}

namespace {

fs::path configurationOf(const VehicleRecords& records)
{
    const fs::path& folder = records.vehicle().folder;
    // The configuration file is found from the parent folder and the vehicle folder's own name.
    return VehicleIniPath(folder.parent_path(), folder.filename().string());
}

// The days of the year the vehicle was available: from its tax data's date,
// else the day of its first record, up to its closing date.
void setAvailability(TaxYearFigures& f, VehicleRecords& records, const fs::path& ini)
{
    const auto y = static_cast<std::int16_t>(f.year);
    // Availability is clamped to the calendar year: a start before 1 January becomes 1 January,
    // and a closing date after 31 December becomes 31 December.
    const DateRecord first{1, 1, y};
    const DateRecord last{31, 12, y};
    std::optional<DateRecord> from = f.tax.availableFrom;
    // Without a date in the tax data, a record in the year before means the vehicle was there from
    // 1 January; only otherwise is the first record searched, which lists the vehicle folder. With
    // no records at all `from` stays empty and availability starts on 1 January.
    if (!from)
        from = recordedInYearBefore(records, f.year) ? std::optional<DateRecord>(first) : FirstRecordDate(records);
    f.availableFrom = from && CompareDates(*from, first) > 0 ? *from : first;
    const std::optional<DateRecord> closed = closingDate(ini);
    f.availableTo = closed && CompareDates(*closed, last) < 0 ? *closed : last;
    // Both ends count, so 1 July to 31 December 2025 gives 183 + 1 = 184 days. A start after the
    // end, as with a first record in a later year or a closing date before this year, gives 0
    // days.
    f.daysAvailable = CompareDates(f.availableFrom, f.availableTo) <= 0
                          ? DayNumber(f.availableTo) - DayNumber(f.availableFrom) + 1
                          : 0;
    // The private-distance limit depends on the days, so it is set only after them; the addition
    // later reads both.
    f.limit = PrivateDistanceLimit(f.year, f.daysAvailable);
}

}  // namespace

TaxYearFigures ComputeTaxYear(VehicleRecords& records, int year)
{
    // The configuration and tax data are read before setAvailability, which uses f.tax and f.year.
    const fs::path ini = configurationOf(records);
    TaxYearFigures f;
    f.year = year;
    f.vehicleName = records.vehicle().folder.filename().string();
    f.usesMiles = UsesMiles(ini);
    f.businessVehicle = IsBusinessVehicle(ini);
    f.tax = ReadVehicleTaxData(ini);
    setAvailability(f, records, ini);

    const auto y = static_cast<std::int16_t>(year);
    const DateRecord first{1, 1, y};
    const DateRecord last{31, 12, y};
    // The business scope includes commuting trips, so the commuting distance is taken off to give
    // business without commuting.
    const float businessAll = TripDistance(records, first, last, kScopeBusiness);
    f.commuting = TripDistance(records, first, last, kTripScopeCommuting);
    f.business = businessAll - f.commuting;
    f.privateDistance = TripDistance(records, first, last, kScopePrivate);
    const CalcResult<std::int32_t> refuelled = RefuelDistance(records, first, last);
    // The unspecified distance is what the refuelling readings covered beyond all logged trips; a
    // failed refuel calculation counts as 0, which makes the difference negative and so gives 0.
    const float unspecified = static_cast<float>(refuelled.ok ? refuelled.value : 0) - businessAll - f.privateDistance;
    // Rounded half-even to one decimal: 678,73 becomes 6787,3, then 6787, then 678,7; zero or less
    // is kept as 0.
    f.unspecified = unspecified > 0.0f ? static_cast<float>(RoundHalfEvenValue(unspecified * 10.0) / 10.0) : 0.0f;

    // Breaks and their total distance are found for every vehicle, business or not.
    f.breaks = FindTripBreaks(records, first, last);
    f.breakDistance = TripBreakDistance(f.breaks);

    // Only one of the two results is filled: the addition for business vehicles, the allowance for
    // the others; the other fields keep their defaults.
    if (f.businessVehicle) {
        f.addition = additionOf(f, f.privateDistance);
        // A second addition, with the unspecified distance counted as private, is made only when
        // there is such distance, so the overview can show what it would be.
        if (f.unspecified > 0.0f)
            f.additionWithUnspecified = additionOf(f, f.privateDistance + f.unspecified);
    } else {
        f.allowanceRate = TaxFreeAllowanceOfYear(year);
        // The allowance applies to business and commuting distance together.
        f.allowance = allowanceAmount(f.business + f.commuting, f.allowanceRate);
    }
    return f;
}

std::vector<std::string> TaxYearLines(const TaxYearFigures& f)
{
    // The unit word gets its leading space here, whereas TaxYearOverviewLines adds the space at
    // each use.
    const std::string unit = " " + unitWord(f.usesMiles);
    std::vector<std::string> lines;
    lines.push_back("Voertuig: " + f.vehicleName);
    lines.push_back("Jaar: " + std::to_string(f.year));
    // Zero days, for a vehicle not available in the year, prints as none rather than as a date
    // range.
    if (f.daysAvailable > 0)
        lines.push_back("Ter beschikking: " + TaxDateText(f.availableFrom) + " t/m " + TaxDateText(f.availableTo) +
                        " (" + std::to_string(f.daysAvailable) + " dagen)");
    else
        lines.push_back("Ter beschikking: geen (0 dagen)");
    lines.push_back("Zakelijk: " + TaxDistanceText(f.business) + unit);
    lines.push_back("Woon-werk: " + TaxDistanceText(f.commuting) + unit);
    lines.push_back("Privé: " + TaxDistanceText(f.privateDistance) + unit);
    lines.push_back("Niet gespecificeerd: " + TaxDistanceText(f.unspecified) + unit);
    lines.push_back("Grens privé: " + TaxDistanceText(f.limit) + unit);
    lines.push_back("Onderbrekingen: " + std::to_string(f.breaks.size()) + " (" + TaxDistanceText(f.breakDistance) +
                    unit + ")");
    // A vehicle that is not a business vehicle ends with its allowance line; the addition lines
    // below are for business vehicles only.
    if (!f.businessVehicle) {
        lines.push_back("Vergoeding: " + TaxDistanceText(f.business + f.commuting) + unit + " x " +
                        TaxMoneyText(f.allowanceRate) + " = " + TaxMoneyText(f.allowance));
        return lines;
    }
    const YearAddition& a = f.addition;
    // An addition that is not due is checked first, so a missing catalogue value is only reported
    // when an addition would apply.
    if (!a.due) {
        lines.push_back("Bijtelling: geen");
    } else if (a.catalogueValueMissing) {
        lines.push_back("Bijtelling: onbekend (geen cataloguswaarde)");
    } else {
        // One line per part of the addition, each with its rate, base and amount, followed by the
        // own contribution and the total.
        for (const AdditionPart& part : a.parts)
            lines.push_back("Bijtelling: " + std::to_string(part.rate) + "% van " + TaxMoneyText(part.base) + " = " +
                            TaxMoneyText(part.amount));
        lines.push_back("Eigen bijdrage: " + TaxMoneyText(a.ownContribution));
        lines.push_back("Bijtelling totaal: " + TaxMoneyText(a.total));
    }
    return lines;
}

namespace {

// The addition in one phrase for a sentence: none, unknown without a catalogue value, or the total
// amount, checked in the same order as in the overview.
std::string additionSummary(const YearAddition& a)
{
    if (!a.due)
        return "geen";
    if (a.catalogueValueMissing)
        return "onbekend (geen cataloguswaarde)";
    return TaxMoneyText(a.total);
}

}  // namespace

std::vector<std::string> TaxYearOverviewLines(const TaxYearFigures& f)
{
    // Here the unit has no leading space; each use adds one where it is needed.
    const std::string unit = unitWord(f.usesMiles);
    std::vector<std::string> out;
    // A row is two spaces, the label left-aligned in 24 characters and the value right-aligned in
    // 12, so 38 characters in all.
    auto row = [&out](const std::string& label, const std::string& value) {
        out.push_back("  " + Left(label, 24) + Right(value, 12));
    };
    out.push_back(std::string(kTaxYearOverviewTitle) + " " + std::to_string(f.year) + " - " + f.vehicleName);
    // The rule under the title is 78 characters, within the overview's 80.
    out.push_back(std::string(78, '='));
    out.push_back("");
    if (f.daysAvailable > 0)
        out.push_back("Ter beschikking: " + TaxDateText(f.availableFrom) + " t/m " + TaxDateText(f.availableTo) +
                      " (" + std::to_string(f.daysAvailable) + " van " + std::to_string(DaysInYear(f.year)) +
                      " dagen)");
    else
        out.push_back("Ter beschikking: geen (0 dagen)");
    out.push_back("");
    out.push_back("Afstanden (" + unit + ")");
    row("Zakelijk:", TaxDistanceText(f.business));
    row("Woon-werk:", TaxDistanceText(f.commuting));
    row("Privé:", TaxDistanceText(f.privateDistance));
    row("Niet gespecificeerd:", TaxDistanceText(f.unspecified));
    row("Grens privé:", TaxDistanceText(f.limit));
    out.push_back("");
    out.push_back("Onderbrekingen in de rittenregistratie: " + std::to_string(f.breaks.size()) + " (" +
                  TaxDistanceText(f.breakDistance) + " " + unit + ")");
    if (!f.breaks.empty()) {
        // The break table is 2 + 12 + 14 + 14 + 12 = 54 characters wide; the difference column
        // uses each break's own difference in tenths.
        out.push_back("  " + Left("Datum", 12) + Right("Vorige eind", 14) + Right("Begin", 14) + Right("Verschil", 12));
        for (const TripBreak& b : f.breaks)
            out.push_back("  " + Left(TaxDateText(b.date), 12) + Right(ChainReadingText(b.previousEnd), 14) +
                          Right(ChainReadingText(b.begin), 14) + Right(ChainReadingText(b.differenceTenths()), 12));
    }
    out.push_back("");
    if (!f.businessVehicle) {
        out.push_back("Onbelaste vergoeding (geen zakelijke auto)");
        out.push_back("  Zakelijk en woon-werk: " + TaxDistanceText(f.business + f.commuting) + " " + unit + " x " +
                      TaxMoneyText(f.allowanceRate) + " = " + TaxMoneyText(f.allowance));
        // The warning is added only when there is unspecified distance, as the allowance counts
        // business and commuting distance alone.
        if (f.unspecified > 0.0f) {
            out.push_back("");
            out.push_back("Let op: de Belastingdienst kan niet gespecificeerde kilometers als privé rekenen;");
            out.push_back("de vergoeding hierboven telt alleen zakelijke en woon-werkkilometers.");
        }
        return out;
    }
    out.push_back("Bijtelling");
    const YearAddition& a = f.addition;
    // The not-due line explains itself with the private distance and the year's limit.
    if (!a.due) {
        out.push_back("  geen: " + TaxDistanceText(f.privateDistance) + " " + unit + " privé is niet meer dan de grens "
                      "van " + TaxDistanceText(f.limit) + " " + unit + ".");
    } else if (a.catalogueValueMissing) {
        out.push_back("  onbekend: vul de cataloguswaarde in (Voertuiggegevens, tab Fiscaal).");
    } else {
        // The fraction of available days in the year is added to each part's text, such as " x
        // 184/365 dagen".
        const std::string days =
            " x " + std::to_string(f.daysAvailable) + "/" + std::to_string(DaysInYear(f.year)) + " dagen";
        // Each part line is 2 + 44 + 12 = 58 characters; a longer part text is cut to 44
        // characters.
        for (const AdditionPart& part : a.parts)
            out.push_back("  " + Left(std::to_string(part.rate) + "% van " + TaxMoneyText(part.base) + days, 44) +
                          Right(TaxMoneyText(part.amount), 12));
        // The own contribution is shown with a minus, as it lowers the addition.
        out.push_back("  " + Left("Eigen bijdrage", 44) + Right("-" + TaxMoneyText(a.ownContribution), 12));
        out.push_back("  " + Left("Bijtelling totaal", 44) + Right(TaxMoneyText(a.total), 12));
    }
    // The date up to which the first admission's percentage holds is shown only in the years of
    // UsesAdditionLimit and only with a first admission date; it is shown even when no addition is
    // due.
    if (f.tax.firstAdmission && UsesAdditionLimit(f.year))
        out.push_back("  Het percentage van de eerste toelating geldt tot en met " +
                      TaxDateText(AdditionRateFixedUntil(*f.tax.firstAdmission)) + ".");
    // Set only by ComputeTaxYear, for business vehicles with unspecified distance.
    if (f.additionWithUnspecified) {
        out.push_back("");
        out.push_back("Let op: de Belastingdienst kan de " + TaxDistanceText(f.unspecified) + " " + unit +
                      " niet gespecificeerde afstand als privé");
        out.push_back("rekenen. Privé is dan " + TaxDistanceText(f.privateDistance + f.unspecified) + " " + unit +
                      " en de bijtelling " + additionSummary(*f.additionWithUnspecified) + ".");
    }
    return out;
}

std::string AdditionCaptionText(VehicleRecords& records, std::int16_t year, std::int16_t percentageYear)
{
    // Before the addition-limit years the caption shows the tier percentage of the year's private
    // distance: the tier is found for `year` but its percentage is looked up for `percentageYear`.
    if (!UsesAdditionLimit(year)) {
        const float privateDistance =
            TripDistance(records, DateRecord{1, 1, year}, DateRecord{31, 12, year}, kScopePrivate);
        const std::int16_t percentage = AdditionPercentage(AdditionCategory(privateDistance, year), percentageYear);
        return " - Bijtelling: " + std::to_string(percentage) + "%";
    }
    // Also for a vehicle not kept as a business vehicle: the caption says
    // what the rules of the year make of its trip log.
    const fs::path ini = configurationOf(records);
    // Only the fields that setAvailability and the addition need are filled; these figures are
    // local and not returned.
    TaxYearFigures f;
    f.year = year;
    f.usesMiles = UsesMiles(ini);
    f.tax = ReadVehicleTaxData(ini);
    setAvailability(f, records, ini);
    f.privateDistance = TripDistance(records, DateRecord{1, 1, year}, DateRecord{31, 12, year}, kScopePrivate);
    // When no addition is due, the caption gives the private distance against the limit.
    if (!ComputeYearAddition(f.tax, year, f.privateDistance, f.limit, f.daysAvailable).due) {
        // A whole limit is written without decimals (500 becomes "500"), a fractional one as a
        // distance (252,1).
        const std::string limit = f.limit == std::trunc(f.limit) ? FormatFixed(f.limit, 0) : TaxDistanceText(f.limit);
        return " - Bijtelling: geen (" + TaxDistanceText(f.privateDistance) + " van " + limit + " " +
               unitWord(f.usesMiles) + " privé)";
    }
    std::string rates;
    // Otherwise the vehicle's rates of the year are joined with " / ", as in "18% / 22%"; an empty
    // rate list leaves only the prefix.
    for (std::int16_t rate : VehicleAdditionRates(f.tax, year))
        rates += (rates.empty() ? "" : " / ") + std::to_string(rate) + "%";
    return " - Bijtelling: " + rates;
}

PrivateUseExplanation PrivateUseExplanationFor(int year)
{
    PrivateUseExplanation e;
    e.overviewHeading = "Rapportage Z/P-deel van WW-ritten";
    // The rules and the overview text differ by whether the year uses the addition limit; the
    // heading is the same for both.
    if (UsesAdditionLimit(year)) {
        e.rules = {"Vanaf 2004 zijn woon-werkritten zakelijke ritten: ze tellen volledig als zakelijke kilometers en "
                   "nooit als privékilometers.",
                   "Er is geen bijtelling wanneer u in een kalenderjaar niet meer dan 500 km privé rijdt. Staat de "
                   "auto maar een deel van het jaar ter beschikking, dan geldt de grens naar verhouding van de dagen "
                   "(vanaf 1 juli 2025 bijvoorbeeld 252,1 km). Daarboven wordt een percentage van de "
                   "cataloguswaarde bijgeteld, verminderd met uw eigen bijdrage.",
                   "Houd daarvoor een sluitende rittenregistratie bij: elke rit begint bij de eindstand van de rit "
                   "ervoor."};
        e.overview = "Het Jaaroverzicht fiscaal (menu Rapporten) toont per kalenderjaar de zakelijke, woon-werk- en "
                     "privékilometers, de grens van het jaar, de onderbrekingen in de rittenregistratie en de "
                     "bijtelling.";
    } else {
        e.rules = {"Vanwege fiscale regelgeving moeten woon-werkritten in bepaalde gevallen worden opgesplitst in een "
                   "deel zakelijke en een deel privékilometers.",
                   "Hierdoor is het mogelijk dat u in de opgevraagde periode geen privé ritten hebt ingevoerd, maar "
                   "dat Odavo Lite wel aangeeft dat er privékilometers zijn gespecificeerd."};
        e.overview = "Het Jaaroverzicht fiscaal (menu Rapporten) toont per kalenderjaar de verdeling van woon-werkritten "
                     "in een zakelijk en een privédeel, met de bijtelling van dat jaar.";
    }
    return e;
}

}  // namespace odavo
