/*
 * Writes a demonstration vehicle into a new folder of a data folder: its configuration file, month
 * files of trips, refuellings, maintenance and other costs, and period files of periodic costs,
 * interest and book values. Every value comes from one DemoRandom seeded from the options, so the
 * same seed and options give the same files each time. WriteDemoVehicle checks the years, creates
 * the folder and configuration, then has one DemoWriter write each month in date order before the
 * period files. The writer's odometer fields carry over from month to month, which is why that
 * order matters. The first failure stops the run, and its text ends up in DemoResult.error.
 */
#include "calc/demo_vehicle.h"

#include "foundation/atomic_file.h"
#include "foundation/numbers.h"
#include "store/book_value_record.h"
#include "store/fuel_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/record_codec.h"
#include "store/trip_record.h"
#include "store/vehicle_config.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

namespace odavo {

namespace {

// splitmix64: small, fast and the same everywhere (the standard library's
// distributions are not).
class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }
    // The state moves on by a fixed constant on each call, and the new state is then mixed by
    // shifts and multiplies, so equal seeds give equal sequences.
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Both ends are included: between(15, 30) is 15 + below(16), which gives 15 to 30.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True for 'percent' of the 100 equally likely results; chance(20) holds for 0 to 19.
    bool chance(int percent) { return below(100) < percent; }
    // A whole number of cents between lo and hi.
    float amount(int loCents, int hiCents) { return static_cast<float>(between(loCents, hiCents)) / 100.0f; }

private:
    std::uint64_t m_state;
};

const std::array<const char*, 10> kPlaces = {"Utrecht",   "Amsterdam", "Rotterdam", "Den Haag", "Zwolle",
                                             "Eindhoven", "Arnhem",    "Groningen", "Breda",    "Amersfoort"};
const std::array<const char*, 5> kFuelPlaces = {"Shell Utrecht", "BP A12", "Esso Zeist", "Texaco Bunnik",
                                                "Tango Houten"};
const std::array<const char*, 6> kMaintenance = {"Kleine beurt", "Grote beurt", "Banden vervangen", "APK keuring",
                                                 "Ruitenwissers", "Remblokken"};
const std::array<const char*, 5> kOtherCosts = {"Parkeren", "Wasstraat", "Tolweg", "Boete", "Accessoires"};

constexpr int kLastStorageYear = 2079;

// A plain narrowing cast; days, months and two-digit years all fit.
std::int16_t i16(int v)
{
    return static_cast<std::int16_t>(v);
}

// Only the last two digits of the year are stored: 2023 becomes 23.
DateRecord shortDate(int day, int month, int year)
{
    return DateRecord{i16(day), i16(month), i16(year % 100)};
}

std::string storageText(int day, int month, int year)
{
    return FormatStorageDate(shortDate(day, month, year));
}

// To whole cents, ties to even like every other rounding of the program.
float cents(float value)
{
    // Example: 0.125 becomes 12.5 cents, which rounds to the even 12 and gives 0.12.
    return static_cast<float>(RoundHalfEvenValue(static_cast<double>(value) * 100.0) / 100.0);
}

struct DemoTrip {
    int day;
    TripRecord record;
};

// Builds each file's bytes in memory and writes it in one step. m_odometer and m_lastFuelOdometer
// carry over between writeMonth calls, so months must be written in date order.
class DemoWriter {
public:
    DemoWriter(std::filesystem::path folder, const DemoOptions& options)
        : m_folder(std::move(folder))
        , m_random(options.seed)
        , m_heavy(options.heavy)
    {
    }

    bool writeMonth(int month, int year);
    bool writeYearFiles(int firstYear, int lastYear);
    const std::string& error() const { return m_error; }

private:
    bool writeFile(const std::string& name, const std::string& bytes);
    // There is no zero padding: month 3 of 2020 with "KMR" gives "32020.KMR", and month 11 gives
    // "112020.KMR".
    std::string monthName(int month, int year, const char* extension) const
    {
        return std::to_string(month) + std::to_string(year) + "." + extension;
    }
    // The base price climbs by 0.03 a year from 1980, plus 0.00 to 0.08: for 2000 it is 1.45 to
    // 1.53.
    float fuelPrice(int year) { return 0.85f + 0.03f * static_cast<float>(year - 1980) + m_random.amount(0, 8); }

    std::filesystem::path m_folder;
    DemoRandom m_random;
    bool m_heavy;
    std::string m_error;
    std::int32_t m_odometer = 12000;       // whole kilometres
    std::int32_t m_lastFuelOdometer = 12000;
};

bool DemoWriter::writeFile(const std::string& name, const std::string& bytes)
{
    // Nothing is written for empty bytes, and that still counts as success.
    if (bytes.empty())
        return true;  // a month without entries has no file
    std::string why;
    // On failure the error names the full path and the reason, and the caller stops.
    if (!WriteFileAtomically(m_folder / name, bytes, &why)) {
        m_error = (m_folder / name).string() + ": " + why;
        return false;
    }
    return true;
}

bool DemoWriter::writeMonth(int month, int year)
{
    const int length = DaysInMonth(month, year);

    // Trips first: they move the odometer, and the refuellings of a day see
    // the reading after that day's trips.
    const int tripCount = m_heavy ? 150 : m_random.between(15, 30);
    // The days are drawn at random and then sorted, so the trips are encoded in date order and
    // readingAfterDay only ever rises.
    std::vector<int> tripDays(static_cast<std::size_t>(tripCount));
    for (int& d : tripDays)
        d = m_random.between(1, length);
    std::sort(tripDays.begin(), tripDays.end());

    std::string trips;
    std::vector<std::pair<int, std::int32_t>> readingAfterDay;  // (day, odometer after the trip)
    for (int day : tripDays) {
        TripRecord t;
        t.date = shortDate(day, month, year);
        const int kindRoll = m_random.below(100);
        // Rolls 0 to 49 give kind 1, rolls 50 to 79 give kind 2 (the commute), and rolls 80 to 99
        // give kind 0. Only kind 0 gets businessTravel 0.
        t.tripKind = kindRoll < 50 ? 1 : (kindRoll < 80 ? 2 : 0);
        t.businessTravel = t.tripKind == 0 ? 0 : -1;
        int km = 0;
        const int fromPlace = m_random.below(static_cast<int>(kPlaces.size()));
        int toPlace = m_random.below(static_cast<int>(kPlaces.size()));
        // A clash moves the destination to the next place, wrapping past the end, so 'from' and
        // 'to' always differ.
        if (toPlace == fromPlace)
            toPlace = (toPlace + 1) % static_cast<int>(kPlaces.size());
        if (t.tripKind == 2) {
            static constexpr std::array<int, 3> kCommute = {8, 20, 45};
            // One of three commute lengths plus 0 to 2 km, so 8 to 10, 20 to 22 or 45 to 47.
            km = kCommute[static_cast<std::size_t>(m_random.below(3))] + m_random.below(3);
            t.from = "Thuis";
            t.to = "Kantoor";
            t.remark = "Woon-werk";
        } else {
            km = t.tripKind == 1 ? m_random.between(15, 300) : m_random.between(5, 120);
            t.from = kPlaces[static_cast<std::size_t>(fromPlace)];
            t.to = kPlaces[static_cast<std::size_t>(toPlace)];
            t.remark = t.tripKind == 1 ? "Klantbezoek" : "<onbekend>";
        }
        t.address = "<onbekend>";
        t.route = m_random.chance(20) ? "Via A2" : "<onbekend>";
        // Forms 0 and 1 (20%) give tenths, form 2 (10%) gives only a distance with no readings,
        // and forms 3 to 9 (70%) give whole readings.
        const int form = m_random.below(10);
        if (form < 2) {  // tenths
            const int tenth = m_random.below(10);
            t.decimals = 1;
            // Readings are kept in tenths here. With m_odometer 1000, km 25 and tenth 7, begin is
            // 10000, end is 10257 and distance is 257.
            t.beginReading = m_odometer * 10;
            t.endReading = (m_odometer + km) * 10 + tenth;
            t.distance = t.endReading - t.beginReading;
            m_odometer += km;  // the tenth is lost on the next whole reading
        } else if (form < 3) {  // a distance only
            t.distance = km;
            m_odometer += km;
        } else {
            t.beginReading = m_odometer;
            t.endReading = m_odometer + km;
            t.distance = km;
            m_odometer += km;
        }
        // Money attached: an allowance per kilometre, parking or a fee.
        const int money = m_random.below(100);
        // Kind 1 trips get the rate for rolls 0 to 14. Rolls 15 to 19 of any kind fall through to
        // a fixed amount of 2.50 to 25.00. The field left unused is set to -1.
        if (t.tripKind == 1 && money < 15) {
            t.ratePerDistance = 0.19f;
            t.fixedAmount = -1.0f;
            t.income = -1;
        } else if (money < 20) {
            t.fixedAmount = m_random.amount(250, 2500);
            t.ratePerDistance = -1.0f;
            t.income = m_random.chance(30) ? -1 : 0;
        }
        trips += t.encode();
        readingAfterDay.emplace_back(day, m_odometer);
    }

    // Refuellings spread over the month at the reading of their day.
    const int fuelCount = m_heavy ? 12 : m_random.between(2, 4);
    std::string fuel;
    const float price = fuelPrice(year);
    for (int i = 0; i < fuelCount; ++i) {
        // The refuellings are spread evenly with up to a day of jitter. For 30 days and 3
        // refuellings, the days are 1 or 2, 11 or 12, and 21 or 22. min keeps the last one inside
        // the month.
        const int day = std::min(length, 1 + (i * length) / fuelCount + m_random.below(2));
        std::int32_t reading = m_lastFuelOdometer;
        // The list is sorted by day, so the last match is the reading after that day's final trip.
        // Without a trip so far, the previous refuelling's reading stays.
        for (const auto& [tripDay, after] : readingAfterDay)
            if (tripDay <= day)
                reading = after;
        const std::int32_t driven = reading - m_lastFuelOdometer;
        // A skipped refuelling leaves m_lastFuelOdometer unchanged, so its distance counts toward
        // the next refuelling, even in a later month.
        if (driven < 40)
            continue;  // nobody refuels after a few kilometres; a record of 0 litres would be nonsense
        FuelRecord f;
        f.day = i16(day);
        f.odometer = static_cast<float>(reading);
        const bool full = !m_random.chance(20);
        // The divisor runs from 13.0 to 16.9 km per litre. 520 km at 13.0 gives 40 litres, and a
        // partial fill (20%) takes half of that.
        float litres = static_cast<float>(driven) / (13.0f + static_cast<float>(m_random.below(40)) / 10.0f);
        if (!full)
            litres *= 0.5f;
        litres = cents(litres);
        f.litres = litres;
        f.fullTank = full && litres > 0.0f ? -1 : 0;
        // The amount uses the litres after they are rounded to cents, so the two stored values
        // match.
        f.amount = cents(litres * price);
        f.place = kFuelPlaces[static_cast<std::size_t>(m_random.below(static_cast<int>(kFuelPlaces.size())))];
        f.remark = m_random.chance(10) ? "Tank niet helemaal vol" : "";
        fuel += f.encode();
        m_lastFuelOdometer = reading;
    }

    // Maintenance and other costs, about a quarter of the refuellings.
    std::string maintenance;
    const int maintenanceCount = m_heavy ? m_random.between(1, 2) : (m_random.chance(35) ? 1 : 0);
    std::vector<int> days;
    for (int i = 0; i < maintenanceCount; ++i)
        days.push_back(m_random.between(1, length));
    std::sort(days.begin(), days.end());
    for (int day : days) {
        MaintenanceRecord m;
        m.day = i16(day);
        // Every maintenance entry carries the reading after all of the month's trips, whatever its
        // day.
        m.odometer = static_cast<float>(m_odometer);
        // Amounts run from 25.00 to 650.00, and 70% are business.
        m.amount = m_random.amount(2500, 65000);
        m.description = kMaintenance[static_cast<std::size_t>(m_random.below(static_cast<int>(kMaintenance.size())))];
        m.business = m_random.chance(70) ? 1 : 0;
        maintenance += m.encode();
    }

    std::string other;
    const int otherCount = m_heavy ? m_random.between(2, 3) : m_random.between(0, 1);
    days.clear();
    for (int i = 0; i < otherCount; ++i)
        days.push_back(m_random.between(1, length));
    std::sort(days.begin(), days.end());
    for (int day : days) {
        OtherCostRecord o;
        o.day = i16(day);
        // One in five is an income, -10.00 to -300.00; the rest are costs of 1.50 to 90.00.
        if (m_random.chance(20)) {
            o.amount = -m_random.amount(1000, 30000);
            o.description = "Vergoeding";
        } else {
            o.amount = m_random.amount(150, 9000);
            o.description = kOtherCosts[static_cast<std::size_t>(m_random.below(static_cast<int>(kOtherCosts.size())))];
        }
        o.business = m_random.chance(60) ? 1 : 0;
        other += o.encode();
    }

    // The && stops at the first failed write, so the later files of that month are not written.
    // Files written before the failure stay on disk.
    return writeFile(monthName(month, year, "KMR"), trips) && writeFile(monthName(month, year, "OVF"), fuel) &&
           writeFile(monthName(month, year, "OVO"), maintenance) &&
           writeFile(monthName(month, year, "OVE"), other);
}

bool DemoWriter::writeYearFiles(int firstYear, int lastYear)
{
    // Period-related costs, in the order the entry window keeps them: groups
    // of equal descriptions by first letter, each group by start date.
    std::string periodic;
    auto addPeriodic = [&](const char* description, const std::string& from, const std::string& to, float amount,
                           std::int16_t business, std::int16_t perMonth) {
        PeriodicCostRecord p;
        p.fromDate = from;
        p.toDate = to;
        p.amount = amount;
        p.description = description;
        p.business = business;
        p.perCalendarMonth = perMonth;
        periodic += p.encode();
    };
    // The three loops give groups B, M and V in that order, and each loop ascends by year, which
    // is the order the comment above calls for.
    for (int y = firstYear; y <= lastYear; ++y)
        addPeriodic("Bijdrage werkgever", storageText(1, 1, y), storageText(30, 6, y), -m_random.amount(20000, 40000),
                    0, 0);
    for (int y = firstYear; y <= lastYear; ++y)
        addPeriodic("Motorrijtuigenbelasting", storageText(1, 1, y), storageText(31, 12, y),
                    m_random.amount(3000, 4500), 1, 1);
    // An insurance year runs into the next calendar year, but a two-digit
    // storage year cannot go past 2079: 2080 would read back as 1980.
    for (int y = firstYear; y <= lastYear; ++y)
        addPeriodic("Verzekering", storageText(1, 3, y),
                    y < kLastStorageYear ? storageText(28, 2, y + 1) : storageText(31, 12, y),
                    m_random.amount(45000, 90000), 1, 0);

    // The value starts at 25000 and, at the end of each year, becomes 85% of itself rounded: 25000
    // gives 21250. Each year's interest record uses the value at the start of that year.
    std::string interest;
    std::string bookValues;
    float value = 25000.0f;
    for (int y = firstYear; y <= lastYear; ++y) {
        InterestRecord r;
        r.fromDate = shortDate(1, 1, y);
        r.toDate = shortDate(31, 12, y);
        r.rate = 4.5f;
        r.amount = value;
        interest += r.encode();
        // Only in years divisible by 4 is an extra per-calendar-month record of 10.00 to 30.00
        // added.
        if (y % 4 == 0) {
            InterestRecord m;
            m.fromDate = shortDate(1, 1, y);
            m.toDate = shortDate(31, 12, y);
            m.rate = 6.0f;  // not used per calendar month
            m.amount = m_random.amount(1000, 3000);
            m.perCalendarMonth = 1;
            interest += m.encode();
        }
        BookValueRecord b;
        b.description = "Auto " + std::to_string(y);
        b.startDate = shortDate(1, 1, y);
        b.startValue = value;
        const float next = static_cast<float>(RoundHalfEvenValue(value * 0.85f));
        if (y < lastYear) {  // the value at the end of the last year is not known yet
            b.endDate = shortDate(31, 12, y);
            b.endValue = next;
        }
        bookValues += b.encode();
        value = next;
    }
    // PERIODK.DTB, rente.dtb and BKW.DTB are written in that order; the first failure stops the
    // rest.
    return writeFile("PERIODK.DTB", periodic) && writeFile("rente.dtb", interest) && writeFile("BKW.DTB", bookValues);
}

// Writes the keys one at a time. On the first failure it returns false, and the keys already
// written stay in the file.
bool writeConfiguration(const std::filesystem::path& ini, int firstYear)
{
    const std::pair<const char*, std::pair<const char*, std::string>> values[] = {
        {vehicle_key::kGeneral, {vehicle_key::kVersion, "423"}},
        {vehicle_key::kGeneral, {vehicle_key::kDescription, "Demovoertuig"}},
        {vehicle_key::kGeneral, {vehicle_key::kLicencePlate, "XX-99-ZZ"}},
        {vehicle_key::kGeneral, {vehicle_key::kOwner, "Demo"}},
        {vehicle_key::kGeneral, {vehicle_key::kCloseDate, kNone}},
        {vehicle_key::kGeneral, {vehicle_key::kPlatform, "3"}},
        {vehicle_key::kGeneral, {vehicle_key::kEuro, kYes}},
        {vehicle_key::kSettings, {vehicle_key::kTankVolume, "55"}},
        {vehicle_key::kSettings, {vehicle_key::kFuelType, "Benzine"}},
        {vehicle_key::kSettings, {vehicle_key::kBusiness, kYes}},
        {vehicle_key::kSettings, {vehicle_key::kDistance, "Kilometer"}},
        {vehicle_key::kAdvanced, {vehicle_key::kUsePrecedingEntry, kYes}},
        {vehicle_key::kAdvanced, {vehicle_key::kCurrentMonthInGraph, kNo}},
        {vehicle_key::kAdvanced, {vehicle_key::kShortkeyEnabled, kNo}},
        {vehicle_key::kAdvanced, {vehicle_key::kShortkeyString, kNone}},
        {vehicle_key::kStatistics, {vehicle_key::kDateCreated, storageText(1, 1, firstYear)}},
        {vehicle_key::kStatistics, {vehicle_key::kTimeCreated, "09:00:00"}},
    };
    // The creation date is 1 January of the first demo year, so the vehicle appears to exist from
    // the start of its data.
    for (const auto& [section, keyValue] : values)
        if (!WriteVehicleValue(ini, section, keyValue.first, keyValue.second))
            return false;
    return true;
}

}  // namespace

DemoResult WriteDemoVehicle(const std::filesystem::path& dataFolder, const DemoOptions& options)
{
    DemoResult result;
    // The heavy option fixes the length at kHeavyDemoYears and ignores options.years.
    const int years = options.heavy ? kHeavyDemoYears : options.years;
    if (years < 1 || years > kDemoMaxYears) {
        result.error = "het aantal jaren moet tussen 1 en " + std::to_string(kDemoMaxYears) + " liggen";
        return result;
    }
    const int lastYear = options.lastYear;
    // Example: lastYear 2023 with 3 years gives 2021 to 2023. The 1980 to 2079 bounds are the
    // range a two-digit storage year can read back.
    const int firstYear = lastYear - years + 1;
    if (firstYear < 1980 || lastYear > 2079) {
        result.error = "de jaren moeten tussen 1980 en 2079 liggen";
        return result;
    }
    result.vehicleFolder = dataFolder / kDemoVehicleName;
    // Unlike shortDate, these dates keep the full four-digit year.
    result.firstDay = DateRecord{1, 1, i16(firstYear)};
    result.lastDay = DateRecord{31, 12, i16(lastYear)};

    std::error_code ec;
    // An existing folder is refused, so no earlier data is overwritten.
    if (std::filesystem::exists(result.vehicleFolder, ec)) {
        result.error = result.vehicleFolder.string() + " bestaat al";
        return result;
    }
    std::filesystem::create_directories(result.vehicleFolder, ec);
    if (ec) {
        result.error = result.vehicleFolder.string() + ": " + ec.message();
        return result;
    }
    // The configuration file is named after the folder, the name LoadCalcVehicle expects.
    const std::filesystem::path ini = result.vehicleFolder / (std::string(kDemoVehicleName) + ".ini");
    if (!writeConfiguration(ini, firstYear)) {
        result.error = ini.string() + " kon niet worden geschreven";
        return result;
    }
    DemoWriter writer(result.vehicleFolder, options);
    // Months are written strictly in date order, because the writer's odometer state runs on from
    // one month to the next. A failure leaves the folder with whatever was written up to then.
    for (int year = firstYear; year <= lastYear; ++year)
        for (int month = 1; month <= 12; ++month)
            if (!writer.writeMonth(month, year)) {
                result.error = writer.error();
                return result;
            }
    if (!writer.writeYearFiles(firstYear, lastYear)) {
        result.error = writer.error();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace odavo
