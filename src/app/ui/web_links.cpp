#include "ui/web_links.h"

#include "foundation/paths.h"
#include "shell/web_site.h"

#include <QDesktopServices>
#include <QLabel>
#include <QWidget>

namespace odavo {

namespace {

UrlOpener& Opener()
{
    static UrlOpener opener;
    return opener;
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

void OpenWithShell(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return;
    if (Opener())
        Opener()(url);
    else
        QDesktopServices::openUrl(url);
}

void SetUrlOpener(UrlOpener opener)
{
    Opener() = std::move(opener);
}

bool HasWebAddress()
{
    return !MakerWebAddress().empty();
}

bool OpenWebPage(std::string_view path)
{
    const std::string address = WebPageAddress(path);
    if (address.empty())
        return false;
    OpenWithShell(QUrl(Text(address), QUrl::TolerantMode));
    return true;
}

bool HasSupportMail()
{
    return !SupportMailAddress().empty();
}

bool ComposeSupportMail()
{
    const std::string link = SupportMailLink(LogFile().string());
    if (link.empty())
        return false;
    // Already encoded: taken as it stands so the body keeps its line ends.
    OpenWithShell(QUrl::fromEncoded(QByteArray::fromStdString(link), QUrl::StrictMode));
    return true;
}

void SetUpWebLink(QWidget* control)
{
    const bool usable = HasWebAddress();
    control->setEnabled(usable);
    control->setToolTip(Text(usable ? MakerWebAddress() : NoWebAddressTip()));
    control->setCursor(usable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SetUpMailLink(QWidget* control)
{
    const bool usable = HasSupportMail();
    control->setEnabled(usable);
    control->setToolTip(Text(usable ? SupportMailAddress() : NoSupportMailTip()));
    control->setCursor(usable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QLabel* MakeWebSiteLink(QWidget* parent, const QString& objectName)
{
    auto* link = new QLabel(parent);
    link->setObjectName(objectName);
    const QString site = Text(MakerWebAddress());
    link->setTextFormat(Qt::RichText);
    link->setText(site.isEmpty() ? QStringLiteral("Odavo internetsite")
                                 : QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%1</a>").arg(site));
    SetUpWebLink(link);
    QObject::connect(link, &QLabel::linkActivated, link, [] { OpenWebPage(""); });
    return link;
}

}  // namespace odavo
