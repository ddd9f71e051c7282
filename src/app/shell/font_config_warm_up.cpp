#include "shell/font_config_warm_up.h"

#include <dlfcn.h>

#include <system_error>

namespace odavo {

namespace {

using FontConfigInit = int (*)();

// fontconfig's FcInit when Qt has loaded fontconfig: the library is looked
// up, never loaded for this.
FontConfigInit LoadedFontConfigInit()
{
    // The handle stays open: the library must outlive the thread that uses it.
    void* library = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
    return library ? reinterpret_cast<FontConfigInit>(::dlsym(library, "FcInit")) : nullptr;
}

}  // namespace

FontConfigWarmUp::FontConfigWarmUp()
{
    // On a single core the second thread would only take turns with the first.
    if (std::thread::hardware_concurrency() < 2)
        return;
    if (const FontConfigInit init = LoadedFontConfigInit()) {
        try {
            m_thread = std::thread([this, init] { m_read = init() != 0; });
        } catch (const std::system_error&) {
            // No thread to spare: Qt reads the configuration itself.
        }
    }
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    wait();
}

bool FontConfigWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_read;
}

}  // namespace odavo
