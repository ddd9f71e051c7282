#pragma once

#include "foundation/dates.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace odavo {

// The options window `frmOpties` as plain values: what each control shows,
// how ticking, arrows and choices change the others, the checks of OK and
// what OK and Annuleren store. The window only mirrors an OptionsForm.

// The four tabs, in their order.
enum class OptionsTab { Weergave = 0, Controle = 1, Backup = 2, Overig = 3 };
inline constexpr std::array<const char*, 4> kOptionsTabCaptions = {"Weergave", "Controle", "Back-up", "Overig"};

// The three boxes with arrows on the tab "Controle".
enum class OptionsNumberBox { KmDepth, FuelTolerance, OldDataMonths };

// List entries.
inline constexpr std::array<const char*, 2> kAutoReportTypeEntries = {"Huidige kalendermaand",
                                                                    "Vorige kalendermaand"};
inline constexpr std::array<const char*, 3> kBackupIntervalEntries = {"dag", "week", "maand"};
inline constexpr std::array<const char*, 2> kWelNietEntries = {"wel", "niet"};

// The label texts of the backup dates when there is none.
inline constexpr const char* kNoNextBackup = "geen";
inline constexpr const char* kNoLastBackup = "onbekend";
// The backup folder label shows at most this many characters.
inline constexpr int kBackupFolderLabelWidth = 45;

struct OptionsForm {
    // Weergave
    int dateFormat = 0;  // index into kDateFormats
    bool splashScreen = false;
    bool gridLines = true;
    bool autoReport = false;
    int autoReportType = 0;  // 0 current month, 1 previous month

    // Controle
    bool verifyDate = true;
    bool verifyTank = true;
    bool verifyKm = false;
    std::string kmDepth;  // box text
    bool verifyFuelUse = false;
    std::string fuelTolerance;
    bool verifyOldData = false;
    std::string oldDataMonths;
    bool usesMiles = false;  // the odometer check reads "Milage"

    // Back-up
    bool autoBackup = false;
    int backupInterval = 1;  // index into kBackupIntervalEntries
    DateRecord nextBackup;   // four-digit year; day 0 while automatic backups are off
    std::string lastBackup;  // the last-backup label: a display date or "onbekend"
    std::string backupFolder;  // the folder the label shows (whole path)
    // The next-backup date the label showed when automatic backups were last
    // switched off in this window; day 0 when none.
    DateRecord rememberedNextBackup;

    // Overig
    int printDialog = 0;   // 0 "wel", 1 "niet"
    int changeDialog = 0;  // 0 "wel", 1 "niet"
    bool totals = true;
    bool fuelCostsBusiness = false;  // "&Zakelijk" (else "&Privé")
    bool autoCheckUpdate = true;
};

// How dates are shown while the window is open: the locale separator, the
// stored `DateFormat` and today.
struct OptionsDates {
    std::string separator;
    std::string pattern;
    DateRecord today;
};
OptionsDates CurrentOptionsDates();

// The form as the stored settings show it. Damaged or missing values show
// as their missing value; nothing is ever refused at this point.
OptionsForm LoadOptionsForm(const OptionsDates& dates);
OptionsForm LoadOptionsForm();

// `DatumCombo`: the entries (each pattern with the separator in place of
// "/") and `lblVoorbeeld`: today in the chosen format.
std::string DateFormatEntry(int index, std::string_view separator);
std::string DateFormatExample(int index, const OptionsDates& dates);

// The text of the odometer check box.
std::string KmVerifyCaption(bool usesMiles);

// Ticking and unticking the three checks with a box: on fills the box with
// the stored value when it is valid, else the default; off empties it.
void SetVerifyKm(OptionsForm& form, bool on);
void SetVerifyFuelUse(OptionsForm& form, bool on);
void SetVerifyOldData(OptionsForm& form, bool on);

// The arrows: the box's whole number one up or down within its range
// (search depth and old-data months 1 to 12, tolerance 1 to 50; text that
// is no number counts as 0).
std::string StepNumberBox(OptionsNumberBox box, std::string_view text, bool up);

// Automatic backups on or off, and a chosen interval: the next-backup label.
void SetAutoBackup(OptionsForm& form, bool on, const OptionsDates& dates);
void SetBackupInterval(OptionsForm& form, int interval, const OptionsDates& dates);

// The next-backup label: the date in the display format, or "geen".
std::string NextBackupLabel(const OptionsForm& form, const OptionsDates& dates);

// The folder the backup folder label shows for a stored `BackupFolder`: the
// program folder + "Backup" when empty.
std::string BackupFolderShown(std::string_view stored);

// The checks of OK, in their order. On a refusal `message` holds the text
// and `box` the box that gets the focus (on the tab "Controle"). A ticked
// box must hold a whole number within its range; a number above it is
// refused with its limits rather than stored as the highest value.
struct OptionsCheck {
    bool ok = true;
    OptionsNumberBox box = OptionsNumberBox::KmDepth;
    std::string message;
};
OptionsCheck CheckOptionsForm(const OptionsForm& form);

// OK: the checks (a refusal is shown and nothing is stored), then the
// backup folder (made when missing; a failure, or a folder that cannot be
// written to, is shown and OK goes on), then
// every setting of the window. True when the window may close.
struct OptionsSaveResult {
    bool closed = false;
    OptionsCheck check;  // the refusal when the checks failed
};
OptionsSaveResult ConfirmOptionsForm(const OptionsForm& form);

// Annuleren: only an empty `BackupFolder` gets its default.
void CancelOptionsForm();

// The messages (exact texts).
std::string KmDepthInvalidMessage();
std::string FuelToleranceInvalidMessage();
std::string OldDataMonthsInvalidMessage();
std::string NumberBoxOutOfRangeMessage(OptionsNumberBox box, std::string_view typed);
std::string BackupFolderNotMadeMessage(const std::string& folder);
std::string BackupFolderNotWritableMessage(const std::string& folder);
std::string OptionsNotStoredMessage();

}  // namespace odavo
