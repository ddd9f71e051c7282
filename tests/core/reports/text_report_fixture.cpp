/*
 * Writes the vehicles and record files that the report tests read, and reads back the expected
 * report texts. Each vehicle is made by constructing a ReportVehicle, which gives the folder name
 * later passed to VehicleIniPath. Its settings are then written with WriteVehicleValue, and its
 * records are added one call per entry. One Trip value is reused for every trip, so it is reset to
 * Trip{} between trips; otherwise fields set for an earlier trip would carry into the next one.
 */
#include "text_report_fixture.h"

#include "store/vehicle_config.h"

namespace odavo::test {

void WriteTextReportVehicles(const std::filesystem::path& dataFolder)
{
    using Trip = ReportVehicle::Trip;
    // The fourth argument is false here and true for "Zaakauto" and "hybride".
    ReportVehicle a(dataFolder, "jansen", "Benzine", false);
    // The settings below go to the file at this path, keyed by section and name.
    const std::filesystem::path aIni = VehicleIniPath(dataFolder, "jansen");
    WriteVehicleValue(aIni, vehicle_key::kGeneral, vehicle_key::kLicencePlate, "ab-12-cd");
    WriteVehicleValue(aIni, vehicle_key::kAdvanced, vehicle_key::kUsePrecedingEntry, "yes");
    // Arguments run day, month, year, then quantity, cost and reading. The March totals test
    // checks this: its quantities 35 + 20 + 40 give 95.00, and its costs 38.5 + 22 + 44.8 give
    // 105.30.
    a.fuel(28, 2, 2004, 40.0f, 44.0f, 9500.0f, true, "Esso");
    a.fuel(3, 3, 2004, 35.0f, 38.5f, 10000.0f, true, "Shell");
    // This is the only entry of this vehicle with false as the seventh argument, and the only one
    // with "NONE" after the place.
    a.fuel(12, 3, 2004, 20.0f, 22.0f, 10300.0f, false, "BP Amsterdam Noord", "NONE");
    a.fuel(20, 3, 2004, 40.0f, 44.8f, 10900.0f, true, "Esso", "vakantie Frankrijk");
    a.fuel(5, 4, 2004, 30.0f, 33.3f, 11350.0f, true, "Shell");
    // The long description is wider than a narrow column, so the report must cut it.
    a.maintenance(10, 3, 2004, 120.0f, 10100.0f, "Grote beurt met vervanging van remblokken en distributieriem");
    a.maintenance(15, 3, 2004, 45.5f, 10500.0f, "APK");
    a.otherCost(8, 3, 2004, 30.0f, "Parkeren");
    // A negative amount is mixed in among the positive costs.
    a.otherCost(9, 3, 2004, -12.5f, "Verkoop oude banden");
    // The amount 366 over 2004, a leap year of 366 days, comes to exactly 1.00 per day.
    a.periodicCost("01/01/04", "31/12/04", 366.0f, "Verzekering", 0);
    a.periodicCost("01/01/04", "31/12/04", 30.0f, "Wegenbelasting", 1);
    a.periodicCost("01/03/04", "28/02/05", 120.0f, "Abonnement pechhulp inclusief buitenland en vervangend vervoer",
                   0);
    // The padding spaces and the lower case set this name apart from "Verzekering" above only by
    // case and spaces. It runs over 1 February to 31 March 2004, 29 + 31 = 60 days, for 60.0.
    a.periodicCost("01/02/04", "31/03/04", 60.0f, " verzekering ", 0);
    // The value falls from 15000 to 11340, a drop of 3660, which is 10 per day over the 366 days
    // of 2004.
    a.bookValue(DateRecord{1, 1, 2004}, 15000.0f, DateRecord{31, 12, 2004}, 11340.0f, "Auto");
    a.interest(DateRecord{1, 1, 2004}, DateRecord{31, 12, 2004}, 5.0f, 10000.0f, 0);
    Trip t;
    // The comma operator chains the assignments, so each line is one statement.
    t.day = 10, t.month = 3, t.year = 2004, t.beginReading = 10100, t.endReading = 10145, t.tripKind = 1;
    t.ratePerDistance = 0.19f, t.from = "Utrecht", t.to = "Amersfoort", t.route = "Standaard";
    t.address = "Stationsplein 1", t.remark = "klantbezoek";
    a.trip(t);
    // Resetting clears the rate, route, address and remark of the trip before. The next trip sets
    // none of them.
    t = Trip{};
    t.day = 10, t.month = 3, t.year = 2004, t.beginReading = 10145, t.endReading = 10150, t.tripKind = 0;
    t.from = "Amersfoort", t.to = "Leusden";
    a.trip(t);
    t = Trip{};
    t.day = 11, t.month = 3, t.year = 2004, t.beginReading = 10150, t.endReading = 10195, t.tripKind = 2;
    t.from = "Utrecht", t.to = "Zeist", t.route = "A28";
    a.trip(t);
    t = Trip{};
    // These readings lie far from every other reading of this vehicle. This is also the only trip
    // that sets decimals.
    t.day = 2, t.month = 1, t.year = 2004, t.beginReading = 93456, t.endReading = 93789, t.decimals = 1;
    t.tripKind = 1, t.fixedAmount = 25.0f, t.income = -1, t.from = "Den Haag", t.to = "Delft";
    a.trip(t);

    // Its readings start at 20000, apart from those of "jansen", so the two vehicles' records are
    // easy to tell apart.
    ReportVehicle b(dataFolder, "Zaakauto", "LPG", true);
    const std::filesystem::path bIni = VehicleIniPath(dataFolder, "Zaakauto");
    WriteVehicleValue(bIni, vehicle_key::kGeneral, vehicle_key::kLicencePlate, "12-ABC-3");
    // The owner is stored with surrounding spaces, so whatever shows it meets untrimmed input.
    WriteVehicleValue(bIni, vehicle_key::kGeneral, vehicle_key::kOwner, "  Bedrijf B.V.  ");
    WriteVehicleValue(bIni, vehicle_key::kGeneral, vehicle_key::kCloseDate, "30/06/04");
    b.fuel(2, 3, 2004, 50.0f, 30.0f, 20000.0f, true, "Tamoil");
    // Only this entry and the one on 25 March pass the trailing arguments. Their last values, 80
    // and 50, add up to the 130 that the totals test expects for March.
    b.fuel(10, 3, 2004, 10.0f, 12.0f, 20200.0f, true, "Shell", "", 1, 80);
    b.fuel(18, 3, 2004, 45.0f, 27.0f, 20650.0f, true, "Tamoil");
    b.fuel(25, 3, 2004, 40.0f, 24.0f, 21100.0f, true, "Tamoil", "snelweg", 0, 50);
    b.maintenance(4, 3, 2004, 250.0f, 20100.0f, "Onderhoudsbeurt", 1);
    b.maintenance(22, 3, 2004, 19.95f, 20700.0f, "Ruitenwisser", 0);
    b.otherCost(5, 3, 2004, 30.0f, "Tol", 1);
    b.otherCost(6, 3, 2004, -50.0f, "Vergoeding klant", 1);
    b.otherCost(7, 3, 2004, 8.0f, "Wasstraat", 0);
    // Periodic costs here take a second trailing integer, which the "jansen" calls leave out.
    b.periodicCost("01/01/04", "31/12/04", 732.0f, "Leasebijdrage", 0, 1);
    // A negative periodic amount limited to March.
    b.periodicCost("01/03/04", "31/03/04", -100.0f, "Bijdrage werkgever", 0, 1);
    b.periodicCost("01/01/04", "31/12/04", 25.0f, "Wegenbelasting", 1, 0);
    b.bookValue(DateRecord{1, 1, 2004}, 20000.0f, DateRecord{31, 12, 2004}, 16340.0f, "Afschrijving bus");
    // A second book value, spanning March only, overlaps the full-year one above.
    b.bookValue(DateRecord{1, 3, 2004}, 1000.0f, DateRecord{31, 3, 2004}, 690.0f, "Inbouw LPG");
    b.interest(DateRecord{1, 1, 2004}, DateRecord{31, 12, 2004}, 0.0f, 12.0f, 1);
    t = Trip{};
    t.day = 3, t.month = 3, t.year = 2004, t.beginReading = 20010, t.endReading = 20190, t.tripKind = 1;
    t.ratePerDistance = 0.28f, t.income = -1, t.from = "Rotterdam", t.to = "Antwerpen";
    t.route = "A16 via Breda", t.address = "Meir 12", t.remark = "declaratie";
    b.trip(t);
    t = Trip{};
    t.day = 3, t.month = 3, t.year = 2004, t.beginReading = 20190, t.endReading = 20200, t.tripKind = 0;
    t.from = "Antwerpen", t.to = "Hotel";
    b.trip(t);
    t = Trip{};
    // This trip gives a distance instead of begin and end readings.
    t.day = 3, t.month = 3, t.year = 2004, t.distance = 25, t.tripKind = 2, t.from = "Thuis", t.to = "Kantoor";
    b.trip(t);
    t = Trip{};
    t.day = 19, t.month = 3, t.year = 2004, t.beginReading = 20650, t.endReading = 20700, t.tripKind = 1;
    // A fixed amount takes the place of a rate per distance.
    t.fixedAmount = 12.5f, t.from = "Rotterdam", t.to = "Schiphol", t.route = "Standaard";
    b.trip(t);
}

void WriteEnergyReportVehicles(const std::filesystem::path& dataFolder)
{
    ReportVehicle e(dataFolder, "stroom", "Elektrisch", false);
    const std::filesystem::path eIni = VehicleIniPath(dataFolder, "stroom");
    WriteVehicleValue(eIni, vehicle_key::kGeneral, vehicle_key::kLicencePlate, "GX-123-E");
    // The tank volume and the home tariff are stored as text, like every other setting.
    WriteVehicleValue(eIni, vehicle_key::kSettings, vehicle_key::kTankVolume, "60");
    WriteVehicleValue(eIni, vehicle_key::kSettings, vehicle_key::kHomeTariff, "0.30");
    // Each "Thuis" entry costs its quantity times 0.30, the home tariff set above: for example 40
    // × 0.30 = 12.0 and 35.5 × 0.30 = 10.65. The public chargers work out to 0.69 per unit: 20 →
    // 13.8 and 45 → 31.05.
    e.fuel(28, 2, 2004, 40.0f, 12.0f, 9800.0f, true, "Thuis");
    e.fuel(3, 3, 2004, 35.5f, 10.65f, 10000.0f, true, "Thuis");
    e.fuel(12, 3, 2004, 20.0f, 13.8f, 10150.0f, false, "Fastned A12", "snellader");
    e.fuel(20, 3, 2004, 30.0f, 9.0f, 10400.0f, true, "Thuis");
    e.fuel(28, 3, 2004, 45.0f, 31.05f, 10700.0f, true, "Allego Utrecht");
    e.maintenance(15, 3, 2004, 89.0f, 10300.0f, "Bandenwissel");

    ReportVehicle h(dataFolder, "hybride", "Plug-in hybride", true);
    const std::filesystem::path hIni = VehicleIniPath(dataFolder, "hybride");
    WriteVehicleValue(hIni, vehicle_key::kGeneral, vehicle_key::kLicencePlate, "PH-42-B");
    WriteVehicleValue(hIni, vehicle_key::kSettings, vehicle_key::kTankVolume, "18");
    h.fuel(2, 3, 2004, 10.0f, 3.0f, 30000.0f, true, "Thuis");
    // The "Shell" and "Esso" entries cost 1.5 per unit (30 → 45.0), against 0.30 for "Thuis".
    // Their last trailing values are 0, 200, 0 and 0 in date order.
    h.fuel(6, 3, 2004, 30.0f, 45.0f, 30150.0f, true, "Shell", "", 1, 0);
    // This "Thuis" entry passes trailing arguments (0, 120), which no other "Thuis" entry does.
    h.fuel(14, 3, 2004, 12.0f, 3.6f, 30400.0f, true, "Thuis", "", 0, 120);
    h.fuel(22, 3, 2004, 25.0f, 37.5f, 30800.0f, true, "Shell", "", 1, 200);
    h.fuel(30, 3, 2004, 9.0f, 2.7f, 30950.0f, true, "Thuis");
    h.fuel(5, 4, 2004, 11.0f, 3.3f, 31100.0f, true, "Thuis");
    h.fuel(12, 4, 2004, 20.0f, 31.0f, 31400.0f, true, "Esso", "", 1, 0);
    h.fuel(20, 4, 2004, 10.0f, 3.0f, 31600.0f, true, "Thuis");
    h.fuel(27, 4, 2004, 22.0f, 34.1f, 31900.0f, true, "Esso", "", 1, 0);
    h.maintenance(10, 3, 2004, 150.0f, 30300.0f, "Onderhoudsbeurt", 1);
    h.otherCost(8, 3, 2004, 12.5f, "Laadpas", 1);
}

std::string ReportGolden(const std::string& name)
{
    // ODAVO_FIXTURES_DIR is a build-time macro, so the golden files are found wherever the test
    // runs from.
    return ReadAll(std::filesystem::path(ODAVO_FIXTURES_DIR) / "reports" / (name + ".txt"));
}

}  // namespace odavo::test
