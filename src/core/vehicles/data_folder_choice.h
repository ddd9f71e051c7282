#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace odavo {

// Choosing where the vehicle data live: the first-start choice
// `frmCarFolderScope`, the folder chooser `DirDialog` with its modes and the
// new-folder window `NieuweMap`, as plain functions. The windows gather the
// folder and call these; every message goes through ShowMessage.

// The folder chooser's modes, set by its caller before it is shown.
enum class FolderChooserMode { None, New, Existing, ChangeDir, ChangeBackupDir, Query };

// "NONE", "NEW", "EXISTING", "CHANGEDIR", "CHANGEBACKUPDIR", "QUERY" and back
// (an unknown text gives None).
std::string FolderChooserModeText(FolderChooserMode mode);
FolderChooserMode FolderChooserModeFromText(std::string_view text);

// The chooser's result texts.
inline constexpr const char* kChooserResultOk = "OK";
inline constexpr const char* kChooserResultCancel = "Cancel";

// How the chooser left: a folder was taken, the caller's choice was cancelled,
// or the user chose to end the program (modes NEW and EXISTING).
enum class FolderChoice { Chosen, Cancelled, QuitProgram };

// Descriptions callers put above the chooser.
inline constexpr const char* kExistingFolderDescription =
    "U dient hier de map selecteren waar Odavo de door u ingevoerde gegevens bewaart.";
inline constexpr const char* kQueryFolderDescription =
    "Selecteer de map waar de voertuiggegevens zullen worden bewaard.";

// Widths (characters) of the shortened paths in the windows.
inline constexpr int kScopeFolderWidth = 60;
inline constexpr int kChooserPathWidth = 35;
inline constexpr int kBackupFolderWidth = 45;
// A new folder's name may have at most this many characters.
inline constexpr std::size_t kMaxNewFolderNameLength = 24;

// --- frmCarFolderScope -------------------------------------------------------
// The standard data folder: the documents folder + "Mijn auto's".
std::filesystem::path StandardDataFolder();
// `cmdDone`: creates a missing folder; when it still does not exist shows the
// message and gives false (the window stays). Otherwise stores it as
// `CarFolder` and in the list `CarFolderMRU`.
bool ConfirmDataFolderScope(const std::filesystem::path& folder);

// --- DirDialog ---------------------------------------------------------------
// The folder a chooser starts in: an existing folder as given, else the home
// folder (the place a missing one falls back to).
std::filesystem::path ChooserStartFolder(const std::filesystem::path& folder);
// `Pad`: the path with its first letter upper-cased.
std::string ChooserPathText(const std::filesystem::path& folder);
// The root of a file system (such as "/"): vehicle data may not live there.
bool IsFileSystemRoot(const std::filesystem::path& folder);
// `cmdParent` is enabled while the folder has a parent to go to.
bool CanGoToParent(const std::filesystem::path& folder);
std::filesystem::path ParentFolder(const std::filesystem::path& folder);
// `OK`: the write test ("OV_TFILE" made and removed), the root refusal, then
// what the mode stores: CHANGEBACKUPDIR the backup folder, NEW and EXISTING
// the data folder (setting, recent list and active data folder). False, after
// its message, when the chooser stays open.
bool AcceptChosenFolder(FolderChooserMode mode, const std::filesystem::path& folder);
// `Annuleren`: in modes NEW and EXISTING asks whether to end the program;
// "Ja" gives QuitProgram (in mode NEW after removing the settings of the
// first start, so the next start begins afresh) and "Nee" Stay (the chooser
// stays open). Other modes close with Cancelled. When the program is to
// end (ProgramEndRequested), before or while it asks, QuitProgram with the
// settings left as they are.
enum class ChooserCancel { Stay, Cancelled, QuitProgram };
ChooserCancel CancelFolderChooser(FolderChooserMode mode);

// --- NieuweMap ---------------------------------------------------------------
// `OK`: checks the name and makes `parent`/name. The new folder's path when
// made; otherwise empty after the message (the window clears the name).
std::filesystem::path CreateNewFolder(const std::filesystem::path& parent, const std::string& name);

// The messages (exact texts).
std::string ScopeFolderFailedMessage();
std::string FolderNotWritableMessage();
std::string RootFolderRefusedMessage();
std::string QuitWithoutFolderQuestion();
std::string NewFolderNameTooLongMessage();
std::string NewFolderNameInvalidMessage();
std::string NewFolderFailedMessage();
std::string DriveNotReadyMessage();

}  // namespace odavo
