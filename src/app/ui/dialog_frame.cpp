/*
 * Lays out the fixed parts of a designed dialog and builds small standard controls for dialogs.
 * SetUpDialogFrame finds the frame's controls by objectName and checks that all needed ones exist
 * before it moves anything. It then fills the icon, spans the explanation frame, header and header
 * line across the window, and stacks the bottom lines above the button row; its positions mix
 * pixels (margins, widths) and twips (the button row). SetUpDialogFrameWithBottomLines first makes
 * the etched line pair with MakeDialogLine so that this search finds it. The other makers create,
 * name and place one control each, mostly in twips through SetTwipsGeometry.
 */
#include "ui/dialog_frame.h"

#include "foundation/log.h"
#include "ui/message_layout.h"
#include "ui/twips.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace odavo {
namespace {

// Horizontal gap in twips between the icon and the header and between the header and the window
// edge; converted to pixels once per call.
constexpr int kMarginTwips = 120;
// Twips added to the designed height minus the bottom band to reach the top of the button row.
constexpr int kButtonRowOffset = 60;
// The bottom lines start this many twips above the button row.
constexpr int kLinesAboveButtonRow = 100;
// Icon widths in pixels: a label narrower than kNarrowIcon is widened, and the picture is capped
// at kWidestIcon on each side.
constexpr int kNarrowIcon = 40;
constexpr int kWidestIcon = 160;

// Writes the warning and returns 0, so SetUpDialogFrame can return its result directly as the
// failure value.
int logFailure(const QString& windowName, long number)
{
    WriteLogEntry(kLogWarning, number, "Fout bij initialiseren van venster: " + windowName.toStdString());
    return 0;
}

// Left edge of `widget` in `window` coordinates.
int leftIn(const QWidget* widget, const QWidget* window)
{
    return widget->mapTo(window, QPoint(0, 0)).x();
}

// Places `widget` horizontally so that it covers window x range [from, to).
void spanWindow(QWidget* widget, const QWidget* window, int from, int to)
{
    // setGeometry works in parent coordinates, so the window range is shifted by the parent's left
    // edge in the window; a direct child needs no shift. Example: a parent at window x 20 and the
    // range [100, 400) give x 80 and width 300; an inverted range gives width 0.
    const int origin = widget->parentWidget() == window ? 0 : leftIn(widget->parentWidget(), window);
    widget->setGeometry(from - origin, widget->y(), std::max(0, to - from), widget->height());
}

QIcon programIcon(const QWidget* window)
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = window->style()->standardIcon(QStyle::SP_ComputerIcon, nullptr, window);
    return icon;
}

}  // namespace

QFrame* MakeDialogLine(QWidget* parent, const QString& objectName, bool dark)
{
    auto* line = new QFrame(parent);
    line->setObjectName(objectName);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, pal.color(dark ? QPalette::Dark : QPalette::Light));
    line->setPalette(pal);
    // Kept at least one pixel high even when 15 twips come out as zero pixels.
    line->resize(line->width(), std::max(1, TwipsToPixels(15, parent)));
    return line;
}

int SetUpDialogFrame(const QString& windowName, QWidget* window, bool withHeader, bool withBottomLines,
                     bool returnButtonRow)
{
    if (!window)
        return logFailure(windowName, kDialogFrameNoWindow);

    auto* icon = window->findChild<QLabel*>(QStringLiteral("imgIcon"));
    auto* frame = window->findChild<QWidget*>(QStringLiteral("fraExplanation"));
    auto* header = window->findChild<QLabel*>(QStringLiteral("lblHeader"));
    auto* headerLine = window->findChild<QWidget*>(QStringLiteral("lneHeader"));
    const QList<QWidget*> bottomLines = window->findChildren<QWidget*>(QStringLiteral("lneBottomLine"));
    // Every needed control is checked before anything moves, so a missing one leaves the window as
    // it was.
    if (withHeader && (!icon || !frame || !header || !headerLine))
        return logFailure(windowName, kDialogFrameMissingControl);
    if (withBottomLines && bottomLines.isEmpty())
        return logFailure(windowName, kDialogFrameMissingControl);

    const int margin = TwipsToPixels(kMarginTwips, window);
    const int buttonRow = WindowHeightTwips(window) - kButtonRowFromBottomTwips + kButtonRowOffset;

    if (withHeader) {
        // The picture is square, as tall as the label and at most 160 pixels; a label of height 0
        // gets 32. Example: a 48-pixel label gets a 48×48 picture, a 200-pixel one gets 160×160.
        const int side = icon->height() > 0 ? std::min(icon->height(), kWidestIcon) : 32;
        const QPixmap picture = programIcon(window).pixmap(side, side);
        icon->setPixmap(picture);
        icon->setAlignment(Qt::AlignCenter);
        // The returned pixmap can be smaller than asked for, so the new width comes from the
        // picture and is kept between 40 and 160 pixels.
        if (icon->width() < kNarrowIcon)
            icon->resize(std::clamp(picture.width(), kNarrowIcon, kWidestIcon), icon->height());

        frame->move(0, 0);
        spanWindow(frame, window, 0, window->width());

        // The header runs from the icon to the far edge: rightwards when the
        // icon stands on the left, leftwards when it stands on the right.
        const int iconLeft = leftIn(icon, window);
        const int iconRight = iconLeft + icon->width();
        int from = iconRight + margin;
        int to = window->width() - margin;
        // The icon's centre decides its side. Example: in a window 600 wide, an icon at 520 and 48
        // wide has its centre at 544, which is past 300, so the header spans [margin, 520 -
        // margin).
        if (iconLeft + icon->width() / 2 > window->width() / 2) {
            from = margin;
            to = iconLeft - margin;
        }
        spanWindow(header, window, from, to);
        spanWindow(headerLine, window, from, to);
    }

    if (withBottomLines) {
        // buttonRow is in twips, so the start is converted here. Example: a window designed 3000
        // twips high has its button row at 3000 - 900 + 60 = 2160, and its lines start at 2060
        // twips.
        int top = TwipsToPixels(buttonRow - kLinesAboveButtonRow, window);
        for (QWidget* line : bottomLines) {
            const int thickness = std::max(1, line->height());
            // Each line goes at the window's left edge, in its parent's coordinates, directly
            // below the previous one; each is at least one pixel thick.
            const QPoint at = line->parentWidget()->mapFrom(window, QPoint(0, top));
            line->setGeometry(at.x(), at.y(), window->width(), thickness);
            top += thickness;
        }
    }

    return returnButtonRow ? buttonRow : 0;
}

int SetUpDialogFrameWithBottomLines(const QString& windowName, QWidget* window, bool withHeader)
{
    if (window) {
        // Both lines are direct children made dark first, so the loop in SetUpDialogFrame stacks
        // the dark line above the light one. A null window is left for SetUpDialogFrame to report.
        MakeDialogLine(window, QStringLiteral("lneBottomLine"), true);
        MakeDialogLine(window, QStringLiteral("lneBottomLine"), false);
    }
    return SetUpDialogFrame(windowName, window, withHeader, true, true);
}

QPushButton* MakeDialogButton(QWidget* parent, const char* objectName, const QString& caption, int left, int top,
                              int widthTwips, int heightTwips)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // Push buttons inside a dialog are otherwise auto-default, so Enter would press whichever of
    // them has focus.
    button->setAutoDefault(false);
    SetTwipsGeometry(button, left, top, widthTwips, heightTwips);
    return button;
}

QLabel* MakeWrappedLabel(QWidget* parent, const QString& text, int left, int top, int widthTwips, int heightTwips,
                         const char* objectName)
{
    auto* label = new QLabel(text, parent);
    if (objectName)
        label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTwipsGeometry(label, left, top, widthTwips, heightTwips);
    return label;
}

QDialogButtonBox* MakeOkCancelButtonBox(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cmdAnnuleren"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QWidget* MakeUpDownPair(QWidget* parent, const QString& objectName, int left, int top, int widthTwips,
                        int heightTwips, const std::function<void(bool up)>& step)
{
    auto* pair = new QWidget(parent);
    pair->setObjectName(objectName);
    SetTwipsGeometry(pair, left, top, widthTwips, heightTwips);
    // The lower arrow takes the remainder, so an odd height is fully covered: 21 pixels give 10
    // and 11.
    const int half = pair->height() / 2;
    for (const bool up : {true, false}) {
        auto* arrow = new QToolButton(pair);
        arrow->setObjectName(objectName + (up ? QStringLiteral("_Up") : QStringLiteral("_Down")));
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRepeat(true);
        if (up)
            arrow->setGeometry(0, 0, pair->width(), half);
        else
            arrow->setGeometry(0, half, pair->width(), pair->height() - half);
        // The connection's context is parent, so clicks stop calling step once parent is
        // destroyed; each lambda holds its own copy of step.
        QObject::connect(arrow, &QToolButton::clicked, parent, [step, up] { step(up); });
    }
    return pair;
}

}  // namespace odavo
