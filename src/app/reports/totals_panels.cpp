/*
 * Builds a fixed set of group-box panels of caption and value labels and registers every value
 * label under its control name in m_values. showView fills every registered label from a
 * TotalsView by that name and renames the captions that depend on fuel and distance unit. It then
 * hides all panels, queues the panels this vehicle needs with place(), chosen by the second-fuel
 * and business flags, and lets arrange() position them absolutely in rows and columns. The extent
 * arrange() records serves as both minimum size and size hint. The "Privé" distance caption works
 * as a clickable link through the event filter, but only when the view allows it and a handler is
 * set.
 */
#include "reports/totals_panels.h"

#include "store/active_vehicle.h"
#include "ui/qt_text.h"
#include "ui/twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace odavo {
namespace {

// Sizes are in twips and are converted per widget by TwipsToPixels; kGridWidth is used for the
// wider business and private grids.
constexpr int kPanelWidth = 2655;  // twips
constexpr int kGridWidth = 3975;
constexpr int kPanelHeight = 2055;
constexpr int kGap = 120;

}  // namespace

TotalsPanels::TotalsPanels(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fraTotalen"));

    m_mainFuel = panel("picMainFuel", kPanelWidth);
    m_subFuel = panel("picSubFuel", kPanelWidth);
    // Both fuel panels get the same five rows, with name prefixes that differ: the main liters
    // value, for example, becomes "lblMainFuelValLiters". The quantity, distance and consumption
    // captions are kept so showView can rename them.
    for (QGroupBox* fuel : {m_mainFuel, m_subFuel}) {
        const bool main = fuel == m_mainFuel;
        const std::string p = main ? "lblMainFuelVal" : "lblSubFuelVal";
        (main ? m_mainQuantity : m_subQuantity) = caption(fuel, QStringLiteral("Liters"), 0);
        value(fuel, (p + "Liters").c_str(), 0);
        caption(fuel, QStringLiteral("Kosten (EUR)"), 1, 0, main ? "lblMainFuelKosten" : "lblSubFuelKosten");
        value(fuel, (p + "Kosten").c_str(), 1);
        QLabel* distance = caption(fuel, QStringLiteral("Kilometers"), 2);
        value(fuel, (p + "Kilometers").c_str(), 2);
        QLabel* use = caption(fuel, QStringLiteral("Verbruik (km/l)"), 3);
        value(fuel, (p + "Verbruik").c_str(), 3);
        QLabel* use100 = caption(fuel, QStringLiteral("Verbruik (l/100km)"), 4);
        value(fuel, (p + "VerbruikL100km").c_str(), 4);
        (main ? m_mainDistance : m_subDistance) = distance;
        (main ? m_mainUse : m_subUse) = use;
        (main ? m_mainUse100 : m_subUse100) = use100;
    }
    // Only the second fuel's title is fixed here; the main title is set from the energy name in
    // showView.
    m_subFuel->setTitle(QStringLiteral("Benzine"));

    m_costs = panel("picKostenNietZakelijk", kPanelWidth);
    m_costs->setTitle(QStringLiteral("Kosten (EUR)"));
    // The two arrays run in parallel, one holding the shown caption and one the name part: r = 4
    // gives caption "Km-spec." and label "lblValKmSpecKostenNietZakelijk".
    const char* costRows[] = {"Brandstof", "Onderhoud", "Diversen", "Periodiek", "Km-spec.", "Totaal"};
    const char* costNames[] = {"Brandstof", "Onderhoud", "Diversen", "Periodiek", "KmSpec", "Totaal"};
    for (int r = 0; r < 6; ++r) {
        caption(m_costs, QString::fromUtf8(costRows[r]), r);
        value(m_costs, ("lblVal" + std::string(costNames[r]) + "KostenNietZakelijk").c_str(), r);
    }

    m_business = panel("picZakelijk", kGridWidth);
    m_business->setTitle(QStringLiteral("Zakelijke kosten:"));
    m_private = panel("picKosten", kGridWidth);
    m_private->setTitle(QStringLiteral("Privé kosten:"));
    // Row 0 holds the column headers and rows 1 to 6 the cost kinds, with expenses in column 1,
    // income in column 2 and result in column 3. Income cells exist only from r = 2 on, so the
    // first two cost rows have none: business r = 2 gives "lblZakelijkValInkDiversen".
    for (QGroupBox* grid : {m_business, m_private}) {
        const bool business = grid == m_business;
        const std::string out = business ? "lblZakelijkVal" : "lblKostenVal";
        const std::string in = business ? "lblZakelijkValInk" : "lblNietZakelijkValInk";
        const std::string result = business ? "lblZakelijkValRes" : "lblNietZakelijkValRes";
        caption(grid, QStringLiteral("Uitg."), 0, 1)->setAlignment(Qt::AlignRight);
        caption(grid, QStringLiteral("Ink."), 0, 2)->setAlignment(Qt::AlignRight);
        caption(grid, QStringLiteral("Res."), 0, 3)->setAlignment(Qt::AlignRight);
        for (int r = 0; r < 6; ++r) {
            caption(grid, QString::fromUtf8(costRows[r]), r + 1);
            value(grid, (out + costNames[r]).c_str(), r + 1, 1);
            if (r >= 2)
                value(grid, (in + costNames[r]).c_str(), r + 1, 2);
            value(grid, (result + costNames[r]).c_str(), r + 1, 3);
        }
    }

    m_perDistance = panel("picKostenPerKilometer", kPanelWidth);
    // Both per-distance captions start as "Benzine"; showView renames only the main one, to the
    // fuel name.
    m_perDistanceMain = caption(m_perDistance, QStringLiteral("Benzine"), 0);
    value(m_perDistance, "lblKostenPerKilometerValMainFuel", 0);
    m_perDistanceSub = caption(m_perDistance, QStringLiteral("Benzine"), 1);
    value(m_perDistance, "lblKostenPerKilometerValSubFuel", 1);
    caption(m_perDistance, QStringLiteral("Alle kosten"), 2);
    value(m_perDistance, "lblKostenPerKilometerValAlleKosten", 2);

    m_distances = panel("picTotalen", kPanelWidth);
    m_commutingCaption = caption(m_distances, QStringLiteral("Woon-werk"), 0);
    value(m_distances, "lblTotalenValKmWW", 0);
    m_privateCaption = caption(m_distances, QStringLiteral("Privé"), 1, 0, "lblTotalenKilometers");
    // Lets eventFilter see clicks on this caption while it acts as a link.
    m_privateCaption->installEventFilter(this);
    value(m_distances, "lblTotalenValKilometers", 1);
    caption(m_distances, QStringLiteral("Zakelijk"), 2);
    value(m_distances, "lblTotalenValKilometersZakelijk", 2);
    caption(m_distances, QStringLiteral("Totaal"), 3);
    value(m_distances, "lblKilometersValTotaal", 3);
    m_refuelDistanceCaption = caption(m_distances, QStringLiteral("Via tankbeurten"), 4);
    value(m_distances, "lblKilometersValTankbeurt", 4);
    caption(m_distances, QStringLiteral("Niet gespecificeerd"), 5);
    value(m_distances, "lblKilometersValUnspecified", 5);
}

QGroupBox* TotalsPanels::panel(const char* name, int widthTwips)
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QString::fromUtf8(name));
    // The designed size, wider where the font needs room for a caption.
    box->setMinimumWidth(TwipsToPixels(widthTwips, this));
    // The fixed height lets arrange() space the rows with a single constant row height.
    box->setFixedHeight(TwipsToPixels(kPanelHeight, this));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(0, 1);
    // Every panel stays hidden until arrange() shows the ones placed for the current view.
    box->hide();
    return box;
}

QLabel* TotalsPanels::caption(QGroupBox* panel, const QString& text, int row, int column, const char* name)
{
    auto* label = new QLabel(text, panel);
    if (name)
        label->setObjectName(QString::fromUtf8(name));
    // The cast relies on panel() having given every box a QGridLayout.
    static_cast<QGridLayout*>(panel->layout())->addWidget(label, row, column);
    return label;
}

QLabel* TotalsPanels::value(QGroupBox* panel, const char* name, int row, int column)
{
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromUtf8(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    static_cast<QGridLayout*>(panel->layout())->addWidget(label, row, column);
    // Registered by control name for showView and valueLabel; a repeated name would keep only the
    // last label.
    m_values[name] = label;
    return label;
}

QLabel* TotalsPanels::valueLabel(const std::string& name) const
{
    const auto found = m_values.find(name);
    return found == m_values.end() ? nullptr : found->second;
}

// Only queues the cell; nothing moves or shows until arrange() runs.
void TotalsPanels::place(QGroupBox* panel, int row, int column)
{
    m_layoutCells.push_back({panel, row, column});
}

void TotalsPanels::arrange()
{
    // Each column is as wide as its widest panel; panels stand 120 twips apart.
    const int gap = TwipsToPixels(kGap, this);
    int widths[3] = {0, 0, 0};
    for (const Cell& cell : m_layoutCells) {
        // Gives each panel the larger of its minimum width and its size hint. The column index
        // must be 0 to 2, because there are only three width slots.
        cell.panel->resize(std::max(cell.panel->minimumWidth(), cell.panel->sizeHint().width()), cell.panel->height());
        widths[cell.column] = std::max(widths[cell.column], cell.panel->width());
    }
    // Reset, so a smaller arrangement also yields a smaller extent.
    m_extent = QSize();
    for (const Cell& cell : m_layoutCells) {
        int x = 0;
        // x is the sum of the earlier column widths plus one gap each; with widths 180 and 240 and
        // a gap of 8, column 2 starts at 436.
        for (int c = 0; c < cell.column; ++c)
            x += widths[c] + gap;
        // Rows are spaced evenly, since every panel has the same fixed height.
        const int y = cell.row * (TwipsToPixels(kPanelHeight, this) + gap);
        cell.panel->move(x, y);
        cell.panel->show();
        m_extent = m_extent.expandedTo(QSize(x + cell.panel->width(), y + cell.panel->height()));
    }
    // Emptied so the next showView starts with a fresh set of cells.
    m_layoutCells.clear();
}

void TotalsPanels::showView(const TotalsView& view)
{
    // Every registered value label is overwritten with the view's text for its name.
    for (const auto& [name, label] : m_values)
        label->setText(QtText(view.label(name)));
    const QString fuel = QtText(CapitalizeFirst(view.energy().energyName(0)));
    const QString distanceWord = view.miles ? QStringLiteral("Mijlen") : QStringLiteral("Kilometers");
    m_mainFuel->setTitle(fuel);
    m_mainDistance->setText(distanceWord);
    m_subDistance->setText(distanceWord);
    for (int kind : {0, 1}) {
        (kind == 0 ? m_mainQuantity : m_subQuantity)->setText(QtText(view.quantityCaption(kind)));
        (kind == 0 ? m_mainUse : m_subUse)->setText(QtText(view.consumptionCaption(kind, false)));
        (kind == 0 ? m_mainUse100 : m_subUse100)->setText(QtText(view.consumptionCaption(kind, true)));
    }
    m_perDistance->setTitle(view.miles ? QStringLiteral("EUR/M") : QStringLiteral("EUR/km"));
    m_perDistanceMain->setText(fuel);
    m_distances->setTitle(distanceWord);
    m_refuelDistanceCaption->setText(QtText(view.energy().refuelDistanceCaption()));
    m_commutingCaption->setVisible(view.commutingVisible);
    valueLabel("lblTotalenValKmWW")->setVisible(view.commutingVisible);
    // The caption acts as a link only when the view asks for it and a handler has been set;
    // otherwise clicks are ignored.
    m_privateLink = view.privateLink && static_cast<bool>(m_privateHandler);
    m_privateCaption->setStyleSheet(m_privateLink ? QStringLiteral("color:#0000ff; text-decoration:underline")
                                                  : QString());
    m_privateCaption->setCursor(m_privateLink ? Qt::PointingHandCursor : Qt::ArrowCursor);

    // Everything is hidden first, because a different vehicle may need fewer panels than the
    // previous view showed.
    for (QGroupBox* box : {m_mainFuel, m_subFuel, m_costs, m_business, m_private, m_perDistance, m_distances})
        box->hide();
    // Without the second fuel its row in the per-distance panel goes.
    m_perDistanceSub->setVisible(view.secondFuel);
    valueLabel("lblKostenPerKilometerValSubFuel")->setVisible(view.secondFuel);
    place(m_mainFuel, 0, 0);
    // There are four layouts. Without second fuel or business, everything fits in row 0. With
    // second fuel only, the main fuel is at (0,0), costs at (0,1), second fuel at (1,0) and
    // per-distance at (1,1). The distances panel appears only in the business layouts.
    if (!view.secondFuel && !view.business) {
        place(m_costs, 0, 1);
        place(m_perDistance, 0, 2);
    } else if (!view.secondFuel) {
        place(m_business, 0, 1);
        place(m_perDistance, 0, 2);
        place(m_private, 1, 1);
        place(m_distances, 1, 2);
    } else if (!view.business) {
        place(m_costs, 0, 1);
        place(m_subFuel, 1, 0);
        place(m_perDistance, 1, 1);
    } else {
        place(m_business, 0, 1);
        place(m_perDistance, 0, 2);
        place(m_subFuel, 1, 0);
        place(m_private, 1, 1);
        place(m_distances, 1, 2);
    }
    arrange();
    // The minimum size keeps the parent from squeezing the absolutely placed panels.
    setMinimumSize(m_extent);
    updateGeometry();
}

QSize TotalsPanels::sizeHint() const
{
    // Empty until showView has arranged the panels at least once.
    return m_extent;
}

bool TotalsPanels::eventFilter(QObject* watched, QEvent* event)
{
    // Only a released mouse button on the linked caption is consumed; every other event goes to
    // the default filter.
    if (watched == m_privateCaption && event->type() == QEvent::MouseButtonRelease && m_privateLink &&
        m_privateHandler) {
        m_privateHandler();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace odavo
