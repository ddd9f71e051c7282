/*
 * Checks that recent-use lists fill a combo box or a list widget, whether they are stored in the
 * program settings or in an INI file. Each list is stored as one key per entry plus an MRUList key
 * whose letters give the order, most recent first. Filling replaces what the box held, drops blank
 * entries and leaves an editable combo with no current item and no text.
 */
#include "ui/recent_list_box.h"

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "test_env.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

namespace odavo {
namespace {

// Collects item texts in display order, so a whole box can be compared against one expected list.
QStringList comboItems(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

QStringList listItems(const QListWidget& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.item(i)->text();
    return items;
}

TEST(FillFromRecentList, TreeListClearsTheBoxAndFillsMostRecentFirst)
{
    test::TestEnvironment env;
    const std::string section = "MRU\\3\\fuel";
    // MRUList dbca gives the order d, b, c, a. Entry b holds only blanks and is dropped, which
    // leaves d, c, a as the three expected items.
    ASSERT_TRUE(SaveOdavoValues({{section, "a", "Shell Eindhoven"},
                                 {section, "b", "  "},
                                 {section, "c", "BP Boxtel"},
                                 {section, "d", "Café Ëlst"},
                                 {section, "MRUList", "dbca"}}));
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem("oud");
    // An old item and typed text are set first, so the test proves that the fill clears both.
    combo.setEditText("getypt");
    FillFromRecentList(section, &combo);
    EXPECT_EQ(comboItems(combo), (QStringList{"Café Ëlst", "BP Boxtel", "Shell Eindhoven"}));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), "");

    QListWidget list;
    list.addItem("oud");
    FillFromRecentList(section, &list);
    EXPECT_EQ(listItems(list), (QStringList{"Café Ëlst", "BP Boxtel", "Shell Eindhoven"}));

    // An empty list leaves an empty box.
    FillFromRecentList("MRU\\3\\maint", &combo);
    EXPECT_EQ(combo.count(), 0);
}

TEST(FillFromRecentList, IniListReadsTwentyRemarks)
{
    test::TempDir dir;
    const auto file = dir / "trips.ini";
    std::string order;
    // Writes keys t down to a and appends each letter to the order. MRUList becomes tsr...a with
    // twenty entries, and t comes first.
    for (char c = 't'; c >= 'a'; --c) {
        ASSERT_TRUE(WriteIni("Remarks", std::string(1, c), std::string("Opmerking ") + c, file));
        order += c;
    }
    ASSERT_TRUE(WriteIni("Remarks", "MRUList", order, file));
    // A second section in the same file shows that only the named section is read.
    ASSERT_TRUE(WriteIni("Origins", "a", "Thuis", file));
    ASSERT_TRUE(WriteIni("Origins", "MRUList", "a", file));

    QComboBox remarks;
    FillFromRecentList(file, "Remarks", &remarks);
    ASSERT_EQ(remarks.count(), 20);
    EXPECT_EQ(remarks.itemText(0), "Opmerking t");
    EXPECT_EQ(remarks.itemText(19), "Opmerking a");

    QListWidget origins;
    FillFromRecentList(file, "Origins", &origins);
    EXPECT_EQ(listItems(origins), QStringList{"Thuis"});
}

}  // namespace
}  // namespace odavo
