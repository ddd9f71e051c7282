/*
 * Shared fixture and helpers for the cost-entry tests. SetUp creates the vehicle folder under the
 * test environment's data folder and sets "-" as the date separator and "dd/MM/yy" as the format,
 * both globally and in the context. It also fixes today as 15 March 2004 and fills in the other
 * context fields. TearDown puts the separator back to "/". The helpers build maintenance records
 * and join encoded records into one month file.
 */
#pragma once

#include "entry/cost_entry_common.h"
#include "entry_test_support.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace odavo::test {

// A vehicle folder, a scripted presenter, "dd/MM/yy" with "-", today 15-03-2004.
class CostEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder must exist before any test snapshots or writes; an empty folder still gives
        // an empty snapshot, since only files are listed.
        std::filesystem::create_directories(folder);
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        context.vehicleFolder = folder;
        context.vehicleName = "Auto";
        context.business = true;
        context.verifyKm = 2;
        context.listSlot = 1;
        context.dates.separator = "-";
        context.dates.dateFormat = "dd/MM/yy";
        context.dates.today = DateRecord{15, 3, 4};
        context.dates.verifyDate = true;
        context.dates.oldDataLimit = 0;
    }
    // Only the separator is restored; the registry date format set in SetUp is left as it is.
    void TearDown() override { SetLocaleDateSeparatorForTesting("/"); }

    // Every file of the data folder with its bytes: "nothing written" is this unchanged.
    std::map<std::string, std::string> snapshot() const { return FolderSnapshot(env.dataFolder()); }

    TestEnvironment env;
    ScriptedPresenter presenter;
    // Members start in declaration order, so env is built before this initializer asks it for the
    // data folder.
    std::filesystem::path folder = env.dataFolder() / "Auto";
    CostEntryContext context;
};

inline MaintenanceRecord MakeMaintenance(int day, float odometer, float amount, const std::string& description)
{
    MaintenanceRecord r;
    r.day = static_cast<std::int16_t>(day);
    r.odometer = odometer;
    r.amount = amount;
    r.description = description;
    return r;
}

// Records are joined with nothing between them, so reading by record number only lines up when
// each encoded record has its full fixed length.
inline void WriteRecords(const std::filesystem::path& file, const std::vector<std::string>& records)
{
    std::string bytes;
    for (const std::string& r : records)
        bytes += r;
    WriteAll(file, bytes);
}

}  // namespace odavo::test
