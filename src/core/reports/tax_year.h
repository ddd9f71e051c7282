#pragma once

#include "calc/private_use.h"
#include "calc/trip_breaks.h"
#include "calc/vehicle_records.h"
#include "foundation/dates.h"
#include "store/vehicle_tax.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace odavo {

// The tax figures of one calendar year of a vehicle: what the year overview
// window, its printout and `odavo-cli tax-year` show.
struct TaxYearFigures {
    std::string vehicleName;
    int year = 0;
    bool usesMiles = false;
    bool businessVehicle = false;
    VehicleTaxData tax;

    // The days the vehicle was available in the year: from its tax data's
    // date (else the day of its first record) up to its closing date.
    DateRecord availableFrom;  // four-digit year
    DateRecord availableTo;
    int daysAvailable = 0;

    // As the totals view counts them, over the calendar year.
    float business = 0.0f;   // business without commuting
    float commuting = 0.0f;
    float privateDistance = 0.0f;
    float unspecified = 0.0f;
    float limit = 0.0f;      // private distance without addition

    std::vector<TripBreak> breaks;
    float breakDistance = 0.0f;

    YearAddition addition;                 // business vehicles from 2004
    std::optional<YearAddition> additionWithUnspecified;  // when unspecified distance exists

    // Vehicles that are not business vehicles.
    double allowanceRate = 0.0;
    double allowance = 0.0;  // (business + commuting) × rate
};

// The tax-free allowance per km of a year: the value set in the options for
// that year when there is one, else the table's.
double TaxFreeAllowanceOfYear(int year);
// The options key of a year's own allowance ("KmVergoeding2027").
std::string TaxFreeAllowanceSettingKey(int year);

// Reads everything from the vehicle folder (its configuration and record files).
TaxYearFigures ComputeTaxYear(const std::filesystem::path& vehicleFolder, int year);
TaxYearFigures ComputeTaxYear(VehicleRecords& records, int year);

// The day of the vehicle's first record of any monthly kind, if any.
std::optional<DateRecord> FirstRecordDate(VehicleRecords& records);

// The lines of `odavo-cli tax-year`, each without line end.
std::vector<std::string> TaxYearLines(const TaxYearFigures& figures);

// The year overview as the window shows it and the printout writes it
// (plain lines of at most 80 characters).
std::vector<std::string> TaxYearOverviewLines(const TaxYearFigures& figures);
inline constexpr const char* kTaxYearOverviewTitle = "Jaaroverzicht fiscaal";

// What the tax-office trip list adds to the main window caption for year
// `year`: " - Bijtelling: " + "geen (412,0 van 500 km privé)", "22%" or
// "18% / 22%"; before 2004 the percentage of the tiers, looked up for
// `percentageYear` as it always was.
std::string AdditionCaptionText(VehicleRecords& records, std::int16_t year, std::int16_t percentageYear);

// What `frmPKmsInfo` explains for the year shown: the rules of that year
// (paragraphs in order) and where the business/private split is reported.
struct PrivateUseExplanation {
    std::vector<std::string> rules;
    std::string overviewHeading;
    std::string overview;
};
PrivateUseExplanation PrivateUseExplanationFor(int year);

// The tip of the totals view: where the fuller figures of a year are.
inline constexpr const char* kTaxYearOverviewTip =
    "Het fiscale jaaroverzicht (Rapporten > Jaaroverzicht fiscaal) toont per kalenderjaar de zakelijke, woon-werk- "
    "en privékilometers, de onderbrekingen en de bijtelling.";

}  // namespace odavo
