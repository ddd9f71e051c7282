/*
 * Checks the export windows against a vehicle folder Auto1 that holds three month files, with an
 * export base folder named stick stored in SetUp. The function list window, the three-page export
 * wizard and the CSV export window are each built and clicked through by object name. They are
 * judged by their labels, the presenter's messages and what lands on disk. Wizard targets are
 * numbered folders under the base, starting at Odavo_000.
 */
#include "exchange/export_windows.h"
#include "foundation/paths.h"
#include "scripted_presenter.h"
#include "test_env.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {

namespace fs = std::filesystem;

class ExportWindowsTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    fs::path vehicle = env.dataFolder() / "Auto1";
    fs::path base = env.root() / "stick";

    void SetUp() override
    {
        fs::create_directories(vehicle);
        fs::create_directories(base);
        // Each file is filled with one repeated letter, so a copy can be compared byte for byte.
        test::WriteAll(vehicle / "32004.KMR", std::string(856, 'k'));
        test::WriteAll(vehicle / "32004.OVF", std::string(238, 'f'));
        test::WriteAll(vehicle / "32004.OVO", std::string(392, 'o'));
        StoreExportBaseFolder(base);
    }

    template <class W>
    static W* find(QWidget& window, const char* name)
    {
        W* w = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(ExportWindowsTest, FunctionWindowListsBothFunctionsAndStartsWithTheStoredOne)
{
    // A stored type of 1 makes the list start on its second row.
    StoreExportType(1);
    ExportOptionsWindow window;
    auto* list = find<QListWidget>(window, "lstActions");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Gegevens klaarzetten voor import in Odavo Advanced/Professional");
    EXPECT_EQ(list->item(1)->text(), "Gegevens exporteren naar een spreadsheet (CSV)");
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(find<QPushButton>(window, "cmdNext")->isEnabled());
    list->setCurrentRow(0);
    EXPECT_TRUE(find<QLabel>(window, "lblDescription")->text().startsWith("Met deze exportfunctie kunt u de gegevens"));
}

TEST_F(ExportWindowsTest, WizardExportsAndRemovesAndSaysSo)
{
    test::WriteAll(env.root() / "marker", "");
    ExportWizard wizard(vehicle);
    auto* next = find<QPushButton>(wizard, "cmdNext");
    auto* back = find<QPushButton>(wizard, "cmdBack");
    auto* cancel = find<QPushButton>(wizard, "cmdCancel");
    EXPECT_FALSE(back->isEnabled());
    // Page 1 only names the target; the folder is not made yet.
    next->click();
    EXPECT_EQ(wizard.page(), 1);
    EXPECT_TRUE(back->isEnabled());
    EXPECT_EQ(wizard.target(), base / "Odavo_000");
    EXPECT_FALSE(fs::exists(base / "Odavo_000"));
    find<QCheckBox>(wizard, "chkRemoveData")->setChecked(true);
    // With chkRemoveData ticked, the KMR file is copied unchanged and leaves the vehicle folder,
    // the OVO file stays, and success gives no message.
    next->click();
    EXPECT_EQ(wizard.page(), 2);
    EXPECT_EQ(next->text(), "&Sluiten");
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(find<QLabel>(wizard, "lblFinish_Title")->text(), "De gegevens zijn klaargezet in:");
    EXPECT_EQ(test::ReadAll(base / "Odavo_000" / "32004.KMR"), std::string(856, 'k'));
    EXPECT_FALSE(fs::exists(vehicle / "32004.KMR"));
    EXPECT_TRUE(fs::exists(vehicle / "32004.OVO"));
    EXPECT_TRUE(presenter.messages().empty());

    // The remove choice is stored; because Odavo_000 now exists, the next target is Odavo_001.
    ExportWizard again(vehicle);
    EXPECT_TRUE(find<QCheckBox>(again, "chkRemoveData")->isChecked());  // offered as stored
    find<QPushButton>(again, "cmdNext")->click();
    EXPECT_EQ(again.target(), base / "Odavo_001");
}

TEST_F(ExportWindowsTest, AFailedExportIsNotReportedAsReady)
{
    ExportWizard wizard(vehicle);
    auto* next = find<QPushButton>(wizard, "cmdNext");
    next->click();
    // A file at the target path keeps the folder from being made; the finish page then reports
    // failure, one message says so, and nothing is removed despite the ticked box.
    test::WriteAll(wizard.target(), "een bestand waar de map moet komen");
    find<QCheckBox>(wizard, "chkRemoveData")->setChecked(true);
    next->click();
    EXPECT_EQ(wizard.page(), 2);
    EXPECT_TRUE(find<QLabel>(wizard, "lblFinish_Title")->text().startsWith("Het klaarzetten van de gegevens is mislukt"));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_NE(presenter.last().text.find("kon niet worden gemaakt"), std::string::npos);
    EXPECT_TRUE(fs::exists(vehicle / "32004.KMR"));
}

TEST_F(ExportWindowsTest, CsvWindowRefusesABadPeriodAndWritesTheFiles)
{
    CsvExportWindow window(vehicle, "Auto1");
    EXPECT_EQ(window.folder(), DocumentsFolder() / "Odavo CSV Auto1");
    const fs::path out = env.root() / "csv";
    window.setFolder(out);
    // Choosing a period with no dates set is refused with a message about the start date, and no
    // folder is made.
    find<QRadioButton>(window, "optPeriod")->setChecked(true);
    find<QPushButton>(window, "cmdExport")->click();
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_NE(presenter.last().text.find("begindatum"), std::string::npos);
    EXPECT_FALSE(fs::exists(out));
    // With all data chosen, both CSV files are written and the dialog accepts.
    find<QRadioButton>(window, "optAll")->setChecked(true);
    find<QPushButton>(window, "cmdExport")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(fs::exists(out / "tankbeurten.csv"));
    EXPECT_TRUE(fs::exists(out / "ritten.csv"));
}

}  // namespace
}  // namespace odavo
