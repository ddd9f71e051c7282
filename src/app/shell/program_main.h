#pragma once

#include <functional>

namespace odavo {

// The whole program odavo: Qt set-up, start-up and the event loop.
// `whenRunning`, when given, is called once the event loop runs (the main
// window is shown by then); the start-up benchmark ends the program there.
int OdavoMain(int argc, char** argv, const std::function<void()>& whenRunning = {});

}  // namespace odavo
