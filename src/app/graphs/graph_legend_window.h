#pragma once

#include "graphs/graph_plan.h"

#include <QDialog>

namespace odavo {

// The legend `frmLegend` ("Legenda"): one line per drawn series with its
// colour and block. Made anew each time it is shown; Escape closes it.
class GraphLegendWindow : public QDialog {
    Q_OBJECT

public:
    GraphLegendWindow(LegendPlan plan, QWidget* parent = nullptr);

    // Beside the graph window: to its left when 1.2 times the legend's width
    // fits there on the screen, else to its right; a third down its height.
    void placeBeside(const QWidget* graphWindow);

    const LegendPlan& plan() const { return m_plan; }
    int widthTwips() const { return m_widthTwips; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LegendPlan m_plan;
    int m_widthTwips = 0;
};

}  // namespace odavo
