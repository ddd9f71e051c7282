#pragma once

namespace odavo {

class MainWindow;

// Connects the main window's commands for the vehicle windows: the vehicle
// manager (`dxpMnuBestand_Beheer`, also `dxpTbr_Beheer`) and the vehicle
// settings (`dxpMnuExtra_Voertuiggegevens`).
void ConnectVehicleCommands(MainWindow& window);

// "-uninstall": the removal-options window, modal. Returns when the program
// is to end.
void ShowRemovalOptions(MainWindow* parent);

}  // namespace odavo
