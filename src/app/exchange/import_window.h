#pragma once

#include "exchange/vehicle_import.h"

#include <QDialog>

#include <filesystem>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace odavo {

class MainWindow;

// `frmImport`: reads a file of another program (or our own CSV export) into
// the open vehicle. The user chooses the file, sees the format, date order
// and decimal separators found, and a preview of every row with what will
// happen to it; Importeren writes the rows as one change, with progress.
class ImportWindow : public QDialog {
    Q_OBJECT
public:
    ImportWindow(std::filesystem::path vehicleFolder, QWidget* parent = nullptr);

    // Reads `file` and shows its preview (what choosing it does).
    void setFile(const std::filesystem::path& file);
    const ImportPlan& plan() const { return m_plan; }
    // The period of the rows written by the last import (day 0: none).
    DateRecord importedFirst() const { return m_importedFirst; }
    DateRecord importedLast() const { return m_importedLast; }

private:
    void browse();
    void replan();
    void showPlan();
    void fillColumnChoices();
    void import();
    ImportOptions options() const;
    void updateImportButton();

    std::filesystem::path m_vehicleFolder;
    std::filesystem::path m_file;
    ImportPlan m_plan;
    DateRecord m_importedFirst, m_importedLast;
    bool m_filling = false;

    QLineEdit* m_fileText = nullptr;        // txtFile
    QComboBox* m_format = nullptr;          // cmbFormat
    QComboBox* m_dateOrder = nullptr;       // cmbDateOrder
    QLabel* m_found = nullptr;              // lblFound: format, date order, decimal separators
    QGroupBox* m_columns = nullptr;         // fraColumns: the mapping page of a plain CSV
    std::map<std::string, QComboBox*> m_columnChoices;  // cmbColumn_<field>
    QTableWidget* m_preview = nullptr;      // lvwPreview
    QLabel* m_summary = nullptr;            // lblSummary
    QCheckBox* m_skipBad = nullptr;         // chkSkipBad
    QProgressBar* m_progress = nullptr;     // prgImport
    QPushButton* m_import = nullptr;        // cmdImport
};

// Connects "&Importeren..." (`dxpMnuBestand_Importeren`) of the main window:
// the window for the open vehicle, then the report of the imported period.
void ConnectImportCommand(MainWindow& window);

}  // namespace odavo
