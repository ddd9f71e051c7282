/*
 * Feeds CSV files to ImportWindow for a vehicle golf that has a 50 litre tank and one stored
 * refuelling of 5 January 2004. Each test then reads the detected-format label, the preview table
 * and its summary. Column 4 of the preview says what will happen to each row. A refused row keeps
 * Import disabled until chkSkipBad is ticked, and ambiguous dates or an incomplete column mapping
 * leave the preview empty or unfinished until the user chooses.
 */
#include "exchange/import_window.h"
#include "scripted_presenter.h"
#include "store/fuel_record.h"
#include "store/record_file.h"
#include "test_env.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {

namespace fs = std::filesystem;

class ImportWindowTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    fs::path vehicle = env.dataFolder() / "golf";

    void SetUp() override
    {
        fs::create_directories(vehicle);
        test::WriteAll(vehicle / "golf.ini", "[general]\r\nVersion=423\r\nEuro=yes\r\n[settings]\r\nTankvolume=50\r\n"
                                             "Fueltype=Benzine\r\nBusiness=no\r\nDistance=Kilometer\r\n");
        FuelRecord stored;
        // Same date, odometer, litres and amount as the first row of the test file, which
        // therefore counts as already present.
        stored.day = 5, stored.litres = 40.5f, stored.amount = 50.01f, stored.odometer = 12000, stored.fullTank = -1;
        stored.place = "Shell";
        test::WriteAll(vehicle / "12004.OVF", stored.encode());
    }

    fs::path writeFile(const std::string& text)
    {
        const fs::path file = env.root() / "invoer.csv";
        test::WriteAll(file, text);
        return file;
    }

    template <class W>
    static W* find(QWidget& window, const char* name)
    {
        W* w = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    static QString action(QWidget& window, int row)
    {
        // Column 4 of the preview holds the action text for the row.
        return find<QTableWidget>(window, "lvwPreview")->item(row, 4)->text();
    }
};

TEST_F(ImportWindowTest, PreviewShowsWhatHappensToEveryRowAndImportWritesTheGoodOnesWhenAskedTo)
{
    const fs::path file = writeFile("Date,Odometer,FuelConsumed,Cost,IsFillToFull,MissedFuelUp\n"
                                    "05-01-2004,12000,\"40,50\",\"50,01\",True,False\n"
                                    "20-01-2004,12500,\"60,00\",\"70,00\",True,False\n"
                                    "25-01-2004,12600,\"30,00\",\"36,00\",True,True\n");
    const std::string before = test::ReadAll(vehicle / "12004.OVF");
    ImportWindow window(vehicle);
    window.setFile(file);

    const QString found = find<QLabel>(window, "lblFound")->text();
    EXPECT_TRUE(found.contains("LubeLogger")) << found.toStdString();
    EXPECT_TRUE(found.contains("dag-maand-jaar")) << found.toStdString();
    EXPECT_TRUE(found.contains("FuelConsumed \",\"")) << found.toStdString();
    auto* preview = find<QTableWidget>(window, "lvwPreview");
    ASSERT_EQ(preview->rowCount(), 3);
    // Column 0 is the file line, 2 for the first row after the header.
    EXPECT_EQ(preview->item(0, 0)->text(), "2");
    EXPECT_EQ(preview->item(0, 2)->text(), "05-01-2004");
    EXPECT_EQ(action(window, 0), "al aanwezig");
    // 60 litres is more than the 50 litre tank.
    EXPECT_EQ(action(window, 1),
              "geweigerd: Het aantal ingevoerde liters overschrijdt de tankinhoud van het voertuig.");
    // A missed fill-up still adds the row, with a warning.
    EXPECT_TRUE(action(window, 2).startsWith("toevoegen (let op: er ontbreekt een tankbeurt")) << action(window, 2).toStdString();
    EXPECT_EQ(find<QLabel>(window, "lblSummary")->text(), "tankbeurten: 1 toegevoegd, 1 al aanwezig, 1 geweigerd");

    // A refused row: nothing is imported unless the good rows are asked for.
    auto* import = find<QPushButton>(window, "cmdImport");
    auto* skip = find<QCheckBox>(window, "chkSkipBad");
    EXPECT_FALSE(import->isEnabled());
    ASSERT_TRUE(skip->isEnabled());
    skip->setChecked(true);
    ASSERT_TRUE(import->isEnabled());
    // Nothing is written before Import is clicked.
    EXPECT_EQ(test::ReadAll(vehicle / "12004.OVF"), before);
    import->click();
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, "De gegevens zijn ge\xC3\xAFmporteerd:\r\ntankbeurten: 1 toegevoegd, 1 al aanwezig, 1 geweigerd");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The stored record plus the one added row.
    EXPECT_EQ(RecordCount(vehicle / "12004.OVF", static_cast<int>(FuelRecord::kLength)), 2);
    // importedFirst and importedLast cover only the added rows, here 25-01-2004.
    EXPECT_EQ(window.importedFirst().day, 25);
    EXPECT_EQ(window.importedLast().month, 1);
    EXPECT_EQ(window.importedLast().year, 2004);
}

TEST_F(ImportWindowTest, DatesThatFitTwoOrdersWaitForTheUsersChoice)
{
    // Both dates are valid read day first and month first, so the window waits for the user.
    const fs::path file = writeFile("Date,Odometer,FuelConsumed,Cost,IsFillToFull,MissedFuelUp\n"
                                    "02-03-2004,12500,\"30,00\",\"36,00\",True,False\n"
                                    "03-01-2004,13000,\"30,00\",\"36,00\",True,False\n");
    ImportWindow window(vehicle);
    window.setFile(file);
    EXPECT_TRUE(find<QLabel>(window, "lblFound")->text().contains("Kies hierboven de datumvolgorde"));
    EXPECT_EQ(find<QTableWidget>(window, "lvwPreview")->rowCount(), 0);
    EXPECT_FALSE(find<QPushButton>(window, "cmdImport")->isEnabled());

    // Month-day-year reads 02-03-2004 as 3 February, shown back day first as 03-02-2004.
    find<QComboBox>(window, "cmbDateOrder")->setCurrentIndex(2);  // maand-dag-jaar
    ASSERT_EQ(find<QTableWidget>(window, "lvwPreview")->rowCount(), 2);
    EXPECT_EQ(find<QTableWidget>(window, "lvwPreview")->item(0, 2)->text(), "03-02-2004");
    EXPECT_EQ(action(window, 1), "toevoegen");
    EXPECT_TRUE(find<QPushButton>(window, "cmdImport")->isEnabled());
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(ImportWindowTest, APlainCsvGetsAMappingPageFilledFromItsHeader)
{
    // A semicolon file with no known format, so its columns have to be mapped.
    const fs::path file = writeFile("Datum;Kilometerstand;Liters;Totaal;Vol\n"
                                    "20-01-2004;12500;30,5;36,60;ja\n");
    ImportWindow window(vehicle);
    window.setFile(file);
    auto* columns = find<QGroupBox>(window, "fraColumns");
    EXPECT_FALSE(columns->isVisibleTo(&window));
    find<QComboBox>(window, "cmbFormat")->setCurrentIndex(4);  // CSV met kolomindeling
    EXPECT_TRUE(columns->isVisibleTo(&window));
    EXPECT_EQ(find<QComboBox>(window, "cmbColumn_datum")->currentText(), "Datum");
    EXPECT_EQ(find<QComboBox>(window, "cmbColumn_km")->currentText(), "Kilometerstand");
    // Totaal is not matched to the amount by itself.
    EXPECT_EQ(find<QComboBox>(window, "cmbColumn_bedrag")->currentText(), "(geen)");
    // Without an amount the map is not complete.
    EXPECT_TRUE(find<QLabel>(window, "lblFound")->text().contains("bedrag="));
    // Once the amount and the full flag are mapped, the one row is previewed to be added.
    find<QComboBox>(window, "cmbColumn_bedrag")->setCurrentText("Totaal");
    find<QComboBox>(window, "cmbColumn_vol")->setCurrentText("Vol");
    ASSERT_EQ(find<QTableWidget>(window, "lvwPreview")->rowCount(), 1);
    EXPECT_EQ(action(window, 0), "toevoegen");
    // The quantity column keeps the file's decimal comma and adds the unit, as in 30,5 l.
    EXPECT_TRUE(find<QTableWidget>(window, "lvwPreview")->item(0, 3)->text().contains("30,5 l"));
}

}  // namespace
}  // namespace odavo
