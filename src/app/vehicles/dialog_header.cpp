/*
 * Builds the header band for a dialog window: a frame in the palette's base and text colours that
 * holds an empty icon label, a bold header and a word-wrapped explanation, with a separator line
 * under it. The frame is sized from the window's current width, so the window needs its final size
 * first; both dialogs shown call setFixedSize before this. The explanation and the line get their
 * final geometry only after SetUpDialogFrame has run, using the header label's geometry at that
 * point.
 */
#include "vehicles/dialog_header.h"

#include "ui/dialog_frame.h"
#include "ui/twips.h"

#include <QFrame>
#include <QLabel>

namespace odavo {

DialogHeader MakeDialogHeader(QWidget* window, const QString& windowName, int heightTwips, const QString& header,
                              const QString& explanation)
{
    auto* frame = new QFrame(window);
    frame->setObjectName(QStringLiteral("fraExplanation"));
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    // Window takes the Base colour and WindowText takes the Text colour, so the band stands out
    // from the rest of the dialog. The autoFill set above is what makes the frame paint this
    // background.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Text));
    frame->setPalette(pal);
    frame->setGeometry(0, 0, window->width(), TwipsToPixels(heightTwips, window));

    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("imgIcon"));
    SetTwipsGeometry(icon, 120, 120, 600, 600);

    DialogHeader h;
    h.header = new QLabel(header, frame);
    h.header->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = h.header->font();
    bold.setBold(true);
    h.header->setFont(bold);
    SetTwipsGeometry(h.header, 840, 120, 6000, 285);

    h.explanation = new QLabel(explanation, frame);
    h.explanation->setObjectName(QStringLiteral("lblExplanation"));
    h.explanation->setWordWrap(true);
    h.explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QFrame* line = MakeDialogLine(window, QStringLiteral("lneHeader"), true);
    line->move(0, frame->height());

    // This step comes before the explanation and line are placed, and those are derived from the
    // header's geometry as it stands after it.
    SetUpDialogFrame(windowName, window, true, false, false);
    // The explanation runs under the header, as wide as the header.
    const QRect hg = h.header->geometry();
    // The explanation starts 60 twips below the header's bottom pixel and fills the band down to
    // 120 twips from its end. For the 1080-twip band and a header at 120 + 285 twips, that is
    // roughly 1080 − 405 − 120 = 555 twips high. It is converted to pixels.
    h.explanation->setGeometry(hg.left(), hg.bottom() + TwipsToPixels(60, window), hg.width(),
                               frame->height() - hg.bottom() - TwipsToPixels(120, window));
    // Stretched to the window's full width, directly under the frame.
    line->setGeometry(0, frame->height(), window->width(), line->height());
    return h;
}

}  // namespace odavo
