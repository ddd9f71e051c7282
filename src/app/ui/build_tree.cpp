/*
 * Returns a build-time path only while the program runs from its own build tree; otherwise an
 * empty string.
 */
#include "ui/build_tree.h"

#include "foundation/paths.h"

#include <QCoreApplication>

namespace odavo {

namespace {

QString OnlyFromTheBuildTree(const char* path)
{
    // Without an application object there is no program folder to check.
    if (!QCoreApplication::instance() ||
        !RunsFromBuildTree(QCoreApplication::applicationDirPath().toStdString(), ODAVO_BUILD_TREE))
        return {};
    return QString::fromUtf8(path);
}

}  // namespace

QString BuildTreeShareFolder()
{
    return OnlyFromTheBuildTree(ODAVO_BUILD_SHARE_DIR);
}

QString BuildTreeModuleFolder()
{
    return OnlyFromTheBuildTree(ODAVO_BUILD_MODULE_DIR);
}

QString BuildTreeHelpProgram()
{
    return OnlyFromTheBuildTree(ODAVO_BUILD_HELP_PROGRAM);
}

}  // namespace odavo
