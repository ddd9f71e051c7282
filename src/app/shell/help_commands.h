#pragma once

namespace odavo {

class MainWindow;

// Connects the Help menu, the toolbar's Help and web-site buttons, Extra >
// Sjablonen and the status bar's maker panel. Without a web address or
// support address in the build their entries stay disabled, with a tool tip
// saying why.
void ConnectHelpCommands(MainWindow& window);

}  // namespace odavo
