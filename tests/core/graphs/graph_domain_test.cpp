/*
 * Checks how a graph's date span is chosen and how it is named. ComputeGraphDomain takes a choice
 * of year, calendar year or history, together with today's date, the vehicle's closing date and
 * the months found in its record files. From these it gives a first and last day, the choice
 * actually used and any notices, and ShowDomainNotices passes those notices to the presenter.
 * Around it, record file names are read as month and year, and a folder scan collects history
 * months and years. A domain is also cut into month or week intervals and turned into a caption or
 * a file subject.
 */
#include "graphs/graph_domain.h"

#include "graphs/graph_file_name.h"

#include "scripted_presenter.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

// Builds a date with no checking, so cases can pass a two-digit year such as 4.
DateRecord D(int day, int month, int year)
{
    return DateRecord{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)};
}

// Fills only the earliest and latest file months; the years list keeps its default.
GraphFileMonths Months(std::optional<FileMonth> earliest, std::optional<FileMonth> latest)
{
    GraphFileMonths files;
    files.earliest = earliest;
    files.latest = latest;
    return files;
}

// One row of the table holds the inputs, with year read only for the calendar-year choice. It then
// holds the expected first and last day, the choice that ends up used and the notice texts in the
// order they must appear.
struct DomainCase {
    const char* name;
    DomainChoice choice;
    int year;
    DateRecord today;
    bool currentMonth;
    DateRecord closeDate;
    GraphFileMonths files;
    DateRecord begin, end;
    DomainChoice used;
    std::vector<std::string> notices;
};

TEST(GraphDomain, ChoicesGiveTheirMonths)
{
    const FileMonth mar2001{3, 2001}, jun2004{6, 2004};
    // Worked rows: today 10-05-2004 without the current month gives May 2003 to April 2004, and
    // with it the span moves one month later. A closing date of 15-03-2003, more than a year back,
    // ends the span in March 2003, starts it in March 2002 and adds a notice. A closing date
    // within the year only cuts the end, and one after today changes nothing. History with a
    // single file month or no files falls back to the year choice and puts its own notice first.
    const DomainCase cases[] = {
        {"year without the current month", DomainChoice::Year, 0, D(10, 5, 2004), false, {}, {},
         D(1, 5, 2003), D(30, 4, 2004), DomainChoice::Year, {}},
        {"year with the current month", DomainChoice::Year, 0, D(10, 5, 2004), true, {}, {},
         D(1, 6, 2003), D(31, 5, 2004), DomainChoice::Year, {}},
        {"two-digit today", DomainChoice::Year, 0, D(10, 5, 4), true, {}, {},
         D(1, 6, 2003), D(31, 5, 2004), DomainChoice::Year, {}},
        {"january steps back into december", DomainChoice::Year, 0, D(31, 1, 2004), false, {}, {},
         D(1, 1, 2003), D(31, 12, 2003), DomainChoice::Year, {}},
        {"leap day today", DomainChoice::Year, 0, D(29, 2, 2004), true, {}, {},
         D(1, 3, 2003), D(29, 2, 2004), DomainChoice::Year, {}},
        {"closed long ago", DomainChoice::Year, 0, D(10, 5, 2004), false, D(15, 3, 2003), {},
         D(1, 3, 2002), D(31, 3, 2003), DomainChoice::Year, {ClosingDateNoticeText()}},
        {"closed within the year", DomainChoice::Year, 0, D(10, 5, 2004), false, D(15, 1, 2004), {},
         D(1, 5, 2003), D(31, 1, 2004), DomainChoice::Year, {}},
        {"closed after today", DomainChoice::Year, 0, D(10, 5, 2004), false, D(15, 1, 2005), {},
         D(1, 5, 2003), D(30, 4, 2004), DomainChoice::Year, {}},
        {"calendar year", DomainChoice::CalendarYear, 2003, D(10, 5, 2004), false, {}, {},
         D(1, 1, 2003), D(31, 12, 2003), DomainChoice::CalendarYear, {}},
        {"calendar year of a closed vehicle", DomainChoice::CalendarYear, 2003, D(10, 5, 2004), false,
         D(20, 6, 2003), {}, D(1, 1, 2003), D(30, 6, 2003), DomainChoice::CalendarYear, {}},
        {"history", DomainChoice::History, 0, D(10, 5, 2004), false, {}, Months(mar2001, jun2004),
         D(1, 3, 2001), D(30, 6, 2004), DomainChoice::History, {}},
        {"history of a closed vehicle", DomainChoice::History, 0, D(10, 5, 2004), false, D(2, 2, 2004),
         Months(mar2001, jun2004), D(1, 3, 2001), D(29, 2, 2004), DomainChoice::History, {}},
        {"history of one month", DomainChoice::History, 0, D(10, 5, 2004), false, {}, Months(jun2004, jun2004),
         D(1, 5, 2003), D(30, 4, 2004), DomainChoice::Year, {HistoryFallbackNoticeText()}},
        {"history without files", DomainChoice::History, 0, D(10, 5, 2004), true, {}, {},
         D(1, 6, 2003), D(31, 5, 2004), DomainChoice::Year, {HistoryFallbackNoticeText()}},
        {"history falls back onto a closed year", DomainChoice::History, 0, D(10, 5, 2004), false,
         D(15, 3, 2003), {}, D(1, 3, 2002), D(31, 3, 2003), DomainChoice::Year,
         {HistoryFallbackNoticeText(), ClosingDateNoticeText()}},
    };
    // Only these two vehicle fields vary; in the rows that leave the close date empty, it has no
    // effect on the span.
    for (const DomainCase& c : cases) {
        GraphVehicle vehicle;
        vehicle.currentMonthInGraph = c.currentMonth;
        vehicle.closeDate = c.closeDate;
        const DomainResult r = ComputeGraphDomain(c.choice, c.year, c.today, vehicle, c.files);
        EXPECT_EQ(r.domain.begin, c.begin) << c.name;
        EXPECT_EQ(r.domain.end, c.end) << c.name;
        EXPECT_EQ(r.domain.choice, c.used) << c.name;
        // Comparing the texts as a list also checks their order and that no notice appears twice.
        std::vector<std::string> texts;
        for (const DomainNotice& n : r.notices)
            texts.push_back(n.text);
        EXPECT_EQ(texts, c.notices) << c.name;
    }
}

TEST(GraphDomain, ClosedVehicleGetsThirteenMonthsAndTheDesignedMessage)
{
    GraphVehicle vehicle;
    vehicle.closeDate = D(15, 3, 2003);
    // The closed row from the table again: March 2002 through March 2003 is thirteen months, one
    // more than a normal year.
    const DomainResult r = ComputeGraphDomain(DomainChoice::Year, 0, D(10, 5, 2004), vehicle, {});
    EXPECT_EQ(DomainMonthCount(r.domain), 13);
    EXPECT_EQ(GraphCaption(r.domain), "Grafiek van: maart 2002 t/m maart 2003");

    // ShowDomainNotices is not handed the presenter, yet the message reaches it, so creating the
    // scripted presenter here is what captures the output.
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    ShowDomainNotices(r.notices);
    // One notice gives exactly one information box with a single OK button under the program's
    // title.
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages()[0].text,
              "De huidige datum ligt te ver na de afsluitdatum van het voertuig om een grafiek van te tekenen. "
              "Het laatste jaar voor de afsluitdatumwordt gebruikt.");
    EXPECT_EQ(presenter.messages()[0].icon, kIconInformation);
    EXPECT_EQ(presenter.messages()[0].buttons, kButtonsOk);
    EXPECT_EQ(presenter.messages()[0].title, "Odavo Lite");
}

TEST(GraphDomain, RecordFileNamesGiveMonthAndYear)
{
    // The cases pin the name rules: a month of 1 to 12 without a leading zero, then a four-digit
    // year from 1980 to 2079, with no spaces or extra digits. 12079 reads as January 2079 because
    // the year is the last four digits, and a name with no extension is still accepted.
    struct Case {
        const char* name;
        std::optional<FileMonth> month;
    } cases[] = {
        {"32004.OVF", FileMonth{3, 2004}},  {"122003.OVO", FileMonth{12, 2003}}, {"12079.KMR", FileMonth{1, 2079}},
        {"2004.OVF", std::nullopt},         {"132004.OVF", std::nullopt},        {"02004.OVF", std::nullopt},
        {"31979.OVF", std::nullopt},        {"32080.OVF", std::nullopt},         {"3 2004.OVF", std::nullopt},
        {"1232004.OVF", std::nullopt},      {"x2004.OVF", std::nullopt},         {"32004", FileMonth{3, 2004}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthOfRecordFileName(c.name), c.month) << c.name;
}

TEST(GraphDomain, ScanFindsHistoryMonthsAndYears)
{
    test::TempDir dir;
    for (const char* name : {"32004.OVF", "122003.ove", "52006.OVX", "112001.KMR", "132004.OVF", "72002.DTB",
                             "PERIODK.DTB", "Testauto.ini"})
        test::WriteAll(dir / name, "");
    // A directory with a well-formed record name must not count as a file.
    std::filesystem::create_directories(dir / "12000.OVF");
    const GraphFileMonths files = ScanGraphFiles(dir.path());
    ASSERT_TRUE(files.earliest && files.latest);
    // Trip files do not widen the history; any OV? extension does.
    EXPECT_EQ(*files.earliest, (FileMonth{12, 2003}));
    EXPECT_EQ(*files.latest, (FileMonth{5, 2006}));
    // The years list holds 2001 from the trip file but not 2006 from the .OVX file, so it draws on
    // other extensions than the history months. The lower-case .ove file counts, supplying
    // December 2003.
    EXPECT_EQ(files.years, (std::vector<int>{2001, 2003, 2004}));
}

// The current year is selected when the list has it, otherwise the last entry; an empty list
// becomes the current year alone.
TEST(GraphDomain, YearListSelectsTheCurrentYearOrTheLast)
{
    EXPECT_EQ(MakeGraphYearList({2001, 2003, 2004}, 2003).selected, 2003);
    EXPECT_EQ(MakeGraphYearList({2001, 2003}, 2004).selected, 2003);
    const GraphYearList empty = MakeGraphYearList({}, 2004);
    EXPECT_EQ(empty.years, std::vector<int>{2004});
    EXPECT_EQ(empty.selected, 2004);
}

TEST(GraphIntervals, MonthsAndWeeks)
{
    const GraphDomain year{D(1, 5, 2003), D(30, 4, 2004), DomainChoice::Year};
    // Twelve calendar months; index 9 is February 2004, whose last day is the leap day.
    const std::vector<GraphInterval> months = MakeIntervals(year, IntervalKind::Month);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[9].first, D(1, 2, 2004));
    EXPECT_EQ(months[9].last, D(29, 2, 2004));
    EXPECT_EQ(months[11].last, D(30, 4, 2004));

    const GraphDomain quarter{D(1, 1, 2004), D(31, 3, 2004), DomainChoice::CalendarYear};
    // Weeks run in seven-day steps from the domain's first day. 1 January plus 28 days gives week
    // 4 from 29 January, and plus 56 days gives 26 February to 3 March across the leap day; 91
    // days make 13 weeks.
    const std::vector<GraphInterval> weeks = MakeIntervals(quarter, IntervalKind::Week);
    ASSERT_EQ(weeks.size(), 13u);
    EXPECT_EQ(weeks[4].first, D(29, 1, 2004));
    EXPECT_EQ(weeks[4].last, D(4, 2, 2004));
    EXPECT_EQ(weeks[8].first, D(26, 2, 2004));
    EXPECT_EQ(weeks[8].last, D(3, 3, 2004));
    // The last week starts on or before the end and may reach past it.
    EXPECT_EQ(weeks[12].first, D(25, 3, 2004));
    EXPECT_EQ(weeks[12].last, D(31, 3, 2004));
    const GraphDomain yearEnd{D(1, 12, 2003), D(31, 12, 2003), DomainChoice::CalendarYear};
    // From 1 December, week 4 starts on the 29th and ends on 4 January of the next year.
    const std::vector<GraphInterval> december = MakeIntervals(yearEnd, IntervalKind::Week);
    ASSERT_EQ(december.size(), 5u);
    EXPECT_EQ(december[4].first, D(29, 12, 2003));
    EXPECT_EQ(december[4].last, D(4, 1, 2004));

    const GraphDomain oneMonth{D(1, 5, 2003), D(31, 5, 2003), DomainChoice::Year};
    EXPECT_EQ(MakeIntervals(oneMonth, IntervalKind::Month).size(), 1u);
    // A first day after the last yields no intervals and a month count of zero rather than a
    // negative one.
    const GraphDomain backwards{D(1, 1, 2005), D(31, 3, 2003), DomainChoice::CalendarYear};
    EXPECT_TRUE(MakeIntervals(backwards, IntervalKind::Month).empty());
    EXPECT_EQ(DomainMonthCount(backwards), 0);
}

TEST(GraphDomain, ASavedGraphIsNamedAfterItsYearOrItsMonths)
{
    // A span from 1 January to 31 December is named by its year alone; any other span names its
    // first and last month joined by tot.
    EXPECT_EQ(GraphFileSubject(GraphDomain{D(1, 1, 2026), D(31, 12, 2026)}), "grafiek 2026");
    EXPECT_EQ(GraphFileSubject(GraphDomain{D(1, 5, 2025), D(30, 4, 2026)}),
              "grafiek mei 2025 tot april 2026");
    EXPECT_EQ(GraphFileSubject(GraphDomain{D(1, 3, 2002), D(31, 3, 2003)}),
              "grafiek maart 2002 tot maart 2003");
    // Two-digit stored years read as their century.
    EXPECT_EQ(GraphFileSubject(GraphDomain{D(1, 1, 4), D(31, 12, 4)}), "grafiek 2004");
}

}  // namespace
}  // namespace odavo
