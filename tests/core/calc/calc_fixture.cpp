/*
 * Builds a throwaway vehicle folder for calculation tests by encoding each record with its store
 * codec and appending the bytes to the file for its month or kind. The constructor creates the
 * folder inside the temporary directory and sets the fuel type, preceding-entry flag and verifyKm
 * on the CalcVehicle that tests pass to the calculations. Each record method fills unused text
 * fields with a fixed placeholder, encodes the record and hands it to append, so records land in
 * each file in the order of the calls. The .ini file is written only when writeConfiguration is
 * called.
 */
#include "calc_fixture.h"

#include "store/book_value_record.h"
#include "store/fuel_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/trip_record.h"

namespace odavo::test {

namespace {

// Month and year are joined without padding: month 3 of 2004 gives "32004", month 11 gives
// "112004".
std::string monthName(int month, int year, const char* extension)
{
    return std::to_string(month) + std::to_string(year) + "." + extension;
}

// Plain narrowing cast with no range check, so values outside the int16 range wrap.
std::int16_t i16(int v)
{
    return static_cast<std::int16_t>(v);
}

}  // namespace

// The year is stored as given; callers that build storage dates pass the year modulo 100.
DateRecord D(int day, int month, int year)
{
    return DateRecord{i16(day), i16(month), i16(year)};
}

FixtureVehicle::FixtureVehicle(std::string fuelType, bool usesPrecedingEntry, int verifyKm)
{
    m_vehicle.folder = m_dir.path() / "Testauto";
    std::filesystem::create_directories(m_vehicle.folder);
    m_vehicle.fuelType = std::move(fuelType);
    m_vehicle.usesPrecedingEntry = usesPrecedingEntry;
    m_vehicle.verifyKm = verifyKm;
}

void FixtureVehicle::append(const std::string& name, const std::string& record) const
{
    const std::filesystem::path file = m_vehicle.folder / name;
    // The whole file is read and written back with the record at its end, so each call appends
    // exactly one record after the earlier ones.
    WriteAll(file, ReadAll(file) + record);
}

void FixtureVehicle::fuel(int day, int month, int year, float litres, float amount, float odometer, bool fullTank,
                          std::int16_t fuelKind, std::int16_t petrolDistance)
{
    FuelRecord r;
    r.day = i16(day);
    r.litres = litres;
    r.amount = amount;
    r.odometer = odometer;
    r.place = "<onbekend>";
    // A full tank is stored as -1, a partial fill as 0.
    r.fullTank = fullTank ? -1 : 0;
    r.fuelKind = fuelKind;
    r.petrolDistance = petrolDistance;
    append(monthName(month, year, "OVF"), r.encode());
}

void FixtureVehicle::maintenance(int day, int month, int year, float amount, std::int16_t business)
{
    MaintenanceRecord r;
    r.day = i16(day);
    r.amount = amount;
    r.description = "<onbekend>";
    r.business = business;
    append(monthName(month, year, "OVO"), r.encode());
}

void FixtureVehicle::otherCost(int day, int month, int year, float amount, std::int16_t business)
{
    OtherCostRecord r;
    r.day = i16(day);
    r.amount = amount;
    r.description = "<onbekend>";
    r.business = business;
    append(monthName(month, year, "OVE"), r.encode());
}

void FixtureVehicle::trip(const Trip& t)
{
    TripRecord r;
    // The record holds a two-digit year (2004 becomes 4), while the file name keeps the full year.
    r.date = D(t.day, t.month, t.year % 100);
    r.decimals = t.decimals;
    r.remark = r.from = r.to = r.address = r.route = "<onbekend>";
    r.beginReading = t.beginReading;
    r.endReading = t.endReading;
    r.distance = t.distance;
    r.tripKind = t.tripKind;
    // Without an explicit value, trip kind 0 gives 0 and every other kind gives -1.
    r.businessTravel = t.businessTravel.value_or(t.tripKind == 0 ? 0 : -1);
    r.fixedAmount = t.fixedAmount;
    r.ratePerDistance = t.ratePerDistance;
    r.income = t.income;
    append(monthName(t.month, t.year, "KMR"), r.encode());
}

void FixtureVehicle::periodicCost(const std::string& from, const std::string& to, float amount,
                                  std::int16_t business, std::int16_t perCalendarMonth)
{
    PeriodicCostRecord r;
    r.fromDate = from;
    r.toDate = to;
    r.amount = amount;
    r.description = "<onbekend>";
    r.business = business;
    r.perCalendarMonth = perCalendarMonth;
    append("PERIODK.DTB", r.encode());
}

void FixtureVehicle::interest(int fromDay, int fromMonth, int fromYear, int toDay, int toMonth, int toYear,
                              float rate, float amount, std::int16_t perCalendarMonth)
{
    InterestRecord r;
    r.fromDate = D(fromDay, fromMonth, fromYear % 100);
    r.toDate = D(toDay, toMonth, toYear % 100);
    r.rate = rate;
    r.amount = amount;
    r.perCalendarMonth = perCalendarMonth;
    append("rente.dtb", r.encode());
}

void FixtureVehicle::bookValue(int startDay, int startMonth, int startYear, float startValue, int endDay,
                               int endMonth, int endYear, float endValue, std::int16_t perCalendarMonth)
{
    BookValueRecord r;
    r.description = "Auto";
    r.startDate = D(startDay, startMonth, startYear % 100);
    r.startValue = startValue;
    // With endDay 0, endDate and endValue keep the record's default values.
    if (endDay != 0) {
        r.endDate = D(endDay, endMonth, endYear % 100);
        r.endValue = endValue;
    }
    r.perCalendarMonth = perCalendarMonth;
    append("BKW.DTB", r.encode());
}

void FixtureVehicle::writeConfiguration() const
{
    // The .ini takes the folder's own name, so the fixture folder gets "Testauto.ini".
    const std::string name = m_vehicle.folder.filename().string();
    // Lines end in CRLF, Business is always yes, and verifyKm is not written.
    WriteAll(m_vehicle.folder / (name + ".ini"),
             "[general]\r\nVersion=423\r\n[settings]\r\nFueltype=" + m_vehicle.fuelType + "\r\nBusiness=yes\r\n" +
                 "[advanced]\r\nUsePrecedingEntry=" + (m_vehicle.usesPrecedingEntry ? "yes" : "no") + "\r\n");
}

}  // namespace odavo::test
