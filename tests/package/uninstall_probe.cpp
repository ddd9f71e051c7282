// What "odavo -uninstall" does when the user ticks both options and confirms,
// without its window: the installation round trip runs it before removing
// the package, then checks that nothing of the program stays in the home
// folder but the user's own data.
#include "vehicles/uninstall_settings.h"

#include <cstdio>

int main()
{
    if (!odavo::RemoveSelectedSettings({true, true})) {
        std::fputs("not every setting could be removed\n", stderr);
        return 1;
    }
    return 0;
}
