/*
 * Tests the money part of a trip entry. ConfirmTripCostFields turns the window's fields into a
 * TripMoney, or refuses the text with one message, and stores the choice in the active vehicle's
 * report settings. NewTripMoney and FillTripCostFields read those settings back to fill in a new
 * trip or the window. The fixture makes "Auto" the active vehicle on top of the trip fixture and
 * clears it afterwards. The last test saves trips with money and checks the sums that
 * LoadCalcVehicle's data gives for a period.
 */
#include "calc/calc_vehicle.h"
#include "calc/period_calculations.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "store/vehicle_settings.h"
#include "trip_test_support.h"
#include "trips/trip_costs.h"

namespace odavo {
namespace {

// Per-vehicle settings need an active vehicle.
class TripCostsTest : public test::TripEntryTest {
protected:
    void SetUp() override
    {
        TripEntryTest::SetUp();
        const auto ini = VehicleIniPath(env.dataFolder(), "Auto");
        // Writing the key gives the vehicle a configuration before its name is made active.
        WriteVehicleValue(ini, vehicle_key::kSettings, vehicle_key::kDistance, "Kilometer");
        SetActiveDataFolder(env.dataFolder());
        ASSERT_TRUE(SetActiveVehicleName("Auto"));
    }
    void TearDown() override
    {
        ClearActiveVehicleFields();
        SetActiveDataFolder({});
        TripEntryTest::TearDown();
    }

    // Both helpers select one option and set only its text; the other text keeps its default.
    static TripCostFields rate(const char* text, bool income, bool autoRate)
    {
        TripCostFields f;
        f.rateSelected = true;
        f.rateText = text;
        f.income = income;
        f.autoRate = autoRate;
        return f;
    }
    static TripCostFields fixed(const char* text, bool income)
    {
        TripCostFields f;
        f.rateSelected = false;
        f.fixedText = text;
        f.income = income;
        return f;
    }
};

TEST_F(TripCostsTest, RateIsRememberedAndGivenToFollowingTrips)
{
    // A decimal comma is accepted, so "0,19" gives 0.19. A fixed amount of -1 marks it unused, and
    // income 0 marks a cost. The rate is stored with a point and CostsType becomes "CPK".
    TripMoney m = *ConfirmTripCostFields(rate("0,19", false, true));
    EXPECT_EQ(m.fixedAmount, -1.0f);
    EXPECT_EQ(m.ratePerDistance, 0.19f);
    EXPECT_EQ(m.income, 0);
    EXPECT_EQ(GetRegistryReportSetting("CostsPerKm"), "0.19");
    EXPECT_EQ(GetRegistryReportSetting("CostsType"), "CPK");
    EXPECT_EQ(GetRegistryReportSetting("AutoCPK"), "yes");
    EXPECT_EQ(GetRegistryReportSetting("KmSpecInkomsten"), "no");

    TripMoney next = NewTripMoney();
    EXPECT_EQ(next.fixedAmount, 0.0f);
    EXPECT_EQ(next.ratePerDistance, 0.19f);
    EXPECT_TRUE(next.attached());

    ConfirmTripCostFields(rate("0", false, true));
    EXPECT_FALSE(NewTripMoney().attached());
    ConfirmTripCostFields(rate("0.30", true, false));
    EXPECT_FALSE(NewTripMoney().attached());
}

TEST_F(TripCostsTest, FixedAmountReadsItsDecimalCommaAndLeavesTheRateAlone)
{
    ConfirmTripCostFields(rate("0.21", false, true));
    // Choosing a fixed amount changes CostsType and KmSpecInkomsten, while CostsPerKm and AutoCPK
    // keep their values from the earlier rate. Income shows up as -1 in the money.
    TripMoney m = *ConfirmTripCostFields(fixed("12,50", true));
    EXPECT_EQ(m.fixedAmount, 12.5f);
    EXPECT_EQ(m.ratePerDistance, -1.0f);
    EXPECT_EQ(m.income, -1);
    EXPECT_EQ(GetRegistryReportSetting("CostsType"), "TC");
    EXPECT_EQ(GetRegistryReportSetting("KmSpecInkomsten"), "yes");
    EXPECT_EQ(GetRegistryReportSetting("AutoCPK"), "yes");
    EXPECT_EQ(GetRegistryReportSetting("CostsPerKm"), "0.21");
    // A new trip then starts with the rate as income.
    EXPECT_EQ(NewTripMoney().income, -1);
}

TEST_F(TripCostsTest, TextThatIsNotANumberIsRefusedAndTheRememberedRateStays)
{
    // The refused texts have repeated separators, a sign alone, a unit after the number, an
    // exponent or a 42-digit amount. Each produces exactly one message, and the message depends on
    // which field was typed.
    ASSERT_TRUE(ConfirmTripCostFields(rate("0,19", true, true)));
    presenter.clear();
    const struct {
        bool rateField;
        const char* typed;
    } refused[] = {{true, "abc"}, {true, "0,19,2"}, {true, "1.2.3"}, {true, "-"}, {true, "0,19 km"},
                   {true, "1e3"}, {false, "abc"}, {false, "12,5o"}, {false, ","},
                   {false, "999999999999999999999999999999999999999999"}};
    for (const auto& c : refused) {
        presenter.clear();
        EXPECT_FALSE(ConfirmTripCostFields(c.rateField ? rate(c.typed, false, false) : fixed(c.typed, false)))
            << c.typed;
        ASSERT_EQ(presenter.messages().size(), 1u) << c.typed;
        EXPECT_EQ(presenter.last().text, c.rateField ? InvalidTripRateMessage() : InvalidTripAmountMessage());
    }
    // All four settings still hold the values of the accepted rate, so a refusal writes nothing.
    EXPECT_EQ(GetRegistryReportSetting("CostsPerKm"), "0.19");
    EXPECT_EQ(GetRegistryReportSetting("CostsType"), "CPK");
    EXPECT_EQ(GetRegistryReportSetting("AutoCPK"), "yes");
    EXPECT_EQ(GetRegistryReportSetting("KmSpecInkomsten"), "yes");

    // Empty is no money, and a number with blanks around it is still a number.
    presenter.clear();
    EXPECT_EQ(ConfirmTripCostFields(fixed("", false))->fixedAmount, 0.0f);
    EXPECT_EQ(ConfirmTripCostFields(rate(" 0,21 ", false, false))->ratePerDistance, 0.21f);
    EXPECT_TRUE(presenter.messages().empty());
}

// A trip with a fixed amount shows that amount with two decimals next to the remembered rate, and
// an income of -1 ticks income. A default TripMoney shows the last stored choice: fixed, income,
// empty fixed text and rate "0.19".
TEST_F(TripCostsTest, WindowShowsTheTripsMoneyOrTheRememberedChoice)
{
    ConfirmTripCostFields(rate("0.19", false, false));
    TripCostFields f = FillTripCostFields(TripMoney{25.0f, -1.0f, -1});
    EXPECT_FALSE(f.rateSelected);
    EXPECT_EQ(f.fixedText, "25.00");
    EXPECT_EQ(f.rateText, "0.19");
    EXPECT_TRUE(f.income);
    EXPECT_FALSE(f.autoRate);

    f = FillTripCostFields(TripMoney{-1.0f, 0.25f, 0});
    EXPECT_TRUE(f.rateSelected);
    EXPECT_EQ(f.rateText, "0.25");

    ConfirmTripCostFields(fixed("10", true));
    f = FillTripCostFields(TripMoney{});
    EXPECT_FALSE(f.rateSelected);
    EXPECT_TRUE(f.income);
    EXPECT_EQ(f.fixedText, "");
    EXPECT_EQ(f.rateText, "0.19");
}

// The three trips are a cost at rate 0.19, a received fixed 25, and a zero rate with income
// ticked, which is stored with income 0.
TEST_F(TripCostsTest, MoneyOfStoredTripsCountsInThePeriodFigures)
{
    TripEntryInput paid = Typed("02-03-04", "1000", "1100", "100.0");
    paid.money = *ConfirmTripCostFields(rate("0,19", false, false));
    ASSERT_TRUE(SaveTripEntry(paid, {}, context).saved);
    TripEntryInput received = Typed("03-03-04", "", "", "40");
    received.money = *ConfirmTripCostFields(fixed("25", true));
    ASSERT_TRUE(SaveTripEntry(received, {}, context).saved);
    TripEntryInput none = Typed("04-03-04", "", "", "10");
    none.money = *ConfirmTripCostFields(rate("0", true, false));
    ASSERT_TRUE(SaveTripEntry(none, {}, context).saved);

    const std::vector<TripRecord> trips = test::ReadTripMonth(folder, 3, 2004);
    ASSERT_EQ(trips.size(), 3u);
    EXPECT_EQ(trips[0].ratePerDistance, 0.19f);
    EXPECT_EQ(trips[0].fixedAmount, -1.0f);
    EXPECT_EQ(trips[1].fixedAmount, 25.0f);
    EXPECT_EQ(trips[1].income, -1);
    EXPECT_EQ(trips[2].ratePerDistance, 0.0f);
    EXPECT_EQ(trips[2].income, 0);

    const CalcVehicle vehicle = LoadCalcVehicle(folder);
    const DateRecord begin{1, 3, 4}, end{31, 3, 4};
    // The cost sum is 100 × 0.19 = 19. The income sum carries income's negative sign, giving -25.
    // The zero-rate trip adds to neither.
    EXPECT_FLOAT_EQ(TripCostSum(vehicle, begin, end, 0), 19.0f);
    EXPECT_FLOAT_EQ(TripIncomeSum(vehicle, begin, end, 0), -25.0f);
}

}  // namespace
}  // namespace odavo
