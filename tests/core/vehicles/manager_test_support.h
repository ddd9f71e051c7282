#pragma once

#include "foundation/regional.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace odavo::test {

// A configuration as the new-vehicle wizard writes it, with the slot given.
inline std::string VehicleIni(const std::string& description, const std::string& plate, const std::string& owner,
                              int ident = 0, const std::string& closeDate = "none")
{
    return "[general]\r\nVersion=423\r\nIdent=" + std::to_string(ident) + "\r\nDescription=" + description +
           "\r\nLicenceplate=" + plate + "\r\nOwner=" + owner + "\r\nCloseDate=" + closeDate +
           "\r\nPlatform=2\r\nEuro=yes\r\n[settings]\r\nTankvolume=55\r\nFueltype=Benzine\r\nBusiness=no\r\n"
           "Distance=Kilometer\r\n[advanced]\r\nUsePrecedingEntry=yes\r\nCurrentMonthInGraph=no\r\n";
}

// Own folders, no vehicle open, a scripted presenter, "-" as the locale's
// date separator and the date order of a first start.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetVehicleOpenHooks({});
        ClearActiveVehicleFields();
        std::filesystem::create_directories(env.dataFolder());
        SetActiveDataFolder(env.dataFolder());
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
    }
    void TearDown() override
    {
        SetVehicleOpenHooks({});
        ClearActiveVehicleFields();
        SetActiveDataFolder({});
        SetLocaleDateSeparatorForTesting("/");
    }

    // data/<name>/<name>.ini (and data/<name>/Data), returns the folder.
    std::filesystem::path makeVehicle(const std::string& name, const std::string& ini)
    {
        std::filesystem::path folder = env.dataFolder() / name;
        std::filesystem::create_directories(folder / "Data");
        WriteAll(folder / (name + ".ini"), ini);
        return folder;
    }

    std::string logText() const { return ReadAll(env.programFolder() / "logfile.txt"); }

    TestEnvironment env;
    ScriptedPresenter presenter;
};

}  // namespace odavo::test
