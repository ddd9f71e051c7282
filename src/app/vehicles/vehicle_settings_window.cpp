/*
 * Builds the modal dialog that edits the active vehicle's settings on seven tabs. It loads the
 * settings through LoadVehicleSettingsForm and saves them through SaveVehicleSettingsForm. The
 * constructor lays out each page at fixed twip positions, then calls setForm so every widget shows
 * the stored values; form() reads all widgets back into a VehicleSettingsForm. On OK the form goes
 * to the store, which can refuse it and name a tab and field; the dialog then switches there and
 * focuses that field instead of closing. Signal handlers keep derived labels (report code, fuel
 * labels, notes enabling) in step with the inputs, and the hooks let the caller refresh the main
 * window after both OK and cancel.
 */
#include "vehicles/vehicle_settings_window.h"

#include "store/vehicle_energy.h"

#include "foundation/regional.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "ui/dialog_frame.h"
#include "ui/help.h"
#include "ui/masked_date_edit.h"
#include "ui/qt_text.h"
#include "ui/twips.h"
#include "vehicles/tax_fields_panel.h"
#include "ui/session_end.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace odavo {

namespace fs = std::filesystem;

namespace {

// Wide enough for the seven tabs side by side.
constexpr int kVehicleSettingsWidth = 9600;
constexpr int kVehicleSettingsHeight = 6300;
// Dialog width less a 90 and a 240 twip margin: 9600 - 330 = 9270.
constexpr int kTabsWidth = kVehicleSettingsWidth - 90 - 240;
constexpr int kTabsHeight = 4860;
// Usable page width inside the tab frame: 9270 - 120 = 9150.
constexpr int kPageWidth = kTabsWidth - 120;
constexpr int kVehicleSettingsLabelLeft = 240;
constexpr int kVehicleSettingsFieldLeft = 3300;
// A field runs from the field column to a 240 margin on the right: 9150 - 3300 - 240 = 5610 twips.
constexpr int kFieldWidth = kPageWidth - kVehicleSettingsFieldLeft - 240;
constexpr int kRow = 420;

std::string S(const QString& text)
{
    return text.toStdString();
}

// The default height of 285 twips fits one line of text; callers pass more for wrapped text.
QLabel* makeLabel(QWidget* parent, const char* text, int left, int top, int width, int height = 285,
                  const char* name = nullptr)
{
    return MakeWrappedLabel(parent, QString::fromUtf8(text), left, top, width, height, name);
}

// A caption on the left and its field beside it.
QLineEdit* makeSettingsField(QWidget* parent, const char* name, const char* caption, int top, int width = kFieldWidth)
{
    // The caption sits 30 twips lower than its field so the texts line up, and it stops 60 twips
    // short of the field column: 3300 - 240 - 60 = 3000 wide.
    makeLabel(parent, caption, kVehicleSettingsLabelLeft, top + 30, kVehicleSettingsFieldLeft - kVehicleSettingsLabelLeft - 60);
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(field, kVehicleSettingsFieldLeft, top, width, 315);
    return field;
}

MaskedDateEdit* makeDateField(QWidget* parent, const char* name, const char* caption, int top)
{
    makeLabel(parent, caption, kVehicleSettingsLabelLeft, top + 30, kVehicleSettingsFieldLeft - kVehicleSettingsLabelLeft - 60);
    // The locale's date separator is passed so the mask matches the regional date format.
    auto* field = new MaskedDateEdit(QString::fromStdString(LocaleDateSeparator()), parent);
    field->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(field, kVehicleSettingsFieldLeft, top, 1200, 315);
    return field;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const char* caption, int top)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    // A check box spans the page less both side margins: 9150 - 480 = 8670 twips.
    SetTwipsGeometry(box, kVehicleSettingsLabelLeft, top, kPageWidth - 2 * kVehicleSettingsLabelLeft, 315);
    return box;
}

std::string dateText(const MaskedDateEdit* field)
{
    // An empty date becomes an empty string, so the store receives no date instead of the mask's
    // placeholder text.
    return field->isEmptyDate() ? std::string() : S(field->maskedText());
}

}  // namespace

VehicleSettingsWindow::VehicleSettingsWindow(VehicleSettingsHooks hooks, QWidget* parent)
    : QDialog(parent), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmCarSettings"));
    setWindowTitle(QtText(VehicleSettingsCaption(ActiveVehicle().name)));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    // The size is fixed because every child is placed at a fixed twip position.
    setFixedSize(DesignedClientSize(kVehicleSettingsWidth, kVehicleSettingsHeight, this));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    SetTwipsGeometry(m_tabs, 120, 120, kTabsWidth, kTabsHeight);
    // The tabs must be added in this order, because showTab uses a SettingsTab value directly as
    // the tab index.
    buildGeneral(addPage("Frame1", kSettingsTabCaptions[0]));
    buildFuel(addPage("Frame2", kSettingsTabCaptions[1]));
    buildInfoI(addPage("fraVoertuigInfo", kSettingsTabCaptions[2]));
    buildInfoII(addPage("fraVoertuigInfoII", kSettingsTabCaptions[3]));
    buildNotes(addPage("fraNotes", kSettingsTabCaptions[4]));
    buildOther(addPage("fraOverig", kSettingsTabCaptions[5]));
    // The tax panel is its own widget, so it is added directly as the seventh tab (index 6) rather
    // than through addPage.
    m_tax = new TaxFieldsPanel(m_tabs);
    m_tabs->addTab(m_tax, QString::fromUtf8(kSettingsTabCaptions[6]));

    const int buttonRow = SetUpDialogFrameWithBottomLines(objectName(), this);
    auto* help = MakeDialogButton(this, "cmdHelp", QStringLiteral("&Help"), 120, buttonRow);
    // Buttons are 1215 twips wide and right-aligned at 9390: Cancel starts at 8175, and OK at
    // 6840, which leaves a 120 gap before Cancel.
    const int right = kVehicleSettingsWidth - 90 - 120;
    auto* cancel = MakeDialogButton(this, "cmdCancel", QStringLiteral("Annuleren"), right - 1215, buttonRow);
    auto* ok = MakeDialogButton(this, "cmdOK", QStringLiteral("OK"), right - 2 * 1215 - 120, buttonRow);
    ok->setDefault(true);
    // OK runs save rather than accept, so a refused form keeps the dialog open.
    connect(ok, &QPushButton::clicked, this, &VehicleSettingsWindow::save);
    KeepInputAtSessionEnd(this, ok);
    connect(cancel, &QPushButton::clicked, this, &VehicleSettingsWindow::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        if (m_hooks.showHelp)
            m_hooks.showHelp(objectName());
        else
            ShowWindowHelp(objectName());
    });

    // setForm must come after every page is built, because it writes to every widget and refreshes
    // the labels that depend on them.
    setForm(LoadVehicleSettingsForm());
    showTab(SettingsTab::General);
}

QWidget* VehicleSettingsWindow::addPage(const char* name, const char* caption)
{
    auto* page = new QWidget(m_tabs);
    page->setObjectName(QString::fromLatin1(name));
    m_tabs->addTab(page, QString::fromUtf8(caption));
    return page;
}

void VehicleSettingsWindow::buildGeneral(QWidget* page)
{
    int top = 240;
    m_owner = makeSettingsField(page, "Eigenaar", "Eigenaar:", top);
    m_driver = makeSettingsField(page, "txtCommonDriver", "Meest regelmatige bestuurder:", top += kRow);
    m_description = makeSettingsField(page, "Omschrijving", "Omschrijving:", top += kRow);
    // The close date skips a row (2 * kRow), so the field tops are 240, 660, 1080 and 1920.
    m_closeDate = makeDateField(page, "mskCarCloseDate", "Dit voertuig is in gebruik tot:", top += 2 * kRow);
    // Leaving the owner fills in the driver when nobody is named yet.
    connect(m_owner, &QLineEdit::editingFinished, this, [this] {
        // The owner is copied only into a blank or whitespace-only driver field; a driver already
        // named is never overwritten.
        if (m_driver->text().trimmed().isEmpty())
            m_driver->setText(m_owner->text());
    });
}

void VehicleSettingsWindow::buildFuel(QWidget* page)
{
    makeLabel(page, "Kies hier de brandstof waar het voertuig op rijdt en de betreffende tankinhoud.", kVehicleSettingsLabelLeft,
              240, kPageWidth - 2 * kVehicleSettingsLabelLeft, 500, "lblFuelChoice");
    // The group makes the fuel buttons exclusive and gives each the id i.
    auto* group = new QButtonGroup(page);
    // The designed three in the first column; electric and plug-in hybrid beside them.
    for (int i = 0; i < kSettingsFuelOptions; ++i) {
        m_fuel[i] = new QRadioButton(QtText(std::string("&") + SettingsFuelType(i)), page);
        m_fuel[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        // Options 0 to 2 sit at left 480 and options 3 and 4 at 3240; the top cycles with i % 3,
        // so option 3 lines up with option 0 at 840 and option 4 with option 1 at 1200.
        SetTwipsGeometry(m_fuel[i], kVehicleSettingsLabelLeft + (i < 3 ? 240 : 3000), 840 + (i % 3) * 360, 2400, 315);
        group->addButton(m_fuel[i], i);
        // toggled fires for the button switching off as well as the one switching on; reacting
        // only to the second refreshes the labels once per change.
        connect(m_fuel[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                updateFuelLabels();
        });
    }
    // makeSettingsField gets an empty caption. The real captions are made separately and kept in
    // members, so updateFuelLabels can retitle or hide them.
    m_tank = makeSettingsField(page, "Tankinhoud", "", 2040, 700);
    m_tankCaption = makeLabel(page, "Tankinhoud (liters):", kVehicleSettingsLabelLeft, 2040 + 30, kVehicleSettingsFieldLeft - kVehicleSettingsLabelLeft - 60,
                              285, "lblTankinhoud");
    m_homeTariff = makeSettingsField(page, "txtThuistarief", "", 2520, 700);
    m_tariffCaption = makeLabel(page, "Thuistarief (EUR/kWh):", kVehicleSettingsLabelLeft, 2520 + 30,
                                kVehicleSettingsFieldLeft - kVehicleSettingsLabelLeft - 60, 285, "lblThuistarief");
    // The up/down pair sits directly right of the 700-wide tank field, at left 4000.
    MakeUpDownPair(page, QStringLiteral("UpDown"), kVehicleSettingsFieldLeft + 700, 2040, 255, 315, [this](bool up) { spin(up); });
}

void VehicleSettingsWindow::buildInfoI(QWidget* page)
{
    int top = 240;
    m_plate = makeSettingsField(page, "Kenteken", "Kenteken:", top, 1800);
    m_brand = makeSettingsField(page, "txtMerk", "Merk:", top += kRow);
    m_idNumber = makeSettingsField(page, "txtIDNumber", "Identificatienummer:", top += kRow);
    makeLabel(page, "Meldcode:", kVehicleSettingsLabelLeft, (top += kRow) + 30, kVehicleSettingsFieldLeft - kVehicleSettingsLabelLeft - 60);
    // The report code is not editable; it is a label derived from the identification number.
    m_reportCode = makeLabel(page, "", kVehicleSettingsFieldLeft, top + 30, 1800, 285, "lblReportCode");
    m_idNumberPos = makeSettingsField(page, "txtIDNumberPos", "Plaats identificatienummer:", top += kRow);
    // The report code is recomputed from the identification number on every change to that field.
    connect(m_idNumber, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_reportCode->setText(QtText(ReportCode(S(text)))); });
}

void VehicleSettingsWindow::buildInfoII(QWidget* page)
{
    // Two columns: the texts on the left, the dates and fuel on the right.
    int top = 180;
    // A tighter step of 390 fits ten rows on this page: the last top is 180 + 9 * 390 = 3690.
    const int row = 390;
    m_type = makeSettingsField(page, "txtType", "Handelsbenaming (type):", top);
    m_doors = makeSettingsField(page, "txtDoors", "Aantal deuren:", top += row, 700);
    m_color = makeSettingsField(page, "txtColor", "Kleur:", top += row, 1800);
    m_emptyMass = makeSettingsField(page, "txtEmptyMass", "Massa ledig voertuig:", top += row, 1000);
    // Unit labels start 60 twips after the 1000-wide field.
    makeLabel(page, "kg", kVehicleSettingsFieldLeft + 1060, top + 30, 400);
    m_bpm = makeSettingsField(page, "txtBPM", "Bruto BPM:", top += row, 1000);
    m_wheels = makeSettingsField(page, "txtWheels", "Aantal wielen:", top += row, 700);
    m_cylinders = makeSettingsField(page, "txtCylinders", "Aantal cil.:", top += row, 700);
    m_wheelbase = makeSettingsField(page, "txtWheelBase", "Wielbasis:", top += row, 1000);
    makeLabel(page, "cm", kVehicleSettingsFieldLeft + 1060, top + 30, 400);
    m_carRelease = makeDateField(page, "mskCarRelease", "Datum eerste toelating:", top += row);
    m_infoRelease = makeDateField(page, "mskInfoRelease", "Datum eerste afgifte:", top += row);

    // The right-hand column starts at 5700, and its rows line up with the second and third rows on
    // the left.
    const int right = kVehicleSettingsFieldLeft + 2400;
    makeLabel(page, "Brandstof:", right, 180 + row + 30, 1500);
    m_fuelLabel = makeLabel(page, "", right + 1560, 180 + row + 30, 600, 285, "lblFuel");
    makeLabel(page, "Gasinstallatie:", right, 180 + 2 * row + 30, 1500);
    m_lpgLabel = makeLabel(page, "", right + 1560, 180 + 2 * row + 30, 600, 285, "lblLPG");
    m_fuelLabel->setObjectName(QStringLiteral("lblFuel"));
    m_lpgLabel->setObjectName(QStringLiteral("lblLPG"));
}

void VehicleSettingsWindow::buildNotes(QWidget* page)
{
    makeLabel(page, "Notities bewerken", kVehicleSettingsLabelLeft, 180, 3000, 285, "lblNotes");
    auto* group = new QButtonGroup(page);
    m_notesOption[0] = new QRadioButton(QStringLiteral("&Tekst:"), page);
    m_notesOption[1] = new QRadioButton(QStringLiteral("&Bestand:"), page);
    for (int i = 0; i < 2; ++i) {
        m_notesOption[i]->setObjectName(QStringLiteral("optTextOrFile(%1)").arg(i));
        group->addButton(m_notesOption[i], i);
        // Both buttons call updateNotesState, including the one switching off; it only reads which
        // option is checked, so the second call changes nothing.
        connect(m_notesOption[i], &QRadioButton::toggled, this, [this] { updateNotesState(); });
    }
    SetTwipsGeometry(m_notesOption[0], kVehicleSettingsLabelLeft, 540, 1300, 315);
    m_notes = new QTextEdit(page);
    m_notes->setObjectName(QStringLiteral("txtNotes"));
    m_notes->setAcceptRichText(false);
    SetTwipsGeometry(m_notes, kVehicleSettingsLabelLeft, 900, kPageWidth - 2 * kVehicleSettingsLabelLeft, 2280);

    SetTwipsGeometry(m_notesOption[1], kVehicleSettingsLabelLeft, 3300, 1300, 315);
    m_notesFile = new QLineEdit(page);
    m_notesFile->setObjectName(QStringLiteral("txtNotesFile"));
    // The path field fills the line except for the option button on its left and the browse button
    // on its right: 9150 - 480 - 1320 - 420 = 6930 twips.
    SetTwipsGeometry(m_notesFile, kVehicleSettingsLabelLeft + 1320, 3300, kPageWidth - 2 * kVehicleSettingsLabelLeft - 1320 - 420, 315);
    m_browse = new QPushButton(QStringLiteral("..."), page);
    m_browse->setObjectName(QStringLiteral("cmdBrowse"));
    // Without auto-default, Enter while this button has focus still reaches the default OK button.
    m_browse->setAutoDefault(false);
    SetTwipsGeometry(m_browse, kPageWidth - kVehicleSettingsLabelLeft - 360, 3300, 360, 315);
    connect(m_browse, &QPushButton::clicked, this, &VehicleSettingsWindow::browseNotesFile);

    auto* print = new QPushButton(QStringLiteral("Voertuiggegevens &afdrukken"), page);
    print->setObjectName(QStringLiteral("cmdPrint"));
    print->setAutoDefault(false);
    SetTwipsGeometry(print, kVehicleSettingsLabelLeft, 3780, 3300, 350);
    // Printing is available only when the caller supplied the print hook.
    print->setEnabled(static_cast<bool>(m_hooks.printVehicleInfo));
    connect(print, &QPushButton::clicked, this, [this] {
        if (m_hooks.printVehicleInfo)
            m_hooks.printVehicleInfo();
    });
}

void VehicleSettingsWindow::buildOther(QWidget* page)
{
    int top = 240;
    m_business = makeCheck(page, "ZakelijkCheckBox",
                           "&Priv\xC3\xA9kosten en zakelijke kosten scheiden en kosten en opbrengsten scheiden", top);
    m_precedingEntry = makeCheck(page, "MaandRapportTankBeurt",
                                 "Bij rapporten de laatste &tankbeurt van de vorige periode gebruiken", top += kRow);
    m_currentMonth =
        makeCheck(page, "chkCurrMonth", "Grafiek weergeven inclusief huidige &kalendermaand", top += kRow);
    m_miles = makeCheck(page, "MijlCombo", "Afstanden weergeven in &mijlen", top += kRow);
    m_remote = makeCheck(page, "chkRemoteAdministration",
                         "De &administratie van deze auto draait op een andere computer", top += kRow);
    m_enter = makeCheck(page, "chkEnter", "Gebruik een &standaard plaatsnaam bij het invoeren van tankbeurten:",
                        top += kRow);
    m_enterText = new QLineEdit(page);
    m_enterText->setObjectName(QStringLiteral("txtEnter"));
    // The place-name field is indented 300 twips under its check box, one row lower.
    SetTwipsGeometry(m_enterText, kVehicleSettingsLabelLeft + 300, top += kRow, 3000, 315);
    // This keeps the field's enabled state in step with user changes; setForm sets it explicitly
    // because toggled fires only on a change.
    connect(m_enter, &QCheckBox::toggled, m_enterText, &QLineEdit::setEnabled);
}

VehicleSettingsForm VehicleSettingsWindow::form() const
{
    VehicleSettingsForm f;
    f.owner = S(m_owner->text());
    f.commonDriver = S(m_driver->text());
    f.description = S(m_description->text());
    f.closeDate = dateText(m_closeDate);
    // Petrol is the fallback when no fuel button is checked. The group allows at most one checked
    // button, so the loop finds at most one.
    f.fuel = kFuelPetrol;
    for (int i = 0; i < kSettingsFuelOptions; ++i)
        if (m_fuel[i]->isChecked())
            f.fuel = i;
    f.tankVolume = S(m_tank->text());
    f.homeTariff = S(m_homeTariff->text());
    f.licencePlate = S(m_plate->text());
    f.brand = S(m_brand->text());
    f.idNumber = S(m_idNumber->text());
    f.idNumberPos = S(m_idNumberPos->text());
    f.type = S(m_type->text());
    f.doors = S(m_doors->text());
    f.color = S(m_color->text());
    f.emptyMass = S(m_emptyMass->text());
    f.bpm = S(m_bpm->text());
    f.wheels = S(m_wheels->text());
    f.cylinders = S(m_cylinders->text());
    f.wheelbase = S(m_wheelbase->text());
    f.carReleaseDate = dateText(m_carRelease);
    f.infoReleaseDate = dateText(m_infoRelease);
    f.notesFromFile = m_notesOption[1]->isChecked();
    f.notesText = S(m_notes->toPlainText());
    f.notesFile = S(m_notesFile->text());
    f.business = m_business->isChecked();
    f.usePrecedingEntry = m_precedingEntry->isChecked();
    f.currentMonthInGraph = m_currentMonth->isChecked();
    f.miles = m_miles->isChecked();
    f.remoteAdministration = m_remote->isChecked();
    f.standardPlaceEnabled = m_enter->isChecked();
    f.standardPlace = S(m_enterText->text());
    f.tax = m_tax->form();
    return f;
}

void VehicleSettingsWindow::setForm(const VehicleSettingsForm& f)
{
    m_owner->setText(QtText(f.owner));
    m_driver->setText(QtText(f.commonDriver));
    m_description->setText(QtText(f.description));
    m_closeDate->setMaskedText(QtText(f.closeDate));
    // An out-of-range fuel value checks the first option; for example, fuel 7 selects button 0.
    m_fuel[f.fuel >= 0 && f.fuel < kSettingsFuelOptions ? f.fuel : 0]->setChecked(true);
    m_tank->setText(QtText(f.tankVolume));
    m_homeTariff->setText(QtText(f.homeTariff));
    m_plate->setText(QtText(f.licencePlate));
    m_brand->setText(QtText(f.brand));
    m_idNumber->setText(QtText(f.idNumber));
    // This is set explicitly because textChanged does not fire when the identification number
    // already holds this text.
    m_reportCode->setText(QtText(ReportCode(f.idNumber)));
    m_idNumberPos->setText(QtText(f.idNumberPos));
    m_type->setText(QtText(f.type));
    m_doors->setText(QtText(f.doors));
    m_color->setText(QtText(f.color));
    m_emptyMass->setText(QtText(f.emptyMass));
    m_bpm->setText(QtText(f.bpm));
    m_wheels->setText(QtText(f.wheels));
    m_cylinders->setText(QtText(f.cylinders));
    m_wheelbase->setText(QtText(f.wheelbase));
    m_carRelease->setMaskedText(QtText(f.carReleaseDate));
    m_infoRelease->setMaskedText(QtText(f.infoReleaseDate));
    m_notesOption[f.notesFromFile ? 1 : 0]->setChecked(true);
    m_notes->setPlainText(QtText(f.notesText));
    m_notesFile->setText(QtText(f.notesFile));
    m_business->setChecked(f.business);
    m_precedingEntry->setChecked(f.usePrecedingEntry);
    m_currentMonth->setChecked(f.currentMonthInGraph);
    m_miles->setChecked(f.miles);
    m_remote->setChecked(f.remoteAdministration);
    m_enter->setChecked(f.standardPlaceEnabled);
    m_enterText->setText(QtText(f.standardPlace));
    m_enterText->setEnabled(f.standardPlaceEnabled);
    m_tax->setForm(f.tax);
    // Both refreshes run explicitly, because setChecked on a button that is already checked emits
    // no toggled signal.
    updateFuelLabels();
    updateNotesState();
}

void VehicleSettingsWindow::showTab(SettingsTab tab)
{
    // The enum value is the tab index, which relies on the order in which the constructor adds the
    // tabs.
    m_tabs->setCurrentIndex(static_cast<int>(tab));
}

void VehicleSettingsWindow::updateFuelLabels()
{
    // The fuel is read through form(), that is, the index of the checked button, or petrol when
    // none is checked.
    const int fuel = form().fuel;
    const FuelLabels labels = FuelLabelsFor(fuel);
    m_fuelLabel->setText(QtText(labels.fuel));
    m_lpgLabel->setText(QtText(labels.lpg));
    // A battery's capacity in kWh, and the home tariff only for electricity.
    if (!m_tankCaption)
        return;
    const VehicleEnergy energy(SettingsFuelType(fuel));
    m_tankCaption->setText(QtText(energy.capacityCaption()));
    m_tariffCaption->setVisible(energy.electric());
    // The home tariff and its caption are shown only for an electric energy type.
    m_homeTariff->setVisible(energy.electric());
}

void VehicleSettingsWindow::updateNotesState()
{
    // Text mode enables the text area; file mode enables the path field and its browse button.
    const bool asText = m_notesOption[0]->isChecked();
    m_notes->setEnabled(asText);
    m_notesFile->setEnabled(!asText);
    m_browse->setEnabled(!asText);
}

void VehicleSettingsWindow::browseNotesFile()
{
    const QString current = m_notesFile->text();
    QString start;
    // A current value containing a dot is taken as a file to start from; otherwise the dialog
    // opens in the vehicle folder. For example, "notes.txt" starts at that file, and an empty
    // field starts in the folder.
    if (current.contains(QLatin1Char('.')))
        start = current;
    else
        start = QString::fromStdString(VehicleFolder().string());
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Bestand voor voertuig informatie:"),
                                                        start, QStringLiteral("Tekst bestanden (*.txt)"));
    // A cancelled file dialog returns an empty name, which leaves the field unchanged.
    if (!chosen.isEmpty())
        m_notesFile->setText(chosen);
}

void VehicleSettingsWindow::spin(bool up)
{
    const std::string text = S(m_tank->text());
    // The stepping rules live in SettingsTankSpinUp and SettingsTankSpinDown; the field text is
    // simply replaced with their result.
    m_tank->setText(QtText(up ? SettingsTankSpinUp(text) : SettingsTankSpinDown(text)));
}

void VehicleSettingsWindow::save()
{
    const SettingsSaveResult result = SaveVehicleSettingsForm(form());
    // A tank volume returned by the store replaces the typed one, even when the save fails.
    if (!result.tankVolume.empty())
        m_tank->setText(QtText(result.tankVolume));
    if (!result.saved) {
        // For tax errors the panel focuses its own field, because those widgets belong to
        // TaxFieldsPanel.
        if (result.tab == SettingsTab::Tax) {
            showTab(result.tab);
            m_tax->focusField(result.taxField);
            return;
        }
        // A failure that names no field keeps the dialog open without changing the tab or the
        // focus.
        if (result.field == SettingsField::None)
            return;
        showTab(result.tab);
        QWidget* focus = nullptr;
        switch (result.field) {
        case SettingsField::CloseDate:
            focus = m_closeDate;
            break;
        case SettingsField::TankVolume:
            focus = m_tank;
            break;
        case SettingsField::HomeTariff:
            focus = m_homeTariff;
            break;
        case SettingsField::CarReleaseDate:
            focus = m_carRelease;
            break;
        case SettingsField::InfoReleaseDate:
            focus = m_infoRelease;
            break;
        case SettingsField::None:
            break;
        }
        if (focus)
            focus->setFocus();
        return;
    }
    // The main window is refreshed before the dialog closes with Accepted.
    if (m_hooks.updateMainWindow)
        m_hooks.updateMainWindow();
    accept();
}

void VehicleSettingsWindow::reject()
{
    // Escape also arrives here, through QDialog's key handling, so the main window is refreshed on
    // every way of cancelling.
    if (m_hooks.updateMainWindow)
        m_hooks.updateMainWindow();
    QDialog::reject();
}

void VehicleSettingsWindow::keyPressEvent(QKeyEvent* event)
{
    // Only Ctrl+E with no other modifier is caught; it is consumed even without a hook, so the
    // base class never sees it.
    if (event->key() == Qt::Key_E && event->modifiers() == Qt::ControlModifier) {
        if (m_hooks.euroCalculator)
            m_hooks.euroCalculator();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace odavo
