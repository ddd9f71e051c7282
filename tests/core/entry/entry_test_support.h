/*
 * Shared helpers for fuel entry tests: a short Fuel description becomes a full FuelRecord, and
 * lists of them are written to and read back from a month file. A folder snapshot lets a test
 * prove that nothing on disk changed. FuelEntryTest gives each test an empty vehicle folder, the
 * "-" separator with dd/MM/yy, and a context with the checks switched on. It restores the "/"
 * separator afterwards.
 */
#pragma once

#include "entry/fuel_entry.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/fuel_record.h"
#include "store/record_file.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace odavo::test {

// Brace lists like {10, 12000} set day and odometer in that order. The other fields default to a
// full 40-litre refuelling of fuel kind 0 with no petrol distance.
struct Fuel {
    int day;
    float odometer;
    float litres = 40.0f;
    bool full = true;
    std::int16_t fuelKind = 0;
    std::int16_t petrolDistance = 0;
};

inline FuelRecord MakeFuel(const Fuel& f)
{
    FuelRecord r;
    r.day = static_cast<std::int16_t>(f.day);
    r.litres = f.litres;
    // The amount is 1.25 per litre: 40 litres give 50, and 25.5 litres give 31.875.
    r.amount = f.litres * 1.25f;
    r.odometer = f.odometer;
    r.place = "Utrecht";
    // A full tank is stored as -1, not 1.
    r.fullTank = f.full ? -1 : 0;
    r.fuelKind = f.fuelKind;
    r.petrolDistance = f.petrolDistance;
    return r;
}

// Replaces the whole month file with the records encoded back to back in the given order. The name
// comes from MonthFileKeyOf, as in "22004.OVF" for February 2004.
inline void WriteFuelMonth(const std::filesystem::path& folder, int month, int year, std::initializer_list<Fuel> entries)
{
    std::string bytes;
    for (const Fuel& f : entries)
        bytes += MakeFuel(f).encode();
    WriteAll(folder / (MonthFileKeyOf(month, year) + ".OVF"), bytes);
}

inline std::vector<FuelRecord> ReadFuelMonth(const std::filesystem::path& folder, int month, int year)
{
    std::vector<FuelRecord> out;
    // The file is cut into records of FuelRecord::kLength bytes each.
    for (const std::string& bytes :
         ReadAllRecords(folder / (MonthFileKeyOf(month, year) + ".OVF"), FuelRecord::kLength).records)
        out.push_back(FuelRecord::decode(bytes));
    return out;
}

// Every file below a folder with its bytes: "nothing written" is this map unchanged.
inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = ReadAll(entry.path());
    return files;
}

// A vehicle folder, a scripted presenter, "dd/MM/yy" with "-", today 15-03-2004.
class FuelEntryTest : public ::testing::Test {
protected:
    // The separator is set both through the locale hook and in the context's dates, and the date
    // format both as a registry setting and in the context, so every reader sees the same format.
    void SetUp() override
    {
        std::filesystem::create_directories(folder);
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        context.vehicleFolder = folder;
        context.vehicleName = "Auto";
        context.fuelType = "Benzine";
        context.tankVolume = 50;
        context.verifyKm = 2;
        context.verifyFuelUse = 0;
        context.verifyMaxFuelQuantity = true;
        context.recentListSection = "MRU\\1\\fuel";
        context.dates.separator = "-";
        context.dates.dateFormat = "dd/MM/yy";
        context.dates.today = DateRecord{15, 3, 4};
        context.dates.verifyDate = true;
        context.dates.oldDataLimit = 0;
    }
    void TearDown() override { SetLocaleDateSeparatorForTesting("/"); }

    // Place "Utrecht" and a full tank are filled in; remark, petrol and trip-counter fields keep
    // their defaults.
    static FuelEntryInput Typed(std::string date, std::string litres, std::string amount, std::string odometer)
    {
        FuelEntryInput in;
        in.dateText = std::move(date);
        in.litresText = std::move(litres);
        in.amountText = std::move(amount);
        in.odometerText = std::move(odometer);
        in.placeText = "Utrecht";
        in.fullTank = true;
        return in;
    }

    // env is declared first because members are built in declaration order and folder is taken
    // from env.dataFolder().
    TestEnvironment env;
    ScriptedPresenter presenter;
    std::filesystem::path folder = env.dataFolder() / "Auto";
    FuelEntryContext context;
};

}  // namespace odavo::test
