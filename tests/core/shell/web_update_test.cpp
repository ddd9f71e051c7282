/*
 * Tests help topic lookup, the web and support-mail addresses built from environment variables,
 * percent encoding, and the timing of the automatic update check. ScopedEnv sets a variable for
 * one scope and, on destruction, puts back the earlier value or removes it, so nested scopes can
 * switch an address off and on again. The UpdateStart fixture runs against a fixed local clock and
 * a non-empty web address, and reads and writes the LastUpdateCheck machine setting directly to
 * stage each case. BeginUpdateCheck decides from that stored date and the switches whether a check
 * is due; FinishUpdateCheck stores today and writes to the log.
 */
#include "foundation/log.h"
#include "foundation/machine_settings.h"
#include "foundation/paths.h"
#include "shell/help_topics.h"
#include "shell/update_check.h"
#include "shell/web_site.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace odavo {
namespace {

// Sets an environment variable for the life of a test.
class ScopedEnv {
public:
    // Only the name pointer is kept, so it must stay valid for the object's whole life; every
    // caller here passes a string literal.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // A null from getenv means the variable was unset, which the destructor undoes with
        // unsetenv rather than leaving an empty value behind.
        if (const char* old = std::getenv(name)) {
            m_had = true;
            m_old = old;
        }
        // The final 1 tells setenv to overwrite a value that is already there.
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

// --- Help topics ---------------------------------------------------------------------

TEST(HelpTopics, TheFixedNumbersAndEveryWindowWithAHelpButtonHaveAPage)
{
    // Each fixed topic number must have an entry in the table.
    for (int fixed : {1000, 9998, 9990, 4500, 8000, 4006, 5011, 5012, 5013, 5014, 5015, 5016})
        EXPECT_NE(FindHelpTopic(fixed), nullptr) << fixed;
    // Windows with a Help button, by their window name.
    const std::pair<const char*, int> windows[] = {
        {"frmBoekwaarden", 3600},       {"frmAddBoekwaarde", 3600},   {"frmKilometerSpecificatie", 4100},
        {"frmKmSpecCosts", 4300},       {"Beheer", 7100},             {"frmSelectRemovalOptions", 8000},
        {"NieuweAuto", 7200},           {"frmCarSettings", 7300},     {"frmCarWarning", 8100},
        {"frmAddWarning", 8100},        {"frmBackup", 9100},          {"frmOpties", 9300},
        {"frmExportOptions", 4500},     {"frmExportDataForImport", 4500}, {"frmReportServer", 5011},
    };
    // Several windows share one topic, for example both book-value windows go to 3600.
    for (const auto& [name, topic] : windows)
        EXPECT_EQ(HelpTopicForWindow(name), topic) << name;
    // An unknown or empty window name falls back to the contents topic instead of failing.
    EXPECT_EQ(HelpTopicForWindow("frmOnbekend"), kHelpContentsTopic);
    EXPECT_EQ(HelpTopicForWindow(""), kHelpContentsTopic);
    // A name that is only part of a listed one is no match.
    EXPECT_EQ(HelpTopicForWindow("frmCar"), kHelpContentsTopic);
}

TEST(HelpTopics, NumbersAreUniqueAndAWindowHasOneTopic)
{
    // Across the whole table, every topic number and every window name must occur only once.
    std::set<int> numbers;
    std::set<std::string> windows;
    for (const HelpTopic& topic : HelpTopics()) {
        EXPECT_TRUE(numbers.insert(topic.number).second) << topic.number;
        EXPECT_FALSE(topic.title.empty()) << topic.number;
        std::string list(topic.windows);
        // The windows field is a blank-separated list. find returns npos after the last name,
        // which min turns into the list size, so the last name is still taken. For "a b", the
        // first pass takes "a" (end 1), the second takes "b" (end 3), and start 4 ends the loop.
        for (std::size_t start = 0; start < list.size();) {
            const std::size_t end = std::min(list.find(' ', start), list.size());
            EXPECT_TRUE(windows.insert(list.substr(start, end - start)).second) << list.substr(start, end - start);
            start = end + 1;
        }
    }
    // The table must begin with the contents topic.
    EXPECT_EQ(HelpTopics().front().number, kHelpContentsTopic);
}

TEST(HelpTopics, PageFileOfAnUnknownNumberIsTheContents)
{
    // A known number gives "t", the number and ".html"; every unknown number, including 0 and
    // negatives, gives the page of topic 1000.
    EXPECT_EQ(HelpPageFile(9998), "t9998.html");
    for (int unknown : {0, -1, 1, 4242, 100000})
        EXPECT_EQ(HelpPageFile(unknown), "t1000.html") << unknown;
}

TEST(HelpTopics, ReportTabsHaveTheirTopicsAndAnyOtherCaptionTheFuelTopic)
{
    // Captions match exactly and with case: "totalen" in lower case, an empty caption and any
    // unlisted tab all get the fuel topic 5011.
    const std::pair<const char*, int> tabs[] = {{"Brandstof", 5011}, {"Onderhoud", 5012}, {"Diversen", 5013},
                                                {"Periodiek", 5014}, {"Km-spec.", 5015},  {"Totalen", 5016},
                                                {"", 5011},          {"totalen", 5011},   {"Grafiek", 5011}};
    for (const auto& [caption, topic] : tabs)
        EXPECT_EQ(ReportTabHelpTopic(caption), topic) << caption;
}

// --- Web site and support mail ----------------------------------------------------------

TEST(WebSite, AddressComesFromTheEnvironmentWithoutTrailingSlashAndEmptySwitchesPagesOff)
{
    {
        // Surrounding blanks and the trailing slash are trimmed from the address; page paths are
        // then joined with a single slash, and the update file sits under the update page.
        ScopedEnv site("ODAVO_WEB_ADDRESS", " https://www.voorbeeld.test/ ");
        EXPECT_EQ(MakerWebAddress(), "https://www.voorbeeld.test");
        EXPECT_EQ(WebPageAddress(kUpdatePagePath), "https://www.voorbeeld.test/Update/");
        EXPECT_EQ(WebPageAddress(kNewsPagePath), "https://www.voorbeeld.test/Nieuws");
        EXPECT_EQ(WebPageAddress(kRulesPagePath), "https://www.voorbeeld.test/reg");
        EXPECT_EQ(UpdateFileAddress(), "https://www.voorbeeld.test/Update/lite.ini");
    }
    // The inner scope has already restored the variable, so this sets it empty afresh; an empty
    // address turns every derived address off.
    ScopedEnv none("ODAVO_WEB_ADDRESS", "");
    EXPECT_EQ(MakerWebAddress(), "");
    EXPECT_EQ(WebPageAddress(kUpdatePagePath), "");
    EXPECT_EQ(UpdateFileAddress(), "");
}

TEST(WebSite, PercentEncodingKeepsOnlyUnreservedBytesAndDecodesBack)
{
    // The input mixes blanks, reserved characters, CR LF and a byte above 127 with the unreserved
    // "~._-".
    const std::string text = "Voeg /home/jan de Vries/a&b?c=d#e%f+g\r\n\xE9~._-";
    const std::string encoded = PercentEncode(text);
    // No reserved byte may survive encoding; a blank becomes %20 rather than +, and the escapes
    // use upper-case hex.
    EXPECT_EQ(encoded.find_first_of(" &?=#+/\r\n\xE9"), std::string::npos);
    EXPECT_EQ(PercentEncode("a b&c\r\n"), "a%20b%26c%0D%0A");
    // Decoding the encoded text gives back the exact input bytes.
    EXPECT_EQ(PercentDecode(encoded), text);
    // Broken escapes stay as they are.
    EXPECT_EQ(PercentDecode("100%"), "100%");
    EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
}

TEST(WebSite, SupportMailDecodesToTheSubjectAndBodyWithTheLogFile)
{
    ScopedEnv mail("ODAVO_SUPPORT_MAIL", "hulp@voorbeeld.test");
    // A program folder with blanks and characters that mean something in a link.
    const std::string logFile = "/home/jan de Vries/odavo & co?/logfile.txt";
    // The path contains blanks, an ampersand and a question mark, any of which would split the
    // link if left unencoded.
    const std::string link = SupportMailLink(logFile);
    ASSERT_EQ(link.rfind("mailto:hulp@voorbeeld.test?subject=", 0), 0u) << link;
    // 9 is the length of "?subject=", so subjectAt is the first byte of the encoded subject; the 6
    // further down is the length of "&body=".
    const std::size_t subjectAt = link.find("?subject=") + 9;
    const std::size_t bodyAt = link.find("&body=");
    ASSERT_NE(bodyAt, std::string::npos);
    // The first '&' after the subject must be the body separator, which shows the path's own '&'
    // was encoded.
    EXPECT_EQ(link.find('&', subjectAt), bodyAt) << "the path's & is encoded, not a separator";
    EXPECT_EQ(link.find(' '), std::string::npos);
    EXPECT_EQ(PercentDecode(link.substr(subjectAt, bodyAt - subjectAt)), "Odavo Lite XP ondersteuning");
    EXPECT_EQ(PercentDecode(link.substr(bodyAt + 6)),
              "Voeg eerst het bestand /home/jan de Vries/odavo & co?/logfile.txt toe als bijlage.\r\n"
              "Omschrijf vervolgens hier het probleem:\r\n\r\n"
              "Odavo Lite XP Versie: 2.5.423\r\n");
    // An empty support address makes the whole link empty.
    ScopedEnv noMail("ODAVO_SUPPORT_MAIL", "");
    EXPECT_EQ(SupportMailLink(logFile), "");
}

// --- Update check --------------------------------------------------------------------------

TEST(UpdateCheck, OnlyThreeLeadingDigitsNameARevision)
{
    // A revision is read from the first three bytes only when all three are digits; what follows
    // is not read, so a trailing CR LF or HTML still gives a number. Two digits, a blank, a sign,
    // a letter or an embedded NUL give none. The last row's explicit length 4 keeps the NUL inside
    // the string instead of ending it there.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"424", 424},
        {"423\r\n", 423},
        {"500<html>whatever follows</html>", 500},
        {"42", std::nullopt},
        {"", std::nullopt},
        {"<!DOCTYPE html>", std::nullopt},
        {"4 2", std::nullopt},
        {"-42", std::nullopt},
        {"42a", std::nullopt},
        {std::string("4\0" "24", 4), std::nullopt},
    };
    for (const auto& [bytes, revision] : cases)
        EXPECT_EQ(RevisionFromUpdateFile(bytes), revision) << bytes;
    // Only a revision above 423 counts as newer, and text without a revision never does; "999 and
    // a megabyte more" shows that trailing text is ignored.
    EXPECT_TRUE(IsNewerRevision("424"));
    EXPECT_FALSE(IsNewerRevision("423"));
    EXPECT_FALSE(IsNewerRevision("100"));
    EXPECT_FALSE(IsNewerRevision("42"));
    EXPECT_TRUE(IsNewerRevision("999 and a megabyte more"));
}

class UpdateStart : public ::testing::Test {
protected:
    // Every test here runs on this fixed clock; stored dates are day/month/two-digit-year text.
    test::TestEnvironment env{LocalTime{2004, 3, 15, 12, 0, 0, 1}};
    // A non-empty address keeps BeginUpdateCheck from returning Off for lack of a web site.
    ScopedEnv site{"ODAVO_WEB_ADDRESS", "http://127.0.0.1:9"};

    static std::string Last()
    {
        // The value is stored as text under the local-machine settings key, the same place
        // BeginUpdateCheck and FinishUpdateCheck use.
        return ReadMachineText(MachineRoot::LocalMachine, kMachineSettingsKey, "LastUpdateCheck");
    }
    static void SetLast(const std::string& text)
    {
        WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "LastUpdateCheck", text, kMachineText);
    }
    // The log file sits in the test environment's program folder.
    std::string Log() const { return test::ReadAll(env.programFolder() / "logfile.txt"); }
};

TEST_F(UpdateStart, FirstStartRecordsTodayWithoutFetchingOrLogging)
{
    // With no stored date, the first start only records today; a second call straight after is
    // NotDue because the stored date is now today.
    EXPECT_EQ(BeginUpdateCheck(), UpdateCheckStart::FirstSeen);
    EXPECT_EQ(Last(), "15/03/04");
    EXPECT_EQ(Log().find("Controle voor nieuwere versie"), std::string::npos);
    EXPECT_EQ(BeginUpdateCheck(), UpdateCheckStart::NotDue);
}

TEST_F(UpdateStart, DueOnlyMoreThan28DaysAfterTheLastCheck)
{
    // 15 March 2004: 16 February is 28 days before, 15 February 29 (a leap year).
    const std::pair<const char*, UpdateCheckStart> cases[] = {
        {"15/03/04", UpdateCheckStart::NotDue}, {"16/02/04", UpdateCheckStart::NotDue},
        {"15/02/04", UpdateCheckStart::Due},    {"05/02/04", UpdateCheckStart::Due},
        {"15/03/03", UpdateCheckStart::Due},    {"20/03/04", UpdateCheckStart::NotDue},
        {"geen datum", UpdateCheckStart::Due},
    };
    // A check is due only when the last one is more than 28 days old: 28 days back is NotDue and
    // 29 is Due. A date after today is NotDue, and an unreadable one is Due.
    for (const auto& [last, expected] : cases) {
        SetLast(last);
        EXPECT_EQ(BeginUpdateCheck(), expected) << last;
        // BeginUpdateCheck never rewrites the stored date, whatever it returns.
        EXPECT_EQ(Last(), last) << "only a check that ran moves the date";
    }
}

TEST_F(UpdateStart, SwitchedOffOrWithoutWebAddressNothingHappens)
{
    SetLast("01/01/04");
    // A stored 1 in AutoCheckUpdate switches the check off, and 0 lets the overdue check through.
    WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate", "1", kMachineNumber);
    EXPECT_EQ(BeginUpdateCheck(), UpdateCheckStart::Off);
    WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate", "0", kMachineNumber);
    EXPECT_EQ(BeginUpdateCheck(), UpdateCheckStart::Due);
    {
        // An empty web address also gives Off, even when the switch allows the check.
        ScopedEnv none("ODAVO_WEB_ADDRESS", "");
        EXPECT_EQ(BeginUpdateCheck(), UpdateCheckStart::Off);
    }
    // None of these starts changed the date or wrote to the log.
    EXPECT_EQ(Last(), "01/01/04");
    EXPECT_EQ(Log(), "");
}

TEST_F(UpdateStart, FinishingRecordsTodayAndLogsTheCheck)
{
    SetLast("01/01/04");
    // FinishUpdateCheck stores today's date over the old one and adds an information line to the
    // log.
    FinishUpdateCheck();
    EXPECT_EQ(Last(), "15/03/04");
    const std::string log = Log();
    // The log line starts with the level word followed by two blanks.
    EXPECT_EQ(log.rfind("Informatie  ", 0), 0u) << log;
    EXPECT_NE(log.find("Controle voor nieuwere versie uitgevoerd."), std::string::npos);
}

TEST(UpdateQuestion, TextAsDesigned)
{
    EXPECT_EQ(NewerVersionQuestion(),
              "Er is een nieuwere versie van Odavo Lite beschikbaar.\r\n\r\n"
              "U kunt de laatste versie ophalen via\r\nHelp > Odavo op internet > Update informatie.\r\n\r\n"
              "Wilt u nu naar de betreffende pagina op de website gaan?");
}

}  // namespace
}  // namespace odavo
