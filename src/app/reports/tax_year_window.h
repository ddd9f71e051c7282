#pragma once

#include "reports/tax_year.h"

#include <QDialog>

#include <filesystem>

class QComboBox;
class QPlainTextEdit;

namespace odavo {

class MainWindow;

// The window "Jaaroverzicht fiscaal" (`frmJaaroverzicht`): the tax figures of
// a chosen calendar year of the active vehicle (`cmbYear`, `txtOverview`),
// printed or saved as text or PDF with `cmdPrint`.
class TaxYearWindow : public QDialog {
    Q_OBJECT
public:
    TaxYearWindow(std::filesystem::path vehicleFolder, int year, QWidget* parent = nullptr);

    void showYear(int year);
    int year() const { return m_figures.year; }
    const TaxYearFigures& figures() const { return m_figures; }

private:
    void print();

    std::filesystem::path m_folder;
    TaxYearFigures m_figures;
    QComboBox* m_year = nullptr;
    QPlainTextEdit* m_text = nullptr;
};

// Rapporten > Jaaroverzicht fiscaal.
void ConnectTaxYearCommands(MainWindow& mainWindow);

}  // namespace odavo
