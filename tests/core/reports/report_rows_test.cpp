// Rows kept as record bytes are formatted when first looked at, once, and
// stand in order with the rows built whole.
#include "reports/report_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace odavo {
namespace {

// Records of four bytes: the text is the record itself.
constexpr std::size_t kLength = 4;

// The call count lives in a shared_ptr, so the copy of the lambda held by ReportRows still adds to
// the counter the test reads. The row it makes has the record bytes as its text and the note as
// cell 1.
struct CountingFormatter {
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    RecordRowFormatter make() const
    {
        return [calls = calls](std::string_view record, std::int32_t note) {
            ++*calls;
            ReportRow row;
            row.text = std::string(record);
            row.cells = {std::to_string(note)};
            return row;
        };
    }
};

// A row built whole, marked with the totals icon, standing among rows that are formatted from
// records.
ReportRow Ready(const std::string& text)
{
    ReportRow row;
    row.text = text;
    row.icon = kRowIconTotals;
    return row;
}

class ReportRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rows.setFormatter(formatter.make());
        const std::uint32_t january = rows.addFile("/v/12004.KMR", std::make_shared<const std::string>("aaaabbbbcccc"), kLength);
        const std::uint32_t february = rows.addFile("/v/22004.KMR", std::make_shared<const std::string>("dddd"), kLength);
        // Records are counted from 1 and cut from the file's bytes by kLength, so record 3 of
        // January is "cccc". A record pushed without a note gets note 0.
        rows.pushRecord(january, 3, 7);
        rows.pushRecord(january, 1);
        rows.pushRecord(february, 1, 2);
        rows.push_back(Ready("Totaal:"));
    }

    CountingFormatter formatter;
    ReportRows rows;
};

TEST_F(ReportRowsTest, GivesEveryRowInOrderWithItsRecord)
{
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(*formatter.calls, 0) << "nothing is formatted before it is looked at";

    struct Expected {
        std::string text;
        std::string note;
        std::string file;
        std::int32_t record;
    };
    const Expected expected[] = {
        {"cccc", "7", "/v/12004.KMR", 3},
        {"aaaa", "0", "/v/12004.KMR", 1},
        {"dddd", "2", "/v/22004.KMR", 1},
        {"Totaal:", "", "", 0},
    };
    std::size_t i = 0;
    for (const ReportRow& row : rows) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row.text, expected[i].text);
        EXPECT_EQ(row.cell(1), expected[i].note);
        EXPECT_EQ(row.file(), expected[i].file);
        EXPECT_EQ(row.record, expected[i].record);
        ++i;
    }
    EXPECT_EQ(i, 4u);
    EXPECT_EQ(rows.back().icon, kRowIconTotals);
}

TEST_F(ReportRowsTest, FormatsARowOnceAndOnlyTheRowsLookedAt)
{
    const ReportRow& second = rows[1];
    // Looking at a row formats it and keeps the result, so the same object comes back and the
    // formatter has run once. A row built whole never calls the formatter.
    EXPECT_EQ(&rows[1], &second) << "the same row object is given again";
    EXPECT_EQ(*formatter.calls, 1);
    EXPECT_EQ(rows.at(3).text, "Totaal:");
    EXPECT_EQ(*formatter.calls, 1);
    EXPECT_THROW(rows.at(4), std::out_of_range);
}

TEST_F(ReportRowsTest, ACopyGivesTheSameRows)
{
    EXPECT_EQ(rows[0].text, "cccc");
    // The copy is taken after row 0 was formatted, and it must stay whole after the original is
    // replaced.
    ReportRows copy = rows;
    rows = ReportRows();
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_EQ(copy[0].text, "cccc");
    EXPECT_EQ(copy[2].text, "dddd");
    EXPECT_EQ(copy[2].file(), "/v/22004.KMR");
    EXPECT_EQ(copy[3].text, "Totaal:");
}

TEST_F(ReportRowsTest, AddingRowsAfterLookingKeepsEarlierOnes)
{
    EXPECT_EQ(rows[0].text, "cccc");
    for (int i = 0; i < 100; ++i)
        rows.push_back(Ready(std::to_string(i)));
    // A reserve smaller than the size must not drop or move the rows already formatted.
    rows.reserve(10);
    EXPECT_EQ(rows[0].text, "cccc");
    EXPECT_EQ(rows[1].text, "aaaa");
    EXPECT_EQ(rows.back().text, "99");
    EXPECT_EQ(rows.size(), 104u);
}

TEST_F(ReportRowsTest, DeferredRowsAreMadeOnceWhenOneIsFirstLookedAt)
{
    auto made = std::make_shared<int>(0);
    // Two rows take places 4 and 5 before the function that makes them has run, and looking at
    // either one makes both. They are not record rows, so keptRecord gives nothing for them.
    rows.pushDeferred(2, [made] {
        ++*made;
        std::vector<ReportRow> later{Ready("Uitgaven:"), Ready("Inkomsten:")};
        return later;
    });
    rows.push_back(Ready("einde"));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[6].text, "einde");
    EXPECT_EQ(rows[3].text, "Totaal:");
    EXPECT_FALSE(rows.keptRecord(5));
    EXPECT_EQ(*made, 0) << "not made before one of them is looked at";

    const ReportRow& income = rows[5];
    EXPECT_EQ(income.text, "Inkomsten:");
    EXPECT_EQ(rows[4].text, "Uitgaven:");
    EXPECT_EQ(&rows[5], &income);
    EXPECT_EQ(*made, 1);

    ReportRows copy = rows;
    rows = ReportRows();
    EXPECT_EQ(copy[4].text, "Uitgaven:");
    EXPECT_EQ(copy[0].text, "cccc");
    EXPECT_EQ(*made, 1) << "a copy keeps what was made";
    EXPECT_THROW(copy.pushDeferred(1, [] { return std::vector<ReportRow>(); }), std::logic_error);
}

}  // namespace
}  // namespace odavo
