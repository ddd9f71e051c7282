/*
 * Shows a modal warning about a consumption deviation and returns the answer as 1 for Ja or 0 for
 * Nee. The window opens collapsed at 1850 twips high. Details switches it to 4575 twips and shows
 * a tab bar. The current tab picks either the list of label/value rows or the suggestion text; the
 * two frames share one geometry. Ja, Nee, Escape and endSession all go through answer, which
 * records the status before closing, so Ask can read it once exec returns.
 */
#include "entry/consumption_deviation_window.h"

#include "foundation/log.h"
#include "foundation/version.h"
#include "ui/twips.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

namespace odavo {
namespace {

constexpr int kDeviationWidthTwips = 6900;
constexpr int kCollapsedHeightTwips = 1850;
constexpr int kExpandedHeightTwips = 4575;

}  // namespace

// CustomizeWindowHint with only WindowTitleHint leaves the title bar without a close button. The
// window then closes only through its buttons, Escape or endSession.
ConsumptionDeviationWindow::ConsumptionDeviationWindow(const ConsumptionDeviation& deviation, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmVerbruikWarning"));
    setWindowTitle(QString::fromUtf8(kProductTitle));
    setModal(true);
    // Both sizes are computed once; toggleDetails switches between them.
    m_collapsed = DesignedClientSize(kDeviationWidthTwips, kCollapsedHeightTwips, this);
    m_full = DesignedClientSize(kDeviationWidthTwips, kExpandedHeightTwips, this);

    // CR-LF pairs become plain line breaks so that the label shows each break once.
    auto* warning = new QLabel(QString::fromStdString(deviation.warningText()).replace(QStringLiteral("\r\n"),
                                                                                        QStringLiteral("\n")),
                               this);
    warning->setObjectName(QStringLiteral("lblWarning"));
    SetTwipsGeometry(warning, 120, 60, 6600, 675);
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* lower = new QLabel(QStringLiteral("Als u Nee kiest kunt u de gegevens wijzigen."), this);
    lower->setObjectName(QStringLiteral("lblLowerLabel"));
    SetTwipsGeometry(lower, 120, 780, 6600, 240);

    m_details = new QPushButton(QStringLiteral("&Details >>"), this);
    m_details->setObjectName(QStringLiteral("cmdDetails"));
    SetTwipsGeometry(m_details, 120, 1080, 1200, 345);
    auto* yes = new QPushButton(QStringLiteral("Ja"), this);
    yes->setObjectName(QStringLiteral("cmdNegeren"));
    SetTwipsGeometry(yes, 4260, 1080, 1140, 345);
    auto* no = new QPushButton(QStringLiteral("Nee"), this);
    no->setObjectName(QStringLiteral("cmdNee"));
    SetTwipsGeometry(no, 5520, 1080, 1140, 345);
    // Ja is the default button, so Enter answers Ja.
    yes->setDefault(true);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    m_tabs->addTab(QStringLiteral("Resultaten"));
    m_tabs->addTab(QStringLiteral("Oplossingen"));
    m_tabs->setExpanding(false);
    SetTwipsGeometry(m_tabs, 120, 1560, 6600, 330);

    m_listFrame = new QFrame(this);
    m_listFrame->setObjectName(QStringLiteral("fraListView"));
    m_listFrame->setFrameShape(QFrame::StyledPanel);
    SetTwipsGeometry(m_listFrame, 120, 1890, 6600, 2220);
    auto* list = new QTreeWidget(m_listFrame);
    list->setObjectName(QStringLiteral("lvwListView"));
    list->setRootIsDecorated(false);
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("Gegevens"), QStringLiteral("Waarde")});
    list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    list->header()->setStretchLastSection(false);
    list->setColumnWidth(0, TwipsToPixels(3000, this));
    list->setColumnWidth(1, TwipsToPixels(1200, this));
    SetTwipsGeometry(list, 60, 60, 6480, 2100);
    // Each deviation row becomes one list line, with its value right-aligned.
    for (const auto& [label, value] : deviation.rows()) {
        auto* item = new QTreeWidgetItem(list, {QString::fromStdString(label), QString::fromStdString(value)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The designed widths, unless the screen's font needs more for a label.
    const int designed = list->columnWidth(0);
    list->resizeColumnToContents(0);
    // Columns can only grow. If the contents need less than the designed 3000 twips, the designed
    // width is restored.
    if (list->columnWidth(0) < designed)
        list->setColumnWidth(0, designed);

    m_solutionsFrame = new QFrame(this);
    m_solutionsFrame->setObjectName(QStringLiteral("fraOplossingen"));
    m_solutionsFrame->setFrameShape(QFrame::StyledPanel);
    // The solutions frame copies the list frame's geometry, so both fill the same area and the tab
    // decides which one is visible.
    m_solutionsFrame->setGeometry(m_listFrame->geometry());
    auto* solutions = new QLabel(QString::fromStdString(deviation.suggestion()), m_solutionsFrame);
    solutions->setObjectName(QStringLiteral("lblOplossingen"));
    solutions->setWordWrap(true);
    solutions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTwipsGeometry(solutions, 120, 120, 6360, 1980);

    connect(m_details, &QPushButton::clicked, this, &ConsumptionDeviationWindow::toggleDetails);
    connect(yes, &QPushButton::clicked, this, [this] { answer(1); });
    connect(no, &QPushButton::clicked, this, [this] { answer(0); });
    connect(m_tabs, &QTabBar::currentChanged, this, &ConsumptionDeviationWindow::showTab);

    // The window opens collapsed, with the tab bar and both frames hidden.
    m_tabs->hide();
    m_listFrame->hide();
    m_solutionsFrame->hide();
    setFixedSize(m_collapsed);
}

int ConsumptionDeviationWindow::Ask(const ConsumptionDeviation& deviation, QWidget* parent)
{
    ConsumptionDeviationWindow window(deviation, parent);
    window.exec();
    // The status set by answer is read after exec has returned.
    return window.iQueryButtonStatus();
}

void ConsumptionDeviationWindow::toggleDetails()
{
    m_expanded = !m_expanded;
    m_details->setText(m_expanded ? QStringLiteral("&Details <<") : QStringLiteral("&Details >>"));
    m_tabs->setVisible(m_expanded);
    if (m_expanded) {
        // Expanding shows whichever tab was current, since the tab bar keeps its index while
        // hidden.
        showTab(m_tabs->currentIndex());
    } else {
        m_listFrame->hide();
        m_solutionsFrame->hide();
    }
    setFixedSize(m_expanded ? m_full : m_collapsed);
}

void ConsumptionDeviationWindow::showTab(int index)
{
    // A tab change while collapsed must not show a frame below the visible area.
    if (!m_expanded)
        return;
    m_listFrame->setVisible(index == 0);
    m_solutionsFrame->setVisible(index == 1);
}

void ConsumptionDeviationWindow::answer(int status)
{
    m_status = status;
    // Status 1 accepts and any other value rejects. QDialog::reject is called directly because
    // this class's reject calls answer(0), which would recurse.
    status == 1 ? accept() : QDialog::reject();
}

void ConsumptionDeviationWindow::endSession()
{
    // An unanswered warning at shutdown is logged and then answered as Ja, as the logged message
    // states.
    WriteLogEntry(kLogInformation, 0,
                  "Verbruikswaarschuwing onbeantwoord gesloten omdat Odavo wordt afgesloten; de tankbeurt wordt "
                  "opgeslagen.");
    answer(1);
}

void ConsumptionDeviationWindow::reject()
{
    // Escape: go back and correct, as "Nee".
    answer(0);
}

}  // namespace odavo
