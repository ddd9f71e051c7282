#pragma once

#include <string>

namespace odavo {

// The settings removal of "-uninstall" (`frmSelectRemovalOptions`) as plain
// steps: its texts, its questions and what each check box removes.

inline constexpr const char* kRemovalOptionsCaption = "Odavo Lite - Instellingen verwijderen";
inline constexpr int kRemovalOptionsHelpTopic = 8000;
inline constexpr const char* kRemovalOptionsIntro =
    "Vink de onderdelen aan die u wilt verwijderen en klik op OK, of klik op Annuleren om geen gegevens te "
    "verwijderen.";
inline constexpr const char* kRemovalOptionsAdviceAll =
    "Indien u Odavo volledig (en definitief) wenst te verwijderen van het systeem wordt u aangeraden beide "
    "opties te selecteren.";
inline constexpr const char* kRemovalOptionsAdviceNewer =
    "Indien u een nieuwere versie van Odavo wilt installeren, dient u geen van de opties te selecteren, en op OK "
    "te klikken.";
inline constexpr const char* kRemovalOptionsChoose =
    "Selecteer hier de onderdelen die u wilt verwijderen uit de instellingen van Odavo:";
inline constexpr const char* kRemovalOptionProgram = "&Odavo programma instellingen ";
inline constexpr const char* kRemovalOptionLists = "&Voertuig/MRU-lijsten (plaatsnamen, omschrijvingen, enz.)";
inline constexpr const char* kRemovalListsWarning =
    "Let op! Met deze optie verwijdert u alle MRU lijsten van alle voertuigen. Individuele MRU lijsten kunt u "
    "verwijderen via Extra > Voertuiggegevens en instellingen.";

// The two check boxes.
struct RemovalOptions {
    bool programSettings = false;  // chkRemovalOptions(0)
    bool vehicleLists = false;     // chkRemovalOptions(1)
};

// `cmdAnnuleren`, or `cmdOK` with nothing ticked: asks whether to go on
// without removing anything; true ("Ja") means the program ends at once.
bool ConfirmKeepEverything();

// `cmdOK` with something ticked: asks (title "QRX") whether to remove the
// selection; false ("Nee") returns to the window.
bool ConfirmRemoveSelected();

// Removes what the options say:
//  - program settings: the sections "Graph", "Settings" and "Windows" of the
//    per-user tree with every section below them, the program's key of
//    the machine settings under both roots, the login entry that
//    checks the reminders, and the program's own files of this user
//    (Odavo.ini, the log, the cache; a backup in the program folder stays);
//  - vehicle lists: every vehicle slot "MRU\<n>" with its lists, then "MRU".
// Afterwards, when the per-user tree has no sections left, its file goes.
// True when everything asked for was removed.
bool RemoveSelectedSettings(const RemovalOptions& options);

// After RemoveSelectedSettings: tells the user the selection is gone, or,
// when something stayed, that it did and where the settings are kept.
void ReportSettingsRemoval(bool removed);

// The messages (exact texts).
std::string KeepEverythingQuestion();
std::string RemoveSelectedQuestion();
inline constexpr const char* kRemoveSelectedTitle = "QRX";
std::string SettingsRemovedMessage();
std::string SettingsNotRemovedMessage();

}  // namespace odavo
