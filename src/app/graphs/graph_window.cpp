/*
 * Runs the modal graph dialog for the active vehicle: a canvas that paints the current GraphPlan,
 * an info label covering it while no series is chosen, a button bar, and an options window that
 * lives as long as this dialog. Option signals call GetDomain or SetInterval, which mark the
 * computed values stale when the domain or interval changes. DrawGraph then recomputes the values
 * only if they are stale, builds a new plan, and repaints the canvas and any open legend. Printing
 * sends the same plan and a legend to a QPrinter under a text heading. Closing saves the options
 * and the window position once, and both closing and reentry are blocked while a print runs.
 */
#include "graphs/graph_window.h"

#include "foundation/user_files.h"
#include "graphs/graph_file_name.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "graphs/graph_legend_window.h"
#include "graphs/graph_options_window.h"
#include "graphs/graph_painter.h"
#include "reports/print_dialog.h"
#include "shell/main_window.h"
#include "shell/window_placement.h"
#include "store/active_vehicle.h"
#include "ui/own_modules.h"
#include "ui/twips.h"
#include "ui/window_geometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

namespace odavo {

namespace {

// Key under which the window position is stored and read back.
constexpr const char* kPlacementName = "Graph";
// Designed top of the button bar in twips, which is also the height of the drawing frame.
constexpr int kFrameBarTopTwips = graph_frame::kButtonBarTop;

// The leading blank lines push the hint down inside the label.
QString infoText()
{
    return QStringLiteral("\r\n\r\nU dient een grafiek te selecteren door op Opties... te klikken en \r\n"
                          "één of meerdere grafieken te seleceren.");
}

std::string printErrorText()
{
    return "Er is een fout opgetreden bij het afdrukken. \r\n\r\nOplossingen: \r\n"
           "-Controleer of de printer aan staat\r\n-Gebruik een andere printer";
}

std::string noPrinterText()
{
    return "Er is geen printer gevonden, of er is geen standaardprinter ingesteld.\r\n\r\n"
           "Oplossingen: \r\n-Stel een printer in als standaardprinter (in de printerinstellingen van uw "
           "bureaublad)\r\n"
           "-Installeer minimaal 1 printer";
}

}  // namespace

// The drawing area above the button bar.
class GraphWindow::Canvas : public QWidget {
public:
    explicit Canvas(GraphWindow* owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("picGraph"));
        // PaintGraph fills the whole rectangle, so Qt does not need to clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Paints whatever plan the owner holds at that moment, so a change to m_plan followed by
        // update() is enough to show it.
        PaintGraph(painter, QRectF(rect()), m_owner->m_plan);
    }

private:
    GraphWindow* m_owner;
};

GraphWindow::GraphWindow(const GraphVehicle& vehicle, DateRecord today, QWidget* parent)
    : QDialog(parent), m_vehicle(vehicle), m_today(today)
{
    // The year is expanded once, before the options window and the domain computation receive it.
    m_today.year = ExpandYear(m_today.year);
    setObjectName(QStringLiteral("frmGrafiek"));
    setWindowTitle(QStringLiteral("Grafiek"));
    setSizeGripEnabled(true);

    m_canvas = new Canvas(this);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setText(infoText());
    m_info->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_info->setWordWrap(true);
    m_info->setAutoFillBackground(true);
    m_info->hide();
    buildButtons();

    m_options = new GraphOptionsWindow(m_vehicle, m_today.year, this);
    // An empty "Y-as max:" box is filled from the maximum of the plan in use at that moment.
    m_options->setRangeSource([this] { return m_plan.ymax; });
    connect(m_options, &GraphOptionsWindow::redrawRequested, this, &GraphWindow::DrawGraph);
    // A new domain marks the values stale, so this redraw reads the data again.
    connect(m_options, &GraphOptionsWindow::domainChanged, this, [this] {
        GetDomain();
        DrawGraph();
    });
    connect(m_options, &GraphOptionsWindow::intervalChanged, this, [this] {
        SetInterval();
        DrawGraph();
    });
    connect(m_options, &GraphOptionsWindow::horizontalGridToggled, this, &GraphWindow::setHorizontalGrid);
    // The hint disappears as soon as a series is ticked, without waiting for the redraw.
    connect(m_options, &GraphOptionsWindow::seriesSwitchedOn, m_info, &QLabel::hide);

    const QSize designed = DesignedClientSize(graph_frame::kWidth, graph_frame::kHeight, this);
    resize(designed);
    // The window may shrink to three quarters of its designed size, but no smaller.
    setMinimumSize(designed * 3 / 4);
    // Called after resize because centring on the parent uses this window's size.
    restorePosition();

    // Interval and domain are set up while m_ready is still false, so no DrawGraph runs before
    // both exist. The single draw below then computes the values once.
    SetInterval();
    GetDomain();
    m_ready = true;
    DrawGraph();
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::buildButtons()
{
    auto make = [this](const char* name, const QString& caption, const QString& tip) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(tip);
        // Without this, Enter in the dialog would press whichever button has focus.
        button->setAutoDefault(false);
        return button;
    };
    m_print = make("cmdAfdrukken", QStringLiteral("&Afdrukken..."), {});
    m_optionsButton = make("cmdOpties", QStringLiteral("&Opties..."), QStringLiteral("Grafiek opties..."));
    m_legendButton = make("cmdLegenda", QStringLiteral("&Legenda"), QStringLiteral("Legenda weergeven"));
    m_close = make("cmdSluiten", QStringLiteral("Sluiten"), {});
    connect(m_print, &QPushButton::clicked, this, &GraphWindow::Afdrukken);
    connect(m_optionsButton, &QPushButton::clicked, this, [this] {
        // The options window is placed only the first time it is shown, so a position the user
        // chooses later is kept.
        if (!m_optionsPlaced) {
            // Beside the graph, so that the effect of each choice can be seen.
            PlaceBesideAnchor(m_options, this);
            m_optionsPlaced = true;
        }
        m_options->show();
        m_options->raise();
        m_options->activateWindow();
    });
    connect(m_legendButton, &QPushButton::clicked, this, &GraphWindow::ShowLegend);
    // Goes through reject and done, so closing with the button also runs finish.
    connect(m_close, &QPushButton::clicked, this, &GraphWindow::reject);
}

void GraphWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutChildren();
}

void GraphWindow::layoutChildren()
{
    const int buttonHeight = m_close->sizeHint().height();
    const int margin = TwipsToPixels(60, this);
    // The bar keeps the designed share of the window height below the bar top, but is never
    // shorter than a button plus a margin above and below.
    const int bar = std::max(height() - height() * kFrameBarTopTwips / (graph_frame::kHeight - kFrameHeightTwips),
                             buttonHeight + 2 * margin);
    const QRect area(0, 0, width(), height() - bar);
    m_canvas->setGeometry(area);
    // Canvas and hint share the same area; the hint simply covers the canvas when shown.
    m_info->setGeometry(area);
    int x = width() - margin;
    // Buttons are laid out right to left from Sluiten, each at least 1215 twips wide, centred
    // vertically in the bar, with a margin between them.
    for (QPushButton* button : {m_close, m_legendButton, m_optionsButton, m_print}) {
        const int w = std::max(button->sizeHint().width(), TwipsToPixels(1215, this));
        x -= w;
        button->setGeometry(x, height() - bar + (bar - buttonHeight) / 2, w, buttonHeight);
        x -= margin;
    }
}

void GraphWindow::SetInterval()
{
    const IntervalKind kind = m_options->interval();
    // Only an actual change of interval forces the values to be computed again.
    if (kind != m_interval)
        m_valuesCurrent = false;
    m_interval = kind;
}

void GraphWindow::GetDomain()
{
    const DomainChoice choice = m_options->domainChoice();
    const DomainResult result = ComputeGraphDomain(choice, m_options->chosenYear(), m_today, m_vehicle,
                                                   ScanGraphFiles(m_vehicle.calc.folder));
    ShowDomainNotices(result.notices);
    // The domain computation may fall back to another choice. The options window is told without
    // emitting a new domain request, which would loop back here.
    if (result.domain.choice != choice)
        m_options->setDomainChoice(result.domain.choice);
    m_domain = result.domain;
    // Values are always marked stale here, even when the domain looks the same, because the data
    // files were scanned again.
    m_valuesCurrent = false;
    setWindowTitle(QString::fromStdString(GraphCaption(m_domain)));
}

void GraphWindow::DrawGraph()
{
    // Signals can arrive while the constructor is still running; those are ignored until the first
    // real draw.
    if (!m_ready)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GraphOptions options = m_options->options();
    QProgressBar* progress = m_options->progressBar();
    // The progress bar steps through 5 and 10, then 15 to 95 during the value computation (share
    // 0.5 gives 55), then 100.
    progress->setValue(5);
    m_options->showRangeWarning(false);
    progress->setValue(10);
    progress->setVisible(options.progressBar);
    if (!m_valuesCurrent) {
        // The values follow the domain and interval; changing colours, blocks
        // or the range only draws them again.
        m_values = ComputeGraphValues(m_vehicle, MakeIntervals(m_domain, m_interval), [progress](double share) {
            progress->setValue(15 + static_cast<int>(share * 80));
            // Repainting the bar while the data is read, with user input excluded so clicks cannot
            // start another draw in the middle.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Set even on failure, so the error is shown once and not again until the domain or
        // interval changes.
        m_valuesCurrent = true;
        if (!m_values.ok) {
            WriteLogEntry("Fout", 0, "Grafiek: " + m_values.error + " kon niet worden gelezen.");
            ShowMessage("De gegevens voor de grafiek konden niet worden gelezen: " + m_values.error, kButtonsOk,
                        kIconExclamation);
            // Without intervals the plan holds no data, but axes and labels still draw.
            m_values.intervals.clear();
        }
    }
    m_plan = PlanGraph(m_values, m_domain, options, m_vehicle);
    progress->setValue(100);
    m_info->setVisible(!m_plan.anySeries());
    // The legend stays disabled during a print, because Afdrukken turns it back on itself when the
    // print ends.
    m_legendButton->setEnabled(m_plan.anySeries() && !m_printing);
    m_options->showRangeWarning(m_plan.overRange);
    progress->setVisible(false);
    progress->setValue(0);
    QApplication::restoreOverrideCursor();
    m_canvas->update();
    // An open legend is rebuilt so that it matches the new colours and series.
    if (m_legend)
        ShowLegend();
}

void GraphWindow::setHorizontalGrid(bool on)
{
    // Only the flag in the existing plan changes; no values or plan are recomputed.
    m_plan.horizontalGrid = on;
    m_canvas->update();
}

void GraphWindow::ShowLegend()
{
    // The old legend is closed before a new one is built. With no series, this leaves no legend at
    // all.
    if (m_legend)
        m_legend->close();
    if (!m_plan.anySeries())
        return;
    m_legend = new GraphLegendWindow(PlanLegend(m_options->options(), m_vehicle), this);
    m_legend->placeBeside(this);
    m_legend->show();
}

QImage GraphWindow::renderGraph(const QSize& size) const
{
    // Filled with white before painting, the same background the canvas shows.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintGraph(painter, QRectF(QPointF(0, 0), QSizeF(size)), m_plan);
    return image;
}

void GraphWindow::restorePosition()
{
    const StoredPlacement stored = ReadStoredPlacement(kPlacementName);
    // A stored position is used only when both its left and top parse as twips. Otherwise the
    // window is centred on its parent and fitted into the work area.
    if (ParseStoredTwips(stored.left) && ParseStoredTwips(stored.top)) {
        // A position from another screen layout must not put any of the
        // window out of reach.
        RestoreStoredWindowPosition(this, kPlacementName, "auto");
    } else if (parentWidget()) {
        // The parent's centre minus this window's own centre gives the top left; the frame
        // allowance adds the title bar and borders to the size.
        const QRect centred(parentWidget()->geometry().center() - rect().center(), size() + FrameAllowance(this));
        move(FitFrameIntoWorkArea(this, centred).topLeft());
    }
}

void GraphWindow::savePosition()
{
    SaveStoredWindowPosition(this, kPlacementName);
}

void GraphWindow::finish()
{
    // done can be reached more than once, for example through reject and then destruction. The
    // guard saves the settings and position only the first time.
    if (m_finished)
        return;
    m_finished = true;
    if (m_legend)
        m_legend->close();
    // The options window is hidden before its settings are stored, and the position is saved last.
    m_options->hide();
    m_options->SaveGraphSettings();
    savePosition();
}

void GraphWindow::done(int result)
{
    // Closing in any way is refused while a print is running.
    if (m_printing)
        return;
    finish();
    QDialog::done(result);
}

void GraphWindow::closeEvent(QCloseEvent* event)
{
    // The close box goes through closeEvent, so it is refused here as well during a print.
    if (m_printing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// --- Printing ---------------------------------------------------------------------

void GraphWindow::Afdrukken()
{
    // Prevents a second print from starting while the first one's dialog is still open.
    if (m_printing)
        return;
    m_printing = true;
    m_close->setEnabled(false);
    m_legendButton->setEnabled(false);
    if (const std::shared_ptr<QPrinter> printer = choosePrinter())
        printGraph(*printer);
    m_close->setEnabled(true);
    // Re-enabled only if there is a graph to show a legend for.
    m_legendButton->setEnabled(m_plan.anySeries());
    m_printing = false;
}

PrintOutputName GraphWindow::outputName() const
{
    const std::string vehicle = m_vehicle.calc.folder.filename().string();
    // The proposed file name is built from the vehicle folder name and the subject of the current
    // domain.
    return {QString::fromStdString(ProposedFileName({vehicle, GraphFileSubject(m_domain)}, "")),
            QStringLiteral("de grafiek")};
}

std::shared_ptr<QPrinter> GraphWindow::choosePrinter()
{
    std::shared_ptr<QPrinter> printer;
    // Three routes to a printer: the print dialog unless PrintDialog is "no"; else the print
    // choice unless PrintToFile is "yes"; else the stored printer name.
    if (GetRegistryOdavoSetting("PrintDialog") != "no") {
        PrintDialog dialog(this);
        dialog.SetCaption(windowTitle());
        dialog.SetOutputName(outputName());
        dialog.setLandscape(false);
        // A graph is a picture: it cannot become a text file, and the text
        // layout of the page does not apply to it.
        if (auto* toFile = dialog.findChild<QCheckBox*>(QStringLiteral("chkPrintToFile"))) {
            toFile->setChecked(false);
            toFile->setEnabled(false);
        }
        // Controls for margins, characters per line, lines per page and orientation are disabled,
        // because they only apply to a text layout.
        for (const char* name : {"updLeftMargin", "lblLeftMargin", "updCharsPerLine", "lblCharsPerLine",
                                 "updLinesPerPage", "lblLinesPerPage", "optOrientation(0)", "optOrientation(1)"})
            if (auto* control = dialog.findChild<QWidget*>(QLatin1String(name)))
                control->setEnabled(false);
        dialog.exec();
        // Cancelling, or choosing anything but a printer, ends the print without a message.
        if (dialog.result() != PrintResult::Printer)
            return nullptr;
        printer = dialog.chosenPrinter();
    } else if (GetRegistryOdavoSetting("PrintToFile") != "yes") {
        printer = AskPrintChoice(this, windowTitle(), false, outputName()).printer;
    } else if (const PrintingModule* printing = PrintingOrMessage()) {
        // The stored choice is a text file, which a graph cannot be: the stored printer.
        printer = printing->makePrinter(QString::fromStdString(GetRegistryOdavoSetting("Printer")), {});
    }
    if (!printer)
        return nullptr;
    // Neither a printer nor a file (a system without a printing service
    // makes every printer a file printer until it gets a file name).
    const PrintingModule& printing = *Printing();
    // A printer with neither a name nor a file name gets the system default printer; if there is
    // none, the user is told and nothing is printed.
    if (printing.printerName(*printer).isEmpty() && printing.outputFileName(*printer).isEmpty()) {
        const QString systemDefault = printing.defaultPrinterName();
        if (systemDefault.isEmpty()) {
            ShowMessage(noPrinterText(), kButtonsOk, kIconInformation, "Odavo Lite");
            return nullptr;
        }
        printing.setPrinterName(*printer, systemDefault);
    }
    return printer;
}

void GraphWindow::printGraph(QPrinter& target)
{
    const PrintingModule* printing = PrintingOrMessage();
    if (!printing)
        return;
    QPagedPaintDevice& printer = printing->paintDevice(target);
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage(printErrorText(), kButtonsOk, kIconInformation, "Odavo Lite");
        return;
    }
    // Device units per twip. At 600 dpi that is 600/1440, about 0.42.
    const double perTwip = printer.logicalDpiX() / 1440.0;
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    // The text margin is the width of seven spaces in the fixed-width font.
    const int margin = metrics.horizontalAdvance(QString(7, QLatin1Char(' ')));
    int y = 0;
    auto printLine = [&](const QString& text) {
        painter.drawText(margin, y + metrics.ascent(), text);
        y += metrics.lineSpacing();
    };
    const ActiveVehicleState& active = ActiveVehicle();
    QString heading = QString::fromStdString(GraphCaption(m_domain));
    // A caption shorter than 66 characters is padded to 70, so "Odavo Lite" starts at column 71.
    // Longer captions are printed alone.
    if (heading.size() < 66)
        heading = heading.leftJustified(70, QLatin1Char(' ')) + QStringLiteral("Odavo Lite");
    for (int i = 0; i < 3; ++i)
        printLine({});
    printLine(heading);
    printLine({});
    printLine(QStringLiteral("Voertuig: ") + QString::fromStdString(CapitalizeFirst(active.name)));
    printLine(QStringLiteral("Kenteken: ") + QString::fromStdString(CapitalizeFirst(active.licencePlate)));
    printLine(QStringLiteral("Eigenaar: ") + QString::fromStdString(CapitalizeFirst(active.owner)));
    if (!m_plan.anySeries()) {
        printLine({});
        printLine({});
        printLine(QStringLiteral("Er is geen grafiek geselecteerd."));
    } else {
        // The graph goes 500 twips from the left and 2100 twips from the top, below the text
        // heading. The legend follows at 7600 twips, 220 twips below the graph's designed bottom
        // of 7380.
        PaintGraph(painter,
                   QRectF(500 * perTwip, 2100 * perTwip, kGraphAreaWidthTwips * perTwip,
                          kGraphAreaHeightTwips * perTwip),
                   m_plan);
        const LegendPlan legend = PlanLegend(m_options->options(), m_vehicle);
        const int legendWidth = LegendWidthTwips(legend);
        PaintLegend(painter, QRectF(700 * perTwip, 7600 * perTwip, legendWidth * perTwip, legend.height * perTwip),
                    legend, legendWidth);
    }
    // Errors during output can surface only when the job is finished, so end() is checked as well
    // as begin().
    if (!painter.end())
        ShowMessage(printErrorText(), kButtonsOk, kIconInformation, "Odavo Lite");
}

// --- Opening --------------------------------------------------------------------

void GraphWindow::Open(MainWindow& mainWindow)
{
    // Without an active vehicle nothing happens; without graph data the user is told and no window
    // opens.
    if (!IsVehicleActive())
        return;
    const GraphVehicle vehicle = ActiveGraphVehicle();
    if (!VehicleHasGraphData(vehicle.calc.folder)) {
        ShowMessage(NoGraphDataMessage(), kButtonsOk, kIconInformation);
        return;
    }
    // The main window shows graph content while the dialog is open.
    mainWindow.setContentType(ContentType::Graph);
    {
        // The inner scope destroys the window before the content type is set back.
        GraphWindow window(vehicle, TodayRecord(), &mainWindow);
        window.exec();
    }
    mainWindow.setContentType(ContentType::VehicleInfo);
}

void ConnectGraphCommands(MainWindow& mainWindow)
{
    // The Grafiek entry in the reports menu opens the window modally through Open.
    mainWindow.setCommandHandler("dxpMnuRapporten_Grafiek", [&mainWindow] { GraphWindow::Open(mainWindow); });
}

}  // namespace odavo
