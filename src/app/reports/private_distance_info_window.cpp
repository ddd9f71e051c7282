/*
 * Builds a fixed, read-only explanation window about private-use distance for one year. It holds a
 * bold heading and the rule paragraphs that PrivateUseExplanationFor gives for that year. Next
 * come links to the maker's regulation page, shown only when a web site address exists, and to the
 * tax office site. It ends with a bold overview heading and the overview text, and a single
 * default OK button closes it.
 */
#include "reports/private_distance_info_window.h"

#include "reports/tax_year.h"
#include "shell/web_site.h"
#include "ui/web_links.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace odavo {
namespace {

constexpr const char* kTaxOfficeAddress = "https://www.belastingdienst.nl";

// The font is copied from the label and only its weight is changed, so family and size stay those
// of the label.
QLabel* TextLabel(const QString& text, QWidget* parent, bool bold = false)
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
    // %1 fills both the link target and its visible text, so the address is shown as it is, after
    // a bullet, in blue.
    auto* label = new QLabel(QStringLiteral("\u2022 <a href=\"%1\" style=\"color:#0000ff\">%1</a>").arg(address), parent);
    label->setTextFormat(Qt::RichText);
    label->setCursor(Qt::PointingHandCursor);
    // Clicks go to OpenWithShell. The label is the connection's context, so the connection ends
    // with the label.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& link) { OpenWithShell(QUrl(link)); });
    return label;
}

}  // namespace

PrivateDistanceInfoWindow::PrivateDistanceInfoWindow(int year, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPKmsInfo"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setMinimumWidth(460);
    // Each address of the maker's site comes from WebPageAddress. An empty result means there is
    // no such site, and the check below uses that.
    const auto page = [](const char* path) { return QString::fromStdString(WebPageAddress(path)); };
    const PrivateUseExplanation explanation = PrivateUseExplanationFor(year);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TextLabel(QStringLiteral("Privékilometers"), this, true));
    for (const std::string& paragraph : explanation.rules)
        layout->addWidget(TextLabel(QString::fromStdString(paragraph), this));
    layout->addWidget(TextLabel(QStringLiteral("U kunt de relevante regelgeving lezen op:"), this));
    // Without a web site of the maker its pages are left out.
    if (!page("/reg").isEmpty())
        layout->addWidget(Link(page("/reg"), this));
    layout->addWidget(Link(QString::fromLatin1(kTaxOfficeAddress), this));
    layout->addSpacing(8);
    layout->addWidget(TextLabel(QString::fromStdString(explanation.overviewHeading), this, true));
    QLabel* overview = TextLabel(QString::fromStdString(explanation.overview), this);
    // The named overview label can be found by its object name.
    overview->setObjectName(QStringLiteral("lblOverview"));
    layout->addWidget(overview);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace odavo
