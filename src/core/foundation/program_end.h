#pragma once

#include <functional>

namespace odavo {

// The session ends the program (logout, shutdown, Ctrl+C in a terminal).
// From then on nobody is there to answer: ShowMessage answers at once
// without a window, start-up, the folder chooser and the conversions take the
// way out that ends the program and leaves the user's files as they are, and
// converting the trip log of all vehicles stops between two vehicles. Once the main window
// is there it also closes as Afsluiten does; what it would still ask on the
// way is answered so that the user's input is kept where it can be.
void RequestProgramEnd();
bool ProgramEndRequested();
// A start that runs again in the same process begins with it cleared.
void ClearProgramEndRequest();

// Looks whether the end has come without waiting for the event loop (a signal
// whose wake-up has not been read yet) and requests it if so. Work that runs
// long without returning to the event loop sees the end this way between its
// steps. An empty probe removes it.
void SetProgramEndProbe(std::function<void()> probe);

}  // namespace odavo
