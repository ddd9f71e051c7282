#include "ui/web_links.h"

#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "shell/web_site.h"
#include "ui/qt_text.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace odavo {

namespace {

UrlOpener& Opener()
{
    static UrlOpener opener;
    return opener;
}

void TellLinkNotOpened(const QUrl& url)
{
    const std::string link = url.toString(QUrl::FullyEncoded).toStdString();
    WriteLogEntry(kLogWarning, 0, "Koppeling kon niet worden geopend: " + link);
    ShowMessage(LinkNotOpenedMessage(link), kButtonsOk, kIconExclamation);
}

// xdg-open is what Qt itself runs on a desktop without a portal, but Qt only
// reports whether it could be started: without a browser it ends with a
// failure status that nobody hears. Running it ourselves lets us read that
// status. It runs detached from our lifetime in effect: a browser it starts
// in the foreground is its child and survives when the program ends first.
void OpenWithDesktop(const QUrl& url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !QCoreApplication::instance()) {
        if (!QDesktopServices::openUrl(url))
            TellLinkNotOpened(url);
        return;
    }
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, url](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || code != 0)
                             TellLinkNotOpened(url);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, url](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         TellLinkNotOpened(url);
                     });
    process->start();
}

}  // namespace

void OpenWithShell(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return;
    if (Opener())
        Opener()(url);
    else
        OpenWithDesktop(url);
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
    OpenWithShell(QUrl(QtText(address), QUrl::TolerantMode));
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
    control->setToolTip(QtText(usable ? MakerWebAddress() : NoWebAddressTip()));
    control->setCursor(usable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SetUpMailLink(QWidget* control)
{
    const bool usable = HasSupportMail();
    control->setEnabled(usable);
    control->setToolTip(QtText(usable ? SupportMailAddress() : NoSupportMailTip()));
    control->setCursor(usable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QLabel* MakeWebSiteLink(QWidget* parent, const QString& objectName)
{
    auto* link = new QLabel(parent);
    link->setObjectName(objectName);
    const QString site = QtText(MakerWebAddress());
    link->setTextFormat(Qt::RichText);
    link->setText(site.isEmpty() ? QStringLiteral("Odavo internetsite")
                                 : QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%1</a>").arg(site));
    SetUpWebLink(link);
    QObject::connect(link, &QLabel::linkActivated, link, [] { OpenWebPage(""); });
    return link;
}

}  // namespace odavo
