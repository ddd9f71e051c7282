/*
 * Draws every toolbar and menu picture in code with QPainter on a 24-unit grid instead of reading
 * image files. PainterFor maps an icon name to one paint routine, and CommandIcon wraps that
 * routine in a DrawnIconEngine. The engine renders a square pixmap through Draw the first time a
 * side length is asked for and keeps it in a per-engine map for later requests. Disabled pictures
 * are greyed from the cached pixmap by the application style on each request. StandardIconsStyle
 * routes a few standard pictures through CommandIcon and leaves every other one to QProxyStyle.
 */
#include "shell/command_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <functional>
#include <map>

namespace odavo {

namespace {

// All pictures are drawn on a 24 x 24 grid and scaled for each size.
constexpr int kGrid = 24;

// Shared pen colour for the outlines of most pictures, so they look alike side by side.
const QColor kOutline(60, 60, 70);

// The body is one closed path starting at the bottom-left corner, so its outline is stroked
// without a seam. The wheels come last and cover the body's lower edge: centred at y 16.5 with
// radius 2.5, they reach from 14 to 19, below the body's bottom at 16.
void Car(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(40, 110, 200));
    QPainterPath body;
    body.moveTo(2, 16);
    body.lineTo(2, 12);
    body.lineTo(6, 11);
    body.lineTo(9, 6);
    body.lineTo(16, 6);
    body.lineTo(19, 11);
    body.lineTo(22, 12);
    body.lineTo(22, 16);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(200, 230, 250));
    p.drawPolygon(QPolygonF({QPointF(8, 11), QPointF(10, 7.5), QPointF(15, 7.5), QPointF(17, 11)}));
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(7, 16.5), 2.5, 2.5);
    p.drawEllipse(QPointF(17, 16.5), 2.5, 2.5);
}

// Half-unit coordinates put a 1-wide pen on pixel centres at 24 px, so edges stay sharp there. The
// polygon cuts the top-right corner, and the polyline adds the two edges of the folded corner.
// White unless a fill is passed, as Receipt does.
void Page(QPainter& p, const QColor& fill = Qt::white)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(4.5, 2.5), QPointF(15, 2.5), QPointF(19.5, 7), QPointF(19.5, 21.5),
                             QPointF(4.5, 21.5)}));
    p.drawPolyline(QPolygonF({QPointF(15, 2.5), QPointF(15, 7), QPointF(19.5, 7)}));
}

// A page with a green plus; both strokes cross at (12, 14).
void New(QPainter& p)
{
    Page(p);
    p.setPen(QPen(QColor(30, 150, 60), 2.5));
    p.drawLine(QPointF(12, 10), QPointF(12, 18));
    p.drawLine(QPointF(8, 14), QPointF(16, 14));
}

// Pump body, display window and base are drawn first; the hose is a curve leaving the body's right
// side, with a short separate stroke above it.
void Fuel(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(40, 160, 70));
    p.drawRect(QRectF(4.5, 3.5, 10, 17));
    p.setBrush(QColor(220, 245, 225));
    p.drawRect(QRectF(6.5, 5.5, 6, 5));
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(3, 19.5, 13, 2));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 40), 1.6));
    QPainterPath hose;
    hose.moveTo(14.5, 8);
    hose.cubicTo(20, 8, 20, 12, 19.5, 15);
    hose.lineTo(19.5, 17);
    p.drawPath(hose);
    p.drawLine(QPointF(19.5, 6), QPointF(19.5, 9));
}

// save and restore keep the translation and 45-degree rotation from reaching anything drawn later
// with the same painter.
void Wrench(QPainter& p)
{
    p.save();
    p.translate(12, 12);
    p.rotate(45);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(150, 150, 160));
    QPainterPath tool;
    // Handle and head overlap. Winding fill plus simplified() merges them into one outline, so no
    // seam is stroked where they meet. Subtracting the jaw rectangle (x -1.8 to 1.8, y -12 to -5)
    // cuts the slot out of the top of the head.
    tool.addRoundedRect(QRectF(-2, -4, 4, 14), 1.5, 1.5);
    tool.addEllipse(QPointF(0, -6), 5, 5);
    tool.setFillRule(Qt::WindingFill);
    QPainterPath jaw;
    jaw.addRect(QRectF(-1.8, -12, 3.6, 7));
    p.drawPath(tool.simplified().subtracted(jaw));
    p.restore();
}

void Receipt(QPainter& p)
{
    Page(p, QColor(255, 248, 200));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // y runs 10, 13, 16; the next step, 19, is past 18, so three text lines are drawn.
    for (int y = 10; y <= 18; y += 3)
        p.drawLine(QPointF(7, y), QPointF(17, y));
    p.setPen(QPen(QColor(200, 140, 0), 1.5));
    p.drawLine(QPointF(12, 20), QPointF(17, 20));
}

// With check set, a green tick is drawn and the day grid is skipped.
void Calendar(QPainter& p, bool check)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 4.5, 17, 16));
    p.setBrush(QColor(210, 50, 50));
    p.drawRect(QRectF(3.5, 4.5, 17, 4));
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(8, 2.5), QPointF(8, 6));
    p.drawLine(QPointF(16, 2.5), QPointF(16, 6));
    if (check) {
        p.setPen(QPen(QColor(30, 150, 60), 2.2));
        p.drawPolyline(QPolygonF({QPointF(7, 14.5), QPointF(10.5, 18), QPointF(17, 11)}));
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 120));
    // Three rows of four squares: columns start at x 5.5, 9.2, 12.9, 16.6 and rows at 10.5, 13.7,
    // 16.9. The last square ends at 18.6, inside the frame's right edge at 20.5.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(5.5 + col * 3.7, 10.5 + row * 3.2, 2, 2));
}

// Axes, then a falling red line ending in a filled arrowhead. The arrowhead is drawn without a pen
// so it has no outline.
void Depreciation(QPainter& p)
{
    p.setPen(QPen(kOutline, 1.2));
    p.drawLine(QPointF(3.5, 3), QPointF(3.5, 20.5));
    p.drawLine(QPointF(3.5, 20.5), QPointF(21, 20.5));
    p.setPen(QPen(QColor(200, 40, 40), 2.2));
    p.drawPolyline(QPolygonF({QPointF(5, 6), QPointF(10, 10), QPointF(14, 9), QPointF(19, 16)}));
    p.setBrush(QColor(200, 40, 40));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(20.5, 18.5), QPointF(15.5, 16.5), QPointF(20, 13)}));
}

void Percent(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(240, 190, 40));
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setPen(QPen(QColor(90, 60, 0), 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(8, 17), QPointF(16, 7));
    p.drawEllipse(QPointF(8.5, 8.5), 1.8, 1.8);
    p.drawEllipse(QPointF(15.5, 15.5), 1.8, 1.8);
}

void Road(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(120, 200, 90));
    p.drawRect(QRectF(1.5, 1.5, 21, 21));
    p.setBrush(QColor(90, 90, 95));
    p.drawPolygon(QPolygonF({QPointF(9.5, 1.5), QPointF(14.5, 1.5), QPointF(21, 22.5), QPointF(3, 22.5)}));
    p.setPen(QPen(Qt::white, 1.4));
    // Dashes start at y 3, 8, 13 and 18, each 2.5 long; 23 fails the loop test, so four are drawn.
    for (double y = 3; y < 21; y += 5)
        p.drawLine(QPointF(12, y), QPointF(12, y + 2.5));
}

// A page with a blue header bar and grey lines at y 15, 17 and 19.
void Report(QPainter& p)
{
    Page(p);
    p.setPen(QPen(QColor(40, 110, 200), 1));
    p.setBrush(QColor(200, 225, 250));
    p.drawRect(QRectF(6.5, 9.5, 11, 3));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int y = 15; y <= 19; y += 2)
        p.drawLine(QPointF(7, y), QPointF(17, y));
}

void Chart(QPainter& p)
{
    p.setPen(QPen(kOutline, 1.2));
    p.drawLine(QPointF(2.5, 3), QPointF(2.5, 21.5));
    p.drawLine(QPointF(2.5, 21.5), QPointF(22, 21.5));
    p.setPen(QPen(kOutline, 1));
    const QColor colours[] = {QColor(40, 110, 200), QColor(40, 160, 70), QColor(220, 120, 30)};
    const double heights[] = {8, 15, 11};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        // Bars start at x 5, 10.7 and 16.4, are 4 wide, and stand on the axis at y 21.5. The last
        // ends at 20.4, before the axis ends at 22.
        p.drawRect(QRectF(5 + i * 5.7, 21.5 - heights[i], 4, heights[i]));
    }
}

void Help(QPainter& p)
{
    p.setPen(QPen(QColor(20, 70, 160), 1));
    p.setBrush(QColor(50, 120, 220));
    p.drawEllipse(QPointF(12, 12), 10, 10);
    // The question mark is drawn, not set in a bold face: the toolbar shows
    // at start-up, and a face of its own would be looked up and loaded then.
    QPainterPath hook;
    // Two cubic curves form the hook. Round caps and joins keep the thick white stroke from
    // showing square ends.
    hook.moveTo(9.1, 9.4);
    hook.cubicTo(9.1, 6.1, 14.9, 6.1, 14.9, 9.2);
    hook.cubicTo(14.9, 11.4, 12, 11.6, 12, 14.1);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    // The dot is a filled circle with no pen, so it stays exactly 1.55 in radius.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 17.5), 1.55, 1.55);
}

void Globe(QPainter& p)
{
    p.setPen(QPen(QColor(20, 90, 150), 1.2));
    p.setBrush(QColor(110, 180, 235));
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setBrush(Qt::NoBrush);
    // The narrower ellipse sharing the outer circle's height draws the curved meridians.
    p.drawEllipse(QPointF(12, 12), 4.2, 9.5);
    p.drawLine(QPointF(12, 2.5), QPointF(12, 21.5));
    p.drawLine(QPointF(2.5, 12), QPointF(21.5, 12));
    p.drawLine(QPointF(4, 7.5), QPointF(20, 7.5));
    p.drawLine(QPointF(4, 16.5), QPointF(20, 16.5));
}

void Printer(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(8, 17), QPointF(16, 17));
    p.drawLine(QPointF(8, 19), QPointF(14, 19));
}

// The arrows of a toolbar or menu bar whose buttons do not all fit.
void MoreToTheRight(QPainter& p)
{
    p.setPen(QPen(kOutline, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(6, 7), QPointF(11, 12), QPointF(6, 17)}));
    p.drawPolyline(QPolygonF({QPointF(13, 7), QPointF(18, 12), QPointF(13, 17)}));
}

void MoreBelow(QPainter& p)
{
    p.setPen(QPen(kOutline, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(7, 6), QPointF(12, 11), QPointF(17, 6)}));
    p.drawPolyline(QPolygonF({QPointF(7, 13), QPointF(12, 18), QPointF(17, 13)}));
}

// A window filling the space: the system menu's "Maximize".
void Maximise(QPainter& p)
{
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 5, 16, 14));
    p.fillRect(QRectF(4, 5, 16, 3.5), kOutline);
}

// Names are compared in turn. An unknown or empty name returns an empty function, which
// CommandIcon tests for. The two calendar names share Calendar and differ only by its flag.
std::function<void(QPainter&)> PainterFor(std::string_view name)
{
    if (name == "beheer")
        return Car;
    if (name == "nieuw")
        return New;
    if (name == "brandstof")
        return Fuel;
    if (name == "onderhoud")
        return Wrench;
    if (name == "overig")
        return Receipt;
    if (name == "periode")
        return [](QPainter& p) { Calendar(p, false); };
    if (name == "periodeselectie")
        return [](QPainter& p) { Calendar(p, true); };
    if (name == "afschrijving")
        return Depreciation;
    if (name == "rente")
        return Percent;
    if (name == "kilometer")
        return Road;
    if (name == "maandrapport")
        return Report;
    if (name == "grafiek")
        return Chart;
    if (name == "help")
        return Help;
    if (name == "internet")
        return Globe;
    if (name == "meer-rechts")
        return MoreToTheRight;
    if (name == "meer-onder")
        return MoreBelow;
    if (name == "maximaliseren")
        return Maximise;
    if (name == "afdrukken")
        return Printer;
    return {};
}

// The transparent fill lets the background show outside the shape. The scale maps the grid onto
// the pixmap: at 16 px the factor is 16/24, so grid point 12 lands at 8.
QPixmap Draw(const std::function<void(QPainter&)>& paint, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(static_cast<double>(size) / kGrid, static_cast<double>(size) / kGrid);
    paint(painter);
    return pixmap;
}

// A picture drawn in code, at each size when it is first asked for there.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(std::function<void(QPainter&)> paint) : m_paint(std::move(paint)) {}

    // Goes through pixmap(), so painting and pixmap requests share one cache.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // Uses the smaller side, at least 1. A 32 x 16 request gives a 16-pixel square, and a zero
        // or negative size gives 1 x 1. The cache is keyed by side only; mode is applied
        // afterwards, and state is ignored.
        const int side = std::max(1, std::min(size.width(), size.height()));
        auto found = m_drawn.find(side);
        if (found == m_drawn.end())
            found = m_drawn.emplace(side, Draw(m_paint, side)).first;
        if (mode != QIcon::Disabled)
            return found->second;
        // As Qt shows a disabled picture: the same, greyed by the style.
        QStyleOption option;
        // The greyed copy is made on every call and is not cached.
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, found->second, &option);
    }

    // Reports the square of the smaller side. Unlike pixmap(), it does not raise a zero side to 1.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    // The copy shares the paint routine but starts with an empty cache, so it draws its own sizes
    // again.
    QIconEngine* clone() const override { return new DrawnIconEngine(m_paint); }

private:
    // The routine that draws one picture on the 24-unit grid; set once in the constructor.
    std::function<void(QPainter&)> m_paint;
    // Pixmaps drawn so far, by side length in pixels.
    std::map<int, QPixmap> m_drawn;
};

}  // namespace

// Only the toolbar extension arrows, the maximise button and the title-bar menu picture are drawn
// here. Every other standard picture comes from the proxied style.
QIcon StandardIconsStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    switch (which) {
    case SP_ToolBarHorizontalExtensionButton:
        return CommandIcon("meer-rechts");
    case SP_ToolBarVerticalExtensionButton:
        return CommandIcon("meer-onder");
    case SP_TitleBarMaxButton:
        return CommandIcon("maximaliseren");
    case SP_TitleBarMenuButton:
        // A document window without an icon of its own shows the program's.
        return QApplication::windowIcon().isNull() ? CommandIcon("beheer") : QApplication::windowIcon();
    default:
        break;
    }
    // Anything not handled above goes to the platform style unchanged.
    return QProxyStyle::standardIcon(which, option, widget);
}

QIcon CommandIcon(std::string_view name)
{
    // The name is looked up only once, here; the engine keeps the routine rather than the name.
    auto paint = PainterFor(name);
    if (!paint)
        return {};
    // Drawn at a size when first shown at it: the window starts without
    // drawing every picture at every size, and a menu's pictures are drawn
    // only when the menu opens.
    return QIcon(new DrawnIconEngine(std::move(paint)));
}

}  // namespace odavo
