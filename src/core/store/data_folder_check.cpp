/*
 * Checks a data folder, or a single vehicle folder, and gathers every problem it finds as a path
 * with a Dutch message; it writes no file. A Checker walks one vehicle at a time. It checks the
 * configuration file, then each regular file of the folder in name order, either as a leftover of
 * an interrupted write or as a record file. Leftovers are also looked for in a Data subfolder.
 * Last, tripChain checks in date order the trip readings gathered from all of the vehicle's trip
 * files. CheckDataFolder first decides whether it was given one vehicle folder. Otherwise it
 * checks each listed vehicle and reports control-character folders as skipped.
 */
#include "store/data_folder_check.h"

#include "foundation/atomic_file.h"
#include "foundation/change_journal.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "store/book_value_record.h"
#include "store/fuel_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/old_records.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/record_file.h"
#include "store/record_kind.h"
#include "store/reminder_record.h"
#include "store/trip_chain.h"
#include "store/trip_record.h"
#include "store/vehicle_config.h"
#include "store/vehicle_list.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;
namespace key = vehicle_key;

namespace {

// Uses the same control test as IsValidVehicleName: bytes below 0x20, and DEL.
bool HasControlCharacter(std::string_view name)
{
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

struct MonthOfFile {
    int month = 0;
    int year = 0;
};

// Month and year of a monthly file name ("32004.OVF"): 5 or 6 digits before
// the first ".", the last four a year 1980..2079, the rest a month 1..12.
std::optional<MonthOfFile> monthOfFileName(const std::string& fileName)
{
    // Example: "122004.OVF" gives stem "122004", year 2004 and month 12, and "32004.OVF" gives
    // month 3. A name without "." uses the whole name as the stem.
    std::string stem = fileName.substr(0, fileName.find('.'));
    if ((stem.size() != 5 && stem.size() != 6) || !std::all_of(stem.begin(), stem.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    // std::stoi cannot fail here, because the stem has only digits and at most six of them.
    int year = std::stoi(stem.substr(stem.size() - 4));
    int month = std::stoi(stem.substr(0, stem.size() - 4));
    if (year < 1980 || year > 2079 || month < 1 || month > 12)
        return std::nullopt;
    return MonthOfFile{month, year};
}

// The date is taken by value so that its year can be expanded in place. A negative year is refused
// before ExpandYear sees it, and the day must not exceed DaysInMonth for the month and the
// expanded year.
bool isRealDate(DateRecord d)
{
    if (d.year < 0)
        return false;
    d.year = ExpandYear(d.year);
    return d.year >= 1980 && d.year <= 2079 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysInMonth(d.month, d.year);
}

// A value taken from the file, quoted; control characters escaped so that a
// damaged field never splits the problem's line.
std::string quotedValue(std::string_view text)
{
    return "'" + EscapeControlCharacters(text) + "'";
}

// The fields are printed as given, without padding or year expansion, so a problem shows the
// stored numbers.
std::string checkDateText(const DateRecord& d)
{
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

// The 32-bit floating-point fields of a record (amounts, litres, readings),
// each with the word a problem line names it by, from the record's layout.
std::vector<std::pair<std::string_view, float>> numberFields(RecordKind kind, std::string_view record)
{
    // Only the Float32 fields listed in the kind's field table are read. The two passes let
    // "amount" come first while the others keep their layout order.
    std::vector<std::pair<std::string_view, float>> numbers;
    // The amount comes first, as a user looks for it first.
    for (const bool amount : {true, false})
        for (const FieldInfo& f : RecordKindInfoFor(kind).fields)
            if (f.type == FieldType::Float32 && (f.name == "amount") == amount)
                numbers.emplace_back(f.shown, ReadFloat32(record, f.offset));
    return numbers;
}

// A field's Dutch name and a space, to start a problem's words with.
template <auto Member>
std::string named()
{
    return std::string(ShownName<Member>()) + " ";
}

// A stored text date must be exactly 8 characters long. It must also parse with "/" as separator
// into a date that isRealDate accepts, so "1/2/04" is refused by its length alone.
bool isRealStorageDate(const std::string& text)
{
    auto parsed = ParseDateText(text, "/", true, {});
    return text.size() == 8 && parsed && isRealDate(*parsed);
}

// Problems are appended to the caller's vector, which must outlive the Checker. m_trips carries
// trip readings across one vehicle's files until tripChain consumes them, so one vehicle call must
// finish before the next one starts.
class Checker {
public:
    explicit Checker(std::vector<FolderProblem>& out) : m_out(out) {}

    // The order matters. The configuration comes first, then the record files and the Data
    // folder's leftovers, and tripChain comes last because it needs the readings that every trip
    // file has added.
    void vehicle(const fs::path& folder)
    {
        configuration(folder);
        std::vector<fs::path> files;
        std::error_code ec;
        // A listing error ends the loop and is reported once below. An entry whose type cannot be
        // read counts as not regular and is left out.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeEc;
            if (it->is_regular_file(typeEc))
                files.push_back(it->path());
        }
        if (ec)
            report(folder, "map kan niet volledig worden gelezen: " + ec.message());
        // The names are sorted so that problems appear in name order. For monthly files that is
        // not date order: "122004.OVF" sorts before "32004.OVF".
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // A leftover has already been reported by leftover, so it is not also parsed as a
            // record file.
            if (leftover(file))
                continue;
            recordFile(file);
        }
        if (auto data = FindFileIgnoreCase(folder, "Data")) {
            std::vector<fs::path> dataFiles;
            // Here every entry is passed to leftover, including subfolders, and the return value
            // is not needed because nothing else is done with these files.
            for (fs::directory_iterator it(*data, ec), end; !ec && it != end; it.increment(ec))
                dataFiles.push_back(it->path());
            std::sort(dataFiles.begin(), dataFiles.end());
            for (const fs::path& file : dataFiles)
                leftover(file);
        }
        tripChain();
    }

    // A folder that looks like a vehicle but that no part of the program
    // will open: said, so that its data is not silently left out.
    void skippedFolder(const fs::path& folder)
    {
        report(folder, "map overgeslagen: de naam bevat een stuurteken en kan geen voertuig zijn");
    }

private:
    void report(const fs::path& path, const std::string& problem) { m_out.push_back({path, problem}); }

    // A trip with both readings, as found while the files were read.
    struct ChainTrip {
        DateRecord date;  // four-digit year
        fs::path file;
        std::size_t number = 0;
        ChainReadings readings;
    };

    // Readings that run backwards in the trip log: a trip that ends below its
    // start, or starts below where the trip before it ended. Files are read in
    // name order, so the trips are put in date order first; trips of one day
    // keep their order in the file.
    void tripChain()
    {
        // stable_sort keeps trips that compare equal in the order in which they were added.
        // Because the years are expanded, dates in different centuries compare correctly.
        std::stable_sort(m_trips.begin(), m_trips.end(), [](const ChainTrip& a, const ChainTrip& b) {
            return CompareDates(a.date, b.date) < 0;
        });
        const ChainTrip* previous = nullptr;
        for (const ChainTrip& trip : m_trips) {
            const std::string where = "record " + std::to_string(trip.number) + ": ";
            // Both checks can fire for one trip. previous is set to every trip, including one
            // whose own readings run backwards, so one bad trip can also flag the next one.
            if (trip.readings.end < trip.readings.begin)
                report(trip.file, where + "eindstand " + ChainReadingText(trip.readings.end) +
                                      " ligt onder de beginstand " + ChainReadingText(trip.readings.begin));
            if (previous && trip.readings.begin < previous->readings.end)
                report(trip.file, where + "beginstand " + ChainReadingText(trip.readings.begin) +
                                      " ligt onder de eindstand van de vorige rit (" +
                                      ChainReadingText(previous->readings.end) + " op " + checkDateText(previous->date) +
                                      ")");
            previous = &trip;
        }
        // The trips are cleared so that the next vehicle checked by the same Checker, as in
        // CheckDataFolder, starts without them.
        m_trips.clear();
    }

    // What an interrupted write left behind; true when `file` is one.
    bool leftover(const fs::path& file)
    {
        const std::string name = file.filename().string();
        if (name == kChangeJournalName) {
            report(file, "onafgemaakte wijziging van meerdere bestanden (journaal); wordt afgemaakt bij het "
                         "openen van het voertuig");
            return true;
        }
        if (name == kKeptJournalName) {
            report(file, "journaal van een wijziging die niet kon worden afgemaakt; controleer de gegevens");
            return true;
        }
        std::error_code ec;
        if (IsTemporaryFileName(name) && fs::is_regular_file(fs::symlink_status(file, ec))) {
            // Said in the same line, so the exit code is no dead end.
            report(file, "achtergebleven tijdelijk bestand; wordt opgeruimd bij het openen van het voertuig "
                         "(als het ouder is dan een minuut)");
            return true;
        }
        return IsStoreBookkeepingName(name);
    }

    void configuration(const fs::path& folder)
    {
        const std::string name = folder.filename().string();
        // The configuration path is rebuilt from the folder's parent and its name, the same way
        // LooksLikeVehicleFolder finds it.
        const fs::path ini = VehicleIniPath(folder.parent_path(), name);
        std::error_code ec;
        if (!fs::exists(ini, ec)) {
            report(ini, "configuratiebestand ontbreekt");
            return;
        }
        // A path that exists but is not a regular file, such as a directory, is reported as
        // unreadable, like a read that fails.
        std::optional<std::string> bytes = fs::is_regular_file(ini, ec) ? ReadFileBytes(ini) : std::nullopt;
        if (!bytes) {
            report(ini, "configuratiebestand kan niet worden gelezen");
            return;
        }
        IniFile parsed = IniFile::FromBytes(*bytes);
        // A file of exactly the legacy record length counts as the binary form only when it has no
        // [general] section. An INI text that happens to have that length is still checked.
        if (bytes->size() == LegacyVehicleConfigRecord::kLength && !parsed.hasSection(key::kGeneral))
            return;  // the older binary form, converted when the vehicle is opened
        // A NUL byte marks the content as binary even when a [general] header parses.
        if (bytes->find('\0') != std::string::npos || !parsed.hasSection(key::kGeneral)) {
            report(ini, "configuratiebestand is onleesbaar (geen INI-tekst met sectie [general])");
            return;
        }
        std::string closeDate = parsed.value(key::kGeneral, key::kCloseDate).value_or("");
        // An empty value or kNone means no close date; any other value must be an 8-character real
        // date.
        if (!closeDate.empty() && closeDate != kNone && !isRealStorageDate(closeDate))
            report(ini, "ongeldige afsluitdatum " + quotedValue(closeDate));
        std::string ident = parsed.value(key::kGeneral, key::kIdent).value_or("");
        // An empty Ident or "0" is accepted; any other text must give a nonzero slot number.
        if (!ident.empty() && ident != "0" && SlotNumberFromText(ident) == 0)
            report(ini, "ongeldig Ident " + quotedValue(ident));
    }

    // RecordKindForFile picks the kind from the name and the size. Unknown files and the legacy
    // configuration record are left alone.
    void recordFile(const fs::path& file)
    {
        const std::string fileName = file.filename().string();
        std::error_code ec;
        std::uintmax_t size = fs::file_size(file, ec);
        if (ec)
            return;
        std::optional<RecordKind> kind = RecordKindForFile(fileName, size);
        if (!kind || *kind == RecordKind::LegacyVehicleConfig)
            return;
        std::optional<MonthOfFile> month;
        bool monthly = *kind == RecordKind::Fuel || *kind == RecordKind::Maintenance ||
                       *kind == RecordKind::OtherCost || *kind == RecordKind::Trip || *kind == RecordKind::OldTrip;
        if (monthly) {
            month = monthOfFileName(fileName);
            if (!month)
                return;  // not a record file of the vehicle
        }
        const std::size_t length = RecordKindInfoFor(*kind).length;
        // The size is tested before reading, so an oversized file is never loaded, and
        // ReadFileBytes is given the same cap.
        if (size > kMaxRecordFileSize) {
            report(file, "beschadigd: " + std::to_string(size) + " bytes is veel groter dan een recordbestand kan "
                         "zijn (niet gelezen)");
            return;
        }
        std::optional<std::string> bytes = ReadFileBytes(file, kMaxRecordFileSize);
        if (!bytes) {
            report(file, "bestand kan niet worden gelezen");
            return;
        }
        // A remainder is reported, but the complete records before it are still checked. For
        // example, 250 bytes at length 122 give "6 bytes over" and 2 records.
        if (bytes->size() % length != 0)
            report(file, "lengte " + std::to_string(bytes->size()) + " is geen veelvoud van de recordlengte " +
                             std::to_string(length) + " (" + std::to_string(bytes->size() % length) +
                             " bytes over)");
        const std::size_t count = bytes->size() / length;
        // previousDay is the last in-month day seen, for the date-order check. It starts at 0 so
        // that any first day passes, and records outside the month leave it unchanged.
        int previousDay = 0;
        for (std::size_t i = 0; i < count; ++i) {
            std::string_view record(bytes->data() + i * length, length);
            const std::string where = "record " + std::to_string(i + 1) + ": ";
            for (const auto& [word, value] : numberFields(*kind, record))
                if (!std::isfinite(value))
                    report(file, where + std::string(word) + " is geen getal (" +
                                     (std::isnan(value) ? std::string("NaN") : std::string("oneindig")) + ")");
            if (monthly) {
                int day = 0;
                // full starts with day 0 and the file's month and year; the day read below
                // completes it for isRealDate.
                DateRecord full{0, static_cast<std::int16_t>(month->month), static_cast<std::int16_t>(month->year)};
                bool inMonth = true;
                switch (*kind) {
                case RecordKind::Fuel: day = ReadField<&FuelRecord::day>(record); break;
                case RecordKind::Maintenance: day = ReadField<&MaintenanceRecord::day>(record); break;
                case RecordKind::OtherCost: day = ReadField<&OtherCostRecord::day>(record); break;
                case RecordKind::Trip:
                // For trips, the record's own date must match the file's month and year. When it
                // does not, inMonth is false, the day checks below are skipped and the misplaced
                // trip yields a single problem.
                case RecordKind::OldTrip: {
                    DateRecord d = *kind == RecordKind::Trip ? ReadField<&TripRecord::date>(record)
                                                             : ReadField<&OldTripRecord::date>(record);
                    day = d.day;
                    inMonth = d.month == month->month && d.year >= 0 && ExpandYear(d.year) == month->year;
                    if (!inMonth)
                        report(file, where + named<&TripRecord::date>() + checkDateText(d) + " ligt niet in maand " +
                                         std::to_string(month->month) + "-" + std::to_string(month->year));
                    // Only the Trip kind feeds the reading chain, and only when TripChainReadings
                    // yields readings from the stored readings and decimals.
                    if (inMonth && *kind == RecordKind::Trip) {
                        const TripReadings trip = TripReadings::read(record);
                        if (auto readings = TripChainReadings(trip.decimals, trip.beginReading, trip.endReading))
                            m_trips.push_back({DateRecord{d.day, d.month, ExpandYear(d.year)}, file, i + 1,
                                               *readings});
                    }
                    break;
                }
                default: break;
                }
                full.day = static_cast<std::int16_t>(day);
                if (inMonth && !isRealDate(full))
                    report(file, where + named<&FuelRecord::day>() + std::to_string(day) + " ligt niet in maand " +
                                     std::to_string(month->month) + "-" + std::to_string(month->year));
                // Equal days count as being in order; only a strictly smaller day is reported, as
                // with day 5 after day 12.
                if (inMonth && day < previousDay)
                    report(file, where + "niet in datumvolgorde (dag " + std::to_string(day) + " na dag " +
                                     std::to_string(previousDay) + ")");
                if (inMonth)
                    previousDay = day;
                // The date fields checked below belong to the other kinds, so monthly records skip
                // that switch.
                continue;
            }
            switch (*kind) {
            // Periodic cost dates are stored as texts and checked as storage dates, whereas the
            // Interest and BookValue dates are DateRecords.
            case RecordKind::PeriodicCost:
                storageDate<&PeriodicCostRecord::fromDate>(file, where, record);
                storageDate<&PeriodicCostRecord::toDate>(file, where, record);
                break;
            case RecordKind::Interest:
                realDate<&InterestRecord::fromDate>(file, where, record);
                realDate<&InterestRecord::toDate>(file, where, record);
                break;
            case RecordKind::BookValue:
                realDate<&BookValueRecord::startDate>(file, where, record);
                // An end date with every field 0 means no end is known, so only another value has
                // to be a real date.
                if (ReadField<&BookValueRecord::endDate>(record) != DateRecord{})
                    realDate<&BookValueRecord::endDate>(file, where, record);
                break;
            case RecordKind::Reminder: {
                const std::int16_t triggerKind = ReadField<&ReminderRecord::triggerKind>(record);
                // Only trigger kinds 1 and 2 use the trigger date; for other kinds it is not
                // checked.
                if (triggerKind == 1 || triggerKind == 2)
                    realDate<&ReminderRecord::triggerDate>(file, where, record);
                break;
            }
            default: break;
            }
        }
    }

    // A date field that must hold a real date, named as the layout shows it.
    template <auto Member>
    void realDate(const fs::path& file, const std::string& where, std::string_view record)
    {
        const DateRecord date = ReadField<Member>(record);
        if (!isRealDate(date))
            report(file, where + "ongeldige " + named<Member>() + checkDateText(date));
    }

    template <auto Member>
    void storageDate(const fs::path& file, const std::string& where, std::string_view record)
    {
        const std::string text = ReadField<Member>(record);
        if (!isRealStorageDate(text))
            report(file, where + "ongeldige " + named<Member>() + quotedValue(text));
    }

    std::vector<FolderProblem>& m_out;
    std::vector<ChainTrip> m_trips;
};

// A path ending in a separator, such as "data/cars/", has an empty filename. Moving to parent_path
// gives "data/cars", so filename() then yields the vehicle name, while a root such as "/" is kept
// as it is.
fs::path withoutTrailingSeparator(fs::path folder)
{
    if (folder.filename().empty() && folder.has_parent_path() && folder != folder.root_path())
        folder = folder.parent_path();
    return folder;
}

}  // namespace

// "." and ".." are refused because their filename is not the folder's real name. Any other folder
// counts as a vehicle folder when its own name's configuration under its parent is a regular file.
bool LooksLikeVehicleFolder(const fs::path& folderIn)
{
    fs::path folder = withoutTrailingSeparator(folderIn);
    std::string name = folder.filename().string();
    if (name.empty() || name == "." || name == "..")
        return false;
    std::error_code ec;
    return fs::is_regular_file(VehicleIniPath(folder.parent_path(), name), ec);
}

std::vector<FolderProblem> CheckVehicleFolder(const fs::path& vehicleFolder)
{
    std::vector<FolderProblem> problems;
    Checker(problems).vehicle(withoutTrailingSeparator(vehicleFolder));
    return problems;
}

// A vehicle folder passed in directly is checked alone. Otherwise the names from VehiclesInFolder
// are joined by subfolders whose names contain a control character but that hold name + ".ini".
// The whole list is sorted together, and the control-character names are only reported as skipped.
std::vector<FolderProblem> CheckDataFolder(const fs::path& folderIn)
{
    fs::path folder = withoutTrailingSeparator(folderIn);
    if (LooksLikeVehicleFolder(folder))
        return CheckVehicleFolder(folder);
    std::vector<FolderProblem> problems;
    // One Checker serves every vehicle; tripChain empties its trip list at the end of each vehicle
    // call.
    Checker checker(problems);
    std::vector<std::string> names = VehiclesInFolder(folder);
    // Folders with a vehicle's configuration that the program cannot open
    // by name, in their place among the vehicles.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeEc;
        if (it->is_directory(typeEc) && HasControlCharacter(name) &&
            fs::is_regular_file(it->path() / (name + ".ini"), typeEc))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (HasControlCharacter(name))
            checker.skippedFolder(folder / name);
        else
            checker.vehicle(folder / name);
    }
    return problems;
}

}  // namespace odavo
