// The rows of every list, cell by cell, for a small vehicle over a month, a
// quarter and a year.
#include "report_fixture.h"

#include "foundation/regional.h"
#include "foundation/settings.h"
#include "reports/report_lists.h"

#include "foundation/user_files.h"
#include "reports/report_file_name.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

using test::Month;
using test::Quarter;
using test::ReportVehicle;
using test::RowLines;
using test::Year;
using Lines = std::vector<std::string>;

// Each test gets a fresh fixture object, so options changed inside one test (totals rows, per-100
// consumption, grouped or tax-office layout) never carry over into the next.
class ReportListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected rows write dates as "05-01-04"; fixing the separator here keeps them from
        // depending on the machine's regional settings.
        SetLocaleDateSeparatorForTesting("-");
        // A fixed today keeps anything the builders take from the current date the same on every
        // run.
        options.today = DateRecord{15, 3, 4};
    }

    // A private petrol car with a few records of every kind in 2004.
    void writeCar(ReportVehicle& car)
    {
        // In the quarter list the first full tank only sets the starting reading of 10000. The
        // price cell is 50.00 / 40.00 = 1.250.
        car.fuel(5, 1, 2004, 40.0f, 50.0f, 10000.0f, true, "Shell Utrecht", "");
        // The next full tank gives 10450 - 10000 = 450 km on 30 litres, which is 15.00 km per
        // litre. Its remark "NONE" comes out as a blank cell, the same as an empty remark.
        car.fuel(20, 1, 2004, 30.0f, 37.5f, 10450.0f, true, "Shell Utrecht", "NONE");
        // A tank that is not full shows "-" in the full-tank cell and gets no consumption figure
        // of its own.
        car.fuel(10, 2, 2004, 20.0f, 25.0f, 10700.0f, false, "BP Zeist", "Halve tank");
        car.fuel(25, 2, 2004, 35.0f, 44.1f, 11100.0f, true, "BP Zeist");
        car.fuel(10, 3, 2004, 0.0f, 0.0f, 11500.0f, true, "Texaco", "Oude invoer");
        car.fuel(28, 3, 2004, 40.0f, 50.4f, 11500.0f, true, "Texaco");
        // The December record lies outside the quarter and only shows in the year list. There it
        // gives 14000 - 11500 = 2500 km on 45 litres, which is 55.56 km per litre.
        car.fuel(15, 12, 2004, 45.0f, 54.0f, 14000.0f, true, "Shell Utrecht");

        car.maintenance(15, 1, 2004, 125.5f, 10300.0f, "Grote beurt");
        car.maintenance(3, 3, 2004, 60.0f, 11450.0f, "<onbekend>");

        car.otherCost(12, 2, 2004, 15.0f, "Parkeren");
        // A negative other cost is an income: the list shows it as "+25.00" with icon #5. On this
        // private vehicle the totals row adds only the cost, 15.00.
        car.otherCost(20, 2, 2004, -25.0f, "Verkoop imperiaal");

        // Per calendar month (last argument 1): the cell shows the monthly 40.00 in brackets. The
        // quarter share is 3 x 40 = 120.00, and March alone is 40.00.
        car.periodicCost("01/01/04", "31/12/04", 40.0f, "Verzekering", 1);
        // Spread by day over leap year 2004: the first quarter has 31 + 29 + 31 = 91 of 366 days,
        // so 366 x 91 / 366 = 91.00. The employer's -120 becomes +29.84 the same way.
        car.periodicCost("01/01/04", "31/12/04", 366.0f, "Wegenbelasting", 0);
        car.periodicCost("01/01/04", "31/12/04", -120.0f, "Bijdrage werkgever", 0);
        // Dated 2005, this cost falls in none of the 2004 periods, and no list row shows it.
        car.periodicCost("01/01/05", "31/12/05", 100.0f, "Toekomst", 0);
        // The book value falls 10000 - 8170 = 1830 over the year, and the quarter takes 1830 x 91
        // / 366 = 455.00. The periodic totals add only costs: 120 + 91 + 455 + 91 = 757.00,
        // leaving out the +29.84 income.
        car.bookValue(DateRecord{1, 1, 4}, 10000.0f, DateRecord{31, 12, 4}, 8170.0f, "Afschrijving auto");
        car.interest(DateRecord{1, 1, 4}, DateRecord{31, 12, 4}, 5.0f, 7300.0f, 0);

        // With the default tripKind 1 this trip is business ("Z"), and 10045 - 10000 gives the 45
        // in its distance cell.
        ReportVehicle::Trip t1;
        t1.day = 6;
        t1.month = 1;
        t1.beginReading = 10000;
        t1.endReading = 10045;
        t1.from = "Utrecht";
        t1.to = "Amsterdam";
        t1.route = "A2";
        t1.address = "Damrak 1";
        car.trip(t1);
        ReportVehicle::Trip t2;
        t2.day = 6;
        t2.month = 1;
        t2.beginReading = 10045;
        t2.endReading = 10053;
        t2.tripKind = 0;
        t2.from = "Amsterdam";
        t2.to = "Amstelveen";
        car.trip(t2);
        ReportVehicle::Trip t3;
        t3.day = 6;
        t3.month = 1;
        // With one decimal the readings 100530 and 100650 are 10053.0 and 10065.0, a distance of
        // 12.0. At 0.19 per unit that is the +2.28 income the detailed list shows for this
        // commuting ("W") trip.
        t3.decimals = 1;
        t3.beginReading = 100530;
        t3.endReading = 100650;
        t3.tripKind = 2;
        t3.ratePerDistance = 0.19f;
        t3.income = -1;
        t3.from = "Amstelveen";
        t3.to = "Utrecht";
        t3.route = "Standaard";
        car.trip(t3);
        ReportVehicle::Trip t4;
        t4.day = 12;
        t4.month = 2;
        t4.decimals = 1;
        // Readings 1234 and 1567 with one decimal give 123.4 to 156.7 = 33.3. The tax-office
        // layout shows them cut to whole units, 123 and 156.
        t4.beginReading = 1234;
        t4.endReading = 1567;
        t4.remark = "Klant";
        car.trip(t4);
        ReportVehicle::Trip t5;
        t5.day = 15;
        t5.month = 3;
        // This trip has a stored distance and no readings, so its reading cells stay blank. The
        // 600 still counts in the total: 45 + 8 + 12.0 + 33.3 + 600 = 698.3.
        t5.distance = 600;
        t5.tripKind = 0;
        t5.fixedAmount = 12.5f;
        t5.from = "Thuis";
        t5.to = "Parijs";
        car.trip(t5);
    }

    test::TestEnvironment env;
    ListOptions options;
};

TEST_F(ReportListsTest, FuelRowsOfQuarterMonthAndYear)
{
    ReportVehicle car(env.dataFolder());
    writeCar(car);
    const ListVehicle vehicle = car.listVehicle();

    const ReportList quarter = BuildFuelList(vehicle, Quarter(0, 2004), options);
    ASSERT_TRUE(quarter.ok);
    EXPECT_EQ(quarter.layout, "FUEL_DATA");
    // recordRows counts only the records. The rows also hold a blank separator and the totals row,
    // so the totals sit two past the six records.
    EXPECT_EQ(quarter.recordRows, 6);
    // The totals run from the first to the last reading, 11500 - 10000 = 1500 km. They use the
    // litres after the first full tank, 165 - 40 = 125, which gives 1500 / 125 = 12.00 km per
    // litre.
    const Lines q1 = {
        "05-01-04 |40.00|50.00|1.250|10000| | |J|Shell Utrecht| ",
        "20-01-04 |30.00|37.50|1.250|10450|450|15.00|J|Shell Utrecht| ",
        "10-02-04 |20.00|25.00|1.250|10700|250| |-|BP Zeist|Halve tank",
        "25-02-04 |35.00|44.10|1.260|11100|400| |J|BP Zeist| ",
        // A full tank of 0 litres (old data) gets no figure and the warning icon.
        "10-03-04 |0.00|0.00|?|11500|400|?|J|Texaco|Oude invoer|#3",
        // Not higher than the previous full tank.
        "28-03-04 |40.00|50.40|1.260|11500|0|?|J|Texaco| |#3",
        "| | | | | | | | | ",
        "Totalen:|165.00|207.00| | |1500|12.00| | | |#11",
    };
    EXPECT_EQ(RowLines(quarter.rows), q1);

    // Within March alone the first record has no earlier reading in the list. Its distance cell is
    // therefore blank and it gets no icon, unlike the same record in the quarter.
    const ReportList march = BuildFuelList(vehicle, Month(3, 2004), options);
    const Lines m3 = {
        "10-03-04 |0.00|0.00|?|11500| | |J|Texaco|Oude invoer",
        "28-03-04 |40.00|50.40|1.260|11500|0|?|J|Texaco| |#3",
        "| | | | | | | | | ",
        "Totalen:|40.00|50.40| | |0| | | | |#11",
    };
    EXPECT_EQ(RowLines(march.rows), m3);

    // For the year the totals become 14000 - 10000 = 4000 km on 210 - 40 = 170 litres, which is
    // 23.53 km per litre.
    const ReportList year = BuildFuelList(vehicle, Year(2004), options);
    ASSERT_EQ(year.recordRows, 7);
    EXPECT_EQ(RowLines(year.rows)[6], "15-12-04 |45.00|54.00|1.200|14000|2500|55.56|J|Shell Utrecht| ");
    EXPECT_EQ(RowLines(year.rows)[8], "Totalen:|210.00|261.00| | |4000|23.53| | | |#11");

    // Litres per 100 km: the row and the totals turn around.
    options.consumptionPer100 = true;
    // Turned around, 30 litres over 450 km is 6.67 l/100km on the second row. In the totals row
    // (index 7, after six records and the blank row) 125 litres over 1500 km gives 8.33.
    const ReportList per100 = BuildFuelList(vehicle, Quarter(0, 2004), options);
    EXPECT_EQ(per100.columns[6].header, "l/100km");
    EXPECT_EQ(per100.rows[1].cell(6), "6.67");
    EXPECT_EQ(per100.rows[7].cell(6), "8.33");

    // Without the totals trailer only the record rows remain.
    options.totalsRows = false;
    EXPECT_EQ(BuildFuelList(vehicle, Quarter(0, 2004), options).rows.size(), 6u);
}

TEST_F(ReportListsTest, LpgFuelRowsTakePetrolDistanceOff)
{
    // An LPG vehicle gets an extra petrol-distance column ("Km's B."), which makes eleven columns.
    ReportVehicle car(env.dataFolder(), "Gasauto", "LPG");
    car.fuel(2, 3, 2004, 50.0f, 30.0f, 20000.0f, true, "Tamoil");
    // fuelKind 1 marks this as a petrol refuelling with 100 km driven on petrol, and its row
    // carries icon #10.
    car.fuel(10, 3, 2004, 10.0f, 13.0f, 20300.0f, false, "Esso", "", 1, 100);
    car.fuel(18, 3, 2004, 45.0f, 27.0f, 20600.0f, true, "Tamoil");
    // The 50 km driven on petrol are taken off: (21000 - 20600 - 50) / 40 = 8.75 km per litre. The
    // totals likewise use 1000 - 100 - 50 = 850 km on the LPG litres after the first tank, 45 + 40
    // = 85, which gives 10.00.
    car.fuel(28, 3, 2004, 40.0f, 24.0f, 21000.0f, true, "Tamoil", "", 0, 50);

    const ReportList list = BuildFuelList(car.listVehicle(), Month(3, 2004), options);
    ASSERT_EQ(list.columns.size(), 11u);
    EXPECT_EQ(list.columns[7].header, "Km's B.");
    EXPECT_EQ(list.columns[9].defaultWidth, 2100);
    const Lines expected = {
        "02-03-04 |50.00|30.00|0.600|20000| | |0|J|Tamoil| ",
        "10-03-04 |10.00|13.00|1.300|20300|300| |100|-|Esso| |#10",
        // The petrol refuelling between the two LPG full tanks breaks the chain.
        "18-03-04 |45.00|27.00|0.600|20600|300| |0|J|Tamoil| ",
        "28-03-04 |40.00|24.00|0.600|21000|400|8.75|50|J|Tamoil| ",
        "| | | | | | | | | | ",
        "Totalen:|145.00|94.00| | |1000|10.00| | | | |#11",
    };
    EXPECT_EQ(RowLines(list.rows), expected);
}

TEST_F(ReportListsTest, MaintenanceAndOtherCostRows)
{
    ReportVehicle car(env.dataFolder());
    writeCar(car);
    const ListVehicle vehicle = car.listVehicle();

    const Lines maint = {
        "15-01-04 |125.50|10300|Grote beurt",
        "03-03-04 |60.00|11450|<onbekend>",
        "| | | ",
        "Totalen:|185.50| | |#11",
    };
    EXPECT_EQ(RowLines(BuildMaintList(vehicle, Quarter(0, 2004), options).rows), maint);
    EXPECT_EQ(RowLines(BuildMaintList(vehicle, Month(3, 2004), options).rows),
              (Lines{"03-03-04 |60.00|11450|<onbekend>", "| | | ", "Totalen:|60.00| | |#11"}));

    const Lines misc = {
        "12-02-04 |15.00|Parkeren",
        "20-02-04 |+25.00|Verkoop imperiaal|#5",
        "| | ",
        "Totalen:|15.00| |#11",
    };
    EXPECT_EQ(RowLines(BuildMiscList(vehicle, Year(2004), options).rows), misc);
    // A month with no other costs gives an empty list that is still ok, with no blank row or
    // totals row either.
    const ReportList empty = BuildMiscList(vehicle, Month(3, 2004), options);
    EXPECT_TRUE(empty.ok);
    EXPECT_FALSE(empty.hasRows());
    EXPECT_TRUE(empty.rows.empty());
}

// An amount of nothing is neither a cost nor an income: no sign, no icon.
TEST_F(ReportListsTest, AnOtherCostOfNothingShowsPlainZero)
{
    ReportVehicle car(env.dataFolder());
    car.otherCost(3, 5, 2004, 0.0f, "Gratis parkeren");
    car.otherCost(4, 5, 2004, -0.0f, "Niets ontvangen");
    // A single cent of income still gets a sign and the income icon, while both zeros show plain.
    car.otherCost(5, 5, 2004, -0.01f, "Een cent");
    options.totalsRows = false;
    EXPECT_EQ(RowLines(BuildMiscList(car.listVehicle(), Month(5, 2004), options).rows),
              (Lines{"03-05-04 |0.00|Gratis parkeren", "04-05-04 |0.00|Niets ontvangen",
                     "05-05-04 |+0.01|Een cent|#5"}));
}

TEST_F(ReportListsTest, BusinessVehicleShowsZpAndSplitsIncome)
{
    // On a business vehicle each row ends with the record's business flag, where 1 gives Z and 0
    // gives P. The misc totals split into an expenses row and an income row.
    ReportVehicle car(env.dataFolder(), "Zaakauto", "Diesel", true);
    car.maintenance(15, 1, 2004, 125.5f, 10300.0f, "Grote beurt", 1);
    car.otherCost(12, 2, 2004, 15.0f, "Parkeren", 1);
    car.otherCost(20, 2, 2004, -25.0f, "Verkoop", 0);
    const ListVehicle vehicle = car.listVehicle();

    const ReportList maint = BuildMaintList(vehicle, Quarter(0, 2004), options);
    EXPECT_EQ(maint.columns.back().header, "Z/P");
    EXPECT_FALSE(maint.columns.back().savesWidth);
    EXPECT_EQ(maint.columns[3].defaultWidth, 4710);
    EXPECT_EQ(RowLines(maint.rows), (Lines{"15-01-04 |125.50|10300|Grote beurt|Z", "| | | | ",
                                           "Totalen:|125.50| | | |#11"}));
    EXPECT_EQ(RowLines(BuildMiscList(vehicle, Quarter(0, 2004), options).rows),
              (Lines{"12-02-04 |15.00|Parkeren|Z", "20-02-04 |+25.00|Verkoop|P|#5", "| | | ",
                     "Uitgaven:|15.00| | |#11", "Inkomsten:|+25.00| | |#11"}));
}

TEST_F(ReportListsTest, PeriodicRowsInListAndGroupedLayout)
{
    ReportVehicle car(env.dataFolder());
    writeCar(car);
    const ListVehicle vehicle = car.listVehicle();

    const Lines quarter = {
        "Verzekering|01-01-04|31-12-04|[40.00]|120.00|#7",
        "Wegenbelasting|01-01-04|31-12-04|366.00|91.00",
        "Bijdrage werkgever|01-01-04|31-12-04|+120.00|+29.84|#5",
        "Afschrijving auto|01-01-04|31-12-04|1830.00|455.00|#8",
        "Rente: EUR 7300.00 ad 5.0%|01-01-04|31-12-04|366.00|91.00|#9",
        "| | | | ",
        "Totalen:| | | |757.00|#11",
    };
    const ReportList list = BuildPeriodicList(vehicle, Quarter(0, 2004), options);
    ASSERT_TRUE(list.ok) << list.error;
    EXPECT_EQ(RowLines(list.rows), quarter);
    EXPECT_EQ(BuildPeriodicList(vehicle, Month(3, 2004), options).rows[0].cell(4), "40.00");
    EXPECT_EQ(BuildPeriodicList(vehicle, Year(2004), options).rows[1].cell(4), "366.00");

    // The grouped layout fills groupedRows and keeps the plain rows as well. Each group ends with
    // an underline, its subtotal and a blank row, and the whole list ends with one total and a
    // double line.
    options.groupedPeriodic = true;
    const ReportList grouped = BuildPeriodicList(vehicle, Quarter(0, 2004), options);
    // The plain list stays behind the grouped one, without totals rows.
    EXPECT_EQ(grouped.rows.size(), 5u);
    const Lines groups = {
        "Verzekering|01-01-04|31-12-04|[40.00]|120.00|#7",
        " | | | |________",
        " | | | |120.00",
        " | | | | ",
        "Wegenbelasting|01-01-04|31-12-04|366.00|91.00",
        " | | | |________",
        " | | | |91.00",
        " | | | | ",
        "Bijdrage werkgever|01-01-04|31-12-04|+120.00|+29.84|#5",
        " | | | |________",
        " | | | |+29.84",
        " | | | | ",
        "Afschrijving auto|01-01-04|31-12-04|1830.00|455.00|#8",
        " | | | |________",
        " | | | |455.00",
        " | | | | ",
        "Rente: EUR 7300.00 ad 5.0%|01-01-04|31-12-04|366.00|91.00|#9",
        " | | | |________",
        " | | | |91.00",
        " | | | | ",
        "Totaal| | | |757.00|#11",
        " | | | |======",
    };
    EXPECT_EQ(RowLines(grouped.groupedRows), groups);
    // listPosition is a grouped row's place in the plain list, counted from 1: Wegenbelasting is
    // the second plain row and the interest is the fifth.
    EXPECT_EQ(grouped.groupedRows[4].listPosition, 2);
    EXPECT_EQ(grouped.groupedRows[16].listPosition, 5);
}

TEST_F(ReportListsTest, GroupedRowsGatherEqualDescriptionsIgnoringCase)
{
    ReportVehicle car(env.dataFolder(), "Zaakauto", "Benzine", true);
    // Grouping takes no account of case: the two insurance periods form one group, 91 + 91 =
    // 182.00, and each row keeps its own spelling.
    car.periodicCost("01/01/04", "31/03/04", 91.0f, "Verzekering", 0, 1);
    car.periodicCost("01/01/04", "31/03/04", 9.1f, "Parkeervergunning", 0, 0);
    car.periodicCost("01/04/04", "30/06/04", 91.0f, "VERZEKERING", 0, 1);
    options.groupedPeriodic = true;
    // On this business vehicle the grouped totals split into expenses, 182 + 9.10 = 191.10, and
    // income, which shows as +0.00 even when there is no income at all.
    const ReportList list = BuildPeriodicList(car.listVehicle(), HalfYearPeriod(0, 2004), options);
    const Lines expected = {
        "Verzekering|01-01-04|31-03-04|91.00|91.00|Z",
        "VERZEKERING|01-04-04|30-06-04|91.00|91.00|Z",
        " | | | |________| ",
        " | | | |182.00| ",
        " | | | | | ",
        "Parkeervergunning|01-01-04|31-03-04|9.10|9.10|P",
        " | | | |________| ",
        " | | | |9.10| ",
        " | | | | | ",
        "Uitgaven| | | |191.10| |#11",
        "Inkomsten| | | |+0.00| |#11",
        " | | | |======| ",
    };
    EXPECT_EQ(RowLines(list.groupedRows), expected);
}

TEST_F(ReportListsTest, TripRowsInBothLayouts)
{
    ReportVehicle car(env.dataFolder());
    writeCar(car);
    const ListVehicle vehicle = car.listVehicle();

    const Lines detailed = {
        "06-01-04 |10000|10045|45| |0.00|Utrecht|Amsterdam|A2|Damrak 1| |Z",
        "06-01-04 |10045|10053|8| |0.00|Amsterdam|Amstelveen| | | |P",
        "06-01-04 |10053.0|10065.0|12.0|0.19|+2.28|Amstelveen|Utrecht| | | |W|#5",
        "12-02-04 |123.4|156.7|33.3| |0.00| | | | |Klant|Z",
        "15-03-04 | | |600| |12.50|Thuis|Parijs| | | |P",
        "| | | | | | | | | | | ",
        "Totaal:| | |698.3| | | | | | | | |#11",
        "Uitgaven:| | | | |12.50| | | | | | |#11",
        "Inkomsten:| | | | |+2.28| | | | | | |#11",
    };
    const ReportList list = BuildTripList(vehicle, Quarter(0, 2004), options);
    ASSERT_TRUE(list.ok);
    EXPECT_EQ(RowLines(list.rows), detailed);
    EXPECT_EQ(list.additionCaption, "");
    EXPECT_EQ(RowLines(BuildTripList(vehicle, Month(3, 2004), options).rows)[2],
              "Totaal:| | |600| | | | | | | | |#11");

    // The tax-office layout numbers the trips of each day (1, 2 and 3 on the sixth of January) and
    // shows readings in whole units, so 10053.0 becomes 10053. It has no money cells and no totals
    // rows.
    options.taxOfficeLayout = true;
    const Lines taxOffice = {
        "06-01-04 |1|10000|10045|Utrecht|Amsterdam|A2|Damrak 1|Z",
        "06-01-04 |2|10045|10053|Amsterdam|Amstelveen| | |P",
        "06-01-04 |3|10053|10065|Amstelveen|Utrecht| | |W",
        "12-02-04 |1|123|156| | | | |Z",
        "15-03-04 |1| | |Thuis|Parijs| | |P",
    };
    const ReportList bd = BuildTripList(vehicle, Year(2004), options);
    EXPECT_EQ(RowLines(bd.rows), taxOffice);
    // 608 km private in 2004 is above the limit: the year's standard percentage
    // (the tiers of 2002 and 2003, which gave 10% here, no longer apply).
    EXPECT_EQ(bd.additionCaption, " - Bijtelling: 22%");
    EXPECT_EQ(ReportName(kReportKmSpec, true), "Rittenstaat");
}

// The distance cell of a trip without a stored distance comes from its
// readings: -1 is "not given", and readings no odometer can have (negative)
// give an unknown distance instead of a difference that does not fit.
TEST_F(ReportListsTest, TripDistanceCellFromTheReadings)
{
    struct Case {
        std::int32_t begin, end;
        std::int16_t decimals;
        const char* cell;
    } const cases[] = {
        {10000, 10045, 0, "45"},
        {1234, 1567, 1, "33.3"},
        {-1, 10045, 0, " "},
        {10000, -1, 0, " "},
        {500, 400, 0, "-100"},                       // out of order, as stored
        {0, 16777216, 0, "16777216"},
        {-129, 2147483647, 0, " "},                  // 32 bits would give -2147483520
        {-2147483647 - 1, 2147483647, 0, " "},
        {2147483647, -2147483647 - 1, 1, " "},
    };
    // Each trip gets its own day in May, so the rows come out in the order of the cases.
    int day = 0;
    ReportVehicle car(env.dataFolder());
    for (const Case& c : cases) {
        ReportVehicle::Trip t;
        t.day = ++day;
        t.month = 5;
        t.beginReading = c.begin;
        t.endReading = c.end;
        t.decimals = c.decimals;
        car.trip(t);
    }
    options.totalsRows = false;
    const ReportList list = BuildTripList(car.listVehicle(), Month(5, 2004), options);
    ASSERT_TRUE(list.ok);
    ASSERT_EQ(list.rows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(list.rows[i].cell(3), cases[i].cell) << cases[i].begin << " .. " << cases[i].end;
}

// Only the first and the last month of a period are cut by day: a month in
// between is listed whole, a stored day no calendar has included, in both
// layouts. Every row names its file and record.
TEST_F(ReportListsTest, TripRowsOfAPeriodAreCutByDayInItsFirstAndLastMonthOnly)
{
    ReportVehicle car(env.dataFolder());
    // Between 15 January and 10 March only the 20th is kept in January, and only the 5th in March.
    // All of February is kept, including days 0 and 40. Each trip's distance is 10 x month + day,
    // so the kept trips add up to 30 + 20 + 34 + 60 + 35 = 179.
    const int days[][2] = {{3, 1}, {20, 1}, {0, 2}, {40, 2}, {14, 2}, {5, 3}, {25, 3}, {1, 4}};
    for (const auto& [day, month] : days) {
        ReportVehicle::Trip t;
        t.day = day;
        t.month = month;
        t.distance = 10 * month + day;
        car.trip(t);
    }
    const ReportPeriod period = FreePeriod(DateRecord{15, 1, 2004}, DateRecord{10, 3, 2004});
    // Records are counted from 1 within their month file, which stores them in date order.
    // February's days 0, 14 and 40 are its records 1, 2 and 3, and the 20th is January's second
    // record.
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"12004.KMR", 2}, {"22004.KMR", 1}, {"22004.KMR", 2}, {"22004.KMR", 3}, {"32004.KMR", 1}};
    for (const bool taxOffice : {false, true}) {
        SCOPED_TRACE(taxOffice ? "tax office" : "detailed");
        options.taxOfficeLayout = taxOffice;
        const ReportList list = BuildTripList(car.listVehicle(), period, options);
        ASSERT_TRUE(list.ok);
        ASSERT_EQ(list.recordRows, static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list.rows[i].file().filename(), expected[i].first);
            EXPECT_EQ(list.rows[i].record, expected[i].second);
            // Every listed trip is kept as its record's bytes, and the row gives back those same
            // bytes.
            ASSERT_TRUE(list.rows.keptRecord(i));
            EXPECT_EQ(list.rows[i].recordBytes(), list.rows.keptRecord(i)->bytes);
        }
        if (!taxOffice) {
            // Index recordRows is the blank row after the trips, so the row one past it is the
            // totals row, and cell 3 holds its distance.
            EXPECT_EQ(list.rows[static_cast<std::size_t>(list.recordRows) + 1].cell(3), "179")
                << "the totals add the trips listed";
        }
    }
}

TEST_F(ReportListsTest, ProgressReportsEveryMonthAndTheFirstRowOnce)
{
    ReportVehicle car(env.dataFolder());
    writeCar(car);
    int firstRows = 0;
    std::vector<int> done;
    ListProgress progress;
    // firstRow is expected once for the whole list. monthDone is expected once per month of the
    // year, counting 1 to 12 out of 12.
    progress.firstRow = [&] { ++firstRows; };
    progress.monthDone = [&](int d, int total) {
        EXPECT_EQ(total, 12);
        done.push_back(d);
    };
    BuildTripList(car.listVehicle(), Year(2004), options, progress);
    EXPECT_EQ(firstRows, 1);
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(ReportListsTest, UnreadableFileStopsTheBuildKeepingEarlierRows)
{
    ReportVehicle car(env.dataFolder());
    writeCar(car);
    // A folder where February's file should be cannot be read as one.
    std::filesystem::remove(car.folder() / "22004.OVF");
    std::filesystem::create_directory(car.folder() / "22004.OVF");
    const ReportList list = BuildFuelList(car.listVehicle(), Quarter(0, 2004), options);
    EXPECT_FALSE(list.ok);
    EXPECT_EQ(list.recordRows, 2);
    EXPECT_EQ(list.rows.size(), 2u);
}

TEST_F(ReportListsTest, ColumnWidthsComeFromTheSettingsOrTheDefault)
{
    // With nothing stored, the default width is used. A stored 1234.5 is cut to 1234, while 0 and
    // a text that is no number fall back to the default.
    EXPECT_EQ(ColumnWidth("colReportFuelDate", 1100), 1100);
    SaveRegistryColumnSetting("colReportFuelDate", "1234.5");
    EXPECT_EQ(ColumnWidth("colReportFuelDate", 1100), 1234);
    SaveRegistryColumnSetting("colReportFuelDate", "0");
    EXPECT_EQ(ColumnWidth("colReportFuelDate", 1100), 1100);
    SaveRegistryColumnSetting("colReportFuelDate", "abc");
    EXPECT_EQ(ColumnWidth("colReportFuelDate", 1100), 1100);
}

// The list's own date texts are the date texts of the settings, for every
// field order and separator, damaged fields included.
TEST_F(ReportListsTest, ListDatesAreTheDateTextsOfEveryOrderAndSeparator)
{
    // Negative, zero and oversized values stand for damaged fields. Each list text must equal the
    // settings' date text followed by one space.
    const int values[] = {-120, -1, 0, 1, 9, 10, 12, 31, 99, 100, 123, 1999, 2004, 2079, 2080, 32767};
    for (const char* separator : {"-", "/", ".", " - "}) {
        SetLocaleDateSeparatorForTesting(separator);
        for (const char* pattern : {"dd/MM/yy", "dd/yy/MM", "MM/dd/yy", "MM/yy/dd", "yy/dd/MM", "yy/MM/dd", "bogus!!!"}) {
            SaveRegistryOdavoSetting("DateFormat", pattern);
            const ListDateTexts texts;
            for (int day : values)
                for (int month : values)
                    for (int year : {1980, 2004, 2079, 1999, 80, 4, 0, -5, 100, 32767})
                        ASSERT_EQ(texts(day, month, year),
                                  DateRecordToString(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                                                     ShortYear(static_cast<std::int16_t>(year)), separator, false,
                                                     false, pattern) +
                                      " ")
                            << separator << " " << pattern << " " << day << " " << month << " " << year;
        }
    }
    // The loops leave " - " in force; this puts back the separator that the tests outside the
    // fixture expect.
    SetLocaleDateSeparatorForTesting("-");
}

TEST(ReportKinds, TabsNamesAndClosedVehicle)
{
    // An unknown kind falls back to tab 1.
    EXPECT_EQ(ReportTabOfKind("PERIOD"), 4);
    EXPECT_EQ(ReportTabOfKind("bogus"), 1);
    EXPECT_EQ(ReportKindOfTab(6), "TOTAL");
    EXPECT_EQ(ReportName(kReportMisc, false), "Diverse kosten");
    SetLocaleDateSeparatorForTesting("-");
    EXPECT_EQ(ReportTitle(kReportFuel, false, MonthPeriod(3, 2004)), "Brandstofkosten - overzicht van: maart 2004");
    // A closing date gives a notice only when the second date lies after it, with day and month
    // padded with spaces. With the second date before the closing date, or with no closing date,
    // there is no notice.
    EXPECT_EQ(ClosedVehicleText(DateRecord{5, 3, 2004}, DateRecord{1, 4, 2004}),
              std::optional<std::string>("Dit voertuig is afgesloten per  5- 3-2004."));
    EXPECT_EQ(ClosedVehicleText(DateRecord{5, 3, 2004}, DateRecord{1, 3, 2004}), std::nullopt);
    EXPECT_EQ(ClosedVehicleText(DateRecord{}, DateRecord{1, 3, 2004}), std::nullopt);
    EXPECT_FALSE(TipForReport(kReportFuel, 3).showLink);
    EXPECT_EQ(TipForReport(kReportKmSpec, 10).message,
              "Controleer regelmatig of er een nieuwere versie beschikbaar is:");
}

TEST(ReportKinds, SavedReportsAreNamedAfterTheVehicleTheReportAndThePeriod)
{
    // The date settings must not leak into a file name.
    SetLocaleDateSeparatorForTesting("/");
    struct Case {
        std::string_view kind;
        bool taxOffice;
        ReportPeriod period;
        const char* name;
    };
    // Month and year periods are named in words. A quarter and a free period are written as their
    // first and last day with "-" and "tot", whatever the separator setting.
    const Case cases[] = {
        {kReportFuel, false, MonthPeriod(12, 2026), "Demoauto brandstofkosten december 2026.pdf"},
        {kReportTotal, false, YearPeriod(2026), "Demoauto totalen 2026.pdf"},
        {kReportKmSpec, true, MonthPeriod(3, 2004), "Demoauto rittenstaat maart 2004.pdf"},
        {kReportMaint, false, QuarterPeriod(0, 2026),
         "Demoauto onderhoudkosten 01-01-2026 tot 31-03-2026.pdf"},
        {kReportMisc, false, FreePeriod(DateRecord{5, 2, 2025}, DateRecord{7, 11, 2026}),
         "Demoauto diverse kosten 05-02-2025 tot 07-11-2026.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedFileName({"Demoauto", ReportFileSubject(c.kind, c.taxOffice, c.period)}, ".pdf"),
                  c.name);
}

}  // namespace
}  // namespace odavo
