/*
 * Turns a GraphPlan or LegendPlan, whose coordinates are designed twips, into painter calls on any
 * paint device. TwipsMap scales x and y separately from the designed size to the target rectangle,
 * and uses the smaller of the two scales for line widths and font size. The graph is painted in
 * layers: white background, optional grey horizontal grid, black ticks and axes, labels, then each
 * series' lines and blocks. The painter state is saved on entry and restored on exit, so callers
 * can keep drawing with the same painter.
 */
#include "graphs/graph_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace odavo {

namespace {

namespace f = graph_frame;

// The labels' font: 8 points as designed, which is 160 twips.
constexpr double kFontTwips = 165.0;
// Height of one label row. The first and last x labels get two rows so that a label can wrap.
constexpr double kLabelHeightTwips = 240.0;

// Maps designed twips into a target rectangle.
class TwipsMap {
public:
    // The x and y scales are kept apart so the graph stretches to fill any aspect ratio. For
    // example, a 613.5 px wide target for 6135 twips gives 0.1 px per twip.
    TwipsMap(const QRectF& target, double widthTwips, double heightTwips)
        : m_target(target), m_sx(target.width() / widthTwips), m_sy(target.height() / heightTwips)
    {
    }
    QPointF point(double x, double y) const { return {m_target.left() + x * m_sx, m_target.top() + y * m_sy}; }
    QRectF rect(double x, double y, double w, double h) const { return {point(x, y), QSizeF(w * m_sx, h * m_sy)}; }
    // The smaller scale keeps text, line widths and blocks from growing with only one dimension of
    // the window.
    double scale() const { return std::min(m_sx, m_sy); }
    // One pixel of the designed screen (15 twips), never thinner than a device pixel.
    double lineWidth() const { return std::max(1.0, 15.0 * scale()); }

private:
    QRectF m_target;
    double m_sx, m_sy;
};

// The pixel size is the font's twips times the scale, rounded and at least 1. At one pixel per 15
// twips, 165 twips gives 11 px.
QFont labelFont(const TwipsMap& map)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(kFontTwips * map.scale()))));
    return font;
}

void line(QPainter& painter, const TwipsMap& map, double x1, double y1, double x2, double y2)
{
    painter.drawLine(map.point(x1, y1), map.point(x2, y2));
}

}  // namespace

QColor ToQColor(std::uint32_t colour)
{
    return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

void PaintGraph(QPainter& painter, const QRectF& target, const GraphPlan& plan)
{
    painter.save();
    const TwipsMap map(target, kGraphAreaWidthTwips, kGraphAreaHeightTwips);
    // Fills every pixel, which is what lets the canvas widget be marked as opaque.
    painter.fillRect(target, Qt::white);
    // Antialiasing stays off for the grid, ticks and axes so that thin horizontal and vertical
    // lines stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black, map.lineWidth());
    pen.setCapStyle(Qt::FlatCap);

    // The grid is drawn first so the black ticks and axes cover it where they cross.
    if (plan.horizontalGrid) {
        QPen grid(QColor(192, 192, 192), map.lineWidth());
        grid.setCapStyle(Qt::FlatCap);
        painter.setPen(grid);
        for (int y : f::kGridTops)
            line(painter, map, f::kAxisLeft, y, f::kAxisRight, y);
    }
    painter.setPen(pen);
    // Each x mark is a short tick below the x axis, or a full-height grid line from the top of the
    // y axis when the vertical grid is on.
    for (double x : plan.xMarks)
        line(painter, map, x, plan.verticalGrid ? f::kYAxisTop : f::kXAxisY, x, f::kTickBottom);
    line(painter, map, f::kAxisLeft, f::kYAxisTop, f::kAxisLeft, f::kBaseLine);
    line(painter, map, f::kAxisLeft, f::kXAxisY, f::kAxisRight, f::kXAxisY);

    painter.setFont(labelFont(map));
    // Each y label takes its top from f::kYLabelTops by index, so plan.yLabels must have no more
    // entries than that table. The label is right-aligned in a box that ends 60 twips left of the
    // axis.
    for (std::size_t i = 0; i < plan.yLabels.size(); ++i)
        painter.drawText(map.rect(0, f::kYLabelTops[i], f::kAxisLeft - 60, kLabelHeightTwips),
                         Qt::AlignRight | Qt::AlignTop, QString::fromStdString(plan.yLabels[i]));
    painter.drawText(map.rect(f::kFirstXLabelLeft, f::kXLabelTop, 600, 2 * kLabelHeightTwips),
                     Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(plan.firstXLabel));
    // The box starts 120 twips before the label's designed left and is right-aligned, so the text
    // ends 480 twips past that point.
    painter.drawText(map.rect(f::kLastXLabelLeft - 120, f::kXLabelTop, 600, 2 * kLabelHeightTwips),
                     Qt::AlignRight | Qt::AlignTop, QString::fromStdString(plan.lastXLabel));
    for (const MonthLetter& m : plan.monthLetters)
        painter.drawText(map.rect(m.left, f::kXLabelTop, f::kMonthLetterWidth, kLabelHeightTwips),
                         Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(m.letter));

    // Antialiasing is switched on only for the sloped series lines.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const SeriesPlan& series : plan.series) {
        const QColor colour = ToQColor(series.colour);
        QPen seriesPen(colour, map.lineWidth());
        seriesPen.setCapStyle(Qt::RoundCap);
        painter.setPen(seriesPen);
        for (const PlanLine& l : series.lines)
            line(painter, map, l.from.x, l.from.y, l.to.x, l.to.y);
        // Each block is a kBlockSize square centred on its data point.
        const double half = f::kBlockSize / 2.0;
        for (const PlanPoint& p : series.blocks)
            painter.fillRect(map.rect(p.x - half, p.y - half, f::kBlockSize, f::kBlockSize), colour);
    }
    painter.restore();
}

int LegendWidthTwips(const LegendPlan& plan)
{
    // A 1x1 target for 15x15 twips gives a scale of 1/15, which is the same font the window gets
    // at one pixel per 15 twips. Pixel widths can then be turned back into twips by multiplying by
    // 15.
    const TwipsMap map(QRectF(0, 0, 1, 1), 15, 15);  // one pixel per 15 twips
    const QFontMetricsF metrics(labelFont(map));
    double widest = 0;
    for (const LegendRow& row : plan.rows)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(row.caption)));
    // The width is 720 twips for the sample line and gap, plus the caption, plus a 240 twip right
    // margin. A widest caption of 100 px gives 720 + 1500 + 240 = 2460.
    return 720 + static_cast<int>(std::ceil(widest * 15.0)) + 240;
}

void PaintLegend(QPainter& painter, const QRectF& target, const LegendPlan& plan, int widthTwips)
{
    painter.save();
    // The height is kept at least 1 so an empty legend does not divide by zero in TwipsMap.
    const TwipsMap map(target, widthTwips, std::max(1, plan.height));
    painter.fillRect(target, Qt::white);
    painter.setFont(labelFont(map));
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const LegendRow& row : plan.rows) {
        const QColor colour = ToQColor(row.colour);
        QPen pen(colour, map.lineWidth());
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        // The sample line runs from 200 to 500 twips at the vertical middle of the 240 twip row.
        // The optional block spans 320 to 380 and 90 to 150, which centres it on that line.
        line(painter, map, 200, row.top + 120, 500, row.top + 120);
        if (row.block)
            painter.fillRect(map.rect(320, row.top + 90, 60, 60), colour);
        painter.setPen(Qt::black);
        painter.drawText(map.rect(720, row.top, widthTwips - 720, kLabelHeightTwips), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(row.caption));
    }
    painter.restore();
}

}  // namespace odavo
