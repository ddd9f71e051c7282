#pragma once

#include "graphs/graph_domain.h"
#include "graphs/graph_legend_window.h"
#include "graphs/graph_plan.h"
#include "graphs/graph_values.h"
#include "reports/print_dialog.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QWidget;

namespace odavo {

class GraphOptionsWindow;
class MainWindow;

// The graph window `frmGrafiek`: draws the chosen series of the vehicle over
// the domain with its options window `frmGraphs` and legend `frmLegend`.
// The drawing scales with the window; the designed size is the default.
class GraphWindow : public QDialog {
    Q_OBJECT

public:
    GraphWindow(const GraphVehicle& vehicle, DateRecord today, QWidget* parent = nullptr);
    ~GraphWindow() override;

    // Rapporten > Grafiek: opens the window for the active vehicle, modal,
    // with the main window's menus off while it is open.
    static void Open(MainWindow& mainWindow);

    void DrawGraph();
    void GetDomain();
    void SetInterval();
    void Afdrukken();
    void ShowLegend();

    bool blnEnabled() const { return m_ready; }
    std::int32_t intQueryBereik() const { return m_plan.ymax; }
    bool fQueryPrintStatus() const { return m_printing; }

    GraphOptionsWindow* optionsWindow() const { return m_options; }
    GraphLegendWindow* legendWindow() const { return m_legend; }
    const GraphPlan& plan() const { return m_plan; }
    const GraphDomain& domain() const { return m_domain; }

    // The graph as drawn, at a given size.
    QImage renderGraph(const QSize& size) const;
    // Prints the heading, the graph and its legend on a printer already chosen.
    void printGraph(QPrinter& printer);

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;

    void buildButtons();
    void layoutChildren();
    void setHorizontalGrid(bool on);
    void restorePosition();
    void savePosition();
    void finish();
    // The printer of the print dialog (or the stored one); nullptr when
    // cancelled or when there is none, which has been said.
    std::shared_ptr<QPrinter> choosePrinter();
    // A printout saved as PDF: named after the vehicle and the graph's months.
    PrintOutputName outputName() const;

    GraphVehicle m_vehicle;
    DateRecord m_today;
    GraphDomain m_domain;
    IntervalKind m_interval = IntervalKind::Month;
    GraphValues m_values;
    bool m_valuesCurrent = false;
    GraphPlan m_plan;
    bool m_ready = false;
    bool m_printing = false;
    bool m_finished = false;
    bool m_optionsPlaced = false;  // beside the graph once; then where the user leaves it
    Canvas* m_canvas = nullptr;
    QLabel* m_info = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_optionsButton = nullptr;
    QPushButton* m_legendButton = nullptr;
    QPushButton* m_close = nullptr;
    GraphOptionsWindow* m_options = nullptr;
    QPointer<GraphLegendWindow> m_legend;
};

// Rapporten > Grafiek and its toolbar button open the graph window.
void ConnectGraphCommands(MainWindow& mainWindow);

}  // namespace odavo
