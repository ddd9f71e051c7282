#pragma once

#include <functional>

namespace odavo {

class MainWindow;

// The main window's print command (Bestand > Afdrukken and the toolbar) goes
// to what is in front: the report window prints its report, the graph window
// its graph (the handler the graph window registers), otherwise the vehicle
// information printout runs.
void ConnectPrintCommand(MainWindow& mainWindow);
void SetGraphPrintHandler(std::function<void()> handler);

}  // namespace odavo
