/*
 * Drives the fuel entry dialog and its consumption warning window through Qt test input, and
 * checks both the widgets and the bytes that end up in the vehicle's month files. Each fixture
 * test builds a FuelEntryContext for a vehicle folder Auto with a 50 litre tank and a today of
 * 15-03-04. It opens a FuelEntryWindow from that context, types into named child widgets and
 * clicks OK or Next. Saved refuellings are compared with FuelRecord::encode of the expected
 * record, and messages are read back from the scripted presenter. The last tests wire the dialog
 * into the main window's commands and a shown report period.
 */
#include "entry/consumption_deviation_window.h"
#include "entry/fuel_entry_window.h"
#include "foundation/recent_list.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "shell/main_window.h"
#include "store/fuel_record.h"
#include "store/active_vehicle.h"
#include "store/record_file.h"
#include "store/vehicle_config.h"
#include "test_env.h"
#include "typing.h"
#include "ui/masked_date_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using test::TypeInto;

class FuelWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The locale separator, the stored DateFormat and context.dates all agree on dd/MM/yy with
        // '-', so six typed digits such as 100304 show as 10-03-04 and land in the March 2004 file
        // 32004.OVF.
        fs::create_directories(folder);
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        context.vehicleFolder = folder;
        context.vehicleName = "Auto";
        context.tankVolume = 50;
        context.verifyKm = 2;
        context.recentListSection = "MRU\\1\\fuel";
        context.dates.separator = "-";
        context.dates.dateFormat = "dd/MM/yy";
        // Day 15, month 3, year 4; a date field left empty by Enter comes back as 15-03-04.
        context.dates.today = DateRecord{15, 3, 4};
    }
    // Puts the separator back to '/' so the global locale override does not carry into later
    // tests.
    void TearDown() override { SetLocaleDateSeparatorForTesting("/"); }

    template <typename W>
    static W* child(QWidget& window, const char* name)
    {
        // Looks a widget up by object name; when it is missing, a non-fatal failure naming it is
        // recorded and null is returned.
        W* w = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Shows and activates the dialog, then waits for it to become the active window, because the
    // checks on QApplication::focusWidget() and the key clicks sent there need a focused window;
    // the wait's result is ignored.
    static void show(QDialog& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    fs::path folder = env.dataFolder() / "Auto";
    // Tests change fields of this context before they construct a window from it.
    FuelEntryContext context;
};

TEST_F(FuelWindowTest, TypedRefuellingLandsInItsMonthFileByteForByte)
{
    FuelEntryWindow window(context);
    window.SetCallerID(QStringLiteral("Odavo"));
    int menuRefreshes = 0;
    window.setMenuRefresh([&] { ++menuRefreshes; });
    show(window);
    auto* ok = child<QPushButton>(window, "cmdOK");
    auto* next = child<QPushButton>(window, "cmdNext");
    // OK and Next stay disabled until date, litres, amount and odometer are all filled; place and
    // remark are typed only after OK is already enabled.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(next->isEnabled());

    TypeInto(window, "Datum", QStringLiteral("100304"));
    // Decimal commas are typed; 45,5 becomes 45.5 litres in the stored record.
    TypeInto(window, "Liters", QStringLiteral("45,5"));
    TypeInto(window, "Prijs", QStringLiteral("60,10"));
    EXPECT_FALSE(ok->isEnabled());
    TypeInto(window, "Kilometerstand", QStringLiteral("12900"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    TypeInto(window, "Plaats", QStringLiteral("Zeist"));
    TypeInto(window, "txtRemark", QStringLiteral("Snelweg A28"));
    QTest::mouseClick(ok, Qt::LeftButton);

    // A clean save shows no message, accepts and hides the dialog, and runs the menu refresh hook
    // exactly once.
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(menuRefreshes, 1);

    FuelRecord expected;
    expected.day = 10;
    expected.litres = 45.5f;
    expected.amount = 60.1f;
    expected.odometer = 12900.0f;
    expected.place = "Zeist";
    // The vol box starts checked and is left so, and the record holds that as fullTank -1.
    expected.fullTank = -1;
    expected.remark = "Snelweg A28";
    // Date 10-03-04 goes to the file named by month then four-digit year, 32004.OVF, and the whole
    // file must equal that one encoded record.
    EXPECT_EQ(test::ReadAll(folder / "32004.OVF"), expected.encode());
    // The typed place is added to the recent list under the context's section.
    EXPECT_EQ(ReadRecentList("MRU\\1\\fuel"), std::vector<std::string>{"Zeist"});
}

TEST_F(FuelWindowTest, RefusalKeepsTheWindowOpenWithTheFocusOnTheField)
{
    FuelEntryWindow window(context);
    show(window);
    TypeInto(window, "Datum", QStringLiteral("100304"));
    TypeInto(window, "Liters", QStringLiteral("50,5"));
    TypeInto(window, "Prijs", QStringLiteral("60"));
    TypeInto(window, "Kilometerstand", QStringLiteral("12900"));
    // 50,5 litres is more than the 50 litre tank, so OK shows the tank message, keeps the dialog
    // open, puts focus back on Liters and writes no file; the field then shows 50.5 with a point.
    QTest::mouseClick(child<QPushButton>(window, "cmdOK"), Qt::LeftButton);

    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, TankVolumeExceededMessage(50));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(child<QLineEdit>(window, "Liters")->text(), QStringLiteral("50.5"));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(window, "Liters"));
    EXPECT_FALSE(fs::exists(folder / "32004.OVF"));
}

TEST_F(FuelWindowTest, StoreFailureSaysSoAndRunsNoFollowUp)
{
    // Five bytes of text take the place of the month file, so storing into it fails.
    test::WriteAll(folder / "32004.OVF", "kapot");
    FuelEntryWindow window(context);
    window.SetCallerID(QStringLiteral("repserv"));
    int followUps = 0;
    window.setReportRebuild([&] { ++followUps; });
    // Both hooks count into one variable, because neither the rebuild nor the refresh may run when
    // storing fails.
    window.setMenuRefresh([&] { ++followUps; });
    show(window);
    TypeInto(window, "Datum", QStringLiteral("100304"));
    TypeInto(window, "Liters", QStringLiteral("40"));
    TypeInto(window, "Prijs", QStringLiteral("60"));
    TypeInto(window, "Kilometerstand", QStringLiteral("12900"));
    QTest::mouseClick(child<QPushButton>(window, "cmdOK"), Qt::LeftButton);

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(followUps, 0);
    ASSERT_FALSE(presenter.messages().empty());
    // rfind from position 0 checks that the message starts with the not-saved text, whatever
    // detail follows it.
    EXPECT_EQ(presenter.last().text.rfind("De gegevens zijn niet opgeslagen omdat er een fout is opgetreden.", 0), 0u);
    // The existing file is left exactly as it was.
    EXPECT_EQ(test::ReadAll(folder / "32004.OVF"), "kapot");
}

TEST_F(FuelWindowTest, EnterWalksTheFieldsAndFillsTheStandardPlace)
{
    // The standard place must end up in Plaats after Enter has walked past the empty field.
    context.defaultPlace = "Amersfoort";
    FuelEntryWindow window(context);
    show(window);
    // Return moves through the fields in this order and wraps from the remark back to the date.
    const char* order[] = {"Datum", "Liters", "Prijs", "Kilometerstand", "Plaats", "txtRemark", "Datum"};
    child<QWidget>(window, "Datum")->setFocus();
    // Six presses, one from each field; a combo box keeps focus in its inner line edit, so that
    // edit's parent also counts as the expected field.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget* focused = QApplication::focusWidget();
        QWidget* expected = child<QWidget>(window, order[i]);
        ASSERT_TRUE(focused == expected || focused->parentWidget() == expected) << order[i];
        QTest::keyClick(focused, Qt::Key_Return);
    }
    EXPECT_EQ(child<QComboBox>(window, "Plaats")->currentText(), QStringLiteral("Amersfoort"));
    // Leaving the empty date field gave it today's date.
    EXPECT_EQ(child<QLineEdit>(window, "Datum")->text(), QStringLiteral("15-03-04"));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(FuelWindowTest, EscapeCancelsAndCtrlEReachesTheEuroCalculator)
{
    FuelEntryWindow window(context);
    int euro = 0, refresh = 0;
    window.setEuroCalculator([&] { ++euro; });
    window.setMenuRefresh([&] { ++refresh; });
    show(window);
    // Ctrl+E from the first focused field reaches the euro calculator hook; Escape then rejects
    // and hides the dialog and still runs the menu refresh once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(euro, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(refresh, 1);
}

// A field that claims Ctrl+E for itself, as a line edit does under the X11
// key scheme (Ctrl+E moves to the end of the line there).
class ClaimsCtrlE : public QObject {
protected:
    // Accepting ShortcutOverride tells Qt that the focused widget wants the key itself, which
    // keeps window shortcuts from firing; returning false still passes the event on to the widget.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier)
                key->accept();
        }
        return false;
    }
};

TEST_F(FuelWindowTest, CtrlEReachesTheEuroCalculatorFromEveryField)
{
    FuelEntryWindow window(context);
    int euro = 0;
    window.setEuroCalculator([&] { ++euro; });
    show(window);
    ClaimsCtrlE claims;
    int tried = 0;
    // Each field in turn gets the filter and focus, and every Ctrl+E must raise the calculator
    // count by exactly one.
    for (const char* name : {"Datum", "Liters", "Prijs", "Kilometerstand", "Plaats"}) {
        QWidget* field = child<QWidget>(window, name);
        // A combo box's keys arrive at its line edit, so the filter goes there.
        if (auto* combo = qobject_cast<QComboBox*>(field))
            field = combo->lineEdit();
        field->installEventFilter(&claims);
        field->setFocus();
        // Lets the focus change be delivered before the key is sent.
        QApplication::processEvents();
        QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(euro, ++tried) << name;
        // Removed again so that the next field is tested on its own.
        field->removeEventFilter(&claims);
    }
}

TEST_F(FuelWindowTest, ControlsPerFuelTypeAndDistanceUnit)
{
    // Default petrol context: kilometre caption, vol checked, trip counter box disabled, and both
    // the fuel choice radios and the petrol distance field hidden.
    FuelEntryWindow petrol(context);
    EXPECT_EQ(child<QLabel>(petrol, "lblHeader")->text(), QStringLiteral("Invoeren van brandstofkosten"));
    EXPECT_EQ(child<QLabel>(petrol, "lblKmStand")->text(), QStringLiteral("Kilometerstand:"));
    EXPECT_TRUE(child<QCheckBox>(petrol, "vol")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(petrol, "chkDagTeller")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(petrol, "Option1(0)")->isHidden());
    EXPECT_TRUE(child<QLineEdit>(petrol, "KmsBenzine")->isHidden());
    EXPECT_EQ(child<QPushButton>(petrol, "cmdNext")->text(), QStringLiteral("V&olgende"));

    context.fuelType = "LPG";
    context.usesMiles = true;
    // Saved before the LPG window is built, and that window comes up with chkDagTeller ticked.
    SaveRegistryOdavoSetting("FuelUseDagTeller", "1");
    FuelEntryWindow lpg(context);
    // The LPG window, with its fuel choice radios shown, must be taller than the petrol one.
    EXPECT_GT(lpg.height(), petrol.height());
    EXPECT_FALSE(child<QRadioButton>(lpg, "Option1(0)")->isHidden());
    EXPECT_TRUE(child<QRadioButton>(lpg, "Option1(0)")->isChecked());
    EXPECT_EQ(child<QRadioButton>(lpg, "Option1(1)")->text(), QStringLiteral("&Benzine"));
    // With usesMiles the distance captions change to M's and Milage.
    EXPECT_EQ(child<QLabel>(lpg, "lblKmsBenzine")->text(), QStringLiteral("M's op benzine:"));
    EXPECT_EQ(child<QLabel>(lpg, "lblKmStand")->text(), QStringLiteral("Milage:"));
    EXPECT_TRUE(child<QCheckBox>(lpg, "chkDagTeller")->isChecked());
    // Remark input is limited to 120 characters and the place to 80.
    EXPECT_EQ(child<QLineEdit>(lpg, "txtRemark")->maxLength(), 120);
    EXPECT_EQ(child<QComboBox>(lpg, "Plaats")->lineEdit()->maxLength(), 80);
}

// The window speaks of kWh for electricity; a plug-in hybrid also tanks
// petrol, as an LPG vehicle does.
TEST_F(FuelWindowTest, ElectricAndPlugInHybridCaptions)
{
    // Electricity changes the title, the header and the quantity, place and full captions, and
    // leaves the fuel choice hidden.
    context.fuelType = "Elektrisch";
    FuelEntryWindow electric(context);
    EXPECT_EQ(electric.windowTitle(), QStringLiteral("Laadkosten"));
    EXPECT_EQ(child<QLabel>(electric, "lblHeader")->text(), QStringLiteral("Invoeren van laadkosten"));
    EXPECT_EQ(child<QLabel>(electric, "lblLiters")->text(), QStringLiteral("kWh:"));
    EXPECT_EQ(child<QLabel>(electric, "lblPlaats")->text(), QStringLiteral("Laadlocatie:"));
    EXPECT_EQ(child<QCheckBox>(electric, "vol")->text(), QStringLiteral("Volgeladen:"));
    EXPECT_TRUE(child<QRadioButton>(electric, "Option1(0)")->isHidden());

    context.fuelType = "Plug-in hybride";
    FuelEntryWindow hybrid(context);
    // A plug-in hybrid shows the fuel choice, with electricity first, and the petrol distance
    // field.
    EXPECT_EQ(child<QLabel>(hybrid, "lblHeader")->text(), QStringLiteral("Invoeren van laad- en brandstofkosten"));
    EXPECT_FALSE(child<QRadioButton>(hybrid, "Option1(0)")->isHidden());
    EXPECT_EQ(child<QRadioButton>(hybrid, "Option1(0)")->text(), QStringLiteral("&Elektriciteit"));
    EXPECT_FALSE(child<QLineEdit>(hybrid, "KmsBenzine")->isHidden());
    // Petrol is tanked in litres at a place; the captions follow the choice both ways.
    struct Captions {
        const char* option;
        QString quantity, place, full;
    };
    // Clicking petrol and then electricity checks that each radio sets all three captions, not
    // only the first switch away from the start.
    for (const Captions& c : {Captions{"Option1(1)", "Liters:", "Plaats:", "Tank vol:"},
                              Captions{"Option1(0)", "kWh:", "Laadlocatie:", "Volgeladen:"}}) {
        SCOPED_TRACE(c.option);
        child<QRadioButton>(hybrid, c.option)->click();
        EXPECT_EQ(child<QLabel>(hybrid, "lblLiters")->text(), c.quantity);
        EXPECT_EQ(child<QLabel>(hybrid, "lblPlaats")->text(), c.place);
        EXPECT_EQ(child<QCheckBox>(hybrid, "vol")->text(), c.full);
    }
}

// At home the amount follows kWh x the home tariff until the user types one.
TEST_F(FuelWindowTest, HomeChargeFillsTheAmountUntilTheUserTypesOne)
{
    context.fuelType = "Elektrisch";
    context.homeTariff = 0.3f;
    FuelEntryWindow window(context);
    show(window);
    auto* amount = child<QLineEdit>(window, "Prijs");
    TypeInto(window, "Plaats", QStringLiteral("Thuis"));
    TypeInto(window, "Liters", QStringLiteral("42,5"));
    // 42.5 kWh at a tariff of 0.3 gives 12.75; setting kWh to 10 refills the amount as 3.00, with
    // two decimals.
    EXPECT_EQ(amount->text(), QStringLiteral("12.75"));
    child<QLineEdit>(window, "Liters")->setText(QStringLiteral("10"));
    EXPECT_EQ(amount->text(), QStringLiteral("3.00"));
    // Charged elsewhere: the filled amount goes, nothing is guessed.
    child<QComboBox>(window, "Plaats")->setEditText(QStringLiteral("Fastned A12"));
    EXPECT_EQ(amount->text(), QString());
    // Back at Thuis, the amount is computed again from the current 10 kWh.
    child<QComboBox>(window, "Plaats")->setEditText(QStringLiteral("Thuis"));
    EXPECT_EQ(amount->text(), QStringLiteral("3.00"));
    // A typed amount stays.
    amount->setText(QStringLiteral("2.50"));
    child<QLineEdit>(window, "Liters")->setText(QStringLiteral("20"));
    EXPECT_EQ(amount->text(), QStringLiteral("2.50"));
}

TEST_F(FuelWindowTest, NextStoresAndClearsForTheNextRefuelling)
{
    // One recent place exists before the window opens, so the combo box starts with one entry.
    AddRecentItem("MRU\\1\\fuel", "Utrecht");
    FuelEntryWindow window(context);
    window.SetCallerID(QStringLiteral("repserv"));
    int rebuilds = 0;
    window.setReportRebuild([&] { ++rebuilds; });
    show(window);
    EXPECT_EQ(child<QComboBox>(window, "Plaats")->count(), 1);
    TypeInto(window, "Datum", QStringLiteral("010304"));
    TypeInto(window, "Liters", QStringLiteral("30"));
    TypeInto(window, "Prijs", QStringLiteral("40"));
    TypeInto(window, "Kilometerstand", QStringLiteral("9000"));
    TypeInto(window, "Plaats", QStringLiteral("Baarn"));
    child<QCheckBox>(window, "vol")->setChecked(false);
    // Next stores the record, runs the report rebuild hook and clears the fields for another entry
    // while the dialog stays open; Baarn joins the recent list as its second entry.
    QTest::mouseClick(child<QPushButton>(window, "cmdNext"), Qt::LeftButton);

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(rebuilds, 1);
    EXPECT_TRUE(child<MaskedDateEdit>(window, "Datum")->isEmptyDate());
    EXPECT_TRUE(child<QLineEdit>(window, "Liters")->text().isEmpty());
    EXPECT_FALSE(child<QPushButton>(window, "cmdOK")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(window, "vol")->isChecked());  // keeps its state
    EXPECT_EQ(child<QComboBox>(window, "Plaats")->count(), 2);
    EXPECT_TRUE(child<QComboBox>(window, "Plaats")->currentText().isEmpty());
    // RecordCount reads the file in records of FuelRecord::kLength; the one record is for
    // 01-03-04.
    EXPECT_EQ(RecordCount(folder / "32004.OVF", FuelRecord::kLength), 1);
}

TEST_F(FuelWindowTest, ModifyMovesTheRecordWhoseMonthChanged)
{
    FuelRecord feb;
    feb.day = 20;
    feb.litres = 30;
    feb.amount = 40;
    feb.odometer = 13000;
    // This place is shown as an empty Plaats box when the record is loaded.
    feb.place = "<onbekend>";
    feb.fullTank = -1;
    test::WriteAll(folder / "22004.OVF", feb.encode());

    FuelEntryWindow window(context);
    // Modify loads the record and puts the dialog into editing: caller Modify, a changed header,
    // OK enabled and Next disabled.
    ASSERT_TRUE(window.Modify(folder / "22004.OVF", 1));
    show(window);
    EXPECT_EQ(window.caller(), QStringLiteral("Modify"));
    EXPECT_EQ(child<QLabel>(window, "lblHeader")->text(), QStringLiteral("Wijzigen van brandstofkosten"));
    EXPECT_EQ(child<QLineEdit>(window, "Datum")->text(), QStringLiteral("20-02-04"));
    // Litres are shown with two decimals, 30.00.
    EXPECT_EQ(child<QLineEdit>(window, "Liters")->text(), QStringLiteral("30.00"));
    EXPECT_TRUE(child<QComboBox>(window, "Plaats")->currentText().isEmpty());
    EXPECT_TRUE(child<QPushButton>(window, "cmdOK")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(window, "cmdNext")->isEnabled());

    auto* date = child<QLineEdit>(window, "Datum");
    date->setFocus();
    // Selecting all and putting the cursor at the start lets the six digits overwrite the masked
    // date.
    date->selectAll();
    date->setCursorPosition(0);
    QTest::keyClicks(date, QStringLiteral("020304"));
    QTest::mouseClick(child<QPushButton>(window, "cmdOK"), Qt::LeftButton);

    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The new date lies in March, so the record leaves the February file, which is then gone, and
    // is written to 32004.OVF with only its day changed.
    EXPECT_FALSE(fs::exists(folder / "22004.OVF"));
    feb.day = 2;
    EXPECT_EQ(test::ReadAll(folder / "32004.OVF"), feb.encode());
}

TEST_F(FuelWindowTest, ModifyOfAMissingRecordIsRefused)
{
    FuelEntryWindow window(context);
    // Without the file, Modify returns false and shows the missing record message.
    EXPECT_FALSE(window.Modify(folder / "22004.OVF", 1));
    EXPECT_EQ(presenter.last().text, MissingRecordMessage());
}

TEST_F(FuelWindowTest, ConsumptionWarningInTheSave)
{
    // 15.00 km/l between the full tanks of January and February.
    FuelRecord r;
    r.litres = 40;
    r.fullTank = -1;
    r.place = "<onbekend>";
    r.day = 10;
    r.odometer = 10000;
    test::WriteAll(folder / "12004.OVF", r.encode());
    r.odometer = 10600;
    test::WriteAll(folder / "22004.OVF", r.encode());
    // Sets the consumption check to 20 percent.
    context.verifyFuelUse = 20;
    context.verifyKm = 0;
    std::vector<ConsumptionDeviation> asked;
    // The hook records each deviation and answers 0; in the deviation window test Escape also
    // yields 0, and here that answer keeps the entry dialog open with its fields.
    SetConsumptionWarningPresenter([&](const ConsumptionDeviation& d) {
        asked.push_back(d);
        return 0;
    });
    FuelEntryWindow window(context);
    show(window);
    TypeInto(window, "Datum", QStringLiteral("150304"));
    TypeInto(window, "Liters", QStringLiteral("40"));
    TypeInto(window, "Prijs", QStringLiteral("50"));
    // 450 is below February's 10600, so the consumption with the new record falls under 1.0 and
    // the check fires.
    TypeInto(window, "Kilometerstand", QStringLiteral("450"));
    QTest::mouseClick(child<QPushButton>(window, "cmdOK"), Qt::LeftButton);
    // Clears the global hook straight after the click, before any assertion can end the test
    // early.
    SetConsumptionWarningPresenter({});

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_LT(asked[0].withNew, 1.0f);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(child<QLineEdit>(window, "Kilometerstand")->text(), QStringLiteral("450"));
    EXPECT_FALSE(fs::exists(folder / "32004.OVF"));
}

// 12 to 18 is 15 plus or minus 20 percent; the details list shows 15.00 without the new data and
// 0.30 with it.
ConsumptionDeviation SampleDeviation()
{
    ConsumptionDeviation d;
    d.percent = 20;
    d.withoutNew = 15.0f;
    d.lower = 12.0f;
    d.upper = 18.0f;
    d.withNew = 0.3f;
    return d;
}

TEST(ConsumptionDeviationWindow, CollapsedDetailsAndAnswers)
{
    ConsumptionDeviationWindow window(SampleDeviation());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Odavo Lite"));
    // The window has no close button, so it can only be left through an answer.
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    // -1 means that no answer has been given yet.
    EXPECT_EQ(window.iQueryButtonStatus(), -1);
    auto* details = window.findChild<QPushButton*>(QStringLiteral("cmdDetails"));
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("lvwListView"));
    auto* tabs = window.findChild<QTabBar*>(QStringLiteral("TabStrip1"));
    auto* solutions = window.findChild<QLabel*>(QStringLiteral("lblOplossingen"));
    ASSERT_TRUE(details && list && tabs && solutions);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblLowerLabel"))->text(),
              QStringLiteral("Als u Nee kiest kunt u de gegevens wijzigen."));
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("cmdNegeren"))->text(), QStringLiteral("Ja"));
    window.show();
    // The collapsed height is remembered so that the collapse later can be checked against it
    // exactly.
    const int collapsed = window.height();
    EXPECT_FALSE(list->isVisibleTo(&window));

    QTest::mouseClick(details, Qt::LeftButton);
    EXPECT_EQ(details->text(), QStringLiteral("&Details <<"));
    EXPECT_GT(window.height(), collapsed);
    EXPECT_TRUE(list->isVisibleTo(&window));
    EXPECT_FALSE(solutions->isVisibleTo(&window));
    // Four rows, with values shown to two decimals.
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Verbruik zonder nieuwe gegevens"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("15.00"));
    EXPECT_EQ(list->topLevelItem(3)->text(1), QStringLiteral("0.30"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Waarde"));
    // The second tab hides the list and shows the suggested solutions.
    tabs->setCurrentIndex(1);
    EXPECT_FALSE(list->isVisibleTo(&window));
    EXPECT_TRUE(solutions->isVisibleTo(&window));
    EXPECT_TRUE(solutions->text().startsWith(QStringLiteral(" Controleer of de kilometerstand niet lager")));

    QTest::mouseClick(details, Qt::LeftButton);
    EXPECT_EQ(details->text(), QStringLiteral("&Details >>"));
    EXPECT_EQ(window.height(), collapsed);

    // Ja answers 1 and closes the window; the second window checks that Escape answers 0.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdNegeren")), Qt::LeftButton);
    EXPECT_EQ(window.iQueryButtonStatus(), 1);
    EXPECT_FALSE(window.isVisible());

    ConsumptionDeviationWindow other(SampleDeviation());
    other.show();
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_EQ(other.iQueryButtonStatus(), 0);
}

TEST(ConnectFuelEntryCommands, RegistersTheMenuCommandAndItsButton)
{
    test::TestEnvironment env;
    MainWindow main;
    // A fresh main window has no handler until the fuel entry commands are connected; both the
    // menu command and the toolbar button then have one.
    EXPECT_FALSE(main.hasCommandHandler("dxpMnuInvoeren_Brandstofkosten"));
    ConnectFuelEntryCommands(main);
    EXPECT_TRUE(main.hasCommandHandler("dxpMnuInvoeren_Brandstofkosten"));
    EXPECT_TRUE(main.hasCommandHandler("dxpTbr_Brandstofkosten"));
    // Clears the global warning hook so that it does not carry into other tests.
    SetConsumptionWarningPresenter({});
}

// A refuelling entered through the main window's command while the report
// window shows February is pointed out as outside that period; with no
// report shown nothing is said.
TEST(ConnectFuelEntryCommands, NewRefuellingOutsideTheShownReportPeriodIsPointedOut)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    SetLocaleDateSeparatorForTesting("-");
    SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
    SaveRegistryOdavoSetting("VerifyFuelUse", "0");
    const fs::path ini = VehicleIniPath(env.dataFolder(), "Auto");
    fs::create_directories(env.dataFolder() / "Auto");
    WriteVehicleValue(ini, vehicle_key::kSettings, vehicle_key::kFuelType, "Benzine");
    // The menu command works on the active vehicle, so Auto with fuel type Benzine is made active
    // first.
    SetActiveDataFolder(env.dataFolder());
    ASSERT_TRUE(SetActiveVehicleName("Auto"));
    MainWindow main;
    CommandState state;
    state.vehicleActive = true;
    main.setCommandState(state);
    ConnectFuelEntryCommands(main);

    // runCommand opens the fuel dialog modally and only returns once it closes, so the typing is
    // queued on a zero timer that runs inside the dialog's event loop.
    const auto enterRefuelling = [&main](const QString& date, const QString& odometer) {
        bool typed = false;
        QTimer::singleShot(0, [&] {
            auto* fuel = qobject_cast<FuelEntryWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(fuel, nullptr);
            fuel->findChild<MaskedDateEdit*>(QStringLiteral("Datum"))->setMaskedText(date);
            fuel->findChild<QLineEdit*>(QStringLiteral("Liters"))->setText(QStringLiteral("30"));
            fuel->findChild<QLineEdit*>(QStringLiteral("Prijs"))->setText(QStringLiteral("40"));
            fuel->findChild<QLineEdit*>(QStringLiteral("Kilometerstand"))->setText(odometer);
            typed = true;
            fuel->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            // A refused entry leaves the dialog open; rejecting it lets runCommand return.
            if (QApplication::activeModalWidget() == fuel)
                fuel->reject();
        });
        ASSERT_TRUE(main.runCommand("dxpMnuInvoeren_Brandstofkosten"));
        // Proves that the timer found the dialog and filled it.
        ASSERT_TRUE(typed);
    };

    // The report shows February 2004, so a refuelling on 10 March is pointed out with one notice
    // and is still written to the March file.
    SetFuelEntryReportLink({{}, [] { return ShownReportPeriod{"01/02/04", "29/02/04"}; }});
    enterRefuelling(QStringLiteral("10-03-04"), QStringLiteral("12000"));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, OutsideShownPeriodNotice());
    EXPECT_EQ(RecordCount(env.dataFolder() / "Auto" / "32004.OVF", FuelRecord::kLength), 1);

    // An empty period means that no report is shown: no further message, and a second record is
    // added.
    SetFuelEntryReportLink({{}, [] { return ShownReportPeriod{}; }});
    enterRefuelling(QStringLiteral("12-03-04"), QStringLiteral("12400"));
    EXPECT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(RecordCount(env.dataFolder() / "Auto" / "32004.OVF", FuelRecord::kLength), 2);

    // Resets the report link, the warning hook and the separator so that later tests start without
    // them.
    SetFuelEntryReportLink({});
    SetConsumptionWarningPresenter({});
    SetLocaleDateSeparatorForTesting("/");
}

}  // namespace
}  // namespace odavo
