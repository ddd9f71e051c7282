/*
 * Builds and runs the report period window. The constructor builds every control first, then loads
 * the vehicle's last PeriodSelection and shows it. applyOptionRule enables only the lists of the
 * checked option, applyTodayRule locks the "t/m" field to today, and updateTabHint shows the date
 * that leaving an empty "van" field fills in. The event filter on both date fields fills empty
 * dates on focus loss and moves the focus on Enter. accept turns the controls into a ReportPeriod
 * and stores the choice; when the check fails the window stays open.
 */
#include "reports/period_selection_window.h"

#include "foundation/regional.h"
#include "foundation/version.h"
#include "shell/main_window.h"
#include "store/vehicle_config.h"
#include "ui/dialog_frame.h"
#include "ui/masked_date_edit.h"
#include "ui/qt_text.h"
#include "ui/twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace odavo {
namespace {

constexpr int kPeriodSelectionWidthTwips = 6300;
constexpr int kPeriodSelectionHeightTwips = 6600;
constexpr int kPeriodSelectionRowHeight = 315;
// Wide enough for the longest option caption ("&Gespecificeerd:") at the
// platform's dialog font; the groups sit below a header whose explanation
// takes three lines.
constexpr int kPeriodSelectionListLeft = 2150;
constexpr int kOptionWidth = 1900;
constexpr int kHeaderHeight = 1260;
constexpr int kGroupsTop = kHeaderHeight + 120;

// Formats a date the way the date fields show it: the year shortened by ShortYear, the current
// date format (or the first known format when the current one is not known) and the locale's
// separator.
QString FieldText(DateRecord date)
{
    date.year = ShortYear(date.year);
    std::string pattern = CurrentDateFormat();
    if (!IsKnownDateFormat(pattern))
        pattern = kDateFormats[0];
    return QtText(DateRecordToDisplayText(date, LocaleDateSeparator(), pattern));
}

QComboBox* MakePeriodList(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(combo, left, top, width, kPeriodSelectionRowHeight);
    return combo;
}

void FillYears(QComboBox* combo, const YearList& list)
{
    combo->clear();
    for (int year : list.years)
        combo->addItem(QString::number(year));
    combo->setCurrentIndex(list.selected);
}

// Keeps the year list as loaded and takes only the combo's current index, so the window can change
// which year is chosen but never the years themselves.
YearList YearsOf(const QComboBox* combo, const YearList& original)
{
    YearList list = original;
    list.selected = combo->currentIndex();
    return list;
}

}  // namespace

PeriodSelectionWindow::PeriodSelectionWindow(MainWindow* mainWindow, QWidget* parent)
    : QDialog(parent ? parent : mainWindow),
      m_main(mainWindow)
{
    setObjectName(QStringLiteral("SelectPeriode"));
    setWindowTitle(QString::fromUtf8(kProductTitle));
    // The controls must exist before showSelection fills them.
    build();
    m_selection = OpenPeriodSelection(VehicleFolder(), TodayRecord());
    showSelection(m_selection);
}

void PeriodSelectionWindow::build()
{
    setFixedSize(DesignedClientSize(kPeriodSelectionWidthTwips, kPeriodSelectionHeightTwips, this));

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("fraExplanation"));
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    // The header strip takes the palette's Base colour as its background, setting it apart from
    // the dialog below.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    frame->setPalette(pal);
    SetTwipsGeometry(frame, 0, 0, kPeriodSelectionWidthTwips, kHeaderHeight);
    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("imgIcon"));
    SetTwipsGeometry(icon, 120, 150, 600, 600);
    auto* header = new QLabel(QStringLiteral("Selecteer een periode voor rapporten"), frame);
    header->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    SetTwipsGeometry(header, 840, 120, 5300, 285);
    auto* headerLine = MakeDialogLine(frame, QStringLiteral("lneHeader"), true);
    SetTwipsGeometry(headerLine, 840, 420, 5300, 15);
    MakeWrappedLabel(frame,
                     QStringLiteral("In dit venster kunt u een periode kiezen om rapporten van weer te geven. U kunt "
                                    "een standaard periode selecteren, of zelf een periode invoeren."),
                     840, 480, 5300, kHeaderHeight - 540, "lblExplanation");

    // Button ids 0 to 4 follow the option order (month, year, quarter, half year, free) and are
    // cast to and from PeriodKind; m_option keeps the buttons by the same index for showSelection.
    m_options = new QButtonGroup(this);
    const auto option = [&](QWidget* parent, int index, const QString& caption, int top) {
        auto* button = new QRadioButton(caption, parent);
        button->setObjectName(QStringLiteral("Option1(%1)").arg(index));
        SetTwipsGeometry(button, 180, top, kOptionWidth, kPeriodSelectionRowHeight);
        m_options->addButton(button, index);
        m_option[index] = button;
    };

    auto group = [this](const QString& caption, const char* name, int top, int height) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        SetTwipsGeometry(box, 120, top, kPeriodSelectionWidthTwips - 240, height);
        return box;
    };
    // Group tops: month at 1380 (780 high), fixed at 2280 (1560 high, ending at 3840), free at
    // 3960 (1260 high, ending at 5220).
    auto* monthGroup = group(QStringLiteral("Kalendermaand"), "fraKalendermaand", kGroupsTop, 780);
    option(monthGroup, 0, QStringLiteral("&Maand:"), 330);
    m_month = MakePeriodList(monthGroup, "cmbMaandCombo", kPeriodSelectionListLeft, 330, 1900);
    // Year lists sit 2000 twips right of the other lists, at 4150 inside the group.
    m_monthYear = MakePeriodList(monthGroup, "cmbMaandJaarCombo", kPeriodSelectionListLeft + 2000, 330, 1100);

    auto* fixedGroup = group(QStringLiteral("Vaste periode"), "fraVastePeriode", kGroupsTop + 900, 1560);
    option(fixedGroup, 1, QStringLiteral("&Jaar:"), 330);
    m_year = MakePeriodList(fixedGroup, "cmbJaarCombo", kPeriodSelectionListLeft + 2000, 330, 1100);
    option(fixedGroup, 2, QStringLiteral("&Kwartaal:"), 750);
    m_quarter = MakePeriodList(fixedGroup, "KwartaalCombo", kPeriodSelectionListLeft, 750, 1900);
    m_quarterYear = MakePeriodList(fixedGroup, "cmbKwartaalCombo", kPeriodSelectionListLeft + 2000, 750, 1100);
    option(fixedGroup, 3, QStringLiteral("&Half jaar:"), 1170);
    m_half = MakePeriodList(fixedGroup, "HalfjaarCombo", kPeriodSelectionListLeft, 1170, 1900);
    m_halfYear = MakePeriodList(fixedGroup, "cmbHalfJaarCombo", kPeriodSelectionListLeft + 2000, 1170, 1100);

    auto* freeGroup = group(QStringLiteral("Flexibele periode"), "fraFlexibelePeriode", kGroupsTop + 2580, 1260);
    option(freeGroup, 4, QStringLiteral("&Gespecificeerd:"), 330);
    auto* fromLabel = new QLabel(QStringLiteral("van:"), freeGroup);
    fromLabel->setObjectName(QStringLiteral("lblVan"));
    SetTwipsGeometry(fromLabel, kPeriodSelectionListLeft, 330, 500, kPeriodSelectionRowHeight);
    m_from = new MaskedDateEdit(freeGroup);
    m_from->setObjectName(QStringLiteral("Van"));
    SetTwipsGeometry(m_from, kPeriodSelectionListLeft + 500, 330, 1100, kPeriodSelectionRowHeight);
    m_tabHint = new QLabel(freeGroup);
    m_tabHint->setObjectName(QStringLiteral("lblTABVan"));
    SetTwipsGeometry(m_tabHint, kPeriodSelectionListLeft + 1700, 330, 2150, kPeriodSelectionRowHeight);
    auto* toLabel = new QLabel(QStringLiteral("t/m:"), freeGroup);
    toLabel->setObjectName(QStringLiteral("lblTot"));
    SetTwipsGeometry(toLabel, kPeriodSelectionListLeft, 780, 500, kPeriodSelectionRowHeight);
    m_to = new MaskedDateEdit(freeGroup);
    m_to->setObjectName(QStringLiteral("Tot"));
    SetTwipsGeometry(m_to, kPeriodSelectionListLeft + 500, 780, 1100, kPeriodSelectionRowHeight);
    m_today = new QCheckBox(QStringLiteral("&Vandaag"), freeGroup);
    m_today->setObjectName(QStringLiteral("chkToday"));
    SetTwipsGeometry(m_today, kPeriodSelectionListLeft + 1700, 780, 1500, kPeriodSelectionRowHeight);

    // When the frame helper gives no row (zero or less), the buttons go 840 twips above the
    // bottom: 6600 - 840 = 5760.
    const int row = SetUpDialogFrameWithBottomLines(QStringLiteral("SelectPeriode"), this, true);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new QPushButton(QStringLiteral("Annuleren"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    SetTwipsGeometry(m_ok, kPeriodSelectionWidthTwips - 2880, row > 0 ? row : kPeriodSelectionHeightTwips - 840, 1300, 375);
    SetTwipsGeometry(m_cancel, kPeriodSelectionWidthTwips - 1500, row > 0 ? row : kPeriodSelectionHeightTwips - 840, 1300, 375);
    // Neither button turns into the default when it gets the focus.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    // The item order is the stored index: quarter and half are 0-based, months are stored 1 to 12
    // and shown at index month - 1.
    for (const char* name : {"1e (jan-mrt)", "2e (apr-jun)", "3e (jul-sep)", "4e (okt-dec)"})
        m_quarter->addItem(QString::fromUtf8(name));
    for (const char* name : {"1e (jan-jun)", "2e (jul-dec)"})
        m_half->addItem(QString::fromUtf8(name));
    for (const char* name : {"Januari", "Februari", "Maart", "April", "Mei", "Juni", "Juli", "Augustus", "September",
                             "Oktober", "November", "December"})
        m_month->addItem(QString::fromUtf8(name));

    // idClicked fires only on a click, not on setChecked, which is why showSelection calls
    // applyOptionRule itself.
    connect(m_options, &QButtonGroup::idClicked, this, [this](int) { applyOptionRule(); });
    connect(m_today, &QCheckBox::toggled, this, [this](bool) { applyTodayRule(); });
    connect(m_from, &QLineEdit::textChanged, this, [this] { updateTabHint(); });
    connect(m_ok, &QPushButton::clicked, this, &PeriodSelectionWindow::accept);
    connect(m_cancel, &QPushButton::clicked, this, &PeriodSelectionWindow::reject);
    // The filter below handles focus loss and Enter for both date fields.
    m_from->installEventFilter(this);
    m_to->installEventFilter(this);
}

void PeriodSelectionWindow::showSelection(const PeriodSelection& s)
{
    m_month->setCurrentIndex(s.month - 1);
    FillYears(m_monthYear, s.monthYears);
    FillYears(m_year, s.years);
    FillYears(m_quarterYear, s.quarterYears);
    FillYears(m_halfYear, s.halfYears);
    m_quarter->setCurrentIndex(s.quarter);
    m_half->setCurrentIndex(s.half);
    m_from->setMaskedText(QtText(s.from));
    m_to->setMaskedText(QtText(s.to));
    // The option is checked first so that applyOptionRule and applyTodayRule below see it.
    m_option[static_cast<int>(s.kind)]->setChecked(true);
    {
        // Signals are blocked so that applyTodayRule does not run here through toggled, but once
        // below, after applyOptionRule has set the enabled states.
        const QSignalBlocker block(m_today);
        m_today->setChecked(s.today);
    }
    applyOptionRule();
    applyTodayRule();
    updateTabHint();
}

PeriodSelection PeriodSelectionWindow::currentSelection() const
{
    PeriodSelection s = m_selection;
    // checkedId is -1 while no option is checked; this is clamped to 0, the calendar month.
    s.kind = static_cast<PeriodKind>(std::max(0, m_options->checkedId()));
    s.month = m_month->currentIndex() + 1;
    s.monthYears = YearsOf(m_monthYear, m_selection.monthYears);
    s.years = YearsOf(m_year, m_selection.years);
    s.quarter = m_quarter->currentIndex();
    s.quarterYears = YearsOf(m_quarterYear, m_selection.quarterYears);
    s.half = m_half->currentIndex();
    s.halfYears = YearsOf(m_halfYear, m_selection.halfYears);
    // An empty date field gives an empty string rather than its mask text.
    s.from = m_from->isEmptyDate() ? std::string() : m_from->maskedText().toStdString();
    s.to = m_to->isEmptyDate() ? std::string() : m_to->maskedText().toStdString();
    s.today = m_today->isChecked();
    return s;
}

// Exactly the controls of the checked option are enabled; "t/m" also needs "Vandaag" off. The
// focus moves to "van" only once the window is visible, so the call from the constructor leaves it
// alone.
void PeriodSelectionWindow::applyOptionRule()
{
    const int chosen = m_options->checkedId();
    m_month->setEnabled(chosen == 0);
    m_monthYear->setEnabled(chosen == 0);
    m_year->setEnabled(chosen == 1);
    m_quarter->setEnabled(chosen == 2);
    m_quarterYear->setEnabled(chosen == 2);
    m_half->setEnabled(chosen == 3);
    m_halfYear->setEnabled(chosen == 3);
    m_from->setEnabled(chosen == 4);
    m_today->setEnabled(chosen == 4);
    m_to->setEnabled(chosen == 4 && !m_today->isChecked());
    if (chosen == 4 && isVisible())
        m_from->setFocus();
}

void PeriodSelectionWindow::applyTodayRule()
{
    // Ticked, "t/m" is locked and filled with today; unticked, its text stays and it is enabled
    // again only when the free option is checked.
    if (m_today->isChecked()) {
        m_to->setEnabled(false);
        m_to->setMaskedText(FieldText(TodayRecord()));
    } else {
        m_to->setEnabled(m_options->checkedId() == 4);
    }
}

void PeriodSelectionWindow::updateTabHint()
{
    // The hint shows 1 January of the current year, the same value the event filter fills in when
    // "van" loses the focus empty.
    if (m_from->isEmptyDate())
        m_tabHint->setText(QStringLiteral("(TAB = ") + FieldText(DateRecord{1, 1, TodayRecord().year}) +
                           QStringLiteral(")"));
    else
        m_tabHint->clear();
}

bool PeriodSelectionWindow::eventFilter(QObject* watched, QEvent* event)
{
    // An empty "van" becomes 1 January of this year and an empty "t/m" becomes today, each when
    // its field loses the focus.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_from && m_from->isEmptyDate())
            m_from->setMaskedText(FieldText(DateRecord{1, 1, TodayRecord().year}));
        else if (watched == m_to && m_to->isEmptyDate())
            m_to->setMaskedText(FieldText(TodayRecord()));
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in "van" goes to "t/m" when that is enabled, otherwise to OK; Enter in "t/m" goes
        // to OK. Returning true keeps the key from the field and the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_from && m_to->isEnabled())
                m_to->setFocus();
            else if (watched == m_to || watched == m_from)
                m_ok->setFocus();
            return true;
        }
    }
    // Every other event takes the normal path.
    return QDialog::eventFilter(watched, event);
}

void PeriodSelectionWindow::accept()
{
    const PeriodSelection s = currentSelection();
    // A free range is checked on the raw field texts, not the emptied strings of currentSelection;
    // on failure the focus goes to the field the check names and the window stays open.
    if (s.kind == PeriodKind::Free) {
        const FreeRangeCheck check = CheckFreeRange(m_from->maskedText().toStdString(), m_to->maskedText().toStdString());
        if (!check.ok) {
            (check.focusOnTo ? m_to : m_from)->setFocus();
            return;
        }
        m_period = check.period;
    } else {
        // For the fixed kinds an empty result also keeps the window open.
        const std::optional<ReportPeriod> period = SelectedPeriod(s);
        if (!period)
            return;
        m_period = *period;
    }
    // The choice is stored only once it gave a valid period.
    StorePeriodSelection(s);
    QDialog::accept();
}

void PeriodSelectionWindow::reject()
{
    // Menus and toolbar as the state says (nothing changes while a report is open).
    if (m_main)
        m_main->setCommandState(m_main->commandState());
    QDialog::reject();
}

}  // namespace odavo
