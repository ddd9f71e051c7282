/*
 * Finds and loads the program's own printing and network modules on demand, and gives their
 * interface objects to callers. Each module is looked for in the folders from ModuleFolders, in
 * order, and its exported entry function must return a non-null object. Printing() and
 * Networking() cache the result, including a failure, for the rest of the process.
 */
#include "ui/own_modules.h"

#include "ui/build_tree.h"

#include "foundation/log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace odavo {

namespace {

// The folders a module is looked for in: beside the installed program (its
// library folder), then, for a program run from the build tree, the folder
// this build put it in.
QStringList ModuleFolders()
{
    QStringList folders;
    // The installed folder is added only when an application object exists; without one, only the
    // build tree folder is tried.
    if (QCoreApplication::instance()) {
#ifdef ODAVO_MODULE_DIR_FROM_PROGRAM
        folders << QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                       QStringLiteral(ODAVO_MODULE_DIR_FROM_PROGRAM);
#endif
    }
    if (const QString built = BuildTreeModuleFolder(); !built.isEmpty())
        folders << built;
    return folders;
}

}  // namespace

void* LoadOwnModule(const char* file)
{
    // Holds the reason of the last folder that failed, so the log names why the last attempt
    // failed.
    QString reason = QStringLiteral("niet gevonden");
    for (const QString& folder : ModuleFolders()) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(file);
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        if (!library.load()) {
            reason = library.errorString();
            // A file that will not load does not stop the search; the next folder may hold a
            // usable copy.
            continue;
        }
        if (const auto entry = reinterpret_cast<ModuleEntry>(library.resolve(kModuleEntryName)))
            if (void* module = entry())
                return module;
        // Reached when the entry symbol is missing or returns null.
        reason = QStringLiteral("geen onderdeel van Odavo Lite: ") + path;
    }
    WriteLogEntry(kLogError, 0, std::string("Onderdeel ") + file + " kon niet worden geladen (" + reason.toStdString() + ").");
    return nullptr;
}

const PrintingModule* Printing()
{
    // Static initialisation runs once, so a failed load is not retried and every later call
    // returns nullptr.
    static const auto* module = static_cast<const PrintingModule*>(LoadOwnModule(kPrintingModuleFile));
    return module;
}

const NetworkModule* Networking()
{
    static const auto* module = static_cast<const NetworkModule*>(LoadOwnModule(kNetworkModuleFile));
    return module;
}

std::string PrintingMissingText()
{
    std::string text = "Afdrukken is niet mogelijk: het onderdeel ";
    text += kPrintingModuleFile;
    // CRLF line breaks, which the message window turns into plain line breaks before showing the
    // text.
    text += " van Odavo Lite ontbreekt of kan niet worden geladen.\r\n\r\nOplossing:\r\n- Installeer Odavo Lite "
            "opnieuw.\r\n- Kies afdrukken naar een bestand.";
    return text;
}

}  // namespace odavo
