#pragma once

#include "backup/backup_window.h"
#include "currency/euro_conversion.h"

class QProgressDialog;
class QWidget;

namespace odavo {

// The progress window `frmConversionStatus` of converting all vehicles to
// euros, installed for the conversion from construction to destruction. It
// has no Annuleren: a vehicle is converted whole, and the vehicle being
// opened must be converted in any case.
class ConversionProgressWindow : public ConversionProgress {
public:
    explicit ConversionProgressWindow(QWidget* parent);
    ~ConversionProgressWindow() override;
    ConversionProgressWindow(const ConversionProgressWindow&) = delete;
    ConversionProgressWindow& operator=(const ConversionProgressWindow&) = delete;

    void start(int total) override;
    void step(int done, const std::string& vehicle) override;
    void finish() override;

    QProgressDialog* dialog() const { return m_progress.dialog(); }

private:
    // The same window as a backup's progress, with its own caption and name.
    BackupProgressDialog m_progress;
};

}  // namespace odavo
