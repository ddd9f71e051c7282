/*
 * Tests entering, changing and removing book values stored as fixed-length records in BKW.DTB.
 * Every refusal path of SaveBookValueEntry is a parameterized case: it starts from a valid input
 * and an existing record, changes one field and expects one message, a focused field and an
 * unchanged folder. Other tests check the byte layout of an appended record, the recent-list entry
 * and the resulting depreciation, and how PrepareBookValueChange feeds SaveBookValueEntry to
 * overwrite one record. The rest cover the messages for missing selections and records, removal
 * after a yes/no question, and the preview and can-save helpers. The CostEntryTest fixture
 * supplies folder, context, presenter and snapshot.
 */
#include "calc/calc_vehicle.h"
#include "calc/period_calculations.h"
#include "cost_entry_test_support.h"
#include "entry/book_value_entry.h"
#include "foundation/recent_list.h"
#include "store/book_value_record.h"
#include "store/record_codec.h"

#include <functional>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using test::CostEntryTest;

// Builds an input with the texts in field order: start date, start value, end date, end value,
// description.
BookValueInput BookValueTyped(std::string startDate, std::string startValue, std::string endDate, std::string endValue,
                     std::string description)
{
    return BookValueInput{std::move(startDate), std::move(startValue), std::move(endDate), std::move(endValue),
                          std::move(description)};
}

BookValueRecord Book(const std::string& description, DateRecord start, float startValue, DateRecord end = {},
                     float endValue = 0.0f)
{
    BookValueRecord r;
    r.description = description;
    r.startDate = start;
    r.startValue = startValue;
    r.endDate = end;
    r.endValue = endValue;
    return r;
}

// vehicle() points a CalcVehicle at the same folder, so DepreciationSum reads the BKW.DTB this
// fixture writes.
class BookValueTest : public CostEntryTest {
protected:
    fs::path file() const { return folder / "BKW.DTB"; }
    CalcVehicle vehicle() const
    {
        CalcVehicle v;
        v.folder = folder;
        return v;
    }
};

// setUp spoils the otherwise valid input and may queue a presenter answer. message is a function,
// so the expected text is built when the test runs.
struct BookValueRefusalCase {
    const char* name;
    std::function<void(BookValueInput&, test::ScriptedPresenter&)> setUp;
    std::function<std::string()> message;
    CostField focus;
};

class BookValueRefusal : public BookValueTest, public ::testing::WithParamInterface<BookValueRefusalCase> {};

TEST_P(BookValueRefusal, ShowsItsMessageFocusesItsFieldAndWritesNothing)
{
    // A record already exists, so "writes nothing" also covers leaving the existing file
    // untouched.
    test::WriteAll(file(), Book("Auto", {1, 1, 3}, 20000).encode());
    // The base input is valid: 2004 from 15000 down to 12000. Two-digit years are stored as is, so
    // "04" becomes year 4.
    BookValueInput in = BookValueTyped("01-01-04", "15000", "31-12-04", "12000", "Auto");
    const BookValueRefusalCase& c = GetParam();
    c.setUp(in, presenter);
    const auto before = snapshot();

    CostEntryOutcome out = SaveBookValueEntry(in, {}, context);

    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.focus, c.focus);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, c.message());
    EXPECT_EQ(snapshot(), before);
}

// In the date texts, day 32 and 31 June do not exist, which makes those cases invalid.
const BookValueRefusalCase kBookValueRefusals[] = {
    {"StartDateDoesNotExist", [](auto& in, auto&) { in.startDateText = "32-01-04"; },
     [] { return InvalidEntryDateMessage("32-01-04", "dd/MM/yy", DateFieldWording::BeginDate); }, CostField::StartDate},
    {"StartValueWithLetters", [](auto& in, auto&) { in.startValueText = "15k"; },
     [] { return InvalidStartValueMessage(); }, CostField::StartValue},
    {"StartValueBlank", [](auto& in, auto&) { in.startValueText = "  "; }, [] { return InvalidStartValueMessage(); },
     CostField::StartValue},
    {"StartValueNegative", [](auto& in, auto&) { in.startValueText = "-1"; },
     [] { return InvalidStartValueMessage(); }, CostField::StartValue},
    {"StartValueBeyondTheField", [](auto& in, auto&) { in.startValueText = std::string(40, '9'); },
     [] { return InvalidStartValueMessage(); }, CostField::StartValue},
    {"EndDateDoesNotExist", [](auto& in, auto&) { in.endDateText = "31-06-04"; },
     [] { return InvalidEntryDateMessage("31-06-04", "dd/MM/yy", DateFieldWording::EndDate); }, CostField::EndDate},
    {"EndDateWithBlankEndValue", [](auto& in, auto&) { in.endValueText = ""; },
     [] { return InvalidEndValueMessage(); }, CostField::EndValue},
    {"EndValueWithLetters", [](auto& in, auto&) { in.endValueText = "twaalf"; },
     [] { return InvalidEndValueMessage(); }, CostField::EndValue},
    {"EndValueWithoutEndDateAnsweredNo",
     [](auto& in, auto& p) {
         // "__-__-__" is the unfilled date mask, so an end value of 12000 is left without an end
         // date. The window asks whether to continue, and No refuses with the focus on the end
         // date.
         in.endDateText = "__-__-__";
         p.answer(kAnswerNo);
     },
     [] { return EndValueWithoutEndDateQuestion(); }, CostField::EndDate},
    {"DescriptionBlank", [](auto& in, auto&) { in.descriptionText = "   "; },
     [] { return MissingDescriptionMessage(); }, CostField::Omschrijving},
    {"DescriptionLongerThanTheField", [](auto& in, auto&) { in.descriptionText = std::string(81, 'a'); },
     [] { return DescriptionTooLongMessage(80); }, CostField::Omschrijving},
    {"EndNotAfterStart", [](auto& in, auto&) { in.endDateText = "01-01-04"; }, [] { return PeriodOrderMessage(); },
     CostField::StartDate},
};

INSTANTIATE_TEST_SUITE_P(Checks, BookValueRefusal, ::testing::ValuesIn(kBookValueRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookValueTest, NewBookValueIsAppendedFieldByFieldAndDepreciatesAsThePeriodFiguresSay)
{
    // With one record already present, the new one must be number 2 and be appended after it.
    test::WriteAll(file(), Book("Fietsendrager", {1, 1, 3}, 300).encode());
    // A decimal comma is accepted in the value, and the spaces around the description are trimmed
    // before it is stored.
    CostEntryOutcome out =
        SaveBookValueEntry(BookValueTyped("01-01-04", "15000,00", "31-12-04", "12000", " Auto "), {}, context);
    ASSERT_TRUE(out.saved);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(out.number, 2);
    const std::string bytes = test::ReadAll(file());
    ASSERT_EQ(bytes.size(), 2 * BookValueRecord::kLength);
    const std::string r = bytes.substr(BookValueRecord::kLength);
    // Record layout: 80-byte space-padded description, start date at 80 (6 bytes), start value
    // float at 86, end date at 90, end value float at 96, then zero bytes from 100 to 122.
    EXPECT_EQ(r.substr(0, 80), "Auto" + std::string(76, ' '));
    EXPECT_EQ(ReadDateRecord(r, 80), (DateRecord{1, 1, 4}));
    EXPECT_EQ(ReadFloat32(r, 86), 15000.0f);
    EXPECT_EQ(ReadDateRecord(r, 90), (DateRecord{31, 12, 4}));
    EXPECT_EQ(ReadFloat32(r, 96), 12000.0f);
    EXPECT_EQ(r.substr(100, 22), std::string(22, '\0'));
    // The saved description is put into the recent list for book values.
    EXPECT_EQ(ReadRecentList("MRU\\1\\boekwaarde"), std::vector<std::string>{"Auto"});
    // 3000 over 2004, spread over its days: the whole year gets all of it
    // (the first record has no end and takes no part).
    EXPECT_NEAR(DepreciationSum(vehicle(), DateRecord{1, 1, 2004}, DateRecord{31, 12, 2004}), 3000.0f, 0.01f);
}

TEST_F(BookValueTest, EndValueWithoutEndDateAnsweredYesIsDropped)
{
    presenter.answer(kAnswerYes);
    ASSERT_TRUE(SaveBookValueEntry(BookValueTyped("", "15000", "__-__-__", "12000", "Auto"), {}, context).saved);
    const BookValueRecord r = BookValueRecord::decode(test::ReadAll(file()));
    EXPECT_EQ(r.startDate, (DateRecord{1, 1, 4}));  // an empty start date is 1 January
    EXPECT_EQ(r.endDate, (DateRecord{0, 0, 0}));
    EXPECT_EQ(r.endValue, 0.0f);
    EXPECT_EQ(DepreciationSum(vehicle(), DateRecord{1, 1, 2004}, DateRecord{31, 12, 2004}), 0.0f);
}

TEST_F(BookValueTest, ChangeOverwritesItsOwnRecordOnly)
{
    const std::string first = Book("Auto", {1, 1, 4}, 15000).encode();
    const std::string second = Book("Trekhaak", {1, 1, 4}, 400).encode();
    test::WriteAll(file(), first + second);

    std::optional<BookValueForm> form = PrepareBookValueChange(context, file(), 1);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->input.startDateText, "01-01-04");
    EXPECT_EQ(form->input.startValueText, "15000");
    EXPECT_EQ(form->input.endDateText, "");
    form->input.endDateText = "31-12-04";
    form->input.endValueText = "12000";
    ASSERT_TRUE(SaveBookValueEntry(form->input, form->mode, context).saved);

    const std::string bytes = test::ReadAll(file());
    ASSERT_EQ(bytes.size(), 2 * BookValueRecord::kLength);
    // The second record must come back byte for byte, so only record 1 was rewritten.
    EXPECT_EQ(bytes.substr(BookValueRecord::kLength), second);
    EXPECT_EQ(BookValueRecord::decode(bytes.substr(0, BookValueRecord::kLength)).endValue, 12000.0f);
    const std::vector<BookValueRow> rows = BookValueRows(file());
    ASSERT_EQ(rows.size(), 2u);
    // Rows show dates with "/" and values with two decimals, and depreciation is start minus end
    // value. Without an end, all three end columns read "onbekend".
    EXPECT_EQ(rows[0], (BookValueRow{"Auto", "15000.00", "01/01/04", "12000.00", "31/12/04", "3000.00"}));
    EXPECT_EQ(rows[1], (BookValueRow{"Trekhaak", "400.00", "01/01/04", "onbekend", "onbekend", "onbekend"}));
}

TEST_F(BookValueTest, StoreFailureSaysNothingWasSaved)
{
    // The file holds text that is not a whole record, so the save fails while storing, and the
    // file must stay as it was.
    test::WriteAll(file(), "beschadigd");
    const auto before = snapshot();
    CostEntryOutcome out = SaveBookValueEntry(BookValueTyped("01-01-04", "100", "", "", "Auto"), {}, context);
    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.storeFailed);
    EXPECT_EQ(snapshot(), before);
    // rfind with position 0 returning 0 checks that the message starts with this text.
    EXPECT_EQ(presenter.last().text.rfind("De gegevens zijn niet opgeslagen omdat er een fout is opgetreden.", 0), 0u);
}

TEST_F(BookValueTest, ChangeAndRemoveMessages)
{
    // Number 0 is refused first. With no file yet, number 1 is "not found", and once a record
    // exists, number 2 is "record not found".
    EXPECT_FALSE(PrepareBookValueChange(context, file(), 0));
    EXPECT_EQ(presenter.last().text.rfind("Er is geen boekwaarde geselecteerd om te wijzigen.", 0), 0u);
    EXPECT_FALSE(PrepareBookValueChange(context, file(), 1));
    EXPECT_EQ(presenter.last().text, "De te wijzigen gegevens zijn niet gevonden.");
    test::WriteAll(file(), Book("Auto", {1, 1, 4}, 15000).encode());
    EXPECT_FALSE(PrepareBookValueChange(context, file(), 2));
    EXPECT_EQ(presenter.last().text, "Het te wijzigen record is niet gevonden.");

    EXPECT_FALSE(RemoveBookValue(file(), 0, ""));
    EXPECT_EQ(presenter.last().text.rfind("Er is geen boekwaarde geselecteerd om te verwijderen.", 0), 0u);
    // With the answer No, the removal is refused after the question and the single record stays in
    // place.
    presenter.answer(kAnswerNo);
    EXPECT_FALSE(RemoveBookValue(file(), 1, "Auto"));
    EXPECT_EQ(presenter.last().text, "Weet u zeker dat u de boekwaarde 'Auto' wilt verwijderen?");
    EXPECT_EQ(BookValueRows(file()).size(), 1u);
    presenter.answer(kAnswerYes);
    EXPECT_FALSE(RemoveBookValue(file(), 2, "Auto"));
    EXPECT_EQ(presenter.last().text, "Het te verwijderen record is niet gevonden.");
    // Removing the only book value leaves the file without records.
    presenter.answer(kAnswerYes);
    // The file stays on disk with size zero instead of being deleted.
    EXPECT_TRUE(RemoveBookValue(file(), 1, "Auto"));
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(fs::file_size(file()), 0u);
}

TEST(DepreciationPreview, ShowsTheDifferenceOnlyWhenEverythingIsThere)
{
    EXPECT_EQ(DepreciationPreview(BookValueTyped("01-01-04", "15000", "31-12-04", "12000", "x")), "3000.00");
    EXPECT_EQ(DepreciationPreview(BookValueTyped("01-01-04", "15000", "31-12-0_", "12000", "x")), "onbekend");
    EXPECT_EQ(DepreciationPreview(BookValueTyped("01-01-04", "15000", "31-12-04", "", "x")), "onbekend");
    EXPECT_EQ(DepreciationPreview(BookValueTyped("01-01-04", "12000", "31-12-04", "15000", "x")), "onbekend");
    // Saving needs a complete start date and a non-blank description. The end fields may be left
    // empty.
    EXPECT_TRUE(BookValueCanSave(BookValueTyped("01-01-04", "1", "", "", "x")));
    EXPECT_FALSE(BookValueCanSave(BookValueTyped("01-01-0_", "1", "", "", "x")));
    EXPECT_FALSE(BookValueCanSave(BookValueTyped("01-01-04", "1", "", "", " ")));
}

}  // namespace
}  // namespace odavo
