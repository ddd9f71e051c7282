/*
 * Shows a graph legend as a fixed-size dialog, with its size taken from the plan's height and the
 * twip width that LegendWidthTwips computes. placeBeside positions it next to a graph window, and
 * each repaint hands the whole client rectangle to PaintLegend.
 */
#include "graphs/graph_legend_window.h"

#include "graphs/graph_painter.h"
#include "ui/twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace odavo {

GraphLegendWindow::GraphLegendWindow(LegendPlan plan, QWidget* parent)
    : QDialog(parent), m_plan(std::move(plan)), m_widthTwips(LegendWidthTwips(m_plan))
{
    setObjectName(QStringLiteral("frmLegend"));
    setWindowTitle(QStringLiteral("Legenda"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsToPixels(m_widthTwips, parent), TwipsToPixels(m_plan.height, parent));
}

void GraphLegendWindow::placeBeside(const QWidget* graphWindow)
{
    if (!graphWindow)
        return;
    const QRect graph = graphWindow->frameGeometry();
    const QScreen* screen = graphWindow->screen() ? graphWindow->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int gap = TwipsToPixels(100, graphWindow);
    const int legendWidth = frameGeometry().width();
    int left = graph.left() - gap - legendWidth;
    // The left side must have 1.2 times the legend's width free. For example, a 200 px legend
    // needs 240 px between the screen's left edge and the graph, so 230 px sends it to the right
    // instead.
    if (graph.left() - area.left() < legendWidth * 6 / 5)
        left = graph.right() + 1 + TwipsToPixels(300, graphWindow);
    move(left, graph.top() + graph.height() / 3);
}

void GraphLegendWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintLegend(painter, QRectF(rect()), m_plan, m_widthTwips);
}

}  // namespace odavo
