#pragma once

#include "exchange/csv_export.h"
#include "exchange/export_for_import.h"

#include <QDialog>

#include <filesystem>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace odavo {

class MainWindow;
class MaskedDateEdit;

// `frmExportOptions`: the choice of the export function (`lstActions`, its
// description in `lblDescription`); "V&olgende >" remembers the choice and
// opens the window of that function.
class ExportOptionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ExportOptionsWindow(QWidget* parent = nullptr);
    int chosenFunction() const;

private:
    void next();

    QListWidget* m_actions = nullptr;
    QLabel* m_description = nullptr;
    QPushButton* m_next = nullptr;
};

// `frmExportDataForImport`: the wizard with the pages `fraIntro`,
// `fraOptions` and `fraFinished`. The target "Odavo_NNN" is chosen when
// leaving the first page, in a folder the options page shows and lets the
// user change (`cmdChangeFolder`).
class ExportWizard : public QDialog {
    Q_OBJECT
public:
    ExportWizard(std::filesystem::path vehicleFolder, QWidget* parent = nullptr);

    int page() const { return m_page; }
    const std::filesystem::path& target() const { return m_target; }
    const ExportOutcome& outcome() const { return m_outcome; }

private:
    void showPage(int page);
    void next();
    void changeFolder();
    void showTarget();

    std::filesystem::path m_vehicleFolder;
    std::filesystem::path m_target;
    ExportOutcome m_outcome;
    int m_page = 0;
    QStackedWidget* m_pages = nullptr;
    QCheckBox* m_remove = nullptr;
    QLabel* m_optionsFolder = nullptr;
    QLabel* m_finishFolder = nullptr;
    QLabel* m_finishTitle = nullptr;
    QWidget* m_finishSteps = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_cancel = nullptr;
};

// `frmExportCsv`: the spreadsheet export of the open vehicle, for all data
// (`optAll`) or a period (`optPeriod` with `mskBegin` and `mskEnd`), into a
// folder (`lblFolder`, `cmdBrowse`).
class CsvExportWindow : public QDialog {
    Q_OBJECT
public:
    CsvExportWindow(std::filesystem::path vehicleFolder, const std::string& vehicleName, QWidget* parent = nullptr);

    void setFolder(const std::filesystem::path& folder);
    const std::filesystem::path& folder() const { return m_folder; }

private:
    void exportFiles();
    void browse();

    std::filesystem::path m_vehicleFolder;
    std::filesystem::path m_folder;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_period = nullptr;
    MaskedDateEdit* m_begin = nullptr;
    MaskedDateEdit* m_end = nullptr;
    QLabel* m_folderLabel = nullptr;
};

// Connects "&Exporteren..." (`dxpMnuBestand_Exporteren`) of the main window.
void ConnectExportCommands(MainWindow& window);

}  // namespace odavo
