/*
 * Prepares a vehicle's trip and refuelling files in a numbered folder so they can be imported
 * elsewhere, and keeps the export preferences. ExportBaseFolder picks the base: the stored folder,
 * else a single mounted medium, else the documents folder. FreeExportFolder picks the first unused
 * numbered folder in it. ExportForImport holds the vehicle lock and makes that folder. It then
 * copies each file, checking it by reading it back, and optionally removes the originals after
 * checking that they have not changed. The chosen export function is kept as an index in the
 * user's machine settings.
 */
#include "exchange/export_for_import.h"

#include "foundation/atomic_file.h"
#include "foundation/file_names.h"
#include "foundation/log.h"
#include "foundation/machine_settings.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "store/record_file.h"
#include "store/vehicle_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace odavo {
namespace fs = std::filesystem;

namespace {

constexpr const char* kExportType = "ExportType";
constexpr const char* kExportFolderKey = "ExportFolder";
constexpr int kHighestFolderNumber = 999;

// Ensures a trailing '/' so the folder reads as a folder in messages.
std::string folderText(const fs::path& folder)
{
    std::string text = folder.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

// The number logged is an error code, errno, or 0 when a comparison failed.
void logExportFailure(long number)
{
    WriteLogEntry(kLogWarning, number, "EXP_ Fout in DS2.");
}

// Regular files of the folder with this extension (letter case ignored), by name.
std::vector<std::string> filesWithExtension(const fs::path& folder, std::string_view extension, std::error_code& ec)
{
    std::vector<std::string> names;
    // An iteration error ends the loop and stays in `ec` for the caller, while an entry whose type
    // cannot be read is skipped. The name must have a '.' before the extension and at least one
    // character before that, so ".KMR" alone does not count.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(typeError) && name.size() > extension.size() + 1 &&
            name[name.size() - extension.size() - 1] == '.' && EndsWithIgnoreCase(name, extension))
            names.push_back(name);
    }
    // Sorted, so files are copied in name order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The count of entries bounds the stored index in StoredExportType.
std::vector<std::string> ExportFunctionEntries()
{
    return {"Gegevens klaarzetten voor import in Odavo Advanced/Professional",
            "Gegevens exporteren naar een spreadsheet (CSV)"};
}

// Any other index gives an empty text.
std::string ExportFunctionDescription(int index)
{
    if (index == kExportForImport)
        return "Met deze exportfunctie kunt u de gegevens van de huidige auto klaarzetten in een "
               "standaard map. Vervolgens kunt u deze gegevens rechtstreeks importeren in Odavo Advanced "
               "of Odavo Professional, of u kunt de gegevens verplaatsen (bijvoorbeeld per diskette of "
               "via een netwerk) en de gegevens daarna inlezen.\r\n\r\n"
               "Deze functie maakt het mogelijk om Odavo Lite bijvoorbeeld op een laptop te gebruiken, "
               "terwijl de volledige administratie op een andere computer bestaat.\r\n\r\n"
               "Klik op Help voor meer informatie.";
    if (index == kExportCsv)
        return "Met deze exportfunctie schrijft u de gegevens van de huidige auto naar CSV-bestanden, "
               "een bestand per soort gegevens (tankbeurten, onderhoud, overige kosten en inkomsten, "
               "periodegerelateerde kosten, rente, boekwaarden en ritten), voor een gekozen periode of "
               "voor alle gegevens.\r\n\r\n"
               "Deze bestanden kunt u openen met een spreadsheetprogramma zoals LibreOffice Calc of "
               "Microsoft Excel.";
    return {};
}

int StoredExportType()
{
    const auto stored = ReadMachineNumber(MachineRoot::CurrentUser, kMachineImportExportKey, kExportType);
    const int count = static_cast<int>(ExportFunctionEntries().size());
    // A missing or out-of-range stored value falls back to entry 0.
    return stored && *stored >= 0 && *stored < count ? *stored : 0;
}

void StoreExportType(int index)
{
    // The index is written without a range check; reading clamps it.
    WriteMachineValue(MachineRoot::CurrentUser, kMachineImportExportKey, kExportType, std::to_string(index),
                      kMachineNumber);
}

std::optional<fs::path> SingleMountedMedium(const fs::path& mediaFolder)
{
    struct stat parent {};
    // When the folder itself cannot be examined there is no medium.
    if (::stat(mediaFolder.c_str(), &parent) != 0)
        return std::nullopt;
    std::optional<fs::path> found;
    int count = 0;
    std::error_code ec;
    for (fs::directory_iterator it(mediaFolder, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        // A mounted medium is a folder on another device than the folder it lies in.
        if (::stat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev != parent.st_dev) {
            found = it->path();
            ++count;
        }
    }
    // Zero media, or more than one, give nothing, and the caller falls back to the documents
    // folder.
    return count == 1 ? found : std::nullopt;
}

fs::path ExportBaseFolder()
{
    std::error_code ec;
    const std::string stored = GetRegistryOdavoSetting(kExportFolderKey);
    // A stored folder is used only while it still is a directory.
    if (!stored.empty() && fs::is_directory(stored, ec))
        return stored;
    // USER is joined into a path only when it is a plain file name.
    if (const char* user = std::getenv("USER"); user && *user && IsPlainFileName(user))
        if (std::optional<fs::path> medium = SingleMountedMedium(fs::path("/media") / user))
            return *medium;
    return DocumentsFolder();
}

void StoreExportBaseFolder(const fs::path& folder)
{
    SaveRegistryOdavoSetting(kExportFolderKey, folder.string());
}

std::optional<fs::path> FreeExportFolder(const fs::path& base)
{
    // Tries "Odavo_000" up to "Odavo_999". symlink_status makes a dangling link count as taken.
    for (int n = 0; n <= kHighestFolderNumber; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Odavo_%03d", n);
        std::error_code ec;
        const fs::path candidate = base / name;
        if (!fs::exists(fs::symlink_status(candidate, ec)))
            return candidate;
    }
    // All 1000 names are taken.
    WriteLogEntry(kLogWarning, 0,
                  "EXP_ Gegevens klaarzetten: er is geen vrije map gevonden om de gegevens in te plaatsen.");
    ShowMessage(NoFreeExportFolderMessage(), kButtonsOk, kIconInformation);
    return std::nullopt;
}

bool StoredRemoveExportData()
{
    // Only the exact text "yes" counts.
    return GetRegistryOdavoSetting("RemoveExportData") == "yes";
}

ExportOutcome ExportForImport(const fs::path& vehicleFolder, const fs::path& target, bool removeData)
{
    ExportOutcome outcome;
    // Copies and removal see one state of the vehicle: nothing written by
    // another program in between can be removed uncopied.
    const VehicleLock lock(vehicleFolder);
    if (!lock) {
        // The lock reports its own failure.
        lock.failure();
        return outcome;
    }
    // A failed outcome keeps `ok` false but lists the files copied so far.
    const auto fail = [&outcome](long number) {
        logExportFailure(number);
        ShowMessage(ExportFailedMessage(), kButtonsOk, kIconInformation);
        return outcome;
    };

    // 1. A fresh folder: an existing one could hold another export's files.
    std::error_code ec;
    fs::create_directory(target, ec);
    // A failure to create, or anything at the path that is not a directory, ends with the folder
    // message.
    if (ec || !fs::is_directory(target)) {
        logExportFailure(ec.value());
        ShowMessage(ExportFolderNotMadeMessage(folderText(target)), kButtonsOk, kIconInformation);
        return outcome;
    }

    // 2. Trips first, then refuellings; each copy read back before it counts.
    std::vector<std::pair<std::string, std::string>> copies;  // name, bytes as copied
    for (const char* extension : {"KMR", "OVF"}) {
        const std::vector<std::string> names = filesWithExtension(vehicleFolder, extension, ec);
        if (ec)
            return fail(ec.value());
        for (const std::string& name : names) {
            // Each source is read with the record-file size limit. A failed read or write ends the
            // export with the current errno.
            const std::optional<std::string> bytes = ReadFileBytes(vehicleFolder / name, kMaxRecordFileSize);
            std::string error;
            if (!bytes || !WriteFileAtomically(target / name, *bytes, &error))
                return fail(errno);
            // The whole copy is read back and compared with the bytes read from the source.
            if (ReadFileBytes(target / name) != bytes)
                return fail(0);
            copies.emplace_back(name, *bytes);
            outcome.copied.push_back(name);
        }
    }

    // 3.
    SaveRegistryOdavoSetting("RemoveExportData", removeData ? "yes" : "no");
    if (removeData) {
        // A folder that refuses removal must not lose some files and keep others.
        if (!copies.empty() && ::access(vehicleFolder.c_str(), W_OK) != 0)
            return fail(errno);
        // Every file is compared with its copy before the first removal, so one changed file stops
        // all removal.
        for (const auto& [name, bytes] : copies)
            if (ReadFileBytes(vehicleFolder / name, kMaxRecordFileSize) != bytes)
                return fail(0);  // changed since it was copied: keep it
        for (const auto& [name, bytes] : copies) {
            // A file already gone counts as a failure too; files removed before it stay removed
            // and are listed in `removed`.
            if (!fs::remove(vehicleFolder / name, ec) || ec)
                return fail(ec.value());
            outcome.removed.push_back(name);
        }
    }
    outcome.ok = true;
    return outcome;
}

std::string ExportFolderNotMadeMessage(const std::string& folder)
{
    return "De map " + folder + " kon niet worden gemaakt.\r\nDe gegevens konden niet worden klaargezet.";
}

std::string ExportFailedMessage()
{
    return "Er is een fout opgetreden bij het klaarzetten van de bestanden.\r\n";
}

std::string NoFreeExportFolderMessage()
{
    return "Er is geen vrije map gevonden om de gegevens in te plaatsen.\r\n\r\n";
}

}  // namespace odavo
