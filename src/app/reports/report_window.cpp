/*
 * Shows the report window in the main window's document area. A tab bar of report kinds sits over
 * one grid cell that stacks two list views, a no-data label and, once first needed, the totals
 * panels. Below them are period navigation buttons, option groups and a progress bar. One window
 * is tracked as current: Show reuses it, sets the period and mode, then builds the last-used
 * report. Builds run with the controls disabled while events are processed, so rebuild and close
 * requests that arrive meanwhile are kept as flags and handled by finishBuild. Edits go through
 * per-window entry openers, and ConnectReportCommands wires the main window's commands to the
 * current window.
 */
#include "reports/report_window.h"

#include "entry/fuel_entry_window.h"
#include "foundation/log.h"
#include "foundation/settings.h"
#include "foundation/user_files.h"
#include "reports/column_fit.h"
#include "reports/period_selection_window.h"
#include "reports/print_command.h"
#include "reports/print_dialog.h"
#include "reports/private_distance_info_window.h"
#include "reports/report_file_name.h"
#include "reports/report_list_model.h"
#include "reports/totals_panels.h"
#include "shell/help_topics.h"
#include "shell/main_window.h"
#include "shell/status_bar_texts.h"
#include "shell/web_site.h"
#include "store/active_vehicle.h"
#include "store/record_file.h"
#include "store/vehicle_config.h"
#include "ui/column_fitter.h"
#include "ui/help.h"
#include "ui/qt_text.h"
#include "ui/twips.h"
#include "ui/web_links.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QItemSelectionModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

namespace odavo {
namespace {

// A function-static map, created on first use. SetReportEntryOpener fills it and openEntry reads
// it.
std::map<EntryWindow, ReportEntryOpener>& Openers()
{
    static std::map<EntryWindow, ReportEntryOpener> openers;
    return openers;
}

// A QPointer, so it becomes null when the window is destroyed even if nobody cleared it.
QPointer<ReportWindow>& CurrentWindow()
{
    static QPointer<ReportWindow> window;
    return window;
}

// The tips panel links to the same site as the maker's panel of the status bar.

QTableView* MakeReportTable(const QString& name, QWidget* parent)
{
    // Every table gets its own ReportListModel, owned by the table, which is what lets modelOf
    // cast table->model() to that type. Rows are read-only and selected one whole row at a time,
    // at 18 pixels high with no row header. Right-clicks are reported through
    // customContextMenuRequested.
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setModel(new ReportListModel(table));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(18);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setSectionsClickable(true);
    table->horizontalHeader()->setStretchLastSection(false);
    table->setWordWrap(false);
    table->setIconSize(QSize(16, 16));
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // The fitter is a direct child of the table, and FitterOf finds it that way. A second
    // direct-child ColumnFitter would make that lookup ambiguous.
    new ColumnFitter(table, table->horizontalHeader());
    return table;
}

ColumnFitter* FitterOf(QTableView* table)
{
    // Returns nullptr when no fitter is a direct child, and its callers use the result without a
    // check.
    return table->findChild<ColumnFitter*>(QString(), Qt::FindDirectChildrenOnly);
}

QPushButton* MakeButton(const QString& name, const QString& caption, const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    // The buttons take no focus and are not auto-default, so keyboard focus stays in the lists and
    // Enter does not press a navigation button.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(36);
    return button;
}

}  // namespace

void SetReportEntryOpener(EntryWindow window, ReportEntryOpener opener)
{
    // An empty opener removes the entry, so openEntry then logs a message instead of opening a
    // window.
    if (opener)
        Openers()[window] = std::move(opener);
    else
        Openers().erase(window);
}

// --- Opening ---------------------------------------------------------------

ReportWindow::ReportWindow(MainWindow& mainWindow, QWidget* parent)
    : QWidget(parent),
      m_main(mainWindow)
{
    setObjectName(QStringLiteral("frmReportServer"));
    // F1 opens the help of the tab in front.
    InstallHelpKey(this, [this] {
        // The help topic follows the caption of the tab in front. An empty string is used while
        // the tab bar does not exist yet.
        return ReportTabHelpTopic(m_tabs ? m_tabs->tabText(m_tabs->currentIndex()).toStdString() : std::string());
    });
    setWindowTitle(QStringLiteral("Rapport"));
    // The window registers as current before its widgets are built, so current() already finds it
    // during construction.
    CurrentWindow() = this;
    buildUi();

    m_period.caption.clear();
    m_main.setContentType(ContentType::Report);
    // The stored settings are read back: "per100" turns on per-100 consumption, "BD" selects the
    // tax-office trip layout (otherwise the detailed one), and "details" selects Normaal
    // (otherwise Lijst).
    m_consumptionPer100 = GetRegistryColumnSetting("colReportFuelFuelUseType") == "per100";
    (GetRegistryOdavoSetting("KmRegDisplayMode") == "BD" ? m_kmSpecTaxOffice : m_kmSpecDetails)->setChecked(true);
    (GetRegistryOdavoSetting("PeriodicDisplayMode") == "details" ? m_periodicNormal : m_periodicList)
        ->setChecked(true);
    // The option groups start hidden, and applyTabFrontState later shows the one for the tab in
    // front.
    m_kmSpecOptions->hide();
    m_periodicOptions->hide();
    m_progress->hide();
    // An empty layout means no columns have been set up yet, so the first build sets them up and
    // saveColumnWidths saves nothing.
    m_layout.clear();

    const DateRecord today = TodayRecord();
    const QString month = QtText(MonthName(today.month));
    // The tooltips name today's month and year, for example "Spring naar " + month + " " + year.
    // They are set only here, so they keep the date of opening.
    const QString year = QString::number(ExpandYear(today.year));
    m_currentYear->setToolTip(QStringLiteral("Spring naar ") + year);
    m_currentMonth->setToolTip(QStringLiteral("Spring naar ") + month);
    m_currentYearMonth->setToolTip(QStringLiteral("Spring naar ") + month + QStringLiteral(" ") + year);
    // Tab clicks only start builds from here on. selectTab clears this flag for a moment while it
    // switches tabs itself.
    m_tabEvents = true;
}

ReportWindow::~ReportWindow()
{
    // The pointer is cleared only when it still points to this window.
    if (CurrentWindow() == this)
        CurrentWindow() = nullptr;
    // The list views outlive the list they show by a moment.
    showRows(m_list1, nullptr);
    showRows(m_listPeriodic, nullptr);
}

ReportWindow* ReportWindow::current()
{
    return CurrentWindow().data();
}

// While a build runs, the window is returned untouched, so a new period requested during a build
// is dropped.
ReportWindow* ReportWindow::Show(MainWindow& mainWindow, const ReportPeriod& period)
{
    ReportWindow* window = current();
    if (window && window->isBuilding())
        return window;
    if (!window) {
        // A new window is wrapped in a sub-window that is deleted on close. Its document number is
        // the sub-window count after it was added.
        window = new ReportWindow(mainWindow);
        QMdiSubWindow* document = mainWindow.documentArea()->addSubWindow(window);
        document->setAttribute(Qt::WA_DeleteOnClose);
        document->setWindowTitle(QStringLiteral("Rapport"));
        document->setWindowIcon(RowIcon(kRowIconTotals));
        window->SetDocumentWindowNumber(static_cast<int>(mainWindow.documentArea()->subWindowList().size()));
        document->showMaximized();
    }
    window->Set_PeriodeBegin(period.begin.day, period.begin.month, period.begin.year);
    window->Set_PeriodeEinde(period.end.day, period.end.month, period.end.year);
    window->SetReportType(period.mode, period.caption);
    mainWindow.setContentType(ContentType::Report);
    // Events are processed so the maximised window can appear before the build. A close during
    // this can clear current(), so the build runs only if this window is still current, and the
    // result may be nullptr.
    QApplication::processEvents();
    if (current() == window)
        window->MakeLastUsedReport();
    return current();
}

void ReportWindow::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(0);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tabTabStrip"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    // Tabs are added in the order of ReportKinds. Tab index i is tab number i + 1 for
    // ReportKindOfTab and selectTab.
    for (const ReportKindInfo& info : ReportKinds())
        m_tabs->addTab(QtText(info.tabCaption));
    outer->addWidget(m_tabs);

    m_container = new QFrame(this);
    m_container->setObjectName(QStringLiteral("fraContainer"));
    m_container->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(m_container);
    inner->setContentsMargins(8, 8, 8, 8);
    inner->setSpacing(6);

    auto* stack = new QGridLayout;
    m_list1 = MakeReportTable(QStringLiteral("lvwWindow"), m_container);
    // The main list shows grid lines unless the setting is "no". The grouped periodic list never
    // does.
    m_list1->setShowGrid(GetRegistryOdavoSetting("ListViewGridLines") != "no");
    m_listPeriodic = MakeReportTable(QStringLiteral("lvwWindowPeriodic"), m_container);
    m_listPeriodic->setShowGrid(false);
    m_noData = new QLabel(m_container);
    m_noData->setObjectName(QStringLiteral("lblGeenGegevens"));
    m_noData->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noData->setContentsMargins(0, 40, 0, 0);
    m_noData->setContextMenuPolicy(Qt::CustomContextMenu);
    m_noData->hide();
    // All three widgets share cell (0,0) and overlap, so whichever is visible is the one the user
    // sees.
    stack->addWidget(m_list1, 0, 0);
    stack->addWidget(m_listPeriodic, 0, 0);
    stack->addWidget(m_noData, 0, 0);
    // The totals panels join the stack when the totals are first shown.
    m_stack = stack;
    m_listPeriodic->hide();
    inner->addLayout(stack, 1);

    auto* options = new QHBoxLayout;
    m_periodicOptions = new QGroupBox(m_container);
    m_periodicOptions->setObjectName(QStringLiteral("fraPeriodicOptions"));
    auto* periodicRow = new QHBoxLayout(m_periodicOptions);
    periodicRow->setContentsMargins(6, 2, 6, 2);
    m_periodicNormal = new QRadioButton(QStringLiteral("Normaal"), m_periodicOptions);
    m_periodicNormal->setObjectName(QStringLiteral("optPeriodicDetails(1)"));
    m_periodicList = new QRadioButton(QStringLiteral("Lijst"), m_periodicOptions);
    m_periodicList->setObjectName(QStringLiteral("optPeriodicDetails(0)"));
    periodicRow->addWidget(m_periodicNormal);
    periodicRow->addWidget(m_periodicList);
    m_kmSpecOptions = new QGroupBox(m_container);
    m_kmSpecOptions->setObjectName(QStringLiteral("fraKmSpecOptions"));
    auto* kmRow = new QHBoxLayout(m_kmSpecOptions);
    kmRow->setContentsMargins(6, 2, 6, 2);
    m_kmSpecDetails = new QRadioButton(QStringLiteral("Uitgebreid"), m_kmSpecOptions);
    m_kmSpecDetails->setObjectName(QStringLiteral("optKmSpecDetails(0)"));
    m_kmSpecTaxOffice = new QRadioButton(QStringLiteral("Model belastingdienst (NL)"), m_kmSpecOptions);
    m_kmSpecTaxOffice->setObjectName(QStringLiteral("optKmSpecDetails(1)"));
    kmRow->addWidget(m_kmSpecDetails);
    kmRow->addWidget(m_kmSpecTaxOffice);
    options->addWidget(m_periodicOptions);
    options->addWidget(m_kmSpecOptions);
    options->addStretch(1);
    inner->addLayout(options);

    m_tipsPanel = new QFrame(m_container);
    m_tipsPanel->setObjectName(QStringLiteral("picCommercial"));
    m_tipsPanel->setFixedHeight(TwipsToPixels(640, this));
    auto* tips = new QHBoxLayout(m_tipsPanel);
    tips->setSpacing(TwipsToPixels(120, this));
    m_tipMessage = new QLabel(m_tipsPanel);
    m_tipMessage->setObjectName(QStringLiteral("lblMessageLeft"));
    m_siteLink = MakeWebSiteLink(m_tipsPanel, QStringLiteral("lblSiteLink"));
    tips->addStretch(1);
    tips->addWidget(m_tipMessage);
    tips->addWidget(m_siteLink);
    tips->addStretch(1);
    inner->addWidget(m_tipsPanel);
    outer->addWidget(m_container, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 6, 0, 0);
    m_yearFrame = new QGroupBox(QStringLiteral("Jaar"), this);
    m_yearFrame->setObjectName(QStringLiteral("fraJaar"));
    auto* yearRow = new QHBoxLayout(m_yearFrame);
    m_yearBack = MakeButton(QStringLiteral("cmdJaarMin"), QStringLiteral("<"), QStringLiteral("Jaar terug"), m_yearFrame);
    m_yearForward =
        MakeButton(QStringLiteral("cmdJaarPlus"), QStringLiteral(">"), QStringLiteral("Jaar vooruit"), m_yearFrame);
    yearRow->addWidget(m_yearBack);
    yearRow->addWidget(m_yearForward);
    m_monthFrame = new QGroupBox(QStringLiteral("Maand"), this);
    m_monthFrame->setObjectName(QStringLiteral("fraMaand"));
    auto* monthRow = new QHBoxLayout(m_monthFrame);
    m_toJanuary = MakeButton(QStringLiteral("cmdGaNaarJan"), QStringLiteral("<<"), QStringLiteral("Spring naar januari"),
                             m_monthFrame);
    m_monthBack =
        MakeButton(QStringLiteral("cmdMaandMin"), QStringLiteral("<"), QStringLiteral("Maand terug"), m_monthFrame);
    m_monthForward =
        MakeButton(QStringLiteral("cmdMaandPlus"), QStringLiteral(">"), QStringLiteral("Maand vooruit"), m_monthFrame);
    m_toDecember = MakeButton(QStringLiteral("cmdGaNaarDec"), QStringLiteral(">>"),
                              QStringLiteral("Spring naar december"), m_monthFrame);
    for (QPushButton* b : {m_toJanuary, m_monthBack, m_monthForward, m_toDecember})
        monthRow->addWidget(b);
    m_currentFrame = new QGroupBox(QStringLiteral("Huidig jaar/maand"), this);
    m_currentFrame->setObjectName(QStringLiteral("fraHuidig"));
    auto* currentRow = new QHBoxLayout(m_currentFrame);
    m_currentYear = MakeButton(QStringLiteral("cmdJ"), QStringLiteral("&J"), {}, m_currentFrame);
    m_currentMonth = MakeButton(QStringLiteral("cmdM"), QStringLiteral("&M"), {}, m_currentFrame);
    m_currentYearMonth = MakeButton(QStringLiteral("cmdJM"), QStringLiteral("J&+M"), {}, m_currentFrame);
    // The J+M button is 48 pixels wide, against the 36 that MakeButton gives every button.
    m_currentYearMonth->setFixedWidth(48);
    for (QPushButton* b : {m_currentYear, m_currentMonth, m_currentYearMonth})
        currentRow->addWidget(b);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbrProgressBar"));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_close = new QPushButton(QStringLiteral("Sluiten"), this);
    m_close->setObjectName(QStringLiteral("cmdSluiten"));
    m_close->setAutoDefault(false);
    bottom->addWidget(m_yearFrame);
    bottom->addWidget(m_monthFrame);
    bottom->addWidget(m_currentFrame);
    bottom->addSpacing(12);
    bottom->addWidget(m_progress, 1);
    bottom->addStretch(0);
    bottom->addWidget(m_close, 0, Qt::AlignBottom);
    outer->addLayout(bottom);

    // Each navigation button is paired with its NavigationButton value, and the loop below
    // connects one lambda per pair.
    const std::pair<QPushButton*, NavigationButton> navigation[] = {
        {m_yearBack, NavigationButton::YearBack},
        {m_yearForward, NavigationButton::YearForward},
        {m_toJanuary, NavigationButton::ToJanuary},
        {m_monthBack, NavigationButton::MonthBack},
        {m_monthForward, NavigationButton::MonthForward},
        {m_toDecember, NavigationButton::ToDecember},
        {m_currentYear, NavigationButton::CurrentYear},
        {m_currentMonth, NavigationButton::CurrentMonth},
        {m_currentYearMonth, NavigationButton::CurrentYearMonth},
    };
    for (const auto& [button, which] : navigation)
        connect(button, &QPushButton::clicked, this, [this, which = which] { navigate(which); });
    connect(m_close, &QPushButton::clicked, this, &ReportWindow::closeReport);
    connect(m_tabs, &QTabBar::tabBarClicked, this, &ReportWindow::tabClicked);
    // The periodic options rebuild the periodic report. The trip options (true) also set up new
    // trip columns in optionClicked.
    connect(m_periodicNormal, &QRadioButton::clicked, this, [this] { optionClicked(false); });
    connect(m_periodicList, &QRadioButton::clicked, this, [this] { optionClicked(false); });
    connect(m_kmSpecDetails, &QRadioButton::clicked, this, [this] { optionClicked(true); });
    connect(m_kmSpecTaxOffice, &QRadioButton::clicked, this, [this] { optionClicked(true); });
    // Only the main list's header is connected, because that is where the consumption column
    // toggle lives.
    connect(m_list1->horizontalHeader(), &QHeaderView::sectionClicked, this, &ReportWindow::headerClicked);
    for (QTableView* table : {m_list1, m_listPeriodic}) {
        // Escape, Delete and Ctrl+E pressed in either list are caught by eventFilter.
        table->installEventFilter(this);
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ReportWindow::updateEditState);
        // A double-click changes the record only when a valid row is selected.
        connect(table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
            const RowSelection s = selection();
            if (s.hasRow && s.row.isValid())
                changeRecord(true);
        });
        connect(table, &QWidget::customContextMenuRequested, this, [this, table](const QPoint& at) {
            // The edit state is refreshed first, so the edit menu's commands match the current
            // selection when the menu opens at the click point.
            updateEditState();
            if (QMenu* menu = m_main.commandMenu("dxpMnu_Bewerken"))
                menu->exec(table->viewport()->mapToGlobal(at));
        });
    }
    connect(m_noData, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The no-data label has no rows, so the edit menu is shown with no row selected.
        m_main.setReportRowSelected(false);
        if (QMenu* menu = m_main.commandMenu("dxpMnu_Bewerken"))
            menu->exec(m_noData->mapToGlobal(at));
    });
}

// --- Period and mode ---------------------------------------------------------------

void ReportWindow::Set_PeriodeBegin(int day, int month, int year)
{
    // Day and month are narrowed to int16, and the year is passed through ExpandYear before it is
    // stored.
    m_period.begin = DateRecord{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                                ExpandYear(static_cast<std::int16_t>(year))};
}

void ReportWindow::Set_PeriodeEinde(int day, int month, int year)
{
    m_period.end = DateRecord{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                              ExpandYear(static_cast<std::int16_t>(year))};
}

void ReportWindow::SetReportType(std::int16_t mode, const std::string& periodCaption)
{
    m_period.mode = mode;
    m_period.caption = periodCaption;
    // The navigation frames show only in month mode. The progress bar stays hidden until a build
    // in another mode shows it.
    const bool month = mode == kReportModeMonth;
    m_yearFrame->setVisible(month);
    m_monthFrame->setVisible(month);
    m_currentFrame->setVisible(month);
    m_progress->setVisible(false);
}

void ReportWindow::UpdateMaandJaarButtons()
{
    // Which buttons are enabled depends on the period's begin date and on today.
    const NavigationEnabled e = NavigationButtonsFor(m_period.begin, TodayRecord());
    m_yearBack->setEnabled(e.yearBack);
    m_yearForward->setEnabled(e.yearForward);
    m_monthBack->setEnabled(e.monthBack);
    m_monthForward->setEnabled(e.monthForward);
    m_toJanuary->setEnabled(e.toJanuary);
    m_toDecember->setEnabled(e.toDecember);
    m_currentYear->setEnabled(e.currentYear);
    m_currentMonth->setEnabled(e.currentMonth);
    m_currentYearMonth->setEnabled(e.currentYearMonth);
}

void ReportWindow::navigate(NavigationButton button)
{
    // Navigation is ignored during a build, after closing, and outside month mode.
    if (m_building || m_closed || m_period.mode != kReportModeMonth)
        return;
    // The whole period is replaced by the navigated one, and then the same report kind is built
    // again.
    m_period = NavigatedPeriod(m_period.begin, button, TodayRecord());
    UpdateMaandJaarButtons();
    if (!m_kind.empty())
        buildReport(m_kind);
}

// --- Tabs and options ----------------------------------------------------------------

void ReportWindow::selectTab(int tab)
{
    // The flag is restored to its earlier value instead of being set to true, so a nested call
    // leaves it as it was found. Tab numbers start at 1, so tab 1 is index 0.
    const bool events = m_tabEvents;
    m_tabEvents = false;
    m_tabs->setCurrentIndex(tab - 1);
    applyTabFrontState(tab);
    m_tabEvents = events;
}

void ReportWindow::applyTabFrontState(int tab)
{
    // Only the option group of the kind in front is shown: the periodic group for the periodic
    // kind and the trip group for the km spec kind.
    const std::string_view kind = ReportKindOfTab(tab);
    m_periodicOptions->setVisible(kind == kReportPeriod);
    m_kmSpecOptions->setVisible(kind == kReportKmSpec);
}

void ReportWindow::tabClicked(int index)
{
    // An index of -1 means the click missed every tab.
    if (index < 0)
        return;
    // The options follow the clicked tab even during a build, while the report being built stays
    // as it is.
    applyTabFrontState(index + 1);
    if (!m_tabEvents || m_building)
        return;
    // The widths of the report being left are saved before the new build replaces m_list and the
    // columns.
    saveColumnWidths();
    buildReport(std::string(ReportKindOfTab(index + 1)));
}

void ReportWindow::optionClicked(bool trips)
{
    if (!m_tabEvents || m_building)
        return;
    saveColumnWidths();
    // Clearing the layout makes the next build set up its columns again, because m_layout will
    // differ from the new layout.
    m_layout.clear();
    // The trip layout changes the column set, so the rows are detached and the trip columns are
    // set up here. Setting m_layout to the km spec layout then lets buildReport keep these columns
    // unless their count differs.
    if (trips) {
        showRows(m_list1, nullptr);
        const ListVehicle vehicle = LoadListVehicle(VehicleFolder());
        setUpColumns(m_list1, TripColumns(vehicle, m_kmSpecTaxOffice->isChecked()));
        m_layout = kLayoutKmSpec;
        buildReport(std::string(kReportKmSpec));
    } else {
        buildReport(std::string(kReportPeriod));
    }
}

void ReportWindow::headerClicked(int section)
{
    // Only header section 6 of the fuel list, with the fuel layout in place and no build running,
    // switches per-100 consumption and rebuilds. Every other click does nothing.
    if (m_building || m_kind != kReportFuel || section != 6 || m_layout != kLayoutFuel)
        return;
    m_consumptionPer100 = !m_consumptionPer100;
    buildReport(m_kind);
}

// --- Building ------------------------------------------------------------------------

void ReportWindow::MakeLastUsedReport()
{
    const std::string stored = GetRegistryOdavoSetting("ReportType");
    const int tab = ReportTabOfKind(stored);
    // selectTab restores the earlier tab-event flag, so the flag is switched on explicitly
    // afterwards, before the first build.
    selectTab(tab);
    m_tabEvents = true;
    buildReport(std::string(ReportKindOfTab(tab)));
    UpdateMaandJaarButtons();
}

void ReportWindow::rebuild()
{
    // A request made during a build is remembered, and finishBuild queues the rebuild when the
    // build ends.
    if (m_building) {
        m_rebuildRequested = true;
        return;
    }
    if (!m_kind.empty() && !m_closed)
        buildReport(m_kind);
}

void ReportWindow::setCaptions(const std::string& kind)
{
    const std::string description = PeriodDescription(m_period);
    // The main window title becomes its caption plus " - " and the period description. m_title is
    // the caption used when printing.
    m_main.setWindowTitle(m_main.captionString() + QStringLiteral(" - ") + QtText(description));
    m_title = ReportTitle(kind, m_kmSpecTaxOffice->isChecked(), m_period);
}

TotalsPanels* ReportWindow::totalsPanels()
{
    // The panels are created on first use and put in the same grid cell as the lists, aligned
    // top-left. Their private-distance handler shows the modal explanation for the year in which
    // the period ends.
    if (!m_totals) {
        m_totals = new TotalsPanels(m_container);
        m_totals->setPrivateDistanceHandler([this] {
            PrivateDistanceInfoWindow info(ExpandYear(m_period.end.year), this);
            info.exec();
        });
        m_totals->hide();
        m_stack->addWidget(m_totals, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    return m_totals;
}

void ReportWindow::hideTotals()
{
    if (m_totals)
        m_totals->hide();
}

void ReportWindow::showNoData(const QString& text)
{
    hideTotals();
    // The text is shown with "\r\n" appended.
    m_noData->setText(text + QStringLiteral("\r\n"));
    m_noData->show();
    m_list1->hide();
    m_listPeriodic->hide();
    // The no-data layout makes saveColumnWidths skip and makes textReport mark the report as
    // having no data.
    m_layout = kLayoutNoData;
    m_main.setReportRowSelected(false);
}

ReportListModel* ReportWindow::modelOf(QTableView* table)
{
    // The static_cast relies on MakeReportTable giving every table a ReportListModel.
    return static_cast<ReportListModel*>(table->model());
}

void ReportWindow::showRows(QTableView* table, const ReportRows* rows)
{
    modelOf(table)->setRows(rows);
}

void ReportWindow::setUpColumns(QTableView* table, const std::vector<ReportColumn>& columns)
{
    modelOf(table)->setColumns(columns);
    std::vector<int> minimum;
    std::vector<bool> fixed;
    std::vector<std::string> keys;
    for (const ReportColumn& column : columns) {
        // The stored width, or the column's default when none is stored, is in twips and becomes
        // the column's minimum width in pixels.
        const int width = ColumnWidth(column.widthKey, column.defaultWidth);
        minimum.push_back(TwipsToPixels(width, this));
        // Only a width the user dragged is stored, so one that differs from
        // the design is the user's and is kept as it is.
        fixed.push_back(width != column.defaultWidth);
        keys.push_back(column.widthKey);
    }
    // The stretching column is chosen from the width keys of all the columns.
    FitterOf(table)->setColumns(std::move(minimum), std::move(fixed), StretchColumnOf(keys));
}

void ReportWindow::setBuildingState(bool building)
{
    m_building = building;
    // The tabs, options and navigation are disabled so they cannot start another build, while the
    // close button and the lists stay enabled. Each call with true pushes a busy cursor and each
    // call with false pops it, so the calls must come in pairs.
    for (QWidget* w : std::initializer_list<QWidget*>{m_tabs, m_periodicOptions, m_kmSpecOptions, m_yearFrame,
                                                      m_monthFrame, m_currentFrame})
        w->setEnabled(!building);
    if (building)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool ReportWindow::buildTotals()
{
    const ListVehicle vehicle = LoadListVehicle(VehicleFolder());
    // Every label starts from its reset text, so no figure of an earlier period stays.
    m_totalsView = ResetTotalsView(vehicle, m_period);
    m_kind = kReportTotal;
    setCaptions(m_kind);
    // Tab 6 is the totals tab.
    selectTab(6);
    showRows(m_list1, nullptr);
    showRows(m_listPeriodic, nullptr);
    // The list is emptied, so the lists hold no rows and saveColumnWidths finds no columns to
    // save.
    m_list = ReportList{};
    m_list.kind = kReportTotal;
    m_main.setReportRowSelected(false);
    m_main.setReportCanAdd(false);
    // For a vehicle closed before the period, the text is shown and the method returns before the
    // busy state starts.
    if (const auto closed = ClosedVehicleText(ActiveVehicle().closeDate, m_period.begin)) {
        showNoData(QtText(*closed));
        setTip(m_kind);
        finishBuild();
        return false;
    }
    m_list1->hide();
    m_listPeriodic->hide();
    m_noData->hide();
    totalsPanels()->showView(m_totalsView);
    m_totals->show();
    m_layout = kLayoutTotal;
    // The progress bar is used only outside month mode, and it starts at 1 percent.
    const bool fixed = m_period.mode != kReportModeMonth;
    if (fixed) {
        m_progress->setValue(1);
        m_progress->show();
    }
    setBuildingState(true);
    // The guard lets the method return without touching members if the window is destroyed while
    // events are processed.
    const QPointer<ReportWindow> self(this);
    QApplication::processEvents();
    TotalsView view = BuildTotalsView(vehicle, m_period, GetRegistryOdavoSetting("InterpretFuelCostsAs"),
                                      [&](int done, int total) {
                                          // Example: 3 of 12 months done gives 3 * 100 / 12 = 25
                                          // percent. A total of 0 is skipped, which avoids
                                          // dividing by zero.
                                          if (fixed && total > 0)
                                              m_progress->setValue(done * 100 / total);
                                      });
    if (!self)
        return false;
    setBuildingState(false);
    m_progress->hide();
    m_totalsView = std::move(view);
    // A failed calculation is logged and its error is shown as the no-data text.
    if (m_totalsView.ok) {
        totalsPanels()->showView(m_totalsView);
    } else {
        WriteLogEntry(kLogWarning, 0, "Totalen niet berekend: " + m_totalsView.error);
        showNoData(QtText(m_totalsView.error));
    }
    setTip(m_kind);
    finishBuild();
    return m_totalsView.ok;
}

bool ReportWindow::buildReport(const std::string& kind)
{
    // A build asked for during a build is remembered for finishBuild and returns false at once.
    if (m_building) {
        m_rebuildRequested = true;
        return false;
    }
    if (m_closed)
        return false;
    if (kind == kReportTotal)
        return buildTotals();

    m_kind = kind;
    setCaptions(kind);
    // selectTab moves the tab without going through tabClicked, so it does not start a second
    // build.
    selectTab(ReportTabOfKind(kind));
    // The views let go of the rows before the list is replaced.
    showRows(m_list1, nullptr);
    showRows(m_listPeriodic, nullptr);
    m_main.setReportRowSelected(false);
    // The add command is enabled only when the report kind has an entry window.
    m_main.setReportCanAdd(EntryWindowOfKind(kind) != EntryWindow::None);

    // For a vehicle closed before the period, an empty list of this kind is kept so that printing
    // and selection still see the kind. The options are disabled.
    if (const auto closed = ClosedVehicleText(ActiveVehicle().closeDate, m_period.begin)) {
        m_list = ReportList{};
        m_list.kind = kind;
        showNoData(QtText(*closed));
        m_periodicOptions->setEnabled(false);
        m_kmSpecOptions->setEnabled(false);
        setTip(kind);
        return false;
    }

    const ListVehicle vehicle = LoadListVehicle(VehicleFolder());
    // The stored list options are overridden by the window's own controls for consumption, trip
    // layout and grouping.
    ListOptions options = StoredListOptions();
    options.consumptionPer100 = m_consumptionPer100;
    options.taxOfficeLayout = m_kmSpecTaxOffice->isChecked();
    options.groupedPeriodic = m_periodicNormal->isChecked();
    const bool fixed = m_period.mode != kReportModeMonth;
    if (fixed) {
        m_progress->setValue(1);
        m_progress->show();
    }

    // Fuel, maintenance, misc and periodic get their own columns, and any other kind gets the trip
    // columns.
    const std::vector<ReportColumn> columns = [&] {
        if (kind == kReportFuel)
            return FuelColumns(vehicle, options.consumptionPer100);
        if (kind == kReportMaint)
            return MaintColumns(vehicle);
        if (kind == kReportMisc)
            return MiscColumns(vehicle);
        if (kind == kReportPeriod)
            return PeriodicColumns(vehicle);
        return TripColumns(vehicle, options.taxOfficeLayout);
    }();
    const std::string layout = kind == kReportFuel    ? std::string(kLayoutFuel)
                               : kind == kReportMaint ? std::string(kLayoutMaint)
                               : kind == kReportMisc  ? std::string(kLayoutMisc)
                               : kind == kReportPeriod ? std::string(kLayoutPeriodic)
                                                       : std::string(kLayoutKmSpec);
    // A full setup, with widths and fitter, runs only when the layout or the column count changes.
    // Otherwise only the headers are replaced, so widths the user dragged stay. It then shows
    // either the main list or the grouped periodic list.
    const auto showColumns = [&] {
        if (m_layout != layout || modelOf(m_list1)->columnCount() != static_cast<int>(columns.size()))
            setUpColumns(m_list1, columns);
        else
            modelOf(m_list1)->setColumns(columns);
        m_layout = layout;
        m_noData->hide();
        hideTotals();
        const bool grouped = kind == kReportPeriod && options.groupedPeriodic;
        m_list1->setVisible(!grouped);
        m_listPeriodic->setVisible(grouped);
    };

    setBuildingState(true);
    const QPointer<ReportWindow> self(this);
    ListProgress progress;
    // The columns appear as soon as the builder has its first row, and events are processed so the
    // view is drawn before the build ends.
    progress.firstRow = [&] {
        showColumns();
        QApplication::processEvents();
    };
    progress.monthDone = [&](int done, int total) {
        if (fixed && total > 0)
            m_progress->setValue(done * 100 / total);
        QApplication::processEvents();
    };
    ReportList list = BuildReportList(kind, vehicle, m_period, options, progress);
    // If the window was destroyed during the build, the method returns without touching any
    // member.
    if (!self)
        return false;
    setBuildingState(false);
    m_list = std::move(list);
    // An incomplete list is still shown, and the error is only logged.
    if (!m_list.ok)
        WriteLogEntry(kLogWarning, 0, "Rapport niet volledig opgebouwd: " + m_list.error);

    const bool withRows = m_list.hasRows();
    if (withRows) {
        showColumns();
        showRows(m_list1, &m_list.rows);
        // The grouped periodic columns are derived from the main list's current pixel widths,
        // converted back to twips.
        if (kind == kReportPeriod && options.groupedPeriodic) {
            std::vector<int> widths;
            for (int i = 0; i < modelOf(m_list1)->columnCount(); ++i)
                widths.push_back(PixelsToTwips(m_list1->columnWidth(i), this));
            m_list.groupedColumns = PeriodicGroupedColumns(vehicle, widths);
            setUpColumns(m_listPeriodic, m_list.groupedColumns);
            showRows(m_listPeriodic, &m_list.groupedRows);
        }
        m_periodicOptions->setEnabled(true);
        m_kmSpecOptions->setEnabled(true);
        // In the tax-office trip layout, the title becomes the caption plus additionCaption, which
        // replaces the period description set in setCaptions.
        if (kind == kReportKmSpec && options.taxOfficeLayout)
            m_main.setWindowTitle(m_main.captionString() + QtText(m_list.additionCaption));
    } else {
        showNoData(QString::fromUtf8(kNoDataText));
        // Without rows, the options are disabled only for the periodic and trip reports, the two
        // kinds that have option groups.
        if (kind == kReportPeriod || kind == kReportKmSpec) {
            m_periodicOptions->setEnabled(false);
            m_kmSpecOptions->setEnabled(false);
        }
    }
    m_progress->hide();
    setTip(kind);
    finishBuild();
    // Returns true only when there are rows and the builder reported success.
    return withRows && m_list.ok;
}

void ReportWindow::finishBuild()
{
    // A pending close wins and returns at once. Any rebuild request is then left alone, and the
    // closed window ignores it anyway.
    if (m_closeRequested) {
        m_closeRequested = false;
        closeReport();
        return;
    }
    if (m_rebuildRequested) {
        m_rebuildRequested = false;
        // The rebuild is queued instead of called, so the current build's caller unwinds first.
        // The QPointer drops it if the window is gone by then.
        QMetaObject::invokeMethod(this, [self = QPointer<ReportWindow>(this)] {
            if (self)
                self->rebuild();
        }, Qt::QueuedConnection);
    }
}

void ReportWindow::setTip(const std::string& kind)
{
    // The tip depends on the report kind and on today's day of the month.
    const ReportTip tip = TipForReport(kind, TodayRecord().day);
    m_tipMessage->setText(QtText(tip.message));
    m_siteLink->setVisible(tip.showLink);
}

void ReportWindow::saveColumnWidths()
{
    // Nothing is saved before any columns are set up, for the no-data or totals layouts, or when
    // the list has no columns.
    if (m_layout.empty() || m_layout == kLayoutNoData || m_layout == kLayoutTotal || m_list.columns.empty())
        return;
    std::vector<OdavoValue> values;
    const auto add = [&](QTableView* table, const std::vector<ReportColumn>& columns) {
        // Only columns the user dragged and whose savesWidth is set are stored, in twips, under
        // their width key in the columns section.
        const std::set<int>& dragged = FitterOf(table)->userSizedColumns();
        for (int i = 0; i < static_cast<int>(columns.size()) && i < modelOf(table)->columnCount(); ++i) {
            const ReportColumn& column = columns[static_cast<std::size_t>(i)];
            if (column.savesWidth && dragged.count(i))
                values.push_back({kColumnsSection, column.widthKey,
                                  std::to_string(PixelsToTwips(table->columnWidth(i), this))});
        }
    };
    // The grouped list's widths are saved when it is the visible one, otherwise those of the main
    // list.
    if (m_list.kind == kReportPeriod && !m_list.groupedColumns.empty() && m_listPeriodic->isVisible())
        add(m_listPeriodic, m_list.groupedColumns);
    else
        add(m_list1, m_list.columns);
    // The fuel report also saves its consumption mode as a column setting, and the constructor
    // reads it back.
    if (m_list.kind == kReportFuel)
        values.push_back({kColumnsSection, "colReportFuelFuelUseType", m_consumptionPer100 ? "per100" : "default"});
    SaveOdavoValues(values);
}

// --- Selection and edits ---------------------------------------------------------------

QTableView* ReportWindow::frontList() const
{
    // The front list is the grouped periodic list whenever that list is visible, otherwise the
    // main list.
    return m_listPeriodic->isVisible() ? m_listPeriodic : m_list1;
}

RowSelection ReportWindow::selection() const
{
    RowSelection s;
    s.kind = m_kind;
    s.taxOfficeLayout = m_kmSpecTaxOffice->isChecked();
    // With no-data text shown, the selection carries only the kind and the layout.
    if (m_noData->isVisible())
        return s;
    QTableView* table = frontList();
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return s;
    const int row = selected.first().row();
    const bool grouped = table == m_listPeriodic;
    const ReportRows& rows = grouped ? m_list.groupedRows : m_list.rows;
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return s;
    s.hasRow = true;
    s.row = rows[static_cast<std::size_t>(row)];
    // A grouped row carries its own list position. A main-list position is the 1-based row, so row
    // 0 is position 1.
    s.position = grouped ? s.row.listPosition : row + 1;
    if (m_kind == kReportPeriod)
        s.listRows = m_list.rows;
    return s;
}

void ReportWindow::updateEditState()
{
    const RowSelection s = selection();
    m_main.setReportRowSelected(s.hasRow && s.row.isValid());
}

void ReportWindow::openEntry(EntryWindow window, const std::filesystem::path& file, const RecordIdentity& record)
{
    // Without a registered opener, the event is logged and nothing opens.
    const auto opener = Openers().find(window);
    if (opener == Openers().end()) {
        WriteLogEntry(kLogInformation, 0, "Dit soort gegevens kan nog niet vanuit het rapport worden ingevoerd.");
        return;
    }
    const QPointer<ReportWindow> self(this);
    // The opener gets a rebuild callback, guarded so it does nothing once the window is gone.
    opener->second(file, record, [self] {
        if (self)
            self->rebuild();
    });
}

void ReportWindow::addRecord()
{
    if (m_building || m_closed)
        return;
    // The kind comes from the tab in front, not from m_kind, which may belong to a build that has
    // not finished.
    const EntryWindow window = EntryWindowOfKind(ReportKindOfTab(m_tabs->currentIndex() + 1));
    if (window != EntryWindow::None)
        openEntry(window);
}

void ReportWindow::changeRecord(bool fromDoubleClick)
{
    if (m_building || m_closed)
        return;
    const RowSelection s = selection();
    const ChangeTarget target = PrepareChange(LoadListVehicle(VehicleFolder()), m_period, s, fromDoubleClick);
    if (target.window == EntryWindow::None)
        return;
    const QPointer<ReportWindow> self(this);
    QTableView* table = frontList();
    // The row is remembered before the entry window opens. After a double-click in the fuel or
    // trip report, the same row index is selected again once pending events, such as a queued
    // rebuild, have run.
    const int row = table->currentIndex().row();
    openEntry(target.window, target.file, {target.number, target.bytes});
    if (!self)
        return;
    // Book values always trigger a rebuild after their window closes.
    if (target.window == EntryWindow::BookValues)
        rebuild();
    if (fromDoubleClick && (m_kind == kReportFuel || m_kind == kReportKmSpec)) {
        QApplication::processEvents();
        if (self && row >= 0 && row < modelOf(m_list1)->rowCount()) {
            m_list1->selectRow(row);
            m_list1->scrollTo(modelOf(m_list1)->index(row, 0));
        }
    }
}

void ReportWindow::removeRecord()
{
    if (m_building || m_closed)
        return;
    const RemoveOutcome outcome = RemoveSelectedRecord(LoadListVehicle(VehicleFolder()), m_period, selection());
    // The outcome may ask for the book values window. In that case a rebuild always follows it.
    if (outcome.openBookValues) {
        openEntry(EntryWindow::BookValues);
        rebuild();
        return;
    }
    if (outcome.rebuild)
        rebuild();
}

// --- Printing ----------------------------------------------------------------------------

TextReportSource ReportWindow::textReport() const
{
    const ActiveVehicleState& active = ActiveVehicle();
    TextReportSource source;
    source.kind = m_kind;
    source.title = m_title;
    source.period = m_period;
    // The source points to m_list and m_totalsView instead of copying them, so it is valid only
    // while they stay unchanged.
    source.list = &m_list;
    source.totals = &m_totalsView;
    source.noData = m_layout == kLayoutNoData;
    source.groupedPeriodic = m_periodicNormal->isChecked();
    source.taxOfficeLayout = m_kmSpecTaxOffice->isChecked();
    source.vehicleName = active.name;
    source.licencePlate = active.licencePlate;
    source.owner = active.owner;
    source.vehicle = LoadListVehicle(VehicleFolder());
    source.consumptionHeader = ConsumptionHeader(source.vehicle, m_consumptionPer100);
    return source;
}

void ReportWindow::Afdrukken()
{
    if (m_building || m_closed || m_kind.empty())
        return;
    // The trip report proposes landscape orientation, and every other report proposes portrait.
    const bool trips = m_kind == kReportKmSpec;
    PrintOutputName output;
    output.baseName = QString::fromStdString(ProposedFileName(
        {ActiveVehicle().name, ReportFileSubject(m_kind, m_kmSpecTaxOffice->isChecked(), m_period)}, ""));
    const PrintChoice choice =
        AskPrintChoice(this, QtText(m_title), trips, output, [kind = m_kind](bool toFile, bool landscape) {
            return TextReportWidthFits(kind, toFile, landscape);
        });
    QApplication::processEvents();
    // After the dialogs the window may be building or closed, and then nothing is printed.
    if (m_building || m_closed)
        return;
    const TextReportSource source = textReport();
    // A file is written directly with the first flag set to true. A printer gets the same report
    // written with false into a temporary file.
    if (choice.result == PrintResult::File) {
        WriteTextReport(choice.fileName.toStdString(), true, choice.landscape, source);
        return;
    }
    if (choice.result != PrintResult::Printer || !choice.printer)
        return;
    PrintThroughTemporaryFile(
        [&](const std::filesystem::path& path) { return WriteTextReport(path, false, choice.landscape, source); },
        choice.landscape, *choice.printer);
}

// --- Keys and closing -------------------------------------------------------------------

bool ReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_list1 || watched == m_listPeriodic) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // These keys are consumed here and handled by keyPressEvent, so the table never acts on
        // them itself.
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Delete ||
            (key->key() == Qt::Key_E && key->modifiers() & Qt::ControlModifier)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ReportWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the report, Delete removes the selected record and Ctrl+E runs the main
    // window's euro calculator command.
    if (event->key() == Qt::Key_Escape)
        closeReport();
    else if (event->key() == Qt::Key_Delete)
        removeRecord();
    else if (event->key() == Qt::Key_E && (event->modifiers() & Qt::ControlModifier))
        m_main.runCommand("dxpMnuExtraEurocalculator");
    else
        QWidget::keyPressEvent(event);
}

void ReportWindow::closeReport()
{
    // A close during a build is deferred until finishBuild.
    if (m_building) {
        m_closeRequested = true;
        return;
    }
    // Inside a sub-window, the sub-window is closed and then deleted because of WA_DeleteOnClose.
    // Otherwise only this widget is closed.
    if (auto* document = qobject_cast<QMdiSubWindow*>(parentWidget()))
        document->close();
    else
        close();
}

void ReportWindow::closeEvent(QCloseEvent* event)
{
    if (m_building) {
        // The builder is still running below this event: close when it ends.
        m_closeRequested = true;
        event->ignore();
        return;
    }
    // The bookkeeping runs once. It stores the report kind, the column widths and the display
    // modes, then resets the main window's content type and title and clears the current-window
    // pointer.
    if (!m_closed) {
        m_closed = true;
        // The kind is saved before m_kind is cleared, and MakeLastUsedReport reads it back the
        // next time.
        SaveRegistryOdavoSetting("ReportType", m_kind);
        m_period.mode = kReportModeNone;
        m_period.caption.clear();
        saveColumnWidths();
        m_kind.clear();
        SaveRegistryOdavoSetting("KmRegDisplayMode", m_kmSpecTaxOffice->isChecked() ? "BD" : "details");
        // "normal" is stored when Lijst is checked and "details" otherwise. The constructor turns
        // "details" into Normaal and anything else into Lijst.
        SaveRegistryOdavoSetting("PeriodicDisplayMode", m_periodicList->isChecked() ? "normal" : "details");
        m_main.setContentType(ContentType::VehicleInfo);
        m_main.setWindowTitle(m_main.captionString());
        if (CurrentWindow() == this)
            CurrentWindow() = nullptr;
    }
    event->accept();
}

// --- Commands of the main window ------------------------------------------------------------

void ConnectReportCommands(MainWindow& mainWindow)
{
    MainWindow* main = &mainWindow;
    // Gives the current window's period begin and end, or an empty value when no report window is
    // open.
    const auto shownPeriod = []() -> ShownReportPeriod {
        if (ReportWindow* report = ReportWindow::current())
            return {report->sQueryPeriodBegin(), report->sQueryPeriodEnd()};
        return {};
    };
    const auto showFuelList = [] {
        if (ReportWindow* report = ReportWindow::current())
            report->MakeFuelReport();
    };
    SetFuelEntryReportLink({showFuelList, shownPeriod});
    // The fuel opener runs a modal fuel entry window. A record number above 0 is first loaded with
    // Modify, and a failed load opens nothing. Number 0 opens the window empty for a new record.
    SetReportEntryOpener(EntryWindow::Fuel, [main, shownPeriod](const std::filesystem::path& file,
                                                                const RecordIdentity& record,
                                                                std::function<void()> rebuild) {
        FuelEntryWindow window(main);
        window.SetCallerID(QStringLiteral("ReportServer"));
        window.setShownReportPeriod(shownPeriod());
        window.setReportRebuild(std::move(rebuild));
        window.setMenuRefresh([main] { main->setCommandState(main->commandState()); });
        if (record.number > 0 && !window.Modify(file, record.number, record.bytes))
            return;
        window.exec();
    });

    // quick turns a period function into a handler that applies it to today. The handler does
    // nothing when no vehicle is active.
    const auto quick = [main](ReportPeriod (*period)(const DateRecord&)) {
        return [main, period] {
            if (IsVehicleActive())
                ReportWindow::Show(*main, period(TodayRecord()));
        };
    };
    mainWindow.setCommandHandler("dxpMnuRapporten_Huidigkalenderjaar", quick(&CurrentYearPeriod));
    mainWindow.setCommandHandler("dxpMnuRapporten_Huidigemaand", quick(&CurrentMonthPeriod));
    mainWindow.setCommandHandler("dxpMnuRapporten_Vorigemaand", quick(&PreviousMonthPeriod));
    mainWindow.setCommandHandler("dxpMnuRapporten_Periodeselectie", [main] {
        if (!IsVehicleActive())
            return;
        PeriodSelectionWindow window(main);
        if (window.exec() == QDialog::Accepted)
            ReportWindow::Show(*main, window.chosenPeriod());
    });
    // edit turns a member function into a handler that calls it on the current window, but only
    // while report content is shown.
    const auto edit = [main](void (ReportWindow::*command)()) {
        return [main, command] {
            ReportWindow* report = ReportWindow::current();
            if (report && main->contentType() == ContentType::Report)
                (report->*command)();
        };
    };
    mainWindow.setCommandHandler("dxpMnuBewerken_Nieuw", edit(&ReportWindow::addRecord));
    // Changing through the menu passes false, so it is not treated as a double-click.
    mainWindow.setCommandHandler("dxpMnuBewerken_Wijzigen", [main] {
        ReportWindow* report = ReportWindow::current();
        if (report && main->contentType() == ContentType::Report)
            report->changeRecord(false);
    });
    mainWindow.setCommandHandler("dxpMnuBewerken_Verwijderen", edit(&ReportWindow::removeRecord));
    ConnectPrintCommand(mainWindow);
}

}  // namespace odavo
