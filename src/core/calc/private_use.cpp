/*
 * Holds the tax rules for private use as `constexpr` tables, each row valid from its `fromYear`
 * until the next row, and looks them up with `rowOfYear`. The category, commuting and limit
 * functions all go through the law row of the year. `ComputeYearAddition` takes the rates from
 * `VehicleAdditionRates` and splits the catalogue value between them, reduced rate first. The text
 * functions format distances, money and dates with a decimal comma.
 */
#include "calc/private_use.h"

#include "foundation/numbers.h"
#include "foundation/dates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <array>
#include <span>

namespace odavo {

namespace {

struct CategoryRow {
    std::int32_t limit;       // 0 for the open-ended last category
    std::int16_t percentage;
};

constexpr std::array<CategoryRow, 4> kTiers2001 = {{{500, 0}, {4000, 15}, {7000, 20}, {0, 25}}};
constexpr std::array<CategoryRow, 5> kTiers2002 = {{{500, 0}, {3000, 10}, {6000, 15}, {8000, 20}, {0, 25}}};
constexpr std::array<CategoryRow, 2> kLimit2004 = {{{500, 0}, {0, 22}}};
constexpr std::array<CategoryRow, 2> kLimit2008 = {{{500, 0}, {0, 25}}};
constexpr std::array<CategoryRow, 2> kLimit2017 = {{{500, 0}, {0, 22}}};

// One row per change of law; a row holds from its year until the next row.
struct PrivateUseLaw {
    int fromYear;
    std::span<const CategoryRow> categories;
    float commutingFactor;
    float commutingPrivateCap;  // 0: none
};

// The row from year 0 has an empty category span, so years before 2001 have 0 categories, and
// every category lookup for them gives nullptr.
constexpr std::array<PrivateUseLaw, 6> kPrivateUseLaws = {{
    {0, {}, 1.0f, 0.0f},
    {2001, kTiers2001, 1.0f, 0.0f},
    {2002, kTiers2002, 0.33333334f, 5500.0f},
    {2004, kLimit2004, 0.0f, 0.0f},
    {2008, kLimit2008, 0.0f, 0.0f},
    {2017, kLimit2017, 0.0f, 0.0f},
}};

constexpr int kFirstYearWithLimit = 2004;

struct ZeroEmissionRow {
    int fromYear;
    std::int16_t rate;   // -1: no reduced rate
    double cap;
};

// By year of first admission; a row holds until the next one.
constexpr std::array<ZeroEmissionRow, 10> kZeroEmissionRates = {{
    {0, -1, 0.0},
    {2014, 4, 0.0},
    {2019, 4, 50000.0},
    {2020, 8, 45000.0},
    {2021, 12, 40000.0},
    {2022, 16, 35000.0},
    {2023, 16, 30000.0},
    {2025, 17, 30000.0},
    {2026, 18, 30000.0},
    {2027, -1, 0.0},
}};

struct AllowanceRow {
    int fromYear;
    double perKm;
};

constexpr std::array<AllowanceRow, 3> kTaxFreeAllowance = {{{0, 0.19}, {2023, 0.21}, {2024, 0.23}}};

// Each table is ordered by ascending `fromYear`, and the loop keeps the last row that matches. For
// example, 2003 matches 0, 2001 and 2002, giving the 2002 row. A year below every `fromYear` gets
// the first row.
template <typename Row, std::size_t N>
const Row& rowOfYear(const std::array<Row, N>& table, int year)
{
    const Row* found = &table.front();
    for (const Row& row : table)
        if (year >= row.fromYear)
            found = &row;
    return *found;
}

const PrivateUseLaw& lawOf(int year)
{
    return rowOfYear(kPrivateUseLaws, year);
}

// The row of a category, or nullptr when the year has no such category.
const CategoryRow* findRow(std::int16_t category, std::int16_t year)
{
    const std::span<const CategoryRow> categories = lawOf(year).categories;
    if (category < 1 || static_cast<std::size_t>(category) > categories.size())
        return nullptr;
    return &categories[static_cast<std::size_t>(category) - 1];
}

}  // namespace

std::int16_t AdditionCategoryCount(std::int16_t year)
{
    return static_cast<std::int16_t>(lawOf(year).categories.size());
}

std::int32_t AdditionCategoryLimit(std::int16_t category, std::int16_t year)
{
    const CategoryRow* row = findRow(category, year);
    return row ? row->limit : 0;
}

std::int16_t AdditionCategory(float privateDistance, std::int16_t year)
{
    const std::int16_t count = AdditionCategoryCount(year);
    if (count == 0)
        return 0;
    // The last category has limit 0, so the loop stops before it. A distance equal to a limit
    // stays in that lower category: in 2002, 3000 gives category 2, and 3000.1 gives category 3.
    for (std::int16_t c = 1; c < count; ++c)
        if (static_cast<float>(AdditionCategoryLimit(c, year)) >= privateDistance)
            return c;
    return count;
}

std::int16_t AdditionPercentage(std::int16_t category, std::int16_t year)
{
    const CategoryRow* row = findRow(category, year);
    return row ? row->percentage : 0;
}

float CommutingFactor(std::int16_t year)
{
    return lawOf(year).commutingFactor;
}

std::optional<float> CommutingPrivateCap(std::int16_t year)
{
    const float cap = lawOf(year).commutingPrivateCap;
    return cap > 0.0f ? std::optional<float>(cap) : std::nullopt;
}

bool UsesAdditionLimit(int year)
{
    return year >= kFirstYearWithLimit;
}

int DaysInYear(int year)
{
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 366 : 365;
}

float PrivateDistanceLimit(int year, int daysAvailable)
{
    const std::int16_t y = static_cast<std::int16_t>(year);
    // This uses the first category's limit; from 2004 it is pro-rated by days below.
    const double whole = static_cast<double>(AdditionCategoryLimit(1, y));
    if (!UsesAdditionLimit(year))
        return static_cast<float>(whole);
    // Days are clamped to the range 0 to the days in the year, so the limit never exceeds the
    // whole-year one.
    const int days = daysAvailable < 0 ? 0 : daysAvailable > DaysInYear(year) ? DaysInYear(year) : daysAvailable;
    // Scaling by 10 before rounding keeps one decimal. For example, 100 days in 2023 gives
    // 500*100*10/365 = 1369.86, which rounds to 1370, giving 137.0.
    return static_cast<float>(RoundHalfEvenValue(whole * days * 10.0 / DaysInYear(year)) / 10.0);
}

std::int16_t StandardAdditionRate(int year)
{
    if (!UsesAdditionLimit(year))
        return 0;
    const std::int16_t y = static_cast<std::int16_t>(year);
    // The standard rate is the percentage of the year's last category.
    return AdditionPercentage(AdditionCategoryCount(y), y);
}

std::optional<ReducedAdditionRate> ZeroEmissionAdditionRate(int yearOfFirstAdmission)
{
    // Rows with rate -1, which apply before 2014 and from 2027, give no reduced rate.
    const ZeroEmissionRow& row = rowOfYear(kZeroEmissionRates, yearOfFirstAdmission);
    if (row.rate < 0)
        return std::nullopt;
    return ReducedAdditionRate{row.rate, row.cap};
}

double TaxFreeAllowancePerKm(int year)
{
    return rowOfYear(kTaxFreeAllowance, year).perKm;
}

namespace {

double roundedCents(double value)
{
    return RoundHalfEvenValue(value * 100.0) / 100.0;
}

std::int16_t vehicleRate(const VehicleTaxData& tax, int year)
{
    return tax.additionRate ? *tax.additionRate : StandardAdditionRate(year);
}

}  // namespace

std::vector<std::int16_t> VehicleAdditionRates(const VehicleTaxData& tax, int year)
{
    const std::int16_t rate = vehicleRate(tax, year);
    if (!tax.reducedRate)
        return {rate};
    // A single reduced rate applies when there is no positive cap, or when the known catalogue
    // value fits under the cap.
    const bool wholeValueReduced =
        !tax.reducedRateCap || *tax.reducedRateCap <= 0.0 ||
        (tax.catalogueValue && *tax.catalogueValue <= *tax.reducedRateCap);
    // Equal reduced and vehicle rates would give two parts with the same rate, so they collapse
    // into one.
    if (wholeValueReduced || *tax.reducedRate == rate)
        return {*tax.reducedRate};
    return {*tax.reducedRate, rate};
}

YearAddition ComputeYearAddition(const VehicleTaxData& tax, int year, float privateDistance, float limit,
                                 int daysAvailable)
{
    YearAddition result;
    // The distance must exceed the limit strictly, and at least one day must be available.
    result.due = daysAvailable > 0 && privateDistance > limit;
    if (!result.due)
        return result;
    if (!tax.catalogueValue) {
        result.catalogueValueMissing = true;
        return result;
    }
    const double value = *tax.catalogueValue;
    const double share = static_cast<double>(daysAvailable) / DaysInYear(year);
    double rest = value;
    double sum = 0.0;
    const std::vector<std::int16_t> rates = VehicleAdditionRates(tax, year);
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const bool last = i + 1 == rates.size();
        // A non-last part exists only when `VehicleAdditionRates` found a positive cap, so
        // `reducedRateCap` is set here. The last part takes whatever remains.
        const double base = last ? rest : std::min(rest, *tax.reducedRateCap);
        rest -= base;
        // Each part is rounded to cents before summing. For example, 50000 with a cap of 30000,
        // rates 16 and 22, over a whole year: 30000 gives 4800.00, 20000 gives 4400.00, and the
        // sum is 9200.00.
        const double amount = roundedCents(base * rates[i] / 100.0 * share);
        result.parts.push_back({rates[i], base, amount});
        sum += amount;
    }
    result.ownContribution = tax.ownContribution;
    // The own contribution is subtracted after summing, and the result is floored at 0: 9200.00 -
    // 1000 gives 8200.00, and 9200.00 - 10000 gives 0.
    result.total = std::max(0.0, roundedCents(sum - tax.ownContribution));
    return result;
}

namespace {

std::string taxDecimalComma(std::string text)
{
    // Only the first dot is replaced, which is the decimal point of `FormatFixed` output.
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos)
        text[dot] = ',';
    return text;
}

std::string taxTwoDigits(int value)
{
    // This pads only values below 10, such as day or month 7, which becomes "07".
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string TaxDistanceText(float distance)
{
    return taxDecimalComma(FormatFixed(distance, 1));
}

std::string TaxMoneyText(double amount)
{
    // Rounding to whole cents happens before the sign and digits are split. For example, -3.456
    // becomes cents -346, printed as "-3,46".
    const double cents = RoundHalfEvenValue(amount * 100.0);
    const std::int64_t whole = static_cast<std::int64_t>(std::fabs(cents));
    return std::string(cents < 0 ? "-" : "") + std::to_string(whole / 100) + "," + taxTwoDigits(static_cast<int>(whole % 100));
}

std::string TaxDateText(const DateRecord& date)
{
    // `ExpandYear` gives the four-digit year of the dd-mm-yyyy form.
    return taxTwoDigits(date.day) + "-" + taxTwoDigits(date.month) + "-" + std::to_string(ExpandYear(date.year));
}

}  // namespace odavo
