/*
 * Builds and runs the trip entry window, in which a trip's date, remark or macro, kind, readings,
 * places and money are typed, and connects its commands to the main window. TripEntryWindow holds
 * the widgets and the typing state. The shared trip functions supply the completion, macro, list
 * and saving rules; the window calls them with the current texts and writes their results back
 * while m_completionOff is set, so those writes do not start completion again. The event filter
 * drives what happens when a field is entered or left, save hands the input to SaveTripEntry and
 * shows the outcome, and ConnectTripEntryCommands opens the window from the menu and from a
 * report.
 */
#include "trips/trip_entry_window.h"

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
#include "ui/busy_pointer.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace odavo {
namespace {

constexpr int kTripEntryWidthTwips = 7200;
constexpr int kTripEntryLabelLeft = 240;
constexpr int kTripEntryFieldLeft = 1560;
constexpr int kRowStep = 390;
constexpr int kTripEntryFieldHeight = 300;
// The designed lengths of a trip's text fields.
constexpr int kTripEntryTextLength = 80;

// Each label gets the field height, so a label and its field line up when they are given the same
// top.
QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(l, left, top, width, kTripEntryFieldHeight);
    return l;
}

QComboBox* combo(QWidget* parent, const char* name, int left, int top, int width)
{
    // Each combo is made for texts of kTripEntryTextLength characters.
    QComboBox* c = MakeTextCombo(parent, name, kTripEntryTextLength);
    SetTwipsGeometry(c, left, top, width, kTripEntryFieldHeight);
    return c;
}

}  // namespace

TripEntryWindow::TripEntryWindow(QWidget* parent)
    : TripEntryWindow(LoadTripEntryContext(), parent)
{
}

TripEntryWindow::TripEntryWindow(TripEntryContext context, QWidget* parent)
    : EntryDialog(QStringLiteral("frmKilometerSpecificatie"), QStringLiteral("Kilometerspecificatie"), parent)
    , EntryState(std::move(context))
{
    build();
}

void TripEntryWindow::build()
{
    // The fields are built first, because finishing their frame gives the row where the buttons
    // go.
    const int buttonRow = buildFields();
    const DialogHeader header =
        MakeDialogHeader(this, objectName(), 960, QStringLiteral("Invoeren van een kilometerspecificatie"),
                         QStringLiteral("In dit venster kunt u specificaties van gereden kilometers invoeren. "));
    adoptHeader(header.header, header.explanation);
    // The second header line: the explanation keeps one line, the link takes the next.
    const QRect explanation = header.explanation->geometry();
    const int line = header.explanation->fontMetrics().lineSpacing();
    // The explanation is cut to the height of one line, so the link can take the line below it, 2
    // pixels lower.
    header.explanation->setGeometry(explanation.left(), explanation.top(), explanation.width(), line);
    QLabel* link = MakeWebSiteLink(header.explanation->parentWidget(), QStringLiteral("lblWebLink"));
    link->setGeometry(explanation.left(), explanation.top() + line + 2, explanation.width(), line + 2);
    buildButtons(buttonRow);

    // Each box is on unless its setting says no, so a missing setting counts as yes.
    m_autoKmStand->setChecked(!SettingIsNo("AutoKMStand"));
    m_updateLists->setChecked(!SettingIsNo("UpdateMRUs"));
    // Until a date is typed, the commuting option is judged on today's date and is shown from 2002
    // on.
    setCommutingVisible(ExpandYear(m_context.dates.today.year) >= 2002);
    loadLists();
    m_money = NewTripMoney();
    // The cost button starts in the no-money state of a fresh trip.
    markCostButton();
    m_date->setFocus();
}

int TripEntryWindow::buildFields()
{
    // Row tops are in twips; the first row starts 1140 twips down, below the header.
    int top = 1140;
    label(this, "lblDatum", QStringLiteral("Datum:"), kTripEntryLabelLeft, top, 1300);
    m_date = new MaskedDateEdit(this);
    m_date->setObjectName(QStringLiteral("mskDate"));
    SetTwipsGeometry(m_date, kTripEntryFieldLeft, top, 1100, kTripEntryFieldHeight);
    m_enterHint = new QLabel(this);
    m_enterHint->setObjectName(QStringLiteral("imgEnter"));
    m_enterHint->setPixmap(style()->standardIcon(QStyle::SP_ArrowBack).pixmap(16, 16));
    SetTwipsGeometry(m_enterHint, 2760, top, 300, kTripEntryFieldHeight);
    m_enterHint->hide();
    m_dateInfo = new QLabel(this);
    m_dateInfo->setObjectName(QStringLiteral("lblDateInfo"));
    // Two lines for the hint after Volgende, wrapped rather than cut at the edge.
    m_dateInfo->setWordWrap(true);
    m_dateInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The hint is two lines plus 2 pixels high, converted to twips, but never less than the field
    // height. Whatever it needs above 300 twips pushes every later row down.
    const int infoHeight =
        std::max(kTripEntryFieldHeight, PixelsToTwips(2 * m_dateInfo->fontMetrics().lineSpacing() + 2, this));
    SetTwipsGeometry(m_dateInfo, 3060, top, 3900, infoHeight);

    // For example, with a hint height of 480 twips the next row starts 390 + 180 = 570 twips
    // lower.
    top += kRowStep + (infoHeight - kTripEntryFieldHeight);
    label(this, "lblRemarks", QStringLiteral("Macro/opm.:"), kTripEntryLabelLeft, top, 1300);
    m_remarks = combo(this, "cmbRemarks", kTripEntryFieldLeft, top, 4700);
    m_openList = new QPushButton(QStringLiteral("..."), this);
    m_openList->setObjectName(QStringLiteral("cmdOpenList"));
    m_openList->setToolTip(QStringLiteral("Alle macro's weergeven"));
    SetTwipsGeometry(m_openList, 6300, top, 330, kTripEntryFieldHeight);
    m_record = new QPushButton(QStringLiteral("+"), this);
    m_record->setObjectName(QStringLiteral("cmdRecord"));
    m_record->setToolTip(QStringLiteral("Deze ritgegevens opslaan als macro"));
    // Recording a macro needs a remark. The button is enabled once the remark text is not blank.
    m_record->setEnabled(false);
    SetTwipsGeometry(m_record, 6660, top, 330, kTripEntryFieldHeight);

    top += kRowStep;
    m_business = new QRadioButton(QStringLiteral("&Zakelijk"), this);
    m_business->setObjectName(QStringLiteral("optZakPrive(0)"));
    SetTwipsGeometry(m_business, kTripEntryFieldLeft, top, 1300, kTripEntryFieldHeight);
    m_private = new QRadioButton(QStringLiteral("&Privé"), this);
    m_private->setObjectName(QStringLiteral("optZakPrive(1)"));
    SetTwipsGeometry(m_private, kTripEntryFieldLeft + 1400, top, 1200, kTripEntryFieldHeight);
    m_commuting = new QRadioButton(QStringLiteral("&Woon-werk"), this);
    m_commuting->setObjectName(QStringLiteral("optZakPrive(2)"));
    SetTwipsGeometry(m_commuting, kTripEntryFieldLeft + 2700, top, 1500, kTripEntryFieldHeight);
    // Business is the kind a new trip starts with.
    m_business->setChecked(true);

    top += kRowStep + 60;
    m_distanceFrame =
        new QGroupBox(m_context.usesMiles ? QStringLiteral("Mijlen") : QStringLiteral("Afstand"), this);
    m_distanceFrame->setObjectName(QStringLiteral("fraAfstand"));
    // The frame is three rows of 390 twips high, plus 360 twips.
    SetTwipsGeometry(m_distanceFrame, 120, top, kTripEntryWidthTwips - 330, 3 * kRowStep + 360);
    const int inFrameLeft = kTripEntryFieldLeft - 120;
    const char* names[] = {"txtBeginstand", "txtEindstand", "txtTotaal"};
    const char* labels[] = {"lblBeginstand", "lblEindstand", "lblTotaal"};
    const QString captions[] = {QStringLiteral("Beginstand:"), QStringLiteral("Eindstand:"),
                                QStringLiteral("Afstand:")};
    QLineEdit** fields[] = {&m_begin, &m_end, &m_distance};
    for (int i = 0; i < 3; ++i) {
        // Rows inside a frame start 300 twips below its top and step 390 twips: 300, 690, 1080.
        const int rowTop = 300 + i * kRowStep;
        label(m_distanceFrame, labels[i], captions[i], kTripEntryLabelLeft - 120, rowTop, 1300);
        *fields[i] = new QLineEdit(m_distanceFrame);
        (*fields[i])->setObjectName(QString::fromLatin1(names[i]));
        (*fields[i])->setMaxLength(14);
        SetTwipsGeometry(*fields[i], inFrameLeft, rowTop, 1500, kTripEntryFieldHeight);
    }
    m_autoKmStand = new QCheckBox(QStringLiteral("Vorige &eindgegevens invullen"), m_distanceFrame);
    m_autoKmStand->setObjectName(QStringLiteral("chkAutoKMStand"));
    SetTwipsGeometry(m_autoKmStand, inFrameLeft + 1700, 300, 3400, kTripEntryFieldHeight);

    // The next top skips the frame's height plus a 60-twip gap.
    top += 3 * kRowStep + 360 + 60;
    auto* tripFrame = new QGroupBox(QStringLiteral("Rit"), this);
    tripFrame->setObjectName(QStringLiteral("fraRit"));
    SetTwipsGeometry(tripFrame, 120, top, kTripEntryWidthTwips - 330, 4 * kRowStep + 360);
    const char* comboNames[] = {"cmbVan", "cmbNaar", "cmbRoute", "cmbAdres"};
    const char* comboLabels[] = {"lblVan", "lblNaar", "lblRoute", "lblAdres"};
    const QString comboCaptions[] = {QStringLiteral("Van:"), QStringLiteral("Naar:"), QStringLiteral("Route:"),
                                     QStringLiteral("Adres:")};
    QComboBox** combos[] = {&m_from, &m_to, &m_route, &m_address};
    for (int i = 0; i < 4; ++i) {
        const int rowTop = 300 + i * kRowStep;
        label(tripFrame, comboLabels[i], comboCaptions[i], kTripEntryLabelLeft - 120, rowTop, 1300);
        *combos[i] = combo(tripFrame, comboNames[i], inFrameLeft, rowTop, 5300);
    }

    top += 4 * kRowStep + 360 + 60;
    m_updateLists = new QCheckBox(QStringLiteral("MRU-lijsten &vernieuwen"), this);
    m_updateLists->setObjectName(QStringLiteral("chkUpdateMRUs"));
    SetTwipsGeometry(m_updateLists, kTripEntryLabelLeft, top, 3000, kTripEntryFieldHeight);

    return finishFrame(kTripEntryWidthTwips, top + kTripEntryFieldHeight, false);
}

void TripEntryWindow::buildButtons(int top)
{
    m_help = addButton("cmdHelp", QStringLiteral("&Help"), 240, top, 1200);
    connect(m_help, &QPushButton::clicked, this, [this] { ShowWindowHelp(objectName()); });
    m_cost = addButton("cmdCost", QStringLiteral("Kosten..."), 240 + 1290, top, 1200);
    addSaveButtons(240 + 1290 + 1500, top, 1200, 1290, true);

    watchFields({m_date, m_remarks, m_begin, m_end, m_distance, m_from, m_to, m_route, m_address});
    // Every change to a figure, typed or set from code, reaches figureChanged. Code that sets a
    // figure raises m_completionOff first, so these calls then do nothing.
    connect(m_begin, &QLineEdit::textChanged, this, [this] { figureChanged(TripField::Beginstand); });
    connect(m_end, &QLineEdit::textChanged, this, [this] { figureChanged(TripField::Eindstand); });
    connect(m_distance, &QLineEdit::textChanged, this, [this] { figureChanged(TripField::Totaal); });
    connect(m_remarks, &QComboBox::editTextChanged, this,
            [this](const QString& text) { m_record->setEnabled(!text.trimmed().isEmpty()); });
    // Choosing a remark from the list applies a macro at once, just as leaving the field does.
    connect(m_remarks, &QComboBox::activated, this, [this] { remarkLeft(); });
    connect(m_from, &QComboBox::activated, this, [this] { placeLeft(); });
    connect(m_to, &QComboBox::activated, this, [this] { placeLeft(); });
    connect(m_openList, &QPushButton::clicked, this, &TripEntryWindow::openMacroList);
    connect(m_record, &QPushButton::clicked, this, &TripEntryWindow::saveAsMacro);
    connect(m_cost, &QPushButton::clicked, this, &TripEntryWindow::openCosts);
}

void TripEntryWindow::loadLists()
{
    const std::filesystem::path lists = m_context.listFolder();
    // Each list is refilled with its current text kept as the chosen text.
    FillTextCombo(m_from, LoadOrigins(lists), m_from->currentText());
    FillTextCombo(m_to, LoadDestinations(lists), m_to->currentText());
    FillTextCombo(m_remarks, LoadRemarks(lists), m_remarks->currentText());
}

void TripEntryWindow::setCommutingVisible(bool visible)
{
    m_commuting->setVisible(visible);
    // Hiding the option while it is chosen moves the choice to Business, so the kind is never a
    // hidden one.
    if (!visible && m_commuting->isChecked())
        m_business->setChecked(true);
}

TripEntryInput TripEntryWindow::currentInput() const
{
    TripEntryInput in;
    in.dateText = ToStdString(m_date->maskedText());
    in.remarkText = ToStdString(m_remarks->currentText());
    // Private wins over commuting, and commuting wins over business. With neither of the first two
    // checked, the kind is Business.
    in.kind = m_private->isChecked() ? TripKind::Private
              : m_commuting->isChecked() ? TripKind::Commuting
                                         : TripKind::Business;
    in.beginText = ToStdString(m_begin->text());
    in.endText = ToStdString(m_end->text());
    in.distanceText = ToStdString(m_distance->text());
    in.fromText = ToStdString(m_from->currentText());
    in.toText = ToStdString(m_to->currentText());
    in.routeText = ToStdString(m_route->currentText());
    in.addressText = ToStdString(m_address->currentText());
    in.updateLists = m_updateLists->isChecked();
    in.money = m_money;
    return in;
}

bool TripEntryWindow::Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected)
{
    SetCallerID(QStringLiteral("Modify"));
    // Filling in the previous end reading and Volgende are both switched off while a trip is
    // changed. They are set before the record is read, so a failed load also leaves them off.
    m_autoKmStand->setChecked(false);
    m_autoKmStand->setEnabled(false);
    m_next->setEnabled(false);
    setHeader(QStringLiteral("Wijzigen van een kilometerspecificatie"),
              m_context.usesMiles
                  ? QStringLiteral("In dit venster kunt u specificaties van gereden mijlen wijzigen.")
                  : QStringLiteral("In dit venster kunt u specificaties van gereden kilometers wijzigen."));
    std::optional<TripEntryForm> form = LoadTripRecordForModify(m_context, file, recordIndex, expected);
    // When LoadTripRecordForModify gives nothing, the method returns false before any field is
    // filled.
    if (!form)
        return false;
    m_mode = form->mode;
    const TripEntryInput& in = form->input;
    // Completion stays off while the record's own figures are put back, and it stays off until a
    // figure field gets focus.
    m_completionOff = true;
    m_date->setMaskedText(QtText(in.dateText));
    // Commuting shows for a record after 2001, or wherever CommutingOffered allows it for this
    // date.
    setCommutingVisible(ExpandYear(form->record.date.year) > 2001 ||
                        CommutingOffered(m_context, in.dateText, false));
    m_remarks->setEditText(QtText(in.remarkText));
    // The loaded remark is taken as the remark at focus, the value that is handed to ActivateMacro
    // when the remark field is left.
    m_remarkAtFocus = in.remarkText;
    (in.kind == TripKind::Private ? m_private : in.kind == TripKind::Commuting ? m_commuting : m_business)
        ->setChecked(true);
    m_begin->setText(QtText(in.beginText));
    m_end->setText(QtText(in.endText));
    m_distance->setText(QtText(in.distanceText));
    m_from->setEditText(QtText(in.fromText));
    m_to->setEditText(QtText(in.toText));
    // Clearing the last places makes loadRouteAndAddressLists refill the route and address lists
    // for the loaded from and to.
    m_lastFrom.clear();
    m_lastTo.clear();
    loadRouteAndAddressLists();
    m_route->setEditText(QtText(in.routeText));
    m_address->setEditText(QtText(in.addressText));
    m_money = in.money;
    // The cost button is marked again only when money is attached. Otherwise it keeps the no-money
    // state set in build.
    if (m_money.attached())
        markCostButton();
    return true;
}

void TripEntryWindow::SetKMRSaveRecord(float fixedAmount, float ratePerDistance, std::int16_t income)
{
    // The three values become the trip's money as given, and markCostButton then shows whether any
    // is attached.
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
    // Only the three figure fields map to a line edit. Any other field gives null, which
    // applyCompletion ignores.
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
    // The begin-from-distance flag is taken over even when there is no field to write.
    m_beginFromDistance = completion.beginFromDistance;
    QLineEdit* field = figureField(completion.field);
    if (!field)
        return;
    const bool wasOff = m_completionOff;
    // Writing the completed text must not call figureChanged again. The earlier flag is restored
    // rather than cleared, so a caller that had completion off keeps it off.
    m_completionOff = true;
    field->setText(QtText(completion.text));
    m_completionOff = wasOff;
}

void TripEntryWindow::figureChanged(TripField field)
{
    if (m_completionOff)
        return;
    const std::string begin = ToStdString(m_begin->text()), end = ToStdString(m_end->text()), distance = ToStdString(m_distance->text());
    // A typed distance completes from the distance, and a typed reading completes from the two
    // readings. m_beginFromDistance goes in, and its new value comes back through applyCompletion.
    applyCompletion(field == TripField::Totaal ? CompleteFromDistance(begin, end, distance, m_beginFromDistance)
                                               : CompleteFromReadings(begin, end, m_beginFromDistance));
}

void TripEntryWindow::normaliseComma(QLineEdit* field)
{
    const QString text = field->text();
    // Only the first comma becomes a point: "12,5" becomes "12.5", and "1,2,3" becomes "1.2,3".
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
    FillEmptyDateWithToday(m_date, m_context.dates);
    const std::string date = ToStdString(m_date->maskedText());
    // The commuting option is judged again for the date just left, with its current visibility
    // passed along.
    setCommutingVisible(CommutingOffered(m_context, date, m_commuting->isVisible()));
    // The previous end reading fills the begin only for a new trip, with the box on and the begin
    // empty, so a begin the user typed is never overwritten.
    if (m_autoKmStand->isChecked() && !m_mode.modify && m_begin->text().trimmed().isEmpty()) {
        if (std::optional<std::string> previous = PreviousTripEndReading(m_context, date)) {
            const bool wasOff = m_completionOff;
            m_completionOff = true;
            m_begin->setText(QtText(*previous));
            m_completionOff = wasOff;
        }
    }
}

void TripEntryWindow::remarkLeft()
{
    MacroActivation activation = ActivateMacro(m_context.listFolder(), ToStdString(m_remarks->currentText()), m_remarkAtFocus);
    // The remark is rewritten only when ActivateMacro gives a different text.
    if (activation.remarkText && QtText(*activation.remarkText) != m_remarks->currentText())
        m_remarks->setEditText(QtText(*activation.remarkText));
    if (!activation.macro)
        return;
    const TripMacro& macro = *activation.macro;
    m_from->setEditText(QtText(macro.from));
    m_to->setEditText(QtText(macro.to));
    m_lastFrom.clear();
    m_lastTo.clear();
    loadRouteAndAddressLists();
    // An empty macro route falls back to the standard route text.
    m_route->setEditText(macro.route.empty() ? QString::fromLatin1(kStandardRoute) : QtText(macro.route));
    m_address->setEditText(QtText(macro.address));
    const std::string distance = macro.distanceText;
    // A macro distance is used only if it reads above zero. When the begin also reads above zero,
    // the end is completed from the begin and the distance, with an empty end passed in.
    if (ReadNumber(distance) > 0.0f) {
        const bool wasOff = m_completionOff;
        m_completionOff = true;
        m_distance->setText(QtText(distance));
        const std::string begin = ToStdString(m_begin->text());
        if (ReadNumber(begin) > 0.0f)
            m_end->setText(QtText(CompleteOnBeginLeft(begin, "", distance).text));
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
    // Nothing is loaded until both places are filled, and nothing is loaded again while both are
    // unchanged since the last load.
    if (from.isEmpty() || to.isEmpty() || (from == m_lastFrom && to == m_lastTo))
        return;
    // The busy pointer lasts until the lists are filled and the method returns.
    const BusyPointer busy;
    const QString typedRoute = m_route->currentText().trimmed();
    const QString typedAddress = m_address->currentText().trimmed();
    const std::filesystem::path lists = m_context.listFolder();
    FillTextCombo(m_route, LoadRoutes(lists, ToStdString(from), ToStdString(to)));
    m_route->setCurrentIndex(0);
    // A route the user typed survives the refill unless it is empty or the standard route.
    // Otherwise the first list item stays chosen and the typed flag is cleared.
    if (m_routeTyped && !typedRoute.isEmpty() && typedRoute != QString::fromLatin1(kStandardRoute))
        m_route->setEditText(typedRoute);
    else
        m_routeTyped = false;
    FillTextCombo(m_address, LoadAddresses(lists, ToStdString(to)));
    // The address works the same way, except that the first item is chosen only when the list has
    // items. With an empty list and nothing typed, the flag stays as it was.
    if (m_addressTyped && !typedAddress.isEmpty()) {
        m_address->setEditText(typedAddress);
    } else if (m_address->count() > 0) {
        m_address->setCurrentIndex(0);
        m_addressTyped = false;
    }
    // The places are stored trimmed, so a difference only in spaces does not refill the lists.
    m_lastFrom = from;
    m_lastTo = to;
}

// --- Macros and money ------------------------------------------------------------------------

void TripEntryWindow::saveAsMacro()
{
    MacroSource source{ToStdString(m_remarks->currentText()), ToStdString(m_from->currentText()), ToStdString(m_to->currentText()),
                       ToStdString(m_route->currentText()),   ToStdString(m_address->currentText()), ToStdString(m_distance->text())};
    // After a successful save, the remark list is reloaded with the remark trimmed and capitalised
    // as its current text, and that text becomes the remark at focus.
    if (SaveAsMacro(m_context.listFolder(), source, m_context.usesMiles)) {
        const QString remark = QtText(CapitalizeFirst(std::string(TrimmedView(source.remark))));
        FillTextCombo(m_remarks, LoadRemarks(m_context.listFolder()), remark);
        m_remarkAtFocus = ToStdString(remark);
    }
}

void TripEntryWindow::openMacroList()
{
    // The list window stores its placement in its destructor, when this method ends.
    MacroListWindow window(m_context.listFolder(), this);
    window.exec();
}

void TripEntryWindow::openCosts()
{
    // The costs window starts from the trip's current money and gets the calculator set on this
    // window.
    TripCostsWindow window(FillTripCostFields(m_money), m_context.usesMiles, this);
    window.setEuroCalculator(euroCalculator());
    if (window.exec() == QDialog::Accepted) {
        const TripMoney& money = window.money();
        // Cancelling leaves both the money and the edited state untouched.
        SetKMRSaveRecord(money.fixedAmount, money.ratePerDistance, money.income);
        markEdited();
    }
}

// --- Keys ------------------------------------------------------------------------------------

bool TripEntryWindow::enterPressed(QWidget* from)
{
    auto is = [from](QComboBox* box) { return from == box; };
    QWidget* next = nullptr;
    if (from == m_date) {
        // Enter on an empty date takes over the previous trip's date, which clearForNext stored,
        // as long as the hint shows.
        if (m_date->isEmptyDate() && !m_dateInfo->text().isEmpty()) {
            m_date->setMaskedText(m_dateInfo->property("usedDate").toString());
        }
        next = m_remarks;
    } else if (is(m_remarks)) {
        // The begin reading is skipped when it is disabled, and focus goes straight to the
        // distance.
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
        // Enter on the address wraps round to the date.
        next = m_date;
    }
    if (next)
        next->setFocus(Qt::TabFocusReason);
    // The result is true for every widget, including ones outside this chain, which keep their
    // focus.
    return true;
}

bool TripEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A combo counts as watched through itself or through its line edit, because the line edit
    // receives focus and keys in an editable combo.
    const auto isBox = [watched](QComboBox* box) { return watched == box || watched == box->lineEdit(); };
    if (event->type() == QEvent::FocusIn) {
        // Entering a figure field turns completion back on after writes from code, for example
        // from Modify or clearForNext, have left it off.
        if (watched == m_begin || watched == m_end || watched == m_distance)
            m_completionOff = false;
        // The select-all is queued, so it runs after the focus event has been handled.
        if (watched == m_begin && !m_begin->text().trimmed().isEmpty() && m_autoKmStand->isChecked())
            QMetaObject::invokeMethod(m_begin, &QLineEdit::selectAll, Qt::QueuedConnection);
        if (isBox(m_remarks))
            m_remarkAtFocus = ToStdString(m_remarks->currentText().trimmed());
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == m_date)
            dateLeft();
        else if (watched == m_begin) {
            normaliseComma(m_begin);
            // Leaving the begin completes the other figures from it. The comma is turned into a
            // point first.
            applyCompletion(CompleteOnBeginLeft(ToStdString(m_begin->text()), ToStdString(m_end->text()), ToStdString(m_distance->text())));
        } else if (watched == m_end) {
            normaliseComma(m_end);
        } else if (watched == m_distance) {
            normaliseComma(m_distance);
            // Leaving the distance clears the begin-from-distance state.
            m_beginFromDistance = false;
        } else if (isBox(m_remarks)) {
            remarkLeft();
        } else if (isBox(m_from) || isBox(m_to)) {
            placeLeft();
        }
    } else if (event->type() == QEvent::KeyPress) {
        // Keys the base class handles stop here. Any other key in the route or address marks that
        // field as typed by the user, which loadRouteAndAddressLists then keeps.
        if (EntryDialog::eventFilter(watched, event))
            return true;
        if (isBox(m_route))
            m_routeTyped = true;
        if (isBox(m_address))
            m_addressTyped = true;
        return false;
    }
    return EntryDialog::eventFilter(watched, event);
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
    // SaveTripEntry decides the outcome; the window keeps it in m_outcome and only shows what it
    // holds.
    m_outcome = SaveTripEntry(currentInput(), m_mode, m_context, shownPeriod());
    const bool wasOff = m_completionOff;
    m_completionOff = true;
    // Texts the save rewrites are shown with completion off, so writing them does not complete
    // other figures.
    showOutcomeTexts({{m_outcome.dateText, m_date},
                      {m_outcome.beginText, m_begin},
                      {m_outcome.endText, m_end},
                      {m_outcome.distanceText, m_distance}});
    m_completionOff = wasOff;
    if (!m_outcome.saved) {
        // A refusal leaves the window open, with focus on the field at fault. The date is passed
        // for clearing only when the outcome asks for it.
        showRefusal(fieldWidget(m_outcome.focus), m_outcome.clearDate ? m_date : nullptr);
        return;
    }

    // A change greys the boxes out; that is not the user's choice for new trips.
    if (!m_mode.modify) {
        SaveRegistryOdavoSetting("AutoKMStand", m_autoKmStand->isChecked() ? "yes" : "no");
        // UpdateMRUs is stored only for a save without Volgende.
        if (!next)
            SaveRegistryOdavoSetting("UpdateMRUs", m_updateLists->isChecked() ? "yes" : "no");
    }
    // With Volgende, the form is cleared for another trip and the saved date is kept for the hint.
    // Otherwise finishSave gets no follow-up.
    finishSave(next ? std::function<void()>([this] { clearForNext(m_date->maskedText()); }) : nullptr);
}

void TripEntryWindow::clearForNext(const QString& usedDate)
{
    // Completion stays off until a figure field is entered, so the clearing below completes
    // nothing.
    m_completionOff = true;
    m_business->setChecked(true);
    m_lastFrom.clear();
    m_lastTo.clear();
    m_dateInfo->setText(QStringLiteral("Vorige rit: %1 (Enter neemt deze datum over)").arg(usedDate));
    // The date is kept as a property, so that Enter on the empty date can take it over.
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
    // Route and address are emptied rather than refilled; they load again once both places are
    // filled.
    m_route->clear();
    m_address->clear();
    m_routeTyped = m_addressTyped = false;
    // A fresh trip gets no money attached, and the cost button shows that.
    m_money = NewTripMoney();
    markCostButton();
    m_date->setFocus();
}

// --- Commands --------------------------------------------------------------------------------

void ConnectTripEntryCommands(MainWindow& mainWindow)
{
    MainWindow* main = &mainWindow;
    // Follow-up questions from the trip functions are parented to the active modal window, or to
    // no window when none is active.
    SetTripFollowUpPresenter([](const std::string& question) {
        return FollowUpWindow::Ask(question, QApplication::activeModalWidget());
    });
    const auto prepare = [main](TripEntryWindow& window) {
        // The menu refresh applies the main window's current command state again.
        window.setMenuRefresh([main] { main->setCommandState(main->commandState()); });
        window.setEuroCalculator([main] {
            // The calculator runs only when the main window has a handler for its menu command.
            if (main->hasCommandHandler("dxpMnuExtraEurocalculator"))
                main->runCommand("dxpMnuExtraEurocalculator");
        });
        // When a report is open, its query period becomes the window's shown period, which save
        // passes on to SaveTripEntry.
        if (ReportWindow* report = ReportWindow::current())
            window.setShownReportPeriod({report->sQueryPeriodBegin(), report->sQueryPeriodEnd()});
    };
    mainWindow.setCommandHandler("dxpMnuInvoeren_Kilometerspecificatie", [main, prepare] {
        // Without an active vehicle, the menu command does nothing.
        if (!IsVehicleActive())
            return;
        TripEntryWindow window(main);
        prepare(window);
        // The caller is repserv when the main window shows a report, and Odavo otherwise.
        window.SetCallerID(main->contentType() == ContentType::Report ? QStringLiteral("repserv")
                                                                      : QStringLiteral("Odavo"));
        // The rebuild looks up the current report when it is called, not when the window opens.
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
        // A record number of 0 or less opens an empty window for a new trip. A positive number
        // that cannot be loaded opens nothing.
        if (record.number > 0 && !window.Modify(file, record.number, record.bytes))
            return;
        window.exec();
    });
}

}  // namespace odavo
