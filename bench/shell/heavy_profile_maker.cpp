// Writes the benchmarks' profile (settings and log in a folder of their own,
// the 20-year heavy demo vehicle as the open vehicle) and prints that folder,
// for tools that run the program in it; the caller removes the folder.
#include "heavy_profile.h"

#include <iostream>

int main()
{
    const std::optional<odavo::bench::HeavyProfile> profile =
        odavo::bench::MakeHeavyProfile("profile", {{"CharsPerLineFile", "120"}});
    if (!profile)
        return 1;
    std::cout << profile->root.string() << "\n";
    return 0;
}
