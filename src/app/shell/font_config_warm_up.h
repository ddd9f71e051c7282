#pragma once

#include <thread>

namespace odavo {

// Reads the system's font configuration on a second thread while the
// program goes on with work that needs no font: creating the application,
// loading translations, reading the command line. The first widget needs
// the configuration, and reading it (the configuration files and the font
// caches) is the longest single step before the window shows; on a machine
// with a second core it now runs beside the rest.
//
// Qt reads the configuration through fontconfig, which keeps it once read:
// Qt's own first call finds it there. Where Qt uses no fontconfig (it is
// not loaded with Qt) or the machine has a single core, nothing is started
// and Qt reads it itself.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is read: whether it was read here.
    // Called before the first widget or font is made, so fontconfig is never
    // used from two threads at once.
    bool wait();

private:
    std::thread m_thread;
    bool m_read = false;
};

}  // namespace odavo
