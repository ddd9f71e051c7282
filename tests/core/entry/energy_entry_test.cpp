/*
 * Tests how entering an electric charge differs from a refuelling: the capacity limit with its
 * 1.25 margin, the kWh wording in messages, plug-in hybrid petrol stored without a distance, and
 * the amount worked out for charging at home. The fixture tests fill an input with Typed and pass
 * it, with the shared context, to SaveFuelEntry. They then read the outcome and what the scripted
 * presenter was shown. The last test calls HomeChargeAmount on a fresh context for each case.
 */
#include "entry/fuel_entry.h"
#include "entry_test_support.h"

namespace odavo {
namespace {
using test::FuelEntryTest;

// A battery's charge is metered with its losses: up to 1.25 times the usable
// capacity passes, above it the message names the limit in kWh.
TEST_F(FuelEntryTest, ChargeUpToOneAndAQuarterTimesTheCapacityPasses)
{
    // One save per row. The quantity is typed as a user would type it, with a decimal comma, and
    // message stays empty for rows expected to save.
    struct Case {
        const char* fuelType;
        const char* quantity;
        bool petrol;
        bool saved;
        std::string message;
    };
    const std::string charge75 =
        "Het aantal ingevoerde kWh overschrijdt de accucapaciteit van het voertuig.\r\n\r\nOplossing:\r\n-Voer een "
        "kleinere hoeveelheid kWh in (maximaal 75 kWh).\r\n-Schakel tankinhoud-verificatie uit via Odavo "
        "Opties.\r\n-Wijzig de accucapaciteit van het voertuig in de Voertuig instellingen.";
    const Case cases[] = {
        {"Elektrisch", "75", false, true, ""},
        {"Elektrisch", "75,1", false, false, charge75},
        {"Plug-in hybride", "75,1", false, false, charge75},
        // Petrol of a plug-in hybrid is never compared with the battery.
        {"Plug-in hybride", "75,1", true, true, ""},
        // A fuel tank keeps its own rule: the tank volume itself.
        {"Benzine", "60,5", false, false, TankVolumeExceededMessage(60)},
    };
    // Each row gets its own day and a reading one higher than the row before (1 March at 10001, 2
    // March at 10002, and so on), so records saved by earlier rows never put a later reading out
    // of order.
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fuelType) + " " + c.quantity);
        presenter.clear();
        context.fuelType = c.fuelType;
        // The tank volume serves as the battery capacity: 60 × 1.25 gives the 75 kWh limit, so
        // "75" saves and "75,1" is refused, while petrol "60,5" is held to the plain 60.
        context.tankVolume = 60;
        // Days below 10 get a leading zero so the text fills the dd-MM-yy mask: day 1 gives
        // "01-03-04".
        FuelEntryInput in = Typed((day < 10 ? "0" : "") + std::to_string(day) + "-03-04", c.quantity, "20",
                                  std::to_string(10000 + day));
        ++day;
        in.petrolSelected = c.petrol;
        const FuelEntryOutcome out = SaveFuelEntry(in, FuelEntryMode{}, context);
        EXPECT_EQ(out.saved, c.saved);
        if (c.saved) {
            EXPECT_TRUE(presenter.messages().empty());
        } else {
            ASSERT_EQ(presenter.messages().size(), 1u);
            EXPECT_EQ(presenter.last().text, c.message);
            // A kWh refusal also sends focus back to the Liters field.
            EXPECT_EQ(out.focus, FuelField::Liters);
        }
    }
    // The limit is printed as given, with a decimal point rather than the comma typed in the
    // field.
    EXPECT_EQ(ChargeExceedsCapacityMessage(62.5f).find("(maximaal 62.5 kWh)") != std::string::npos, true);
}

TEST_F(FuelEntryTest, ChargeQuantityThatIsNoNumberIsNamedInKwh)
{
    context.fuelType = "Elektrisch";
    // For an electric vehicle the invalid-quantity message names kWh; the litres wording checked
    // below differs only in that word.
    FuelEntryOutcome out = SaveFuelEntry(Typed("01-03-04", "veertig", "20", "9000"), FuelEntryMode{}, context);
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(presenter.last().text,
              "De ingevoerde hoeveelheid kWh is ongeldig.\r\n\r\nOplossing:\r\n-Controleer of er geen vreemde tekens "
              "in staan.");
    EXPECT_EQ(InvalidLitresMessage(), "De ingevoerde hoeveelheid liters is ongeldig.\r\n\r\nOplossing:\r\n-Controleer "
                                      "of er geen vreemde tekens in staan.");
}

// A plug-in hybrid need not show its petrol distance: petrol without it is
// stored without the LPG question, with the distance unknown (0).
TEST_F(FuelEntryTest, PlugInHybridPetrolWithoutDistanceIsStoredWithoutAQuestion)
{
    context.fuelType = "Plug-in hybride";
    FuelEntryInput in = Typed("01-03-04", "30", "55", "9000");
    in.petrolSelected = true;
    const FuelEntryOutcome out = SaveFuelEntry(in, FuelEntryMode{}, context);
    ASSERT_TRUE(out.saved);
    EXPECT_TRUE(presenter.messages().empty());
    // Petrol is stored as fuel kind 1, and the unknown distance as 0.
    EXPECT_EQ(out.record.fuelKind, 1);
    EXPECT_EQ(out.record.petrolDistance, 0);

    in = Typed("02-03-04", "12,5", "4", "9100");
    in.petrolDistanceText = "60";
    const FuelEntryOutcome charge = SaveFuelEntry(in, FuelEntryMode{}, context);
    ASSERT_TRUE(charge.saved);
    EXPECT_EQ(charge.record.fuelKind, 0);
    EXPECT_EQ(charge.record.petrolDistance, 60);
    // "12,5" is read with its comma as 12.5.
    EXPECT_EQ(charge.record.litres, 12.5f);
}

// HomeChargeAmount gives kWh times the home tariff as text with two decimals, or nothing. For
// example, 42.5 × 0.3 = 12.75, and 8.4 × 0.27 = 2.268 rounds to "2.27". The place is matched
// ignoring case and surrounding spaces, and a point is read as a decimal sign too. A place other
// than home, a zero tariff, an empty or unreadable quantity, petrol selected or a petrol vehicle
// all give nullopt.
TEST(HomeChargeAmount, KwhTimesTheTariffAtHomeOnly)
{
    struct Case {
        const char* fuelType;
        float tariff;
        const char* place;
        const char* standardPlace;
        const char* quantity;
        bool petrol;
        std::optional<std::string> amount;
    };
    const Case cases[] = {
        {"Elektrisch", 0.3f, "Thuis", "", "42,5", false, "12.75"},
        {"Elektrisch", 0.3f, "  thuis ", "", "10", false, "3.00"},
        {"Plug-in hybride", 0.27f, "Thuis", "", "8.4", false, "2.27"},
        // An empty place is the standard place when that is home.
        {"Elektrisch", 0.3f, "", "Thuis", "20", false, "6.00"},
        {"Elektrisch", 0.3f, "", "Werk", "20", false, std::nullopt},
        {"Elektrisch", 0.3f, "Fastned A12", "Thuis", "20", false, std::nullopt},
        {"Elektrisch", 0.0f, "Thuis", "", "20", false, std::nullopt},
        {"Elektrisch", 0.3f, "Thuis", "", "", false, std::nullopt},
        {"Elektrisch", 0.3f, "Thuis", "", "twintig", false, std::nullopt},
        {"Plug-in hybride", 0.3f, "Thuis", "", "20", true, std::nullopt},
        {"Benzine", 0.3f, "Thuis", "", "20", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fuelType) + " '" + c.place + "' " + c.quantity);
        // A fresh context per row, so no field is left over from the row before.
        FuelEntryContext context;
        context.fuelType = c.fuelType;
        context.homeTariff = c.tariff;
        context.defaultPlace = c.standardPlace;
        EXPECT_EQ(HomeChargeAmount(context, c.place, c.quantity, c.petrol), c.amount);
    }
}

}  // namespace
}  // namespace odavo
