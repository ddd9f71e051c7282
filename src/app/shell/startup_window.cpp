/*
 * Builds the borderless start window and paints the product picture that the start and about
 * windows share. The constructor fixes the window size from the designed twips and places the
 * version label. showCentred fills that label, centres the window on the primary screen's work
 * area and installs an application-wide event filter. That filter hides the window as soon as
 * another modal window shows. hideEvent removes the filter, so the watch ends whenever the window
 * is hidden.
 */
#include "shell/startup_window.h"

#include "foundation/version.h"
#include "ui/twips.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace odavo {

StartWindow::StartWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The fixed size is 6645 by 3360 twips, converted for this widget, so the label positions
    // given in twips keep their place on the picture.
    setFixedSize(TwipsToPixels(kWidthTwips, this), TwipsToPixels(kHeightTwips, this));

    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette pal = m_version->palette();
    pal.setColor(QPalette::WindowText, QColor(0xdd, 0xe6, 0xf5));
    m_version->setPalette(pal);
    // The label starts 3600 twips from the left and 600 twips above the bottom, and ends 240 twips
    // before the right edge: 6645 - 3600 - 240 = 2805 twips wide and 300 high.
    SetTwipsGeometry(m_version, 3600, kHeightTwips - 600, kWidthTwips - 3600 - 240, 300);
}

void StartWindow::showCentred()
{
    m_version->setText(QString::fromStdString(VersionText()));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Moving by the difference between the two centres puts the window's centre on the work
        // area's centre. With no primary screen the window stays where Qt puts it.
        move(area.center() - rect().center());
    }
    // Watches every window of the program while it shows.
    qApp->installEventFilter(this);
    show();
    raise();
}

bool StartWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own Show event is excluded, and only widgets count.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        // Only top-level windows with application or window modality hide the start window. A
        // non-modal window or a child widget leaves it up.
        if (widget->isWindow() && widget->windowModality() != Qt::NonModal)
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void StartWindow::hideEvent(QHideEvent* event)
{
    // Removing the filter here covers every way the window goes, whether the filter hid it or
    // other code did.
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void StartWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The picture fills the whole client rect and the border is drawn over it. The half-pixel
    // inset puts the 1-pixel line on pixel centres, so it falls fully inside the widget.
    PaintProductPicture(p, rect(), font(), this);
    p.setPen(QPen(QColor(0x8f, 0xa8, 0xcc), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void PaintProductPicture(QPainter& p, const QRect& area, const QFont& baseFont, const QWidget* widget)
{
    // The product picture: drawn, so the program needs no image files to start.
    p.save();
    // The save at the start and the restore at the end keep the translation, the antialiasing
    // hint, the fonts and the pens from reaching the caller's later drawing.
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(area.topLeft());
    const QRectF r(0, 0, area.width(), area.height());
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0.0, QColor(0x1f, 0x4e, 0x8c));
    sky.setColorAt(1.0, QColor(0x0b, 0x24, 0x4a));
    p.fillRect(r, sky);

    // A road to the horizon.
    const qreal horizon = r.height() * 0.62;
    QPainterPath road;
    // The road is 4% of the width wide at the horizon, 62% of the way down, from 56% to 60%. At
    // the bottom edge it widens to run from 30% to 98%.
    road.moveTo(r.width() * 0.56, horizon);
    road.lineTo(r.width() * 0.60, horizon);
    road.lineTo(r.width() * 0.98, r.height());
    road.lineTo(r.width() * 0.30, r.height());
    road.closeSubpath();
    // The ground below the horizon is painted before the road, so the road lies on top of it.
    p.fillRect(QRectF(0, horizon, r.width(), r.height() - horizon), QColor(0x0a, 0x1c, 0x38));
    p.fillPath(road, QColor(0x3a, 0x4a, 0x60));
    p.setPen(QPen(QColor(0xf2, 0xc9, 0x4c), 2, Qt::DashLine));
    p.drawLine(QPointF(r.width() * 0.58, horizon + 2), QPointF(r.width() * 0.64, r.height()));

    QFont title = baseFont;
    title.setPointSizeF(title.pointSizeF() * 2.6);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    // The margin is 360 twips, converted for `widget`. It is kept on both sides of the title box
    // and the subtitle box.
    const qreal margin = TwipsToPixels(360, widget);
    p.drawText(QRectF(margin, margin, r.width() - 2 * margin, r.height() * 0.3), Qt::AlignLeft | Qt::AlignTop,
               QString::fromUtf8(kProductTitle));

    QFont sub = baseFont;
    sub.setPointSizeF(sub.pointSizeF() * 1.1);
    p.setFont(sub);
    p.setPen(QColor(0xdd, 0xe6, 0xf5));
    p.drawText(QRectF(margin, margin + r.height() * 0.26, r.width() - 2 * margin, r.height() * 0.3),
               Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Kilometerregistratie en kostenadministratie\nvan uw voertuigen"));
    p.restore();
}

}  // namespace odavo
