/*
 * Generates a one-year demo vehicle for each energy kind and checks its settings file, then
 * replays every stored fuel record through SaveFuelEntry into a separate, empty vehicle folder.
 * Each record must be saved with no message and must encode to exactly the bytes the demo wrote.
 * Afterwards the replayed records are counted per kind and the demo's consumption is checked
 * against a per-kind range. The clock, the demo options and the entry reminder check are all set
 * before anything is written, and the reminder check is reset to empty at the end.
 */
#include "demo/demo_vehicle.h"
#include "calc/period_calculations.h"
#include "entry/fuel_entry.h"
#include "foundation/numbers.h"
#include "scripted_presenter.h"
#include "store/data_folder_check.h"
#include "store/record_file.h"
#include "store/vehicle_config.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <map>

namespace odavo {
namespace {

// Last day the demo covers; it is also "today" for the test clock and for the fuel window's date
// check. Fields are day, month, full year.
constexpr DateRecord kUntil{13, 12, 2026};

// Expected settings for one energy kind: capacity must equal the demo's tank volume, and
// lowest/highest bound the yearly consumption.
struct EnergyCase {
    Energy energy;
    int capacity;
    // Consumption of the main energy over most of the year: distance per unit.
    float lowest, highest;
};

class EnergyDemo : public ::testing::TestWithParam<EnergyCase> {};

// A demo of every kind, replayed through the fuel window's save with its own
// checks (capacity, odometer, consumption deviation): every charge and
// refuelling is accepted without a word and stored as the demo wrote it.
TEST_P(EnergyDemo, EveryChargeAndRefuellingPassesTheFuelWindowAsTyped)
{
    const EnergyCase& c = GetParam();
    // The clock is pinned to 18:00 on kUntil, so the demo and the date check agree on today.
    test::TestEnvironment env{LocalTime{kUntil.year, kUntil.month, kUntil.day, 18, 0, 0, 7}};
    test::ScriptedPresenter presenter;
    SetEntryReminderCheck([](float, const std::string&, const std::filesystem::path&, const std::string&) {});
    DemoOptions options;
    options.years = 1;
    options.seed = 11;
    options.until = kUntil;
    options.energy = c.energy;
    const DemoResult demo = WriteDemoVehicle(env.dataFolder(), options);
    ASSERT_TRUE(demo.ok) << demo.error;
    const std::filesystem::path ini = demo.vehicleFolder / "Demoauto.ini";
    const VehicleEnergy energy(FuelType(ini));
    EXPECT_EQ(energy.energy(), c.energy);
    EXPECT_EQ(TankVolume(ini), c.capacity);
    // The demo writes a home tariff of 0.3 only for energies that charge electrically, and 0
    // otherwise.
    EXPECT_EQ(HomeTariff(ini), energy.electric() ? 0.3f : 0.0f);
    // An empty result from CheckDataFolder means the demo folder passed every check.
    EXPECT_TRUE(CheckDataFolder(demo.vehicleFolder).empty());

    // Replaying into a fresh folder makes each save compare against the records replayed before
    // it, because usesPrecedingEntry is set. Records arrive in month order, so the odometer and
    // consumption checks see the same history the demo built.
    const std::filesystem::path replay = env.dataFolder() / "Replay";
    std::filesystem::create_directories(replay);
    FuelEntryContext fuel;
    fuel.vehicleFolder = replay;
    fuel.vehicleName = "Replay";
    fuel.fuelType = FuelType(ini);
    fuel.usesPrecedingEntry = true;
    fuel.tankVolume = TankVolume(ini);
    fuel.homeTariff = HomeTariff(ini);
    fuel.verifyKm = 12;
    fuel.verifyFuelUse = 20;
    fuel.verifyMaxFuelQuantity = true;
    fuel.dates.separator = "-";
    fuel.dates.dateFormat = "dd/MM/yy";
    fuel.dates.today = DateRecord{kUntil.day, kUntil.month, ShortYear(kUntil.year)};
    fuel.dates.verifyDate = true;

    std::map<std::string, int> count;
    // Starts on day 1 of the demo's first month and walks one OVF month file at a time, up to and
    // including kUntil's month.
    DateRecord month{1, demo.firstDay.month, demo.firstDay.year};
    for (; CompareDates(month, kUntil) <= 0; NextMonth(month)) {
        const auto file = MonthFilePath(demo.vehicleFolder, "OVF", month.month, month.year);
        for (const std::string& bytes : ReadAllRecords(file, FuelRecord::kLength).records) {
            const FuelRecord r = FuelRecord::decode(bytes);
            FuelEntryInput in;
            // The date is rebuilt with the same separator and format as fuel.dates, so the window
            // parses it back to the stored day.
            in.dateText = DateRecordToDisplayText(DateRecord{r.day, month.month, ShortYear(month.year)}, "-",
                                                  "dd/MM/yy");
            in.litresText = FormatFixed(r.litres, 2);
            in.odometerText = std::to_string(static_cast<std::int32_t>(r.odometer));
            in.placeText = r.place;
            in.remarkText = r.remark;
            in.fullTank = r.fullTank != 0;
            in.petrolSelected = r.fuelKind == 1;
            // A zero petrol distance is typed as a blank field, not as "0".
            in.petrolDistanceText = r.petrolDistance > 0 ? std::to_string(r.petrolDistance) : "";
            // At home the window fills the amount itself; it must be what the demo paid.
            const std::optional<std::string> filled =
                HomeChargeAmount(fuel, in.placeText, in.litresText, in.petrolSelected);
            // Away from home the typed amount is the stored amount, written with two decimals.
            in.amountText = filled ? *filled : FormatFixed(r.amount, 2);
            const FuelEntryOutcome out = SaveFuelEntry(in, {}, fuel);
            EXPECT_TRUE(out.saved) << in.dateText << " " << in.litresText;
            EXPECT_TRUE(presenter.messages().empty()) << in.dateText << ": " << presenter.last().text;
            presenter.clear();
            if (out.saved) {
                // Byte equality proves that parsing the typed texts loses nothing the demo stored.
                EXPECT_EQ(out.record.encode(), bytes) << in.dateText;
            }
            // Petrol records (fuelKind 1) count as "benzine". Other records count as "thuis" when
            // the place is "Thuis", and as "onderweg" otherwise.
            ++count[r.fuelKind == 1 ? "benzine" : r.place == "Thuis" ? "thuis" : "onderweg"];
            // For electric cars a single main-energy charge may not exceed the battery capacity.
            if (energy.electric() && r.fuelKind == 0) {
                EXPECT_LE(r.litres, static_cast<float>(c.capacity)) << in.dateText;
            }
        }
    }
    EXPECT_GT(count["thuis"] + count["onderweg"], 20);
    if (energy.electric()) {
        EXPECT_GT(count["thuis"], 0);
        EXPECT_GT(count["onderweg"], 0);
    }
    // Petrol records appear exactly when the energy has a second fuel.
    EXPECT_EQ(count["benzine"] > 0, energy.hasSecondFuel());

    const CalcVehicle vehicle = LoadCalcVehicle(demo.vehicleFolder);
    // Consumption from 1 January to 30 November 2026, computed from the demo folder and not from
    // the replay folder.
    const CalcResult<float> year = Consumption(vehicle, DateRecord{1, 1, 2026}, DateRecord{30, 11, 2026}, 0);
    ASSERT_TRUE(year.ok);
    EXPECT_GE(year.value, c.lowest);
    EXPECT_LE(year.value, c.highest);
    SetEntryReminderCheck({});
}

// gtest parameter names may contain only letters, digits and underscores, so "Plug-in hybride" is
// replaced. The other two texts are used as they are.
INSTANTIATE_TEST_SUITE_P(Kinds, EnergyDemo,
                         ::testing::Values(EnergyCase{Energy::Electric, 60, 5.4f, 6.6f},
                                           EnergyCase{Energy::PlugInHybrid, 18, 5.4f, 6.6f},
                                           EnergyCase{Energy::Lpg, 55, 10.4f, 11.6f}),
                         [](const auto& info) { return std::string(FuelTypeText(info.param.energy)) == "Plug-in hybride"
                                                           ? std::string("PlugInHybride")
                                                           : std::string(FuelTypeText(info.param.energy)); });

}  // namespace
}  // namespace odavo
