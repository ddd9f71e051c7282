/*
 * Converts the money values that a vehicle stores in guilders or francs to euros by dividing them
 * by the fixed rate. PlanEuroConversion reads the record files, the Data folder's links.ini and
 * the configuration, and builds before and after bytes for each file without writing anything.
 * convertAndLog takes the vehicle lock, plans the conversion, writes every change with
 * WriteFilesAtomically and logs the outcome. ConvertVehicle, ConvertAllVehicles and
 * ConvertOnActivation add the user's questions and messages on top. The last of these is installed
 * as the vehicle-open hook.
 */
#include "currency/euro_conversion.h"

#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/program_end.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "store/active_vehicle.h"
#include "store/book_value_record.h"
#include "store/fuel_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/open_vehicle.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/record_codec.h"
#include "store/record_file.h"
#include "store/trip_conversion.h"
#include "store/trip_record.h"
#include "store/vehicle_config.h"
#include "store/vehicle_list.h"
#include "store/vehicle_lock.h"

#include <algorithm>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;
namespace key = vehicle_key;

namespace {

// The prefix of every log line written here.
constexpr const char* kLocation = "EUR_ ";
// Counted with Utf8Length, so in characters rather than bytes.
constexpr std::size_t kMaxVehicleNameLength = 24;

// Set by SetEuroSupportAddress and appended to ConversionFailedMessage.
std::string& supportAddress()
{
    static std::string address;
    return address;
}

// The layout of one record kind for conversion: the record length, and up to two offsets within
// each record where a 32-bit float amount is divided.
struct KindLayout {
    std::size_t length;
    std::size_t amountOffsets[2];  // 0 ends the list (no amount lies at offset 0)
    bool onlyWhenPositive;         // trips keep 0 and -1 as "none"
};

// None gives length 0, which ConvertRecordBytes refuses.
KindLayout layoutOf(EuroFileKind kind)
{
    switch (kind) {
    case EuroFileKind::Fuel:
        return {FuelRecord::kLength, {6, 0}, false};
    case EuroFileKind::Maintenance:
        return {MaintenanceRecord::kLength, {6, 0}, false};
    case EuroFileKind::OtherCost:
        return {OtherCostRecord::kLength, {2, 0}, false};
    case EuroFileKind::PeriodicCost:
        return {PeriodicCostRecord::kLength, {16, 0}, false};
    case EuroFileKind::Interest:
        return {InterestRecord::kLength, {16, 0}, false};
    case EuroFileKind::BookValue:
        return {BookValueRecord::kLength, {86, 96}, false};
    case EuroFileKind::Trip:
        return {TripRecord::kLength, {502, 506}, true};
    case EuroFileKind::None:
        break;
    }
    return {0, {0, 0}, false};
}

// A folder whose name fails here is skipped without notice by vehiclesToConvert.
bool isVehicleName(const std::string& name)
{
    return !name.empty() && Utf8Length(name) <= kMaxVehicleNameLength && IsPlainFileName(name);
}

// The Data sub-folder's macro file, whatever the letter case of either name.
std::optional<fs::path> linksFile(const fs::path& vehicleFolder)
{
    // Both lookups ignore letter case; without a Data folder or a links.ini there is no macro file
    // to convert.
    const std::optional<fs::path> data = FindFileIgnoreCase(vehicleFolder, "Data");
    if (!data)
        return std::nullopt;
    return FindFileIgnoreCase(*data, "links.ini");
}

// Divides the money values of the sections (a missing or empty value counts as 0).
void divideIniAmounts(IniFile& ini, const std::vector<std::string>& sections, std::initializer_list<const char*> keys,
                      float rate)
{
    // Every key is written into every listed section, so a key that a section lacks is added to
    // it.
    for (const std::string& section : sections)
        for (const char* k : keys)
            ini.setValue(section, k, ConvertIniAmount(ini.value(section, k).value_or(""), rate));
}

}  // namespace

OldCurrency ConversionCurrency()
{
    // Only "BEF" after trimming selects francs; a missing or any other setting gives NLG.
    return TrimmedView(GetRegistryOdavoSetting("OldCurrency")) == "BEF" ? OldCurrency::BEF : OldCurrency::NLG;
}

// The three fixed names must match whole, ignoring case. Other names need MonthOfRecordFileName to
// accept them, and then the extension after the first dot decides the kind.
EuroFileKind EuroFileKindOf(std::string_view fileName)
{
    if (EqualsIgnoreCase(fileName, "PERIODK.DTB"))
        return EuroFileKind::PeriodicCost;
    if (EqualsIgnoreCase(fileName, "BKW.DTB"))
        return EuroFileKind::BookValue;
    if (EqualsIgnoreCase(fileName, "rente.dtb"))
        return EuroFileKind::Interest;
    const std::size_t dot = fileName.find('.');
    if (dot == std::string_view::npos || !MonthOfRecordFileName(fileName))
        return EuroFileKind::None;
    const std::string_view extension = fileName.substr(dot + 1);
    if (EqualsIgnoreCase(extension, "OVF"))
        return EuroFileKind::Fuel;
    if (EqualsIgnoreCase(extension, "OVO"))
        return EuroFileKind::Maintenance;
    if (EqualsIgnoreCase(extension, "OVE"))
        return EuroFileKind::OtherCost;
    if (EqualsIgnoreCase(extension, "KMR"))
        return EuroFileKind::Trip;
    return EuroFileKind::None;
}

std::optional<std::string> ConvertRecordBytes(EuroFileKind kind, std::string_view bytes, float rate)
{
    const KindLayout layout = layoutOf(kind);
    // A length that is not a whole number of records is refused rather than partly converted;
    // empty bytes pass and come back empty.
    if (layout.length == 0 || bytes.size() % layout.length != 0)
        return std::nullopt;
    // Converts a copy, so the input stays available as the plan's before bytes.
    std::string out(bytes);
    for (std::size_t start = 0; start < out.size(); start += layout.length) {
        for (std::size_t offset : layout.amountOffsets) {
            if (offset == 0)
                break;
            const float value = ReadFloat32(out, start + offset);
            // The negated test also skips a NaN, as NaN > 0 is false.
            if (layout.onlyWhenPositive && !(value > 0.0f))
                continue;
            // For example, a stored 100.0 divided by the guilder rate 2.20371 is stored as about
            // 45.378.
            WriteFloat32(out, start + offset, value / rate);
        }
    }
    return out;
}

std::string ConvertIniAmount(std::string_view text, float rate)
{
    // For example, "22.04" at rate 2.20371 becomes "10.00".
    return FormatFixed(ReadNumber(text) / rate, 2);
}

EuroConversionPlan PlanEuroConversion(const fs::path& vehicleFolder, const fs::path& configFile, float rate)
{
    EuroConversionPlan plan;
    // Clears the changes so that a failed plan never carries part of a conversion, and returns a
    // copy of the plan.
    const auto fail = [&plan](const std::string& problem, long number) {
        plan.changes.clear();
        plan.problem = problem;
        plan.errorNumber = number;
        return plan;
    };

    std::vector<fs::path> files;
    std::error_code ec;
    // Iteration stops at the first error; an entry whose type cannot be told is not taken as a
    // regular file and is passed over.
    for (fs::directory_iterator it(vehicleFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && EuroFileKindOf(it->path().filename().string()) != EuroFileKind::None)
            files.push_back(it->path());
    }
    // A folder that cannot be listed fails the whole plan with the system error number.
    if (ec)
        return fail("De map " + vehicleFolder.string() + " kon niet worden gelezen.", ec.value());
    // Sorted so that the changes come in path order, whatever order the folder lists them in.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const std::optional<std::string> before = ReadFileBytes(file, kMaxRecordFileSize);
        if (!before)
            return fail("Het bestand " + file.string() + " kon niet worden gelezen.", 0);
        std::optional<std::string> after =
            ConvertRecordBytes(EuroFileKindOf(file.filename().string()), *before, rate);
        if (!after)
            return fail("Het bestand " + file.string() + " is beschadigd (de lengte past niet bij de records).", 0);
        // Files that come out the same are left out of the plan, for instance one whose trips all
        // hold 0 or -1 amounts.
        if (*after != *before)
            plan.changes.push_back({file, *before, std::move(*after)});
    }

    if (const std::optional<fs::path> links = linksFile(vehicleFolder)) {
        // Read with no size limit passed, unlike the record files.
        const std::optional<std::string> bytes = ReadFileBytes(*links);
        if (!bytes)
            return fail("Het bestand " + links->string() + " kon niet worden gelezen.", 0);
        IniFile macros = IniFile::FromBytes(*bytes);
        divideIniAmounts(macros, macros.sectionNames(), {"CPKValue", "FixedCosts"}, rate);
        // The macro file always joins the plan, whether or not any value changed.
        plan.changes.push_back({*links, *bytes, macros.toBytes()});
    }

    // The configuration comes last: its `Euro` says the rest is done.
    const std::optional<std::string> config = ReadFileBytes(configFile);
    // A configuration that cannot be read fails the plan even though every record file was already
    // converted in memory.
    if (!config)
        return fail("Het configuratiebestand " + configFile.string() + " kon niet worden gelezen.", 0);
    IniFile converted = IniFile::FromBytes(*config);
    // Only the Advanced section's kCatalogueValue and kBpm keys are divided.
    divideIniAmounts(converted, {key::kAdvanced}, {key::kCatalogueValue, key::kBpm}, rate);
    converted.setValue(key::kGeneral, key::kEuro, kYes);
    plan.changes.push_back({configFile, *config, converted.toBytes()});
    return plan;
}

namespace {

ConversionProgress*& conversionProgress()
{
    static ConversionProgress* progress = nullptr;
    return progress;
}

// Converts one vehicle, writing the log line of the outcome; false when it
// failed, and the user has not been told yet (unless the lock was the
// problem: its message is shown at once).
bool convertAndLog(const fs::path& dataFolder, const std::string& name)
{
    const fs::path folder = VehicleFolder(dataFolder, name);
    const fs::path config = VehicleIniPath(dataFolder, name);
    // Checked once without the lock so that a vehicle already in euros is never locked.
    if (IsEuroVehicle(config))
        return true;

    // Read and written under the vehicle's lock: another program's change
    // between the two would otherwise be lost or divided twice.
    const VehicleLock lock(folder);
    if (!lock) {
        lock.failure();
        return false;
    }
    if (IsEuroVehicle(config))
        return true;  // converted meanwhile
    std::string problem;
    long number = 0;
    std::error_code ec;
    // A missing configuration is logged as a failure like any problem of the plan, with error
    // number 0.
    if (!fs::is_regular_file(config, ec)) {
        problem = "Het configuratiebestand " + config.string() + " is niet gevonden.";
    } else {
        // The rate comes from the stored OldCurrency setting, which ConvertOnActivation asks for
        // when it is missing.
        EuroConversionPlan plan = PlanEuroConversion(folder, config, EuroRate(ConversionCurrency()));
        problem = plan.problem;
        number = plan.errorNumber;
        if (problem.empty()) {
            std::vector<FileReplacement> replacements;
            replacements.reserve(plan.changes.size());
            for (EuroFileChange& change : plan.changes)
                replacements.push_back({change.file, std::move(change.after), std::move(change.before)});
            std::string error;
            int errorNumber = 0;
            // The writer's own error text and number replace those of the plan in the log entry.
            if (!WriteFilesAtomically(replacements, &error, &errorNumber)) {
                problem = "De bestanden konden niet worden vervangen: " + error;
                number = errorNumber;
            }
        }
    }
    if (!problem.empty()) {
        // Read failures of the plan log number 0; only folder listing and writing errors carry a
        // system number.
        WriteLogEntry(kLogError, number, kLocation + std::string("Conversie van voertuig ") + name + " mislukt: " + problem);
        return false;
    }
    WriteLogEntry(kLogInformation, 0, kLocation + std::string("Voertuig ") + name + " is geconverteerd naar euro.");
    return true;
}

struct PendingVehicle {
    fs::path dataFolder;
    std::string name;
};

// The vehicles of the known data folders that are not in euros yet, in
// folder order and by name within a folder.
std::vector<PendingVehicle> vehiclesToConvert()
{
    // A folder entry counts as a vehicle only when it is a directory with an acceptable name and
    // its configuration file is a regular file.
    std::vector<PendingVehicle> pending;
    for (const fs::path& dataFolder : KnownDataFolders()) {
        std::error_code ec;
        std::vector<std::string> names;
        for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            const std::string name = it->path().filename().string();
            if (it->is_directory(typeError) && isVehicleName(name) &&
                fs::is_regular_file(VehicleIniPath(dataFolder, name), typeError))
                names.push_back(name);
        }
        // Plain string order, so capitals sort before lower-case letters.
        std::sort(names.begin(), names.end());
        // Vehicles already in euros are left out here, and convertAndLog checks each one again.
        for (const std::string& name : names)
            if (!IsEuroVehicle(VehicleIniPath(dataFolder, name)))
                pending.push_back({dataFolder, name});
    }
    return pending;
}

}  // namespace

bool ConvertVehicle(const fs::path& dataFolder, const std::string& name, bool quiet)
{
    // A failure is always reported, even when quiet; quiet only holds back the success message.
    if (!convertAndLog(dataFolder, name)) {
        ShowMessage(ConversionFailedMessage(name), kButtonsOk, kIconCritical);
        return false;
    }
    if (!quiet)
        ShowMessage(VehicleConvertedMessage(), kButtonsOk, kIconInformation);
    return true;
}

void SetConversionProgress(ConversionProgress* progress)
{
    conversionProgress() = progress;
}

bool ConvertAllVehicles(bool quiet)
{
    const std::vector<PendingVehicle> pending = vehiclesToConvert();
    ConversionProgress* progress = conversionProgress();
    // start gets the number of pending vehicles, and step gets the zero-based index before each
    // vehicle is converted.
    if (progress)
        progress->start(static_cast<int>(pending.size()));
    for (std::size_t done = 0; done < pending.size(); ++done) {
        const PendingVehicle& vehicle = pending[done];
        if (progress)
            progress->step(static_cast<int>(done), vehicle.name);
        // Stops at the first failure: vehicles before it stay converted, and those after it are
        // not touched until the next run.
        if (!convertAndLog(vehicle.dataFolder, vehicle.name)) {
            // The progress window goes first: the message must not hide behind it.
            if (progress)
                progress->finish();
            ShowMessage(ConversionFailedMessage(vehicle.name), kButtonsOk, kIconCritical);
            return false;
        }
    }
    if (progress)
        progress->finish();
    if (!quiet)
        ShowMessage(AllVehiclesConvertedMessage(), kButtonsOk, kIconInformation);
    return true;
}

bool ConvertOnActivation()
{
    // Nothing to do without an active vehicle or when it is already in euros; this counts as
    // success.
    if (!IsVehicleActive() || IsEuroVehicle(VehicleIniPath()))
        return true;
    // An answer the session gave by ending the program is nobody's: the old
    // currency is not guessed and nothing is converted until the next start.
    const bool all = ShowMessage(ConvertAllQuestion(), kButtonsYesNo, kIconInformation) == kAnswerYes;
    // ProgramEndRequested is checked after each question, so an answer given while the program
    // ends changes nothing.
    if (ProgramEndRequested())
        return false;
    const std::string old(TrimmedView(GetRegistryOdavoSetting("OldCurrency")));
    // Only a trimmed "BEF" or "NLG" counts as known. Yes stores NLG and No stores BEF, which
    // ConversionCurrency then reads.
    if (old != "BEF" && old != "NLG") {
        const bool nlg = ShowMessage(OldCurrencyQuestion(), kButtonsYesNo, kIconQuestion) == kAnswerYes;
        if (ProgramEndRequested())
            return false;
        SaveRegistryOdavoSetting("OldCurrency", nlg ? "NLG" : "BEF");
    }
    // Answering No to the first question converts only the active vehicle, and its success message
    // is shown.
    if (!all)
        return ConvertVehicle(ActiveDataFolder(), ActiveVehicle().name, false);
    return ConvertAllVehicles(false);
}

void InstallEuroConversionHook()
{
    VehicleOpenHooks hooks = CurrentVehicleOpenHooks();
    // The result is dropped: convertAndLog has already logged a failure and ConvertVehicle or
    // ConvertAllVehicles has shown it.
    hooks.convertToEuro = [] { ConvertOnActivation(); };
    SetVehicleOpenHooks(std::move(hooks));
}

void SetEuroSupportAddress(std::string address)
{
    supportAddress() = std::move(address);
}

std::string ConvertAllQuestion()
{
    // The message texts use \r\n line ends for the message box.
    return "De gegevens van dit voertuig moeten worden geconverteerd in verband met de Euro. \r\n\r\n"
           "Wilt u nu direct ook alle andere voertuigen converteren?\r\n\r\n"
           "Indien u op Ja klikt worden alle voertuigen gecontroleerd en indien nodig geconverteerd. "
           "Indien u op Nee klikt wordt alleen dit voertuig geconverteerd.";
}

std::string OldCurrencyQuestion()
{
    return "Is het juist dat de huidige valuta NLG (Nederland) is?\r\n\r\n"
           "-Indien u Ja antwoordt wordt de conversie van NLG naar EUR uitgevoerd. \r\n"
           "-Indien u Nee antwoordt wordt de conversie van BEF (Belgi\xC3\xAB) naar EUR uitgevoerd.";
}

std::string VehicleConvertedMessage()
{
    return "De conversie van dit voertuig is succesvol uitgevoerd.\r\n";
}

std::string ConversionFailedMessage(const std::string& name)
{
    // The failure message ends with the address set by SetEuroSupportAddress.
    return "De conversie van voertuig " + name + " is niet gelukt.\r\n\r\n"
           "Neem contact op met VEM software en computerbeheer:\r\n" + supportAddress();
}

}  // namespace odavo
