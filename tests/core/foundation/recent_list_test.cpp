#include "foundation/ini_file.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {

namespace fs = std::filesystem;
using Items = std::vector<std::string>;

std::string iniValue(const fs::path& file, const std::string& section, const std::string& key)
{
    return ReadIni(section, key, "<none>", file);
}

class RecentListTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    const std::string section = "MRU\\3\\fuel";
    std::string order() const { return GetOdavoValue(section, "MRUList"); }
};

TEST_F(RecentListTest, NewItemTakesAFreeLetterAndAKnownOneMovesToTheFront)
{
    ASSERT_TRUE(SaveOdavoValues({{section, "a", "Shell Eindhoven"},
                                 {section, "b", "Esso Best"},
                                 {section, "c", "BP Boxtel"},
                                 {section, "MRUList", "cab"}}));
    ASSERT_TRUE(AddRecentItem(section, "Texaco Son"));
    EXPECT_EQ(GetOdavoValue(section, "d"), "Texaco Son");
    EXPECT_EQ(order(), "dcab");

    // The value under b again, in other letter case and with blanks: b trades
    // places with the front letter and its stored text stays as it was.
    ASSERT_TRUE(AddRecentItem(section, "  ESSO best "));
    EXPECT_EQ(order(), "bcad");
    EXPECT_EQ(GetOdavoValue(section, "b"), "Esso Best");
    EXPECT_EQ(ReadRecentList(section), (Items{"Esso Best", "BP Boxtel", "Shell Eindhoven", "Texaco Son"}));
    // Already in front: nothing to write.
    ASSERT_TRUE(AddRecentItem(section, "Esso Best"));
    EXPECT_EQ(order(), "bcad");
}

TEST_F(RecentListTest, AnEleventhItemReplacesTheLeastRecent)
{
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(AddRecentItem(section, "Plaats " + std::to_string(i)));
    EXPECT_EQ(order(), "jihgfedcba");
    ASSERT_TRUE(AddRecentItem(section, "Plaats 11"));
    EXPECT_EQ(order(), "ajihgfedcb");
    EXPECT_EQ(GetOdavoValue(section, "a"), "Plaats 11");
    Items items = ReadRecentList(section);
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items.front(), "Plaats 11");
    EXPECT_EQ(items.back(), "Plaats 2");
    // Accented capitals match their small letters too.
    ASSERT_TRUE(SaveOdavoValue(section, "c", "Café Ëlst"));
    ASSERT_TRUE(AddRecentItem(section, "CAFÉ ëLST"));
    EXPECT_EQ(order(), "cjihgfedab");
}

TEST_F(RecentListTest, RemoveIsExactAndFreesTheLetter)
{
    ASSERT_TRUE(AddRecentItem(section, "Amsterdam"));
    ASSERT_TRUE(AddRecentItem(section, "Utrecht"));
    ASSERT_TRUE(RemoveRecentItem(section, "AMSTERDAM"));  // letter case counts here
    EXPECT_EQ(order(), "ba");
    ASSERT_TRUE(RemoveRecentItem(section, "Amsterdam"));
    EXPECT_EQ(order(), "b");
    EXPECT_EQ(GetOdavoValue(section, "a"), "");
    EXPECT_TRUE(OdavoSectionValues(section).size() == 2u);  // b and MRUList
    ASSERT_TRUE(AddRecentItem(section, "Breda"));
    EXPECT_EQ(GetOdavoValue(section, "a"), "Breda");
    EXPECT_EQ(ReadRecentList(section), (Items{"Breda", "Utrecht"}));
}

TEST_F(RecentListTest, ReadingSkipsEmptyEntriesAndMakesSenseOfADamagedOrder)
{
    ASSERT_TRUE(SaveOdavoValues({{"Settings\\CarFolderMRU", "a", " /data/a "},
                                 {"Settings\\CarFolderMRU", "b", ""},
                                 {"Settings\\CarFolderMRU", "c", "/data/c"},
                                 {"Settings\\CarFolderMRU", "k", "/data/k"},
                                 {"Settings\\CarFolderMRU", "MRUList", "cX!bCkA"}}));
    EXPECT_EQ(ReadRecentList("Settings\\CarFolderMRU"), (Items{"/data/c", "/data/a"}));
    EXPECT_EQ(ReadRecentList("Settings\\Nothing"), Items{});
    // An empty item is not stored.
    ASSERT_TRUE(AddRecentItem("Settings\\CarFolderMRU", "   "));
    EXPECT_EQ(GetOdavoValue("Settings\\CarFolderMRU", "MRUList"), "cX!bCkA");
    // The empty letter b is reused, and the order is written back cleaned.
    ASSERT_TRUE(AddRecentItem("Settings\\CarFolderMRU", "/data/new"));
    EXPECT_EQ(GetOdavoValue("Settings\\CarFolderMRU", "MRUList"), "bca");
}

TEST_F(RecentListTest, IniListsRemarksHoldTwentyOthersTen)
{
    fs::path file = env.dataFolder() / "trips.ini";
    std::string remarks = "[Remarks]\r\n";
    std::string origins = "[Origins]\r\n";
    std::string letters;
    for (char c = 't'; c >= 'a'; --c) {
        remarks += std::string(1, c) + "=Opmerking " + c + "\r\n";
        origins += std::string(1, c) + "=Plaats " + c + "\r\n";
        letters += c;
    }
    test::WriteAll(file, remarks + "MRUList=" + letters + "\r\n" + origins + "MRUList=" + letters + "\r\n");

    Items read = ReadRecentList(file, "Remarks");
    ASSERT_EQ(read.size(), 20u);
    EXPECT_EQ(read.front(), "Opmerking t");
    EXPECT_EQ(read.back(), "Opmerking a");
    EXPECT_EQ(ReadRecentList(file, "Origins"), (Items{"Plaats j", "Plaats i", "Plaats h", "Plaats g", "Plaats f",
                                                      "Plaats e", "Plaats d", "Plaats c", "Plaats b", "Plaats a"}));

    // Adding to a full Remarks list only ever writes a..j: the least recent
    // of those gives way, and the list stays at 20.
    ASSERT_TRUE(AddRecentItem(file, "Remarks", "Nieuw"));
    EXPECT_EQ(iniValue(file, "Remarks", "a"), "Nieuw");
    EXPECT_EQ(iniValue(file, "Remarks", "MRUList"), "atsrqponmlkjihgfedcb");
    // Removing reaches the letters beyond j.
    ASSERT_TRUE(RemoveRecentItem(file, "Remarks", "Opmerking s"));
    EXPECT_EQ(iniValue(file, "Remarks", "MRUList"), "atrqponmlkjihgfedcb");
    EXPECT_EQ(iniValue(file, "Remarks", "s"), "<none>");
}

TEST_F(RecentListTest, IniListEntriesReadAsReadIniReadsThem)
{
    fs::path file = env.dataFolder() / "trips.ini";
    const std::string longRemark(300, 'r');
    ASSERT_TRUE(AddRecentItem(file, "Destinations", "Tilburg"));
    ASSERT_TRUE(AddRecentItem(file, "Destinations", longRemark));
    EXPECT_EQ(test::ReadAll(file), "[Destinations]\r\na=Tilburg\r\nMRUList=ba\r\nb=" + longRemark + "\r\n");
    EXPECT_EQ(ReadRecentList(file, "Destinations"), (Items{std::string(255, 'r'), "Tilburg"}));
    // The entry as the list box shows it is the one the user can remove.
    ASSERT_TRUE(RemoveRecentItem(file, "Destinations", std::string(255, 'r')));
    EXPECT_EQ(ReadRecentList(file, "Destinations"), Items{"Tilburg"});
    // A list in a folder that does not exist cannot be written.
    EXPECT_FALSE(AddRecentItem(env.root() / "missing" / "trips.ini", "Origins", "Best"));
}

}  // namespace
}  // namespace odavo
