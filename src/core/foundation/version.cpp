/*
 * Joins the three version numbers with dots, as in "2.5.423".
 */
#include "foundation/version.h"

namespace odavo {

std::string VersionText()
{
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}

}  // namespace odavo
