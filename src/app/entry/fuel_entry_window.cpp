#include "entry/fuel_entry_window.h"

#include "currency/euro_calc_window.h"
#include "entry/consumption_deviation_window.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "ui/dialog_frame.h"
#include "ui/masked_date_edit.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace odavo {
namespace {

constexpr int kWidthTwips = 6600;
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 1700;
constexpr int kFieldLeft = 2040;
constexpr int kFirstRowTop = 1140;
constexpr int kRowStep = 420;
constexpr int kFieldHeight = 300;
constexpr int kButtonHeight = 360;
constexpr int kBottomPadding = 240;  // below the last row, above the bottom lines
// The designed lengths of the text fields of a refuelling.
constexpr int kPlaceLength = 80;
constexpr int kRemarkLength = 120;

int rowTop(int row)
{
    return kFirstRowTop + row * kRowStep;
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string s(const QString& text)
{
    return text.toStdString();
}

QLabel* rowLabel(QWidget* parent, const char* name, const QString& caption, int row)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(label, kLabelLeft, rowTop(row), kLabelWidth, kFieldHeight);
    return label;
}

QLineEdit* rowField(QWidget* parent, const char* name, int row, int width)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(field, kFieldLeft, rowTop(row), width, kFieldHeight);
    return field;
}

}  // namespace

FuelEntryWindow::FuelEntryWindow(QWidget* parent)
    : FuelEntryWindow(LoadFuelEntryContext(), parent)
{
}

FuelEntryWindow::FuelEntryWindow(FuelEntryContext context, QWidget* parent)
    : QDialog(parent)
    , m_context(std::move(context))
    , m_euroCalculator([this] { OpenEuroCalculator(this); })
{
    build();
}

void FuelEntryWindow::build()
{
    setObjectName(QStringLiteral("frmInvoerenTanken"));
    const VehicleEnergy energy = m_context.energy();
    setWindowTitle(q(energy.windowTitle()));
    setModal(true);
    const bool lpg = m_context.hasSecondFuel();

    // Header with icon, title and explanation.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraExplanation"));
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    frame->setPalette(pal);
    SetTwipsGeometry(frame, 0, 0, kWidthTwips, 960);
    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("imgIcon"));
    SetTwipsGeometry(icon, 120, 150, 600, 600);
    m_header = new QLabel(q(energy.windowHeader(false)), frame);
    m_header->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    SetTwipsGeometry(m_header, 840, 120, 5600, 285);
    auto* headerLine = MakeDialogLine(frame, QStringLiteral("lneHeader"), true);
    SetTwipsGeometry(headerLine, 840, 420, 5600, 15);
    m_explanation = new QLabel(q(energy.windowExplanation(false)), frame);
    m_explanation->setObjectName(QStringLiteral("lblExplanation"));
    m_explanation->setWordWrap(true);
    m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTwipsGeometry(m_explanation, 840, 480, 5600, 450);
    auto* headerBottom = MakeDialogLine(this, QStringLiteral("lneHeaderBottom"), true);
    SetTwipsGeometry(headerBottom, 0, 960, kWidthTwips, 15);

    // The fields, one row each.
    rowLabel(this, "lblDatum", QStringLiteral("Datum:"), 0);
    m_date = new MaskedDateEdit(this);
    m_date->setObjectName(QStringLiteral("Datum"));
    SetTwipsGeometry(m_date, kFieldLeft, rowTop(0), 1100, kFieldHeight);

    rowLabel(this, "lblLiters", q(energy.quantityFieldCaption()), 1);
    m_litres = rowField(this, "Liters", 1, 1100);
    rowLabel(this, "lblPrijs", QStringLiteral("Bedrag:"), 2);
    m_amount = rowField(this, "Prijs", 2, 1100);
    rowLabel(this, "lblKmStand", m_context.usesMiles ? QStringLiteral("Milage:") : QStringLiteral("Kilometerstand:"),
             3);
    m_odometer = rowField(this, "Kilometerstand", 3, 1100);
    m_tripCounter = new QCheckBox(QStringLiteral("&Dagteller invoer"), this);
    m_tripCounter->setObjectName(QStringLiteral("chkDagTeller"));
    SetTwipsGeometry(m_tripCounter, 3300, rowTop(3), 2400, kFieldHeight);

    rowLabel(this, "lblPlaats", q(energy.placeCaption()), 4);
    m_place = new QComboBox(this);
    m_place->setObjectName(QStringLiteral("Plaats"));
    m_place->setEditable(true);
    m_place->setInsertPolicy(QComboBox::NoInsert);
    m_place->lineEdit()->setMaxLength(kPlaceLength);
    SetTwipsGeometry(m_place, kFieldLeft, rowTop(4), 4200, kFieldHeight);

    rowLabel(this, "lblOpmerking", QStringLiteral("Opmerking:"), 5);
    m_remark = rowField(this, "txtRemark", 5, 4200);
    m_remark->setMaxLength(kRemarkLength);

    // "Tank vol:" with its box in the field column, as the labels stand.
    m_full = new QCheckBox(q(energy.fullCaption()), this);
    m_full->setObjectName(QStringLiteral("vol"));
    m_full->setLayoutDirection(Qt::RightToLeft);
    SetTwipsGeometry(m_full, kLabelLeft, rowTop(6), kFieldLeft - kLabelLeft + 240, kFieldHeight);
    m_full->setChecked(true);

    // The LPG rows.
    QLabel* fuelTypeLabel = rowLabel(this, "lblBrandstofType", QStringLiteral("Brandstof type:"), 7);
    m_lpg = new QRadioButton(q(energy.mainOptionCaption()), this);
    m_lpg->setObjectName(QStringLiteral("Option1(0)"));
    const int mainOptionWidth = energy.electric() ? 1500 : 1000;
    SetTwipsGeometry(m_lpg, kFieldLeft, rowTop(7), mainOptionWidth, kFieldHeight);
    m_petrol = new QRadioButton(QStringLiteral("&Benzine"), this);
    m_petrol->setObjectName(QStringLiteral("Option1(1)"));
    SetTwipsGeometry(m_petrol, kFieldLeft + mainOptionWidth + 100, rowTop(7), 1400, kFieldHeight);
    QLabel* petrolLabel = rowLabel(
        this, "lblKmsBenzine", m_context.usesMiles ? QStringLiteral("M's op benzine:") : QStringLiteral("Km's op benzine:"),
        8);
    m_petrolDistance = rowField(this, "KmsBenzine", 8, 1100);
    m_lpg->setChecked(true);
    const int rows = lpg ? 9 : 7;
    for (QWidget* w : {static_cast<QWidget*>(fuelTypeLabel), static_cast<QWidget*>(m_lpg),
                       static_cast<QWidget*>(m_petrol), static_cast<QWidget*>(petrolLabel),
                       static_cast<QWidget*>(m_petrolDistance)})
        w->setVisible(lpg);

    // Window height from the rows: the button row follows the bottom lines.
    const int buttonRow = rowTop(rows - 1) + kFieldHeight + kBottomPadding + 100;
    const int heightTwips = buttonRow + 900 - 60;
    setFixedSize(DesignedClientSize(kWidthTwips, heightTwips, this));
    MakeDialogLine(this, QStringLiteral("lneBottomLine"), true);
    MakeDialogLine(this, QStringLiteral("lneBottomLine"), false);
    const int row = SetUpDialogFrame(QStringLiteral("frmInvoerenTanken"), this, true, true, true);

    m_next = new QPushButton(QStringLiteral("V&olgende"), this);
    m_next->setObjectName(QStringLiteral("cmdNext"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new QPushButton(QStringLiteral("Annuleren"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    int left = 2280;
    for (QPushButton* b : {m_next, m_ok, m_cancel}) {
        // Enter is handled per field and button below; no button is pressed behind the user's back.
        b->setAutoDefault(false);
        SetTwipsGeometry(b, left, row > 0 ? row : buttonRow, 1300, kButtonHeight);
        left += 1380;
        b->installEventFilter(this);
    }

    // Behaviour.
    for (QLineEdit* field : {static_cast<QLineEdit*>(m_date), m_litres, m_amount, m_odometer})
        connect(field, &QLineEdit::textChanged, this, &FuelEntryWindow::updateButtons);
    for (QWidget* field : {static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_litres),
                           static_cast<QWidget*>(m_amount), static_cast<QWidget*>(m_odometer),
                           static_cast<QWidget*>(m_place), static_cast<QWidget*>(m_place->lineEdit()),
                           static_cast<QWidget*>(m_remark),
                           static_cast<QWidget*>(m_petrolDistance)})
        field->installEventFilter(this);
    // A charge at home is priced at the home tariff; a typed amount is left alone.
    connect(m_litres, &QLineEdit::textChanged, this, &FuelEntryWindow::fillHomeAmount);
    connect(m_place, &QComboBox::currentTextChanged, this, &FuelEntryWindow::fillHomeAmount);
    connect(m_petrol, &QRadioButton::toggled, this, &FuelEntryWindow::fillHomeAmount);
    connect(m_ok, &QPushButton::clicked, this, [this] { save(false); });
    connect(m_next, &QPushButton::clicked, this, [this] { save(true); });
    connect(m_cancel, &QPushButton::clicked, this, &FuelEntryWindow::reject);
    AddEuroCalculatorShortcut(this, [this] {
        if (m_euroCalculator)
            m_euroCalculator();
    });

    m_tripCounter->setChecked(GetRegistryOdavoSetting("FuelUseDagTeller") == "1");
    m_tripCounter->setEnabled(false);
    fillPlaces();
    updateButtons();
    m_date->setFocus();
}

void FuelEntryWindow::fillPlaces()
{
    m_place->clear();
    if (!m_context.recentListSection.empty())
        for (const std::string& place : ReadRecentList(m_context.recentListSection))
            m_place->addItem(q(place));
    m_place->setCurrentIndex(-1);
    m_place->clearEditText();
}

FuelEntryInput FuelEntryWindow::currentInput() const
{
    FuelEntryInput in;
    in.dateText = s(m_date->maskedText());
    in.litresText = s(m_litres->text());
    in.amountText = s(m_amount->text());
    in.odometerText = s(m_odometer->text());
    in.tripCounter = m_tripCounter->isChecked();
    in.placeText = s(m_place->currentText());
    in.remarkText = s(m_remark->text());
    in.fullTank = m_full->isChecked();
    in.petrolSelected = m_context.hasSecondFuel() && m_petrol->isChecked();
    in.petrolDistanceText = m_context.hasSecondFuel() ? s(m_petrolDistance->text()) : std::string();
    return in;
}

void FuelEntryWindow::fillHomeAmount()
{
    const QString typed = m_amount->text();
    if (!typed.isEmpty() && typed != m_filledAmount)
        return;
    const std::optional<std::string> amount = HomeChargeAmount(
        m_context, s(m_place->currentText()), s(m_litres->text()), m_context.hasSecondFuel() && m_petrol->isChecked());
    m_filledAmount = amount ? q(*amount) : QString();
    m_amount->setText(m_filledAmount);
}

void FuelEntryWindow::updateButtons()
{
    const bool canSave = FuelEntryCanSave(currentInput(), s(m_date->emptyText()));
    m_ok->setEnabled(canSave);
    m_next->setEnabled(canSave && !m_mode.modify);
}

bool FuelEntryWindow::Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected)
{
    m_caller = QStringLiteral("Modify");
    m_tripCounter->setChecked(false);
    m_header->setText(q(m_context.energy().windowHeader(true)));
    m_explanation->setText(q(m_context.energy().windowExplanation(true)));
    std::optional<FuelEntryForm> form = LoadFuelRecordForModify(m_context, file, recordIndex, expected);
    if (!form)
        return false;
    m_mode = form->mode;
    const FuelEntryInput& in = form->input;
    m_date->setMaskedText(q(in.dateText));
    m_litres->setText(q(in.litresText));
    m_amount->setText(q(in.amountText));
    m_odometer->setText(q(in.odometerText));
    m_place->setEditText(q(in.placeText));
    m_remark->setText(q(in.remarkText));
    m_full->setChecked(in.fullTank);
    if (m_context.hasSecondFuel()) {
        m_petrolDistance->setText(q(in.petrolDistanceText));
        (in.petrolSelected ? m_petrol : m_lpg)->setChecked(true);
    }
    updateButtons();
    return true;
}

void FuelEntryWindow::dateLeft()
{
    m_tripCounter->setEnabled(false);
    if (m_date->isEmptyDate())
        m_date->setMaskedText(q(DateRecordToDisplayText(m_context.dates.today, m_context.dates.separator,
                                                           m_context.dates.dateFormat)));
    m_tripCounter->setEnabled(PreviousFuelOdometer(m_context, s(m_date->maskedText())) > 0);
}

void FuelEntryWindow::moveOn(QWidget* from)
{
    QWidget* next = nullptr;
    if (from == m_date)
        next = m_litres;
    else if (from == m_litres)
        next = m_amount;
    else if (from == m_amount)
        next = m_odometer;
    else if (from == m_odometer)
        next = m_place;
    else if (from == m_place || from == m_place->lineEdit()) {
        if (m_place->currentText().trimmed().isEmpty() && !m_context.defaultPlace.empty())
            m_place->setEditText(q(m_context.defaultPlace));
        next = m_remark;
    } else if (from == m_remark)
        next = m_date->isEnabled() ? static_cast<QWidget*>(m_date) : m_litres;
    if (next)
        next->setFocus(Qt::TabFocusReason);
}

bool FuelEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_date && event->type() == QEvent::FocusOut)
        dateLeft();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers() == Qt::NoModifier) {
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                if (button->isEnabled())
                    button->click();
                return true;
            }
            moveOn(qobject_cast<QWidget*>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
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
    case FuelField::None: break;
    }
    return nullptr;
}

void FuelEntryWindow::save(bool next)
{
    if (!m_ok->isEnabled())
        return;
    m_outcome = SaveFuelEntry(currentInput(), m_mode, m_context, m_period);
    if (m_outcome.dateText)
        m_date->setMaskedText(q(*m_outcome.dateText));
    if (m_outcome.litresText)
        m_litres->setText(q(*m_outcome.litresText));
    if (m_outcome.amountText)
        m_amount->setText(q(*m_outcome.amountText));
    if (!m_outcome.saved) {
        // Refused or not stored: the window stays open with the input as it is.
        if (m_outcome.clearDate)
            m_date->clearDate();
        if (QWidget* field = fieldWidget(m_outcome.focus); field && field->isEnabled())
            field->setFocus(Qt::OtherFocusReason);
        return;
    }

    CheckRemindersAfterEntry(m_outcome.record.odometer, s(m_date->maskedText()), m_context.vehicleFolder,
                             m_context.vehicleName);
    const bool fromMainWindow = m_caller == QStringLiteral("Odavo");
    if (!fromMainWindow && m_reportRebuild)
        m_reportRebuild();
    if (next) {
        clearForNext();
        return;
    }
    if (fromMainWindow && m_menuRefresh)
        m_menuRefresh();
    accept();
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
    m_ok->setEnabled(false);
    m_next->setEnabled(false);
    m_date->setFocus();
}

void FuelEntryWindow::reject()
{
    if (m_menuRefresh)
        m_menuRefresh();
    QDialog::reject();
}

namespace {

FuelEntryReportLink& ReportLink()
{
    static FuelEntryReportLink link;
    return link;
}

}  // namespace

void SetFuelEntryReportLink(FuelEntryReportLink link)
{
    ReportLink() = std::move(link);
}

void ConnectFuelEntryCommands(MainWindow& mainWindow)
{
    SetConsumptionWarningPresenter([](const ConsumptionDeviation& deviation) {
        return ConsumptionDeviationWindow::Ask(deviation, QApplication::activeModalWidget());
    });
    mainWindow.setCommandHandler("dxpMnuInvoeren_Brandstofkosten", [&mainWindow] {
        if (!IsVehicleActive())
            return;
        FuelEntryWindow window(&mainWindow);
        window.SetCallerID(mainWindow.contentType() == ContentType::Report ? QStringLiteral("repserv")
                                                                           : QStringLiteral("Odavo"));
        window.setMenuRefresh([&mainWindow] { mainWindow.setCommandState(mainWindow.commandState()); });
        const FuelEntryReportLink& link = ReportLink();
        window.setReportRebuild(link.rebuild);
        if (link.shownPeriod)
            window.setShownReportPeriod(link.shownPeriod());
        window.exec();
    });
}

}  // namespace odavo
