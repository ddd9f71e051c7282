/*
 * Works out which months a vehicle's graph covers, and the texts around that span. ScanGraphFiles
 * reads the vehicle folder for the earliest and latest months of record files with an "ov?"
 * extension, and for the years of all record files. ComputeGraphDomain combines the chosen domain
 * kind, today, the vehicle's closing date and that scan into a begin and end widened to whole
 * months. It also returns notices, which ShowDomainNotices shows afterwards. MakeIntervals splits
 * a domain into weeks or months, and GraphCaption and GraphFileSubject name it. Years pass through
 * ExpandYear before they are compared, counted or shown.
 */
#include "graphs/graph_domain.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "graphs/graph_file_name.h"

#include "foundation/messages.h"
#include "foundation/text.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

namespace odavo {

namespace {

// Returns a copy, so the caller's date keeps its stored year.
DateRecord fourDigit(DateRecord date)
{
    date.year = ExpandYear(date.year);
    return date;
}

// A day past the month's end (31 April after stepping back from 31 May)
// becomes its last day.
void clampDay(DateRecord& date)
{
    // Example: 31-04 becomes 30-04, because DaysInMonth caps the day.
    date.day = DateField(std::min<int>(date.day, DaysInMonth(date.month, date.year)));
}

// A begin in February keeps at most day 28, leap year or not.
void clampBeginDay(DateRecord& date)
{
    // Example: 31-02 first becomes the month's last day, then 28, so a yearly begin lands on the
    // same day each year.
    clampDay(date);
    if (date.month == 2 && date.day > 28)
        date.day = 28;
}

void previousDay(DateRecord& date)
{
    // Day 1 steps back to the last day of the previous month, as PreviousMonth and DaysInMonth
    // give it.
    if (date.day > 1) {
        --date.day;
        return;
    }
    PreviousMonth(date);
    date.day = DateField(DaysInMonth(date.month, date.year));
}

bool closedBefore(const GraphVehicle& vehicle, const DateRecord& end)
{
    // A closing day of 0 means the vehicle is not closed; only a close strictly before `end`
    // counts.
    return vehicle.closeDate.day != 0 && CompareDates(vehicle.closeDate, end) < 0;
}

GraphDomain wholeMonths(DateRecord begin, DateRecord end, DomainChoice choice)
{
    // Day 1 of the begin month to the last day of the end month.
    begin.day = 1;
    end.day = DateField(DaysInMonth(end.month, end.year));
    return GraphDomain{begin, end, choice};
}

DomainResult yearDomain(DateRecord today, const GraphVehicle& vehicle)
{
    DomainResult result;
    DateRecord end = fourDigit(today);
    // Without the current month, the year ends in the previous month, with its day clamped.
    if (!vehicle.currentMonthInGraph) {
        PreviousMonth(end);
        clampDay(end);
    }
    // The begin is the month after end's month, one year earlier; December wraps to January of the
    // same year. Example: end 15-06-2025 gives begin 15-07-2024, widened to 01-07-2024 to
    // 30-06-2025, twelve months.
    DateRecord begin = end.month == 12 ? DateRecord{end.day, 1, end.year}
                                       : DateRecord{end.day, DateField(end.month + 1), DateField(end.year - 1)};
    clampBeginDay(begin);
    // When the close date leaves the begin not before the end, the year is taken back from the
    // close date instead. Example: close 10-03-2023 gives 01-03-2022 to 31-03-2023. In that case
    // the closing notice goes out.
    if (closedBefore(vehicle, end)) {
        end = vehicle.closeDate;
        if (CompareDates(begin, end) >= 0) {
            result.notices.push_back({ClosingDateNoticeText(), "Odavo Lite"});
            begin = end;
            begin.year = DateField(begin.year - 1);
            clampBeginDay(begin);
        }
    }
    result.domain = wholeMonths(begin, end, DomainChoice::Year);
    return result;
}

bool isRecordFileExtension(std::string_view extension)
{
    const std::string lower = AsciiLowerCase(extension);
    // Matches the four record-file extensions in any letter case.
    return lower == "ovf" || lower == "ovo" || lower == "ove" || lower == "kmr";
}

}  // namespace

GraphFileMonths ScanGraphFiles(const std::filesystem::path& vehicleFolder)
{
    GraphFileMonths found;
    std::set<int> years;
    std::error_code ec;
    for (const FolderEntry& entry : ListFolder(vehicleFolder, ec)) {
        // Folders never count, whatever their names.
        if (IsFolderEntry(vehicleFolder, entry))
            continue;
        const std::string& name = entry.name;
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos)
            continue;
        const std::string_view extension = std::string_view(name).substr(dot + 1);
        const std::optional<FileMonth> month = MonthOfRecordFileName(name);
        if (!month)
            continue;
        // Any three-letter extension starting "ov" in any case moves the earliest and latest
        // months. The years take only the four extensions isRecordFileExtension accepts.
        if (extension.size() == 3 && AsciiLowerCase(extension.substr(0, 2)) == "ov") {
            if (!found.earliest || month->serial() < found.earliest->serial())
                found.earliest = month;
            if (!found.latest || month->serial() > found.latest->serial())
                found.latest = month;
        }
        if (isRecordFileExtension(extension))
            years.insert(month->year);
    }
    // The set leaves the years ascending and without duplicates.
    found.years.assign(years.begin(), years.end());
    return found;
}

GraphYearList MakeGraphYearList(const std::vector<int>& fileYears, int currentYear)
{
    GraphYearList list;
    list.years = fileYears;
    // Without file years the list holds only the current year.
    if (list.years.empty())
        list.years.push_back(currentYear);
    // The current year is chosen when listed, else the last entry (the latest year when the list
    // comes from ScanGraphFiles).
    list.selected = std::find(list.years.begin(), list.years.end(), currentYear) != list.years.end()
                        ? currentYear
                        : list.years.back();
    return list;
}

std::string ClosingDateNoticeText()
{
    return "De huidige datum ligt te ver na de afsluitdatum van het voertuig om "
           "een grafiek van te tekenen. Het laatste jaar voor de afsluitdatum"
           "wordt gebruikt.";
}

std::string HistoryFallbackNoticeText()
{
    return "Er zijn onvoldoende gegevens gevonden voor het historie domein. "
           "De standaard periode voor de grafiek wordt gebruikt.";
}

DomainResult ComputeGraphDomain(DomainChoice choice, int calendarYear, DateRecord today,
                                const GraphVehicle& vehicle, const GraphFileMonths& files)
{
    // A calendar year runs from 1 January to 31 December, and ends earlier when the vehicle closed
    // within it.
    if (choice == DomainChoice::CalendarYear) {
        DateRecord begin{1, 1, DateField(calendarYear)};
        DateRecord end{31, 12, DateField(calendarYear)};
        if (closedBefore(vehicle, end))
            end = vehicle.closeDate;
        return DomainResult{wholeMonths(begin, end, choice), {}};
    }
    if (choice == DomainChoice::History) {
        // History needs at least two different months; otherwise it falls back to the year domain,
        // with the history notice (empty title) placed first.
        if (!files.earliest || !files.latest || files.earliest->serial() == files.latest->serial()) {
            DomainResult result = yearDomain(today, vehicle);
            result.notices.insert(result.notices.begin(), DomainNotice{HistoryFallbackNoticeText(), ""});
            return result;
        }
        DateRecord begin{1, DateField(files.earliest->month), DateField(files.earliest->year)};
        // The end is the last day of the latest file month.
        DateRecord end{DateField(DaysInMonth(files.latest->month, files.latest->year)), DateField(files.latest->month),
                       DateField(files.latest->year)};
        if (closedBefore(vehicle, end))
            end = vehicle.closeDate;
        return DomainResult{wholeMonths(begin, end, choice), {}};
    }
    // Every other choice gives the rolling year.
    return yearDomain(today, vehicle);
}

void ShowDomainNotices(const std::vector<DomainNotice>& notices)
{
    for (const DomainNotice& notice : notices)
        ShowMessage(notice.text, kButtonsOk, kIconInformation, notice.title);
}

std::string GraphCaption(const GraphDomain& domain)
{
    // Example: "Grafiek van: " plus the begin month and year, " t/m ", then the end month and
    // year.
    return "Grafiek van: " + MonthName(domain.begin.month) + " " + std::to_string(ExpandYear(domain.begin.year)) +
           " t/m " + MonthName(domain.end.month) + " " + std::to_string(ExpandYear(domain.end.year));
}

std::string GraphFileSubject(const GraphDomain& domain)
{
    const int firstYear = ExpandYear(domain.begin.year);
    const int lastYear = ExpandYear(domain.end.year);
    // A single whole calendar year reads "grafiek 2025"; any other span names both months and
    // years.
    if (firstYear == lastYear && domain.begin.month == 1 && domain.end.month == 12)
        return "grafiek " + std::to_string(firstYear);
    return "grafiek " + MonthName(domain.begin.month) + " " + std::to_string(firstYear) + " tot " +
           MonthName(domain.end.month) + " " + std::to_string(lastYear);
}

int DomainMonthCount(const GraphDomain& domain)
{
    // An end before the begin counts as 0 months.
    return std::max(0, MonthCount(fourDigit(domain.begin), fourDigit(domain.end)));
}

std::vector<GraphInterval> MakeIntervals(const GraphDomain& domain, IntervalKind kind)
{
    std::vector<GraphInterval> intervals;
    DateRecord start = fourDigit(domain.begin);
    const DateRecord end = fourDigit(domain.end);
    // An invalid start month or day gives no intervals.
    if (start.month < 1 || start.month > 12 || start.day < 1)
        return intervals;
    // A century of weeks is far beyond any domain; the bound only keeps a
    // damaged date from running on.
    constexpr std::size_t kMostIntervals = 5300;
    // Each interval runs from its start to the day before the next start. With a begin on day 1,
    // month steps give calendar months: 01-07-2024 to 31-07-2024. The last interval may run past
    // the domain's end.
    while (CompareDates(start, end) <= 0 && intervals.size() < kMostIntervals) {
        DateRecord next = start;
        if (kind == IntervalKind::Week) {
            AddWeek(next);
        } else {
            NextMonth(next);
            clampDay(next);
        }
        DateRecord last = next;
        previousDay(last);
        intervals.push_back({start, last});
        start = next;
    }
    return intervals;
}

std::string DashedDate(const DateRecord& date)
{
    char text[32];
    // Day and month take two digits and the year four: 05-07-2024.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.day, date.month, ExpandYear(date.year));
    return text;
}

bool VehicleHasGraphData(const std::filesystem::path& vehicleFolder)
{
    std::error_code ec;
    for (const FolderEntry& entry : ListFolder(vehicleFolder, ec)) {
        const std::string name = AsciiLowerCase(entry.name);
        const std::size_t dot = name.rfind('.');
        // Unlike ScanGraphFiles, this does not skip folders or need a month in the name. Any
        // three-character extension starting "ov", or "kmr", is enough.
        if (dot == std::string::npos || name.size() - dot != 4)
            continue;
        const std::string_view extension = std::string_view(name).substr(dot + 1);
        if (extension.substr(0, 2) == "ov" || extension == "kmr")
            return true;
    }
    return false;
}

std::string NoGraphDataMessage()
{
    // Lines are separated with CRLF pairs.
    return "Odavo heeft geen gegevens kunnen vinden en kan daarom geen grafiek tekenen.\r\n\r\n"
           "Oplossing:\r\n-Voer gegevens in via 'Invoeren'.";
}

}  // namespace odavo
