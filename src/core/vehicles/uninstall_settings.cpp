/*
 * Carries out the settings removal chosen in the removal window: it asks the two confirmation
 * questions, deletes the ticked parts and reports the outcome. RemoveSelectedSettings handles
 * program settings, then vehicle lists. It keeps going after any failure, folding each result into
 * one flag. Only then does it drop the whole per-user area, if no sections remain. Program files
 * are removed last, after all settings work.
 */
#include "vehicles/uninstall_settings.h"

#include "foundation/log.h"
#include "foundation/machine_settings.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "reminders/autostart.h"

#include <filesystem>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;

namespace {

constexpr const char* kMruSection = "MRU";

bool deleteSection(const std::string& section)
{
    // Deleting a section takes every section below it along.
    return DeleteOdavoSetting(section) && !OdavoSectionExists(section);
}

// The program's own files of this user: its options, its log and what it
// can make again. Removing the package cannot reach them. A backup in the
// program folder is the user's and stays, with the folder around it.
bool removeProgramFiles()
{
    std::error_code ec;
    bool ok = true;
    for (const fs::path& file : {ProgramIniFile(), LogFile()})
        ok = (fs::remove(file, ec), !ec) && ok;
    ok = (fs::remove_all(CacheFolder(), ec), !ec) && ok;
    for (const fs::path& folder : {ProgramFolder(), SettingsFolder()})
        if (fs::is_empty(folder, ec))
            fs::remove(folder, ec);
    return ok;
}

}  // namespace

bool ConfirmKeepEverything()
{
    return ShowMessage(KeepEverythingQuestion(), kButtonsYesNo, kIconQuestion) == kAnswerYes;
}

bool ConfirmRemoveSelected()
{
    // Anything but an explicit No counts as consent, unlike ConfirmKeepEverything, which needs an
    // explicit Yes.
    return ShowMessage(RemoveSelectedQuestion(), kButtonsYesNo, kIconQuestion, kRemoveSelectedTitle) != kAnswerNo;
}

bool RemoveSelectedSettings(const RemovalOptions& options)
{
    bool ok = true;
    if (options.programSettings) {
        for (const char* section : {kGraphSection, kSettingsSection, kWindowsSection})
            ok = deleteSection(section) && ok;
        for (MachineRoot root : {MachineRoot::CurrentUser, MachineRoot::LocalMachine})
            ok = DeleteMachineKey(root, kOdavoMachineKey) && ok;
        // Without its settings the program no longer checks at login.
        ok = RemoveAutostartEntry() && ok;
    }
    if (options.vehicleLists) {
        for (const std::string& slot : OdavoSubsections(kMruSection))
            ok = deleteSection(std::string(kMruSection) + "\\" + slot) && ok;
        ok = deleteSection(kMruSection) && ok;
    }
    // The area only goes when something was selected and the tree is empty; with vehicle lists
    // kept, it stays.
    if ((options.programSettings || options.vehicleLists) && OdavoSubsections("").empty())
        ok = DeleteOdavoArea() && ok;
    if (options.programSettings)
        ok = removeProgramFiles() && ok;
    if (!ok)
        WriteLogEntry(kLogError, 75, "Instellingen konden niet volledig worden verwijderd.");
    return ok;
}

void ReportSettingsRemoval(bool removed)
{
    // A full removal shows the question icon, a partial one the exclamation icon.
    ShowMessage(removed ? SettingsRemovedMessage() : SettingsNotRemovedMessage(), kButtonsOk,
                removed ? kIconQuestion : kIconExclamation);
}

std::string KeepEverythingQuestion()
{
    return std::string("Geen instellingen en gegevens zullen worden verwijderd. ") +
           "Indien u Odavo verwijdert van het systeem, zullen gegevens " +
           "achter blijven. Deze kunt u dan alleen handmatig verwijderen." + kCrLf + kCrLf +
           "Wilt u doorgaan zonder gegevens te verwijderen?";
}

std::string RemoveSelectedQuestion()
{
    return std::string("Weet u zeker dat u de geselecteerde instellingen wilt verwijderen ") + "uit de instellingen van Odavo?";
}

std::string SettingsRemovedMessage()
{
    return "De geselecteerde instellingen zijn succesvol verwijderd uit de instellingen van Odavo.";
}

std::string SettingsNotRemovedMessage()
{
    return std::string("Niet alle geselecteerde instellingen konden worden verwijderd uit de instellingen van Odavo.") +
           kCrLf + kCrLf + "Oplossing:" + kCrLf + "-U kunt de instellingen zelf verwijderen uit de map:" + kCrLf +
           "    " + SettingsFolder().string();
}

}  // namespace odavo
