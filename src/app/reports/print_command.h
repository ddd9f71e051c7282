#pragma once

#include <functional>

namespace odavo {

class MainWindow;

// The main window's print command (Bestand > Afdrukken and the toolbar) goes
// to what is in front: the report window prints its report, the graph window
// its graph, otherwise the vehicle information printout runs. A window that
// prints registers here; while the window in front has no printing the
// command does nothing.
void ConnectPrintCommand(MainWindow& mainWindow);
void SetGraphPrintHandler(std::function<void()> handler);
void SetVehicleInfoPrintHandler(std::function<void()> handler);

}  // namespace odavo
