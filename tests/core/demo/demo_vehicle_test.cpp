/*
 * Tests the generated demo vehicle. The first test checks that period-related costs run forward
 * and stay within the storable years. The DemoAsTyped fixture writes a three-year demo ending on
 * the test clock's day. One test replays every record through the save function of its entry
 * window into an empty folder, expecting no message except a scripted trip-break question, and
 * byte-identical records. Another checks that odometer readings never fall across trips,
 * refuellings and maintenance. A third checks the trip lists, macros and reminders. Month files
 * are read from the demo's first month up to the last day.
 */
#include "demo/demo_vehicle.h"
#include "entry/book_value_entry.h"
#include "entry/dated_cost_entry.h"
#include "entry/fuel_entry.h"
#include "entry/interest_entry.h"
#include "entry/periodic_cost_entry.h"
#include "foundation/numbers.h"
#include "reminders/reminders.h"
#include "scripted_presenter.h"
#include "store/book_value_record.h"
#include "store/data_folder_check.h"
#include "store/interest_record.h"
#include "store/odometer_lookup.h"
#include "store/periodic_cost_record.h"
#include "store/record_codec.h"
#include "store/record_file.h"
#include "store/trip_chain.h"
#include "store/vehicle_config.h"
#include "test_env.h"
#include "trips/trip_entry.h"
#include "trips/trip_lists.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

namespace odavo {
namespace {

// Every period-related cost of the demo covers a real span that lies within
// the years the two-digit storage dates can hold.
TEST(DemoVehicle, PeriodRelatedCostsNeverEndBeforeTheyStart)
{
    // For 2079 the upper bound is capped at 2079 rather than lastYear + 1.
    for (int lastYear : {2005, 2079}) {
        SCOPED_TRACE(lastYear);
        test::TestEnvironment env;
        const DemoResult demo = WriteDemoVehicle(env.dataFolder(), DemoOptions{2, 3, false, lastYear});
        ASSERT_TRUE(demo.ok) << demo.error;
        const std::string bytes = test::ReadAll(demo.vehicleFolder / "PERIODK.DTB");
        // A whole number of records and at least one, so the loop below checks something.
        ASSERT_EQ(bytes.size() % PeriodicCostRecord::kLength, 0u);
        ASSERT_GT(bytes.size(), 0u);
        for (std::size_t at = 0; at < bytes.size(); at += PeriodicCostRecord::kLength) {
            const PeriodicCostRecord r =
                PeriodicCostRecord::decode(std::string_view(bytes).substr(at, PeriodicCostRecord::kLength));
            // Both dates must parse from storage text; a failed parse stops this lastYear case.
            const std::optional<DateRecord> from = ParseStorageDate(r.fromDate);
            const std::optional<DateRecord> to = ParseStorageDate(r.toDate);
            ASSERT_TRUE(from && to) << r.fromDate << " " << r.toDate;
            // CompareDates ≤ 0 means the start is not after the end; a span of one day is allowed.
            EXPECT_LE(CompareDates(*from, *to), 0) << r.description << " " << r.fromDate << " " << r.toDate;
            // Years are stored short, and ExpandYear gives the full year. For lastYear 2005, every
            // span must lie within 2004 to 2006.
            EXPECT_GE(ExpandYear(from->year), lastYear - 1);
            EXPECT_LE(ExpandYear(to->year), lastYear == 2079 ? 2079 : lastYear + 1);
        }
    }
}

}  // namespace
}  // namespace odavo

namespace odavo {
namespace {

// The demo read back as a user would have typed it: every record goes
// through the save of its own entry window, in the order of the days, into
// an empty vehicle folder. A refusal, a question or a warning shows up as a
// message or as a record that was not saved.
class DemoAsTyped : public ::testing::Test {
protected:
    // The demo ends on the day the test's clock calls today.
    static constexpr DateRecord kUntil{13, 12, 2026};

    void SetUp() override
    {
        // The reminder check is replaced by one that does nothing, so saves never stop for a
        // reminder. TearDown restores the empty check.
        SetEntryReminderCheck([](float, const std::string&, const std::filesystem::path&, const std::string&) {});
        DemoOptions options;
        options.years = 3;
        options.seed = 7;
        options.until = kUntil;
        // A fixed seed of 7 and an end of kUntil, over three years.
        demo = WriteDemoVehicle(env.dataFolder(), options);
        ASSERT_TRUE(demo.ok) << demo.error;
        // The replay folder starts empty; every save goes there, never into the demo folder.
        replay = env.dataFolder() / "Replay";
        std::filesystem::create_directories(replay);
        dates.separator = "-";
        dates.dateFormat = "dd/MM/yy";
        // Today is kUntil with its year shortened, as the entry windows compare dates in short
        // years.
        dates.today = DateRecord{kUntil.day, kUntil.month, ShortYear(kUntil.year)};
        dates.verifyDate = true;
        dates.oldDataLimit = 0;
    }
    void TearDown() override { SetEntryReminderCheck({}); }

    std::string text(const DateRecord& date) const
    {
        // The full year is shortened before formatting, so callers pass full years.
        return DateRecordToDisplayText(DateRecord{date.day, date.month, ShortYear(date.year)}, dates.separator,
                                       dates.dateFormat);
    }
    std::string storageToText(const std::string& storage) const
    {
        return text(StorageTextToDateRecord(storage));
    }
    std::vector<std::string> records(const std::filesystem::path& file, std::size_t length) const
    {
        // Reading must succeed and use every byte; a partial record at the end fails the
        // expectation.
        RecordList list = ReadAllRecords(file, static_cast<int>(length));
        EXPECT_TRUE(list.ok && list.strayBytes == 0) << file;
        return list.records;
    }
    CostEntryContext costContext() const
    {
        CostEntryContext c;
        c.vehicleFolder = replay;
        c.vehicleName = "Replay";
        c.business = true;
        c.verifyKm = 12;
        c.dates = dates;
        return c;
    }

    // The test clock stands at 18:00 on kUntil, matching dates.today.
    test::TestEnvironment env{LocalTime{kUntil.year, kUntil.month, kUntil.day, 18, 0, 0, 7}};
    test::ScriptedPresenter presenter;
    DemoResult demo;
    std::filesystem::path replay;
    EntryDateSettings dates;
};

// Formats a stored reading as typed text. -1 gives an empty field, and decimals other than 1 give
// whole units. With decimals 1 the last digit is tenths, so 1234 becomes 123.4.
std::string tenthsText(std::int32_t value, std::int16_t decimals)
{
    if (value == -1)
        return "";
    if (decimals != 1)
        return std::to_string(value);
    return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

TEST_F(DemoAsTyped, EveryRecordPassesTheChecksOfItsEntryWindow)
{
    const std::filesystem::path ini = demo.vehicleFolder / "Demoauto.ini";
    FuelEntryContext fuel;
    fuel.vehicleFolder = replay;
    fuel.vehicleName = "Replay";
    fuel.usesPrecedingEntry = UsesPrecedingEntry(ini);
    fuel.tankVolume = TankVolume(ini);
    fuel.verifyKm = 12;
    fuel.verifyFuelUse = 20;
    fuel.verifyMaxFuelQuantity = true;
    fuel.dates = dates;
    // The demo's tank holds 55; the next test checks litres against the same bound.
    ASSERT_EQ(fuel.tankVolume, 55);
    TripEntryContext trips;
    trips.vehicleFolder = replay;
    trips.dates = dates;
    const CostEntryContext costs = costContext();

    // Saved records are counted per kind, so the end can require every kind.
    std::map<std::string, int> saved;
    // Any message fails the record, even when ok is true. The presenter is cleared so one failure
    // does not carry into the next check.
    auto expectSaved = [&](bool ok, const std::string& kind, const std::string& what) {
        EXPECT_TRUE(ok) << kind << " " << what;
        EXPECT_TRUE(presenter.messages().empty()) << kind << " " << what << ": " << presenter.last().text;
        presenter.clear();
        if (ok)
            ++saved[kind];
    };

    // A trip the demo keeps with a distance only leaves the trip after it
    // starting beyond the last end reading: the trip window asks about that
    // break, and the user says Ja. Any other message is a fault.
    std::optional<std::int64_t> lastEnd;  // tenths
    bool distanceOnlySince = false;
    // Returns the question the trip window should ask, or an empty string. A trip with no begin
    // reading, or an end of 0 or below, only sets distanceOnlySince. Otherwise readings become
    // tenths (decimals 0: 1234 → 12340). If an earlier end exists and a distance-only trip came
    // since, a Ja answer is queued and the expected text is built.
    auto expectChainQuestion = [&](const TripRecord& r) -> std::string {
        if (r.beginReading < 0 || r.endReading <= 0) {
            distanceOnlySince = true;
            return {};
        }
        const std::int64_t begin = r.decimals == 1 ? r.beginReading : std::int64_t{r.beginReading} * 10;
        const std::optional<std::int64_t> previous = lastEnd;
        const bool gap = distanceOnlySince;
        lastEnd = r.decimals == 1 ? r.endReading : std::int64_t{r.endReading} * 10;
        distanceOnlySince = false;
        if (!previous || !gap)
            return {};
        presenter.answer(kAnswerYes);
        return "De beginstand " + ChainReadingText(begin) + " sluit niet aan op de eindstand van de vorige rit (" +
               ChainReadingText(*previous) + "). Toch opslaan?";
    };
    int breaks = 0;

    // Starts at day 1 of the demo's first month and steps one month per pass up to kUntil.
    DateRecord month{1, demo.firstDay.month, demo.firstDay.year};
    for (; CompareDates(month, kUntil) <= 0; NextMonth(month)) {
        auto file = [&](const char* ext) { return MonthFilePath(demo.vehicleFolder, ext, month.month, month.year); };
        auto dateOf = [&](int day) { return text(DateRecord{static_cast<std::int16_t>(day), month.month, month.year}); };
        for (const std::string& bytes : records(file("KMR"), TripRecord::kLength)) {
            const TripRecord r = TripRecord::decode(bytes);
            TripEntryInput in;
            in.dateText = dateOf(r.date.day);
            in.remarkText = r.remark;
            // Stored kind 2 is commuting and 1 is business; anything else is private.
            in.kind = r.tripKind == 2 ? TripKind::Commuting : (r.tripKind == 1 ? TripKind::Business : TripKind::Private);
            in.beginText = tenthsText(r.beginReading, r.decimals);
            in.endText = tenthsText(r.endReading, r.decimals);
            in.distanceText = tenthsText(r.distance, r.decimals);
            in.fromText = r.from;
            in.toText = r.to;
            in.routeText = r.route;
            in.addressText = r.address;
            in.updateLists = false;
            // Negative stored money values are typed as 0; income is passed as stored.
            in.money = TripMoney{std::max(r.fixedAmount, 0.0f), std::max(r.ratePerDistance, 0.0f), r.income};
            // Computed before saving, so the Ja answer is already queued when the window asks.
            const std::string question = expectChainQuestion(r);
            const TripEntryOutcome out = SaveTripEntry(in, {}, trips);
            // When a question is expected, exactly that one message must appear. It is then
            // cleared so expectSaved sees none.
            if (!question.empty()) {
                ASSERT_EQ(presenter.messages().size(), 1u) << in.dateText;
                EXPECT_EQ(presenter.last().text, question);
                presenter.clear();
                ++breaks;
            }
            expectSaved(out.saved, "rit", in.dateText + " " + in.beginText);
            if (out.saved) {
                // The window must rebuild the very bytes the demo stored.
                EXPECT_EQ(out.record.encode(), bytes) << in.dateText;
            }
        }
        for (const std::string& bytes : records(file("OVF"), FuelRecord::kLength)) {
            const FuelRecord r = FuelRecord::decode(bytes);
            FuelEntryInput in;
            in.dateText = dateOf(r.day);
            in.litresText = FormatFixed(r.litres, 2);
            in.amountText = FormatFixed(r.amount, 2);
            // The odometer is typed as whole units.
            in.odometerText = std::to_string(static_cast<std::int32_t>(r.odometer));
            in.placeText = r.place;
            in.remarkText = r.remark;
            in.fullTank = r.fullTank != 0;
            const FuelEntryOutcome out = SaveFuelEntry(in, {}, fuel);
            expectSaved(out.saved, "tankbeurt", in.dateText + " " + in.odometerText + " " + in.litresText);
            if (out.saved) {
                EXPECT_EQ(out.record.encode(), bytes) << in.dateText;
            }
        }
        for (const std::string& bytes : records(file("OVO"), MaintenanceRecord::kLength)) {
            const MaintenanceRecord r = MaintenanceRecord::decode(bytes);
            DatedCostInput in;
            in.dateText = dateOf(r.day);
            in.odometerText = std::to_string(static_cast<std::int32_t>(r.odometer));
            in.amountText = FormatFixed(r.amount, 2);
            in.descriptionText = r.description;
            in.business = r.business != 0;
            expectSaved(SaveMaintenanceEntry(in, {}, costs).saved, "onderhoud", in.dateText + " " + in.odometerText);
        }
        for (const std::string& bytes : records(file("OVE"), OtherCostRecord::kLength)) {
            const OtherCostRecord r = OtherCostRecord::decode(bytes);
            DatedCostInput in;
            in.dateText = dateOf(r.day);
            // A negative other cost is typed as income with a positive amount.
            in.income = r.amount < 0.0f;
            in.amountText = FormatFixed(std::abs(r.amount), 2);
            in.descriptionText = r.description;
            in.business = r.business != 0;
            expectSaved(SaveOtherCostEntry(in, {}, costs).saved, "overig", in.dateText);
        }
    }
    for (const std::string& bytes : records(demo.vehicleFolder / "PERIODK.DTB", PeriodicCostRecord::kLength)) {
        const PeriodicCostRecord r = PeriodicCostRecord::decode(bytes);
        PeriodicCostInput in;
        // Storage dates become display text, as a user would type them.
        in.fromText = storageToText(r.fromDate);
        in.toText = storageToText(r.toDate);
        in.income = r.amount < 0.0f;
        in.amountText = FormatFixed(std::abs(r.amount), 2);
        in.descriptionText = r.description;
        in.perCalendarMonth = r.perCalendarMonth != 0;
        in.business = r.business != 0;
        expectSaved(SavePeriodicCostEntry(in, {}, costs).saved, "periodiek", r.description + " " + in.fromText);
    }
    for (const std::string& bytes : records(demo.vehicleFolder / "rente.dtb", InterestRecord::kLength)) {
        const InterestRecord r = InterestRecord::decode(bytes);
        InterestInput in;
        // Interest dates hold short years. They are expanded because text() shortens them again.
        in.fromText = text(DateRecord{r.fromDate.day, r.fromDate.month, ExpandYear(r.fromDate.year)});
        in.toText = text(DateRecord{r.toDate.day, r.toDate.month, ExpandYear(r.toDate.year)});
        in.amountText = FormatFixed(r.amount, 2);
        in.rateText = RateText(r.rate);
        in.perCalendarMonth = r.perCalendarMonth != 0;
        expectSaved(SaveInterestEntry(in, {}, costs).saved, "rente", in.fromText);
    }
    for (const std::string& bytes : records(demo.vehicleFolder / "BKW.DTB", BookValueRecord::kLength)) {
        const BookValueRecord r = BookValueRecord::decode(bytes);
        BookValueInput in;
        in.startDateText = text(DateRecord{r.startDate.day, r.startDate.month, ExpandYear(r.startDate.year)});
        in.startValueText = FormatFixed(r.startValue, 2);
        // A day of 0 marks a book value with no end; its end fields stay empty.
        if (r.endDate.day != 0) {
            in.endDateText = text(DateRecord{r.endDate.day, r.endDate.month, ExpandYear(r.endDate.year)});
            in.endValueText = FormatFixed(r.endValue, 2);
        }
        in.descriptionText = r.description;
        expectSaved(SaveBookValueEntry(in, {}, costs).saved, "boekwaarde", r.description);
    }

    // Every kind of record is there.
    for (const char* kind : {"rit", "tankbeurt", "onderhoud", "overig", "periodiek", "rente", "boekwaarde"})
        EXPECT_GT(saved[kind], 0) << kind;
    EXPECT_GT(breaks, 0) << "the demo keeps some trips with a distance only";
}


// The odometer never runs back, whatever kind of record holds the reading:
// a trip starts where the one before it ended or further, and a refuelling
// or maintenance lies between the trips of the days around it. The stored
// readings also pass the lookups of the fuel and maintenance windows with
// their neighbours on both sides, and nothing is dated after the last day.
TEST_F(DemoAsTyped, ReadingsRiseWithTheDateAcrossAllKindsAndNothingLiesAfterTheEnd)
{
    // One record's reading in tenths. A trip spans low to high; a refuelling or maintenance has
    // low equal to high.
    struct Reading {
        std::int32_t day;  // DayNumber
        std::int64_t low, high;  // tenths
        std::string what;
    };
    std::vector<Reading> readings;
    // -1 lets the first trip pass the rising check.
    std::int64_t previousEnd = -1;
    DateRecord month{1, demo.firstDay.month, demo.firstDay.year};
    int months = 0;
    for (; CompareDates(month, kUntil) <= 0; NextMonth(month), ++months) {
        auto file = [&](const char* ext) { return MonthFilePath(demo.vehicleFolder, ext, month.month, month.year); };
        auto day = [&](int d) { return DayNumber(DateRecord{static_cast<std::int16_t>(d), month.month, month.year}); };
        const std::string where = std::to_string(month.month) + "-" + std::to_string(month.year);
        for (const std::string& bytes : records(file("KMR"), TripRecord::kLength)) {
            const TripRecord r = TripRecord::decode(bytes);
            // A trip with no begin reading has no place in the chain.
            if (r.beginReading == -1)
                continue;
            // With decimals 1 the readings are already tenths; otherwise whole units are scaled by
            // 10.
            const std::int64_t scale = r.decimals == 1 ? 1 : 10;
            const std::int64_t begin = r.beginReading * scale, end = r.endReading * scale;
            EXPECT_GE(begin, previousEnd) << "rit " << r.date.day << "-" << where;
            // The stored distance must equal end minus begin.
            EXPECT_EQ(end - begin, r.distance * scale);
            previousEnd = end;
            readings.push_back({day(r.date.day), begin, end, "rit " + std::to_string(r.date.day) + "-" + where});
        }
        std::int32_t number = 0;
        for (const std::string& bytes : records(file("OVF"), FuelRecord::kLength)) {
            const FuelRecord r = FuelRecord::decode(bytes);
            const DateRecord date{r.day, month.month, ShortYear(month.year)};
            // Each refuelling is looked up with its one-based position in its month file and a
            // verifyKm of 12, as in the replay test.
            EXPECT_TRUE(OdometerFits(demo.vehicleFolder, date, r.odometer, "OVF", 12, {file("OVF"), ++number}))
                << "tankbeurt " << r.day << "-" << where;
            // Never more litres than the 55-litre tank.
            EXPECT_LE(r.litres, 55.0f);
            const auto tenths = static_cast<std::int64_t>(r.odometer) * 10;
            readings.push_back({day(r.day), tenths, tenths, "tankbeurt " + std::to_string(r.day) + "-" + where});
        }
        number = 0;
        for (const std::string& bytes : records(file("OVO"), MaintenanceRecord::kLength)) {
            const MaintenanceRecord r = MaintenanceRecord::decode(bytes);
            const DateRecord date{r.day, month.month, ShortYear(month.year)};
            EXPECT_TRUE(OdometerFits(demo.vehicleFolder, date, r.odometer, "OVO", 12, {file("OVO"), ++number}))
                << "onderhoud " << r.day << "-" << where;
            const auto tenths = static_cast<std::int64_t>(r.odometer) * 10;
            readings.push_back({day(r.day), tenths, tenths, "onderhoud " + std::to_string(r.day) + "-" + where});
        }
        for (const std::string& bytes : records(file("OVE"), OtherCostRecord::kLength))
            EXPECT_LE(day(OtherCostRecord::decode(bytes).day), DayNumber(kUntil));
    }
    // Three years give 36 passes, one per month.
    EXPECT_EQ(months, 36);
    // No month file after the last one.
    EXPECT_FALSE(std::filesystem::exists(MonthFilePath(demo.vehicleFolder, "KMR", 1, 2027)));

    // The stable sort keeps the order within a day: trips first, then refuellings, then
    // maintenance, each in file order.
    std::stable_sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) { return a.day < b.day; });
    ASSERT_FALSE(readings.empty());
    EXPECT_LE(readings.back().day, DayNumber(kUntil));
    std::int64_t highestBefore = -1;  // the highest reading of the days before
    // Readings are grouped by day. Each reading of a day must be at least the highest reading of
    // all earlier days, and that day's highest becomes the next bound. For example, a trip ending
    // at 150 on day 10 and a refuelling at 149 on day 11 fails.
    for (std::size_t i = 0; i < readings.size();) {
        std::size_t j = i;
        std::int64_t highest = highestBefore;
        for (; j < readings.size() && readings[j].day == readings[i].day; ++j) {
            EXPECT_GE(readings[j].low, highestBefore) << readings[j].what;
            highest = std::max(highest, readings[j].high);
        }
        highestBefore = highest;
        i = j;
    }

    // No period-related cost ends after kUntil.
    for (const std::string& bytes : records(demo.vehicleFolder / "PERIODK.DTB", PeriodicCostRecord::kLength))
        EXPECT_LE(CompareDates(StorageTextToDateRecord(PeriodicCostRecord::decode(bytes).toDate), kUntil), 0);
    for (const std::string& bytes : records(demo.vehicleFolder / "rente.dtb", InterestRecord::kLength)) {
        const DateRecord to = InterestRecord::decode(bytes).toDate;
        EXPECT_LE(CompareDates(DateRecord{to.day, to.month, ExpandYear(to.year)}, kUntil), 0);
    }
    for (const std::string& bytes : records(demo.vehicleFolder / "BKW.DTB", BookValueRecord::kLength)) {
        const DateRecord end = BookValueRecord::decode(bytes).endDate;
        // Book values without an end date are skipped.
        if (end.day != 0) {
            EXPECT_LE(CompareDates(DateRecord{end.day, end.month, ExpandYear(end.year)}, kUntil), 0);
        }
    }

    // The data folder check reports nothing for the demo vehicle.
    EXPECT_TRUE(CheckDataFolder(env.dataFolder() / "Demoauto").empty());
}

// What the trip window and the reminder list show for the demo: the
// recently used places, routes, addresses and remarks, the two macros, and
// reminders still to come as well as one already reported.
TEST_F(DemoAsTyped, TripListsMacrosAndRemindersAreFilled)
{
    const std::filesystem::path lists = demo.vehicleFolder / "Data";
    EXPECT_FALSE(LoadOrigins(lists).empty());
    EXPECT_FALSE(LoadDestinations(lists).empty());
    EXPECT_FALSE(LoadAddresses(lists, "Kantoor").empty());
    const std::vector<std::string> remarks = LoadRemarks(lists);
    EXPECT_NE(std::find(remarks.begin(), remarks.end(), "Woon-werk"), remarks.end());
    // The commute macro runs from Thuis to Kantoor.
    const std::optional<TripMacro> commute = ReadMacro(lists, "woon-werk");
    ASSERT_TRUE(commute);
    EXPECT_EQ(commute->from, "Thuis");
    EXPECT_EQ(commute->to, "Kantoor");
    EXPECT_EQ(MacroNames(lists).size(), 2u);
    bool someRoute = false;
    // At least one origin and destination pair has more than one stored route.
    for (const std::string& from : LoadOrigins(lists))
        for (const std::string& to : LoadDestinations(lists))
            someRoute = someRoute || LoadRoutes(lists, from, to).size() > 1;
    EXPECT_TRUE(someRoute);

    const std::vector<ReminderListLine> reminders = LoadReminderList(demo.vehicleFolder, false);
    EXPECT_EQ(reminders.size(), 3u);
    // None is due on the last day: the demo does not greet with a reminder.
    const DateRecord today{kUntil.day, kUntil.month, ShortYear(kUntil.year)};
    // Reminders are measured against the last fuel odometer before today.
    const std::int32_t reading = PreviousFuelOdometer(demo.vehicleFolder, today);
    ASSERT_GT(reading, 0);
    int due = 0;
    for (const std::string& bytes : records(RemindersFile(demo.vehicleFolder), ReminderRecord::kLength)) {
        const ReminderRecord r = ReminderRecord::decode(bytes);
        // Only active reminders that fire at that reading and date are counted.
        if (r.active != 0 && ReminderFires(r, reading, today))
            ++due;
    }
    EXPECT_EQ(due, 0);
}

}  // namespace
}  // namespace odavo
