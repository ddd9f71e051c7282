#pragma once

namespace odavo {

class MainWindow;

// Connects the cost entry commands of the Invoeren menu and the toolbar
// (maintenance, other costs, ...) to their windows, each after the
// remote-administration question, and installs those windows as the report
// window's entry windows of their list kinds.
void ConnectCostEntryCommands(MainWindow& mainWindow);

}  // namespace odavo
