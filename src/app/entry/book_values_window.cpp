/*
 * Builds the list window of a vehicle's book values and the entry dialog for one value. The list
 * window loads rows from the vehicle's book value file and keeps each row's raw record bytes on
 * its item. Changing and removing hand the 1-based selected row and those bytes to
 * PrepareBookValueChange and RemoveBookValue. The entry dialog lays out fields through
 * CostEntryDialog's row helpers and binds them to BookValueInput. It recomputes the depreciation
 * preview on each edit and is given a callback that reloads the list.
 */
#include "entry/book_values_window.h"

#include "currency/euro_calc_window.h"
#include "shell/help_topics.h"
#include "ui/help.h"
#include "ui/help_topic.h"
#include "ui/masked_date_edit.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace odavo {
namespace {

// Book value rows use a label width and a field column of their own in twips, passed to the row
// helpers in place of their defaults.
constexpr int kBookLabelWidth = 2100;
constexpr int kBookFieldLeft = 2400;

// Columns of `lvwWindow`: caption, width in twips, right-aligned.
struct Column {
    const char* caption;
    int width;
    bool right;
};
constexpr Column kColumns[] = {{"Omschrijving", 1850, false}, {"Boekwaarde", 1200, true},
                               {"Begin datum", 1200, false},  {"Boekwaarde", 1200, true},
                               {"Eind datum", 1200, false},   {"Afschrijving", 1200, true}};
// This total must follow kColumns: 1850 + 5 × 1200 = 7850, plus 400 for the scroll bar, gives 8250
// twips.
constexpr int kListWidthTwips = 1850 + 5 * 1200 + 400;  // the columns and a scroll bar
constexpr int kListHeightTwips = 3000;

}  // namespace

// --- frmAddBoekwaarde ------------------------------------------------------------------------

BookValueEntryWindow::BookValueEntryWindow(CostEntryContext context, QWidget* parent)
    : CostEntryDialog(std::move(context), QStringLiteral("frmAddBoekwaarde"), QStringLiteral("Odavo Lite"),
                      parent)
{
    build();
}

void BookValueEntryWindow::build()
{
    buildHeader(QStringLiteral("Invoeren van afschrijving"),
                QStringLiteral("Alleen de velden onder de kop \"Begin\" en de omschrijving moeten worden ingevuld. "
                               "De overige gegevens mogen later worden aangevuld."),
                QStringLiteral("Wijzigen van afschrijving(en)"),
                QStringLiteral("In dit venster kunt u de gegevens van reeds bestaande afschrijvingen aanvullen "
                               "en/of wijzigen."));
    // Headings start at 240 twips, leave a 240-twip margin on each side of the entry width, and
    // are bold.
    const auto heading = [this](const char* name, const QString& text, int row) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        SetTwipsGeometry(label, 240, rowTop(row), kEntryWidthTwips - 480, 300);
    };
    // Labels are indented to 480 twips, under the headings. Each is 2100 − 240 = 1860 twips wide.
    const auto label = [this](const char* name, const QString& text, int row) {
        SetTwipsGeometry(rowLabel(name, text, row, 480), 480, rowTop(row), kBookLabelWidth - 240, 300);
    };
    heading("lblBegin", QStringLiteral("Begin"), 0);
    label("lblStartDate", QStringLiteral("Datum:"), 1);
    m_startDate = rowDate("mskStartDate", 1, CostField::StartDate, EmptyDate::StartOfYear, kBookFieldLeft);
    label("lblStartValue", QStringLiteral("Boekwaarde (EUR):"), 2);
    m_startValue = rowField("txtStartValue", 2, 1300, CostField::StartValue, kBookFieldLeft);
    heading("lblEind", QStringLiteral("Eind (optioneel)"), 3);
    label("lblEndDate", QStringLiteral("Datum:"), 4);
    m_endDate = rowDate("mskEndDate", 4, CostField::EndDate, EmptyDate::Kept, kBookFieldLeft);
    label("lblEndValue", QStringLiteral("Boekwaarde (EUR):"), 5);
    m_endValue = rowField("txtEndValue", 5, 1300, CostField::EndValue, kBookFieldLeft);
    label("lblAfschrijving", QStringLiteral("Afschrijving (EUR):"), 6);
    // The text "onbekend" stays until the first edit of a bound date or value field runs
    // updateDepreciation.
    m_depreciation = new QLabel(QStringLiteral("onbekend"), this);
    m_depreciation->setObjectName(QStringLiteral("lblAfschrijvingValue"));
    SetTwipsGeometry(m_depreciation, kBookFieldLeft, rowTop(6), 2000, 300);
    label("lblDescription", QStringLiteral("Omschrijving:"), 7);
    m_description = rowCombo("cmbDescription", 7, 3900, static_cast<int>(kBookValueDescriptionSize), "boekwaarde",
                             CostField::Omschrijving);
    // The combo is placed again at kBookFieldLeft so that it lines up with the other fields of the
    // book value rows.
    SetTwipsGeometry(m_description, kBookFieldLeft, rowTop(7), 3900, 300);
    // The content ends at the bottom of row 7, whose controls are 300 twips tall.
    finishLayout(rowTop(7) + 300);

    // Each field is bound to a BookValueInput member, so m_input.read() builds the input from the
    // current texts. currentInput, the OK rule, the preview and runSave all rely on this.
    m_input.text(m_startDate, &BookValueInput::startDateText)
        .text(m_startValue, &BookValueInput::startValueText)
        .text(m_endDate, &BookValueInput::endDateText)
        .text(m_endValue, &BookValueInput::endValueText)
        .text(m_description, &BookValueInput::descriptionText);
    setOutcomeFields(m_startDate, nullptr, m_startValue, m_endValue);
    // OK follows BookValueCanSave on the current input. The listed fields are the ones the rule is
    // tied to; the end fields are not among them.
    setOkRule([this] { return BookValueCanSave(currentInput()); }, {m_startDate, m_startValue, m_description});
    // Edits to the four date and value fields refresh the preview; the description is not watched.
    // The casts give the initializer list a single QLineEdit* type.
    for (QLineEdit* field : {static_cast<QLineEdit*>(m_startDate), m_startValue,
                             static_cast<QLineEdit*>(m_endDate), m_endValue})
        connect(field, &QLineEdit::textChanged, this, &BookValueEntryWindow::updateDepreciation);
    setEnterOrder({m_startDate, m_startValue, m_endDate, m_endValue, m_description});
    // OK is on when the window opens; typing decides from then on.
    setOkEnabled(true);
    m_startDate->setFocus();
}

BookValueInput BookValueEntryWindow::currentInput() const
{
    return m_input.read();
}

QString BookValueEntryWindow::depreciationText() const
{
    return m_depreciation->text();
}

void BookValueEntryWindow::updateDepreciation()
{
    // The preview is derived from the whole current input, not only from the field that changed.
    m_depreciation->setText(QtText(DepreciationPreview(currentInput())));
}

void BookValueEntryWindow::SetToModify(const BookValueForm& form)
{
    // The form is wrapped in an optional and passed with the binding, so showForChange can fill
    // the bound fields.
    showForChange(std::optional<BookValueForm>(form), m_input);
}

CostEntryOutcome BookValueEntryWindow::runSave()
{
    // The current mode (new or change) and the context decide how the input is saved.
    return SaveBookValueEntry(currentInput(), mode(), context());
}

// --- frmBoekwaarden ------------------------------------------------------------------------------

BookValuesWindow::BookValuesWindow(QWidget* parent)
    : BookValuesWindow(LoadCostEntryContext(), parent)
{
}

// m_file is derived from m_context, so m_context must stay declared before it. Each load and
// removal uses this one path.
BookValuesWindow::BookValuesWindow(CostEntryContext context, QWidget* parent)
    : QDialog(parent)
    , m_context(std::move(context))
    , m_file(VehicleRecordFile(m_context.vehicleFolder, kBookValueFile))
{
    build();
    // The list is filled at once, so the Wijzigen and Verwijderen buttons match the file's content
    // when the window opens.
    UpdateWindow();
}

void BookValuesWindow::build()
{
    setObjectName(QStringLiteral("frmBoekwaarden"));
    setWindowTitle(QStringLiteral("Odavo - Boekwaarden"));
    setModal(true);
    // The window width is the list width plus a 240-twip margin on each side: 8250 + 480 = 8730.
    const int width = kListWidthTwips + 480;
    auto* caption = new QLabel(QStringLiteral("De volgende boekwaarden zijn bekend:"), this);
    caption->setObjectName(QStringLiteral("lblCaption"));
    SetTwipsGeometry(caption, 240, 180, kListWidthTwips, 300);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwWindow"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setColumnCount(static_cast<int>(std::size(kColumns)));
    QStringList captions;
    for (const Column& c : kColumns)
        captions << QString::fromLatin1(c.caption);
    m_list->setHeaderLabels(captions);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        // The designed twip widths are converted to pixels for this widget's screen.
        m_list->setColumnWidth(i, TwipsToPixels(kColumns[i].width, this));
        if (kColumns[i].right)
            m_list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    SetTwipsGeometry(m_list, 240, 540, kListWidthTwips, kListHeightTwips);

    // The buttons sit 180 twips below the list: 540 + 3000 + 180 = 3720.
    const int buttonTop = 540 + kListHeightTwips + 180;
    const auto button = [this, buttonTop](const char* name, const QString& text, int left) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        SetTwipsGeometry(b, left, buttonTop, 1300, 360);
        return b;
    };
    m_new = button("cmdNew", QStringLiteral("&Nieuw..."), 240);
    m_modify = button("cmdModify", QStringLiteral("&Wijzigen"), 1620);
    m_remove = button("cmdRemove", QStringLiteral("&Verwijderen"), 3000);
    // Help and Sluiten are right-aligned. Sluiten starts at 8730 − 240 − 1300 = 7190. Help starts
    // at 8730 − 240 − 2600 − 80 = 5810 and ends at 7110, 80 twips before Sluiten.
    m_helpButton = button("cmdHelp", QStringLiteral("&Help"), width - 240 - 2 * 1300 - 80);
    m_close = button("cmdClose", QStringLiteral("Sluiten"), width - 240 - 1300);
    const int helpTopic = HelpTopicForWindow("frmBoekwaarden");
    ConnectHelpButton(m_helpButton, helpTopic);
    // The help key opens the same topic as the Help button.
    InstallHelpKey(this, [helpTopic] { return helpTopic; });
    // The height is the button bottom (3720 + 360) plus a 240-twip margin plus the frame height.
    setFixedSize(DesignedClientSize(width, buttonTop + 360 + 240 + kFrameHeightTwips, this));

    connect(m_new, &QPushButton::clicked, this, &BookValuesWindow::addNew);
    connect(m_modify, &QPushButton::clicked, this, &BookValuesWindow::changeSelected);
    connect(m_remove, &QPushButton::clicked, this, &BookValuesWindow::removeSelected);
    connect(m_close, &QPushButton::clicked, this, &BookValuesWindow::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { changeSelected(); });
    // The lambda reads m_euroCalculator when the key is pressed, so a calculator set after
    // construction still works. Without one, Ctrl+E does nothing.
    AddEuroCalculatorShortcut(this, [this] {
        if (m_euroCalculator)
            m_euroCalculator();
    });
}

void BookValuesWindow::UpdateWindow()
{
    // Each reload clears the list and rebuilds it, so the selection is lost.
    m_list->clear();
    for (const auto& [row, bytes] : BookValueList(m_file)) {
        auto* item = new QTreeWidgetItem(m_list);
        // The bytes are copied with an explicit length, so zero bytes inside a record are kept.
        item->setData(0, Qt::UserRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            item->setText(i, QtText(row[static_cast<std::size_t>(i)]));
            // Right alignment per cell follows the flag of its column in kColumns.
            if (kColumns[i].right)
                item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Wijzigen and Verwijderen are enabled only while there are rows; Nieuw always stays enabled.
    const bool rows = m_list->topLevelItemCount() > 0;
    m_modify->setEnabled(rows);
    m_remove->setEnabled(rows);
}

int BookValuesWindow::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // The row number is 1-based, with 0 for no selection. For example, a selected third row gives
    // 3.
    return selected.isEmpty() ? 0 : m_list->indexOfTopLevelItem(selected.first()) + 1;
}

std::string BookValuesWindow::selectedBytes() const
{
    const int row = selectedRow();
    if (row < 1)
        return {};
    // row − 1 turns the 1-based row back into the list index.
    const QByteArray bytes = m_list->topLevelItem(row - 1)->data(0, Qt::UserRole).toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void BookValuesWindow::openEntry(const BookValueForm* form)
{
    // The dialog is built on the stack with a copy of the context; exec blocks until it closes.
    BookValueEntryWindow entry(m_context, this);
    entry.setEuroCalculator(m_euroCalculator);
    // The entry dialog rebuilds this list through the given callback.
    entry.setReportRebuild([this] { UpdateWindow(); });
    if (form)
        entry.SetToModify(*form);
    entry.exec();
}

void BookValuesWindow::addNew()
{
    openEntry(nullptr);
}

void BookValuesWindow::changeSelected()
{
    // The row and bytes are passed as listed, including 0 and "" when nothing is selected. An
    // empty result opens no entry window.
    const std::optional<BookValueForm> form = PrepareBookValueChange(m_context, m_file, selectedRow(), selectedBytes());
    if (form)
        openEntry(&*form);
}

void BookValuesWindow::removeSelected()
{
    const int row = selectedRow();
    // The description is column 0 of the selected row, or empty when nothing is selected.
    const QString description = row > 0 ? m_list->topLevelItem(row - 1)->text(0) : QString();
    // The list is reloaded only when the removal reports success.
    if (RemoveBookValue(m_file, row, ToStdString(description), selectedBytes()))
        UpdateWindow();
}

void BookValuesWindow::reject()
{
    // The menu refresh is skipped when the window was opened from the report window or when no
    // refresh was set.
    if (m_caller != QStringLiteral("ReportServer") && m_menuRefresh)
        m_menuRefresh();
    QDialog::reject();
}

}  // namespace odavo
