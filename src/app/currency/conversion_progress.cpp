/*
 * Forwards the euro conversion's progress calls to a backup-style progress dialog: start, step and
 * finish each pass straight through to the wrapped dialog, and the constructor and destructor
 * register and unregister this window.
 */
#include "currency/conversion_progress.h"

#include <QProgressDialog>

namespace odavo {

ConversionProgressWindow::ConversionProgressWindow(QWidget* parent)
    : m_progress(parent, QStringLiteral("Odavo Lite - Omzetten naar euro"),
                 QStringLiteral("De bedragen van de voertuigen worden omgezet naar euro's"),
                 QStringLiteral("frmConversionStatus"), BackupProgressDialog::Cancel::NotOffered)
{
    // Registers this window as the conversion progress for as long as it exists.
    SetConversionProgress(this);
}

ConversionProgressWindow::~ConversionProgressWindow()
{
    // Clearing the registration here means nothing can reach this window after it is destroyed.
    SetConversionProgress(nullptr);
}

void ConversionProgressWindow::start(int total)
{
    m_progress.start(total);
}

void ConversionProgressWindow::step(int done, const std::string& vehicle)
{
    m_progress.step(done, vehicle);
}

void ConversionProgressWindow::finish()
{
    m_progress.finish();
}

}  // namespace odavo
