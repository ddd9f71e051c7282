/*
 * Builds test vehicles on disk for the report tests and formats report rows for comparison.
 * ReportVehicle creates a vehicle folder with its settings file, then each helper fills one record
 * type and appends its encoded bytes: monthly records go to a file per month and year chosen by
 * extension, periodic costs, book values and interest to one file each. A failed append fails the
 * calling test through ASSERT_TRUE. RowLine and RowLines flatten rows to text, and Month, Quarter
 * and Year pass straight through to the period builders.
 */
#include "report_fixture.h"

#include "store/active_vehicle.h"
#include "store/book_value_record.h"
#include "store/fuel_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/record_file.h"
#include "store/trip_record.h"
#include "store/vehicle_config.h"

#include <gtest/gtest.h>

namespace odavo::test {
namespace {

std::int16_t shortInt(int v)
{
    // Truncates to 16 bits without a range check; test values are small days, months and years.
    return static_cast<std::int16_t>(v);
}

}  // namespace

ReportVehicle::ReportVehicle(const std::filesystem::path& dataFolder, std::string name, std::string fuelType,
                             bool business)
    : m_dataFolder(dataFolder),
      m_name(std::move(name)),
      m_folder(dataFolder / m_name)
{
    // The folder must exist before any record file is appended in it.
    std::filesystem::create_directories(m_folder);
    const std::filesystem::path ini = VehicleIniPath(dataFolder, m_name);
    WriteVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kDescription, "Testauto");
    WriteVehicleValue(ini, vehicle_key::kSettings, vehicle_key::kFuelType, fuelType);
    WriteVehicleValue(ini, vehicle_key::kSettings, vehicle_key::kBusiness, business ? "yes" : "no");
    WriteVehicleValue(ini, vehicle_key::kSettings, vehicle_key::kDistance, "Kilometer");
}

// Makes this vehicle the active one for code that reads the active data folder and vehicle name.
void ReportVehicle::activate() const
{
    SetActiveDataFolder(m_dataFolder);
    // ASSERT_TRUE here only returns from activate; the caller keeps running after a failure.
    ASSERT_TRUE(SetActiveVehicleName(m_name));
}

void ReportVehicle::fuel(int day, int month, int year, float litres, float amount, float odometer, bool fullTank,
                         const std::string& place, const std::string& remark, std::int16_t fuelKind,
                         std::int16_t petrolDistance)
{
    FuelRecord r;
    r.day = shortInt(day);
    r.litres = litres;
    r.amount = amount;
    r.odometer = odometer;
    r.place = place;
    // Booleans are stored as -1 for true and 0 for false.
    r.fullTank = fullTank ? -1 : 0;
    r.remark = remark;
    r.fuelKind = fuelKind;
    r.petrolDistance = petrolDistance;
    // The month and year choose the file, so records of one month land in one file in call order.
    ASSERT_TRUE(AppendRecord(MonthFilePath(m_folder, "OVF", month, year), FuelRecord::kLength, r.encode()).ok);
}

void ReportVehicle::maintenance(int day, int month, int year, float amount, float odometer,
                                const std::string& description, std::int16_t business)
{
    MaintenanceRecord r;
    r.day = shortInt(day);
    r.amount = amount;
    r.odometer = odometer;
    r.description = description;
    r.business = business;
    ASSERT_TRUE(
        AppendRecord(MonthFilePath(m_folder, "OVO", month, year), MaintenanceRecord::kLength, r.encode()).ok);
}

void ReportVehicle::otherCost(int day, int month, int year, float amount, const std::string& description,
                              std::int16_t business)
{
    OtherCostRecord r;
    r.day = shortInt(day);
    r.amount = amount;
    r.description = description;
    r.business = business;
    ASSERT_TRUE(AppendRecord(MonthFilePath(m_folder, "OVE", month, year), OtherCostRecord::kLength, r.encode()).ok);
}

void ReportVehicle::trip(const Trip& t)
{
    TripRecord r;
    // The record keeps a two-digit year: 2004 is stored as 4.
    r.date = DateRecord{shortInt(t.day), shortInt(t.month), shortInt(t.year % 100)};
    r.decimals = t.decimals;
    r.beginReading = t.beginReading;
    r.endReading = t.endReading;
    r.distance = t.distance;
    r.tripKind = t.tripKind;
    // Trip kind 0 is stored as not business travel, every other kind as business travel (-1).
    r.businessTravel = t.tripKind == 0 ? 0 : -1;
    r.fixedAmount = t.fixedAmount;
    r.ratePerDistance = t.ratePerDistance;
    r.income = t.income;
    r.from = t.from;
    r.to = t.to;
    r.route = t.route;
    r.address = t.address;
    r.remark = t.remark;
    // Filed by the trip's own month and year, like the other monthly records.
    ASSERT_TRUE(AppendRecord(MonthFilePath(m_folder, "KMR", t.month, t.year), TripRecord::kLength, r.encode()).ok);
}

void ReportVehicle::periodicCost(const std::string& from, const std::string& to, float amount,
                                 const std::string& description, std::int16_t perCalendarMonth,
                                 std::int16_t business)
{
    PeriodicCostRecord r;
    r.fromDate = from;
    r.toDate = to;
    r.amount = amount;
    r.description = description;
    r.perCalendarMonth = perCalendarMonth;
    r.business = business;
    // All periodic costs share one file, so their record numbers follow the call order.
    ASSERT_TRUE(AppendRecord(m_folder / "PERIODK.DTB", PeriodicCostRecord::kLength, r.encode()).ok);
}

void ReportVehicle::bookValue(const DateRecord& start, float startValue, const DateRecord& end, float endValue,
                              const std::string& description)
{
    BookValueRecord r;
    r.description = description;
    r.startDate = start;
    r.startValue = startValue;
    r.endDate = end;
    r.endValue = endValue;
    ASSERT_TRUE(AppendRecord(m_folder / "BKW.DTB", BookValueRecord::kLength, r.encode()).ok);
}

void ReportVehicle::interest(const DateRecord& from, const DateRecord& to, float rate, float amount,
                             std::int16_t perCalendarMonth)
{
    InterestRecord r;
    r.fromDate = from;
    r.toDate = to;
    r.rate = rate;
    r.amount = amount;
    r.perCalendarMonth = perCalendarMonth;
    ASSERT_TRUE(AppendRecord(m_folder / "rente.dtb", InterestRecord::kLength, r.encode()).ok);
}

// Joins the text and each cell with "|" and adds the icon only when it is nonzero, e.g. text "A",
// cells {"1","2"}, icon 3 gives "A|1|2|#3".
std::string RowLine(const ReportRow& row)
{
    std::string line = row.text;
    for (const std::string& cell : row.cells)
        line += "|" + cell;
    if (row.icon != 0)
        line += "|#" + std::to_string(row.icon);
    return line;
}

std::vector<std::string> RowLines(const ReportRows& rows)
{
    std::vector<std::string> lines;
    for (const ReportRow& row : rows)
        lines.push_back(RowLine(row));
    return lines;
}

ReportPeriod Month(int month, int year)
{
    return MonthPeriod(month, year);
}

ReportPeriod Quarter(int index, int year)
{
    return QuarterPeriod(index, year);
}

ReportPeriod Year(int year)
{
    return YearPeriod(year);
}

}  // namespace odavo::test
