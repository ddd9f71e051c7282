#include "entry/consumption_deviation.h"
#include "entry/fuel_entry.h"
#include "entry_test_support.h"

namespace odavo {
namespace {
using test::FuelEntryTest;

// Full tanks on 10 January at 10000 km and 10 February at 10600 km with
// 40 litres after the first: 15.00 km/l without the new refuelling.
class ConsumptionTest : public FuelEntryTest {
protected:
    void SetUp() override
    {
        FuelEntryTest::SetUp();
        test::WriteFuelMonth(folder, 1, 2004, {{10, 10000}});
        test::WriteFuelMonth(folder, 2, 2004, {{10, 10600}});
        vehicle.folder = folder;
        SetConsumptionWarningPresenter([this](const ConsumptionDeviation& d) {
            shown.push_back(d);
            return pressed;
        });
    }
    void TearDown() override
    {
        SetConsumptionWarningPresenter({});
        FuelEntryTest::TearDown();
    }

    CalcVehicle vehicle;
    std::vector<ConsumptionDeviation> shown;
    int pressed = 0;
};

TEST_F(ConsumptionTest, BandAroundTheLastTwoMonths)
{
    // 720 km on 40 litres is 18.00: on the upper bound, no question.
    ConsumptionAssessment within = AssessConsumption(vehicle, DateRecord{15, 3, 4}, 40.0f, 11320.0f, 20);
    EXPECT_EQ(within.result, kConsumptionStore);
    EXPECT_FLOAT_EQ(within.figures.withoutNew, 15.0f);
    EXPECT_FLOAT_EQ(within.figures.lower, 12.0f);
    EXPECT_FLOAT_EQ(within.figures.upper, 18.0f);
    EXPECT_FLOAT_EQ(within.figures.withNew, 18.0f);
    EXPECT_EQ(CheckConsumption(vehicle, DateRecord{15, 3, 4}, 40.0f, 11320.0f, 20), kConsumptionStore);
    EXPECT_TRUE(shown.empty());

    // One kilometre more is beyond it.
    EXPECT_EQ(CheckConsumption(vehicle, DateRecord{15, 3, 4}, 40.0f, 11321.0f, 20), kConsumptionDoNotStore);
    ASSERT_EQ(shown.size(), 1u);
    const ConsumptionDeviation& d = shown[0];
    EXPECT_EQ(d.warningText(), "Het verbruik wijkt na verwerking van deze (nieuwe) gegevens\r\nmeer af dan 20% van "
                               "het verbruik zonder deze gegevens.\r\nWilt u toch opslaan?");
    auto rows = d.rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Verbruik zonder nieuwe gegevens", "15.00"}));
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"Ondergrens controle", "12.00"}));
    EXPECT_EQ(rows[2], (std::pair<std::string, std::string>{"Bovengrens controle", "18.00"}));
    EXPECT_EQ(rows[3].first, "Verbruik met nieuwe gegevens");
    EXPECT_EQ(rows[3].second, "18.02");
    EXPECT_EQ(d.suggestion(), " Controleer of de hoeveelheid brandstof correct is ingevoerd.");

    pressed = 1;
    EXPECT_EQ(CheckConsumption(vehicle, DateRecord{15, 3, 4}, 40.0f, 11321.0f, 20), kConsumptionStore);
}

TEST_F(ConsumptionTest, TripCounterTypedAsReadingSuggestsTheBox)
{
    ConsumptionAssessment a = AssessConsumption(vehicle, DateRecord{15, 3, 4}, 40.0f, 450.0f, 20);
    ASSERT_TRUE(a.outsideBand());
    EXPECT_LT(a.figures.withNew, 1.0f);
    EXPECT_EQ(a.figures.suggestion().substr(0, 60),
              " Controleer of de kilometerstand niet lager is dan de kilome");
    ConsumptionAssessment far = AssessConsumption(vehicle, DateRecord{15, 3, 4}, 10.0f, 11320.0f, 20);
    EXPECT_EQ(far.figures.suggestion(), " Controleer of de kilometerstand correct is ingevoerd.");
}

TEST_F(ConsumptionTest, NoCheckWithoutTwoFullTanksInTheWindow)
{
    // For May the window starts on 1 March: no full tank there.
    EXPECT_EQ(AssessConsumption(vehicle, DateRecord{15, 5, 4}, 40.0f, 99999.0f, 20).result, kConsumptionNotChecked);
    // One full tank only: first and last are the same refuelling, nothing to compare.
    EXPECT_EQ(AssessConsumption(vehicle, DateRecord{5, 2, 4}, 40.0f, 99999.0f, 20).result, kConsumptionStore);
    // A full tank on the new date's own day may be the last but never the first.
    EXPECT_EQ(AssessConsumption(vehicle, DateRecord{10, 1, 4}, 40.0f, 99999.0f, 20).result, kConsumptionNotChecked);
    EXPECT_TRUE(shown.empty());
}

TEST_F(ConsumptionTest, PartialTanksSinceTheLastFullOneCount)
{
    test::WriteFuelMonth(folder, 3, 2004, {{1, 10900, 20.0f, false}});
    // 20 + 20 litres since 10 February and 600 km: 15.00.
    ConsumptionAssessment a = AssessConsumption(vehicle, DateRecord{15, 3, 4}, 20.0f, 11200.0f, 10);
    EXPECT_EQ(a.result, kConsumptionStore);
    EXPECT_FLOAT_EQ(a.figures.withNew, 15.0f);
}

TEST_F(ConsumptionTest, LpgTakesThePetrolDistanceOff)
{
    vehicle.fuelType = "LPG";
    test::WriteFuelMonth(folder, 3, 2004, {{1, 10900, 10.0f, true, 1, 200}});
    // 800 km since 10 February, 200 of them on petrol: 600 km on 40 litres.
    ConsumptionAssessment a = AssessConsumption(vehicle, DateRecord{15, 3, 4}, 40.0f, 11400.0f, 5);
    EXPECT_EQ(a.result, kConsumptionStore);
    EXPECT_FLOAT_EQ(a.figures.withNew, 15.0f);
}

TEST_F(ConsumptionTest, TheSaveAsksAndNeeStoresNothing)
{
    context.verifyFuelUse = 20;
    context.verifyKm = 0;
    const auto before = test::FolderSnapshot(folder);
    FuelEntryOutcome out = SaveFuelEntry(Typed("15-03-04", "40", "50", "450"), FuelEntryMode{}, context);
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(test::FolderSnapshot(folder), before);

    // Not a full tank, or a change of a stored refuelling: no check.
    FuelEntryInput partial = Typed("15-03-04", "40", "50", "450");
    partial.fullTank = false;
    EXPECT_TRUE(SaveFuelEntry(partial, FuelEntryMode{}, context).saved);
    EXPECT_EQ(shown.size(), 1u);

    pressed = 1;
    EXPECT_TRUE(SaveFuelEntry(Typed("15-03-04", "40", "50", "11400"), FuelEntryMode{}, context).saved);
    EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
}  // namespace odavo
