#include "reports/private_distance_info_window.h"

#include "shell/web_site.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace odavo {
namespace {

constexpr const char* kTaxOfficeAddress = "https://www.belastingdienst.nl";

QLabel* Text(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QLabel* Link(const QString& address, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("\u2022 <a href=\"%1\" style=\"color:#0000ff\">%1</a>").arg(address), parent);
    label->setTextFormat(Qt::RichText);
    label->setCursor(Qt::PointingHandCursor);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return label;
}

}  // namespace

PrivateDistanceInfoWindow::PrivateDistanceInfoWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPKmsInfo"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setMinimumWidth(460);
    const auto page = [](const char* path) { return QString::fromStdString(WebPageAddress(path)); };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text(QStringLiteral("Privékilometers"), this, true));
    layout->addWidget(Text(QStringLiteral("Vanwege fiscale regelgeving moeten woon-werkritten in bepaalde gevallen "
                                          "worden opgesplitst in een deel zakelijke en een deel privékilometers."),
                           this));
    layout->addWidget(Text(QStringLiteral("Hierdoor is het mogelijk dat u in de opgevraagde periode geen privé ritten "
                                          "hebt ingevoerd, maar dat Odavo Lite wel aangeeft dat er privékilometers "
                                          "zijn gespecificeerd."),
                           this));
    layout->addWidget(Text(QStringLiteral("U kunt de relevante regelgeving lezen op:"), this));
    // Without a web site of the maker its pages are left out.
    if (!page("/reg").isEmpty())
        layout->addWidget(Link(page("/reg"), this));
    layout->addWidget(Link(QString::fromLatin1(kTaxOfficeAddress), this));
    layout->addSpacing(8);
    layout->addWidget(Text(QStringLiteral("Rapportage Z/P-deel van WW-ritten"), this, true));
    layout->addWidget(Text(QStringLiteral("De uitgebreide versies van Odavo tonen in hun rittenoverzichten ook de "
                                          "verdeling van woon-werkritten in een zakelijk en een privédeel."),
                           this));
    if (!page("/Download").isEmpty())
        layout->addWidget(Link(page("/Download"), this));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace odavo
