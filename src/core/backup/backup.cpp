/*
 * Backs up every vehicle folder of a data folder into numbered folders (named after each vehicle's
 * Ident) in a backup folder, lists those backups and restores them. A backup run copies all
 * vehicles into one hidden staging folder inside the backup folder and flushes it to disk. Only
 * then does it move each copy onto its numbered place, first removing what the previous backup
 * listed in its backup.ini. A failure before that point leaves the previous generation untouched.
 * A restore copies a backup next to its target, compares it, and swaps it in by renames under the
 * vehicle lock, carrying along subfolders the backup does not hold.
 */
#include "backup/backup.h"

#include "foundation/clock.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "options/next_backup.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"
#include "store/vehicle_config.h"
#include "store/vehicle_list.h"
#include "store/vehicle_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <random>
#include <set>
#include <system_error>
#include <unistd.h>

namespace odavo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFolderName = "Data";
constexpr const char* kHeaderSection = "Header";
constexpr const char* kDataSection = "Backup Data";

// The progress sink used by the automatic backup; it is set and read through the accessors below
// and is not owned here.
BackupProgress* g_automaticProgress = nullptr;

// A function-local static, so the hook exists on first use. It stays empty unless the testing
// setter replaces it, and while empty every copy proceeds.
BackupCopyFaultHook& faultHook()
{
    static BackupCopyFaultHook hook;
    return hook;
}

// A failed file operation: what and why, for the message and the log.
struct CopyError {
    long number = 0;
    std::string description;
};

// The process id followed by a random 32-bit value as eight hex digits; for example pid 4242 and
// value 0x1a give "4242-0000001a". This keeps staging and restore folder names apart between runs
// and between programs.
std::string uniqueSuffix()
{
    std::random_device rd;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d-%08x", static_cast<int>(::getpid()), static_cast<unsigned>(rd()));
    return buf;
}

// Uses symlink_status, so the link itself is examined and never its target; an error yields a
// status that is neither a link nor a directory.
bool isLink(const fs::path& path)
{
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool isRealDirectory(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
}

// Copies one entry of a vehicle folder: a regular file byte for byte, a
// symbolic link as the link itself.
std::optional<CopyError> copyEntry(const fs::path& source, const fs::path& target)
{
    // A hook that rejects this source makes the copy fail as if the disk were full, before any
    // byte is written.
    if (const BackupCopyFaultHook& hook = faultHook(); hook && !hook(source))
        return CopyError{ENOSPC, std::strerror(ENOSPC) + std::string(": ") + source.string()};
    std::error_code ec;
    // overwrite_existing lets a leftover file of the same name in the target be replaced rather
    // than fail.
    if (isLink(source))
        fs::copy_symlink(source, target, ec);
    else
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return CopyError{ec.value(), ec.message() + ": " + source.string()};
    return std::nullopt;
}

// The entries of a folder a backup copies: regular files and links. A
// folder that is itself a link is never looked into.
std::vector<fs::path> copiedEntries(const fs::path& folder, std::optional<CopyError>* error = nullptr)
{
    std::vector<fs::path> out;
    std::error_code ec;
    // A folder that is a link yields no entries, so the backup never walks into a linked folder.
    if (isLink(folder))
        return out;
    // Listing stops at the first error. The entries seen up to then are still returned, and the
    // error is handed back only when the caller passes a pointer.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec)
            break;
        // Subfolders and special files are skipped; only regular files and links are backup
        // material.
        if (fs::is_regular_file(st) || fs::is_symlink(st))
            out.push_back(it->path());
    }
    if (ec && error)
        *error = CopyError{ec.value(), ec.message() + ": " + folder.string()};
    // Sorted so the copy order, and with it the numbering in the backup's file list, is the same
    // on every run.
    std::sort(out.begin(), out.end());
    return out;
}

// The section of "backup.ini" that lists the files the backup wrote
// ("Data/" before a file of the "Data" folder), so that the next backup
// replaces only those and a restore brings back only those.
constexpr const char* kFilesSection = "Bestanden";

// The name of an entry as the list holds it.
std::string listedName(const fs::path& sub, const fs::path& entry)
{
    // For example, sub "Data" and an entry ending in "trips.dat" give "Data/trips.dat"; at the top
    // level only the file name is used. generic_string keeps '/' as the separator.
    return sub.empty() ? entry.filename().string() : (sub / entry.filename()).generic_string();
}

// The files the backup in `folder` wrote, by its list; nothing for a backup
// without one (made by an older version).
std::optional<std::set<std::string>> writtenFiles(const fs::path& folder)
{
    // A missing file or missing section gives nullopt, which callers treat differently from an
    // empty list. Keys are ignored, so gaps in the numbering do not matter.
    const std::optional<IniFile> ini = IniFile::Load(folder / kBackupIniName);
    if (!ini || !ini->hasSection(kFilesSection))
        return std::nullopt;
    std::set<std::string> names;
    for (const auto& [key, name] : ini->values(kFilesSection))
        names.insert(name);
    return names;
}

// Which entries of a vehicle's copy to take: `sub` is "" or "Data".
using EntryFilter = std::function<bool(const fs::path& sub, const fs::path& entry)>;

// Copies the files (and links) of `source` and of its "Data" into `target`,
// those that `take` accepts; `copied` gets their listed names.
std::optional<CopyError> copyVehicleFiles(const fs::path& linkedSource, const fs::path& target,
                                          const EntryFilter& take, const std::function<void()>& onFile,
                                          std::vector<std::string>* copied = nullptr)
{
    std::error_code ec;
    // A vehicle folder that is a link as a whole is read where it points;
    // links inside it are copied as links.
    const fs::path source = isLink(linkedSource) ? fs::canonical(linkedSource, ec) : linkedSource;
    if (ec)
        return CopyError{ec.value(), ec.message() + ": " + linkedSource.string()};
    fs::create_directories(target, ec);
    if (ec)
        return CopyError{ec.value(), ec.message() + ": " + target.string()};
    std::optional<CopyError> error;
    // A "Data" that is a link is one of these entries and is copied as a link.
    for (const fs::path& sub : {fs::path(), fs::path(kDataFolderName)}) {
        if (!sub.empty()) {
            if (!isRealDirectory(source / sub))
                break;
            fs::create_directories(target / sub, ec);
            if (ec)
                return CopyError{ec.value(), ec.message() + ": " + (target / sub).string()};
        }
        // A listing error is checked only after the listed entries are copied, so the entries
        // found before the error are still in the target.
        for (const fs::path& entry : copiedEntries(source / sub, &error)) {
            if (!take(sub, entry))
                continue;
            // The first failing entry ends the copy. Files already copied stay in the target, and
            // the caller discards it.
            if (std::optional<CopyError> e = copyEntry(entry, target / sub / entry.filename()))
                return e;
            if (copied)
                copied->push_back(listedName(sub, entry));
            if (onFile)
                onFile();
        }
        if (error)
            return error;
    }
    return std::nullopt;
}

// Every entry but the source's own "backup.ini".
bool notBackupIni(const fs::path& sub, const fs::path& entry)
{
    // Only a top-level backup.ini is excluded, matched case-insensitively; a "Data/backup.ini" is
    // copied.
    return !sub.empty() || !EqualsIgnoreCase(entry.filename().string(), kBackupIniName);
}

// Flushes everything written below `folder` to disk.
bool syncFileSystemOf(const fs::path& folder)
{
    // syncfs flushes the whole file system that holds the folder, not only this folder.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

// fsync on a directory makes the renames inside it durable; failures are ignored.
void syncDirectoryEntry(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A number above 0 written with digits only.
bool isBackupNumber(std::string_view name)
{
    // At most nine digits, so stol always fits in a long. "0" and "000" are refused; "007" is
    // accepted as 7.
    if (name.empty() || name.size() > 9)
        return false;
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return std::stol(std::string(name)) > 0;
}

// Removes what a backup wrote into its folder (the files and links its
// "backup.ini" lists, and that file), then the folders when nothing else is
// left. A file the program did not write is the user's and stays; `kept`
// gets it. A backup without a list (an older version's) counts as its own
// every file not changed after its "backup.ini" was written.
void removeOwnBackupFiles(const fs::path& folder, std::vector<fs::path>& kept)
{
    std::error_code ec;
    const fs::path ini = folder / kBackupIniName;
    const std::optional<std::set<std::string>> written = writtenFiles(folder);
    const fs::file_time_type made = fs::last_write_time(ini, ec);
    const bool knowsWhen = !ec;
    // A file counts as ours in these cases: backup.ini itself; with a list, any listed name;
    // without a list, any link, or any file not modified after backup.ini. When backup.ini's time
    // is unknown, every file counts as ours.
    const auto ours = [&](const fs::path& sub, const fs::path& entry) {
        if (sub.empty() && entry.filename() == kBackupIniName)
            return true;
        if (written)
            return written->count(listedName(sub, entry)) > 0;
        std::error_code timeEc;
        return !knowsWhen || isLink(entry) || fs::last_write_time(entry, timeEc) <= made;
    };
    // "Data" is done first so that it is empty, and can be removed, before the top-level pass.
    for (const fs::path& sub : {fs::path(kDataFolderName), fs::path()}) {
        for (const fs::path& entry : copiedEntries(folder / sub)) {
            // backup.ini is removed last. An interrupted removal therefore still leaves a folder
            // that IsOwnBackupFolder accepts.
            if (!sub.empty() || entry.filename() != kBackupIniName) {
                if (!ours(sub, entry)) {
                    kept.push_back(entry);
                    continue;
                }
                // Removal errors are ignored; a file that cannot be removed just stays.
                fs::remove(entry, ec);
            }
        }
        // fs::remove fails on a non-empty folder, so a folder with kept files stays.
        if (!sub.empty() && isRealDirectory(folder / sub))
            fs::remove(folder / sub, ec); // only when empty
    }
    fs::remove(ini, ec);
    fs::remove(folder, ec); // only when empty
}

// Moves the new backup of one vehicle into place: into a free name by one
// rename, or, where something not of ours stayed behind, file by file.
std::optional<CopyError> moveBackupIntoPlace(const fs::path& staged, const fs::path& place)
{
    std::error_code ec;
    // When nothing is at the place, the whole staged folder moves in one rename.
    if (!fs::exists(fs::symlink_status(place, ec))) {
        fs::rename(staged, place, ec);
        if (ec)
            return CopyError{ec.value(), ec.message() + ": " + place.string()};
        return std::nullopt;
    }
    // Otherwise the existing folder, which still holds the user's kept files, receives the staged
    // entries one by one, "Data" first.
    for (const fs::path& sub : {fs::path(kDataFolderName), fs::path()}) {
        // A "Data" that is a link moves as a link with the other entries.
        if (!sub.empty() && !isRealDirectory(staged / sub))
            continue;
        if (!sub.empty() && !fs::exists(fs::symlink_status(place / sub, ec)))
            fs::create_directory(place / sub, ec);
        for (const fs::path& entry : copiedEntries(staged / sub)) {
            fs::rename(entry, place / sub / entry.filename(), ec);
            if (ec)
                return CopyError{ec.value(), ec.message() + ": " + (place / sub / entry.filename()).string()};
        }
    }
    return std::nullopt;
}

std::string storageDate(const LocalTime& t)
{
    // Narrows the clock's fields into a DateRecord in day, month, year order.
    return DateRecordToStorageText({static_cast<std::int16_t>(t.day), static_cast<std::int16_t>(t.month),
                                    static_cast<std::int16_t>(t.year)});
}

bool writeBackupIni(const fs::path& file, const fs::path& dataFolder, const std::string& name,
                    const std::string& ident, const std::vector<std::string>& written)
{
    const LocalTime now = Now();
    IniFile ini;
    // The && chain stops at the first value that cannot be set. The WARNING header is what
    // IsOwnBackupFolder later compares to recognise the folder.
    bool ok = ini.setValue(kHeaderSection, "WARNING", kBackupHeaderWarning) &&
              ini.setValue(kDataSection, "CarFolder", dataFolder.string()) &&
              ini.setValue(kDataSection, "CarName", name) &&
              ini.setValue(kDataSection, "DateCreated", storageDate(now)) &&
              ini.setValue(kDataSection, "TimeCreated", TimeOfDayText(now)) && ini.setValue(kDataSection, "Ident", ident);
    // Numbered from 1 in copy order; for example {"car.ini", "Data/a.dat"} gives 1=car.ini and
    // 2=Data/a.dat.
    for (std::size_t i = 0; ok && i < written.size(); ++i)
        ok = ini.setValue(kFilesSection, std::to_string(i + 1), written[i]);
    return ok && ini.save(file);
}

// a lies inside b (or is b).
bool isInside(const fs::path& a, const fs::path& b)
{
    // weakly_canonical resolves the parts that exist, so links and ".." compare by where they
    // lead.
    std::error_code ec;
    const fs::path ca = fs::weakly_canonical(a, ec);
    const fs::path cb = fs::weakly_canonical(b, ec);
    auto ai = ca.begin();
    // Compares component by component, skipping the empty component of a trailing separator. So
    // "/x/y/z" lies inside "/x/y", while "/x" and "/x/yz" do not.
    for (auto bi = cb.begin(); bi != cb.end(); ++bi, ++ai) {
        if (bi->empty())
            continue;
        if (ai == ca.end() || *ai != *bi)
            return false;
    }
    return true;
}

bool folderIsWritable(const fs::path& folder)
{
    // Creating entries needs both write and search permission on the folder.
    return isRealDirectory(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void showInfo(const std::string& text, const std::string& title = {})
{
    ShowMessage(text, kButtonsOk, kIconInformation, title);
}

// The vehicles of a data folder in backup order, each with its Ident.
struct BackupCandidate {
    std::string name;
    long ident = 0;
};

} // namespace

bool BackupRun::complete() const
{
    // An ok run with no vehicles counts as complete.
    return ok && std::all_of(vehicles.begin(), vehicles.end(), [](const VehicleOutcome& v) {
               return v.status == VehicleOutcome::Status::Done;
           });
}

fs::path BackupFolderSetting()
{
    // An empty or blank setting falls back to the Backup folder next to the program and is saved,
    // so later reads find it.
    std::string folder = Trimmed(GetRegistryOdavoSetting("BackupFolder"));
    if (folder.empty()) {
        folder = (ProgramFolder() / "Backup").string();
        SaveRegistryOdavoSetting("BackupFolder", folder);
    }
    return fs::path(folder);
}

int CountBackupFiles(const fs::path& dataFolder)
{
    // Walks the same top-level and "Data" entries the copy walks, to give the progress its total.
    // A linked "Data" counts as one entry.
    int count = 0;
    for (const std::string& name : VehiclesInFolder(dataFolder)) {
        const fs::path folder = dataFolder / name;
        count += static_cast<int>(copiedEntries(folder).size());
        if (isRealDirectory(folder / kDataFolderName))
            count += static_cast<int>(copiedEntries(folder / kDataFolderName).size());
    }
    return count;
}

BackupRun BackupVehicles(const fs::path& dataFolder, const fs::path& backupFolder, std::string_view interval,
                         bool moveDates, BackupProgress* progress)
{
    BackupRun run;
    std::error_code ec;
    // Checked before anything is made: a backup inside the data folder would
    // be copied into itself, a data folder inside the backup folder replaced.
    if (isInside(backupFolder, dataFolder) || isInside(dataFolder, backupFolder)) {
        showInfo(BackupFoldersNestedMessage(backupFolder.string(), dataFolder.string()));
        return run;
    }
    // Creation errors are ignored here; the writability check below decides.
    if (!isRealDirectory(backupFolder))
        fs::create_directories(backupFolder, ec);
    if (!folderIsWritable(backupFolder)) {
        showInfo(BackupFolderNotOpenedMessage(backupFolder.string()));
        showInfo(BackupAbortedMessage(EACCES, "de back-up map is geen beschrijfbare map"));
        return run;
    }

    std::vector<BackupCandidate> candidates;
    for (const std::string& name : VehiclesInFolder(dataFolder))
        candidates.push_back({name, 0});
    if (candidates.empty()) {
        // The return comes before the date update at the end, so the backup dates stay as they
        // were.
        run.ok = true; // nothing to back up; the dates stay
        return run;
    }

    // The staging folder lies inside the backup folder, so each move into place below is a rename
    // within one file system.
    const fs::path staging = backupFolder / (".odavo-nieuw-" + uniqueSuffix());
    fs::create_directory(staging, ec);
    if (ec) {
        showInfo(BackupAbortedMessage(ec.value(), ec.message() + ": " + staging.string()));
        return run;
    }
    // Removing the staging folder also removes the copies of the vehicles marked Done, so they are
    // reported as failed.
    auto discardStaging = [&] {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        // What was copied before is gone with the staging folder.
        for (VehicleOutcome& v : run.vehicles)
            if (v.status == VehicleOutcome::Status::Done) {
                v.status = VehicleOutcome::Status::Failed;
                v.reason = "niet bewaard: de back-up is afgebroken";
            }
    };

    if (progress)
        progress->start(CountBackupFiles(dataFolder));
    int filesDone = 0;
    std::set<long> usedIdents;
    std::vector<std::string> made;
    for (const BackupCandidate& candidate : candidates) {
        VehicleOutcome outcome;
        outcome.name = candidate.name;
        // Cancel is checked between vehicles; the step calls made while files are copied ignore
        // the answer. Nothing has been moved yet, so the previous backups are intact.
        if (progress && !progress->step(filesDone, candidate.name)) {
            discardStaging();
            run.cancelled = true;
            WriteLogEntry(kLogWarning, 0, "Back-up geannuleerd; de vorige back-up is bewaard.");
            return run;
        }
        const fs::path ini = VehicleIniPath(dataFolder, candidate.name);
        // A skipped vehicle makes the run incomplete, which later keeps the previous generation
        // from being pruned.
        if (!fs::is_regular_file(ini, ec)) {
            showInfo(VehicleWithoutConfigMessage(candidate.name));
            outcome.status = VehicleOutcome::Status::Skipped;
            outcome.reason = "geen configuratiebestand";
            run.vehicles.push_back(outcome);
            continue;
        }
        // An Ident that does not parse, or lies outside 0..999999999, becomes 0 and is skipped
        // below. For example "12" goes to backupFolder/12.
        const long ident =
            ParseConfigNumber(ReadVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kIdent, "0"), 0,
                              999999999)
                .value_or(0);
        outcome.ident = std::to_string(ident);
        // A second vehicle with the same number would land on the first one's backup.
        if (ident < 1 || !usedIdents.insert(ident).second) {
            showInfo(VehicleWithoutIdentMessage(candidate.name, dataFolder.string()));
            outcome.status = VehicleOutcome::Status::Skipped;
            outcome.reason =
                ident < 1 ? "geen identificatie" : "identificatie " + outcome.ident + " al gebruikt";
            run.vehicles.push_back(outcome);
            continue;
        }
        const fs::path place = backupFolder / outcome.ident;
        // A folder with the Ident's name that IsOwnBackupFolder rejects is left alone.
        if (fs::exists(fs::symlink_status(place, ec)) && !IsOwnBackupFolder(place)) {
            // Not ours: nothing of it is replaced.
            showInfo(BackupAbortedMessage(EEXIST,
                                          "de map " + place.string() + " bestaat al en is geen back-up van " +
                                              "Odavo; voertuig " + candidate.name + " is overgeslagen"));
            outcome.status = VehicleOutcome::Status::Skipped;
            outcome.reason = "map " + place.string() + " is geen back-up van Odavo";
            run.vehicles.push_back(outcome);
            continue;
        }
        std::vector<std::string> written;
        // Copies into staging/Ident, leaving out the vehicle's own backup.ini. Each file copied
        // advances the progress.
        std::optional<CopyError> error = copyVehicleFiles(
            dataFolder / candidate.name, staging / outcome.ident, notBackupIni,
            [&] {
                ++filesDone;
                if (progress)
                    progress->step(filesDone, candidate.name);
            },
            &written);
        // The file list is written only after every copy has succeeded, so it names exactly what
        // was copied.
        if (!error && !writeBackupIni(staging / outcome.ident / kBackupIniName, dataFolder, candidate.name,
                                      outcome.ident, written))
            error = CopyError{EIO,
                              "backup.ini kon niet worden geschreven: " + (staging / outcome.ident).string()};
        // Any copy error ends the whole run. The previous backups are still untouched at this
        // point.
        if (error) {
            discardStaging();
            outcome.status = VehicleOutcome::Status::Failed;
            outcome.reason = error->description;
            run.vehicles.push_back(outcome);
            WriteLogEntry(kLogError, error->number,
                          "Back-up afgebroken bij voertuig " + candidate.name + ": " + error->description);
            showInfo(BackupAbortedMessage(error->number,
                                          error->description + " (voertuig " + candidate.name + ")"));
            return run;
        }
        made.push_back(outcome.ident);
        run.vehicles.push_back(outcome);
    }

    // Everything is copied: on disk first, then it replaces the previous generation.
    if (!syncFileSystemOf(staging)) {
        discardStaging();
        showInfo(BackupAbortedMessage(errno, std::strerror(errno)));
        return run;
    }
    // Taken before the moves, which can turn Done into Failed.
    const bool skippedSome =
        std::any_of(run.vehicles.begin(), run.vehicles.end(),
                    [](const VehicleOutcome& v) { return v.status != VehicleOutcome::Status::Done; });
    for (std::size_t i = 0; i < made.size(); ++i) {
        const std::string& ident = made[i];
        const fs::path place = backupFolder / ident;
        // The previous backup's own files go first; files the user put there are collected in
        // keptFiles and stay.
        if (IsOwnBackupFolder(place))
            removeOwnBackupFiles(place, run.keptFiles);
        if (std::optional<CopyError> error = moveBackupIntoPlace(staging / ident, place)) {
            // The copy still lies in the staging folder; the rest is kept as it is.
            WriteLogEntry(kLogError, error->number,
                          "Back-up kon niet op zijn plaats worden gezet: " + error->description +
                              "; de kopie staat in " + staging.string());
            showInfo(BackupAbortedMessage(error->number, error->description));
            // Vehicles from position i onward are marked failed; those moved earlier stay Done.
            // For example, with made {3,5,8} and a failure at 5, vehicles 5 and 8 fail and 3 stays
            // done.
            for (VehicleOutcome& v : run.vehicles)
                if (v.status == VehicleOutcome::Status::Done &&
                    std::find(made.begin() + static_cast<std::ptrdiff_t>(i), made.end(), v.ident) !=
                        made.end()) {
                    v.status = VehicleOutcome::Status::Failed;
                    v.reason = error->description;
                }
            return run;
        }
    }
    // A complete run replaces the whole previous generation; an incomplete
    // one leaves the backups of the vehicles it could not copy.
    if (!skippedSome) {
        for (fs::directory_iterator it(backupFolder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (std::find(made.begin(), made.end(), name) == made.end() && IsOwnBackupFolder(it->path()))
                removeOwnBackupFiles(it->path(), run.keptFiles);
        }
    }
    fs::remove_all(staging, ec); // empty by now, or holding only what was already in place
    // Makes the renames in the backup folder durable.
    syncDirectoryEntry(backupFolder);
    run.ok = true;
    // The dates move only after a successful run.
    if (moveDates) {
        SaveRegistryOdavoSetting("LastBackup", DateRecordToStorageText(TodayRecord()));
        SaveRegistryOdavoSetting("NextBackup", DateRecordToStorageText(NextBackupDate(interval)));
        run.datesMoved = true;
    }
    return run;
}

std::string BackupIntervalFor(bool automatic)
{
    const std::string interval = GetRegistryOdavoSetting("BackupInterval");
    // Only a manual backup with no interval set uses "maand"; the automatic one keeps the empty
    // value.
    return (!automatic && interval.empty()) ? std::string("maand") : interval;
}

bool MakeBackup(bool automatic, BackupProgress* progress)
{
    const fs::path folder = BackupFolderSetting();
    std::error_code ec;
    // Creation errors are ignored; the check below decides.
    if (!isRealDirectory(folder))
        fs::create_directories(folder, ec);
    if (!isRealDirectory(folder)) {
        showInfo(BackupFolderNotCreatedMessage(), "Odavo");
        return false;
    }
    const BackupRun run =
        BackupVehicles(ActiveDataFolder(), folder, BackupIntervalFor(automatic), true, progress);
    // Also after a failure or a cancel the progress goes away.
    if (progress)
        progress->finish();
    // Kept files are reported even when the run failed partway.
    if (!run.keptFiles.empty()) {
        // Said in the backup window; the automatic backup at start-up only logs it.
        const std::string kept = BackupKeptFilesMessage(run.keptFiles);
        if (automatic)
            WriteLogEntry(kLogInformation, 0, kept);
        else
            showInfo(kept);
    }
    return run.ok;
}

void SetAutomaticBackupProgress(BackupProgress* progress)
{
    g_automaticProgress = progress;
}

BackupProgress* AutomaticBackupProgress()
{
    return g_automaticProgress;
}

// --- The list of backups --------------------------------------------------------------------

bool IsOwnBackupFolder(const fs::path& folder)
{
    // Requires a numbered name, a real folder, a regular backup.ini (not a link), and the exact
    // WARNING header written by writeBackupIni.
    if (!isBackupNumber(folder.filename().string()) || !isRealDirectory(folder))
        return false;
    const fs::path ini = folder / kBackupIniName;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(ini, ec)))
        return false;
    return ReadIni(kHeaderSection, "WARNING", "", ini) == kBackupHeaderWarning;
}

std::vector<BackupRow> ListBackups(const fs::path& backupFolder, bool quiet)
{
    std::vector<BackupRow> rows;
    std::error_code ec;
    // A missing folder is created first; an empty path is never created and is reported at once.
    if (backupFolder.empty() || !isRealDirectory(backupFolder)) {
        if (!backupFolder.empty())
            fs::create_directories(backupFolder, ec);
        if (backupFolder.empty() || !isRealDirectory(backupFolder)) {
            WriteLogEntry(kLogError, 0, "BCK_ Fout in LC.");
            if (!quiet)
                showInfo(BackupListFolderMessage(backupFolder.string()));
            return rows;
        }
    }
    for (fs::directory_iterator it(backupFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path folder = it->path();
        // Only numbered real folders with a readable backup.ini are listed; unlike
        // IsOwnBackupFolder, the header is not checked here.
        if (!isBackupNumber(folder.filename().string()) || !isRealDirectory(folder))
            continue;
        const std::optional<IniFile> ini = IniFile::Load(folder / kBackupIniName);
        if (!ini)
            continue;
        auto value = [&ini](const char* key, const char* def) {
            return Trimmed(ini->value(kDataSection, key).value_or(def));
        };
        BackupRow row;
        row.location = value("CarFolder", "");
        row.carName = value("CarName", "");
        // A row needs both CarFolder and CarName, since restore rebuilds the target from them.
        if (row.location.empty() || row.carName.empty())
            continue;
        // Eight characters with '-' at positions 2 and 5 are treated as a plate and upper-cased.
        // For example "ab-12-cd" becomes "AB-12-CD", while "Golf" becomes "golf".
        const bool plate = row.carName.size() == 8 && row.carName[2] == '-' && row.carName[5] == '-';
        row.name = plate ? std::string() : AsciiLowerCase(row.carName);
        if (plate)
            for (char c : row.carName)
                row.name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        const std::string date = value("DateCreated", "");
        std::string shown = "Onbekend";
        if (!date.empty()) {
            // A date that does not parse, or that has day 0, is shown as "Onbekend".
            if (std::optional<DateRecord> d = ParseDateText(date, "/", true, {}); d && d->day > 0)
                shown = DateRecordToDisplayText(*d);
        }
        // The shown date, two spaces, then the stored time text.
        row.created = shown + "  " + value("TimeCreated", "");
        row.ident = value("Ident", "0");
        row.source = folder;
        rows.push_back(std::move(row));
    }
    // Sorted by the normalised name, then by backup folder path, so backups of one vehicle are
    // listed together.
    std::stable_sort(rows.begin(), rows.end(), [](const BackupRow& a, const BackupRow& b) {
        return a.name != b.name ? a.name < b.name : a.source < b.source;
    });
    return rows;
}

// --- Restoring ------------------------------------------------------------------------------

bool RowIsOpenVehicle(const BackupRow& row)
{
    // A purely textual comparison: names compare case-insensitively and folders after lexical
    // normalisation. A link to the same folder therefore does not match.
    if (!IsVehicleActive())
        return false;
    const ActiveVehicleState& open = ActiveVehicle();
    return EqualsIgnoreCase(open.name, row.carName) &&
           EqualsIgnoreCase(fs::path(open.dataFolder).lexically_normal().string(),
                            fs::path(row.location).lexically_normal().string());
}

namespace {

std::optional<std::string> refusal(const BackupRow& row)
{
    // Refuses a name that is not valid or contains a backslash, a location that is not absolute or
    // contains "..", and a backup whose carName.ini (any case) is missing or is not a regular
    // file.
    if (!IsValidVehicleName(row.carName) || row.carName.find('\\') != std::string::npos)
        return "de voertuignaam \"" + row.carName + "\" is geen gewone mapnaam";
    const fs::path location(row.location);
    if (!location.is_absolute())
        return "de oorspronkelijke lokatie \"" + row.location + "\" is geen volledig pad";
    for (const fs::path& part : location)
        if (part == "..")
            return "de oorspronkelijke lokatie \"" + row.location + "\" bevat \"..\"";
    std::error_code ec;
    const std::optional<fs::path> ini = FindFileIgnoreCase(row.source, row.carName + ".ini");
    if (!ini || !fs::is_regular_file(fs::symlink_status(*ini, ec)))
        return "de back-up in " + row.source.string() + " bevat geen " + row.carName + ".ini";
    return std::nullopt;
}

// The target may be replaced only when it is a vehicle folder of that name.
std::optional<std::string> targetRefusal(const fs::path& target, const std::string& name)
{
    // A target that does not exist is acceptable; one that exists must be a real folder holding
    // name.ini.
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(target, ec)))
        return std::nullopt;
    if (!isRealDirectory(target))
        return target.string() + " is geen map";
    std::optional<fs::path> ini = FindFileIgnoreCase(target, name + ".ini");
    if (!ini || !fs::is_regular_file(fs::symlink_status(*ini, ec)))
        return target.string() + " is geen voertuigmap (" + name + ".ini ontbreekt)";
    return std::nullopt;
}

// The files of the staged copy are those of the backup that `take` accepts,
// byte count for byte count.
bool stagedCopyMatches(const fs::path& source, const fs::path& staged, const EntryFilter& take)
{
    // Links must point to the same text. Files are compared by size only, not by content.
    std::error_code ec;
    for (const fs::path& sub : {fs::path(), fs::path(kDataFolderName)}) {
        if (!sub.empty() && !isRealDirectory(source / sub))
            continue;
        for (const fs::path& entry : copiedEntries(source / sub)) {
            if (!take(sub, entry))
                continue;
            const fs::path copy = staged / sub / entry.filename();
            if (isLink(entry)) {
                if (!isLink(copy) || fs::read_symlink(entry, ec) != fs::read_symlink(copy, ec))
                    return false;
            } else if (!fs::is_regular_file(fs::symlink_status(copy, ec)) ||
                       fs::file_size(entry, ec) != fs::file_size(copy, ec) || ec) {
                return false;
            }
        }
    }
    return true;
}

struct Rename {
    fs::path from, to;
};

// Renames in order; on a failure the ones done are undone in reverse.
bool renameAll(const std::vector<Rename>& renames, std::error_code& ec)
{
    // For example, if the third of three renames fails, the second and then the first are undone.
    // Errors while undoing are ignored.
    for (std::size_t i = 0; i < renames.size(); ++i) {
        fs::rename(renames[i].from, renames[i].to, ec);
        if (ec) {
            std::error_code ignored;
            while (i-- > 0)
                fs::rename(renames[i].to, renames[i].from, ignored);
            return false;
        }
    }
    return true;
}

} // namespace

RestoreOutcome RestoreBackupRow(const BackupRow& row, bool ask, const fs::path& currentDataFolder)
{
    RestoreOutcome out;
    // The normalised name from ListBackups is preferred for messages.
    const std::string name = row.name.empty() ? row.carName : row.name;
    if (std::optional<std::string> why = refusal(row)) {
        WriteLogEntry(kLogError, 0, "Back-up niet teruggezet: " + row.source.string() + ": " + *why);
        showInfo(RestoreRefusedMessage(name, row.source.string(), *why));
        out.refused = true;
        out.reason = *why;
        return out;
    }
    fs::path location(row.location);
    out.target = location / row.carName;
    std::error_code ec;
    const bool exists = fs::exists(fs::symlink_status(out.target, ec));
    // The current data folder is offered even when `ask` is false, and only when the caller passes
    // one.
    if (!exists && !folderIsWritable(location)) {
        // The place it came from is gone (another disk, a removed folder).
        if (currentDataFolder.empty() ||
            ShowMessage(RestoreDriveMissingQuestion(currentDataFolder.string(), name), kButtonsYesNo,
                        kIconQuestion) != kAnswerYes) {
            out.refused = true;
            out.reason = "de oorspronkelijke lokatie " + row.location + " is niet beschikbaar";
            return out;
        }
        location = currentDataFolder;
        out.target = location / row.carName;
    }
    if (std::optional<std::string> why = targetRefusal(out.target, row.carName)) {
        WriteLogEntry(kLogError, 0, "Back-up niet teruggezet: " + row.source.string() + ": " + *why);
        showInfo(RestoreRefusedMessage(name, row.source.string(), *why));
        out.refused = true;
        out.reason = *why;
        return out;
    }
    // Checked again, because the target may have moved to the current data folder.
    const bool targetExists = fs::exists(fs::symlink_status(out.target, ec));
    if (targetExists && ask &&
        ShowMessage(RestoreOverwriteQuestion(name), kButtonsYesNo, kIconQuestion) != kAnswerYes) {
        out.refused = true;
        out.reason = "niet overschreven";
        return out;
    }
    if (targetExists) {
        const fs::path targetIni = VehicleIniPath(location, row.carName);
        // refusal already required this file, so the lookup finds it.
        const fs::path backupIni = *FindFileIgnoreCase(row.source, row.carName + ".ini");
        // Set only when the existing target is at revision 351 and the backup is older.
        out.conversionNeeded = VehicleDataRevision(targetIni) == 351 && VehicleDataRevision(backupIni) < 351;
    }

    // Returns the outcome with neither restored nor refused set, carrying the reason.
    auto fail = [&](const std::string& why, long number) {
        WriteLogEntry(kLogError, number,
                      "Fout bij terugzetten van: " + name + " uit: " + row.source.string() +
                          " naar: " + out.target.string() + " (" + why + ")");
        showInfo(RestoreFailedMessage(name, row.source.string(), out.target.string()));
        out.reason = why;
        return out;
    };

    // The copy goes next to the target first, so a failure leaves the target as it was.
    const fs::path staged = location / ("." + row.carName + ".odavo-herstel-" + uniqueSuffix());
    auto discard = [&](const fs::path& folder) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    };
    // Only what the backup wrote comes back: a note the user kept beside it
    // in the backup folder is no vehicle file.
    const std::optional<std::set<std::string>> written = writtenFiles(row.source);
    // With a list, only the listed files come back; without one, everything but backup.ini does.
    const EntryFilter take = [&written](const fs::path& sub, const fs::path& entry) {
        return notBackupIni(sub, entry) && (!written || written->count(listedName(sub, entry)) > 0);
    };
    if (std::optional<CopyError> error = copyVehicleFiles(row.source, staged, take, {})) {
        discard(staged);
        return fail(error->description, error->number);
    }
    // The restored folder always gets a "Data" folder, even when the backup had none.
    if (!fs::exists(fs::symlink_status(staged / kDataFolderName, ec)))
        fs::create_directory(staged / kDataFolderName, ec);
    // The target is still untouched if the copy differs from the backup or cannot be flushed.
    if (!stagedCopyMatches(row.source, staged, take) || !syncFileSystemOf(staged)) {
        discard(staged);
        return fail("de kopie komt niet overeen met de back-up", EIO);
    }

    if (!targetExists) {
        fs::rename(staged, out.target, ec);
        if (ec) {
            discard(staged);
            return fail(ec.message(), ec.value());
        }
    } else {
        // Another program with the vehicle open changes it only under its
        // lock: the swap waits for it like any other change, and that
        // program's next change finds the restored folder.
        VehicleLock lock(out.target);
        if (!lock) {
            discard(staged);
            return fail(lock.failure(), EBUSY);
        }
        // What the backup does not hold (folders left by conversions and the
        // like, folders inside "Data") moves along into the new folder.
        std::vector<Rename> carried;
        // Real top-level folders that are missing from the copy, and real folders inside "Data"
        // that are missing from the copied "Data", move into the copy. For example, a leftover
        // conversion folder survives the restore.
        for (fs::directory_iterator it(out.target, ec), end; !ec && it != end; it.increment(ec)) {
            if (!isRealDirectory(it->path()))
                continue;
            if (it->path().filename() == kDataFolderName) {
                if (!isRealDirectory(staged / kDataFolderName))
                    continue; // never moved through a link
                std::error_code inner;
                for (fs::directory_iterator d(it->path(), inner), dend; !inner && d != dend;
                     d.increment(inner))
                    if (isRealDirectory(d->path()) &&
                        !fs::exists(
                            fs::symlink_status(staged / kDataFolderName / d->path().filename(), inner)))
                        carried.push_back({d->path(), staged / kDataFolderName / d->path().filename()});
                continue;
            }
            if (!fs::exists(fs::symlink_status(staged / it->path().filename(), ec)))
                carried.push_back({it->path(), staged / it->path().filename()});
        }
        const fs::path old = location / ("." + row.carName + ".odavo-oud-" + uniqueSuffix());
        std::vector<Rename> swap = carried;
        // Carried folders move first, then the target becomes the old folder, then the copy
        // becomes the target. A failure undoes all of these, so the target is whole again.
        swap.push_back({out.target, old});
        swap.push_back({staged, out.target});
        // A listing error also aborts, before any rename happens.
        if (ec || !renameAll(swap, ec)) {
            discard(staged);
            return fail(ec.message(), ec.value());
        }
        // The old folder is removed only after the copy is in place.
        discard(old);
    }
    // Makes the renames in the location durable.
    syncDirectoryEntry(location);
    out.restored = true;
    WriteLogEntry(kLogInformation, 0,
                  "Back-up teruggezet: " + name + " uit: " + row.source.string() +
                      " naar: " + out.target.string());
    return out;
}

RestoreRun RestoreRows(const std::vector<BackupRow>& rows, bool ask, const fs::path& currentDataFolder,
                       BackupProgress* progress)
{
    RestoreRun run;
    if (progress)
        progress->start(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BackupRow& row = rows[i];
        // Cancelling stops the remaining rows; rows already restored stay restored.
        if (progress && !progress->step(static_cast<int>(i), row.name)) {
            run.cancelled = true;
            break;
        }
        const bool open = RowIsOpenVehicle(row);
        // Closed before the restore is tried, so it stays closed even when that row is refused.
        if (open) {
            // Its files are about to be replaced under it.
            LeaveNoVehicle();
            run.closedOpenVehicle = true;
        }
        const RestoreOutcome out = RestoreBackupRow(row, ask, currentDataFolder);
        if (!out.restored) {
            ++run.notRestored;
            continue;
        }
        ++run.restored;
        // The done message appears only in asking mode. The conversion note is added only when the
        // restored vehicle was the open one.
        if (ask)
            showInfo(RestoreDoneMessage(out.conversionNeeded && open));
    }
    if (progress)
        progress->finish();
    // Shown once after all rows, rather than once for each closed vehicle.
    if (run.closedOpenVehicle)
        showInfo(ReopenVehicleMessage());
    return run;
}

RestoreRun RestoreAllAsked(const std::vector<BackupRow>& rows, const fs::path& currentDataFolder,
                           BackupProgress* progress)
{
    // Needs a yes and a configured backup folder setting; the rows are then restored without
    // per-row questions.
    if (ShowMessage(RestoreAllQuestion(), kButtonsYesNo, kIconInformation) != kAnswerYes)
        return {};
    if (Trimmed(GetRegistryOdavoSetting("BackupFolder")).empty()) {
        WriteLogEntry(kLogWarning, 0, "Geen back-up map gevonden.");
        return {};
    }
    WriteLogEntry(kLogInformation, 0, "Back-up: Alle gegevens herstellen.");
    return RestoreRows(rows, false, currentDataFolder, progress);
}

void SetBackupCopyFaultHookForTesting(BackupCopyFaultHook hook)
{
    // The hook is in effect for every later copy until it is replaced again.
    faultHook() = std::move(hook);
}

// --- Messages -------------------------------------------------------------------------------

std::string BackupKeptFilesMessage(const std::vector<fs::path>& files)
{
    std::string text = "Deze bestanden in de back-up map zijn niet door Odavo gemaakt en zijn bewaard:";
    // Each kept file goes on its own line, prefixed with '-'.
    for (const fs::path& file : files)
        text += std::string(kCrLf) + "-" + file.string();
    return text;
}

std::string BackupFolderNotCreatedMessage()
{
    return std::string("Er is geen map gevonden om de back-ups in te bewaren. De map kon ook") +
           "niet worden gemaakt. Het maken van de back-up is daarom mislukt." + kCrLf + kCrLf +
           "Oplossing:" + kCrLf + "-Selecteer een back-up map via Extra > Opties > tab Back-up.";
}

std::string BackupFolderNotOpenedMessage(const std::string& folder)
{
    return "De map waarin de back-up moet worden bewaard kan niet worden geopend: " + folder + kCrLf + kCrLf +
           "Oplossingen:" + kCrLf + "-Selecteer een andere map in Bestand > Opties..." + kCrLf +
           "-Maak deze map zelf aan met uw bestandsbeheer";
}

std::string VehicleWithoutConfigMessage(const std::string& name)
{
    return "Er is geen juiste identificatie van voertuig '" + name + "' gevonden. De back-up zal    " +
           kCrLf + "daardoor niet kunnen worden hersteld en wordt overgeslagen.";
}

std::string VehicleWithoutIdentMessage(const std::string& name, const std::string& dataFolder)
{
    return std::string("Er is geen exclusieve identificatie gevonden van: ") + kCrLf + kCrLf +
           "Voertuig: " + name + kCrLf + "Lokatie: " + dataFolder + kCrLf + kCrLf +
           "De back-up van dit voertuig wordt overgeslagen. " + kCrLf + kCrLf + "Oplossingen: " + kCrLf +
           "-Selecteer dit voertuig via Bestand > Beheer... en maak vervolgens " + kCrLf +
           "  opnieuw een back-up. " + kCrLf +
           "-Verwijder de map uit de mappenlijst via Bestand > Beheer > Opties..." + kCrLf +
           "-Selecteer Huidige Map op de tab Back-up in Bestand > Opties...";
}

std::string BackupAbortedMessage(long errorNumber, const std::string& description)
{
    // The error number and then its description in parentheses, on a separate line.
    return std::string("Het maken van de back-up is afgebroken omdat er een fout optrad: ") + kCrLf +
           std::to_string(errorNumber) + " (" + description + ")";
}

std::string BackupFoldersNestedMessage(const std::string& backupFolder, const std::string& dataFolder)
{
    return "De back-up map en de map met voertuiggegevens liggen in elkaar:" + std::string(kCrLf) + kCrLf +
           "Back-up map: " + backupFolder + kCrLf + "Gegevensmap: " + dataFolder + kCrLf + kCrLf +
           "Er is geen back-up gemaakt." + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Kies een back-up map buiten de gegevensmap via Extra > Opties > Back-up.";
}

std::string BackupListFolderMessage(const std::string& folder)
{
    return std::string("De map waarin de back-ups worden bewaard bestaat niet of is ongeldig:") + kCrLf +
           kCrLf + folder + kCrLf + kCrLf + "Oplossingen:" + kCrLf +
           "-Wijzig de map via Extra > Opties > Back-up" + kCrLf +
           "-Controleer of de schijf (of USB-stick) is aangesloten" + kCrLf + "-Controleer de netwerkverbinding";
}

std::string BackupFolderMissingMessage()
{
    return std::string("De back-up map is niet gevonden.") + kCrLf + kCrLf + "Oplossingen:" + kCrLf +
           "-Controleer of u de juiste toegangsrechten hebt." + kCrLf + "-Controleer of de map bestaat." +
           kCrLf + "-Geef een nieuwe map op via Extra > Opties > Back-up.";
}

std::string RestoreDriveMissingQuestion(const std::string& dataFolder, const std::string& name)
{
    return std::string(
               "De schijf waarnaar de back-up moet worden teruggeplaatst is niet (meer) beschikbaar. ") +
           kCrLf + kCrLf +
           "Als u de herstelbewerking voortzet zal het voertuig worden teruggeplaatst in de huidige "
           "voertuigmap:" +
           kCrLf + dataFolder + kCrLf + kCrLf + "Wilt u doorgaan met het terugzetten van " + name + "?";
}

std::string RestoreOverwriteQuestion(const std::string& name)
{
    return "Wilt u de huidige gegevens van " + name + " overschrijven met de gegevens van de back-up?";
}

std::string RestoreDoneMessage(bool conversionNeeded)
{
    if (!conversionNeeded)
        return "De gegevens zijn terug geplaatst.";
    // The conversion part is shown only when RestoreRows passes true.
    return std::string("De gegevens zijn terug geplaatst.") + kCrLf + kCrLf +
           "De gegevens van het voertuig moeten wel opnieuw worden geconverteerd. " +
           "Dat zal automatisch gebeuren wanneer het voertuig opnieuw wordt geselecteerd.";
}

std::string RestoreFailedMessage(const std::string& name, const std::string& source,
                                 const std::string& target)
{
    return "Er is een fout opgetreden bij het terugzetten van de back-up van voertuig " + name + "." + kCrLf +
           kCrLf + "Oplossing:" + kCrLf + "-Kopieer de inhoud van de map" + kCrLf + "    " + source + kCrLf +
           " naar de map: " + kCrLf + "    " + target;
}

std::string RestoreRefusedMessage(const std::string& name, const std::string& source,
                                  const std::string& reason)
{
    // Points the user at the backup.ini inside the rejected backup folder.
    return "De back-up van voertuig " + name + " wordt niet teruggezet: " + reason + "." + kCrLf + kCrLf +
           "Er is niets gewijzigd." + kCrLf + kCrLf + "Oplossing:" + kCrLf + "-Controleer het bestand " +
           (fs::path(source) / kBackupIniName).string() + " of maak een nieuwe back-up.";
}

std::string RestoreNoSelectionMessage()
{
    return "U dient eerst het voertuig te selecteren waarvan u de back-up wilt herstellen.";
}

std::string RestoreAllQuestion()
{
    return "Weet u zeker dat u de volledige back-up wilt herstellen?";
}

std::string ReopenVehicleMessage()
{
    return std::string("U dient uw laatste geselecteerde voertuig opnieuw te openen via ") +
           "Bestand > Beheer.";
}

} // namespace odavo
