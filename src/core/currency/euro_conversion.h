#pragma once

#include "currency/euro_calculator.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// The one-time conversion of a vehicle's amounts from guilders or francs to
// euros: every money field of its record files, the two money values of its
// configuration and the macro amounts of "Data/links.ini" are divided by the
// rate, and the configuration's `Euro` becomes "yes".
//
// A vehicle is converted whole or not at all: every converted file is first
// written in full next to its original; only when all of them are there are
// they put in place, each by an atomic rename, and the configuration with
// `Euro` "yes" comes last. A failure on the way leaves every file and `Euro`
// as they were, so converting again never divides an amount twice. The
// replacement goes through the vehicle folder's change journal, so a program
// killed half-way is finished by whoever takes the vehicle's lock next.

// The rate from the setting `OldCurrency`: BEF when it reads "BEF"
// (trimmed), NLG otherwise.
OldCurrency ConversionCurrency();

// What a file of the vehicle folder is to the conversion, by its whole name
// (letter case ignored): monthly fuel, maintenance, other-costs and trip
// files ("32004.OVF": month and four-digit year, then the extension and
// nothing else), "PERIODK.DTB", "BKW.DTB" and "rente.dtb". Anything else,
// such as "WARNINGS.DTB" or "32004.OVF.bak", is not touched.
enum class EuroFileKind { None, Fuel, Maintenance, OtherCost, Trip, PeriodicCost, BookValue, Interest };
EuroFileKind EuroFileKindOf(std::string_view fileName);

// One record file's bytes with every amount divided; nullopt when the bytes
// are not a whole number of records (a damaged file is never rewritten).
std::optional<std::string> ConvertRecordBytes(EuroFileKind kind, std::string_view bytes, float rate);

// An INI value divided by the rate, written with 2 decimals (missing or
// empty counts as 0).
std::string ConvertIniAmount(std::string_view text, float rate);

// One file the conversion replaces.
struct EuroFileChange {
    std::filesystem::path file;
    std::string before;
    std::string after;
};

// Everything converting a vehicle would write, in the order it is put in
// place (configuration last); nothing is written. On a failure `problem`
// names the file and why, and `changes` is empty.
struct EuroConversionPlan {
    std::vector<EuroFileChange> changes;
    std::string problem;
    long errorNumber = 0;
};
EuroConversionPlan PlanEuroConversion(const std::filesystem::path& vehicleFolder,
                                      const std::filesystem::path& configFile, float rate);

// `ConvertVehicle`: converts one vehicle of a data folder (true when it is
// in euros afterwards, also when it already was). Unless `quiet`, success is
// told; a failure is always told and logged.
bool ConvertVehicle(const std::filesystem::path& dataFolder, const std::string& name, bool quiet);

// `ConvertOnActivation`: the active vehicle is not in euros yet; asks whether
// all vehicles are to be converted, asks the old currency when it is not
// known, and converts. True when everything asked for was converted.
bool ConvertOnActivation();

// Every vehicle of the known data folders (KnownDataFolders: the active one
// and those of `CarFolderMRU`) that is not in euros yet: a folder whose name
// has at most 24 characters and holds a configuration named after it. The
// first failure ends it. True when all are in euros. The progress the
// program installed hears every vehicle.
bool ConvertAllVehicles(bool quiet);

// The progress of converting all vehicles, which may take a while with many
// vehicles and years of records: `start` with the number of vehicles that
// will be converted, `step` before each with the number done so far and its
// name, and `finish` when the run ends, before any message about the outcome
// (so no message is ever hidden behind the progress window).
class ConversionProgress {
public:
    virtual ~ConversionProgress() = default;
    virtual void start(int total) = 0;
    virtual void step(int done, const std::string& vehicle) = 0;
    virtual void finish() = 0;
};
// Installs the progress (not owned; nullptr: none).
void SetConversionProgress(ConversionProgress* progress);

// Connects ConvertOnActivation to the opening of a vehicle.
void InstallEuroConversionHook();

// The address the failure message names; set once by the program.
void SetEuroSupportAddress(std::string address);

// The messages (exact texts); the closing message of converting all
// vehicles is AllVehiclesConvertedMessage (store/trip_conversion.h).
std::string ConvertAllQuestion();
std::string OldCurrencyQuestion();
std::string VehicleConvertedMessage();
std::string ConversionFailedMessage(const std::string& name);

}  // namespace odavo
