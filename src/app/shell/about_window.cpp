/*
 * A frameless, fixed-size modal About dialog whose children are all placed in twips: a painted
 * product picture carrying the version text, a black band with a drive icon and a painted maker
 * mark, two contact links, and three buttons. Show builds it on the stack, centres it over a
 * visible parent or the primary screen and runs it modally, so each opening gets fresh texts.
 * Clicks on the site link, the mail link and the maker mark reach eventFilter, which opens the web
 * page or a support mail.
 */
#include "shell/about_window.h"

#include "foundation/version.h"
#include "ui/dialog_frame.h"
#include "ui/help.h"
#include "shell/help_topics.h"
#include "shell/startup_window.h"
#include "ui/web_links.h"
#include "shell/web_site.h"
#include "ui/twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace odavo {

namespace {

// The band starts exactly where the picture ends, since both values are 3000 twips.
constexpr int kPictureHeight = 3000;
constexpr int kBandTop = 3000;
constexpr int kBandHeight = 270;
const QColor kBackground(0xdc, 0xe7, 0xf6);
const QColor kLinkColour(0x10, 0x3c, 0xb4);

// The product picture across the top.
class ProductPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The picture is redrawn into the whole widget rectangle on every paint.
        PaintProductPicture(p, rect(), font(), this);
    }
};

// The maker's mark on the right of the black band.
class MakerPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont mark = font();
        mark.setBold(true);
        p.setFont(mark);
        // The mark is drawn grey while the widget is disabled.
        p.setPen(isEnabled() ? QColor(0xf2, 0xc9, 0x4c) : QColor(0x80, 0x80, 0x80));
        p.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("VEM"));
    }
};

// The link look comes from an underlined font and the link colour in the WindowText role; clicks
// are handled by the dialog's event filter.
QLabel* MakeLink(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont underlined = label->font();
    underlined.setUnderline(true);
    label->setFont(underlined);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kLinkColour);
    label->setPalette(pal);
    return label;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("OverOdavo2"));
    setWindowTitle(QStringLiteral("Over Odavo"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The dialog's size is fixed, converted from twips for this widget.
    setFixedSize(TwipsToPixels(kWidthTwips, this), TwipsToPixels(kHeightTwips, this));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);

    m_picture = new ProductPicture(this);
    m_picture->setObjectName(QStringLiteral("imgAdvanced"));
    SetTwipsGeometry(m_picture, 0, 0, kWidthTwips, kPictureHeight);

    // As a child of the picture, the version label lies on top of it, 480 twips above its bottom,
    // running from 3600 twips in to 240 twips short of the right edge.
    m_version = new QLabel(m_picture);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette white = m_version->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_version->setPalette(white);
    SetTwipsGeometry(m_version, 3600, kPictureHeight - 480, kWidthTwips - 3600 - 240, 300);

    auto* band = new QLabel(this);
    band->setObjectName(QStringLiteral("Label4"));
    band->setAutoFillBackground(true);
    QPalette black = band->palette();
    black.setColor(QPalette::Window, Qt::black);
    band->setPalette(black);
    SetTwipsGeometry(band, 0, kBandTop, kWidthTwips, kBandHeight);

    auto* bandPicture = new QLabel(band);
    bandPicture->setObjectName(QStringLiteral("Image2"));
    // The icon is 60 twips shorter than the band and sits 30 twips down, which centres it: 30 +
    // 210 + 30 = 270.
    const int iconSize = TwipsToPixels(kBandHeight - 60, this);
    bandPicture->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(iconSize, iconSize));
    SetTwipsGeometry(bandPicture, 120, 30, kBandHeight, kBandHeight - 60);

    m_makerPicture = new MakerPicture(band);
    m_makerPicture->setObjectName(QStringLiteral("imgLSCB"));
    // The mark is 1080 twips wide and ends 120 twips before the right edge of the band.
    SetTwipsGeometry(m_makerPicture, kWidthTwips - 1200, 0, 1080, kBandHeight);
    SetUpWebLink(m_makerPicture);
    m_makerPicture->installEventFilter(this);

    auto* contact = new QWidget(this);
    contact->setObjectName(QStringLiteral("fraContact"));
    SetTwipsGeometry(contact, 240, 3480, 4500, 1200);
    auto* internet = new QLabel(QStringLiteral("Internet:"), contact);
    internet->setObjectName(QStringLiteral("Label6"));
    SetTwipsGeometry(internet, 0, 0, 840, 255);
    auto* mail = new QLabel(QStringLiteral("E-mail:"), contact);
    mail->setObjectName(QStringLiteral("Label7"));
    SetTwipsGeometry(mail, 0, 315, 840, 255);
    m_siteLink = MakeLink(contact, "lblSiteLink");
    SetTwipsGeometry(m_siteLink, 900, 0, 3600, 255);
    m_email = MakeLink(contact, "lblEmail");
    SetTwipsGeometry(m_email, 900, 315, 3600, 255);
    for (QLabel* link : {m_siteLink, m_email})
        link->installEventFilter(this);

    // The three buttons line up 240 twips from the right edge, 480 twips apart.
    const int buttonLeft = kWidthTwips - 1575 - 240;
    auto* support = MakeDialogButton(this, "cmdSupport", QStringLiteral("&Ondersteuning..."), buttonLeft, 3330, 1575);
    auto* rules = MakeDialogButton(this, "cmdRules", QStringLiteral("&Regelingen..."), buttonLeft, 3810, 1575);
    auto* close = MakeDialogButton(this, "cmdClose", QStringLiteral("Sluiten"), buttonLeft, 4290, 1575);
    close->setDefault(true);
    SetUpWebLink(rules);

    connect(support, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpSupportTopic); });
    connect(rules, &QPushButton::clicked, this, [] { OpenWebPage(kRulesPagePath); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Set on every opening: the window lives only while it is shown.
    m_version->setText(QString::fromStdString(VersionText()));
    const bool hasSite = HasWebAddress();
    // "(geen)" is shown in place of an address the program does not have.
    m_siteLink->setText(QString::fromStdString(hasSite ? MakerWebAddress() : std::string("(geen)")));
    SetUpWebLink(m_siteLink);
    const bool hasMail = HasSupportMail();
    m_email->setText(QString::fromStdString(hasMail ? SupportMailAddress() : std::string("(geen)")));
    SetUpMailLink(m_email);
}

void AboutWindow::Show(QWidget* parent)
{
    AboutWindow window(parent);
    // A hidden or null parent gives way to the primary screen's available area, or to a fixed
    // 1024×768 rectangle when there is no screen.
    const QWidget* anchor = parent && parent->isVisible() ? parent : nullptr;
    const QRect area = anchor ? anchor->frameGeometry()
                              : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                   : QRect(0, 0, 1024, 768));
    // Moves the dialog's centre onto the centre of the chosen area.
    window.move(area.center() - window.rect().center());
    window.exec();
}

void AboutWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Without a caption bar the window draws its own single border.
    QPainter p(this);
    p.setPen(QColor(0x40, 0x40, 0x40));
    // Shrinking by one pixel keeps the right and bottom lines inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on an enabled widget counts. The cast is sound because filters
    // are installed here only on widgets.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        static_cast<QWidget*>(watched)->isEnabled()) {
        if (watched == m_siteLink || watched == m_makerPicture) {
            // The site label and the maker mark open the same page.
            OpenWebPage("");
            return true;
        }
        if (watched == m_email) {
            ComposeSupportMail();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace odavo
