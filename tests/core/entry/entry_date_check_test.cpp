/*
 * Tests RunEntryDateChecks, which reads a typed date in the configured format and refuses it if it
 * is invalid, after the vehicle's closing date, in the future or, after a question, too old. The
 * file also checks the message texts each window kind uses and the notice for a record outside a
 * shown report period. Each test sets up a TestEnvironment and a ScriptedPresenter. The checks are
 * never handed the presenter, yet everything they show lands in its message list, and answers
 * queued with answer() are given to their questions.
 */
#include "entry/entry_date_check.h"

#include "foundation/messages.h"
#include "scripted_presenter.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

// Base settings: dd/MM/yy with "-", and today 15 March 2004. DateRecord takes day, month and year,
// and these tests give years both as 4 and as 2004.
EntryDateSettings March2004()
{
    EntryDateSettings s;
    s.separator = "-";
    s.dateFormat = "dd/MM/yy";
    s.today = DateRecord{15, 3, 4};
    return s;
}

TEST(EntryDateCheck, ClosingDateItselfIsAcceptedTheDayAfterIsNot)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    EntryDateSettings s = March2004();
    // Today moves to June 2005 so that 1 January 2005 is not in the future and the closing-date
    // check alone decides.
    s.today = DateRecord{1, 6, 5};
    s.closeDate = DateRecord{31, 12, 2004};

    // The last argument is false for a new entry; passing true skips the old-date question, as a
    // later test shows.
    EXPECT_TRUE(RunEntryDateChecks("31-12-04", s, EntryWindowKind::Fuel, false).accepted());
    EXPECT_TRUE(presenter.messages().empty());

    EntryDateCheckResult r = RunEntryDateChecks("01-01-05", s, EntryWindowKind::Fuel, false);
    EXPECT_EQ(r.verdict, EntryDateVerdict::AfterClosing);
    // An AfterClosing verdict also asks the caller to clear the date field.
    EXPECT_TRUE(r.clearField());
    ASSERT_EQ(presenter.messages().size(), 1u);
    // The closing date is written out day first with a four-digit year.
    EXPECT_EQ(presenter.last().text,
              "De ingevoerde gegevens kunnen niet worden opgeslagen omdat het voertuig is afgesloten per "
              "31-12-2004.\r\n\r\nOplossing:\r\n-Voer een datum in die voor de afsluitingsdatum ligt.");
    EXPECT_EQ(presenter.last().icon, kIconInformation);
    EXPECT_EQ(presenter.last().buttons, kButtonsOk);
}

TEST(EntryDateCheck, InvalidDateNamesTheTypedTextAndTheFormat)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    EntryDateSettings s = March2004();
    // Each text fails in its own way: 31 April, 29 February of 2003, month 13, the empty mask, a
    // date cut short and day zero. The message quotes the text as typed, followed by the expected
    // format.
    for (const char* text : {"31-04-04", "29-02-03", "15-13-04", "__-__-__", "15-03", "00-03-04"}) {
        presenter.clear();
        EntryDateCheckResult r = RunEntryDateChecks(text, s, EntryWindowKind::Fuel, false);
        EXPECT_EQ(r.verdict, EntryDateVerdict::Invalid) << text;
        ASSERT_EQ(presenter.messages().size(), 1u) << text;
        EXPECT_EQ(presenter.last().text, std::string("De ingevoerde datum kan niet worden gebruikt: ") + text +
                                             "\r\n\r\nOplossing:\r\n-Voer datum opnieuw in volgens dd/MM/yy.");
    }
    // 1980 itself is a valid year; 29 February of a leap year exists.
    EXPECT_TRUE(RunEntryDateChecks("29-02-04", s, EntryWindowKind::Fuel, false).accepted());
}

TEST(EntryDateCheck, FutureDateFollowsVerifyDate)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    EntryDateSettings s = March2004();
    // 1 January 2005 lies after today, 15 March 2004; with verifyDate off, the same date passes.
    EntryDateCheckResult r = RunEntryDateChecks("01-01-05", s, EntryWindowKind::Fuel, false);
    EXPECT_EQ(r.verdict, EntryDateVerdict::InFuture);
    EXPECT_EQ(presenter.last().text,
              "De ingevoerde gegevens kunnen niet worden opgeslagen omdat de datum in de toekomst ligt.\r\n\r\n"
              "Oplossingen:\r\n-Voer een eerdere datum in. \r\n"
              "-Schakel de (standaard) datumcontrole uit in de Odavo instellingen.");
    s.verifyDate = false;
    EXPECT_TRUE(RunEntryDateChecks("01-01-05", s, EntryWindowKind::Fuel, false).accepted());
}

TEST(EntryDateCheck, OldDateIsAskedInANewEntryOnly)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    EntryDateSettings s = March2004();
    // With a limit of 2 months, January is two months before March, so the question is asked, and
    // the queued No turns it into TooOldRefused.
    s.oldDataLimit = 2;
    presenter.answer(kAnswerNo);
    EXPECT_EQ(RunEntryDateChecks("10-01-04", s, EntryWindowKind::Fuel, false).verdict,
              EntryDateVerdict::TooOldRefused);
    EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
    EXPECT_EQ(presenter.last().icon, kIconQuestion);
    EXPECT_EQ(presenter.last().text, OldDateQuestion());

    presenter.clear();
    // Passing true skips the old-date question, so nothing is shown at all.
    EXPECT_TRUE(RunEntryDateChecks("10-01-04", s, EntryWindowKind::Fuel, true).accepted());
    EXPECT_TRUE(presenter.messages().empty());
    // February is one month back: below the limit of 2.
    EXPECT_TRUE(RunEntryDateChecks("10-02-04", s, EntryWindowKind::Fuel, false).accepted());
    EXPECT_TRUE(presenter.messages().empty());
}

TEST(EntryDateCheck, WordingsPerWindow)
{
    // Each window kind words the future-date remedy its own way; only the remedy part is matched
    // here.
    EXPECT_NE(FutureDateMessage(EntryWindowKind::Trip)
                  .find("\r\nOplossing:\r\n-Voer een eerdere datum in. \r\n-Schakel de (standaard) "
                        "datumverificatie uit in de  Odavo instellingen."),
              std::string::npos);
    EXPECT_NE(FutureDateMessage(EntryWindowKind::MaintenanceOrOther)
                  .find("Oplossing:\r\n-Voer een eerdere datum in. \r\n-Schakel de (standaard) datumverificatie uit "
                        "in de Odavo instellingen."),
              std::string::npos);
    // The field wording changes the noun or the remedy line, while the quoted text and the format
    // stay the same.
    EXPECT_EQ(InvalidEntryDateMessage("x", "dd/MM/yy", DateFieldWording::BeginDate),
              "De ingevoerde begindatum kan niet worden gebruikt: x\r\n\r\nOplossing:\r\n-Voer datum opnieuw in "
              "volgens dd/MM/yy.");
    EXPECT_EQ(InvalidEntryDateMessage("x", "dd/MM/yy", DateFieldWording::Reminder),
              "De ingevoerde datum kan niet worden gebruikt: x\r\n\r\nOplossing:\r\n-Voer de datum opnieuw in "
              "volgens dd/MM/yy.");
    EXPECT_NE(VehicleClosedMessage("1", ClosingRemedy::EndDate).find("-Voer een eind-datum in die voor"),
              std::string::npos);
    // Only the last 36 characters of the alternate notice are compared.
    EXPECT_EQ(OutsideShownPeriodNotice(true).substr(OutsideShownPeriodNotice(true).size() - 36),
              "totdat u de rapport periode aanpast.");
    EXPECT_EQ(PeriodOrderMessage(),
              "De ingevoerde datums kunnen niet worden gebruikt omdat ze gelijk zijn, of de eind-datum voor de "
              "begin-datum ligt.\r\n\r\nOplossing: \r\n-Wijzig de begin-datum\r\n-Wijzig de eind-datum");
}

TEST(EntryDateCheck, OtherDateFormatsAndTheClosingDateInThatOrder)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    EntryDateSettings s = March2004();
    // In yy/MM/dd, "04-03-06" is 6 March 2004. That is after the 5 March closing date but not
    // after today, so the closing check refuses it, and the closing date is written year first
    // with padded month and day.
    s.dateFormat = "yy/MM/dd";
    s.closeDate = DateRecord{5, 3, 2004};
    EntryDateCheckResult r = RunEntryDateChecks("04-03-06", s, EntryWindowKind::Fuel, false);
    EXPECT_EQ(r.verdict, EntryDateVerdict::AfterClosing);
    EXPECT_NE(presenter.last().text.find("afgesloten per 2004- 3- 5."), std::string::npos);
    // The closing date itself, 5 March, is still accepted.
    EXPECT_TRUE(RunEntryDateChecks("04-03-05", s, EntryWindowKind::Fuel, false).accepted());
}

TEST(EntryDateCheck, OutsideShownPeriod)
{
    // Bounds are inclusive: 1 and 31 March lie inside, while 29 February and 1 April lie outside.
    // Years 4 and 2004 compare as the same year.
    EXPECT_FALSE(IsOutsideShownPeriod(DateRecord{1, 3, 4}, "01/03/04", "31/03/04"));
    EXPECT_FALSE(IsOutsideShownPeriod(DateRecord{31, 3, 4}, "01/03/04", "31/03/04"));
    EXPECT_TRUE(IsOutsideShownPeriod(DateRecord{29, 2, 4}, "01/03/04", "31/03/04"));
    EXPECT_TRUE(IsOutsideShownPeriod(DateRecord{1, 4, 2004}, "01/03/04", "31/03/04"));
}

// The notice comes only while a period is shown and the record lies outside
// it, with the wording the window asks for.
TEST(EntryDateCheck, TheNoticeOutsideTheShownPeriodIsToldOnlyWhenItApplies)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    // The record is passed as a begin and an end date, then the shown period; an empty
    // ShownReportPeriod means no period is shown.
    const ShownReportPeriod march{"01/03/04", "31/03/04"};
    const DateRecord inside{15, 3, 4}, before{29, 2, 4}, after{1, 4, 2004};
    EXPECT_FALSE(TellWhenOutsideShownPeriod(inside, inside, march));
    EXPECT_FALSE(TellWhenOutsideShownPeriod(before, after, march));  // a span over the whole period
    EXPECT_FALSE(TellWhenOutsideShownPeriod(before, before, ShownReportPeriod{}));
    EXPECT_TRUE(presenter.messages().empty());
    // Returns true when the notice was shown; the optional fourth argument picks the alternate
    // wording.
    EXPECT_TRUE(TellWhenOutsideShownPeriod(before, before, march));
    EXPECT_EQ(presenter.last().text, OutsideShownPeriodNotice());
    EXPECT_TRUE(TellWhenOutsideShownPeriod(after, after, march, true));
    EXPECT_EQ(presenter.last().text, OutsideShownPeriodNotice(true));
    EXPECT_EQ(presenter.messages().size(), 2u);
}

}  // namespace
}  // namespace odavo
