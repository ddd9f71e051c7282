/*
 * Turns the stored settings into an OptionsForm, keeps it consistent while controls change, checks
 * it on OK and writes it back. LoadOptionsForm reads each setting, giving a missing one its
 * default. The Set functions keep a box's text, the next-backup date and the remembered date in
 * step with the ticks. ConfirmOptionsForm runs CheckOptionsForm first, then prepares the backup
 * folder, then stores every value in one SaveOdavoValues call, and only after that the
 * machine-wide update flag. The three number boxes share one rule table indexed by
 * OptionsNumberBox, which supplies their defaults, arrow limits and out-of-range messages.
 */
#include "options/options_form.h"

#include "foundation/log.h"
#include "foundation/machine_settings.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/program_settings.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "options/next_backup.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace odavo {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCheckHint = "-Controleer of er geen vreemde tekens in staan (alleen getallen zijn toegestaan).";
constexpr const char* kAutoCheckUpdateName = "AutoCheckUpdate";

// Per box: its stored key, the default a ticked box shows when the stored
// value is not valid, and the range of values it takes (the arrows stay
// inside it; OK refuses a number outside it), with the words that name the
// value and its unit in the out-of-range message.
struct NumberBoxRule {
    const char* key;
    // The leading blank does not stop OK from accepting the value, because boxNumber trims the
    // text.
    const char* fallback;
    // The arrows keep to both limits. OK checks only `high`, because boxNumber already refuses
    // anything below 1.
    long long low;
    long long high;
    // Returns the stored value. Zero or less means the check is off or the stored value is
    // unusable, and setBox then shows `fallback`.
    int (*storedValue)();
    const char* valueName;
    const char* unit;
};

const NumberBoxRule& ruleOf(OptionsNumberBox box)
{
    // The rows follow the order of OptionsNumberBox, because the enum value is the index.
    static const NumberBoxRule kRules[] = {
        {"VerifyKm", " 2", 1, 12, &VerifyKmSetting, "zoekdiepte voor de kilometercontrole", "maanden"},
        {"VerifyFuelUse", " 20", 1, 50, &VerifyFuelUseSetting, "verbruiks-tolerantie", "procent"},
        {"VerifyOldData", " 2", 1, 12, &VerifyOldDataSetting, "tolerantie voor te oude gegevens", "maanden"},
    };
    return kRules[static_cast<int>(box)];
}

std::string optionsDisplayDate(const DateRecord& date, const OptionsDates& dates)
{
    // The display format has a two-digit year.
    const DateRecord shown{date.day, date.month, ShortYear(date.year)};
    return DateRecordToDisplayText(shown, dates.separator, dates.pattern);
}

DateRecord nextBackupFor(const OptionsForm& form, const OptionsDates& dates)
{
    // Uses the interval currently chosen in the form, not the stored one, together with the stored
    // last backup.
    return NextBackupDate(kBackupIntervalEntries[static_cast<std::size_t>(form.backupInterval)],
                          GetRegistryOdavoSetting("LastBackup"), dates.today);
}

// A box's text as OK reads it: a whole number of at least 1 (blanks around
// it allowed); anything else is refused.
std::optional<long long> boxNumber(std::string_view text)
{
    const std::string_view t = TrimmedView(text);
    // Only digits are allowed, so "-3", "+5" and "1.5" are refused before any parsing. " 12 "
    // trims to "12" and is accepted; "0" parses but is refused by the check for 1 or more.
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::optional<long long> n = SettingWholeNumber(t);
    if (!n || *n < 1)
        return std::nullopt;
    return n;
}

std::string boxStored(bool on, std::string_view text)
{
    // Dereferences boxNumber, so it is used only after CheckOptionsForm has passed. A ticked box
    // is stored as its parsed number, an unticked one as "0".
    return on ? std::to_string(*boxNumber(text)) : "0";
}

// The check of OK for one ticked box: a whole number within its range.
std::optional<OptionsCheck> refusedBox(bool on, std::string_view text, OptionsNumberBox box,
                                       std::string (*invalidMessage)())
{
    // An unticked box is not checked, so its text does not matter.
    if (!on)
        return std::nullopt;
    const std::optional<long long> number = boxNumber(text);
    if (!number)
        return OptionsCheck{false, box, invalidMessage()};
    // For example, a tolerance of "60" is above 50 and gets the message with "verbruiks-tolerantie
    // (60)" and "1 tot en met 50 procent".
    if (*number > ruleOf(box).high)
        return OptionsCheck{false, box, NumberBoxOutOfRangeMessage(box, text)};
    return std::nullopt;
}

void setBox(bool& on, std::string& text, bool newOn, OptionsNumberBox box)
{
    on = newOn;
    // Unticking empties the box. Ticking refills it from storage, not from what was typed before.
    if (!newOn) {
        text.clear();
        return;
    }
    const NumberBoxRule& rule = ruleOf(box);
    const int stored = rule.storedValue();
    text = stored > 0 ? std::to_string(stored) : rule.fallback;
}

}  // namespace

OptionsDates CurrentOptionsDates()
{
    return OptionsDates{LocaleDateSeparator(), CurrentDateFormat(), TodayRecord()};
}

OptionsForm LoadOptionsForm(const OptionsDates& dates)
{
    OptionsForm f;
    const auto get = [](const char* key) { return GetRegistryOdavoSetting(key); };

    const std::string format = get("DateFormat");
    // A stored format that matches none of the six leaves index 0.
    for (int i = 0; i < 6; ++i)
        if (format == kDateFormats[i])
            f.dateFormat = i;
    f.splashScreen = get("SplashScreen") == "yes";
    // "!= no" makes a missing value read as on; "== yes" makes it read as off.
    f.gridLines = get("ListViewGridLines") != "no";
    f.autoReport = get("AutoReport") == "yes";
    f.autoReportType = get("AutoReportType") == "prevmonth" ? 1 : 0;

    f.verifyDate = get("VerifyDate") != "no";
    f.verifyTank = get("VerifyMaxFuelQuantity") != "no";
    // The miles caption is used only while a vehicle is active.
    f.usesMiles = IsVehicleActive() && UsesMiles();
    // A stored value of 0 or less leaves the check unticked and its box empty.
    if (const int km = VerifyKmSetting(); km > 0) {
        f.verifyKm = true;
        f.kmDepth = std::to_string(km);
    }
    if (const int tolerance = VerifyFuelUseSetting(); tolerance > 0) {
        f.verifyFuelUse = true;
        f.fuelTolerance = std::to_string(tolerance);
    }
    if (const int months = VerifyOldDataSetting(); months > 0) {
        f.verifyOldData = true;
        f.oldDataMonths = std::to_string(months);
    }

    f.autoBackup = get("AutoBackup") == "yes";
    const std::string interval(TrimmedView(get("BackupInterval")));
    // "dag" gives 0, "week" or an empty value gives 1, and any other text gives 2 ("maand").
    f.backupInterval = interval == "dag" ? 0 : (interval == "week" || interval.empty()) ? 1 : 2;
    const std::optional<DateRecord> last = StoredBackupDate(get("LastBackup"));
    f.lastBackup = last ? optionsDisplayDate(*last, dates) : kNoLastBackup;
    if (f.autoBackup) {
        const std::optional<DateRecord> next = StoredBackupDate(get("NextBackup"));
        // A valid stored NextBackup is preferred; otherwise the date is computed from the last
        // backup.
        f.nextBackup = next ? *next : nextBackupFor(f, dates);
    }
    f.backupFolder = BackupFolderShown(get("BackupFolder"));

    f.printDialog = get("PrintDialog") == "no" ? 1 : 0;
    f.changeDialog = get("NoAutoModifyMsg") == "yes" ? 1 : 0;
    f.totals = get("ReportTotalTrailer") != "no";
    f.fuelCostsBusiness = TrimmedView(get("InterpretFuelCostsAs")) == "Business";
    const std::optional<std::int32_t> autoCheck =
        ReadMachineNumber(MachineRoot::LocalMachine, kMachineSettingsKey, kAutoCheckUpdateName);
    // The stored flag is inverted: a missing number or 0 means the check is on, matching the "0"
    // written for on when saving.
    f.autoCheckUpdate = !autoCheck || *autoCheck == 0;
    return f;
}

OptionsForm LoadOptionsForm()
{
    return LoadOptionsForm(CurrentOptionsDates());
}

std::string DateFormatEntry(int index, std::string_view separator)
{
    // An index outside 0..5 gives an empty entry.
    if (index < 0 || index > 5)
        return {};
    std::string entry = kDateFormats[index];
    std::string out;
    for (char c : entry) {
        if (c == '/')
            out += separator;
        else
            out += c;
    }
    return out;
}

std::string DateFormatExample(int index, const OptionsDates& dates)
{
    // Unlike DateFormatEntry, an index out of range falls back to the first format.
    if (index < 0 || index > 5)
        index = 0;
    return DateRecordToDisplayText(dates.today, dates.separator, kDateFormats[index]);
}

std::string KmVerifyCaption(bool usesMiles)
{
    return usesMiles ? "&Milage" : "&Kilometerstand";
}

void SetVerifyKm(OptionsForm& form, bool on)
{
    setBox(form.verifyKm, form.kmDepth, on, OptionsNumberBox::KmDepth);
}

void SetVerifyFuelUse(OptionsForm& form, bool on)
{
    setBox(form.verifyFuelUse, form.fuelTolerance, on, OptionsNumberBox::FuelTolerance);
}

void SetVerifyOldData(OptionsForm& form, bool on)
{
    setBox(form.verifyOldData, form.oldDataMonths, on, OptionsNumberBox::OldDataMonths);
}

std::string StepNumberBox(OptionsNumberBox box, std::string_view text, bool up)
{
    const NumberBoxRule& rule = ruleOf(box);
    // Text that is no number counts as 0. For KmDepth, "abc" stepped up gives "1", "15" stepped up
    // stays "15", "15" stepped down gives "14", and "0" stepped down stays "0".
    long long value = SettingWholeNumber(text).value_or(0);
    if (up && value < rule.high)
        ++value;
    else if (!up && value > rule.low)
        --value;
    return std::to_string(value);
}

void SetAutoBackup(OptionsForm& form, bool on, const OptionsDates& dates)
{
    // Repeating the current state does nothing, so the remembered date is not overwritten by the
    // empty one.
    if (on == form.autoBackup)
        return;
    form.autoBackup = on;
    if (on) {
        // Switching back on restores the date shown before switching off. The date is recomputed
        // only when none was remembered (day 0).
        form.nextBackup = form.rememberedNextBackup.day != 0 ? form.rememberedNextBackup : nextBackupFor(form, dates);
    } else {
        form.rememberedNextBackup = form.nextBackup;
        form.nextBackup = DateRecord{};
    }
}

void SetBackupInterval(OptionsForm& form, int interval, const OptionsDates& dates)
{
    // The interval is clamped so it stays a valid index into kBackupIntervalEntries. While
    // automatic backups are off, the date stays at day 0.
    form.backupInterval = std::clamp(interval, 0, 2);
    if (form.autoBackup)
        form.nextBackup = nextBackupFor(form, dates);
}

std::string NextBackupLabel(const OptionsForm& form, const OptionsDates& dates)
{
    if (!form.autoBackup || form.nextBackup.day == 0)
        return kNoNextBackup;
    return optionsDisplayDate(form.nextBackup, dates);
}

std::string BackupFolderShown(std::string_view stored)
{
    if (!stored.empty())
        return std::string(stored);
    return (ProgramFolder() / "Backup").string();
}

OptionsCheck CheckOptionsForm(const OptionsForm& form)
{
    // Checks KmDepth, then FuelTolerance, then OldDataMonths, and returns the first refusal.
    for (const std::optional<OptionsCheck>& refused :
         {refusedBox(form.verifyKm, form.kmDepth, OptionsNumberBox::KmDepth, &KmDepthInvalidMessage),
          refusedBox(form.verifyFuelUse, form.fuelTolerance, OptionsNumberBox::FuelTolerance,
                     &FuelToleranceInvalidMessage),
          refusedBox(form.verifyOldData, form.oldDataMonths, OptionsNumberBox::OldDataMonths,
                     &OldDataMonthsInvalidMessage)})
        if (refused)
            return *refused;
    return {};
}

OptionsSaveResult ConfirmOptionsForm(const OptionsForm& form)
{
    OptionsSaveResult result;
    result.check = CheckOptionsForm(form);
    // `closed` stays false, so the window remains open on a refusal.
    if (!result.check.ok) {
        ShowMessage(result.check.message, kButtonsOk, kIconInformation);
        return result;
    }

    // The folder is kept exactly as chosen: on a file system that tells
    // letter case apart another spelling is another folder.
    std::string folder = GetRegistryOdavoSetting("BackupFolder");
    if (folder.empty()) {
        // An empty stored folder is saved as the default path, without being made or checked.
        folder = BackupFolderShown(folder);
    } else {
        std::error_code ec;
        // A missing folder is created. If creation fails, a warning is logged and shown, but OK
        // goes on and the path is still stored.
        if (!fs::is_directory(folder, ec)) {
            fs::create_directories(folder, ec);
            if (!fs::is_directory(folder, ec)) {
                WriteLogEntry(kLogWarning, ec.value(), "OPT_ Back-up map niet aangemaakt: " + folder);
                ShowMessage(BackupFolderNotMadeMessage(folder), kButtonsOk, kIconInformation);
            }
        } else if (::access(folder.c_str(), W_OK) != 0) {
            // Told now rather than by the first backup that fails.
            WriteLogEntry(kLogWarning, errno, "OPT_ Back-up map niet beschrijfbaar: " + folder);
            ShowMessage(BackupFolderNotWritableMessage(folder), kButtonsOk, kIconInformation);
        }
    }

    // An empty NextBackup is stored when automatic backups are off or no date is set.
    const std::string nextBackup =
        form.autoBackup && form.nextBackup.day != 0 ? DateRecordToStorageText(form.nextBackup) : std::string();

    const auto s = [](const char* key, std::string value) { return OdavoValue{kSettingsSection, key, std::move(value)}; };
    std::vector<OdavoValue> values = {
        s("SplashScreen", YesNo(form.splashScreen)),
        s("ListViewGridLines", YesNo(form.gridLines)),
        s("AutoReport", YesNo(form.autoReport)),
    };
    // AutoReportType is among the written values only while the automatic report is on.
    if (form.autoReport)
        values.push_back(s("AutoReportType", form.autoReportType == 1 ? "prevmonth" : "currmonth"));
    values.insert(values.end(), {
        s("VerifyFuelUse", boxStored(form.verifyFuelUse, form.fuelTolerance)),
        s("VerifyKm", boxStored(form.verifyKm, form.kmDepth)),
        s("VerifyMaxFuelQuantity", YesNo(form.verifyTank)),
        s("VerifyDate", YesNo(form.verifyDate)),
        s("VerifyOldData", boxStored(form.verifyOldData, form.oldDataMonths)),
        s("AutoBackup", YesNo(form.autoBackup)),
        s("BackupInterval", kBackupIntervalEntries[static_cast<std::size_t>(std::clamp(form.backupInterval, 0, 2))]),
        s("BackupFolder", folder),
        s("NextBackup", nextBackup),
        s("PrintDialog", form.printDialog == 1 ? "no" : "yes"),
        s("NoAutoModifyMsg", form.changeDialog == 1 ? "yes" : "no"),
        s("ReportTotalTrailer", YesNo(form.totals)),
        s("InterpretFuelCostsAs", form.fuelCostsBusiness ? "Business" : "Prive"),
        s("DateFormat", kDateFormats[std::clamp(form.dateFormat, 0, 5)]),
    });
    // When the settings file cannot be written, the machine flag is not written either and the
    // window stays open.
    if (!SaveOdavoValues(values)) {
        ShowMessage(OptionsNotStoredMessage(), kButtonsOk, kIconInformation);
        return result;
    }
    // Inverted on writing, as LoadOptionsForm reads it: "0" when update checks are on.
    if (!WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, kAutoCheckUpdateName,
                           form.autoCheckUpdate ? "0" : "1", kMachineNumber)) {
        WriteLogEntry(kLogWarning, 0, "OPT_ AutoCheckUpdate niet opgeslagen.");
        ShowMessage(OptionsNotStoredMessage(), kButtonsOk, kIconInformation);
        return result;
    }
    // The window may close only after both stores have succeeded.
    result.closed = true;
    return result;
}

void CancelOptionsForm()
{
    // Cancelling stores nothing except a default for an empty BackupFolder, so the folder setting
    // is never left empty.
    if (GetRegistryOdavoSetting("BackupFolder").empty())
        SaveRegistryOdavoSetting("BackupFolder", BackupFolderShown(""));
}

std::string KmDepthInvalidMessage()
{
    // Messages use "\r\n" line breaks and share the hint about foreign characters.
    return std::string("De ingevoerde diepte voor kilometer controle is ongeldig.\r\n\r\nOplossing:\r\n") + kCheckHint +
           "\r\n-Controleer of de diepte tussen (inclusief) 1 en 12 ligt.";
}

std::string FuelToleranceInvalidMessage()
{
    return std::string("De ingevoerde verbruiks-tolerantie is ongeldig.\r\n\r\nOplossing:\r\n") + kCheckHint;
}

std::string OldDataMonthsInvalidMessage()
{
    return std::string("De ingevoerde waarde voor de controle op te oude gegevens is ongeldig.\r\n\r\nOplossing:\r\n") +
           kCheckHint + "\r\n-Controleer of de waarde tussen (inclusief) 1 en 12 ligt.";
}

std::string NumberBoxOutOfRangeMessage(OptionsNumberBox box, std::string_view typed)
{
    const NumberBoxRule& rule = ruleOf(box);
    // The typed text is shown trimmed, between parentheses, followed by the rule's limits and
    // unit.
    return "De ingevoerde " + std::string(rule.valueName) + " (" + std::string(TrimmedView(typed)) +
           ") ligt buiten de grenzen.\r\n\r\nOplossing:\r\n-Vul een getal in van " +
           std::to_string(rule.low) + " tot en met " + std::to_string(rule.high) + " " + rule.unit + ".";
}

std::string BackupFolderNotMadeMessage(const std::string& folder)
{
    return "Odavo kon de back-up map: \r\n" + folder +
           "\r\nniet aanmaken. U wordt aangeraden dit zelf met uw bestandsbeheer te doen. ";
}

std::string BackupFolderNotWritableMessage(const std::string& folder)
{
    return "Odavo kan niet schrijven in de back-up map: \r\n" + folder +
           "\r\n\r\nOplossing:\r\n-Kies een andere map via Bladeren.";
}

std::string OptionsNotStoredMessage()
{
    return "De instellingen konden niet worden opgeslagen.\r\n\r\nOplossing:\r\n"
           "-Controleer of de map met de instellingen van Odavo beschrijfbaar is.";
}

}  // namespace odavo
