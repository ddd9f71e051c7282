#pragma once

#include <QString>

namespace odavo {

// The copies a build keeps in its own tree: the share folder (help pages),
// the printing and networking modules and the help program. Each is empty
// unless the running program was started from that build tree, so an
// installed program uses only what was installed with it.
QString BuildTreeShareFolder();
QString BuildTreeModuleFolder();
QString BuildTreeHelpProgram();

}  // namespace odavo
