/*
 * Holds the dialogs that export the open vehicle's data, and the menu hook that starts them.
 * ConnectExportCommands opens ExportOptionsWindow, whose Next stores the chosen function, hides
 * the chooser and runs either ExportWizard or CsvExportWindow modally. ExportWizard is a
 * three-page stacked wizard: it picks a free target folder, runs ExportForImport and reports the
 * outcome. CsvExportWindow collects a period and a folder for ExportCsv. The chooser accepts once
 * the child window closes, and the menu state is refreshed after that. File-local helpers give
 * buttons, labels and the bottom button row one look in all three windows.
 */
#include "exchange/export_windows.h"

#include "exchange/export_header.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/regional.h"
#include "shell/app_startup.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "ui/busy_pointer.h"
#include "ui/dialog_frame.h"
#include "ui/help_topic.h"
#include "ui/masked_date_edit.h"
#include "ui/path_label.h"
#include "ui/qt_text.h"
#include "vehicles/car_folder_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace odavo {
namespace fs = std::filesystem;

namespace {

// Width handed to ShowPathInLabel for every folder label in these windows, so the wizard and the
// CSV window show paths alike.
constexpr int kExportFolderWidth = 60;

// Auto-default is off, so a button does not become the default merely by getting focus. Enter then
// does not fire whichever button the user last tabbed to.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Labels wrap by default. The object name is set only when given, so plain explanation lines stay
// unnamed.
QLabel* text(QWidget* parent, const QString& caption, const char* name = nullptr)
{
    auto* label = new QLabel(caption, parent);
    label->setWordWrap(true);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Folder label: bold and not wrapping, so the path stays on one line; its length is handled by
// ShowPathInLabel with kExportFolderWidth.
QLabel* boldFolder(QWidget* parent, const char* name)
{
    QLabel* label = text(parent, QString(), name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setWordWrap(false);
    return label;
}

// The bottom lines above the button row, then the buttons.
void addButtonRow(QVBoxLayout* layout, QWidget* parent, std::initializer_list<QPushButton*> left,
                  std::initializer_list<QPushButton*> right)
{
    // Two lines with the same name are stacked above the buttons; they differ only in the flag
    // passed to MakeDialogLine.
    layout->addWidget(MakeDialogLine(parent, QStringLiteral("lneBottomLine"), true));
    layout->addWidget(MakeDialogLine(parent, QStringLiteral("lneBottomLine"), false));
    auto* row = new QHBoxLayout;
    // No top margin, so the buttons sit right under the two lines, with 9 on the other sides.
    row->setContentsMargins(9, 0, 9, 9);
    for (QPushButton* b : left)
        row->addWidget(b);
    row->addStretch();
    for (QPushButton* b : right)
        row->addWidget(b);
    layout->addLayout(row);
}

// Zero margins let the header run edge to edge. The body layouts add their own margins afterwards.
QVBoxLayout* windowLayout(QWidget* window)
{
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

}  // namespace

// --- frmExportOptions ------------------------------------------------------------

ExportOptionsWindow::ExportOptionsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExportOptions"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setModal(true);
    auto* layout = windowLayout(this);
    layout->addWidget(MakeExplanationHeader(
        this, QStringLiteral("Exporteren"),
        QStringLiteral("Hier kunt u aangeven welke exportfunctie u wilt gebruiken. Maak uw selectie en klik op "
                       "Volgende.")));
    // Body margins of 12 by 6 indent the list and description away from the edge-to-edge header.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 6, 12, 6);
    body->addWidget(text(this, QStringLiteral("Selecteer de functie die u wilt uitvoeren:"), "lblSelect"));
    m_actions = new QListWidget(this);
    m_actions->setObjectName(QStringLiteral("lstActions"));
    // One list row per entry of ExportFunctionEntries. The row index is the function number that
    // next compares with kExportForImport and kExportCsv.
    for (const std::string& entry : ExportFunctionEntries())
        m_actions->addItem(QtText(entry));
    // The height is fixed at four rows plus 6, so the list neither grows with the dialog nor
    // shrinks below four visible entries.
    m_actions->setFixedHeight(m_actions->sizeHintForRow(0) * 4 + 6);
    body->addWidget(m_actions);
    auto* frame = new QGroupBox(QStringLiteral("Beschrijving"), this);
    frame->setObjectName(QStringLiteral("fraDescription"));
    auto* frameLayout = new QVBoxLayout(frame);
    m_description = text(frame, QString(), "lblDescription");
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setMinimumHeight(150);
    frameLayout->addWidget(m_description);
    body->addWidget(frame);
    layout->addLayout(body);
    QPushButton* help = button(this, "cmdHelp", QStringLiteral("&Help"));
    m_next = button(this, "cmdNext", QStringLiteral("V&olgende >"));
    QPushButton* cancel = button(this, "cmdCancel", QStringLiteral("Annuleren"));
    addButtonRow(layout, this, {help}, {m_next, cancel});
    ConnectHelpButton(help, kExportHelpTopic);

    // Next is enabled only while a row is selected. The description follows the current row, which
    // is -1 when none is selected and is passed as such to ExportFunctionDescription.
    const auto chosen = [this] {
        m_next->setEnabled(m_actions->currentRow() >= 0);
        m_description->setText(QtText(ExportFunctionDescription(m_actions->currentRow())));
    };
    connect(m_actions, &QListWidget::currentRowChanged, this, chosen);
    connect(m_actions, &QListWidget::itemDoubleClicked, this, &ExportOptionsWindow::next);
    connect(m_next, &QPushButton::clicked, this, &ExportOptionsWindow::next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Restores the function chosen last time, which next stores.
    m_actions->setCurrentRow(StoredExportType());
    // Called once by hand because currentRowChanged fires only on a change. If the stored row
    // leaves the selection at -1, nothing is emitted, and Next and the description would otherwise
    // stay in their unset state.
    chosen();
    // Only the width is fixed; the height follows the layout.
    setFixedWidth(520);
}

int ExportOptionsWindow::chosenFunction() const
{
    return m_actions->currentRow();
}

void ExportOptionsWindow::next()
{
    // Does nothing while no row is selected, for example on a double click that arrives without a
    // current row.
    const int chosen = chosenFunction();
    if (chosen < 0)
        return;
    StoreExportType(chosen);
    // The vehicle folder is read once here and handed to the chosen window.
    const fs::path folder = VehicleFolder();
    QWidget* owner = parentWidget();
    // The chooser is hidden before the next window opens, so only one modal window shows. The next
    // window is owned by the chooser's parent, not by the chooser that is about to close.
    hide();
    if (chosen == kExportForImport) {
        ExportWizard wizard(folder, owner);
        wizard.exec();
    } else if (chosen == kExportCsv) {
        CsvExportWindow window(folder, ActiveVehicle().name, owner);
        window.exec();
    }
    // Accepted whatever the chosen window returned; a row that matches neither function is still
    // stored and accepted.
    accept();
}

// --- frmExportDataForImport ----------------------------------------------------------

ExportWizard::ExportWizard(fs::path vehicleFolder, QWidget* parent)
    : QDialog(parent), m_vehicleFolder(std::move(vehicleFolder))
{
    setObjectName(QStringLiteral("frmExportDataForImport"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setModal(true);
    auto* layout = windowLayout(this);
    layout->addWidget(MakeExplanationHeader(
        this, QStringLiteral("Gegevens klaarzetten voor import"),
        QStringLiteral("Met behulp van deze wizard kunnen de ritten en tankbeurten van deze auto worden klaargezet, "
                       "zodat de gegevens kunnen worden ge\u00EFmporteerd in Odavo Advanced of Odavo Professional.")));
    // The stack holds the pages in a fixed order, 0 intro, 1 options and 2 finished, which
    // showPage and next depend on.
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages, 1);

    // Each page is created without a parent; adding it to the stack makes the stack its owner.
    auto* intro = new QWidget;
    intro->setObjectName(QStringLiteral("fraIntro"));
    auto* introLayout = new QVBoxLayout(intro);
    for (const char* line :
         {"Welkom bij de wizard die u helpt bij het overzetten van ingevoerde gegevens naar een andere computer.",
          "U kunt deze functie gebruiken indien u gegevens op een andere computer (bijvoorbeeld een laptop) invoert "
          "dan op de computer waarop uw volledige administratie staat.",
          "De te exporteren (verplaatsen) gegevens kunt u alleen importeren (ophalen) met Odavo Advanced of Odavo "
          "Professional.",
          "Klik op Volgende om te beginnen."})
        introLayout->addWidget(text(intro, QString::fromUtf8(line)));
    introLayout->addStretch();
    m_pages->addWidget(intro);

    auto* options = new QWidget;
    options->setObjectName(QStringLiteral("fraOptions"));
    auto* optionsLayout = new QVBoxLayout(options);
    for (const char* line :
         {"Wilt u de gegevens van deze auto wissen nadat ze zijn klaargezet?",
          "Indien u de gegevens overzet van bijvoorbeeld een laptop naar een andere computer waar de volledige "
          "administratie op staat, dan kunt u deze optie gebruiken om ervoor te zorgen dat de volgende keer geen "
          "dubbele gegevens worden overgezet.",
          "De auto zelf wordt niet verwijderd!"})
        optionsLayout->addWidget(text(options, QString::fromUtf8(line)));
    m_remove = new QCheckBox(QStringLiteral("Gegevens &verwijderen na klaarzetten voor import"), options);
    m_remove->setObjectName(QStringLiteral("chkRemoveData"));
    optionsLayout->addWidget(m_remove);
    optionsLayout->addSpacing(8);
    optionsLayout->addWidget(text(options, QStringLiteral("De gegevens worden klaargezet in:")));
    auto* folderRow = new QHBoxLayout;
    m_optionsFolder = boldFolder(options, "lblOptions_Folder");
    QPushButton* changeFolder = button(options, "cmdChangeFolder", QStringLiteral("Andere &map..."));
    folderRow->addWidget(m_optionsFolder, 1);
    folderRow->addWidget(changeFolder);
    optionsLayout->addLayout(folderRow);
    optionsLayout->addWidget(text(options, QStringLiteral("Klik op Volgende om de gegevens klaar te zetten.")));
    optionsLayout->addStretch();
    m_pages->addWidget(options);

    auto* finished = new QWidget;
    finished->setObjectName(QStringLiteral("fraFinished"));
    auto* finishedLayout = new QVBoxLayout(finished);
    m_finishTitle = text(finished, QString(), "lblFinish_Title");
    finishedLayout->addWidget(m_finishTitle);
    m_finishFolder = boldFolder(finished, "lblFinish_Folder");
    finishedLayout->addWidget(m_finishFolder);
    // The steps are kept in their own widget so next can hide all of them at once when the export
    // fails.
    m_finishSteps = new QWidget(finished);
    auto* stepsLayout = new QVBoxLayout(m_finishSteps);
    stepsLayout->setContentsMargins(0, 0, 0, 0);
    stepsLayout->addWidget(text(m_finishSteps,
                                QString::fromUtf8("U kunt deze map nu kopi\u00EBren naar het systeem waar Odavo "
                                                  "Advanced of Odavo Professional op is ge\u00EFnstalleerd.")));
    for (const char* line :
         {"Vervolgens selecteert u Bestand > Importeren > Voertuiggegevens importeren en klikt u op Volgende.",
          "Blader daarna naar de map die u hebt gekopieerd, dus de hierboven aangegeven map op de andere computer "
          "(of de hierboven aangegeven map indien u de gegevens opvraagt via een netwerk).",
          "Klik op Help voor meer informatie en voorbeelden."})
        stepsLayout->addWidget(text(m_finishSteps, QStringLiteral("\u2022 ") + QString::fromUtf8(line)));
    finishedLayout->addWidget(m_finishSteps);
    finishedLayout->addWidget(text(finished, QStringLiteral("Klik op Sluiten om dit venster te sluiten.")));
    finishedLayout->addStretch();
    m_pages->addWidget(finished);

    QPushButton* help = button(this, "cmdHelp", QStringLiteral("&Help"));
    m_back = button(this, "cmdBack", QStringLiteral("< Vo&rige"));
    m_next = button(this, "cmdNext", QStringLiteral("V&olgende >"));
    m_cancel = button(this, "cmdCancel", QStringLiteral("Annuleren"));
    addButtonRow(layout, this, {help}, {m_back, m_next, m_cancel});
    ConnectHelpButton(help, kExportHelpTopic);
    connect(m_next, &QPushButton::clicked, this, &ExportWizard::next);
    // Back goes one page down. showPage clamps the index, and Back is enabled only on page 1, so
    // it always returns to the intro page.
    connect(m_back, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(changeFolder, &QPushButton::clicked, this, &ExportWizard::changeFolder);

    // The remove choice starts from the stored setting.
    m_remove->setChecked(StoredRemoveExportData());
    setFixedSize(560, 420);
    // showPage(0) sets the buttons for the first page, and the Next caption and enabled states all
    // come from it.
    showPage(0);
}

void ExportWizard::showPage(int page)
{
    // Clamped to 0..2, so an index below the first or past the last page still shows a valid page.
    // Example: showPage(3) shows page 2.
    m_page = std::clamp(page, 0, 2);
    m_pages->setCurrentIndex(m_page);
    // Back only on the options page: page 0 has nothing before it, and on page 2 the export has
    // already run.
    m_back->setEnabled(m_page == 1);
    // Cancel is disabled on the finished page, since the export has already happened by then;
    // Sluiten (the renamed Next) closes it instead.
    m_cancel->setEnabled(m_page != 2);
    m_next->setText(m_page == 2 ? QStringLiteral("&Sluiten") : QStringLiteral("V&olgende >"));
}

void ExportWizard::showTarget()
{
    // Both labels get the same target with a trailing slash, so the options page and the finished
    // page name the same folder.
    ShowPathInLabel(m_optionsFolder, QtText(m_target.string() + "/"), kExportFolderWidth);
    ShowPathInLabel(m_finishFolder, QtText(m_target.string() + "/"), kExportFolderWidth);
}

void ExportWizard::next()
{
    // Leaving the intro page picks a free export folder under the stored base folder. If there is
    // none, the wizard stays on page 0 and m_target is not changed.
    if (m_page == 0) {
        const std::optional<fs::path> target = FreeExportFolder(ExportBaseFolder());
        if (!target)
            return;  // told already; there is nothing to export into
        m_target = *target;
        showTarget();
    } else if (m_page == 1) {
        {
            // The busy pointer lives only in this inner scope, so it is restored before the result
            // texts are set.
            const BusyPointer busy;
            m_outcome = ExportForImport(m_vehicleFolder, m_target, m_remove->isChecked());
        }
        // A failed export must not be reported as ready for import.
        if (m_outcome.ok)
            m_finishTitle->setText(QStringLiteral("De gegevens zijn klaargezet in:"));
        else if (m_outcome.removed.empty())
            m_finishTitle->setText(QStringLiteral("Het klaarzetten van de gegevens is mislukt. Er zijn geen gegevens "
                                                  "van deze auto verwijderd. Map:"));
        else
            m_finishTitle->setText(QStringLiteral("Het klaarzetten van de gegevens is mislukt. De bestanden die al "
                                                  "uit de auto waren verwijderd, staan als kopie in:"));
        // The copy-and-import steps show only after success, since they describe using a finished
        // export.
        m_finishSteps->setVisible(m_outcome.ok);
    } else {
        // On the finished page Next reads Sluiten and closes the wizard as accepted.
        accept();
        return;
    }
    // Pages 0 and 1 move on only when they did not return early above.
    showPage(m_page + 1);
}

void ExportWizard::changeFolder()
{
    fs::path chosen;
    // The chooser starts in the parent of the current target, the folder the target was made in. A
    // cancelled choice changes nothing.
    if (ChooseFolder(this, FolderChooserMode::Query,
                     QStringLiteral("Kies de map waarin de map met de gegevens wordt gemaakt."),
                     m_target.parent_path(), &chosen) != FolderChoice::Chosen)
        return;
    // A new target is made inside the chosen folder. When that fails, the old target and stored
    // base folder stay as they were.
    const std::optional<fs::path> target = FreeExportFolder(chosen);
    if (!target)
        return;
    // The base folder is stored only after a free target was found in it, so an unusable folder is
    // never remembered.
    StoreExportBaseFolder(chosen);
    m_target = *target;
    showTarget();
}

// --- frmExportCsv --------------------------------------------------------------------

CsvExportWindow::CsvExportWindow(fs::path vehicleFolder, const std::string& vehicleName, QWidget* parent)
    : QDialog(parent), m_vehicleFolder(std::move(vehicleFolder))
{
    setObjectName(QStringLiteral("frmExportCsv"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setModal(true);
    auto* layout = windowLayout(this);
    layout->addWidget(MakeExplanationHeader(
        this, QStringLiteral("Gegevens exporteren naar een spreadsheet"),
        QStringLiteral("De gegevens van deze auto worden per soort in een CSV-bestand gezet, zoals de "
                       "rapportlijsten ze tonen.")));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 6, 12, 6);
    auto* periodBox = new QGroupBox(QStringLiteral("Periode"), this);
    periodBox->setObjectName(QStringLiteral("fraPeriod"));
    auto* periodLayout = new QHBoxLayout(periodBox);
    m_all = new QRadioButton(QStringLiteral("&Alle gegevens"), periodBox);
    m_all->setObjectName(QStringLiteral("optAll"));
    m_period = new QRadioButton(QStringLiteral("&Van:"), periodBox);
    m_period->setObjectName(QStringLiteral("optPeriod"));
    m_begin = new MaskedDateEdit(periodBox);
    m_begin->setObjectName(QStringLiteral("mskBegin"));
    m_end = new MaskedDateEdit(periodBox);
    m_end->setObjectName(QStringLiteral("mskEnd"));
    periodLayout->addWidget(m_all);
    periodLayout->addSpacing(12);
    periodLayout->addWidget(m_period);
    periodLayout->addWidget(m_begin);
    periodLayout->addWidget(text(periodBox, QStringLiteral("t/m:")));
    periodLayout->addWidget(m_end);
    periodLayout->addStretch();
    body->addWidget(periodBox);
    auto* folderBox = new QGroupBox(QStringLiteral("Map voor de bestanden"), this);
    folderBox->setObjectName(QStringLiteral("fraFolder"));
    auto* folderLayout = new QHBoxLayout(folderBox);
    m_folderLabel = boldFolder(folderBox, "lblFolder");
    QPushButton* browse = button(folderBox, "cmdBrowse", QStringLiteral("&Bladeren..."));
    folderLayout->addWidget(m_folderLabel, 1);
    folderLayout->addWidget(browse);
    body->addWidget(folderBox);
    QString files;
    // The file names of all CSV kinds are joined with ", ", with no separator before the first
    // one.
    for (const CsvFileKind& kind : CsvFileKinds())
        files += (files.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(kind.fileName);
    body->addWidget(text(this, QStringLiteral("Bestanden: ") + files + QStringLiteral(". Een bestaand bestand met "
                                                                                        "dezelfde naam wordt vervangen."),
                         "lblFiles"));
    body->addStretch();
    layout->addLayout(body, 1);
    QPushButton* help = button(this, "cmdHelp", QStringLiteral("&Help"));
    QPushButton* ok = button(this, "cmdExport", QStringLiteral("&Exporteren"));
    QPushButton* cancel = button(this, "cmdCancel", QStringLiteral("Annuleren"));
    addButtonRow(layout, this, {help}, {ok, cancel});
    ConnectHelpButton(help, kExportHelpTopic);

    // The date fields are enabled only while optPeriod is checked, so all-data exports ignore
    // them.
    const auto periodChosen = [this] {
        m_begin->setEnabled(m_period->isChecked());
        m_end->setEnabled(m_period->isChecked());
    };
    // Only optPeriod's toggle is connected. Radio buttons in one group toggle together, so a click
    // on optAll also fires it with false.
    connect(m_period, &QRadioButton::toggled, this, periodChosen);
    connect(ok, &QPushButton::clicked, this, &CsvExportWindow::exportFiles);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &CsvExportWindow::browse);
    m_all->setChecked(true);
    // Called by hand because checking optAll does not change optPeriod, so toggled never fires and
    // the date fields would stay enabled.
    periodChosen();
    // The starting folder comes from the vehicle name and is shown through setFolder like any
    // later choice.
    setFolder(DefaultCsvFolder(vehicleName));
    setFixedSize(560, 330);
}

void CsvExportWindow::setFolder(const fs::path& folder)
{
    // m_folder is the folder exportFiles writes into, and it always matches the label text.
    m_folder = folder;
    ShowPathInLabel(m_folderLabel, QtText(folder.string()), kExportFolderWidth);
}

void CsvExportWindow::browse()
{
    fs::path chosen;
    // Starts in the parent of the current folder. Anything but a chosen folder leaves the current
    // folder unchanged.
    if (ChooseFolder(this, FolderChooserMode::Query,
                     QStringLiteral("Kies de map waarin de CSV-bestanden worden gezet."), m_folder.parent_path(),
                     &chosen) == FolderChoice::Chosen)
        setFolder(chosen);
}

void CsvExportWindow::exportFiles()
{
    // An empty period means all data; it is filled only when optPeriod is checked and the dates
    // pass the check.
    std::optional<CsvPeriod> period;
    if (m_period->isChecked()) {
        // The masked texts are checked with the current locale separator and date format. A
        // failure comes back as a message with no period.
        const CsvPeriodCheck check = CheckCsvPeriod(m_begin->maskedText().toStdString(),
                                                    m_end->maskedText().toStdString(), LocaleDateSeparator(),
                                                    CurrentDateFormat());
        if (!check.period) {
            ShowMessage(check.message, kButtonsOk, kIconInformation);
            (check.message.find("begindatum") != std::string::npos ? m_begin : m_end)->setFocus();
            return;
        }
        period = check.period;
    }
    // The busy pointer lives inside the lambda, so it is gone before any message box appears.
    const CsvExportResult result = [&] {
        const BusyPointer busy;
        return ExportCsv(m_vehicleFolder, m_folder, period);
    }();
    // On failure the window stays open with its choices, so the user can change the folder or
    // period and try again.
    if (!result.ok) {
        ShowMessage("De gegevens konden niet worden ge\xC3\xABxporteerd.\r\n\r\n" + result.error, kButtonsOk,
                    kIconInformation);
        return;
    }
    // On success the target folder is shown and the window closes as accepted.
    ShowMessage("De gegevens zijn ge\xC3\xABxporteerd naar:\r\n" + m_folder.string(), kButtonsOk, kIconInformation);
    accept();
}

void ConnectExportCommands(MainWindow& window)
{
    window.setCommandHandler("dxpMnuBestand_Exporteren", [&window] {
        // Without an active vehicle the menu command does nothing.
        if (!IsVehicleActive())
            return;
        ExportOptionsWindow chooser(&window);
        chooser.exec();
        // Menus are refreshed after the chooser closes, so they reflect the vehicle's state after
        // any export, including one that removed its data.
        EnableMenusForState(window);
    });
}

}  // namespace odavo
