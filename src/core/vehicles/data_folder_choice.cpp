/*
 * Checks and stores the folders chosen for vehicle data and backups. A folder is accepted only
 * when it exists, a probe file can be made and removed in it, and it is not a file-system root;
 * the mode then decides whether it becomes the backup folder or the data folder. storeDataFolder
 * writes a data folder both to the "CarFolder" setting and to the recent-folder list. Cancelling
 * in modes New and Existing asks whether to quit, and a pending program end wins over the answer.
 * New folder names are checked for length and characters before the folder is made, and each
 * refusal shows one of the message texts at the end.
 */
#include "vehicles/data_folder_choice.h"

#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "store/active_vehicle.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace odavo {
namespace fs = std::filesystem;

namespace {

// One table serves both directions; a mode missing from it converts to "NONE", and an unknown text
// converts to None.
constexpr std::array<std::pair<FolderChooserMode, const char*>, 6> kModes = {{
    {FolderChooserMode::None, "NONE"},
    {FolderChooserMode::New, "NEW"},
    {FolderChooserMode::Existing, "EXISTING"},
    {FolderChooserMode::ChangeDir, "CHANGEDIR"},
    {FolderChooserMode::ChangeBackupDir, "CHANGEBACKUPDIR"},
    {FolderChooserMode::Query, "QUERY"},
}};

// Makes and removes a file in the folder. A file of the test name that is
// already there belongs to someone else: the test then uses a fresh name so
// it never removes what it did not make.
bool canCreateFilesIn(const fs::path& folder)
{
    fs::path probe = folder / "OV_TFILE";
    std::error_code ec;
    if (fs::exists(probe, ec))
        probe = TemporarySibling(probe);
    // Mode "wx" creates the file exclusively and fails if it already exists, so a file appearing
    // meanwhile is never overwritten.
    std::FILE* file = std::fopen(probe.c_str(), "wx");
    if (!file)
        return false;
    // The file is always closed, and the test passes only when the write, the close and the
    // removal all succeed.
    bool ok = std::fputs("OV", file) >= 0;
    ok = std::fclose(file) == 0 && ok;
    // remove overwrites ec, so only a failed removal counts here.
    fs::remove(probe, ec);
    return ok && !ec;
}

void storeDataFolder(const fs::path& folder)
{
    // The setting and the recent list get the same text, with its first letter capitalised.
    const std::string text = CapitalizeFirst(folder.string());
    SaveRegistryOdavoSetting("CarFolder", text);
    AddRecentItem(std::string(kCarFolderMruSection), text);
}

bool isNameCharacter(char c)
{
    // Only ASCII digits, letters and spaces pass, so dots, dashes and accented letters are
    // refused.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
}

}  // namespace

std::string FolderChooserModeText(FolderChooserMode mode)
{
    for (const auto& [m, text] : kModes)
        if (m == mode)
            return text;
    return "NONE";
}

FolderChooserMode FolderChooserModeFromText(std::string_view text)
{
    for (const auto& [m, name] : kModes)
        if (text == name)
            return m;
    return FolderChooserMode::None;
}

fs::path StandardDataFolder()
{
    return DocumentsFolder() / "Mijn auto's";
}

bool ConfirmDataFolderScope(const fs::path& folder)
{
    std::error_code ec;
    // Creation errors are ignored here; the is_directory check below decides.
    if (!folder.empty() && !fs::is_directory(folder, ec))
        fs::create_directories(folder, ec);
    // An empty path and a folder that could not be made both log the warning and show the same
    // message.
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        WriteLogEntry(kLogWarning, 76, "Voertuigmap kan niet worden gemaakt: [" + folder.string() + "]");
        ShowMessage(ScopeFolderFailedMessage(), kButtonsOk, kIconInformation);
        return false;
    }
    storeDataFolder(folder);
    return true;
}

fs::path ChooserStartFolder(const fs::path& folder)
{
    std::error_code ec;
    if (!folder.empty() && fs::is_directory(folder, ec))
        return folder;
    return HomeFolder();
}

std::string ChooserPathText(const fs::path& folder)
{
    return CapitalizeFirst(folder.string());
}

bool IsFileSystemRoot(const fs::path& folder)
{
    // "/" has a root path and nothing after it, so it counts; "/home" does not, and neither does a
    // relative path such as "a".
    return !folder.empty() && folder.has_root_path() && folder.relative_path().empty();
}

bool CanGoToParent(const fs::path& folder)
{
    // A single relative name such as "a" has no parent path, so the button stays disabled.
    return !folder.empty() && !IsFileSystemRoot(folder) && folder.has_parent_path();
}

fs::path ParentFolder(const fs::path& folder)
{
    fs::path clean = folder;
    if (!clean.has_filename() && clean.has_relative_path())
        clean = clean.parent_path();  // "a/b/" stands for "a/b"
    // At a root, or with no parent, the folder itself is returned, so "/" stays "/".
    return CanGoToParent(clean) ? clean.parent_path() : clean;
}

bool AcceptChosenFolder(FolderChooserMode mode, const fs::path& folder)
{
    // 1.
    std::error_code ec;
    // Writability is tested before the root refusal, so a root that cannot be written shows the
    // not-writable message instead.
    if (folder.empty() || !fs::is_directory(folder, ec) || !canCreateFilesIn(folder)) {
        ShowMessage(FolderNotWritableMessage(), kButtonsOk, kIconInformation);
        return false;
    }
    // 2.
    if (IsFileSystemRoot(folder)) {
        ShowMessage(RootFolderRefusedMessage(), kButtonsOk, kIconInformation);
        return false;
    }
    // 3.
    switch (mode) {
    case FolderChooserMode::ChangeBackupDir:
        // Stored exactly as chosen: letter case tells folders apart here.
        SaveRegistryOdavoSetting("BackupFolder", folder.string());
        break;
    case FolderChooserMode::New:
    case FolderChooserMode::Existing:
        storeDataFolder(folder);
        // The active folder gets the same capitalised text that storeDataFolder stored.
        SetActiveDataFolder(CapitalizeFirst(folder.string()));
        break;
    // None, ChangeDir and Query store nothing but still close the chooser as accepted.
    default:
        break;
    }
    return true;
}

ChooserCancel CancelFolderChooser(FolderChooserMode mode)
{
    // Other modes close without asking.
    if (mode != FolderChooserMode::New && mode != FolderChooserMode::Existing)
        return ChooserCancel::Cancelled;
    const bool yes = ShowMessage(QuitWithoutFolderQuestion(), kButtonsYesNo, kIconQuestion) == kAnswerYes;
    // The session ending the program is no choice to start afresh: the
    // settings stay, and the chooser must not stay open waiting for anyone.
    if (ProgramEndRequested())
        return ChooserCancel::QuitProgram;
    if (!yes)
        return ChooserCancel::Stay;
    // Only mode New wipes the first-start settings; in mode Existing a "Ja" quits with the
    // settings kept.
    if (mode == FolderChooserMode::New) {
        DeleteOdavoSetting(kCarFolderMruSection);
        DeleteOdavoSetting(kSettingsSection);
        DeleteOdavoValue(kSettingsSection, "Version");
    }
    return ChooserCancel::QuitProgram;
}

fs::path CreateNewFolder(const fs::path& parent, const std::string& name)
{
    // Length is counted in UTF-8 characters and checked before the characters themselves.
    if (Utf8Length(name) > kMaxNewFolderNameLength) {
        ShowMessage(NewFolderNameTooLongMessage(), kButtonsOk, kIconInformation);
        return {};
    }
    for (char c : name) {
        if (!isNameCharacter(c)) {
            ShowMessage(NewFolderNameInvalidMessage(), kButtonsOk, kIconInformation);
            return {};
        }
    }
    // A name of blanks only would make a folder nobody can tell apart.
    std::error_code ec;
    // An empty name also fails here, because find_first_not_of finds nothing in it.
    const bool usable = name.find_first_not_of(' ') != std::string::npos && !parent.empty() &&
                        fs::is_directory(parent, ec);
    const fs::path folder = parent / name;
    if (usable)
        fs::create_directory(folder, ec);
    if (!usable || ec || !fs::is_directory(folder, ec)) {
        ShowMessage(NewFolderFailedMessage(), kButtonsOk, kIconInformation);
        return {};
    }
    return folder;
}

std::string ScopeFolderFailedMessage()
{
    return "De geselecteerde map bestaat niet en kon ook niet worden gemaakt.\r\n\r\n"
           "U kunt een andere map selecteren.";
}

std::string FolderNotWritableMessage()
{
    return "Deze schijf (of deze map) kan niet worden gebruikt omdat er geen gegevens naartoe kunnen worden "
           "geschreven.\r\n\r\nOplossingen: \r\n-Selecteer een andere schijf of map\r\n"
           "-Controleer of u de juiste toegangsrechten heeft";
}

std::string RootFolderRefusedMessage()
{
    return "U kunt voertuiggegevens niet in de hoofdmap bewaren.\r\n";
}

std::string QuitWithoutFolderQuestion()
{
    return "Als u geen uitvoermap selecteert kan Odavo niet correct werken. Wilt u Odavo nu afsluiten? ";
}

std::string NewFolderNameTooLongMessage()
{
    return "De naam van de map mag uit maximaal 24 letters en cijfers bestaan.";
}

std::string NewFolderNameInvalidMessage()
{
    return "Er is een ongeldige mapnaam ingevoerd. Er mogen alleen letters en cijfers worden gebruikt, maximaal "
           "8 karakters.\r\n\r\nOplossing:\r\n-Controleer of er geen vreemde tekens in de mapnaam staan.";
}

std::string NewFolderFailedMessage()
{
    return "Deze map kan niet worden aangemaakt. Kies een andere naam.";
}

std::string DriveNotReadyMessage()
{
    return "De geselecteerde schijf is niet gereed.";
}

}  // namespace odavo
