/*
 * Shows and edits the program options in a modal dialog with the tabs Weergave, Controle, Back-up
 * and Overig. The values live in m_form, loaded with m_dates when the window opens; showForm
 * copies the form into the widgets and gatherForm copies widget values back. A change that alters
 * other controls runs through follow: gather, apply the rule to m_form, show again, while
 * m_showing keeps signals raised by showForm from starting that round again. OK hands the form to
 * ConfirmOptionsForm, which may keep the window open; Annuleren calls CancelOptionsForm.
 */
#include "options/options_window.h"

#include "currency/euro_calc_window.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "shell/app_startup.h"
#include "shell/main_window.h"
#include "ui/help_topic.h"
#include "ui/path_label.h"
#include "ui/qt_text.h"
#include "vehicles/car_folder_dialog.h"
#include "ui/session_end.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace odavo {
namespace {

// Sets the object name and hands the same pointer back, so a widget is made and named in one
// expression.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Entries are added in the order given, so a stored list index selects the same entry again.
QComboBox* listOf(QWidget* parent, const char* name, std::initializer_list<const char*> entries)
{
    auto* box = named(new QComboBox(parent), name);
    for (const char* entry : entries)
        box->addItem(QString::fromUtf8(entry));
    return box;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QGroupBox(caption, parent), name);
}

}  // namespace

// build must come before showForm, which fills the widgets build creates, and showTab comes after
// both.
OptionsWindow::OptionsWindow(QWidget* parent, OptionsTab tab)
    : QDialog(parent), m_dates(CurrentOptionsDates()), m_form(LoadOptionsForm(m_dates))
{
    build();
    showForm();
    showTab(tab);
}

QLineEdit* OptionsWindow::boxOf(OptionsNumberBox box) const
{
    // The enum value is the index into m_boxes: 0 kilometre depth, 1 fuel tolerance, 2 months in
    // the past, the same order build, showForm and gatherForm use.
    return m_boxes[static_cast<std::size_t>(box)];
}

void OptionsWindow::build()
{
    setObjectName(QStringLiteral("frmOpties"));
    setWindowTitle(QStringLiteral("Odavo Lite - Opties"));
    setModal(true);
    m_tabs = named(new QTabWidget(this), "tabOpties");

    // --- Weergave -----------------------------------------------------------
    auto* view = new QWidget;
    auto* viewLayout = new QVBoxLayout(view);
    auto* dateGroup = group(view, "fraDatum", QStringLiteral("Datum"));
    auto* dateLayout = new QGridLayout(dateGroup);
    m_dateFormat = named(new QComboBox(dateGroup), "DatumCombo");
    // Six date formats, each written with the current separator; the list index is stored as the
    // form's dateFormat.
    for (int i = 0; i < 6; ++i)
        m_dateFormat->addItem(QtText(DateFormatEntry(i, m_dates.separator)));
    dateLayout->addWidget(m_dateFormat, 0, 0);
    dateLayout->addWidget(named(new QLabel(QStringLiteral("Voorbeeld:"), dateGroup), "lblVoorbeeld"), 0, 1);
    m_example = named(new QLabel(dateGroup), "lblVoorbeeldDatum");
    dateLayout->addWidget(m_example, 0, 2);
    dateLayout->setColumnStretch(3, 1);
    viewLayout->addWidget(dateGroup);
    auto* generalGroup = group(view, "fraAlgemeen", QStringLiteral("Algemeen"));
    auto* generalLayout = new QGridLayout(generalGroup);
    // Widgets made without a parent here get one when their layout is set on the group.
    m_splash = named(new QCheckBox(QStringLiteral("&Introductievenster bij starten van het programma")), "chkSplashScreen");
    m_grid = named(new QCheckBox(QStringLiteral("&Rasters")), "chkGrid");
    m_autoReport = named(new QCheckBox(QStringLiteral("&Direct rapport weergeven:")), "chkAutoReport");
    m_autoReportType = listOf(generalGroup, "cmbAutoReportType", {kAutoReportTypeEntries[0], kAutoReportTypeEntries[1]});
    generalLayout->addWidget(m_splash, 0, 0, 1, 2);
    generalLayout->addWidget(m_grid, 1, 0, 1, 2);
    generalLayout->addWidget(m_autoReport, 2, 0);
    generalLayout->addWidget(m_autoReportType, 2, 1);
    generalLayout->setColumnStretch(2, 1);
    viewLayout->addWidget(generalGroup);
    viewLayout->addStretch();
    m_tabs->addTab(view, QString::fromLatin1(kOptionsTabCaptions[0]));

    // --- Controle -----------------------------------------------------------
    auto* checks = new QWidget;
    auto* checksLayout = new QVBoxLayout(checks);
    auto* standard = group(checks, "fraStandaard", QStringLiteral("Standaard controle"));
    auto* standardLayout = new QGridLayout(standard);
    auto* extended = group(checks, "fraUitgebreid", QStringLiteral("Uitgebreide controle"));
    auto* extendedLayout = new QGridLayout(extended);
    m_verifyDate = named(new QCheckBox(QStringLiteral("&Datum (voorkomt dat een datum in de toekomst wordt gebruikt)")),
                         "DatumVerify");
    m_verifyTank = named(new QCheckBox(QStringLiteral("&Tankinhoud")), "TankinhoudVerify");
    m_verifyKm = named(new QCheckBox(QtText(KmVerifyCaption(m_form.usesMiles))), "KmVerify");
    m_verifyFuel = named(new QCheckBox(QStringLiteral("&Verbruik")), "Verbruik");
    m_verifyOld = named(new QCheckBox(QStringLiteral("D&atum (voorkomt dat een te oude datum wordt gebruikt)")),
                        "chkDatumVerleden");
    // Entry i of each array belongs to number box i; box i has arrow 2i pointing up and arrow 2i+1
    // pointing down.
    const char* boxNames[3] = {"txtDiepte", "Text1", "txtMaandenVerleden"};
    const char* boxLabelNames[3] = {"lblDiepte", "lblTolerantie", "lblMaandenVerleden"};
    const char* boxCaptions[3] = {"Zoekdiepte (maanden):", "Tolerantie (%) :", "Tolerantie (maanden):"};
    const char* arrowNames[6] = {"updDiepteUp", "updDiepteDown", "updTolerantieUp", "updTolerantieDown",
                                 "updMaandenVerledenUp", "updMaandenVerledenDown"};
    // Boxes 0 and 2 go in the standard group, box 1 in the extended group.
    QGridLayout* boxLayouts[3] = {standardLayout, extendedLayout, standardLayout};
    // Each box stands indented below the check that switches it.
    const int boxRows[3] = {5, 1, 2};
    // With boxRows, the kilometre check at row 4 gets its box at row 5, the old-date check at row
    // 1 its box at row 2, and the fuel check at row 0 of the extended group its box at row 1.
    standardLayout->addWidget(m_verifyDate, 0, 0, 1, 4);
    standardLayout->addWidget(m_verifyOld, 1, 0, 1, 4);
    standardLayout->addWidget(m_verifyTank, 3, 0, 1, 4);
    standardLayout->addWidget(m_verifyKm, 4, 0, 1, 4);
    extendedLayout->addWidget(m_verifyFuel, 0, 0, 1, 4);
    // Column 0 stays empty in the box rows, so its minimum width is the indent; labels take column
    // 1, boxes column 2, and column 3 stretches.
    for (QGridLayout* l : {standardLayout, extendedLayout})
        l->setColumnMinimumWidth(0, 24);
    for (int i = 0; i < 3; ++i) {
        QWidget* owner = boxLayouts[i] == standardLayout ? static_cast<QWidget*>(standard) : extended;
        m_boxLabels[i] = named(new QLabel(QString::fromLatin1(boxCaptions[i]), owner), boxLabelNames[i]);
        m_boxes[i] = named(new QLineEdit(owner), boxNames[i]);
        m_boxes[i]->setMaxLength(6);
        m_boxes[i]->setFixedWidth(60);
        auto* arrows = new QHBoxLayout;
        arrows->setSpacing(0);
        arrows->addWidget(m_boxes[i]);
        for (int a = 0; a < 2; ++a) {
            auto* arrow = named(new QToolButton(owner), arrowNames[2 * i + a]);
            arrow->setArrowType(a == 0 ? Qt::UpArrow : Qt::DownArrow);
            // Holding an arrow down repeats the step.
            arrow->setAutoRepeat(true);
            m_arrows[static_cast<std::size_t>(2 * i + a)] = arrow;
            arrows->addWidget(arrow);
            const auto box = static_cast<OptionsNumberBox>(i);
            const bool up = a == 0;
            // A step rewrites the text at once from StepNumberBox; it bypasses follow, so m_form
            // only gets the new text at the next gatherForm.
            connect(arrow, &QToolButton::clicked, this, [this, box, up] {
                QLineEdit* field = boxOf(box);
                field->setText(QtText(StepNumberBox(box, field->text().toStdString(), up)));
            });
        }
        boxLayouts[i]->addWidget(m_boxLabels[i], boxRows[i], 1);
        boxLayouts[i]->addLayout(arrows, boxRows[i], 2);
    }
    standardLayout->setColumnStretch(3, 1);
    extendedLayout->setColumnStretch(3, 1);
    checksLayout->addWidget(standard);
    checksLayout->addWidget(extended);
    checksLayout->addStretch();
    m_tabs->addTab(checks, QString::fromLatin1(kOptionsTabCaptions[1]));

    // --- Back-up ------------------------------------------------------------
    auto* backup = new QWidget;
    auto* backupLayout = new QVBoxLayout(backup);
    auto* backupGeneral = group(backup, "fraBackupAlgemeen", QStringLiteral("Algemeen"));
    auto* backupGeneralLayout = new QGridLayout(backupGeneral);
    m_autoBackup = named(new QCheckBox(QStringLiteral("&Maak automatisch back-ups")), "chkMaakAutomatischBackups");
    m_interval = listOf(backupGeneral, "cmbBackupInterval",
                        {kBackupIntervalEntries[0], kBackupIntervalEntries[1], kBackupIntervalEntries[2]});
    m_lastBackup = named(new QLabel(backupGeneral), "lblLaatsteBackup");
    m_nextBackup = named(new QLabel(backupGeneral), "lblVolgendeBackup");
    backupGeneralLayout->addWidget(m_autoBackup, 0, 0, 1, 2);
    backupGeneralLayout->addWidget(named(new QLabel(QStringLiteral("Maak back-up elke:")), "lblInterval"), 1, 0);
    backupGeneralLayout->addWidget(m_interval, 1, 1);
    backupGeneralLayout->addWidget(named(new QLabel(QStringLiteral("Laatst gemaakte back-up:")), "lblLaatste"), 2, 0);
    backupGeneralLayout->addWidget(m_lastBackup, 2, 1);
    backupGeneralLayout->addWidget(named(new QLabel(QStringLiteral("Volgende geplande back-up:")), "lblVolgende"), 3, 0);
    backupGeneralLayout->addWidget(m_nextBackup, 3, 1);
    backupGeneralLayout->setColumnStretch(2, 1);
    auto* backupFolder = group(backup, "fraBackupFolder", QStringLiteral("Bewaar back-ups in"));
    auto* folderLayout = new QHBoxLayout(backupFolder);
    m_backupFolder = named(new QLabel(backupFolder), "lblBackupFolder");
    // If Courier New is absent, the style hint still picks a monospace font.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    m_backupFolder->setFont(fixed);
    auto* browse = named(new QPushButton(QStringLiteral("&Bladeren...")), "cmdChangeBackupFolder");
    // Not auto-default, so Enter pressed on this tab does not open the folder chooser.
    browse->setAutoDefault(false);
    folderLayout->addWidget(m_backupFolder, 1);
    folderLayout->addWidget(browse);
    backupLayout->addWidget(backupGeneral);
    backupLayout->addWidget(backupFolder);
    backupLayout->addStretch();
    m_tabs->addTab(backup, QString::fromLatin1(kOptionsTabCaptions[2]));

    // --- Overig -------------------------------------------------------------
    auto* other = new QWidget;
    auto* otherLayout = new QVBoxLayout(other);
    auto* printing = group(other, "fraAfdrukken", QStringLiteral("Bij afdrukken"));
    auto* printingLayout = new QHBoxLayout(printing);
    m_printDialog = listOf(printing, "cmbPrintDialog", {kWelNietEntries[0], kWelNietEntries[1]});
    printingLayout->addWidget(new QLabel(QStringLiteral("Print-dialoogvenster")));
    printingLayout->addWidget(m_printDialog);
    printingLayout->addWidget(new QLabel(QStringLiteral("weergeven.")));
    printingLayout->addStretch();
    auto* trips = group(other, "fraKilometerspecificaties", QStringLiteral("Kilometerspecificaties"));
    auto* tripsLayout = new QHBoxLayout(trips);
    m_changeDialog = listOf(trips, "cmbChangeDialog", {kWelNietEntries[0], kWelNietEntries[1]});
    tripsLayout->addWidget(new QLabel(QStringLiteral("Bericht bij automatisch wijzigen van kilometerstanden")));
    tripsLayout->addWidget(m_changeDialog);
    tripsLayout->addWidget(new QLabel(QStringLiteral("weergeven.")));
    tripsLayout->addStretch();
    auto* reports = group(other, "fraRapporten", QStringLiteral("Rapporten"));
    auto* reportsLayout = new QHBoxLayout(reports);
    m_totals = named(new QCheckBox(QStringLiteral("&Totalen weergeven.")), "chkTotals");
    reportsLayout->addWidget(m_totals);
    auto* business = group(other, "fraZakelijk", QStringLiteral("Zakelijke rapporten"));
    auto* businessLayout = new QGridLayout(business);
    // Both radio buttons end up in the business group, so checking one in showForm unchecks the
    // other.
    m_fuelBusiness = named(new QRadioButton(QStringLiteral("&Zakelijk")), "optFuelCosts(0)");
    m_fuelPrivate = named(new QRadioButton(QStringLiteral("&Privé")), "optFuelCosts(1)");
    businessLayout->addWidget(
        new QLabel(QStringLiteral("Beschouw brandstofkosten van zakelijk gebruikte voertuigen als:")), 0, 0, 1, 3);
    businessLayout->addWidget(m_fuelBusiness, 1, 0);
    businessLayout->addWidget(m_fuelPrivate, 1, 1);
    businessLayout->setColumnStretch(2, 1);
    auto* updates = group(other, "fraUpdates", QStringLiteral("Updates"));
    auto* updatesLayout = new QHBoxLayout(updates);
    m_autoCheckUpdate = named(new QCheckBox(QStringLiteral("&Automatisch controleren op nieuwere versies")),
                              "chkAutoCheckUpdate");
    updatesLayout->addWidget(m_autoCheckUpdate);
    for (QGroupBox* g : {printing, trips, reports, business, updates})
        otherLayout->addWidget(g);
    otherLayout->addStretch();
    m_tabs->addTab(other, QString::fromLatin1(kOptionsTabCaptions[3]));

    // --- Buttons ------------------------------------------------------------
    auto* help = named(new QPushButton(QStringLiteral("&Help")), "cmdHelp");
    auto* ok = named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    auto* cancel = named(new QPushButton(QStringLiteral("Annuleren")), "cmdCancel");
    // No button becomes the default by getting focus, so Enter does not press OK or Help.
    for (QPushButton* b : {help, ok, cancel})
        b->setAutoDefault(false);
    ConnectHelpButton(help, kOptionsHelpTopic);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // --- Behaviour ----------------------------------------------------------
    connect(ok, &QPushButton::clicked, this, &OptionsWindow::accept);
    KeepInputAtSessionEnd(this, ok);
    connect(cancel, &QPushButton::clicked, this, &OptionsWindow::reject);
    connect(browse, &QPushButton::clicked, this, &OptionsWindow::changeBackupFolder);
    // Only the example follows the list at once; the form's dateFormat is taken at the next
    // gatherForm.
    connect(m_dateFormat, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_example->setText(QtText(DateFormatExample(index, m_dates))); });
    // Example: unticking KmVerify emits toggled(false). gatherForm then copies every widget into
    // m_form, SetVerifyKm clears the check there, and showForm disables the label, box and arrows
    // of box 0. Signals emitted inside showForm find m_showing set and return.
    const auto follow = [this](auto change) {
        return [this, change](auto value) {
            if (m_showing)
                return;
            gatherForm();
            change(value);
            showForm();
        };
    };
    // There is no rule to apply: the round trip alone enables or disables the report type list.
    connect(m_autoReport, &QCheckBox::toggled, this, follow([](bool) {}));
    connect(m_verifyKm, &QCheckBox::toggled, this, follow([this](bool on) { SetVerifyKm(m_form, on); }));
    connect(m_verifyFuel, &QCheckBox::toggled, this, follow([this](bool on) { SetVerifyFuelUse(m_form, on); }));
    connect(m_verifyOld, &QCheckBox::toggled, this, follow([this](bool on) { SetVerifyOldData(m_form, on); }));
    connect(m_autoBackup, &QCheckBox::toggled, this,
            follow([this](bool on) { SetAutoBackup(m_form, on, m_dates); }));
    // showForm's setCurrentIndex emits this signal too; m_showing makes that emission do nothing.
    connect(m_interval, &QComboBox::currentIndexChanged, this,
            follow([this](int index) { SetBackupInterval(m_form, index, m_dates); }));
    AddEuroCalculatorShortcut(this);
    setMinimumWidth(560);
}

void OptionsWindow::showForm()
{
    // Set for the whole method, so every signal raised by setChecked or setCurrentIndex below is
    // ignored by follow.
    m_showing = true;
    const OptionsForm& f = m_form;
    m_dateFormat->setCurrentIndex(f.dateFormat);
    m_example->setText(QtText(DateFormatExample(f.dateFormat, m_dates)));
    m_splash->setChecked(f.splashScreen);
    m_grid->setChecked(f.gridLines);
    m_autoReport->setChecked(f.autoReport);
    m_autoReportType->setCurrentIndex(f.autoReportType);
    // The report type list works only with Direct rapport on, just as the interval list below
    // works only with automatic back-ups on.
    m_autoReportType->setEnabled(f.autoReport);

    m_verifyDate->setChecked(f.verifyDate);
    m_verifyTank->setChecked(f.verifyTank);
    // Indexed like m_boxes: each box, its label and both arrows are enabled only while its check
    // is on.
    const bool on[3] = {f.verifyKm, f.verifyFuelUse, f.verifyOldData};
    const std::string* texts[3] = {&f.kmDepth, &f.fuelTolerance, &f.oldDataMonths};
    m_verifyKm->setChecked(on[0]);
    m_verifyFuel->setChecked(on[1]);
    m_verifyOld->setChecked(on[2]);
    for (std::size_t i = 0; i < 3; ++i) {
        m_boxes[i]->setText(QtText(*texts[i]));
        for (QWidget* w : {static_cast<QWidget*>(m_boxLabels[i]), static_cast<QWidget*>(m_boxes[i]),
                           static_cast<QWidget*>(m_arrows[2 * i]), static_cast<QWidget*>(m_arrows[2 * i + 1])})
            w->setEnabled(on[i]);
    }

    m_autoBackup->setChecked(f.autoBackup);
    m_interval->setCurrentIndex(f.backupInterval);
    m_interval->setEnabled(f.autoBackup);
    m_lastBackup->setText(QtText(f.lastBackup));
    // Computed from the form and m_dates, so the next back-up date follows interval and on/off
    // changes straight away.
    m_nextBackup->setText(QtText(NextBackupLabel(f, m_dates)));
    // The folder is shortened to fit kBackupFolderLabelWidth.
    ShowPathInLabel(m_backupFolder, QtText(f.backupFolder), kBackupFolderLabelWidth);

    m_printDialog->setCurrentIndex(f.printDialog);
    m_changeDialog->setCurrentIndex(f.changeDialog);
    m_totals->setChecked(f.totals);
    (f.fuelCostsBusiness ? m_fuelBusiness : m_fuelPrivate)->setChecked(true);
    m_autoCheckUpdate->setChecked(f.autoCheckUpdate);
    m_showing = false;
}

void OptionsWindow::gatherForm()
{
    OptionsForm& f = m_form;
    // The checks that switch the number boxes, and the automatic back-up check and interval, are
    // not read here; they reach m_form only through their Set functions in follow.
    f.dateFormat = m_dateFormat->currentIndex();
    f.splashScreen = m_splash->isChecked();
    f.gridLines = m_grid->isChecked();
    f.autoReport = m_autoReport->isChecked();
    f.autoReportType = m_autoReportType->currentIndex();
    f.verifyDate = m_verifyDate->isChecked();
    f.verifyTank = m_verifyTank->isChecked();
    f.kmDepth = m_boxes[0]->text().toStdString();
    f.fuelTolerance = m_boxes[1]->text().toStdString();
    f.oldDataMonths = m_boxes[2]->text().toStdString();
    f.printDialog = m_printDialog->currentIndex();
    f.changeDialog = m_changeDialog->currentIndex();
    f.totals = m_totals->isChecked();
    f.fuelCostsBusiness = m_fuelBusiness->isChecked();
    f.autoCheckUpdate = m_autoCheckUpdate->isChecked();
}

void OptionsWindow::showTab(OptionsTab tab)
{
    // The enum value is the tab index, in the order build adds the tabs.
    m_tabs->setCurrentIndex(static_cast<int>(tab));
}

OptionsTab OptionsWindow::currentTab() const
{
    return static_cast<OptionsTab>(m_tabs->currentIndex());
}

void OptionsWindow::changeBackupFolder()
{
    // Started in the folder as stored: lower-casing it would name another
    // folder on a file system that tells letter case apart.
    const std::filesystem::path start = ChooserStartFolder(m_form.backupFolder);
    // Any result but Chosen leaves the form untouched.
    if (ChooseFolder(this, FolderChooserMode::ChangeBackupDir,
                     QStringLiteral("U kunt hier de map selecteren waar de back-ups in worden bewaard."),
                     start) != FolderChoice::Chosen)
        return;
    // Gathered first, so the following showForm does not undo edits that are still only in the
    // widgets.
    gatherForm();
    // The new folder is read back from the stored BackupFolder setting, not from the chooser's
    // return value.
    m_form.backupFolder = BackupFolderShown(GetRegistryOdavoSetting("BackupFolder"));
    showForm();
}

void OptionsWindow::accept()
{
    // The latest edits are still only in the widgets; without gathering, ConfirmOptionsForm would
    // judge stale values.
    gatherForm();
    const OptionsSaveResult result = ConfirmOptionsForm(m_form);
    if (!result.closed) {
        // A number box that fails its check is shown on Controle, focused and selected so the user
        // can type over it; any other reason to stay open leaves the window as it is.
        if (!result.check.ok) {
            showTab(OptionsTab::Controle);
            QLineEdit* box = boxOf(result.check.box);
            box->setFocus();
            box->selectAll();
        }
        return;
    }
    QDialog::accept();
}

void OptionsWindow::reject()
{
    // CancelOptionsForm runs before the dialog closes.
    CancelOptionsForm();
    QDialog::reject();
}

void ShowOptionsWindow(QWidget* parent, OptionsTab tab, const std::function<void()>& afterClose)
{
    // Modal and on the stack, so the window is gone once exec returns.
    OptionsWindow window(parent, tab);
    window.exec();
    // Runs after OK and after Annuleren alike.
    if (afterClose)
        afterClose();
}

void ConnectOptionsCommands(MainWindow& window)
{
    // After the window closes, the main window's menus are set again for the current state.
    window.setCommandHandler("dxpMnuExtra_Opties",
                             [&window] { ShowOptionsWindow(&window, OptionsTab::Weergave, [&window] { EnableMenusForState(window); }); });
    // Entry windows reach the calculator through this command too: it opens
    // on top of the window the user is working in.
    window.setCommandHandler("dxpMnuExtraEurocalculator", [&window] {
        // The calculator's parent is the active modal window if there is one, otherwise the main
        // window.
        QWidget* modal = QApplication::activeModalWidget();
        OpenEuroCalculator(modal ? modal : &window);
    });
}

}  // namespace odavo
