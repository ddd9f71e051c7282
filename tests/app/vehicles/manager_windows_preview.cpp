// Opens one vehicle window on sample data, for looking at it:
//   manager_windows_preview manager | settings [tab 0..6] | removal | failure
// Uses the folders of ODAVO_CONFIG_HOME and ODAVO_HOME; the sample vehicles
// go into ODAVO_HOME/data.
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"
#include "vehicles/removal_options_window.h"
#include "vehicles/vehicle_manager_window.h"
#include "vehicles/vehicle_removal.h"
#include "vehicles/vehicle_settings_window.h"

#include <QApplication>
#include <QTabWidget>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Creates a vehicle folder with an empty Data subfolder, an INI named after the folder that holds
// every section the windows show, and a notes file. Binary mode keeps the CRLF line ends exactly
// as written.
void writeVehicle(const fs::path& data, const std::string& name, const std::string& description,
                  const std::string& plate, const std::string& owner)
{
    fs::create_directories(data / name / "Data");
    std::ofstream(data / name / (name + ".ini"), std::ios::binary)
        << "[general]\r\nVersion=423\r\nIdent=0\r\nDescription=" << description << "\r\nLicenceplate=" << plate
        << "\r\nOwner=" << owner
        << "\r\nCommonDriver=" << owner
        << "\r\nCloseDate=none\r\nPlatform=2\r\nEuro=yes\r\n[settings]\r\nTankvolume=55\r\nFueltype=LPG\r\n"
           "Business=yes\r\nDistance=Kilometer\r\n[advanced]\r\nUsePrecedingEntry=yes\r\nCurrentMonthInGraph=no\r\n"
           "ShortkeyEnabled=yes\r\nShortkeyString=Utrecht\r\nBrand=Volkswagen\r\nType=Golf 1.9 TDI\r\nDoors=5\r\n"
           "Color=Grijs\r\nEmptyMass=1210\r\nBPM=4321.00\r\nWheels=4\r\nCylinders=4\r\nWheelbase=251\r\n"
           "IDNumber=WVWZZZ1JZXW000001\r\nIDNumberPos=Onder de motorkap\r\nCarReleaseDate=12/05/99\r\n"
           "InfoReleaseDate=03/02/04\r\n[tax]\r\nCatalogueValue=45000.00\r\nAdditionRate=22\r\nReducedRate=16\r\n"
           "ReducedRateCap=30000.00\r\nFirstAdmission=15/03/23\r\nAvailableFrom=\r\nOwnContribution=600.00\r\n";
    std::ofstream(data / name / "Data" / "info.txt", std::ios::binary)
        << "Winterbanden liggen in de schuur.\r\nAPK in mei.\r\n";
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without an argument the manager window is shown.
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("manager");
    const fs::path data = odavo::ProgramFolder() / "data";
    fs::create_directories(data);
    writeVehicle(data, "Golf", "Volkswagen Golf", "ab-12-cd", "J. de Vries");
    // The second vehicle's folder is named after its plate, so the manager shows two kinds of
    // name.
    writeVehicle(data, "ab-34-ef", "Opel Astra stationwagen", "ab-34-ef", "Onbekend");
    // The data folder and date format are set before any window is built. dd/MM/yy matches the
    // dates written in the sample INI.
    odavo::SetActiveDataFolder(data);
    odavo::SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");

    if (what == QLatin1String("manager")) {
        odavo::VehicleManagerWindow window({});
        window.show();
        return app.exec();
    }
    if (what == QLatin1String("settings")) {
        // The settings window edits the open active vehicle, so one is made active and opened
        // first.
        odavo::SetActiveVehicleName("Golf");
        odavo::OpenVehicle("Golf");
        odavo::VehicleSettingsWindow window({});
        // The optional second argument picks the tab; atoi gives 0 for text that is not a number.
        window.showTab(static_cast<odavo::SettingsTab>(argc > 2 ? std::atoi(argv[2]) : 0));
        window.show();
        return app.exec();
    }
    if (what == QLatin1String("removal")) {
        odavo::RemovalOptionsWindow window;
        window.show();
        return app.exec();
    }
    // Any other word opens the removal-failure window. Its text is built for the first sample
    // vehicle with a backup folder under the program folder.
    odavo::RemovalFailureWindow window(
        data, QString::fromStdString(odavo::RemovalFailureText(data, "Golf", odavo::ProgramFolder() / "Backup" / "3")));
    window.show();
    return app.exec();
}
