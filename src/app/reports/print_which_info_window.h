#pragma once

#include "reports/vehicle_info_text.h"

#include <QDialog>

#include <functional>

class QRadioButton;

namespace odavo {

// The print selection window `frmPrintWhichInfo`: which part of the vehicle
// information to print. OK runs the printout with the values of the vehicle
// settings window (`form`: the window on screen, or the stored ones).
class PrintWhichInfoWindow : public QDialog {
    Q_OBJECT
public:
    PrintWhichInfoWindow(VehicleSettingsForm form, QWidget* parent = nullptr);

    // "carsettings" when started from the vehicle settings window.
    void sSetCallerID(const QString& id) { m_callerId = id; }
    VehicleInfoSelection selection() const;

protected:
    void accept() override;

private:
    VehicleSettingsForm m_form;
    QString m_callerId;
    QRadioButton* m_options[3] = {nullptr, nullptr, nullptr};
};

// The printout to a printer, a PDF or a text file: asks the print question
// and writes or prints the sections. False when nothing was printed.
bool PrintVehicleInfo(QWidget* parent, const VehicleSettingsForm& form, VehicleInfoSelection selection);

}  // namespace odavo
