#include "trips/trip_entry_window.h"

#include "currency/euro_calc_window.h"
#include "foundation/numbers.h"
#include "foundation/program_settings.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "reports/report_window.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "trips/follow_up_window.h"
#include "trips/macro_list_window.h"
#include "trips/trip_costs.h"
#include "trips/trip_costs_window.h"
#include "trips/trip_lists.h"
#include "ui/dialog_frame.h"
#include "ui/help.h"
#include "ui/masked_date_edit.h"
#include "ui/twips.h"
#include "ui/web_links.h"
#include "vehicles/dialog_header.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace odavo {
namespace {

constexpr int kWidthTwips = 7200;
constexpr int kLabelLeft = 240;
constexpr int kFieldLeft = 1560;
constexpr int kRowStep = 390;
constexpr int kFieldHeight = 300;
constexpr int kButtonHeight = 360;
// The designed lengths of a trip's text fields.
constexpr int kTextLength = 80;

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string s(const QString& text)
{
    return text.toStdString();
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(l, left, top, width, kFieldHeight);
    return l;
}

QComboBox* combo(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(kTextLength);
    SetTwipsGeometry(c, left, top, width, kFieldHeight);
    return c;
}

void fill(QComboBox* box, const std::vector<std::string>& items, const QString& keepText)
{
    box->clear();
    for (const std::string& item : items)
        box->addItem(q(item));
    box->setCurrentIndex(-1);
    box->setEditText(keepText);
}

}  // namespace

TripEntryWindow::TripEntryWindow(QWidget* parent)
    : TripEntryWindow(LoadTripEntryContext(), parent)
{
}

TripEntryWindow::TripEntryWindow(TripEntryContext context, QWidget* parent)
    : QDialog(parent)
    , m_context(std::move(context))
{
    build();
}

void TripEntryWindow::build()
{
    setObjectName(QStringLiteral("frmKilometerSpecificatie"));
    setWindowTitle(QStringLiteral("Kilometerspecificatie"));
    setModal(true);

    buildFields();
    const DialogHeader header =
        MakeDialogHeader(this, objectName(), 960, QStringLiteral("Invoeren van een kilometerspecificatie"),
                         QStringLiteral("In dit venster kunt u specificaties van gereden kilometers invoeren. "));
    m_header = header.header;
    m_explanation = header.explanation;
    // The second header line: the explanation keeps one line, the link takes the next.
    const QRect explanation = m_explanation->geometry();
    const int line = m_explanation->fontMetrics().lineSpacing();
    m_explanation->setGeometry(explanation.left(), explanation.top(), explanation.width(), line);
    QLabel* link = MakeWebSiteLink(m_explanation->parentWidget(), QStringLiteral("lblWebLink"));
    link->setGeometry(explanation.left(), explanation.top() + line + 2, explanation.width(), line + 2);
    buildButtons();

    m_autoKmStand->setChecked(!SettingIsNo("AutoKMStand"));
    m_updateLists->setChecked(!SettingIsNo("UpdateMRUs"));
    setCommutingVisible(ExpandYear(m_context.dates.today.year) >= 2002);
    loadLists();
    m_money = NewTripMoney();
    markCostButton();
    m_date->setFocus();
}

void TripEntryWindow::buildFields()
{
    int top = 1140;
    label(this, "lblDatum", QStringLiteral("Datum:"), kLabelLeft, top, 1300);
    m_date = new MaskedDateEdit(this);
    m_date->setObjectName(QStringLiteral("mskDate"));
    SetTwipsGeometry(m_date, kFieldLeft, top, 1100, kFieldHeight);
    m_enterHint = new QLabel(this);
    m_enterHint->setObjectName(QStringLiteral("imgEnter"));
    m_enterHint->setPixmap(style()->standardIcon(QStyle::SP_ArrowBack).pixmap(16, 16));
    SetTwipsGeometry(m_enterHint, 2760, top, 300, kFieldHeight);
    m_enterHint->hide();
    m_dateInfo = new QLabel(this);
    m_dateInfo->setObjectName(QStringLiteral("lblDateInfo"));
    // Two lines for the hint after Volgende, wrapped rather than cut at the edge.
    m_dateInfo->setWordWrap(true);
    m_dateInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int infoHeight =
        std::max(kFieldHeight, PixelsToTwips(2 * m_dateInfo->fontMetrics().lineSpacing() + 2, this));
    SetTwipsGeometry(m_dateInfo, 3060, top, 3900, infoHeight);

    top += kRowStep + (infoHeight - kFieldHeight);
    label(this, "lblRemarks", QStringLiteral("Macro/opm.:"), kLabelLeft, top, 1300);
    m_remarks = combo(this, "cmbRemarks", kFieldLeft, top, 4700);
    m_openList = new QPushButton(QStringLiteral("..."), this);
    m_openList->setObjectName(QStringLiteral("cmdOpenList"));
    m_openList->setToolTip(QStringLiteral("Alle macro's weergeven"));
    SetTwipsGeometry(m_openList, 6300, top, 330, kFieldHeight);
    m_record = new QPushButton(QStringLiteral("+"), this);
    m_record->setObjectName(QStringLiteral("cmdRecord"));
    m_record->setToolTip(QStringLiteral("Deze ritgegevens opslaan als macro"));
    m_record->setEnabled(false);
    SetTwipsGeometry(m_record, 6660, top, 330, kFieldHeight);

    top += kRowStep;
    m_business = new QRadioButton(QStringLiteral("&Zakelijk"), this);
    m_business->setObjectName(QStringLiteral("optZakPrive(0)"));
    SetTwipsGeometry(m_business, kFieldLeft, top, 1300, kFieldHeight);
    m_private = new QRadioButton(QStringLiteral("&Privé"), this);
    m_private->setObjectName(QStringLiteral("optZakPrive(1)"));
    SetTwipsGeometry(m_private, kFieldLeft + 1400, top, 1200, kFieldHeight);
    m_commuting = new QRadioButton(QStringLiteral("&Woon-werk"), this);
    m_commuting->setObjectName(QStringLiteral("optZakPrive(2)"));
    SetTwipsGeometry(m_commuting, kFieldLeft + 2700, top, 1500, kFieldHeight);
    m_business->setChecked(true);

    top += kRowStep + 60;
    m_distanceFrame =
        new QGroupBox(m_context.usesMiles ? QStringLiteral("Mijlen") : QStringLiteral("Afstand"), this);
    m_distanceFrame->setObjectName(QStringLiteral("fraAfstand"));
    SetTwipsGeometry(m_distanceFrame, 120, top, kWidthTwips - 330, 3 * kRowStep + 360);
    const int inFrameLeft = kFieldLeft - 120;
    const char* names[] = {"txtBeginstand", "txtEindstand", "txtTotaal"};
    const char* labels[] = {"lblBeginstand", "lblEindstand", "lblTotaal"};
    const QString captions[] = {QStringLiteral("Beginstand:"), QStringLiteral("Eindstand:"),
                                QStringLiteral("Afstand:")};
    QLineEdit** fields[] = {&m_begin, &m_end, &m_distance};
    for (int i = 0; i < 3; ++i) {
        const int rowTop = 300 + i * kRowStep;
        label(m_distanceFrame, labels[i], captions[i], kLabelLeft - 120, rowTop, 1300);
        *fields[i] = new QLineEdit(m_distanceFrame);
        (*fields[i])->setObjectName(QString::fromLatin1(names[i]));
        (*fields[i])->setMaxLength(14);
        SetTwipsGeometry(*fields[i], inFrameLeft, rowTop, 1500, kFieldHeight);
    }
    m_autoKmStand = new QCheckBox(QStringLiteral("Vorige &eindgegevens invullen"), m_distanceFrame);
    m_autoKmStand->setObjectName(QStringLiteral("chkAutoKMStand"));
    SetTwipsGeometry(m_autoKmStand, inFrameLeft + 1700, 300, 3400, kFieldHeight);

    top += 3 * kRowStep + 360 + 60;
    auto* tripFrame = new QGroupBox(QStringLiteral("Rit"), this);
    tripFrame->setObjectName(QStringLiteral("fraRit"));
    SetTwipsGeometry(tripFrame, 120, top, kWidthTwips - 330, 4 * kRowStep + 360);
    const char* comboNames[] = {"cmbVan", "cmbNaar", "cmbRoute", "cmbAdres"};
    const char* comboLabels[] = {"lblVan", "lblNaar", "lblRoute", "lblAdres"};
    const QString comboCaptions[] = {QStringLiteral("Van:"), QStringLiteral("Naar:"), QStringLiteral("Route:"),
                                     QStringLiteral("Adres:")};
    QComboBox** combos[] = {&m_from, &m_to, &m_route, &m_address};
    for (int i = 0; i < 4; ++i) {
        const int rowTop = 300 + i * kRowStep;
        label(tripFrame, comboLabels[i], comboCaptions[i], kLabelLeft - 120, rowTop, 1300);
        *combos[i] = combo(tripFrame, comboNames[i], inFrameLeft, rowTop, 5300);
    }

    top += 4 * kRowStep + 360 + 60;
    m_updateLists = new QCheckBox(QStringLiteral("MRU-lijsten &vernieuwen"), this);
    m_updateLists->setObjectName(QStringLiteral("chkUpdateMRUs"));
    SetTwipsGeometry(m_updateLists, kLabelLeft, top, 3000, kFieldHeight);

    const int buttonRow = top + kFieldHeight + 240 + 100;
    setFixedSize(DesignedClientSize(kWidthTwips, buttonRow + 900 - 60, this));
    MakeDialogLine(this, QStringLiteral("lneBottomLine"), true);
    MakeDialogLine(this, QStringLiteral("lneBottomLine"), false);
}

void TripEntryWindow::buildButtons()
{
    const int row = SetUpDialogFrame(objectName(), this, false, true, true);
    m_help = new QPushButton(QStringLiteral("&Help"), this);
    m_help->setObjectName(QStringLiteral("cmdHelp"));
    connect(m_help, &QPushButton::clicked, this, [this] { ShowWindowHelp(objectName()); });
    m_cost = new QPushButton(QStringLiteral("Kosten..."), this);
    m_cost->setObjectName(QStringLiteral("cmdCost"));
    m_next = new QPushButton(QStringLiteral("V&olgende"), this);
    m_next->setObjectName(QStringLiteral("cmdNext"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new QPushButton(QStringLiteral("Annuleren"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    int left = 240;
    for (QPushButton* b : {m_help, m_cost, m_next, m_ok, m_cancel}) {
        b->setAutoDefault(false);
        SetTwipsGeometry(b, left, row, 1200, kButtonHeight);
        left += b == m_cost ? 1500 : 1290;
        b->installEventFilter(this);
    }

    for (QWidget* w : std::initializer_list<QWidget*>{
             m_date, m_remarks, m_remarks->lineEdit(), m_begin, m_end, m_distance, m_from, m_from->lineEdit(), m_to,
             m_to->lineEdit(), m_route, m_route->lineEdit(), m_address, m_address->lineEdit()})
        w->installEventFilter(this);
    connect(m_begin, &QLineEdit::textChanged, this, [this] { figureChanged(TripField::Beginstand); });
    connect(m_end, &QLineEdit::textChanged, this, [this] { figureChanged(TripField::Eindstand); });
    connect(m_distance, &QLineEdit::textChanged, this, [this] { figureChanged(TripField::Totaal); });
    connect(m_remarks, &QComboBox::editTextChanged, this,
            [this](const QString& text) { m_record->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_remarks, &QComboBox::activated, this, [this] { remarkLeft(); });
    connect(m_from, &QComboBox::activated, this, [this] { placeLeft(); });
    connect(m_to, &QComboBox::activated, this, [this] { placeLeft(); });
    connect(m_openList, &QPushButton::clicked, this, &TripEntryWindow::openMacroList);
    connect(m_record, &QPushButton::clicked, this, &TripEntryWindow::saveAsMacro);
    connect(m_cost, &QPushButton::clicked, this, &TripEntryWindow::openCosts);
    connect(m_ok, &QPushButton::clicked, this, [this] { save(false); });
    connect(m_next, &QPushButton::clicked, this, [this] { save(true); });
    connect(m_cancel, &QPushButton::clicked, this, &TripEntryWindow::reject);
    m_euroCalculator = [this] { OpenEuroCalculator(this); };
    AddEuroCalculatorShortcut(this, [this] {
        if (m_euroCalculator)
            m_euroCalculator();
    });
}

void TripEntryWindow::loadLists()
{
    const std::filesystem::path lists = m_context.listFolder();
    fill(m_from, LoadOrigins(lists), m_from->currentText());
    fill(m_to, LoadDestinations(lists), m_to->currentText());
    fill(m_remarks, LoadRemarks(lists), m_remarks->currentText());
}

void TripEntryWindow::setCommutingVisible(bool visible)
{
    m_commuting->setVisible(visible);
    if (!visible && m_commuting->isChecked())
        m_business->setChecked(true);
}

TripEntryInput TripEntryWindow::currentInput() const
{
    TripEntryInput in;
    in.dateText = s(m_date->maskedText());
    in.remarkText = s(m_remarks->currentText());
    in.kind = m_private->isChecked() ? TripKind::Private
              : m_commuting->isChecked() ? TripKind::Commuting
                                         : TripKind::Business;
    in.beginText = s(m_begin->text());
    in.endText = s(m_end->text());
    in.distanceText = s(m_distance->text());
    in.fromText = s(m_from->currentText());
    in.toText = s(m_to->currentText());
    in.routeText = s(m_route->currentText());
    in.addressText = s(m_address->currentText());
    in.updateLists = m_updateLists->isChecked();
    in.money = m_money;
    return in;
}

bool TripEntryWindow::Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected)
{
    m_caller = QStringLiteral("Modify");
    m_autoKmStand->setChecked(false);
    m_autoKmStand->setEnabled(false);
    m_next->setEnabled(false);
    m_header->setText(QStringLiteral("Wijzigen van een kilometerspecificatie"));
    m_explanation->setText(m_context.usesMiles
                               ? QStringLiteral("In dit venster kunt u specificaties van gereden mijlen wijzigen.")
                               : QStringLiteral("In dit venster kunt u specificaties van gereden kilometers wijzigen."));
    std::optional<TripEntryForm> form = LoadTripRecordForModify(m_context, file, recordIndex, expected);
    if (!form)
        return false;
    m_mode = form->mode;
    const TripEntryInput& in = form->input;
    m_completionOff = true;
    m_date->setMaskedText(q(in.dateText));
    setCommutingVisible(ExpandYear(form->record.date.year) > 2001 ||
                        CommutingOffered(m_context, in.dateText, false));
    m_remarks->setEditText(q(in.remarkText));
    m_remarkAtFocus = in.remarkText;
    (in.kind == TripKind::Private ? m_private : in.kind == TripKind::Commuting ? m_commuting : m_business)
        ->setChecked(true);
    m_begin->setText(q(in.beginText));
    m_end->setText(q(in.endText));
    m_distance->setText(q(in.distanceText));
    m_from->setEditText(q(in.fromText));
    m_to->setEditText(q(in.toText));
    m_lastFrom.clear();
    m_lastTo.clear();
    loadRouteAndAddressLists();
    m_route->setEditText(q(in.routeText));
    m_address->setEditText(q(in.addressText));
    m_money = in.money;
    if (m_money.attached())
        markCostButton();
    return true;
}

void TripEntryWindow::SetKMRSaveRecord(float fixedAmount, float ratePerDistance, std::int16_t income)
{
    m_money = {fixedAmount, ratePerDistance, income};
    markCostButton();
}

void TripEntryWindow::markCostButton()
{
    m_cost->setIcon(QIcon(m_money.attached() ? QStringLiteral(":/icons/trip-money.png")
                                             : QStringLiteral(":/icons/trip-no-money.png")));
    m_cost->setToolTip(m_money.attached() ? QStringLiteral("Er zijn kosten of inkomsten aan deze rit gekoppeld.")
                                          : QString());
}

// --- Typing -------------------------------------------------------------------------------

QLineEdit* TripEntryWindow::figureField(TripField field) const
{
    switch (field) {
    case TripField::Beginstand: return m_begin;
    case TripField::Eindstand: return m_end;
    case TripField::Totaal: return m_distance;
    default: break;
    }
    return nullptr;
}

void TripEntryWindow::applyCompletion(const DistanceCompletion& completion)
{
    m_beginFromDistance = completion.beginFromDistance;
    QLineEdit* field = figureField(completion.field);
    if (!field)
        return;
    const bool wasOff = m_completionOff;
    m_completionOff = true;
    field->setText(q(completion.text));
    m_completionOff = wasOff;
}

void TripEntryWindow::figureChanged(TripField field)
{
    if (m_completionOff)
        return;
    const std::string begin = s(m_begin->text()), end = s(m_end->text()), distance = s(m_distance->text());
    applyCompletion(field == TripField::Totaal ? CompleteFromDistance(begin, end, distance, m_beginFromDistance)
                                               : CompleteFromReadings(begin, end, m_beginFromDistance));
}

void TripEntryWindow::normaliseComma(QLineEdit* field)
{
    const QString text = field->text();
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    QString changed = text;
    changed[comma] = QLatin1Char('.');
    const bool wasOff = m_completionOff;
    m_completionOff = true;
    field->setText(changed);
    m_completionOff = wasOff;
}

void TripEntryWindow::dateLeft()
{
    if (m_date->isEmptyDate())
        m_date->setMaskedText(q(DateRecordToDisplayText(m_context.dates.today, m_context.dates.separator,
                                                           m_context.dates.dateFormat)));
    const std::string date = s(m_date->maskedText());
    setCommutingVisible(CommutingOffered(m_context, date, m_commuting->isVisible()));
    if (m_autoKmStand->isChecked() && !m_mode.modify && m_begin->text().trimmed().isEmpty()) {
        if (std::optional<std::string> previous = PreviousTripEndReading(m_context, date)) {
            const bool wasOff = m_completionOff;
            m_completionOff = true;
            m_begin->setText(q(*previous));
            m_completionOff = wasOff;
        }
    }
}

void TripEntryWindow::remarkLeft()
{
    MacroActivation activation = ActivateMacro(m_context.listFolder(), s(m_remarks->currentText()), m_remarkAtFocus);
    if (activation.remarkText && q(*activation.remarkText) != m_remarks->currentText())
        m_remarks->setEditText(q(*activation.remarkText));
    if (!activation.macro)
        return;
    const TripMacro& macro = *activation.macro;
    m_from->setEditText(q(macro.from));
    m_to->setEditText(q(macro.to));
    m_lastFrom.clear();
    m_lastTo.clear();
    loadRouteAndAddressLists();
    m_route->setEditText(macro.route.empty() ? QString::fromLatin1(kStandardRoute) : q(macro.route));
    m_address->setEditText(q(macro.address));
    const std::string distance = macro.distanceText;
    if (ReadNumber(distance) > 0.0f) {
        const bool wasOff = m_completionOff;
        m_completionOff = true;
        m_distance->setText(q(distance));
        const std::string begin = s(m_begin->text());
        if (ReadNumber(begin) > 0.0f)
            m_end->setText(q(CompleteOnBeginLeft(begin, "", distance).text));
        m_completionOff = wasOff;
    }
}

void TripEntryWindow::placeLeft()
{
    loadRouteAndAddressLists();
}

void TripEntryWindow::loadRouteAndAddressLists()
{
    const QString from = m_from->currentText().trimmed();
    const QString to = m_to->currentText().trimmed();
    if (from.isEmpty() || to.isEmpty() || (from == m_lastFrom && to == m_lastTo))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString typedRoute = m_route->currentText().trimmed();
    const QString typedAddress = m_address->currentText().trimmed();
    const std::filesystem::path lists = m_context.listFolder();
    fill(m_route, LoadRoutes(lists, s(from), s(to)), QString());
    m_route->setCurrentIndex(0);
    if (m_routeTyped && !typedRoute.isEmpty() && typedRoute != QString::fromLatin1(kStandardRoute))
        m_route->setEditText(typedRoute);
    else
        m_routeTyped = false;
    fill(m_address, LoadAddresses(lists, s(to)), QString());
    if (m_addressTyped && !typedAddress.isEmpty()) {
        m_address->setEditText(typedAddress);
    } else if (m_address->count() > 0) {
        m_address->setCurrentIndex(0);
        m_addressTyped = false;
    }
    m_lastFrom = from;
    m_lastTo = to;
    QApplication::restoreOverrideCursor();
}

// --- Macros and money ------------------------------------------------------------------------

void TripEntryWindow::saveAsMacro()
{
    MacroSource source{s(m_remarks->currentText()), s(m_from->currentText()), s(m_to->currentText()),
                       s(m_route->currentText()),   s(m_address->currentText()), s(m_distance->text())};
    if (SaveAsMacro(m_context.listFolder(), source, m_context.usesMiles)) {
        const QString remark = q(CapitalizeFirst(std::string(TrimmedView(source.remark))));
        fill(m_remarks, LoadRemarks(m_context.listFolder()), remark);
        m_remarkAtFocus = s(remark);
    }
}

void TripEntryWindow::openMacroList()
{
    MacroListWindow window(m_context.listFolder(), this);
    window.exec();
}

void TripEntryWindow::openCosts()
{
    TripCostsWindow window(FillTripCostFields(m_money), m_context.usesMiles, this);
    window.setEuroCalculator(m_euroCalculator);
    if (window.exec() == QDialog::Accepted) {
        const TripMoney& money = window.money();
        SetKMRSaveRecord(money.fixedAmount, money.ratePerDistance, money.income);
    }
}

// --- Keys ------------------------------------------------------------------------------------

void TripEntryWindow::moveOn(QWidget* from)
{
    auto is = [from](QComboBox* box) { return from == box || from == box->lineEdit(); };
    QWidget* next = nullptr;
    if (from == m_date) {
        if (m_date->isEmptyDate() && !m_dateInfo->text().isEmpty()) {
            m_date->setMaskedText(m_dateInfo->property("usedDate").toString());
        }
        next = m_remarks;
    } else if (is(m_remarks)) {
        next = m_begin->isEnabled() ? m_begin : m_distance;
    } else if (from == m_begin) {
        next = m_end;
    } else if (from == m_end) {
        next = m_distance;
    } else if (from == m_distance) {
        next = m_from;
    } else if (is(m_from)) {
        next = m_to;
    } else if (is(m_to)) {
        next = m_route;
    } else if (is(m_route)) {
        next = m_address;
    } else if (is(m_address)) {
        next = m_date;
    }
    if (next)
        next->setFocus(Qt::TabFocusReason);
}

bool TripEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto isBox = [watched](QComboBox* box) { return watched == box || watched == box->lineEdit(); };
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_begin || watched == m_end || watched == m_distance)
            m_completionOff = false;
        if (watched == m_begin && !m_begin->text().trimmed().isEmpty() && m_autoKmStand->isChecked())
            QMetaObject::invokeMethod(m_begin, &QLineEdit::selectAll, Qt::QueuedConnection);
        if (isBox(m_remarks))
            m_remarkAtFocus = s(m_remarks->currentText().trimmed());
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == m_date)
            dateLeft();
        else if (watched == m_begin) {
            normaliseComma(m_begin);
            applyCompletion(CompleteOnBeginLeft(s(m_begin->text()), s(m_end->text()), s(m_distance->text())));
        } else if (watched == m_end) {
            normaliseComma(m_end);
        } else if (watched == m_distance) {
            normaliseComma(m_distance);
            m_beginFromDistance = false;
        } else if (isBox(m_remarks)) {
            remarkLeft();
        } else if (isBox(m_from) || isBox(m_to)) {
            placeLeft();
        }
    } else if (event->type() == QEvent::KeyPress) {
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
        if (isBox(m_route))
            m_routeTyped = true;
        if (isBox(m_address))
            m_addressTyped = true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- Saving ----------------------------------------------------------------------------------

QWidget* TripEntryWindow::fieldWidget(TripField field) const
{
    switch (field) {
    case TripField::Datum: return m_date;
    case TripField::Remarks: return m_remarks;
    case TripField::Beginstand: return m_begin;
    case TripField::Eindstand: return m_end;
    case TripField::Totaal: return m_distance;
    case TripField::Van: return m_from;
    case TripField::Naar: return m_to;
    case TripField::Route: return m_route;
    case TripField::Adres: return m_address;
    case TripField::None: break;
    }
    return nullptr;
}

void TripEntryWindow::save(bool next)
{
    m_outcome = SaveTripEntry(currentInput(), m_mode, m_context, m_period);
    const bool wasOff = m_completionOff;
    m_completionOff = true;
    if (m_outcome.dateText)
        m_date->setMaskedText(q(*m_outcome.dateText));
    if (m_outcome.beginText)
        m_begin->setText(q(*m_outcome.beginText));
    if (m_outcome.endText)
        m_end->setText(q(*m_outcome.endText));
    if (m_outcome.distanceText)
        m_distance->setText(q(*m_outcome.distanceText));
    m_completionOff = wasOff;
    if (!m_outcome.saved) {
        // Refused or not stored: the window stays open with the trip as typed.
        if (m_outcome.clearDate)
            m_date->clearDate();
        if (QWidget* field = fieldWidget(m_outcome.focus); field && field->isEnabled())
            field->setFocus(Qt::OtherFocusReason);
        return;
    }

    // A change greys the box out; that is not the user's choice for new trips.
    if (!m_mode.modify)
        SaveRegistryOdavoSetting("AutoKMStand", m_autoKmStand->isChecked() ? "yes" : "no");
    const bool fromMainWindow = m_caller == QStringLiteral("Odavo");
    if (next) {
        clearForNext(m_date->maskedText());
        if (!fromMainWindow && m_reportRebuild)
            m_reportRebuild();
        return;
    }
    if (!m_mode.modify)
        SaveRegistryOdavoSetting("UpdateMRUs", m_updateLists->isChecked() ? "yes" : "no");
    if (!fromMainWindow && m_reportRebuild)
        m_reportRebuild();
    else if (m_menuRefresh)
        m_menuRefresh();
    accept();
}

void TripEntryWindow::clearForNext(const QString& usedDate)
{
    m_completionOff = true;
    m_business->setChecked(true);
    m_lastFrom.clear();
    m_lastTo.clear();
    m_dateInfo->setText(QStringLiteral("Vorige rit: %1 (Enter neemt deze datum over)").arg(usedDate));
    m_dateInfo->setProperty("usedDate", usedDate);
    m_enterHint->show();
    m_date->clearDate();
    m_remarks->setEditText(QString());
    m_remarkAtFocus.clear();
    for (QLineEdit* field : {m_begin, m_end, m_distance})
        field->clear();
    m_from->setEditText(QString());
    m_to->setEditText(QString());
    loadLists();
    m_route->clear();
    m_address->clear();
    m_routeTyped = m_addressTyped = false;
    m_money = NewTripMoney();
    markCostButton();
    m_date->setFocus();
}

void TripEntryWindow::reject()
{
    if (m_menuRefresh)
        m_menuRefresh();
    QDialog::reject();
}

// --- Commands --------------------------------------------------------------------------------

void ConnectTripEntryCommands(MainWindow& mainWindow)
{
    MainWindow* main = &mainWindow;
    SetTripFollowUpPresenter([](const std::string& question) {
        return FollowUpWindow::Ask(question, QApplication::activeModalWidget());
    });
    const auto prepare = [main](TripEntryWindow& window) {
        window.setMenuRefresh([main] { main->setCommandState(main->commandState()); });
        window.setEuroCalculator([main] {
            if (main->hasCommandHandler("dxpMnuExtraEurocalculator"))
                main->runCommand("dxpMnuExtraEurocalculator");
        });
        if (ReportWindow* report = ReportWindow::current())
            window.setShownReportPeriod({report->sQueryPeriodBegin(), report->sQueryPeriodEnd()});
    };
    mainWindow.setCommandHandler("dxpMnuInvoeren_Kilometerspecificatie", [main, prepare] {
        if (!IsVehicleActive())
            return;
        TripEntryWindow window(main);
        prepare(window);
        window.SetCallerID(main->contentType() == ContentType::Report ? QStringLiteral("repserv")
                                                                      : QStringLiteral("Odavo"));
        window.setReportRebuild([] {
            if (ReportWindow* report = ReportWindow::current())
                report->MakeKmSpec();
        });
        window.exec();
    });
    SetReportEntryOpener(EntryWindow::Trips, [main, prepare](const std::filesystem::path& file,
                                                             const RecordIdentity& record,
                                                             std::function<void()> rebuild) {
        TripEntryWindow window(main);
        prepare(window);
        window.SetCallerID(QStringLiteral("ReportServer"));
        window.setReportRebuild(std::move(rebuild));
        if (record.number > 0 && !window.Modify(file, record.number, record.bytes))
            return;
        window.exec();
    });
}

}  // namespace odavo
