/*
 * Builds the Dutch messages of the entry-date checks and runs the checks. AssessEntryDate gives a
 * verdict from the typed text and an EntryDateSettings snapshot without showing anything, in a
 * fixed order: validity, then the closing date, then the future and old date. RunEntryDateChecks
 * wraps it, shows the refusal and asks the old-date question for new entries only.
 * CurrentEntryDateSettings fills the snapshot from the locale, the registry and the active
 * vehicle. The period helpers decide, after a new record is stored, whether the shown report hides
 * it.
 */
#include "entry/entry_date_check.h"

#include "foundation/messages.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "store/active_vehicle.h"

namespace odavo {
namespace {


}  // namespace

std::string InvalidEntryDateMessage(std::string_view typedText, std::string_view dateFormatSetting,
                                    DateFieldWording wording)
{
    // Reminder changes only the remedy line below; its field word stays "datum", as with Plain.
    std::string field = "datum";
    if (wording == DateFieldWording::BeginDate)
        field = "begindatum";
    else if (wording == DateFieldWording::EndDate)
        field = "einddatum";
    const char* remedy =
        wording == DateFieldWording::Reminder ? "-Voer de datum opnieuw in volgens " : "-Voer datum opnieuw in volgens ";
    return "De ingevoerde " + field + " kan niet worden gebruikt: " + std::string(typedText) + kCrLf + kCrLf +
           "Oplossing:" + kCrLf + remedy + std::string(dateFormatSetting) + ".";
}

std::string VehicleClosedMessage(std::string_view closeDateText, ClosingRemedy remedy)
{
    // SingleDate keeps this default line.
    const char* line = "-Voer een datum in die voor de afsluitingsdatum ligt.";
    if (remedy == ClosingRemedy::BeginDate)
        line = "-Voer een begin-datum in die voor de afsluitingsdatum ligt.";
    else if (remedy == ClosingRemedy::EndDate)
        line = "-Voer een eind-datum in die voor de afsluitingsdatum ligt.";
    return "De ingevoerde gegevens kunnen niet worden opgeslagen omdat het voertuig is afgesloten per " +
           std::string(closeDateText) + "." + kCrLf + kCrLf + "Oplossing:" + kCrLf + line;
}

std::string FutureDateMessage(EntryWindowKind window)
{
    std::string heading = "Oplossing:";
    std::string last;
    // Only Fuel gets the plural heading. Other shares the maintenance wording, although
    // AssessEntryDate never asks for this message with Other.
    switch (window) {
    case EntryWindowKind::Fuel:
        heading = "Oplossingen:";
        last = "-Schakel de (standaard) datumcontrole uit in de Odavo instellingen.";
        break;
    case EntryWindowKind::Trip:
        last = "-Schakel de (standaard) datumverificatie uit in de  Odavo instellingen.";
        break;
    case EntryWindowKind::MaintenanceOrOther:
    case EntryWindowKind::Other:
        last = "-Schakel de (standaard) datumverificatie uit in de Odavo instellingen.";
        break;
    }
    return std::string("De ingevoerde gegevens kunnen niet worden opgeslagen omdat de datum in de toekomst ligt.") +
           kCrLf + kCrLf + heading + kCrLf + "-Voer een eerdere datum in. " + kCrLf + last;
}

std::string OldDateQuestion()
{
    return std::string("U voert gegevens in met een invoerdatum waarvan u eerder een begrenzing aangaf. "
                       "Wilt u deze gegevens toch opslaan? ") +
           kCrLf + kCrLf + "Opties:" + kCrLf + "-Kies Ja. De gegevens worden toch opgeslagen." + kCrLf +
           "-Kies Nee. Wijzig vervolgens de datum." + kCrLf +
           "-Kies Nee. Schakel vervolgens de (geavanceerde) datumcontrole uit in de Odavo Opties.";
}

std::string PeriodOrderMessage()
{
    return std::string("De ingevoerde datums kunnen niet worden gebruikt omdat ze gelijk zijn, of de eind-datum "
                       "voor de begin-datum ligt.") +
           kCrLf + kCrLf + "Oplossing: " + kCrLf + "-Wijzig de begin-datum" + kCrLf + "-Wijzig de eind-datum";
}

std::string OutsideShownPeriodNotice(bool periodCostsWording)
{
    return std::string("De gegevens die u nu hebt ingevoerd vallen buiten het bereik van de op dit moment "
                       "weergegeven periode. De nieuwe gegevens zijn daarom niet zichtbaar, ") +
           (periodCostsWording ? "totdat u de rapport periode aanpast." : "totdat u de periode aanpast.");
}

std::string ClosingDateText(const DateRecord& closeDate, std::string_view separator, std::string_view pattern)
{
    // The two flags go straight to DateRecordToString. Per the header, the result shows day and
    // month padded with a blank, in the order of the date-format setting.
    return DateRecordToString(closeDate.day, closeDate.month, closeDate.year, separator, true, false, pattern);
}

EntryDateSettings CurrentEntryDateSettings()
{
    EntryDateSettings s;
    s.separator = LocaleDateSeparator();
    s.dateFormat = CurrentDateFormat();
    s.closeDate = ActiveVehicle().closeDate;
    s.today = TodayRecord();
    s.verifyDate = VerifyDateOn(GetRegistryOdavoSetting("VerifyDate"));
    s.oldDataLimit = VerifyOldDataLimit(GetRegistryOdavoSetting("VerifyOldData"));
    return s;
}

EntryDateAssessment AssessEntryDate(std::string_view dateText, const EntryDateSettings& settings,
                                    EntryWindowKind window, bool withClosingCheck, DateFieldWording wording,
                                    ClosingRemedy remedy)
{
    EntryDateAssessment a;
    std::optional<DateRecord> parsed;
    // Only text that passes IsValidDateText is parsed. Otherwise parsed stays empty and the text
    // counts as invalid, with the typed text quoted in the message.
    if (IsValidDateText(dateText, settings.separator, settings.dateFormat))
        parsed = ParseDateText(dateText, settings.separator, false, settings.dateFormat);
    if (!parsed) {
        a.verdict = EntryDateVerdict::Invalid;
        a.message = InvalidEntryDateMessage(dateText, settings.dateFormat, wording);
        return a;
    }
    a.date = *parsed;
    // Day 0 marks an open vehicle. Only dates strictly after the closing date are refused, so a
    // record on the closing day itself is accepted.
    if (withClosingCheck && settings.closeDate.day != 0 && CompareDates(a.date, settings.closeDate) > 0) {
        a.verdict = EntryDateVerdict::AfterClosing;
        a.message = VehicleClosedMessage(ClosingDateText(settings.closeDate, settings.separator, settings.dateFormat),
                                         remedy);
        return a;
    }
    // Windows of kind Other skip the future-date and old-date checks, so oldDate stays false for
    // them.
    if (window != EntryWindowKind::Other) {
        int answer = CheckEntryDate(a.date, settings.today, settings.verifyDate, settings.oldDataLimit);
        if (answer == kDateInFuture) {
            a.verdict = EntryDateVerdict::InFuture;
            a.message = FutureDateMessage(window);
            return a;
        }
        // A too-old date is not refused here: the verdict stays Accepted with oldDate set, and the
        // caller decides whether to ask.
        a.oldDate = answer == kDateTooOld;
    }
    a.verdict = EntryDateVerdict::Accepted;
    return a;
}

std::string EntryDateTextOrToday(const std::string& dateText, const EntryDateSettings& settings)
{
    // A blank field or the untouched empty mask becomes today's display text. Anything else, even
    // an invalid date, is returned unchanged for the checks to refuse.
    if (TrimmedView(dateText).empty() || dateText == EmptyDateText(settings.separator))
        return DateRecordToDisplayText(settings.today, settings.separator, settings.dateFormat);
    return dateText;
}

EntryDateCheckResult RunEntryDateChecks(std::string_view dateText, const EntryDateSettings& settings,
                                        EntryWindowKind window, bool modifying, bool withClosingCheck,
                                        DateFieldWording wording, ClosingRemedy remedy)
{
    EntryDateAssessment a = AssessEntryDate(dateText, settings, window, withClosingCheck, wording, remedy);
    EntryDateCheckResult result;
    result.verdict = a.verdict;
    result.date = a.date;
    if (a.verdict != EntryDateVerdict::Accepted) {
        result.message = a.message;
        // The refusal is shown here, so callers only move the focus and, on AfterClosing, empty
        // the field.
        ShowMessage(a.message, kButtonsOk, kIconInformation);
        return result;
    }
    // Changes of existing records are never asked about an old date. The question text stays in
    // message even when the answer is Ja and the verdict remains Accepted.
    if (a.oldDate && !modifying) {
        result.message = OldDateQuestion();
        if (AskKeepingInput(result.message, kButtonsYesNo, kIconQuestion) != kAnswerYes)
            result.verdict = EntryDateVerdict::TooOldRefused;
    }
    return result;
}

bool IsOutsideShownPeriod(const DateRecord& date, std::string_view firstStorageText, std::string_view lastStorageText)
{
    DateRecord first = StorageTextToDateRecord(firstStorageText);
    DateRecord last = StorageTextToDateRecord(lastStorageText);
    // Both bounds are inclusive: with a period of 1 January to 31 March, a record on 31 March is
    // inside and one on 1 April is outside.
    return CompareDates(date, first) < 0 || CompareDates(date, last) > 0;
}

bool IsOutsideShownPeriod(const DateRecord& from, const DateRecord& to, const ShownReportPeriod& period)
{
    DateRecord first = StorageTextToDateRecord(period.firstStorageText);
    DateRecord last = StorageTextToDateRecord(period.lastStorageText);
    // A period record counts as inside when it overlaps the period at all. For example, 15
    // December to 15 January overlaps a period starting 1 January, because its end is not before
    // the first day.
    return CompareDates(to, first) < 0 || CompareDates(from, last) > 0;
}

bool TellWhenOutsideShownPeriod(const DateRecord& from, const DateRecord& to, const ShownReportPeriod& period,
                                bool periodCostsWording)
{
    // When no report is shown (either storage text empty), nothing is compared or shown and the
    // result is false.
    if (!period.shown() || !IsOutsideShownPeriod(from, to, period))
        return false;
    ShowMessage(OutsideShownPeriodNotice(periodCostsWording), kButtonsOk, kIconInformation);
    return true;
}

void RecordEntryMode::changeOf(const std::filesystem::path& recordFile, const RecordIdentity& record)
{
    // originalDateText is left as it was; the loading code sets it after this call.
    modify = true;
    file = recordFile;
    recordIndex = record.number;
    loadedBytes = record.bytes;
}

}  // namespace odavo
