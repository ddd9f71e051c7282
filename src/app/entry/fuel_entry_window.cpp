/*
 * Builds the refuelling window and connects it to the main window's command. build lays out the
 * rows, binds the fields to a FuelEntryInput through m_input, and wires text changes to
 * updateButtons and fillHomeAmount. currentInput reads that binding back, plus the petrol distance
 * when there is a second fuel; save hands this to SaveFuelEntry and then shows the outcome's texts
 * together with either the refusal's focus or finishSave's follow-up. Modify is to run before the
 * window is shown: it switches the header and writes a stored record into the fields. A static
 * link holds the report window's rebuild and period, and each run of the command passes them into
 * a fresh window.
 */
#include "entry/fuel_entry_window.h"

#include "entry/consumption_deviation_window.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "ui/masked_date_edit.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace odavo {
namespace {

// The designed lengths of the text fields of a refuelling.
constexpr int kPlaceLength = 80;
constexpr int kRemarkLength = 120;

}  // namespace

FuelEntryWindow::FuelEntryWindow(QWidget* parent)
    : FuelEntryWindow(LoadFuelEntryContext(), parent)
{
}

FuelEntryWindow::FuelEntryWindow(FuelEntryContext context, QWidget* parent)
    : EntryDialog(QStringLiteral("frmInvoerenTanken"), QtText(context.energy().windowTitle()), parent)
    , EntryState(std::move(context))
{
    // EntryState has already stored the context by now, so build can read m_context for captions
    // and the second-fuel rows.
    build();
}

void FuelEntryWindow::build()
{
    const VehicleEnergy energy = m_context.energy();
    const bool lpg = m_context.hasSecondFuel();
    buildHeader(kEntryWidthTwips, QtText(energy.windowHeader(false)), QtText(energy.windowExplanation(false)));
    placeHeader(960, 480, 450);

    // The fields, one row each.
    rowLabel("lblDatum", QStringLiteral("Datum:"), 0);
    m_date = new MaskedDateEdit(this);
    m_date->setObjectName(QStringLiteral("Datum"));
    // The date field is a MaskedDateEdit, so rowField cannot make it; it gets the same column and
    // height by hand.
    SetTwipsGeometry(m_date, kEntryFieldLeft, rowTop(0), 1100, kEntryFieldHeight);

    m_quantityCaption = rowLabel("lblLiters", QtText(energy.quantityFieldCaption()), 1);
    m_litres = rowField("Liters", 1, 1100);
    rowLabel("lblPrijs", QStringLiteral("Bedrag:"), 2);
    m_amount = rowField("Prijs", 2, 1100);
    rowLabel("lblKmStand", m_context.usesMiles ? QStringLiteral("Milage:") : QStringLiteral("Kilometerstand:"), 3);
    m_odometer = rowField("Kilometerstand", 3, 1100);
    m_tripCounter = new QCheckBox(QStringLiteral("&Dagteller invoer"), this);
    m_tripCounter->setObjectName(QStringLiteral("chkDagTeller"));
    // The trip counter box sits in the odometer row, right of its 1100-twip field, at 3300 twips.
    SetTwipsGeometry(m_tripCounter, 3300, rowTop(3), 2400, kEntryFieldHeight);

    m_placeCaption = rowLabel("lblPlaats", QtText(energy.placeCaption()), 4);
    m_place = MakeTextCombo(this, "Plaats", kPlaceLength);
    SetTwipsGeometry(m_place, kEntryFieldLeft, rowTop(4), 4200, kEntryFieldHeight);

    rowLabel("lblOpmerking", QStringLiteral("Opmerking:"), 5);
    m_remark = rowField("txtRemark", 5, 4200);
    m_remark->setMaxLength(kRemarkLength);

    // "Tank vol:" with its box in the field column, as the labels stand.
    m_full = new QCheckBox(QtText(energy.fullCaption()), this);
    m_full->setObjectName(QStringLiteral("vol"));
    // Right-to-left puts the box after the caption, so the box lands near the field column: the
    // width is 2040 - 240 + 240 = 2040 twips, ending 240 past the field column.
    m_full->setLayoutDirection(Qt::RightToLeft);
    SetTwipsGeometry(m_full, kEntryLabelLeft, rowTop(6), kEntryFieldLeft - kEntryLabelLeft + 240, kEntryFieldHeight);
    // A new refuelling starts as a full tank.
    m_full->setChecked(true);

    // The LPG rows.
    QLabel* fuelTypeLabel = rowLabel("lblBrandstofType", QStringLiteral("Brandstof type:"), 7);
    m_lpg = new QRadioButton(QtText(energy.mainOptionCaption()), this);
    m_lpg->setObjectName(QStringLiteral("Option1(0)"));
    // The electric caption needs more room, so the petrol option starts at 2040 + 1500 + 100 =
    // 3640 twips instead of 2040 + 1000 + 100 = 3140.
    const int mainOptionWidth = energy.electric() ? 1500 : 1000;
    SetTwipsGeometry(m_lpg, kEntryFieldLeft, rowTop(7), mainOptionWidth, kEntryFieldHeight);
    m_petrol = new QRadioButton(QStringLiteral("&Benzine"), this);
    m_petrol->setObjectName(QStringLiteral("Option1(1)"));
    SetTwipsGeometry(m_petrol, kEntryFieldLeft + mainOptionWidth + 100, rowTop(7), 1400, kEntryFieldHeight);
    QLabel* petrolLabel = rowLabel(
        "lblKmsBenzine", m_context.usesMiles ? QStringLiteral("M's op benzine:") : QStringLiteral("Km's op benzine:"),
        8);
    m_petrolDistance = rowField("KmsBenzine", 8, 1100);
    // The main option starts selected; without a second fuel the radios are hidden and
    // petrolChosen ignores them.
    m_lpg->setChecked(true);
    // Without a second fuel the content ends under row 6 (rows 0 to 6) and rows 7 and 8 stay
    // hidden; with it, it ends under row 8.
    const int rows = lpg ? 9 : 7;
    for (QWidget* w : {static_cast<QWidget*>(fuelTypeLabel), static_cast<QWidget*>(m_lpg),
                       static_cast<QWidget*>(m_petrol), static_cast<QWidget*>(petrolLabel),
                       static_cast<QWidget*>(m_petrolDistance)})
        w->setVisible(lpg);

    const int row = finishFrame(kEntryWidthTwips, rowTop(rows - 1) + kEntryFieldHeight, true);
    // Buttons 1300 twips wide, 1380 apart, leave 80 twips between Volgende, OK and Annuleren.
    addSaveButtons(2280, row, 1300, 1380, true);

    // Behaviour.
    m_input.text(m_date, &FuelEntryInput::dateText)
        .text(m_litres, &FuelEntryInput::litresText)
        .text(m_amount, &FuelEntryInput::amountText)
        .text(m_odometer, &FuelEntryInput::odometerText)
        .text(m_place, &FuelEntryInput::placeText)
        .text(m_remark, &FuelEntryInput::remarkText)
        .check(m_full, &FuelEntryInput::fullTank)
        // A change starts without the trip counter, whatever the record says.
        .value(&FuelEntryInput::tripCounter, [this] { return m_tripCounter->isChecked(); })
        .value(&FuelEntryInput::petrolSelected, [this] { return petrolChosen(); });
    // Only these four fields re-run the save check as they change; the place and remark do not
    // affect whether OK is enabled.
    for (QLineEdit* field : {static_cast<QLineEdit*>(m_date), m_litres, m_amount, m_odometer})
        connect(field, &QLineEdit::textChanged, this, &FuelEntryWindow::updateButtons);
    // The tank-full box and the radios are not watched, so Enter on them is not routed to
    // enterPressed.
    watchFields({m_date, m_litres, m_amount, m_odometer, m_place, m_remark, m_petrolDistance});
    // A charge at home is priced at the home tariff; a typed amount is left alone.
    connect(m_litres, &QLineEdit::textChanged, this, &FuelEntryWindow::fillHomeAmount);
    // The home amount depends on quantity, place and chosen energy, so a change to any of them
    // recomputes it.
    connect(m_place, &QComboBox::currentTextChanged, this, &FuelEntryWindow::fillHomeAmount);
    connect(m_petrol, &QRadioButton::toggled, this, &FuelEntryWindow::fillHomeAmount);
    connect(m_petrol, &QRadioButton::toggled, this, &FuelEntryWindow::showKindCaptions);

    // The box keeps the stored preference, but stays disabled until dateLeft finds an earlier
    // odometer reading.
    m_tripCounter->setChecked(GetRegistryOdavoSetting("FuelUseDagTeller") == "1");
    m_tripCounter->setEnabled(false);
    fillPlaces();
    // With empty fields this normally leaves OK and Volgende disabled from the start.
    updateButtons();
    m_date->setFocus();
}

void FuelEntryWindow::fillPlaces()
{
    // An empty section name gives an empty list instead of reading the recent list.
    FillTextCombo(m_place, m_context.recentListSection.empty() ? std::vector<std::string>()
                                                               : ReadRecentList(m_context.recentListSection));
}

bool FuelEntryWindow::petrolChosen() const
{
    return m_context.hasSecondFuel() && m_petrol->isChecked();
}

FuelEntryInput FuelEntryWindow::currentInput() const
{
    // The petrol distance is not part of the binding; without a second fuel it stays as read()
    // returns it.
    FuelEntryInput in = m_input.read();
    if (m_context.hasSecondFuel())
        in.petrolDistanceText = ToStdString(m_petrolDistance->text());
    return in;
}

void FuelEntryWindow::fillHomeAmount()
{
    const QString typed = m_amount->text();
    // An amount is only replaced while empty or still equal to what was filled before: with
    // "12,50" filled and the user typing "13", the two differ and "13" is kept.
    if (!typed.isEmpty() && typed != m_filledAmount)
        return;
    const std::optional<std::string> amount =
        HomeChargeAmount(m_context, ToStdString(m_place->currentText()), ToStdString(m_litres->text()), petrolChosen());
    // When no home amount applies, the previously filled amount is cleared, so a stale tariff
    // value does not stay behind.
    m_filledAmount = amount ? QtText(*amount) : QString();
    m_amount->setText(m_filledAmount);
}

// A plug-in hybrid's petrol is entered in litres at a petrol station, its
// charges in kWh: the captions follow the chosen energy.
void FuelEntryWindow::showKindCaptions()
{
    const VehicleEnergy energy = m_context.energy();
    // Kind 1 selects the petrol captions, 0 those of the main energy.
    const int kind = petrolChosen() ? 1 : 0;
    m_quantityCaption->setText(QtText(energy.quantityFieldCaption(kind)));
    m_placeCaption->setText(QtText(energy.placeCaption(kind)));
    m_full->setText(QtText(energy.fullCaption(kind)));
}

void FuelEntryWindow::updateButtons()
{
    // The check gets the date field's empty mask text, so an untouched mask can be told from a
    // typed date.
    const bool canSave = FuelEntryCanSave(currentInput(), ToStdString(m_date->emptyText()));
    m_ok->setEnabled(canSave);
    // Volgende is only offered for a new record, since a change stores exactly one record.
    m_next->setEnabled(canSave && !m_mode.modify);
}

bool FuelEntryWindow::Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected)
{
    // The caller and header are set before loading, so they already hold when loading fails and
    // false is returned.
    SetCallerID(QStringLiteral("Modify"));
    m_tripCounter->setChecked(false);
    setHeader(QtText(m_context.energy().windowHeader(true)), QtText(m_context.energy().windowExplanation(true)));
    std::optional<FuelEntryForm> form = LoadFuelRecordForModify(m_context, file, recordIndex, expected);
    if (!form)
        return false;
    // m_mode is set before the fields are written, so the updateButtons below keeps Volgende
    // disabled.
    m_mode = form->mode;
    const FuelEntryInput& in = form->input;
    m_input.write(in);
    if (m_context.hasSecondFuel()) {
        // The petrol distance and the radios lie outside the binding and are restored by hand.
        m_petrolDistance->setText(QtText(in.petrolDistanceText));
        (in.petrolSelected ? m_petrol : m_lpg)->setChecked(true);
    }
    updateButtons();
    return true;
}

void FuelEntryWindow::dateLeft()
{
    // The box stays disabled unless an earlier refuelling with an odometer above zero exists
    // before the date as filled in.
    m_tripCounter->setEnabled(false);
    FillEmptyDateWithToday(m_date, m_context.dates);
    m_tripCounter->setEnabled(PreviousFuelOdometer(m_context, ToStdString(m_date->maskedText())) > 0);
}

bool FuelEntryWindow::enterPressed(QWidget* from)
{
    QWidget* next = nullptr;
    // Enter goes date, litres, amount, odometer, place, remark, then back to the date (or to
    // litres when the date is disabled).
    if (from == m_date)
        next = m_litres;
    else if (from == m_litres)
        next = m_amount;
    else if (from == m_amount)
        next = m_odometer;
    else if (from == m_odometer)
        next = m_place;
    else if (from == m_place) {
        // Enter on an empty place fills in the context's default place, if there is one.
        if (m_place->currentText().trimmed().isEmpty() && !m_context.defaultPlace.empty())
            m_place->setEditText(QtText(m_context.defaultPlace));
        next = m_remark;
    } else if (from == m_remark)
        next = m_date->isEnabled() ? static_cast<QWidget*>(m_date) : m_litres;
    if (next)
        next->setFocus(Qt::TabFocusReason);
    // Always true, so Enter never passes through, not even from the petrol distance, which has no
    // next field.
    return true;
}

bool FuelEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the date field runs dateLeft, and the base filter still sees the event for its own
    // Enter handling.
    if (watched == m_date && event->type() == QEvent::FocusOut)
        dateLeft();
    return EntryDialog::eventFilter(watched, event);
}

QWidget* FuelEntryWindow::fieldWidget(FuelField field) const
{
    switch (field) {
    case FuelField::Datum: return m_date;
    case FuelField::Liters: return m_litres;
    case FuelField::Prijs: return m_amount;
    case FuelField::Kilometerstand: return m_odometer;
    case FuelField::Plaats: return m_place;
    case FuelField::KmsBenzine: return m_petrolDistance;
    case FuelField::Opmerking: return m_remark;
    // None maps to no widget, so showRefusal then has nothing to focus.
    case FuelField::None: break;
    }
    return nullptr;
}

void FuelEntryWindow::save(bool next)
{
    // A save is skipped while OK is disabled, also when it comes through Volgende or Enter.
    if (!m_ok->isEnabled())
        return;
    m_outcome = SaveFuelEntry(currentInput(), m_mode, m_context, shownPeriod());
    // The corrected texts are shown before the refusal check, so they appear in the fields even
    // when the save is refused.
    showOutcomeTexts(
        {{m_outcome.dateText, m_date}, {m_outcome.litresText, m_litres}, {m_outcome.amountText, m_amount}});
    if (!m_outcome.saved) {
        showRefusal(fieldWidget(m_outcome.focus), m_outcome.clearDate ? m_date : nullptr);
        return;
    }
    // Reminders are checked against the stored odometer and the date as the field now shows it.
    CheckRemindersAfterEntry(m_outcome.record.odometer, ToStdString(m_date->maskedText()), m_context.vehicleFolder,
                             m_context.vehicleName);
    // With Volgende, finishSave gets clearForNext; with a null follow-up the window closes.
    finishSave(next ? std::function<void()>([this] { clearForNext(); }) : nullptr);
}

void FuelEntryWindow::clearForNext()
{
    m_date->clearDate();
    for (QLineEdit* field : {m_litres, m_amount, m_odometer, m_remark})
        field->clear();
    if (m_context.hasSecondFuel()) {
        m_petrolDistance->clear();
        m_lpg->setChecked(true);
    }
    fillPlaces();
    // Both buttons are disabled directly, so the next entry starts unsaveable until its fields are
    // filled.
    m_ok->setEnabled(false);
    m_next->setEnabled(false);
    m_date->setFocus();
}

namespace {

// Created on first use and shared by every run of the command.
FuelEntryReportLink& ReportLink()
{
    static FuelEntryReportLink link;
    return link;
}

}  // namespace

void SetFuelEntryReportLink(FuelEntryReportLink link)
{
    // Replaces the whole link; a member left empty is treated by the command as not set.
    ReportLink() = std::move(link);
}

void ConnectFuelEntryCommands(MainWindow& mainWindow)
{
    // The warning appears over the active modal window, which is the fuel window while its exec
    // runs.
    SetConsumptionWarningPresenter([](const ConsumptionDeviation& deviation) {
        return ConsumptionDeviationWindow::Ask(deviation, QApplication::activeModalWidget());
    });
    mainWindow.setCommandHandler("dxpMnuInvoeren_Brandstofkosten", [&mainWindow] {
        // Without an active vehicle no window opens.
        if (!IsVehicleActive())
            return;
        FuelEntryWindow window(&mainWindow);
        // "repserv" when the main window shows the report, so finishSave rebuilds the report
        // instead of refreshing the menu.
        window.SetCallerID(mainWindow.contentType() == ContentType::Report ? QStringLiteral("repserv")
                                                                           : QStringLiteral("Odavo"));
        window.setMenuRefresh([&mainWindow] { mainWindow.setCommandState(mainWindow.commandState()); });
        const FuelEntryReportLink& link = ReportLink();
        window.setReportRebuild(link.rebuild);
        // The period is asked once, when the window opens; an empty shownPeriod is never called.
        if (link.shownPeriod)
            window.setShownReportPeriod(link.shownPeriod());
        // Modal; the window is destroyed when the command returns.
        window.exec();
    });
}

}  // namespace odavo
