/*
 * Checks the vehicle manager's list rows, its column settings and the changes to the active
 * vehicle and data folder. ManagerRows reads vehicle folders from a data folder, and
 * ActivateManagedVehicle opens a vehicle by its exact folder name. The column tests store values
 * through the settings functions and read them back through LoadManagerColumns and
 * SaveManagerColumns. Messages and questions go to the fixture's presenter, which the tests
 * inspect afterwards.
 */
#include "vehicles/vehicle_manager.h"

#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "manager_test_support.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;
using test::VehicleIni;

class VehicleManagerTest : public test::ManagerTest {};

// Three vehicles exist but only the first two by folder name come back. The folder without a
// configuration file is not counted.
TEST_F(VehicleManagerTest, ListsAtMostTwoVehiclesInNameOrder)
{
    makeVehicle("Citroen", VehicleIni("Berlingo", "12-ab-34", "Piet"));
    makeVehicle("Astra", VehicleIni("Opel Astra", "ab-12-cd", "Jan"));
    makeVehicle("Boxer", VehicleIni("Bus", "xx-11-yy", "Kees"));
    // This folder has no configuration, so it must not become a row.
    fs::create_directories(env.dataFolder() / "NoConfig");  // not a vehicle

    const std::vector<ManagerRow> rows = ManagerRows(env.dataFolder());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Astra");
    EXPECT_EQ(rows[1].name, "Boxer");
}

// The name field keeps the folder's spelling. The short name follows the cases below: a plain name
// is lowered, "AB-12-cd" becomes upper case and "ab-123-c" stays as written. The licence plate is
// always shown in upper case.
TEST_F(VehicleManagerTest, RowShowsLowerCaseNameButKeepsTheFolderName)
{
    struct Case {
        const char* folder;
        const char* shown;
    };
    for (const Case& c : {Case{"MyCar", "mycar"}, Case{"AB-12-cd", "AB-12-CD"}, Case{"ab-123-c", "ab-123-c"}}) {
        SCOPED_TRACE(c.folder);
        // Each case starts from an empty data folder so exactly one row appears.
        fs::remove_all(env.dataFolder());
        makeVehicle(c.folder, VehicleIni("Omschrijving", "ab-12-cd", "Jan"));
        const std::vector<ManagerRow> rows = ManagerRows(env.dataFolder());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].name, c.folder);
        EXPECT_EQ(rows[0].shortName, c.shown);
        EXPECT_EQ(rows[0].licencePlate, "AB-12-CD");
        EXPECT_EQ(rows[0].owner, "Jan");
        EXPECT_EQ(rows[0].description, "Omschrijving");
    }
}

// The configuration has empty Licenceplate and Owner keys and no description at all, and each of
// the three shows as "Onbekend".
TEST_F(VehicleManagerTest, EmptyIdentityValuesShowOnbekend)
{
    makeVehicle("Golf", "[general]\r\nLicenceplate=\r\nOwner=\r\n");
    const std::vector<ManagerRow> rows = ManagerRows(env.dataFolder());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].licencePlate, "Onbekend");
    EXPECT_EQ(rows[0].owner, "Onbekend");
    EXPECT_EQ(rows[0].description, "Onbekend");
}

// A data folder that does not exist yields no rows and writes a "Fout in GC." line to the log.
TEST_F(VehicleManagerTest, MissingDataFolderGivesNoRowsAndALogLine)
{
    EXPECT_TRUE(ManagerRows(env.root() / "gone").empty());
    EXPECT_NE(logText().find("BHR_ Fout in GC."), std::string::npos);
}

// No visibility switches are stored, so the standard set is written back: short name, licence
// plate and description shown, owner hidden. The stored name width of 4000 is not used; the widths
// come out as 1000, 1000, 0 and 3000, with grid lines on.
TEST_F(VehicleManagerTest, ColumnsWithoutSwitchesGetTheStandardSet)
{
    SaveRegistryColumnSetting("colBeheerName", "4000");
    const ManagerColumns columns = LoadManagerColumns();
    EXPECT_EQ(columns.widths, (std::array<int, 4>{1000, 1000, 0, 3000}));
    EXPECT_TRUE(columns.gridLines);
    EXPECT_EQ(GetRegistryOdavoSetting("BeheerShortName"), "yes");
    EXPECT_EQ(GetRegistryOdavoSetting("BeheerLicencePlate"), "yes");
    EXPECT_EQ(GetRegistryOdavoSetting("BeheerOwner"), "no");
    EXPECT_EQ(GetRegistryOdavoSetting("BeheerDescription"), "yes");
}

// Trace of the first load: name 500 is raised to 1000, the damaged plate width "abc" becomes 1000,
// owner 2222 is kept, and the hidden description gives 0 whatever is stored.
TEST_F(VehicleManagerTest, ColumnWidthsFollowTheirSettings)
{
    SaveRegistryOdavoSetting("BeheerLicencePlate", "yes");
    SaveRegistryOdavoSetting("BeheerOwner", "yes");
    SaveRegistryOdavoSetting("BeheerDescription", "no");
    SaveRegistryOdavoSetting("ListViewGridLines", "no");
    SaveRegistryColumnSetting("colBeheerName", "500");           // below the minimum
    SaveRegistryColumnSetting("colBeheerLicencePlate", "abc");   // damaged
    SaveRegistryColumnSetting("colBeheerOwner", "2222");
    SaveRegistryColumnSetting("colBeheerDescription", "5000");   // hidden anyway
    ManagerColumns columns = LoadManagerColumns();
    EXPECT_EQ(columns.widths, (std::array<int, 4>{1000, 1000, 2222, 0}));
    EXPECT_FALSE(columns.gridLines);

    // Once shown, a stored description width of 0 becomes 3195, and a name width of 1800 is above
    // the minimum and kept.
    SaveRegistryOdavoSetting("BeheerDescription", "yes");
    SaveRegistryColumnSetting("colBeheerDescription", "0");
    SaveRegistryColumnSetting("colBeheerName", "1800");
    columns = LoadManagerColumns();
    EXPECT_EQ(columns.widths, (std::array<int, 4>{1800, 1000, 2222, 3195}));

    // Saving writes each width back as given, including the 0 for a hidden owner column.
    SaveManagerColumns({1500, 900, 0, 2800});
    EXPECT_EQ(GetRegistryColumnSetting("colBeheerName"), "1500");
    EXPECT_EQ(GetRegistryColumnSetting("colBeheerLicencePlate"), "900");
    EXPECT_EQ(GetRegistryColumnSetting("colBeheerOwner"), "0");
    EXPECT_EQ(GetRegistryColumnSetting("colBeheerDescription"), "2800");
}

// The folder name keeps its letter case: the lower-case text of the row
// names no folder on a file system that tells them apart.
TEST_F(VehicleManagerTest, ActivatingUsesTheRealFolderName)
{
    // The lower-case short name "mycar" names no folder here, so only the row's name field can
    // open the vehicle.
    makeVehicle("MyCar", VehicleIni("Mijn auto", "ab-12-cd", "Jan"));
    const std::vector<ManagerRow> rows = ManagerRows(env.dataFolder());
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_FALSE(fs::exists(env.dataFolder() / rows[0].shortName));

    // A successful open stores the folder name as ActiveCar and shows no message.
    EXPECT_EQ(ActivateManagedVehicle(rows[0].name), OpenVehicleOutcome::Opened);
    EXPECT_EQ(ActiveVehicle().name, "MyCar");
    EXPECT_EQ(ActiveVehicle().description, "Mijn auto");
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "MyCar");
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(VehicleManagerTest, ActivatingAnotherVehicleEndsTheUseOfTheFirst)
{
    const fs::path golf = makeVehicle("Golf", VehicleIni("Golf", "ab-12-cd", "Jan"));
    makeVehicle("Polo", VehicleIni("Polo", "xx-12-cd", "Jan"));
    ASSERT_EQ(ActivateManagedVehicle("Golf"), OpenVehicleOutcome::Opened);
    EXPECT_EQ(ReadVehicleValue(golf / "Golf.ini", "statistics", "DateModified"), "15/03/04");

    ASSERT_EQ(ActivateManagedVehicle("Polo"), OpenVehicleOutcome::Opened);
    EXPECT_EQ(ActiveVehicle().name, "Polo");
    EXPECT_EQ(ReadVehicleValue(golf / "Golf.ini", "statistics", "DateModified", "<none>"), "");
}

// ActivateFirstWhenNone opens the first row only when no vehicle is open. It returns false when
// one is already open, and with no rows it opens nothing.
TEST_F(VehicleManagerTest, RefreshOpensTheFirstVehicleOnlyWhenNoneIsOpen)
{
    makeVehicle("Astra", VehicleIni("Astra", "ab-12-cd", "Jan"));
    makeVehicle("Boxer", VehicleIni("Boxer", "xx-12-cd", "Jan"));
    EXPECT_TRUE(ActivateFirstWhenNone(ManagerRows(env.dataFolder())));
    EXPECT_EQ(ActiveVehicle().name, "Astra");

    // With Boxer opened by hand, a refresh must not switch back to Astra, and ActiveCar stays on
    // Boxer.
    ASSERT_EQ(ActivateManagedVehicle("Boxer"), OpenVehicleOutcome::Opened);
    EXPECT_FALSE(ActivateFirstWhenNone(ManagerRows(env.dataFolder())));
    EXPECT_EQ(ActiveVehicle().name, "Boxer");
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "Boxer");

    LeaveNoVehicle();
    // With no vehicle open and no rows there is nothing to open, so the call returns false.
    EXPECT_FALSE(ActivateFirstWhenNone({}));
    EXPECT_FALSE(IsVehicleActive());
}

// When vehicles are listed the change is refused with one information message. Without vehicles it
// is allowed and no further message appears.
TEST_F(VehicleManagerTest, DataFolderChangeIsRefusedWhileVehiclesAreListed)
{
    EXPECT_FALSE(MayChangeDataFolder(true));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "Er zijn auto's gevonden in de huidige map. \r\n\r\nU kunt de map niet meer wijzigen.");
    EXPECT_EQ(presenter.last().icon, kIconInformation);
    EXPECT_TRUE(MayChangeDataFolder(false));
    EXPECT_EQ(presenter.messages().size(), 1u);
}

// Applying a new data folder closes the open vehicle, makes the folder active, stores it as
// CarFolder and empties ActiveCar.
TEST_F(VehicleManagerTest, ChangedDataFolderBecomesActiveWithoutVehicle)
{
    makeVehicle("Golf", VehicleIni("Golf", "ab-12-cd", "Jan"));
    ASSERT_EQ(ActivateManagedVehicle("Golf"), OpenVehicleOutcome::Opened);
    const fs::path other = env.root() / "other";
    fs::create_directories(other);

    ApplyChangedDataFolder(other);
    EXPECT_FALSE(IsVehicleActive());
    EXPECT_EQ(ActiveDataFolder(), other);
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), other.string());
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "");
}

// On close the current data folder is added to the data folder recent list, which then holds only
// that entry.
TEST_F(VehicleManagerTest, ClosingRecordsTheDataFolder)
{
    RecordDataFolderOnClose(env.dataFolder());
    EXPECT_EQ(ReadRecentList(kCarFolderMruSection), std::vector<std::string>{env.dataFolder().string()});
}

TEST_F(VehicleManagerTest, MessagesAreExact)
{
    EXPECT_EQ(NoVehicleToActivateMessage(),
              "Er is geen voertuig geselecteerd om te aktiveren.\r\n\r\nOplossing:\r\n"
              "-Selecteer een voertuig door op de verkorte naam te klikken.");
    EXPECT_EQ(NoVehicleToRemoveMessage(),
              "Er is geen voertuig geselecteerd om te verwijderen.\r\n\r\nOplossing:\r\n"
              "-Selecteer een voertuig door op de naam te klikken.");
}

}  // namespace
}  // namespace odavo
