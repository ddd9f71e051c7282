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

// Each test starts with its own folders, no vehicle active, no hooks, a
// scripted presenter and the date format a first start writes.
class VehicleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetVehicleOpenHooks({});
        ClearActiveVehicleFields();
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

    // Makes data/<name>/<name>.ini with the given text (CR LF lines).
    std::filesystem::path makeVehicle(const std::string& name, const std::string& ini,
                                      const std::filesystem::path& dataFolder = {})
    {
        std::filesystem::path folder = (dataFolder.empty() ? env.dataFolder() : dataFolder) / name;
        std::filesystem::create_directories(folder);
        WriteAll(folder / (name + ".ini"), ini);
        return folder / (name + ".ini");
    }

    std::string logText() const { return ReadAll(env.programFolder() / "logfile.txt"); }

    TestEnvironment env;
    ScriptedPresenter presenter;
};

}  // namespace odavo::test
