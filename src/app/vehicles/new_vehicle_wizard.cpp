/*
 * Collects the data for a new vehicle in four steps. Each step is a frame built on the same
 * rectangle, and showStep makes one visible and refreshes the header, Previous and the Next
 * caption. The four text fields feed textsChanged, which rechecks complete(). On the last step
 * Next calls finish. finish copies every field into a NewVehicleInput for CreateNewVehicle; on
 * failure it jumps back to the reported step and field, and on success it runs m_afterCreate,
 * shows advice and accepts. Tax data is edited in a separate modal dialog and kept in m_taxForm
 * until finish.
 */
#include "vehicles/new_vehicle_wizard.h"

#include "foundation/messages.h"
#include "foundation/regional.h"
#include "store/vehicle_energy.h"
#include "ui/dialog_frame.h"
#include "ui/help.h"
#include "ui/qt_text.h"
#include "ui/twips.h"
#include "vehicles/dialog_header.h"
#include "vehicles/new_vehicle.h"
#include "vehicles/tax_fields_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace odavo {

namespace {

constexpr int kNewVehicleWizardWidth = 7500;
constexpr int kNewVehicleWizardHeight = 6300;
constexpr int kFrameLeft = 240;
constexpr int kFrameTop = 1700;
// 7500 − 90 − 2 × 240 = 6930 twips: the frame keeps a 240-twip margin on each side.
constexpr int kFrameWidth = kNewVehicleWizardWidth - 90 - 2 * kFrameLeft;
constexpr int kFrameHeight = 3300;
// Left edge of every captioned field. Its caption fills 0 to 1680 twips, leaving a 120-twip gap.
constexpr int kNewVehicleWizardFieldLeft = 1800;

QLineEdit* makeWizardField(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(field, left, top, width, 315);
    return field;
}

// A field with its caption at the left, whose mnemonic focuses the field.
QLineEdit* makeWizardCaptionedField(QWidget* parent, const char* caption, const char* name, int top, int width)
{
    // The caption sits 20 twips lower than the field so their text lines up.
    QLabel* label = MakeWrappedLabel(parent, QtText(caption), 0, top + 20, kNewVehicleWizardFieldLeft - 120, 285);
    QLineEdit* field = makeWizardField(parent, name, kNewVehicleWizardFieldLeft, top, width);
    // The mnemonic in the caption, such as &Korte naam, moves focus to the field.
    label->setBuddy(field);
    return field;
}

}  // namespace

NewVehicleWizard::NewVehicleWizard(const std::filesystem::path& dataFolder, const QString& caller, QWidget* parent)
    : QDialog(parent), m_dataFolder(dataFolder), m_caller(caller)
{
    setObjectName(QStringLiteral("NieuweAuto"));
    setWindowTitle(QtText("Odavo Lite"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(DesignedClientSize(kNewVehicleWizardWidth, kNewVehicleWizardHeight, this));

    // Starts with the step-1 header. showStep replaces it on every step change.
    DialogHeader header = MakeDialogHeader(this, objectName(), 1560, QtText(WizardHeaderText(1).c_str()),
                                           QtText(kWizardExplanation));
    // Only the header label is kept; the explanation stays fixed for all steps.
    m_header = header.header;

    // m_frames[i] holds step i + 1. All four are built here, and showStep chooses which one is
    // visible.
    buildStep1(m_frames[0] = makeStepFrame("fraPriData"));
    buildStep2(m_frames[1] = makeStepFrame("fraSecData"));
    buildStep3(m_frames[2] = makeStepFrame("fraFuel"));
    buildStep4(m_frames[3] = makeStepFrame("fraOptions"));

    // Returns the top of the button row in twips, which the four buttons below use.
    const int buttonRow = SetUpDialogFrameWithBottomLines(objectName(), this);

    auto* help = new QPushButton(QtText("&Help"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    SetTwipsGeometry(help, 120, buttonRow, 1215, 350);
    // right = 7290. Cancel starts at 6075 and Next at 4740. Previous at 3525 ends exactly where
    // Next begins, with 120 twips between Next and Cancel.
    const int right = kNewVehicleWizardWidth - 90 - 120;
    auto* cancel = new QPushButton(QtText("Annuleren"), this);
    cancel->setObjectName(QStringLiteral("Annuleren"));
    SetTwipsGeometry(cancel, right - 1215, buttonRow, 1215, 350);
    m_next = new QPushButton(QtText(kWizardNextCaption), this);
    m_next->setObjectName(QStringLiteral("Volgende"));
    m_next->setDefault(true);
    SetTwipsGeometry(m_next, right - 1215 - 120 - 1215, buttonRow, 1215, 350);
    m_previous = new QPushButton(QtText("< Vo&rige"), this);
    m_previous->setObjectName(QStringLiteral("Vorige"));
    SetTwipsGeometry(m_previous, right - 1215 - 120 - 2 * 1215, buttonRow, 1215, 350);

    // The signal is emitted first, then help opens for this window's object name.
    connect(help, &QPushButton::clicked, this, [this] {
        emit helpRequested();
        ShowWindowHelp(objectName());
    });
    connect(cancel, &QPushButton::clicked, this, &NewVehicleWizard::reject);
    connect(m_next, &QPushButton::clicked, this, &NewVehicleWizard::next);
    connect(m_previous, &QPushButton::clicked, this, &NewVehicleWizard::previous);
    // Only these four fields affect completion. Tank volume and home tariff are checked only by
    // CreateNewVehicle.
    for (QLineEdit* field : {m_shortName, m_fullName, m_plate, m_owner})
        connect(field, &QLineEdit::textChanged, this, &NewVehicleWizard::textsChanged);
    // When editing ends, the short name is replaced by CutShortName's result. It is written back
    // only if it differs, and writing it back runs textsChanged.
    connect(m_shortName, &QLineEdit::editingFinished, this, [this] {
        const QString cut = QString::fromStdString(CutShortName(m_shortName->text().toStdString()));
        if (cut != m_shortName->text())
            m_shortName->setText(cut);
    });

    // Tab order: the fields of each step in turn, then the buttons.
    setTabOrder(m_shortName, m_fullName);
    setTabOrder(m_plate, m_owner);

    // Must run after all buttons and m_finished exist, because showStep and updateCompletion use
    // them.
    showStep(1);
    m_shortName->setFocus();
}

QFrame* NewVehicleWizard::makeStepFrame(const char* name)
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QString::fromLatin1(name));
    // Every step frame gets the same rectangle, so only visibility tells them apart.
    SetTwipsGeometry(frame, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    return frame;
}

void NewVehicleWizard::buildStep1(QFrame* f)
{
    MakeWrappedLabel(f, QtText("Geef hier een naam voor het voertuig. Dit is de naam waarmee het voertuig wordt "
                   "ge\xC3\xAF" "dentificeerd. De naam mag uit maximaal 8 karakters bestaan. Andere tekens dan "
                   "letters, cijfers en/of streepjes kunnen niet worden gebruikt."),
              0, 0, kFrameWidth, 1020, "lblKorteNaam");
    m_shortName = makeWizardCaptionedField(f, "&Korte naam:", "KorteNaam", 1080, 1800);
    MakeWrappedLabel(f, QtText("Geef hier de volledige naam van de auto. Hier kunt u bijvoorbeeld ook de merknaam invoeren. "
                   "Deze naam geldt als identificatie voor uzelf."),
              0, 1680, kFrameWidth, 780, "lblLangeNaam");
    // Runs to the frame's right edge: 6930 − 1800 = 5130 twips wide.
    m_fullName = makeWizardCaptionedField(f, "&Volledige naam:", "LangeNaam", 2500, kFrameWidth - kNewVehicleWizardFieldLeft);
}

void NewVehicleWizard::buildStep2(QFrame* f)
{
    MakeWrappedLabel(f, QtText("Geef hier het kenteken van het voertuig en de naam van de eigenaar. Deze gegevens verschijnen "
                   "onder in het hoofdvenster en op de afdrukken."),
              0, 0, kFrameWidth, 600, "lblSecData");
    m_plate = makeWizardCaptionedField(f, "&Kenteken:", "Kenteken", 880, 2400);
    m_owner = makeWizardCaptionedField(f, "&Eigenaar:", "Eigenaar", 1360, kFrameWidth - kNewVehicleWizardFieldLeft);
}

void NewVehicleWizard::buildStep3(QFrame* f)
{
    MakeWrappedLabel(f, QtText("Selekteer hier het type brandstof waarop de auto rijdt. Indien u LPG aanvinkt, wordt "
                   "automatisch benzine als tweede brandstof aangenomen."),
              0, 0, kFrameWidth, 600, "lblBrandstof");
    auto* group = new QButtonGroup(f);
    // The designed three in the first column; electric and plug-in hybrid beside them.
    for (int i = 0; i < kWizardFuelOptions; ++i) {
        m_fuel[i] = new QRadioButton(QtText(WizardFuelType(i)), f);
        m_fuel[i]->setObjectName(QStringLiteral("OptBrandstof(%1)").arg(i));
        // Indices 0–2 go at left 240 and 3–4 at 2880. Rows are 720 + (i % 3) × 330, so index 3
        // sits at 720 and index 4 at 1050.
        SetTwipsGeometry(m_fuel[i], i < 3 ? 240 : 2880, 720 + (i % 3) * 330, 2400, 300);
        // The button id equals its index, which is the same index given to WizardFuelType and
        // stored in in.fuel.
        group->addButton(m_fuel[i], i);
    }
    // Fuel 0 is the default, so the exclusive group always starts with one button checked.
    m_fuel[0]->setChecked(true);

    m_tankCaption = MakeWrappedLabel(f, QtText("Tankinhoud van de hierboven aangegeven brandstofsoort:"), 0, 1860, kFrameWidth,
                              285, "lblTankinhoud");
    m_tank = makeWizardField(f, "Tankinhoud", 240, 2220, 900);
    m_tank->setText(QtText(kDefaultTankText));
    MakeUpDownPair(f, QStringLiteral("UpDownTankInhoud"), 1140, 2220, 255, 315, [this](bool up) { spin(up); });
    m_tankUnit = MakeWrappedLabel(f, QtText("liter"), 1480, 2250, 900, 285);
    m_tariffCaption = MakeWrappedLabel(f, QtText("Thuistarief (EUR/kWh):"), 0, 2760, 2400, 285, "lblThuistarief");
    m_homeTariff = makeWizardField(f, "txtThuistarief", 2520, 2730, 900);
    // Each switch emits once for the button that lost its check and once for the one that gained
    // it. Only the checked one acts, so the captions update once per switch.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            showFuelWords();
    });
    // Sets the captions for the default fuel before the user changes anything.
    showFuelWords();
}

// Capacity of a battery in kWh, of a tank in litres; the home tariff only for electricity.
void NewVehicleWizard::showFuelWords()
{
    // The chosen fuel decides the capacity question, the unit word and, through electric(),
    // whether the home tariff row shows.
    const VehicleEnergy energy(WizardFuelType(checkedFuel()));
    m_tankCaption->setText(QtText(energy.capacityQuestion()));
    m_tankUnit->setText(QtText(energy.quantityWord().c_str()));
    m_tariffCaption->setVisible(energy.electric());
    m_homeTariff->setVisible(energy.electric());
}

int NewVehicleWizard::checkedFuel() const
{
    for (int i = 0; i < kWizardFuelOptions; ++i)
        if (m_fuel[i]->isChecked())
            return i;
    // Falls back to 0 if no button is checked.
    return 0;
}

void NewVehicleWizard::buildStep4(QFrame* f)
{
    // Holds the address of the member pointer, so the loop can create each checkbox and store it
    // in its member.
    struct Option {
        QCheckBox** box;
        const char* name;
        const char* caption;
        const char* explanation;
    };
    const Option options[] = {
        {&m_business, "chkBusiness", "&Zakelijk gebruik",
         "Vink dit aan als het voertuig (ook) zakelijk wordt gebruikt. Kosten en opbrengsten worden dan "
         "gesplitst in priv\xC3\xA9 en zakelijk."},
        {&m_miles, "chkMiles", "&Mijlen",
         "Vink dit aan als de kilometerteller van dit voertuig mijlen aangeeft in plaats van kilometers."},
        {&m_remote, "chkRemoteAdministration", "&Administratie op een andere computer",
         "Vink dit aan als de hoofdadministratie van dit voertuig op een andere computer wordt bijgehouden."},
    };
    int top = 0;
    for (const Option& o : options) {
        *o.box = new QCheckBox(QtText(o.caption), f);
        (*o.box)->setObjectName(QString::fromLatin1(o.name));
        SetTwipsGeometry(*o.box, 0, top, kFrameWidth, 300);
        MakeWrappedLabel(f, QtText(o.explanation), 300, top + 300, kFrameWidth - 300, 520);
        // Each option takes 900 twips: box 300, explanation 520, gap 80. After three options top
        // is 2700, and lblFinished ends at 3260, inside the 3300-twip frame.
        top += 900;
    }
    // The business box is narrowed to 4830 twips so cmdTaxData at 6930 − 2000 = 4930 fits beside
    // it.
    SetTwipsGeometry(m_business, 0, 0, kFrameWidth - 2100, 300);
    m_taxData = new QPushButton(QtText("&Fiscale gegevens..."), f);
    m_taxData->setObjectName(QStringLiteral("cmdTaxData"));
    // Without this it could become the default button on focus; with it, Enter keeps reaching
    // Next.
    m_taxData->setAutoDefault(false);
    // Enabled only while Business use is checked, through the toggled connection below.
    m_taxData->setEnabled(false);
    SetTwipsGeometry(m_taxData, kFrameWidth - 2000, 0, 2000, 330);
    connect(m_business, &QCheckBox::toggled, m_taxData, &QPushButton::setEnabled);
    connect(m_taxData, &QPushButton::clicked, this, &NewVehicleWizard::editTaxData);
    m_finished = MakeWrappedLabel(f, QtText(kWizardIncompleteText), 0, top, kFrameWidth, 560, "lblFinished");
    QFont bold = m_finished->font();
    bold.setBold(true);
    m_finished->setFont(bold);
}

bool NewVehicleWizard::complete() const
{
    // Completion depends only on the four texts, as judged by WizardTextsComplete.
    return WizardTextsComplete(m_shortName->text().toStdString(), m_fullName->text().toStdString(),
                               m_plate->text().toStdString(), m_owner->text().toStdString());
}

void NewVehicleWizard::showStep(int step)
{
    // Clamped to 1–4, so Previous on step 1 stays on step 1.
    m_step = std::clamp(step, 1, kWizardStepCount);
    for (int i = 0; i < kWizardStepCount; ++i)
        m_frames[i]->setVisible(i == m_step - 1);
    m_header->setText(QString::fromStdString(WizardHeaderText(m_step)));
    m_previous->setEnabled(m_step > 1);
    // Only step 2 moves focus; the other steps leave it where it is.
    if (m_step == 2)
        m_plate->setFocus();
    updateCompletion();
}

void NewVehicleWizard::updateCompletion()
{
    const bool done = complete();
    // The finished text and the Next caption both depend on the step and on completeness.
    m_finished->setText(QString::fromStdString(WizardFinishedText(done)));
    m_next->setText(QString::fromStdString(WizardNextButtonCaption(m_step, done)));
}

void NewVehicleWizard::textsChanged()
{
    updateCompletion();
    // This only ever enables Next. It is disabled only when Next reaches the last step while the
    // texts are incomplete.
    if (complete())
        m_next->setEnabled(true);
}

void NewVehicleWizard::previous()
{
    showStep(m_step - 1);
    // Going back always re-enables Next, because only the last step disables it.
    m_next->setEnabled(true);
}

void NewVehicleWizard::next()
{
    // Before the last step Next advances even when the texts are incomplete. On arriving at the
    // last step, Next stays enabled only if they are complete.
    if (m_step < kWizardStepCount) {
        showStep(m_step + 1);
        if (m_step == kWizardStepCount)
            m_next->setEnabled(complete());
        return;
    }
    finish();
}

void NewVehicleWizard::finish()
{
    // Repeats the completion check, because finish is reached only through Next.
    if (!complete())
        return;
    NewVehicleInput in;
    in.shortName = m_shortName->text().toStdString();
    in.fullName = m_fullName->text().toStdString();
    in.licencePlate = m_plate->text().toStdString();
    in.owner = m_owner->text().toStdString();
    in.tankVolume = m_tank->text().toStdString();
    in.fuel = checkedFuel();
    in.homeTariff = m_homeTariff->text().toStdString();
    in.business = m_business->isChecked();
    in.miles = m_miles->isChecked();
    in.remoteAdministration = m_remote->isChecked();
    // Stays empty if the tax dialog was never accepted.
    in.tax = m_taxForm;

    // On failure, result.step and result.focus name where to send the user.
    NewVehicleResult result = CreateNewVehicle(m_dataFolder, in);
    if (!result.created) {
        // Moves to the failing step first, so the field focused below is visible.
        showStep(result.step);
        // A tax-data failure reopens the tax dialog instead of focusing a field.
        if (result.focus == WizardFocus::TaxData) {
            editTaxData();
        } else if (result.focus == WizardFocus::TankVolume || result.focus == WizardFocus::HomeTariff) {
            QLineEdit* field = result.focus == WizardFocus::TankVolume ? m_tank : m_homeTariff;
            field->setFocus();
            field->selectAll();
        } else if (result.step == 1) {
            m_shortName->setFocus();
            m_shortName->selectAll();
        }
        return;
    }
    m_created = true;
    m_name = result.name;
    // Runs before the wizard hides and before the advice message, so the caller is updated first.
    if (m_afterCreate)
        m_afterCreate();
    // The wizard is hidden while the advice message shows. accept then sets the Accepted result.
    hide();
    ShowMessage(ZeroEntryAdviceMessage(), kButtonsOk, kIconInformation, "Odavo", {}, kZeroEntryHelpTopic);
    QDialog::accept();
}

bool NewVehicleWizard::editTaxData()
{
    // Lives on the stack and owns the panel and buttons, so everything is gone when this method
    // returns.
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("frmTaxData"));
    dialog.setWindowTitle(QtText("Fiscale gegevens"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* panel = new TaxFieldsPanel(&dialog);
    // The first time, the form starts from empty tax data for the current year; after that it
    // starts from the last accepted form.
    panel->setForm(m_taxForm ? *m_taxForm : VehicleTaxFormFor(VehicleTaxData{}, CurrentYear()));
    layout->addWidget(panel);
    // An electric car gets the reduced rate of its year of first admission proposed.
    if (auto* admission = panel->findChild<QLineEdit*>(QStringLiteral("mskFirstAdmission")))
        connect(admission, &QLineEdit::editingFinished, panel, [this, panel] {
            const VehicleTaxForm typed = panel->form();
            const VehicleTaxForm proposed = ProposedTaxForm(typed, checkedFuel());
            // The panel is reset only when the proposed reduced rate differs, so other typed
            // values are not overwritten needlessly.
            if (proposed.reducedRate != typed.reducedRate)
                panel->setForm(proposed);
        });
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QtText("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("cmdOK"));
    buttons->addButton(QtText("Annuleren"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // OK closes only when CheckVehicleTaxForm accepts the form. Otherwise focus goes to the
    // offending field and the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, panel] {
        const TaxFormCheck check = CheckVehicleTaxForm(panel->form());
        if (check.data)
            dialog.accept();
        else
            panel->focusField(check.field);
    });
    // Cancel leaves m_taxForm as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The panel is still alive here because the dialog is still in scope.
    m_taxForm = panel->form();
    return true;
}

void NewVehicleWizard::spin(bool up)
{
    const std::string text = m_tank->text().toStdString();
    if (up) {
        // No value means the volume cannot be raised. The text stays as it is and focus moves to
        // the field.
        std::optional<std::string> raised = TankSpinUp(text);
        if (!raised) {
            m_tank->setFocus();
            return;
        }
        m_tank->setText(QString::fromStdString(*raised));
    } else {
        // Going down always yields a text to show.
        m_tank->setText(QString::fromStdString(TankSpinDown(text)));
    }
}

void NewVehicleWizard::reject()
{
    // The cancel callback runs only when opened from Beheer and a callback is set. The dialog is
    // rejected in every case.
    if (m_caller == QLatin1String("Beheer") && m_onCancel)
        m_onCancel();
    QDialog::reject();
}

}  // namespace odavo
