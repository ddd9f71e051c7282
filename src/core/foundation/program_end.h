#pragma once

namespace odavo {

// The session ends the program before its main window is up (logout,
// shutdown, Ctrl+C in a terminal). From then on nobody is there to answer:
// ShowMessage answers at once without a window, and start-up, the folder
// chooser and the conversions take the way out that ends the program and
// leaves the user's files as they are. Once the main window is there the
// program closes as Afsluiten does, and this is never set.
void RequestProgramEnd();
bool ProgramEndRequested();
// A start that runs again in the same process begins with it cleared.
void ClearProgramEndRequest();

}  // namespace odavo
