#pragma once

#include "graphs/graph_plan.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace odavo {

QColor ToQColor(std::uint32_t colour);

// Draws the graph of `plan` into `target`, which stands for the designed
// drawing frame above the button bar (6135 x 5280 twips). Widths and
// heights scale on their own, so the same code serves the window at any
// size, the printer and images in tests; lines and text stay crisp at any
// resolution because nothing is drawn into a bitmap first.
void PaintGraph(QPainter& painter, const QRectF& target, const GraphPlan& plan);

// The designed width of the frame that PaintGraph fills, in twips.
inline constexpr int kGraphAreaWidthTwips = graph_frame::kWidth;
inline constexpr int kGraphAreaHeightTwips = graph_frame::kButtonBarTop;

// Draws the legend rows into `target`, which stands for widthTwips x
// plan.height twips.
void PaintLegend(QPainter& painter, const QRectF& target, const LegendPlan& plan, int widthTwips);
// The width in twips the legend needs for its longest caption.
int LegendWidthTwips(const LegendPlan& plan);

}  // namespace odavo
