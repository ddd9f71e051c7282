#include "demo/demo_vehicle.h"

#include "foundation/atomic_file.h"
#include "foundation/dates.h"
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
#include "store/reminder_conversion.h"
#include "store/reminder_record.h"
#include "reminders/reminders.h"
#include "trips/trip_lists.h"
#include "vehicles/new_vehicle.h"
#include "foundation/ini_file.h"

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
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    // A whole number of cents between lo and hi.
    float amount(int loCents, int hiCents) { return static_cast<float>(between(loCents, hiCents)) / 100.0f; }

private:
    std::uint64_t m_state;
};

struct Place {
    const char* name;
    const char* address;
};
const std::array<Place, 10> kPlaces = {{{"Utrecht", "Croeselaan 28"},
                                        {"Amsterdam", "Zuidplein 12"},
                                        {"Rotterdam", "Weena 70"},
                                        {"Den Haag", "Prinses Beatrixlaan 5"},
                                        {"Zwolle", "Stationsweg 3"},
                                        {"Eindhoven", "Vestdijk 9"},
                                        {"Arnhem", "Willemsplein 1"},
                                        {"Groningen", "Paterswoldseweg 800"},
                                        {"Breda", "Claudius Prinsenlaan 10"},
                                        {"Amersfoort", "Stationsplein 30"}}};
const std::array<const char*, 5> kFuelPlaces = {"Shell Utrecht", "BP A12", "Esso Zeist", "Texaco Bunnik",
                                                "Tango Houten"};
const std::array<const char*, 6> kMaintenance = {"Kleine beurt", "Grote beurt", "Banden vervangen", "APK keuring",
                                                 "Ruitenwissers", "Remblokken"};
const std::array<const char*, 5> kOtherCosts = {"Parkeren", "Wasstraat", "Tolweg", "Boete", "Accessoires"};
const std::array<const char*, 3> kPrivateRemarks = {"Boodschappen", "Familiebezoek", "Dagje uit"};

// The trips that come back every week; the trip window fills them in from
// their macro when the remark is typed.
struct Macro {
    const char* name;
    const char* from;
    const char* to;
    const char* address;
    int distance;  // whole kilometres
};
constexpr Macro kCommuteMacro{"Woon-werk", "Thuis", "Kantoor", "Stationsplein 1", 23};
constexpr Macro kSportMacro{"Sportschool", "Thuis", "Sportschool", "Sportlaan 4", 6};

constexpr int kTankVolume = 55;
// The electric vehicle's battery and the plug-in hybrid's, in usable kWh, and
// the plug-in hybrid's petrol tank.
constexpr int kBatteryCapacity = 60;
constexpr int kHybridBatteryCapacity = 18;
constexpr int kHybridPetrolTank = 40;
// What a kWh costs at home; written as the vehicle's home tariff.
constexpr float kDemoHomeTariff = 0.30f;
const std::array<const char*, 4> kChargePlaces = {"Fastned A12", "Allego Utrecht", "Shell Recharge Zeist",
                                                  "Ionity Bunnik"};
// The vehicle's `Tankvolume`: the battery of an electric vehicle or plug-in
// hybrid, the tank of any other.
int demoCapacity(Energy energy)
{
    if (energy == Energy::Electric)
        return kBatteryCapacity;
    return energy == Energy::PlugInHybrid ? kHybridBatteryCapacity : kTankVolume;
}

// A full tank is refuelled once about this much has been used; never so
// late that the tank could not hold what is refuelled.
constexpr int kMostLitresBeforeRefuel = kTankVolume - 5;
// The trips whose places fill the recently used lists of the trip window.
constexpr std::size_t kRememberedTrips = 40;


DateRecord shortDate(int day, int month, int year)
{
    return DateRecord{DateField(day), DateField(month), DateField(year % 100)};
}

std::string storageText(int day, int month, int year)
{
    return FormatStorageDate(shortDate(day, month, year));
}

// To whole cents, ties to even like every other rounding of the program.
float cents(double value)
{
    return static_cast<float>(RoundHalfEvenValue(value * 100.0) / 100.0);
}

template <typename T, std::size_t N>
const T& pick(DemoRandom& random, const std::array<T, N>& items)
{
    return items[static_cast<std::size_t>(random.below(static_cast<int>(N)))];
}

struct RememberedTrip {
    std::string from, to, route, address, remark;
};

class DemoWriter {
public:
    DemoWriter(std::filesystem::path folder, const DemoOptions& options)
        : m_folder(std::move(folder))
        , m_random(options.seed)
        , m_heavy(options.heavy)
        , m_energy(options.energy, false)
    {
        newTankTarget();
        if (ownEnergy())
            newChargeTarget();
    }

    // The records of a month up to and including day `lastDay`.
    bool writeMonth(int month, int year, int lastDay);
    bool writeYearFiles(int firstYear, const DateRecord& lastDay);
    bool writeTripLists();
    bool writeReminders(const DateRecord& lastDay);
    const std::string& error() const { return m_error; }

private:
    bool writeFile(const std::string& name, const std::string& bytes);
    std::string monthName(int month, int year, const char* extension) const
    {
        return std::to_string(month) + std::to_string(year) + "." + extension;
    }
    float fuelPrice(int year) { return 0.85f + 0.03f * static_cast<float>(year - 1980) + m_random.amount(0, 8); }
    std::int32_t wholeReading() const { return static_cast<std::int32_t>(m_tenths / 10); }
    void newTankTarget() { m_tankTarget = m_heavy ? m_random.between(26, 40) : m_random.between(28, 42); }
    TripRecord makeTrip(int day, int month, int year);
    void drive(TripRecord& trip, int km);
    void refuel(int day, std::string& fuel);
    // Electricity, and the petrol of a vehicle with a second fuel.
    bool ownEnergy() const { return m_energy.electric() || m_energy.hasSecondFuel(); }
    int capacity() const;
    void newChargeTarget();
    void driveOnEnergy(int day, std::int64_t before, std::string& fuel);
    void charge(int day, std::string& fuel);
    void refuelPetrol(int day, std::int16_t onPetrol, std::string& fuel);

    std::filesystem::path m_folder;
    DemoRandom m_random;
    bool m_heavy;
    VehicleEnergy m_energy;
    double m_kmPerUnit = 6.0;        // this month's distance per kWh (or litre of LPG)
    int m_monthKey = 0;              // year * 12 + month being written
    int m_lastFullKey = -1;          // month key * 32 + day of the last full charge
    int m_petrolDay = -1;            // the same for the last petrol refuelling
    std::string m_error;
    std::int64_t m_tenths = 120000;  // the odometer in tenths of a kilometre
    double m_litresUsed = 0.0;       // since the tank was last filled up
    int m_tankTarget = 35;           // litres used before the next refuelling
    float m_price = 1.0f;
    std::vector<RememberedTrip> m_lastTrips;
    std::int32_t m_lastReading = 0;
};

bool DemoWriter::writeFile(const std::string& name, const std::string& bytes)
{
    if (bytes.empty())
        return true;  // a month without entries has no file
    std::string why;
    if (!WriteFileAtomically(m_folder / name, bytes, &why)) {
        m_error = (m_folder / name).string() + ": " + why;
        return false;
    }
    return true;
}

// Readings are kept in tenths once the odometer stands between two whole
// kilometres; a trip then ends on the next whole kilometre or further, so
// every trip begins where the one before it ended.
void DemoWriter::drive(TripRecord& trip, int km)
{
    const int form = m_random.below(10);
    const bool between = m_tenths % 10 != 0;
    if (between || form < 2) {
        std::int64_t distance = static_cast<std::int64_t>(km) * 10;
        if (between)
            distance += 10 - m_tenths % 10;  // back on a whole kilometre
        else
            distance += m_random.between(1, 9);
        trip.decimals = 1;
        trip.beginReading = static_cast<std::int32_t>(m_tenths);
        trip.endReading = static_cast<std::int32_t>(m_tenths + distance);
        trip.distance = static_cast<std::int32_t>(distance);
        m_tenths += distance;
    } else if (form < 3) {  // a distance only
        trip.distance = km;
        m_tenths += static_cast<std::int64_t>(km) * 10;
    } else {
        trip.beginReading = wholeReading();
        trip.endReading = wholeReading() + km;
        trip.distance = km;
        m_tenths += static_cast<std::int64_t>(km) * 10;
    }
}

TripRecord DemoWriter::makeTrip(int day, int month, int year)
{
    TripRecord t;
    t.date = shortDate(day, month, year);
    const int kindRoll = m_random.below(100);
    // Commuting is a trip kind from 2002 on.
    t.tripKind = kindRoll < 50 ? 1 : (kindRoll < 80 && year >= 2002 ? 2 : 0);
    t.businessTravel = t.tripKind == 0 ? 0 : -1;
    int km = 0;
    t.route = "<onbekend>";
    if (t.tripKind == 2 || (t.tripKind == 0 && m_random.chance(30))) {
        const Macro& macro = t.tripKind == 2 ? kCommuteMacro : kSportMacro;
        km = macro.distance;
        t.from = macro.from;
        t.to = macro.to;
        t.address = macro.address;
        t.remark = macro.name;
    } else {
        const std::size_t from = static_cast<std::size_t>(m_random.below(static_cast<int>(kPlaces.size())));
        std::size_t to = static_cast<std::size_t>(m_random.below(static_cast<int>(kPlaces.size())));
        if (to == from)
            to = (to + 1) % kPlaces.size();
        t.from = kPlaces[from].name;
        t.to = kPlaces[to].name;
        t.address = kPlaces[to].address;
        // The heavy vehicle drives shorter trips, so that its 150 trips a
        // month ask for about 12 refuellings.
        if (t.tripKind == 1) {
            km = m_heavy ? m_random.between(10, 120) : m_random.between(15, 300);
            t.remark = "Klantbezoek";
        } else {
            km = m_heavy ? m_random.between(3, 60) : m_random.between(5, 120);
            t.remark = pick(m_random, kPrivateRemarks);
        }
        if (m_random.chance(20))
            t.route = "Via A2";
    }
    drive(t, km);
    // Money attached: an allowance per kilometre, parking or a fee.
    const int money = m_random.below(100);
    if (t.tripKind == 1 && money < 15) {
        t.ratePerDistance = 0.19f;
        t.fixedAmount = 0.0f;
        t.income = -1;
    } else if (money < 20) {
        t.fixedAmount = m_random.amount(250, 2500);
        t.ratePerDistance = 0.0f;
        t.income = m_random.chance(30) ? -1 : 0;
    } else {
        t.fixedAmount = -1.0f;
        t.ratePerDistance = 0.0f;
        t.income = 0;
    }
    return t;
}

// A refuelling at the odometer of now. Mostly a full tank of what was used
// since the last full one; now and then only part of it.
void DemoWriter::refuel(int day, std::string& fuel)
{
    if (ownEnergy()) {
        // The consumption check counts the petrol distances of a day with
        // the charge of that day, so a charge never follows petrol on one day.
        if (m_petrolDay != m_monthKey * 32 + day)
            charge(day, fuel);
        return;
    }
    FuelRecord f;
    f.day = DateField(day);
    f.odometer = static_cast<float>(wholeReading());
    const bool full = !m_random.chance(12);
    double litres = full ? m_litresUsed : m_litresUsed * 0.6;
    const float stored = cents(litres);
    f.litres = stored;
    f.fullTank = full ? -1 : 0;
    f.amount = cents(static_cast<double>(stored) * static_cast<double>(m_price));
    f.place = pick(m_random, kFuelPlaces);
    f.remark = full ? "" : "Tank niet helemaal vol";
    fuel += f.encode();
    m_litresUsed -= static_cast<double>(stored);
    if (m_litresUsed < 0.0)
        m_litresUsed = 0.0;
    newTankTarget();
}

int DemoWriter::capacity() const
{
    return demoCapacity(m_energy.energy());
}

void DemoWriter::newChargeTarget()
{
    // Most charges refill what a few days took; now and then a long stretch.
    const int most = capacity() - 8;
    m_tankTarget = m_random.between(std::min(12, most), most);
}

// A trip of the vehicle with its own energy. A plug-in hybrid drives on its
// battery until it is nearly empty and on petrol after that; an LPG vehicle
// now and then drives a trip on petrol. Charged (or refuelled) before
// setting off when the trip would take the battery too low.
void DemoWriter::driveOnEnergy(int day, std::int64_t before, std::string& fuel)
{
    const double km = static_cast<double>(m_tenths - before) / 10.0;
    const double most = static_cast<double>(capacity()) - 3.0;
    double onPetrol = 0.0;
    if (m_energy.energy() == Energy::PlugInHybrid)
        onPetrol = std::max(0.0, km - (most - m_litresUsed) * m_kmPerUnit);
    else if (m_energy.energy() == Energy::Lpg && m_random.chance(6))
        onPetrol = km;
    if (onPetrol < 5.0)
        onPetrol = 0.0;  // the last few kilometres still on the main energy
    double units = (km - onPetrol) / m_kmPerUnit;
    const int today = m_monthKey * 32 + day;
    if (m_litresUsed + units > most && m_litresUsed > 10.0) {
        if (m_petrolDay == today) {
            // Petrol was tanked today: no charge after it on the same day.
            onPetrol = km;
            units = 0.0;
        } else {
            const std::int64_t after = m_tenths;
            m_tenths = before;
            charge(day, fuel);
            m_tenths = after;
        }
    }
    m_litresUsed += units;
    // Petrol is tanked right after a trip that used it, so every distance on
    // petrol is recorded with the petrol that was used for it.
    if (onPetrol > 0.0) {
        refuelPetrol(day, static_cast<std::int16_t>(onPetrol), fuel);
        m_petrolDay = today;
    }
}

// A charge (or a refuelling of LPG) at the odometer of now: mostly to the
// usual level, now and then only part of what was used.
void DemoWriter::charge(int day, std::string& fuel)
{
    FuelRecord f;
    f.day = DateField(day);
    f.odometer = static_cast<float>(wholeReading());
    // Never a partial charge after a full one of the same day: the
    // consumption check counts a day's charges with its last full one.
    const int key = m_monthKey * 32 + day;
    const bool full = m_litresUsed < 20.0 || key == m_lastFullKey || !m_random.chance(12);
    if (full)
        m_lastFullKey = key;
    const float stored = cents(full ? m_litresUsed : m_litresUsed * 0.6);
    f.litres = stored;
    f.fullTank = full ? -1 : 0;
    if (!m_energy.electric()) {
        f.amount = cents(static_cast<double>(stored) * static_cast<double>(m_price) * 0.5);
        f.place = pick(m_random, kFuelPlaces);
        f.remark = full ? "" : "Tank niet helemaal vol";
    } else if (m_random.chance(65)) {
        // At home, to the cent as the fuel window fills it in from the home tariff.
        f.amount = ReadNumber(FormatFixed(stored * kDemoHomeTariff, 2));
        f.place = "Thuis";
    } else {
        f.amount = cents(static_cast<double>(stored) * (0.59 + static_cast<double>(m_random.below(21)) / 100.0));
        f.place = pick(m_random, kChargePlaces);
    }
    if (m_energy.electric() && !full)
        f.remark = "Niet tot het gebruikelijke niveau geladen";
    fuel += f.encode();
    m_litresUsed = std::max(0.0, m_litresUsed - static_cast<double>(stored));
    newChargeTarget();
}

// A full tank of petrol in a vehicle whose main energy is another.
void DemoWriter::refuelPetrol(int day, std::int16_t onPetrol, std::string& fuel)
{
    FuelRecord f;
    f.day = DateField(day);
    f.odometer = static_cast<float>(wholeReading());
    f.litres = cents(onPetrol / 16.0);
    f.fullTank = -1;
    f.amount = cents(static_cast<double>(f.litres) * static_cast<double>(m_price));
    f.place = pick(m_random, kFuelPlaces);
    f.fuelKind = 1;
    f.petrolDistance = onPetrol;
    fuel += f.encode();
}

bool DemoWriter::writeMonth(int month, int year, int lastDay)
{
    const int length = DaysInMonth(month, year);
    const int days = std::min(length, lastDay);

    // Spread over the whole month, so a month cut short keeps its pace.
    auto spread = [&](int count) {
        std::vector<int> result;
        for (int i = 0; i < count; ++i)
            if (int d = m_random.between(1, length); d <= days)
                result.push_back(d);
        std::sort(result.begin(), result.end());
        return result;
    };
    const std::vector<int> tripDays = spread(m_heavy ? 150 : m_random.between(15, 30));
    const std::vector<int> maintenanceDays =
        spread(m_heavy ? m_random.between(1, 2) : (m_random.chance(35) ? 1 : 0));
    const std::vector<int> otherDays = spread(m_heavy ? m_random.between(2, 3) : m_random.between(0, 1));
    m_price = fuelPrice(year);
    // This month's driving: a few tenths of a litre more or less per hundred kilometres.
    const double kmPerLitre = 14.0 + static_cast<double>(m_random.below(11)) / 10.0;
    m_monthKey = year * 12 + month;
    if (ownEnergy())
        m_kmPerUnit = m_energy.electric() ? 5.5 + static_cast<double>(m_random.below(11)) / 10.0
                                          : 10.5 + static_cast<double>(m_random.below(11)) / 10.0;

    std::string trips, fuel, maintenance, other;
    std::size_t nextTrip = 0, nextMaintenance = 0, nextOther = 0;
    for (int day = 1; day <= days; ++day) {
        for (; nextTrip < tripDays.size() && tripDays[nextTrip] == day; ++nextTrip) {
            const std::int64_t before = m_tenths;
            TripRecord t = makeTrip(day, month, year);
            if (ownEnergy()) {
                driveOnEnergy(day, before, fuel);
            } else {
            const double litres = static_cast<double>(m_tenths - before) / 10.0 / kmPerLitre;
            // Refuelled before setting off when the trip would take the tank too low.
            if (m_litresUsed + litres > kMostLitresBeforeRefuel && m_litresUsed > 5.0) {
                const std::int64_t after = m_tenths;
                m_tenths = before;
                refuel(day, fuel);
                m_tenths = after;
            }
            m_litresUsed += litres;
            }
            trips += t.encode();
            if (m_lastTrips.size() == kRememberedTrips)
                m_lastTrips.erase(m_lastTrips.begin());
            m_lastTrips.push_back({t.from, t.to, t.route, t.address, t.remark});
        }
        if (m_litresUsed >= m_tankTarget)
            refuel(day, fuel);
        // Maintenance and other costs at the end of their day.
        for (; nextMaintenance < maintenanceDays.size() && maintenanceDays[nextMaintenance] == day;
             ++nextMaintenance) {
            MaintenanceRecord m;
            m.day = DateField(day);
            m.odometer = static_cast<float>(wholeReading());
            m.amount = m_random.amount(2500, 65000);
            m.description = pick(m_random, kMaintenance);
            m.business = m_random.chance(70) ? 1 : 0;
            maintenance += m.encode();
        }
        for (; nextOther < otherDays.size() && otherDays[nextOther] == day; ++nextOther) {
            OtherCostRecord o;
            o.day = DateField(day);
            if (m_random.chance(20)) {
                o.amount = -m_random.amount(1000, 30000);
                o.description = "Vergoeding";
            } else {
                o.amount = m_random.amount(150, 9000);
                o.description = pick(m_random, kOtherCosts);
            }
            o.business = m_random.chance(60) ? 1 : 0;
            other += o.encode();
        }
    }
    m_lastReading = wholeReading();

    return writeFile(monthName(month, year, "KMR"), trips) && writeFile(monthName(month, year, "OVF"), fuel) &&
           writeFile(monthName(month, year, "OVO"), maintenance) &&
           writeFile(monthName(month, year, "OVE"), other);
}

// A period cut off at the last day keeps the share of its amount that the
// days up to then carry (a per-month amount stays as it is).
float shareUntil(float amount, const DateRecord& from, const DateRecord& to, const DateRecord& last)
{
    const std::int32_t all = DayNumber(to) - DayNumber(from) + 1;
    const std::int32_t kept = DayNumber(last) - DayNumber(from) + 1;
    return cents(static_cast<double>(amount) * kept / all);
}

bool DemoWriter::writeYearFiles(int firstYear, const DateRecord& lastDay)
{
    const int lastYear = lastDay.year;
    // Period-related costs, in the order the entry window keeps them: groups
    // of equal descriptions by first letter, each group by start date.
    // Nothing starts after the last day, and what runs past it ends there.
    std::string periodic;
    auto addPeriodic = [&](const char* description, DateRecord from, DateRecord to, float amount,
                           std::int16_t business, std::int16_t perMonth) {
        if (CompareDates(from, lastDay) > 0)
            return;
        // A two-digit storage year cannot go past 2079: 2080 would read back as 1980.
        if (to.year > kLastDateYear)
            to = DateRecord{31, 12, kLastDateYear};
        if (CompareDates(to, lastDay) > 0) {
            if (!perMonth)
                amount = shareUntil(amount, from, to, lastDay);
            to = lastDay;
        }
        PeriodicCostRecord p;
        p.fromDate = storageText(from.day, from.month, from.year);
        p.toDate = storageText(to.day, to.month, to.year);
        p.amount = amount;
        p.description = description;
        p.business = business;
        p.perCalendarMonth = perMonth;
        periodic += p.encode();
    };
    auto day = [](int d, int m, int y) { return DateRecord{DateField(d), DateField(m), DateField(y)}; };
    for (int y = firstYear; y <= lastYear; ++y)
        addPeriodic("Bijdrage werkgever", day(1, 1, y), day(30, 6, y), -m_random.amount(20000, 40000), 0, 0);
    for (int y = firstYear; y <= lastYear; ++y)
        addPeriodic("Motorrijtuigenbelasting", day(1, 1, y), day(31, 12, y), m_random.amount(3000, 4500), 1, 1);
    // An insurance year runs from March into the next calendar year.
    for (int y = firstYear; y <= lastYear; ++y)
        addPeriodic("Verzekering", day(1, 3, y), day(28 + (DaysInMonth(2, y + 1) - 28), 2, y + 1),
                    m_random.amount(45000, 90000), 1, 0);

    std::string interest;
    std::string bookValues;
    float value = 25000.0f;
    for (int y = firstYear; y <= lastYear; ++y) {
        const DateRecord yearEnd = y < lastYear ? day(31, 12, y) : lastDay;
        InterestRecord r;
        r.fromDate = shortDate(1, 1, y);
        r.toDate = shortDate(yearEnd.day, yearEnd.month, y);
        r.rate = 4.5f;
        r.amount = value;
        interest += r.encode();
        if (y % 4 == 0) {
            InterestRecord m;
            m.fromDate = r.fromDate;
            m.toDate = r.toDate;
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
    return writeFile("PERIODK.DTB", periodic) && writeFile("rente.dtb", interest) && writeFile("BKW.DTB", bookValues);
}

// The recently used lists and macros of the trip window, as its saves of the
// last trips and of the two macros left them.
bool DemoWriter::writeTripLists()
{
    const std::filesystem::path lists = m_folder / "Data";
    std::error_code ec;
    std::filesystem::create_directories(lists, ec);
    IniFile links;
    for (const Macro& macro : {kCommuteMacro, kSportMacro}) {
        links.setValue(macro.name, "Van", macro.from);
        links.setValue(macro.name, "Naar", macro.to);
        links.setValue(macro.name, "Route", kStandardRoute);
        links.setValue(macro.name, "Address", macro.address);
        links.setValue(macro.name, "Distance", std::to_string(macro.distance));
        AddToIniList(lists / "remarks.ini", "Remarks", macro.name);
    }
    if (!links.save(lists / "links.ini", &m_error)) {
        m_error = (lists / "links.ini").string() + ": " + m_error;
        return false;
    }
    for (const RememberedTrip& t : m_lastTrips)
        UpdateTripLists(lists, t.from, t.to, t.route == "<onbekend>" ? kStandardRoute : t.route, t.address,
                        t.remark);
    return true;
}

// What the reminder window keeps: the next service by odometer reading and
// the next inspection by date (both still to come), and last year's
// inspection, already reported.
bool DemoWriter::writeReminders(const DateRecord& lastDay)
{
    auto reminder = [](const char* text, std::int16_t kind, std::int32_t reading, const DateRecord& date,
                       bool active) {
        ReminderRecord r;
        r.text = text;
        r.triggerKind = kind;
        r.triggerReading = reading;
        r.active = active ? -1 : 0;
        if (kind != 0) {
            r.triggerDate = shortDate(date.day, date.month, date.year);
            r.weekday = WeekdayNameOfDate(date);
        }
        return r.encode();
    };
    const std::int32_t nextService = (m_lastReading / 15000 + 1) * 15000;
    DateRecord nextInspection{1, lastDay.month, lastDay.year};
    NextMonth(nextInspection);
    const DateRecord lastInspection{1, lastDay.month, DateField(lastDay.year - 1)};
    std::string bytes = reminder(kReminderDescriptions[0], 0, nextService, {}, true);
    if (nextInspection.year <= kLastDateYear)
        bytes += reminder(kReminderDescriptions[2], 1, 0, nextInspection, true);
    if (lastInspection.year >= 1980)
        bytes += reminder(kReminderDescriptions[2], 1, 0, lastInspection, false);
    return writeFile(RemindersFile(m_folder).filename().string(), bytes);
}

}  // namespace

DemoResult WriteDemoVehicle(const std::filesystem::path& dataFolder, const DemoOptions& options)
{
    DemoResult result;
    const int years = options.heavy ? kHeavyDemoYears : options.years;
    if (years < 1 || years > kDemoMaxYears) {
        result.error = "het aantal jaren moet tussen 1 en " + std::to_string(kDemoMaxYears) + " liggen";
        return result;
    }
    const bool until = options.until.day != 0;
    const int lastYear = until ? options.until.year : options.lastYear;
    const int firstYear = lastYear - years + 1;
    if (firstYear < 1980 || lastYear > 2079) {
        result.error = "de jaren moeten tussen 1980 en 2079 liggen";
        return result;
    }
    result.vehicleFolder = dataFolder / kDemoVehicleName;
    result.firstDay = DateRecord{1, 1, DateField(firstYear)};
    result.lastDay = until ? options.until : DateRecord{31, 12, DateField(lastYear)};
    if (until && (options.until.month < 1 || options.until.month > 12 || options.until.day < 1 ||
                  options.until.day > DaysInMonth(options.until.month, lastYear))) {
        result.error = "de einddatum is geen geldige datum";
        return result;
    }

    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    // Made as the new-vehicle wizard makes a vehicle, its slot included, so
    // a backup finds it before it was ever opened.
    VehicleSetup setup;
    setup.name = kDemoVehicleName;
    setup.description = "Demovoertuig";
    setup.licencePlate = "XX-99-ZZ";
    setup.owner = "Demo";
    setup.tankVolume = demoCapacity(options.energy);
    setup.fuelType = FuelTypeText(options.energy);
    if (VehicleEnergy(options.energy, false).electric())
        setup.homeTariff = FormatFixed(kDemoHomeTariff, 2);
    setup.business = true;
    setup.dateCreated = storageText(1, 1, firstYear);
    setup.timeCreated = "09:00:00";
    const VehicleCreation made = CreateVehicle(dataFolder, setup);
    if (!made.created()) {
        result.error = made.failure == VehicleCreation::Failure::Configuration
                           ? made.configPath.string() + " kon niet worden geschreven"
                           : made.error;
        return result;
    }
    DemoWriter writer(result.vehicleFolder, options);
    const DateRecord& last = result.lastDay;
    for (int year = firstYear; year <= lastYear; ++year)
        for (int month = 1; month <= (year == lastYear ? last.month : 12); ++month)
            if (!writer.writeMonth(month, year, year == lastYear && month == last.month ? last.day : 31)) {
                result.error = writer.error();
                return result;
            }
    if (!writer.writeYearFiles(firstYear, last) || !writer.writeTripLists() || !writer.writeReminders(last)) {
        result.error = writer.error();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace odavo
