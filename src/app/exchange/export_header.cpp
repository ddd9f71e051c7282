/*
 * Builds the explanation header that the export windows put at the top: a frame filled with the
 * palette's Base colour holding an icon, a bold title, a dividing line and a wrapping explanation
 * in a grid. The returned frame is owned through its Qt parent, and the caller only adds it to a
 * layout.
 */
#include "exchange/export_header.h"

#include "ui/dialog_frame.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace odavo {

QFrame* MakeExplanationHeader(QWidget* parent, const QString& header, const QString& explanation)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("fraExplanation"));
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    // The Window role takes the Base colour, so auto-fill paints the header in the input-field
    // background rather than the dialog colour.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    frame->setPalette(pal);
    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("imgIcon"));
    QIcon picture = QApplication::windowIcon();
    // With no application icon set, the style's computer icon is used, so the icon cell is never
    // empty.
    if (picture.isNull())
        picture = frame->style()->standardIcon(QStyle::SP_ComputerIcon);
    icon->setPixmap(picture.pixmap(40, 40));
    auto* title = new QLabel(header, frame);
    title->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* text = new QLabel(explanation, frame);
    text->setObjectName(QStringLiteral("lblExplanation"));
    text->setWordWrap(true);
    auto* layout = new QGridLayout(frame);
    // The icon spans all three text rows in column 0. Column 1 gets all extra width, so the title,
    // line and explanation widen with the window.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1);
    layout->addWidget(MakeDialogLine(frame, QStringLiteral("lneHeader"), true), 1, 1);
    layout->addWidget(text, 2, 1);
    layout->setColumnStretch(1, 1);
    return frame;
}

}  // namespace odavo
