/*
 * Exercises the recent-entry lists kept in ini sections and the trip macros stored beside them in
 * a vehicle's Data folder. AddToIniList stores each entry under a letter key and keeps an MRUList
 * order, and LoadOrigins reads the entries back with the most recent first. The macro functions
 * read and write sections of links.ini and a remarks list. Each test starts from an empty Data
 * folder under the fixture's own environment. The scripted presenter supplies the yes/no answers
 * that SaveAsMacro asks for.
 */
#include "foundation/ini_file.h"
#include "trip_test_support.h"
#include "trips/trip_lists.h"

namespace odavo {
namespace {
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class TripListsTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(data); }
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    // Created by SetUp; origins.ini inside it is only written by the tests themselves, so each
    // test begins without a list.
    fs::path data = env.dataFolder() / "Auto" / "Data";
    fs::path origins = data / "origins.ini";
};

TEST_F(TripListsTest, ListKeepsTheTenMostRecentAndMovesARepeatToTheFront)
{
    // Eleven adds into ten letter slots: a to j fill first, then the eleventh must reuse the slot
    // of the least recent, Plaats 1 under a.
    for (int i = 1; i <= 11; ++i)
        ASSERT_TRUE(AddToIniList(origins, "Origins", "Plaats " + std::to_string(i)));
    Names list = LoadOrigins(data);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front(), "Plaats 11");
    EXPECT_EQ(list.back(), "Plaats 2");
    // The eleventh took the letter of the first.
    EXPECT_EQ(ReadIni("Origins", "a", "", origins), "Plaats 11");

    // Plaats 5 is already present, so adding it again reorders rather than grows: it moves from
    // sixth place to first and Plaats 11 drops to second.
    AddToIniList(origins, "Origins", "Plaats 5");
    list = LoadOrigins(data);
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0], "Plaats 5");
    EXPECT_EQ(list[1], "Plaats 11");
}

TEST_F(TripListsTest, OtherLetterCaseIsASecondEntry)
{
    AddToIniList(origins, "Origins", "Den Haag");
    AddToIniList(origins, "Origins", "Den haag");
    // The comparison is case-sensitive, so both spellings are kept and the later one comes first.
    EXPECT_EQ(LoadOrigins(data), (Names{"Den haag", "Den Haag"}));
}

TEST_F(TripListsTest, DamagedMruListIsMendedBeforeItIsUsed)
{
    // Ten filled keys but an empty or short MRUList (a hand-edited or half-written file).
    for (const char* order : {"", "b", "zz"}) {
        SCOPED_TRACE(order);
        std::string text = "[Origins]\r\n";
        for (char c = 'a'; c <= 'j'; ++c)
            text += std::string(1, c) + "=Plaats " + c + "\r\n";
        // Each pass rewrites the whole file, so the three damaged orders are tried independently
        // of one another.
        text += std::string("MRUList=") + order + "\r\n";
        test::WriteAll(origins, text);
        ASSERT_TRUE(AddToIniList(origins, "Origins", "Nieuw"));
        Names list = LoadOrigins(data);
        ASSERT_EQ(list.size(), 10u);
        EXPECT_EQ(list.front(), "Nieuw");
        // The least recent entry gave way: the last letter of the mended order ("j").
        EXPECT_EQ(ReadIni("Origins", "j", "", origins), "Nieuw");
    }
}

TEST_F(TripListsTest, MacroFillsTheTripWhenTheRemarkNamesIt)
{
    // One section per macro name; its keys are the ones read back below as from, to, route,
    // address and distanceText.
    test::WriteAll(data / "links.ini",
                   "[Werk]\r\nVan=Thuis\r\nNaar=Kantoor\r\nRoute=A12\r\nAddress=Plein 1\r\nDistance=35\r\n");
    std::string atFocus;
    // The remark matches after trimming and regardless of case, and remarkText comes back in the
    // section's spelling; atFocus is set to that spelling so the next call can tell that nothing
    // changed.
    MacroActivation a = ActivateMacro(data, " werk ", atFocus);
    EXPECT_EQ(a.remarkText, "Werk");
    ASSERT_TRUE(a.macro);
    EXPECT_EQ(a.macro->from, "Thuis");
    EXPECT_EQ(a.macro->to, "Kantoor");
    EXPECT_EQ(a.macro->route, "A12");
    EXPECT_EQ(a.macro->address, "Plein 1");
    EXPECT_EQ(a.macro->distanceText, "35");
    EXPECT_EQ(atFocus, "Werk");
    // Leaving the field again without a change does not apply it again.
    EXPECT_FALSE(ActivateMacro(data, "Werk", atFocus).macro);
    // A remark that is no macro fills nothing.
    EXPECT_FALSE(ActivateMacro(data, "boodschappen", atFocus).macro);
    EXPECT_EQ(MacroNames(data), Names{"Werk"});
}

TEST_F(TripListsTest, SavingAMacroAsksFirstAndReplacesOnlyAnExistingSection)
{
    // Lower-case fields and a comma decimal; the checks below show that name, from and address
    // come back capitalised and the distance with a point.
    MacroSource source{"werk", "thuis", "kantoor", "Standaard", "plein 1", "35,5"};
    presenter.answer(kAnswerNo);
    // Answering No to the first question writes nothing at all, not even links.ini.
    EXPECT_FALSE(SaveAsMacro(data, source, false));
    EXPECT_EQ(presenter.last().text, MacroLinkQuestion());
    EXPECT_FALSE(fs::exists(data / "links.ini"));

    presenter.answer(kAnswerYes);
    ASSERT_TRUE(SaveAsMacro(data, source, false));
    std::optional<TripMacro> m = ReadMacro(data, "WERK");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->from, "Thuis");
    EXPECT_EQ(m->address, "Plein 1");
    EXPECT_EQ(m->distanceText, "35.5");
    EXPECT_EQ(LoadRemarks(data), Names{"Werk"});

    // The name is on the remarks list but the section is gone: no replace warning.
    test::WriteAll(data / "links.ini", "");
    presenter.answer(kAnswerYes);
    ASSERT_TRUE(SaveAsMacro(data, source, true));
    EXPECT_EQ(presenter.last().text, MacroLinkQuestion());

    // Now it exists: the replace question shows the stored macro.
    source.distanceText = "";
    presenter.answer(kAnswerYes);
    ASSERT_TRUE(SaveAsMacro(data, source, true));
    EXPECT_EQ(presenter.last().text,
              "Een macro met deze naam (Werk) bestaat al: \r\n\r\nVan: Thuis\r\nNaar: Kantoor\r\nRoute: Standaard\r\n"
              "Adres: Plein 1\r\nAfstand: 35.5 M\r\n\r\nWilt u deze macro vervangen met de huidige gegevens?");
    EXPECT_EQ(ReadMacro(data, "werk")->distanceText, "0");
}

TEST_F(TripListsTest, NameThatWouldBreakTheFileIsRefusedAndNeverWritten)
{
    // Each name holds a closing bracket or a line break, which would end a section header or start
    // a new one in the ini text.
    for (const char* name : {"Werk]", "Werk\r\n[Thuis", "Aa]b"}) {
        presenter.clear();
        EXPECT_FALSE(SaveAsMacro(data, MacroSource{name, "A", "B", "", "", "1"}, false));
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, UnstorableMacroNameMessage(name));
    }
    EXPECT_FALSE(fs::exists(data / "links.ini"));
    EXPECT_FALSE(fs::exists(data / "remarks.ini"));
}

}  // namespace
}  // namespace odavo
