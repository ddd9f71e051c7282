/*
 * Offers a three-option window that picks which part of the vehicle information to print, and the
 * function that does the printing. On OK the window hides itself and hands its stored form and the
 * chosen part to PrintVehicleInfo. PrintVehicleInfo asks the shared print question with a proposed
 * file name for the active vehicle. It then either writes the chosen text file directly or
 * composes the text and prints it section by section, each through its own temporary file.
 */
#include "reports/print_which_info_window.h"

#include "foundation/user_files.h"
#include "reports/print_dialog.h"
#include "store/active_vehicle.h"
#include "store/record_file.h"
#include "ui/dialog_frame.h"
#include "ui/own_modules.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <system_error>

namespace odavo {

PrintWhichInfoWindow::PrintWhichInfoWindow(VehicleSettingsForm form, QWidget* parent)
    : QDialog(parent),
      m_form(std::move(form))
{
    setObjectName(QStringLiteral("frmPrintWhichInfo"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Welke gegevens wilt u afdrukken?"), this));
    const char* captions[3] = {"Alleen voertuig&gegevens", "Alleen &notities", "&Voertuiggegevens en notities"};
    // The buttons are created in the order 2, 0, 1, so the combined option is shown first. Each
    // button still keeps its own index in m_options and in its object name, and selection() reads
    // them by that index.
    for (int i : {2, 0, 1}) {
        m_options[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        m_options[i]->setObjectName(QStringLiteral("optSelect(%1)").arg(i));
        layout->addWidget(m_options[i]);
    }
    // Both parts are the default, so OK without a choice prints everything.
    m_options[2]->setChecked(true);
    layout->addWidget(MakeOkCancelButtonBox(this));
}

VehicleInfoSelection PrintWhichInfoWindow::selection() const
{
    if (m_options[0]->isChecked())
        return VehicleInfoSelection::VehicleData;
    if (m_options[1]->isChecked())
        return VehicleInfoSelection::Notes;
    return VehicleInfoSelection::Both;
}

void PrintWhichInfoWindow::accept()
{
    // The window is hidden before the print question and printing run. The parent widget, not this
    // window, is passed on, so the dialogs that follow belong to the parent.
    hide();
    PrintVehicleInfo(parentWidget(), m_form, selection());
    QDialog::accept();
}

bool PrintVehicleInfo(QWidget* parent, const VehicleSettingsForm& form, VehicleInfoSelection selection)
{
    VehicleInfoSource source;
    source.vehicleName = ActiveVehicle().name;
    source.form = form;
    const PrintChoice choice = AskPrintChoice(
        parent, QStringLiteral("Voertuiggegevens en instellingen"), false,
        {QString::fromStdString(ProposedFileName({source.vehicleName, "voertuiggegevens"}, "")),
         QStringLiteral("de voertuiggegevens")});
    // A text file takes the selection directly and needs no printer, orientation layout or section
    // split.
    if (choice.result == PrintResult::File)
        return WriteVehicleInfoFile(choice.fileName.toStdString(), source, selection);
    if (choice.result != PrintResult::Printer || !choice.printer)
        return false;
    const VehicleInfoText text =
        ComposeVehicleInfoText(source, selection, VehicleInfoPrinterLayout(choice.landscape), false);
    if (!text.ok)
        return false;
    // A printer gets one job per section; a PDF file holds the whole printout.
    std::vector<std::vector<std::string>> jobs = text.sections;
    // Example: three sections sent to the PDF entry become one job, with sections 2 and 3 appended
    // to the first in that order. A real printer gets three separate jobs.
    if (Printing()->printsToPdf(*choice.printer) && jobs.size() > 1) {
        for (std::size_t i = 1; i < jobs.size(); ++i)
            jobs[0].insert(jobs[0].end(), jobs[i].begin(), jobs[i].end());
        jobs.resize(1);
    }
    for (const auto& section : jobs) {
        int errorNumber = 0;
        const auto write = [&](const std::filesystem::path& path) {
            return ReplaceTextFile(path.string(), section, errorNumber);
        };
        // The first failing section ends the printout with false. Sections already sent stay
        // printed.
        if (!PrintThroughTemporaryFile(write, choice.landscape, *choice.printer))
            return false;
    }
    return true;
}

}  // namespace odavo
