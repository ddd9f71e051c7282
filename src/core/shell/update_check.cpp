/*
 * Decides at start-up whether the check for a newer revision is due, and reads the revision from
 * the fetched update file. BeginUpdateCheck runs first. On Due the program fetches
 * UpdateFileAddress and hands the bytes to IsNewerRevision. FinishUpdateCheck then writes today
 * into the same LastUpdateCheck value that BeginUpdateCheck compares against.
 */
#include "shell/update_check.h"

#include "foundation/dates.h"
#include "foundation/log.h"
#include "foundation/machine_settings.h"
#include "foundation/version.h"
#include "shell/web_site.h"

namespace odavo {

namespace {

constexpr const char* kLastUpdateCheck = "LastUpdateCheck";
constexpr int kDaysBetweenChecks = 28;

void RecordToday()
{
    WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, kLastUpdateCheck, TodayStorageText(),
                      kMachineText);
}

}  // namespace

UpdateCheckStart BeginUpdateCheck()
{
    const std::optional<std::int32_t> autoCheck =
        ReadMachineNumber(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate");
    // A nonzero AutoCheckUpdate turns the check off; zero or an absent value leaves it on.
    if ((autoCheck && *autoCheck != 0) || MakerWebAddress().empty())
        return UpdateCheckStart::Off;

    const std::string last = ReadMachineText(MachineRoot::LocalMachine, kMachineSettingsKey, kLastUpdateCheck);
    if (last.empty()) {
        RecordToday();
        return UpdateCheckStart::FirstSeen;
    }
    const DateRecord lastDate = StorageTextToDateRecord(last);
    // A stored text that gives day 0 or a month outside 1 to 12 counts as long ago, so the check
    // runs; the year is not checked.
    if (lastDate.day < 1 || lastDate.month < 1 || lastDate.month > 12)
        return UpdateCheckStart::Due;
    DateRecord today = TodayRecord();
    // Only today's year goes through ExpandYear before the day numbers are taken; the stored date
    // is used as parsed.
    today.year = ExpandYear(today.year);
    // Example: a last check 28 days ago gives NotDue, 29 days ago gives Due.
    if (DayNumber(today) - DayNumber(lastDate) <= kDaysBetweenChecks)
        return UpdateCheckStart::NotDue;
    return UpdateCheckStart::Due;
}

std::optional<int> RevisionFromUpdateFile(std::string_view firstBytes)
{
    if (firstBytes.size() < 3)
        return std::nullopt;
    int revision = 0;
    // Example: "378" followed by anything gives 378; "37" or "<ht" give nullopt.
    for (const char c : firstBytes.substr(0, 3)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        revision = revision * 10 + (c - '0');
    }
    return revision;
}

bool IsNewerRevision(std::string_view firstBytes)
{
    const std::optional<int> revision = RevisionFromUpdateFile(firstBytes);
    // An unreadable file counts as not newer, and so does an equal revision.
    return revision && kVersionRevision < *revision;
}

void FinishUpdateCheck()
{
    RecordToday();
    WriteLogEntry(kLogInformation, 0, "Controle voor nieuwere versie uitgevoerd.");
}

std::string NewerVersionQuestion()
{
    return std::string("Er is een nieuwere versie van ") + kProductTitle +
           " beschikbaar.\r\n\r\nU kunt de laatste versie ophalen via\r\n"
           "Help > Odavo op internet > Update informatie.\r\n\r\n"
           "Wilt u nu naar de betreffende pagina op de website gaan?";
}

std::string UpdateFileAddress()
{
    return WebPageAddress(kUpdateFilePath);
}

}  // namespace odavo
