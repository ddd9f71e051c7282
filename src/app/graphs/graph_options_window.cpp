/*
 * Builds the non-modal graph options dialog with four tabs: two tabs of series rows (a show
 * checkbox, a blocks checkbox and a colour swatch for each), a range and domain tab, and a tab for
 * other options. applyOptions loads the widgets from stored GraphOptions and options() reads them
 * back. User changes emit redrawRequested, domainChanged, intervalChanged, horizontalGridToggled
 * or seriesSwitchedOn for the owner to act on. m_quiet suppresses these signals while the code
 * sets widgets itself. The Y-axis box is checked when it loses focus, on Enter and on the draw
 * button, and closing the dialog only hides it.
 */
#include "graphs/graph_options_window.h"

#include "foundation/messages.h"
#include "foundation/settings.h"
#include "graphs/graph_painter.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace odavo {

namespace {

// Gives array-style object names, for example indexed("chkGraph", 3) is "chkGraph(3)".
QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The rows of the two series tabs, in the order they are listed.
constexpr int kTabOneSeries[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14};
// Together the lists hold indexes 0 to 18 once each. Every index below kGraphSeriesCount needs a
// row here, because applyOptions, options and eventFilter dereference m_graph, m_block and
// m_swatch for all of them.
constexpr int kTabTwoSeries[] = {6, 7, 8, 15, 16, 17, 18};

}  // namespace

GraphOptionsWindow::GraphOptionsWindow(const GraphVehicle& vehicle, int currentYear, QWidget* parent)
    : QDialog(parent), m_vehicle(vehicle), m_currentYear(currentYear)
{
    setObjectName(QStringLiteral("frmGraphs"));
    setWindowTitle(QStringLiteral("Odavo Grafiek Opties"));
    // Non-modal, so the graph window stays usable while options are changed and redraws follow
    // each change.
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabOpties"));
    m_tabs->setUsesScrollButtons(false);
    m_tabs->addTab(buildSeriesTab(0), QStringLiteral("Grafieken I"));
    m_tabs->addTab(buildSeriesTab(1), QStringLiteral("Grafieken II"));
    m_tabs->addTab(buildRangeTab(), QStringLiteral("Bereik/Domein"));
    m_tabs->addTab(buildOtherTab(), QStringLiteral("Overig"));
    layout->addWidget(m_tabs);

    auto* bottom = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgGraph"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setVisible(false);
    bottom->addWidget(m_progress, 1);
    bottom->addStretch();
    auto* close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("cmdSluiten"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &GraphOptionsWindow::reject);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // Quiet while loading, so filling the widgets from settings emits no redraw or domain signals.
    m_quiet = true;
    applyOptions(ReadGraphOptions());
    const GraphYearList years = MakeGraphYearList(ScanGraphFiles(m_vehicle.calc.folder).years, m_currentYear);
    for (int year : years.years)
        m_years->addItem(QString::number(year));
    // If the selected year is not in the list, the first item added stays current.
    m_years->setCurrentText(QString::number(years.selected));
    m_domain[0]->setChecked(true);
    m_years->setEnabled(false);
    // Both warning icons start hidden until the owner reports that the data exceeds the range.
    showRangeWarning(false);
    m_quiet = false;
}

QWidget* GraphOptionsWindow::buildSeriesTab(int tab)
{
    auto* page = new QWidget;
    page->setObjectName(tab == 0 ? QStringLiteral("fraGrafieken1") : QStringLiteral("fraGrafieken2"));
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Grafiek")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Blokjes")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kleur")), 0, 2);
    int row = 1;
    // Creates the three widgets of one series and puts them on the next grid row. Each row's
    // swatch gets this window as event filter, because labels have no click signal.
    auto addRow = [&](int index) {
        const auto i = static_cast<std::size_t>(index);
        m_graph[i] = new QCheckBox(QtText(SeriesCaption(index, m_vehicle)), page);
        m_graph[i]->setObjectName(indexed("chkGraph", index));
        m_block[i] = new QCheckBox(page);
        m_block[i]->setObjectName(indexed("chkBlok", index));
        m_block[i]->setToolTip(QStringLiteral("Blokjes bij de punten"));
        m_swatch[i] = new QLabel(page);
        m_swatch[i]->setObjectName(indexed("lblColor", index));
        m_swatch[i]->setFixedSize(36, 16);
        m_swatch[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_swatch[i]->setCursor(Qt::PointingHandCursor);
        m_swatch[i]->setToolTip(QStringLiteral("Klik om de kleur te kiezen"));
        m_swatch[i]->installEventFilter(this);
        grid->addWidget(m_graph[i], row, 0);
        grid->addWidget(m_block[i], row, 1, Qt::AlignHCenter);
        grid->addWidget(m_swatch[i], row, 2);
        ++row;
        // Series that do not apply to this vehicle still get widgets, so the arrays stay complete;
        // they are only hidden.
        const bool shown = SeriesShownFor(index, m_vehicle);
        m_graph[i]->setVisible(shown);
        m_block[i]->setVisible(shown);
        m_swatch[i]->setVisible(shown);
        // The blocks checkbox follows the graph checkbox even while quiet. Switching a series on
        // emits seriesSwitchedOn before redrawRequested.
        connect(m_graph[i], &QCheckBox::toggled, this, [this, i](bool on) {
            m_block[i]->setEnabled(on);
            if (m_quiet)
                return;
            if (on)
                emit seriesSwitchedOn();
            emit redrawRequested();
        });
        connect(m_block[i], &QCheckBox::toggled, this, [this] {
            if (!m_quiet)
                emit redrawRequested();
        });
    };
    if (tab == 0)
        for (int index : kTabOneSeries)
            addRow(index);
    else
        for (int index : kTabTwoSeries)
            addRow(index);
    // The stretch below the last row keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* GraphOptionsWindow::buildRangeTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("fraBereikDomein"));
    auto* layout = new QVBoxLayout(page);

    auto* range = new QGroupBox(QStringLiteral("Bereik"), page);
    range->setObjectName(QStringLiteral("fraBereik"));
    auto* rg = new QGridLayout(range);
    m_auto = new QRadioButton(QStringLiteral("Automatisch"), range);
    m_auto->setObjectName(QStringLiteral("optBereik(0)"));
    m_manual = new QRadioButton(QStringLiteral("Handmatig:"), range);
    m_manual->setObjectName(QStringLiteral("optBereik(1)"));
    m_round = new QCheckBox(QStringLiteral("Afronden"), range);
    m_round->setObjectName(QStringLiteral("chkAfronden"));
    m_yLabel = new QLabel(QStringLiteral("Y-as max:"), range);
    m_yLabel->setObjectName(QStringLiteral("lblYas"));
    m_yBox = new QLineEdit(range);
    m_yBox->setObjectName(QStringLiteral("txtYas"));
    m_yBox->setMaximumWidth(80);
    m_yBox->installEventFilter(this);
    m_up = new QToolButton(range);
    m_up->setObjectName(QStringLiteral("updYas(0)"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(range);
    m_down->setObjectName(QStringLiteral("updYas(1)"));
    m_down->setArrowType(Qt::DownArrow);
    m_draw = new QPushButton(QStringLiteral("Teken grafiek"), range);
    m_draw->setObjectName(QStringLiteral("cmdTekenGrafiek"));
    m_draw->setAutoDefault(false);
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    m_warning = new QToolButton(range);
    m_warning->setObjectName(QStringLiteral("picWarning"));
    m_warning->setIcon(warningIcon);
    m_warning->setAutoRaise(true);
    m_warning->setToolTip(QStringLiteral("Het bereik is niet groot genoeg"));
    m_warningAuto = new QToolButton(range);
    m_warningAuto->setObjectName(QStringLiteral("picWarningAuto"));
    m_warningAuto->setIcon(warningIcon);
    m_warningAuto->setAutoRaise(true);
    m_warningAuto->setToolTip(QStringLiteral("Het bereik is niet groot genoeg"));
    rg->addWidget(m_auto, 0, 0);
    rg->addWidget(m_round, 0, 1);
    rg->addWidget(m_warningAuto, 0, 4);
    rg->addWidget(m_manual, 1, 0);
    auto* box = new QHBoxLayout;
    box->addWidget(m_yLabel);
    box->addWidget(m_yBox);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    box->addLayout(arrows);
    box->addStretch();
    rg->addLayout(box, 1, 1, 1, 2);
    rg->addWidget(m_warning, 1, 4);
    rg->addWidget(m_draw, 2, 1);
    rg->setColumnStretch(3, 1);
    auto* rangeGroup = new QButtonGroup(range);
    rangeGroup->addButton(m_auto);
    rangeGroup->addButton(m_manual);
    layout->addWidget(range);

    auto* domain = new QGroupBox(QStringLiteral("Domein"), page);
    domain->setObjectName(QStringLiteral("fraDomein"));
    auto* dg = new QGridLayout(domain);
    const char* captions[3] = {"Jaar", "Kalenderjaar:", "Voertuig historie"};
    auto* domainGroup = new QButtonGroup(domain);
    for (int i = 0; i < 3; ++i) {
        m_domain[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(captions[i]), domain);
        m_domain[static_cast<std::size_t>(i)]->setObjectName(indexed("optDomein", i));
        // setDomainChoice indexes m_domain by the enum's value, so this button order must match
        // what domainChoice reads: 0 Year, 1 CalendarYear, 2 History.
        domainGroup->addButton(m_domain[static_cast<std::size_t>(i)], i);
        dg->addWidget(m_domain[static_cast<std::size_t>(i)], i, 0);
    }
    m_years = new QComboBox(domain);
    m_years->setObjectName(QStringLiteral("cmbJaar"));
    dg->addWidget(m_years, 1, 1);
    auto* intervalLabel = new QLabel(QStringLiteral("Interval:"), domain);
    m_interval = new QComboBox(domain);
    m_interval->setObjectName(QStringLiteral("cmbInterval"));
    m_interval->addItem(QStringLiteral("maand"));
    m_interval->addItem(QStringLiteral("week"));
    dg->addWidget(intervalLabel, 3, 0);
    dg->addWidget(m_interval, 3, 1);
    dg->setColumnStretch(2, 1);
    layout->addWidget(domain);
    layout->addStretch();

    // Only the button that turns on reacts, so one switch of range mode runs rangeChoiceChanged
    // once, not twice.
    connect(m_auto, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rangeChoiceChanged();
    });
    connect(m_manual, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rangeChoiceChanged();
    });
    connect(m_round, &QCheckBox::toggled, this, [this] {
        if (!m_quiet)
            emit redrawRequested();
    });
    // Redraws only if the box passes checkYAxisBox; a disabled box (automatic range) counts as
    // passing.
    connect(m_draw, &QPushButton::clicked, this, [this] {
        if (checkYAxisBox())
            emit redrawRequested();
    });
    connect(m_yBox, &QLineEdit::returnPressed, this, [this] {
        if (checkYAxisBox())
            emit redrawRequested();
    });
    connect(m_up, &QToolButton::clicked, this, [this] { stepYAxis(true); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepYAxis(false); });
    // The warning icons are buttons whose click explains the warning for the active range mode.
    connect(m_warning, &QToolButton::clicked, this,
            [] { ShowMessage(ManualRangeWarning(), kButtonsOk, kIconInformation, "Odavo Lite"); });
    connect(m_warningAuto, &QToolButton::clicked, this,
            [] { ShowMessage(AutomaticRangeWarning(), kButtonsOk, kIconInformation, "Odavo Lite"); });
    // The year combo is enabled only for calendar year (id 1). This runs even while quiet, so the
    // combo also follows choices made in code.
    connect(domainGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on)
            return;
        m_years->setEnabled(id == 1);
        if (!m_quiet)
            emit domainChanged();
    });
    // A new year matters only when the calendar-year domain is active.
    connect(m_years, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_quiet && domainChoice() == DomainChoice::CalendarYear)
            emit domainChanged();
    });
    connect(m_interval, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_quiet)
            emit intervalChanged();
    });
    return page;
}

QWidget* GraphOptionsWindow::buildOtherTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("fraOverig"));
    auto* layout = new QVBoxLayout(page);
    m_colour = new QCheckBox(QStringLiteral("Gebruik kleur"), page);
    m_colour->setObjectName(QStringLiteral("chkKleur"));
    layout->addWidget(m_colour);
    auto* grid = new QGroupBox(QStringLiteral("Raster"), page);
    grid->setObjectName(QStringLiteral("fraRaster"));
    auto* gl = new QVBoxLayout(grid);
    m_hGrid = new QCheckBox(QStringLiteral("Horizontaal"), grid);
    m_hGrid->setObjectName(QStringLiteral("chkHGrid"));
    m_vGrid = new QCheckBox(QStringLiteral("Vertikaal"), grid);
    m_vGrid->setObjectName(QStringLiteral("chkVGrid"));
    gl->addWidget(m_hGrid);
    gl->addWidget(m_vGrid);
    layout->addWidget(grid);
    m_progressWanted = new QCheckBox(QStringLiteral("Geef voortgangsbalk weer"), page);
    m_progressWanted->setObjectName(QStringLiteral("chkVoortgang"));
    layout->addWidget(m_progressWanted);
    auto* defaults = new QPushButton(QStringLiteral("Standaard kleuren"), page);
    defaults->setObjectName(QStringLiteral("cmdStandaardKleuren"));
    defaults->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(defaults);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();

    for (QCheckBox* box : {m_colour, m_vGrid})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!m_quiet)
                emit redrawRequested();
        });
    // Horizontal grid has its own signal carrying the new state, unlike the other options, which
    // just ask for a redraw.
    connect(m_hGrid, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_quiet)
            emit horizontalGridToggled(on);
    });
    connect(defaults, &QPushButton::clicked, this, &GraphOptionsWindow::resetColours);
    return page;
}

void GraphOptionsWindow::applyOptions(const GraphOptions& options)
{
    for (int index = 0; index < kGraphSeriesCount; ++index) {
        const auto i = static_cast<std::size_t>(index);
        const SeriesSetting& s = options.series[i];
        // LPG series of another vehicle are switched off, so they are stored so.
        const bool lpgElsewhere = GraphSeries(index).audience == SeriesAudience::LpgVehicles && !m_vehicle.secondFuel();
        // A stored selected flag for an LPG series therefore shows unchecked on a vehicle without
        // a second fuel, and options() will return it as false.
        m_graph[i]->setChecked(s.selected && !lpgElsewhere);
        m_block[i]->setChecked(s.blocks);
        // Set explicitly because setChecked emits toggled only when the state changes, so the
        // toggled handler may not run.
        m_block[i]->setEnabled(m_graph[i]->isChecked());
        setSwatch(index, s.colour);
    }
    m_colour->setChecked(options.useColour);
    (options.autoRange ? m_auto : m_manual)->setChecked(true);
    m_round->setChecked(options.round);
    m_hGrid->setChecked(options.hGrid);
    m_vGrid->setChecked(options.vGrid);
    m_progressWanted->setChecked(options.progressBar);
    m_yBox->setText(QtText(options.maxYAxis));
    // Week selects the second item; any other interval selects month.
    m_interval->setCurrentIndex(options.interval == IntervalKind::Week ? 1 : 0);
    rangeChoiceChanged();
}

GraphOptions GraphOptionsWindow::options() const
{
    GraphOptions options;
    for (std::size_t i = 0; i < options.series.size(); ++i)
        options.series[i] = SeriesSetting{m_graph[i]->isChecked(), m_block[i]->isChecked(), m_colours[i]};
    options.useColour = m_colour->isChecked();
    options.autoRange = m_auto->isChecked();
    options.round = m_round->isChecked();
    options.hGrid = m_hGrid->isChecked();
    options.vGrid = m_vGrid->isChecked();
    options.progressBar = m_progressWanted->isChecked();
    // The raw box text, not validated here.
    options.maxYAxis = m_yBox->text().toStdString();
    options.interval = interval();
    return options;
}

DomainChoice GraphOptionsWindow::domainChoice() const
{
    if (m_domain[1]->isChecked())
        return DomainChoice::CalendarYear;
    if (m_domain[2]->isChecked())
        return DomainChoice::History;
    return DomainChoice::Year;
}

int GraphOptionsWindow::chosenYear() const
{
    bool ok = false;
    const int year = m_years->currentText().toInt(&ok);
    // Falls back to the current year when the combo is empty or its text is not a number.
    return ok ? year : m_currentYear;
}

IntervalKind GraphOptionsWindow::interval() const
{
    // Compares the caption text, so the item added as "week" must keep that caption.
    return m_interval->currentText() == QLatin1String("week") ? IntervalKind::Week : IntervalKind::Month;
}

void GraphOptionsWindow::setDomainChoice(DomainChoice choice)
{
    // Restores the previous flag rather than clearing it, so a call made while already quiet stays
    // quiet. The idToggled handler still enables or disables the year combo.
    const bool quiet = m_quiet;
    m_quiet = true;
    m_domain[static_cast<std::size_t>(choice)]->setChecked(true);
    m_quiet = quiet;
}

void GraphOptionsWindow::showRangeWarning(bool overRange)
{
    // Shows only the icon that belongs to the active range mode.
    m_warning->setVisible(overRange && m_manual->isChecked());
    m_warningAuto->setVisible(overRange && m_auto->isChecked());
}

void GraphOptionsWindow::SaveGraphSettings()
{
    SaveGraphOptions(options());
}

// Escape and Sluiten both hide the dialog instead of closing it, so its widgets and state survive
// until it is shown again.
void GraphOptionsWindow::reject()
{
    hide();
}

void GraphOptionsWindow::setSwatch(int index, std::uint32_t colour)
{
    const auto i = static_cast<std::size_t>(index);
    m_colours[i] = colour;
    // The swatch shows its colour through a style sheet, as a name such as "#ff0000".
    m_swatch[i]->setStyleSheet(QStringLiteral("background-color: %1;").arg(ToQColor(colour).name()));
}

void GraphOptionsWindow::chooseColour(int index)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(m_colours[static_cast<std::size_t>(index)]), this,
                                                 QtText(SeriesCaption(index, m_vehicle)));
    // Cancelling the dialog gives an invalid colour, which leaves everything unchanged.
    if (!chosen.isValid())
        return;
    const std::uint32_t colour = MakeColour(chosen.red(), chosen.green(), chosen.blue());
    setSwatch(index, colour);
    // The new colour is saved at once, apart from SaveGraphSettings.
    SaveSeriesColour(index, colour);
    emit redrawRequested();
}

void GraphOptionsWindow::resetColours()
{
    if (ShowMessage(ResetColoursQuestion(), kButtonsYesNo, kIconQuestion, "Odavo Lite") != kAnswerYes)
        return;
    // Resets the colours on a copy of the current options and takes back only the colours; the
    // checkboxes keep their state.
    GraphOptions current = options();
    ResetSeriesColours(current);
    for (int index = 0; index < kGraphSeriesCount; ++index)
        setSwatch(index, current.series[static_cast<std::size_t>(index)].colour);
    emit redrawRequested();
}

void GraphOptionsWindow::rangeChoiceChanged()
{
    const bool manual = m_manual->isChecked();
    m_yLabel->setEnabled(manual);
    m_yBox->setEnabled(manual);
    m_up->setEnabled(manual);
    m_down->setEnabled(manual);
    m_draw->setEnabled(manual);
    // Rounding applies only to the automatic range.
    m_round->setEnabled(!manual);
    if (m_quiet)
        return;
    // On either switch of mode, the box is filled with the range in use when its text calls for
    // one, then the graph is redrawn.
    fillBoxWithRangeWhenEmpty();
    emit redrawRequested();
}

void GraphOptionsWindow::fillBoxWithRangeWhenEmpty()
{
    // m_rangeInUse is a callback that may be unset, in which case the box is left alone.
    if (m_rangeInUse && YAxisBoxNeedsRange(m_yBox->text().toStdString()))
        m_yBox->setText(QString::number(m_rangeInUse()));
}

bool GraphOptionsWindow::checkYAxisBox()
{
    // m_checkingBox stops re-entry: the message box and setFocus below move focus, which sends
    // FocusOut back here, and that nested call returns true.
    if (m_checkingBox || !m_yBox->isEnabled())
        return true;
    m_checkingBox = true;
    const YAxisBoxResult result = LeaveYAxisBox(m_yBox->text().toStdString());
    // The box always gets the text LeaveYAxisBox produced, even when the entry is invalid.
    m_yBox->setText(QtText(result.boxText));
    if (result.valid) {
        SaveRegistryGraphSetting("GraphMaxYAxis", result.storedText);
    } else {
        ShowMessage(YAxisInvalidMessage(), kButtonsOk, kIconInformation, "Odavo Lite");
        // Tab 2 is Bereik/Domein, where the box sits, so focus can return to it.
        m_tabs->setCurrentIndex(2);
        m_yBox->setFocus();
    }
    m_checkingBox = false;
    return result.valid;
}

void GraphOptionsWindow::stepYAxis(bool up)
{
    const std::string text = m_yBox->text().toStdString();
    // The step functions take and return the box text.
    m_yBox->setText(QtText(up ? YAxisStepUp(text) : YAxisStepDown(text)));
}

bool GraphOptionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_yBox && event->type() == QEvent::FocusIn)
        fillBoxWithRangeWhenEmpty();
    if (watched == m_yBox && event->type() == QEvent::FocusOut)
        checkYAxisBox();
    // A left-button release on a swatch opens its colour dialog and consumes the event. Focus
    // events of the Y-axis box are not consumed and pass on to QDialog.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (int index = 0; index < kGraphSeriesCount; ++index)
            if (watched == m_swatch[static_cast<std::size_t>(index)]) {
                chooseColour(index);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

}  // namespace odavo
