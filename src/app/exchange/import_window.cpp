/*
 * Dialog for importing records from another program's file or a plain CSV into a vehicle folder,
 * in two stages. Each change of file, format, date order or column mapping calls replan, which
 * runs PlanImport and shows the planned action for each row without writing anything. Importeren
 * calls RunImport with the same options and shows the plan it returns. options turns the combo
 * choices into ImportOptions. m_filling stops the refill of the mapping combos from starting a
 * replan for each item. The menu hook opens the report window over the imported date range after
 * an accepted import.
 */
#include "exchange/import_window.h"

#include "foundation/messages.h"
#include "reports/period_selection.h"
#include "reports/report_window.h"
#include "shell/app_startup.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "ui/busy_pointer.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace odavo {
namespace fs = std::filesystem;

namespace {

// Auto-default is off, so focus alone never makes a button the one Enter fires.
QPushButton* importButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Wording of the planned action in the last preview column; an unlisted value gives an empty text.
const char* actionText(ImportAction action)
{
    switch (action) {
    case ImportAction::Add:
        return "toevoegen";
    case ImportAction::Present:
        return "al aanwezig";
    case ImportAction::Refused:
        return "geweigerd";
    }
    return "";
}

// Kind shown in the Soort column; an unlisted kind gives an empty cell.
QString kindText(ImportKind kind)
{
    switch (kind) {
    case ImportKind::Fuel:
        return QStringLiteral("Tankbeurt");
    case ImportKind::Maintenance:
        return QStringLiteral("Onderhoud");
    case ImportKind::OtherCost:
        return QStringLiteral("Overige kosten");
    case ImportKind::Trip:
        return QStringLiteral("Rit");
    }
    return {};
}

// The date orders in the order of `cmbDateOrder`, after "Uit het bestand".
constexpr DateOrder kOrderChoices[] = {DateOrder::Dmy, DateOrder::Mdy, DateOrder::Ymd};

// Unknown, and any value not listed, show as "onbekend", which showPlan uses for a plan whose date
// order is not known.
QString orderCaption(DateOrder order)
{
    switch (order) {
    case DateOrder::Dmy:
        return QStringLiteral("dag-maand-jaar");
    case DateOrder::Mdy:
        return QStringLiteral("maand-dag-jaar");
    case DateOrder::Ymd:
        return QStringLiteral("jaar-maand-dag");
    case DateOrder::Unknown:
        break;
    }
    return QStringLiteral("onbekend");
}

// The index in cmbFormat is the position in this array, and options and fillColumnChoices map the
// index back through it.
constexpr ImportFormat kFormatChoices[] = {ImportFormat::Auto, ImportFormat::Fuelio, ImportFormat::LubeLogger,
                                           ImportFormat::Odavo, ImportFormat::Csv};

}  // namespace

ImportWindow::ImportWindow(fs::path vehicleFolder, QWidget* parent)
    : QDialog(parent)
    , m_vehicleFolder(std::move(vehicleFolder))
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Importeren"));
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(QStringLiteral("Lees tankbeurten, onderhoud, overige kosten en ritten in uit een "
                                            "ander programma (Fuelio, LubeLogger), uit een CSV-export van Odavo of "
                                            "uit een eigen CSV-bestand. Er wordt pas iets opgeslagen als u op "
                                            "Importeren klikt, en dan alles in één keer."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* choices = new QFormLayout;
    auto* fileRow = new QHBoxLayout;
    m_fileText = new QLineEdit(this);
    m_fileText->setObjectName(QStringLiteral("txtFile"));
    m_fileText->setReadOnly(true);
    fileRow->addWidget(m_fileText, 1);
    QPushButton* browse = importButton(this, "cmdBrowse", QStringLiteral("&Bladeren..."));
    fileRow->addWidget(browse);
    choices->addRow(QStringLiteral("Bestand:"), fileRow);

    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("cmbFormat"));
    for (ImportFormat f : kFormatChoices)
        m_format->addItem(QtText(ImportFormatCaption(f)));
    choices->addRow(QStringLiteral("&Indeling:"), m_format);

    m_dateOrder = new QComboBox(this);
    m_dateOrder->setObjectName(QStringLiteral("cmbDateOrder"));
    m_dateOrder->addItem(QStringLiteral("Uit het bestand"));
    for (DateOrder o : kOrderChoices)
        m_dateOrder->addItem(orderCaption(o));
    choices->addRow(QStringLiteral("&Datumvolgorde:"), m_dateOrder);
    layout->addLayout(choices);

    m_found = new QLabel(this);
    m_found->setObjectName(QStringLiteral("lblFound"));
    m_found->setWordWrap(true);
    layout->addWidget(m_found);

    // The mapping page of a plain CSV: which column holds what.
    m_columns = new QGroupBox(QStringLiteral("Kolommen van het bestand"), this);
    m_columns->setObjectName(QStringLiteral("fraColumns"));
    auto* map = new QFormLayout(m_columns);
    // One combo per column field, stored under the field key so options can look each one up.
    for (const ImportColumnField& field : ImportColumnFields()) {
        auto* box = new QComboBox(m_columns);
        box->setObjectName(QStringLiteral("cmbColumn_") + QString::fromLatin1(field.key));
        map->addRow(QString::fromUtf8(field.caption) + QStringLiteral(":"), box);
        m_columnChoices[field.key] = box;
        // A mapping change replans at once, except while fillColumnChoices is refilling the
        // combos.
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                replan();
        });
    }
    // Hidden until the Csv format is chosen; fillColumnChoices shows it.
    m_columns->setVisible(false);
    layout->addWidget(m_columns);

    // Five columns: line number, kind, date, data, and what will happen.
    m_preview = new QTableWidget(0, 5, this);
    m_preview->setObjectName(QStringLiteral("lvwPreview"));
    m_preview->setHorizontalHeaderLabels({QStringLiteral("Regel"), QStringLiteral("Soort"), QStringLiteral("Datum"),
                                          QStringLiteral("Gegevens"), QStringLiteral("Wat er gebeurt")});
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_preview->verticalHeader()->setVisible(false);
    m_preview->horizontalHeader()->setStretchLastSection(true);
    m_preview->setWordWrap(true);
    m_preview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_preview, 1);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    m_skipBad = new QCheckBox(QStringLiteral("Alleen de goede regels importeren (de geweigerde blijven weg)"), this);
    m_skipBad->setObjectName(QStringLiteral("chkSkipBad"));
    m_skipBad->setEnabled(false);
    layout->addWidget(m_skipBad);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgImport"));
    // A 0..1 range at 0 shows an empty bar until a planning callback sets the real total.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    layout->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_import = importButton(this, "cmdImport", QStringLiteral("&Importeren"));
    // Disabled until a plan says there is something to write; updateImportButton decides that.
    m_import->setEnabled(false);
    QPushButton* close = importButton(this, "cmdClose", QStringLiteral("Sluiten"));
    buttons->addWidget(m_import);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, &ImportWindow::browse);
    // A format change first refills the mapping, which is shown only for Csv, so the replan reads
    // the new column choices.
    connect(m_format, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) {
            fillColumnChoices();
            replan();
        }
    });
    connect(m_dateOrder, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            replan();
    });
    // Toggling the skip box only re-evaluates the button; the plan is not rebuilt.
    connect(m_skipBad, &QCheckBox::toggled, this, &ImportWindow::updateImportButton);
    connect(m_import, &QPushButton::clicked, this, &ImportWindow::import);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 620);
}

void ImportWindow::browse()
{
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Bestand om te importeren"), QString(),
                                                        QStringLiteral("CSV-bestanden (*.csv *.txt);;Alle bestanden (*)"));
    // A cancelled dialog returns an empty name, and file and plan stay as they were.
    if (!chosen.isEmpty())
        setFile(fs::path(chosen.toStdString()));
}

void ImportWindow::setFile(const fs::path& file)
{
    m_file = file;
    m_fileText->setText(QString::fromStdString(file.string()));
    // The mapping is refilled before replanning, so options sees choices taken from the new file's
    // header.
    fillColumnChoices();
    replan();
}

ImportOptions ImportWindow::options() const
{
    ImportOptions o;
    // max(0, ...) maps an index of -1 (no current item) to the first format, Auto.
    o.format = kFormatChoices[std::max(0, m_format->currentIndex())];
    const int order = m_dateOrder->currentIndex();
    // Index 0 is "Uit het bestand" and leaves the order Unknown. Later indices are shifted by one;
    // for example, index 2 selects kOrderChoices[1], Mdy.
    o.dates = order >= 1 ? kOrderChoices[order - 1] : DateOrder::Unknown;
    // Columns are sent only for Csv. Each mapped field adds "key=header name", joined with commas.
    // "(geen)" at index 0, and no selection, are skipped.
    if (o.format == ImportFormat::Csv) {
        for (const ImportColumnField& field : ImportColumnFields()) {
            const QComboBox* box = m_columnChoices.at(field.key);
            if (box->currentIndex() <= 0)
                continue;
            if (!o.columns.empty())
                o.columns += ",";
            o.columns += std::string(field.key) + "=" + box->currentText().toStdString();
        }
    }
    o.skipBad = m_skipBad->isChecked();
    return o;
}

// The mapping page offers the columns of the file's header; a column whose
// name is the field's own (or its caption) is chosen from the start.
void ImportWindow::fillColumnChoices()
{
    // The format is read the same way as in options, so the mapping shows exactly when options
    // would send columns.
    const bool csv = kFormatChoices[std::max(0, m_format->currentIndex())] == ImportFormat::Csv;
    m_columns->setVisible(csv);
    if (!csv)
        return;
    // Without a file the header is empty, and each combo offers only "(geen)".
    const std::vector<std::string> header = m_file.empty() ? std::vector<std::string>{} : ImportFileHeader(m_file);
    // Set for the whole refill, so the clear, add and select signals of the combos do not replan
    // once per item; callers replan once afterwards.
    m_filling = true;
    for (const ImportColumnField& field : ImportColumnFields()) {
        QComboBox* box = m_columnChoices.at(field.key);
        box->clear();
        box->addItem(QStringLiteral("(geen)"));
        for (const std::string& name : header) {
            box->addItem(QtText(name));
            const QString n = QtText(name).trimmed();
            // A header name matches when, trimmed and ignoring case, it equals the field key or
            // caption. Each match selects the newest item, so the last matching column wins.
            if (n.compare(QString::fromLatin1(field.key), Qt::CaseInsensitive) == 0 ||
                n.compare(QString::fromUtf8(field.caption), Qt::CaseInsensitive) == 0)
                box->setCurrentIndex(box->count() - 1);
        }
    }
    m_filling = false;
}

void ImportWindow::replan()
{
    // Without a file there is nothing to plan, and the shown plan stays as it was.
    if (m_file.empty())
        return;
    {
        const BusyPointer busy;
        // The bar is reset before planning, so a short plan with no callback does not leave the
        // last run's progress showing.
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
        // The callback moves the bar to done of total. processEvents repaints it but leaves out
        // user input, so clicks cannot change options while planning runs.
        m_plan = PlanImport(m_file, m_vehicleFolder, options(), [this](std::size_t done, std::size_t total) {
            m_progress->setRange(0, static_cast<int>(total));
            m_progress->setValue(static_cast<int>(done));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    showPlan();
}

void ImportWindow::showPlan()
{
    QString found;
    if (!m_plan.ok) {
        // A failed plan shows its error. The date-order hint is added only when the plan reports
        // that it needs one.
        found = QStringLiteral("Het bestand kan zo niet worden ingelezen: ") + QtText(m_plan.error) + ".";
        if (m_plan.needsDateOrder)
            found += QStringLiteral("\nKies hierboven de datumvolgorde.");
    } else {
        found = QStringLiteral("Indeling: ") + QtText(ImportFormatCaption(m_plan.format)) +
                QStringLiteral(" · datumvolgorde: ") + orderCaption(m_plan.dateOrder);
        QString separators;
        // Only columns with a detected separator are listed; a separator of 0 means none was found
        // for that column. Example: one column with a comma reads: Name ",".
        for (const auto& [column, separator] : m_plan.decimalSeparators) {
            if (separator == 0)
                continue;
            if (!separators.isEmpty())
                separators += QStringLiteral(", ");
            separators += QtText(column) + QStringLiteral(" \"") + QChar(separator) + QStringLiteral("\"");
        }
        // With no separator detected in any column, the text "geen" is shown.
        found += QStringLiteral(" · decimaalteken: ") + (separators.isEmpty() ? QStringLiteral("geen") : separators);
    }
    m_found->setText(found);

    // The row count is set first, and the loop then fills every cell. Items from an earlier plan
    // in those rows are replaced by setItem.
    m_preview->setRowCount(static_cast<int>(m_plan.rows.size()));
    int row = 0;
    for (const ImportRowPlan& r : m_plan.rows) {
        // The action text carries the refusal reason and each warning as "(let op: ...)", so one
        // cell tells the whole story of the line.
        QString what = QString::fromLatin1(actionText(r.action));
        if (r.action == ImportAction::Refused)
            what += QStringLiteral(": ") + QtText(r.reason);
        for (const std::string& warning : r.warnings)
            what += QStringLiteral(" (let op: ") + QtText(warning) + QStringLiteral(")");
        const QString cells[] = {QString::number(r.line), kindText(r.kind), QtText(r.dateText),
                                 QtText(r.summary), what};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The last column also carries its text as a tooltip, so long reasons can be read in
            // full.
            if (c == 4)
                item->setToolTip(what);
            // Refused rows are dark red and rows already present are grey; rows to add keep the
            // default colour.
            if (r.action == ImportAction::Refused)
                item->setForeground(QColor(176, 0, 0));
            else if (r.action == ImportAction::Present)
                item->setForeground(QColor(96, 96, 96));
            m_preview->setItem(row, c, item);
        }
        ++row;
    }
    // The reason of a refusal is never cut: the last column takes the room
    // that is left and its text wraps.
    for (int c = 0; c < 4; ++c)
        m_preview->resizeColumnToContents(c);
    // Stretch is set again after the resizing, so the last column takes the rest of the width.
    m_preview->horizontalHeader()->setStretchLastSection(true);
    m_preview->resizeRowsToContents();

    QStringList lines;
    // Only a usable plan gets a summary: one count line for each kind the plan holds, in the order
    // of kImportKinds.
    if (m_plan.ok)
        for (ImportKind kind : kImportKinds)
            if (m_plan.holds(kind))
                lines << QtText(ImportCountLine(m_plan, kind));
    m_summary->setText(lines.join(QStringLiteral("\n")));
    // Skipping bad rows can be chosen only when the plan is usable and actually refused some rows.
    m_skipBad->setEnabled(m_plan.ok && m_plan.anyRefused());
    updateImportButton();
}

void ImportWindow::updateImportButton()
{
    // Importeren only when it would write something: rows to add, and no
    // refused row unless the user chose to leave those out.
    const bool something = m_plan.ok && !m_plan.files.empty();
    m_import->setEnabled(something && (!m_plan.anyRefused() || m_skipBad->isChecked()));
}

void ImportWindow::import()
{
    // The busy pointer and the disabled button cover only the run; the pointer is gone before any
    // message appears.
    const ImportOutcome outcome = [this] {
        const BusyPointer busy;
        m_import->setEnabled(false);
        return RunImport(m_file, m_vehicleFolder, options(), false, [this](std::size_t done, std::size_t total) {
            m_progress->setRange(0, static_cast<int>(total));
            m_progress->setValue(static_cast<int>(done));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }();
    // The plan RunImport used replaces the preview even on failure, so the table shows why nothing
    // was written.
    m_plan = outcome.plan;
    showPlan();
    if (!outcome.written) {
        // The reason is the run's own error first, then the plan's error, and otherwise refused
        // rows.
        const std::string why = !outcome.error.empty() ? outcome.error
                                : !m_plan.ok          ? m_plan.error
                                                      : std::string("sommige regels zijn geweigerd");
        ShowMessage("Er is niets ge\xC3\xAFmporteerd; het voertuig is ongewijzigd.\r\n\r\nReden: " + why, kButtonsOk,
                    kIconInformation);
        // After a failure the window stays open and the button state again follows the new plan.
        return;
    }
    // The first and last added dates are kept for the menu hook, which opens a report over them.
    m_importedFirst = m_plan.firstAdded;
    m_importedLast = m_plan.lastAdded;
    std::string done = "De gegevens zijn ge\xC3\xAFmporteerd:";
    for (ImportKind kind : kImportKinds)
        if (m_plan.holds(kind))
            done += "\r\n" + ImportCountLine(m_plan, kind);
    ShowMessage(done, kButtonsOk, kIconInformation);
    accept();
}

void ConnectImportCommand(MainWindow& window)
{
    // Without an active vehicle the menu command does nothing.
    window.setCommandHandler("dxpMnuBestand_Importeren", [&window] {
        if (!IsVehicleActive())
            return;
        ImportWindow dialog(VehicleFolder(), &window);
        // A report opens only after an accepted import whose first date has a non-zero day; a day
        // of 0 counts as no date.
        const bool imported = dialog.exec() == QDialog::Accepted && dialog.importedFirst().day != 0;
        // Menus are refreshed before the report window opens, so they already reflect the imported
        // data.
        EnableMenusForState(window);
        if (imported)
            ReportWindow::Show(window, FreePeriod(dialog.importedFirst(), dialog.importedLast()));
    });
}

}  // namespace odavo
