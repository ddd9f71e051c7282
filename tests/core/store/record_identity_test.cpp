// A change to an existing record names it by the number and bytes it was
// loaded with; another program may have added or removed records since.
#include "store/record_file.h"

#include "day_records.h"
#include "foundation/paths.h"
#include "scripted_presenter.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <functional>

namespace odavo {
namespace {
namespace fs = std::filesystem;

// Every record is this many bytes, so record n starts at byte (n - 1) * 12.
constexpr int kIdLen = 12;

std::string idRec(int day, const std::string& tag)
{
    return test::DayRecord(day, tag, kIdLen);
}

// Concatenates records in the given order into the bytes of a record file; an empty list gives an
// empty file.
std::string idJoin(std::initializer_list<std::string> records)
{
    std::string out;
    for (const std::string& r : records)
        out += r;
    return out;
}

// Each test gets its own environment and presenter; SetUp creates the Auto folder, so the month
// files can be written into it.
class RecordIdentityTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    fs::path folder = env.dataFolder() / "Auto";
    fs::path march = folder / "32004.OVO";
    fs::path april = folder / "42004.OVO";

    void SetUp() override { fs::create_directories(folder); }
};

// What the record file held when the caller loaded record 3 ("c").
const std::string kA = idRec(1, "a"), kB = idRec(4, "b"), kC = idRec(8, "c"), kD = idRec(20, "d");
const std::string kC2 = idRec(9, "c2");

// What another program did to the file between loading and saving.
struct Meanwhile {
    const char* name;
    std::string marchNow;   // the file as the other program left it
    std::int32_t cNow;      // where "c" stands now
};

// cNow counts where "c" stands after the change: two records put before b push it from 3 to 5,
// removing b pulls it to 2, and a record after it leaves it at 3.
const Meanwhile kMeanwhile[] = {
    {"nothing", idJoin({kA, kB, kC, kD}), 3},
    {"two inserted before", idJoin({kA, idRec(2, "x"), idRec(2, "y"), kB, kC, kD}), 5},
    {"one removed before", idJoin({kA, kC, kD}), 2},
    {"one inserted after", idJoin({kA, kB, kC, idRec(12, "z"), kD}), 3},
};

TEST_F(RecordIdentityTest, ChangeMoveAndRemoveFindTheLoadedRecordWhereverItMoved)
{
    // Number and bytes as loaded, before any of the changes in kMeanwhile.
    const RecordIdentity loaded{3, kC};
    for (const Meanwhile& m : kMeanwhile) {
        SCOPED_TRACE(m.name);
        // Drops the 12 bytes of "c" at its present place; for cNow 5 that is bytes 48 to 59.
        const auto without = [&](std::string bytes) {
            bytes.erase(static_cast<std::size_t>(m.cNow - 1) * kIdLen, kIdLen);
            return bytes;
        };
        // In place.
        test::WriteAll(march, m.marchNow);
        RecordFileResult r = WriteRecord(march, kIdLen, loaded, kC2);
        ASSERT_TRUE(r.ok);
        // The result reports where the record was found now, not the number it was loaded with.
        EXPECT_EQ(r.number, m.cNow);
        std::string expected = m.marchNow;
        expected.replace(static_cast<std::size_t>(m.cNow - 1) * kIdLen, kIdLen, kC2);
        EXPECT_EQ(test::ReadAll(march), expected);

        // Removed.
        test::WriteAll(march, m.marchNow);
        ASSERT_TRUE(RemoveRecord(march, kIdLen, loaded).ok);
        EXPECT_EQ(test::ReadAll(march), without(m.marchNow));

        // Moved within the month and to another month.
        test::WriteAll(march, m.marchNow);
        // Day 25 is later than every record in the file (the latest is d, day 20), so the moved
        // record ends up last.
        r = MoveRecord(march, loaded, march, kIdLen, idRec(25, "c3"), test::LaterDay(idRec(25, "c3")));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(test::ReadAll(march), without(m.marchNow) + idRec(25, "c3"));

        test::WriteAll(march, m.marchNow);
        test::WriteAll(april, idJoin({idRec(5, "p"), idRec(30, "q")}));
        r = MoveRecord(march, loaded, april, kIdLen, kC2, test::LaterDay(kC2));
        ASSERT_TRUE(r.ok);
        // kC2 is day 9, which falls between p (day 5) and q (day 30), so it becomes April's record
        // 2.
        EXPECT_EQ(r.number, 2);
        EXPECT_EQ(test::ReadAll(march), without(m.marchNow));
        EXPECT_EQ(test::ReadAll(april), idJoin({idRec(5, "p"), kC2, idRec(30, "q")}));
        fs::remove(april);
    }
    // None of the successful writes above showed a message.
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(RecordIdentityTest, ARecordChangedOrRemovedElsewhereIsRefusedAndNothingIsWritten)
{
    const RecordIdentity loaded{3, kC};
    const std::string aprilBefore = idJoin({idRec(5, "p")});
    // None of these states holds the bytes of kC anywhere, so the loaded record cannot be found by
    // its bytes at any number.
    const std::string states[] = {
        idJoin({kA, kB, idRec(8, "c, changed"), kD}),  // changed in place
        idJoin({kA, kB, kD}),                          // removed
        idJoin({idRec(2, "x"), kA, kB, kD}),           // removed, another inserted
    };
    using Operation = std::function<RecordFileResult()>;
    // Each of the four operations runs against each of the three states, twelve runs in all.
    const std::pair<const char*, Operation> operations[] = {
        {"change", [&] { return WriteRecord(march, kIdLen, loaded, kC2); }},
        {"remove", [&] { return RemoveRecord(march, kIdLen, loaded); }},
        {"move within", [&] { return MoveRecord(march, loaded, march, kIdLen, kC2, test::LaterDay(kC2)); }},
        {"move across", [&] { return MoveRecord(march, loaded, april, kIdLen, kC2, test::LaterDay(kC2)); }},
    };
    for (const std::string& state : states) {
        for (const auto& [name, operation] : operations) {
            SCOPED_TRACE(name);
            test::WriteAll(march, state);
            test::WriteAll(april, aprilBefore);
            // Cleared so that the count of one message below belongs to this run alone.
            presenter.clear();
            const RecordFileResult r = operation();
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.changedElsewhere);
            EXPECT_EQ(test::ReadAll(march), state);
            // April stays untouched as well, so a refused move across months writes nothing to
            // either file.
            EXPECT_EQ(test::ReadAll(april), aprilBefore);
            ASSERT_EQ(presenter.messages().size(), 1u);
            EXPECT_EQ(presenter.last().text,
                      "Dit gegeven is intussen elders gewijzigd of verwijderd. Open het rapport opnieuw.");
            EXPECT_EQ(r.message, presenter.last().text);
        }
    }
    // A refusal also leaves a warning in the log file.
    EXPECT_NE(test::ReadAll(LogFile()).find("Waarschuwing"), std::string::npos);
}

TEST_F(RecordIdentityTest, OfEqualRecordsTheOneNearestItsOldNumberIsMeant)
{
    const std::string x = idRec(3, "x");
    // Loaded as record 4; one record was inserted before it since.
    const std::string now = idJoin({idRec(1, "n"), x, idRec(5, "a"), idRec(6, "b"), x});
    // x stands at 2 and 5. Loaded as 4, it is 1 away from 5 and 2 away from 2, so 5 wins; loaded
    // as 9, 5 is also nearer than 2.
    EXPECT_EQ(FindLoadedRecord(now, kIdLen, {4, x}), 5);
    EXPECT_EQ(FindLoadedRecord(now, kIdLen, {2, x}), 2);
    EXPECT_EQ(FindLoadedRecord(now, kIdLen, {9, x}), 5);
    // Without bytes only the number counts; bytes of another length never match.
    EXPECT_EQ(FindLoadedRecord(now, kIdLen, {5, {}}), 5);
    // With no bytes the number alone decides: the file has five records, so 5 is found and 6 is
    // not.
    EXPECT_EQ(FindLoadedRecord(now, kIdLen, {6, {}}), 0);
    // Thirteen bytes can never equal a 12-byte record, and y's bytes appear nowhere in the file.
    EXPECT_EQ(FindLoadedRecord(now, kIdLen, {2, x + "."}), 0);
    EXPECT_EQ(FindLoadedRecord(now, kIdLen, {2, idRec(3, "y")}), 0);
}

TEST_F(RecordIdentityTest, LocatingTellsOnlyWhenTheLoadedRecordIsGone)
{
    // One record was put before kC, so kC now stands at 4 instead of 3.
    test::WriteAll(march, idJoin({idRec(2, "x"), kA, kB, kC}));
    LocatedRecord found = LocateRecord(march, kIdLen, {3, kC});
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.number, 4);
    EXPECT_EQ(found.bytes, kC);
    EXPECT_TRUE(presenter.messages().empty());

    // A number past the end with no bytes gives neither found nor changedElsewhere, and no
    // message.
    const LocatedRecord beyond = LocateRecord(march, kIdLen, {5, {}});
    EXPECT_FALSE(beyond.found);
    EXPECT_FALSE(beyond.changedElsewhere);
    EXPECT_TRUE(presenter.messages().empty());

    // The bytes of kD are not in the file, so this is the one case that is reported, with the
    // shared message text.
    const LocatedRecord gone = LocateRecord(march, kIdLen, {3, kD});
    EXPECT_FALSE(gone.found);
    EXPECT_TRUE(gone.changedElsewhere);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, std::string(kRecordChangedElsewhereMessage));
}

}  // namespace
}  // namespace odavo
