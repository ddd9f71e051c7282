#include "exchange/csv_export.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "reports/report_lists.h"
#include "reports/totals_view.h"
#include "text_report_fixture.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

using test::Month;
using test::RowLines;
using Lines = std::vector<std::string>;

class EnergyListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        test::WriteEnergyReportVehicles(env.dataFolder());
    }
    void TearDown() override { SetLocaleDateSeparatorForTesting("/"); }
    ListVehicle vehicle(const char* name) const { return LoadListVehicle(env.dataFolder() / name); }

    test::TestEnvironment env;
    ListOptions options;
};

std::vector<std::string> Headers(const ReportList& list)
{
    std::vector<std::string> headers;
    for (const ReportColumn& c : list.columns)
        headers.push_back(c.header);
    return headers;
}

TEST_F(EnergyListsTest, ElectricFuelListSpeaksOfKwh)
{
    const ReportList march = BuildFuelList(vehicle("stroom"), Month(3, 2004), options);
    ASSERT_TRUE(march.ok) << march.error;
    EXPECT_EQ(Headers(march), (Lines{"Datum", "kWh", "Bedrag", "EUR/kWh", "Km-stand", "Km's", "km/kWh", "Vol",
                                     "Plaats", "Opmerking"}));
    const Lines rows = {
        "03-03-04 |35.50|10.65|0.300|10000| | |J|Thuis| ",
        "12-03-04 |20.00|13.80|0.690|10150|150| |-|Fastned A12|snellader",
        // Charged to the usual level after a partial charge: no figure of its own.
        "20-03-04 |30.00|9.00|0.300|10400|250| |J|Thuis| ",
        "28-03-04 |45.00|31.05|0.690|10700|300|6.67|J|Allego Utrecht| ",
        "| | | | | | | | | ",
        // 700 km on the 95 kWh charged after the first full charge.
        "Totalen:|130.50|64.50| | |700|7.37| | | |#11",
    };
    EXPECT_EQ(RowLines(march.rows), rows);

    options.consumptionPer100 = true;
    const ReportList per100 = BuildFuelList(vehicle("stroom"), Month(3, 2004), options);
    EXPECT_EQ(per100.columns[6].header, "kWh/100km");
    EXPECT_EQ(per100.rows[3].cell(6), "15.00");
    EXPECT_EQ(per100.rows[5].cell(6), "13.57");
}

TEST_F(EnergyListsTest, PlugInHybridListNeverAddsKwhToLitres)
{
    options.consumptionPer100 = true;
    const ReportList april = BuildFuelList(vehicle("hybride"), Month(4, 2004), options);
    ASSERT_TRUE(april.ok) << april.error;
    // April has no petrol distance: consumption over the whole distance.
    EXPECT_EQ(Headers(april), (Lines{"Datum", "kWh", "Bedrag", "EUR/kWh", "Km-stand", "Km's", "kWh/100km totaal",
                                     "Km's B.", "Vol", "Plaats", "Opmerking"}));
    const Lines rows = {
        "05-04-04 |11.00|3.30|0.300|31100| | |0|J|Thuis| ",
        "12-04-04 |20.00|31.00|1.550|31400|300| |0|J|Esso| |#10",
        // The full charge before it lies across a petrol refuelling: 500 km on 10 kWh.
        "20-04-04 |10.00|3.00|0.300|31600|200|2.00|0|J|Thuis| ",
        "27-04-04 |22.00|34.10|1.550|31900|300| |0|J|Esso| |#10",
        "| | | | | | | | | | ",
        // kWh only, the money of both; 500 km on the 10 kWh after the first full charge.
        "Totalen:|21.00|71.40| | |800|2.00| | | | |#11",
    };
    EXPECT_EQ(RowLines(april.rows), rows);

    const ReportList march = BuildFuelList(vehicle("hybride"), Month(3, 2004), options);
    EXPECT_EQ(march.columns[6].header, "kWh/100km");
    // A full charge counts the kilometres since the last full charge less
    // those on petrol recorded in between (120 km; then 200 km), as the
    // totals do (630 km on 21 kWh); a petrol row gets no figure in a kWh column.
    const Lines figures = {" ", " ", "4.29", " ", "2.57"};
    ASSERT_GE(march.rows.size(), figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i)
        EXPECT_EQ(march.rows[i].cell(6), figures[i]) << i;
    EXPECT_EQ(march.rows[3].icon, kRowIconPetrol);
}

TEST_F(EnergyListsTest, TotalsViewOfAPlugInHybridWithAndWithoutPetrolDistance)
{
    const TotalsView march = BuildTotalsView(vehicle("hybride"), Month(3, 2004), "Business");
    ASSERT_TRUE(march.ok) << march.error;
    EXPECT_TRUE(march.secondFuel);
    EXPECT_FALSE(march.wholeDistance);
    EXPECT_EQ(march.energy().energyName(0), "Elektriciteit");
    EXPECT_EQ(march.quantityCaption(0), "kWh");
    EXPECT_EQ(march.quantityCaption(1), "Liters");
    EXPECT_EQ(march.consumptionCaption(0, true), "Verbruik (kWh/100km)");
    EXPECT_EQ(march.consumptionCaption(1, false), "Verbruik (km/l)");
    // 950 km, 320 of them on petrol.
    EXPECT_EQ(march.label("lblMainFuelValKilometers"), "630");
    EXPECT_EQ(march.label("lblSubFuelValKilometers"), "320");
    EXPECT_EQ(march.label("lblKilometersValTankbeurt"), "950");

    const TotalsView april = BuildTotalsView(vehicle("hybride"), Month(4, 2004), "Business");
    EXPECT_TRUE(april.wholeDistance);
    EXPECT_EQ(april.consumptionCaption(0, true), "Verbruik (kWh/100km totaal)");
    EXPECT_EQ(april.label("lblMainFuelValKilometers"), "800");
    EXPECT_EQ(april.label("lblSubFuelValKilometers"), "800");
    EXPECT_EQ(april.label("lblMainFuelValVerbruikL100km"), "2.00");
    // The whole distance is driven once, not once per energy.
    EXPECT_EQ(april.label("lblKilometersValTankbeurt"), "800");
    // 6.30 and 65.10 over the same 800 km.
    EXPECT_EQ(april.label("lblKostenPerKilometerValMainFuel"), "0.008");
    EXPECT_EQ(april.label("lblKostenPerKilometerValSubFuel"), "0.081");
}

TEST_F(EnergyListsTest, CsvColumnsOfAnElectricVehicleSayKwh)
{
    const CsvTables tables = BuildCsvTables(env.dataFolder() / "stroom", std::nullopt);
    ASSERT_TRUE(tables.ok) << tables.error;
    EXPECT_EQ(tables.tables[0].fileName, "tankbeurten.csv");
    EXPECT_EQ(tables.tables[0].header, (Lines{"Datum", "kWh", "Bedrag", "EUR/kWh", "Km-stand", "Km's", "km/kWh",
                                              "Vol", "Plaats", "Opmerking", "Brandstof"}));
    ASSERT_EQ(tables.tables[0].rows.size(), 5u);
    EXPECT_EQ(tables.tables[0].rows[1][1], "35,50");
    EXPECT_EQ(tables.tables[0].rows[1].back(), "Elektrisch");
}

}  // namespace
}  // namespace odavo
