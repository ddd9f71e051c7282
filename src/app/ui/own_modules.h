#pragma once

// Printing and networking live in modules of the program's own, loaded the
// first time they are used: a start of the program then maps and relocates
// neither Qt's print support nor its network stack with the Kerberos, proxy
// and resolver libraries they pull in. The modules link Qt only; the
// interfaces below are all they share with the program, so they hold no
// state of the program and call nothing of it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QObject;
class QPagedPaintDevice;
class QPrinter;
class QUrl;

namespace odavo {

class PrintingModule {
public:
    virtual ~PrintingModule() = default;

    virtual QString defaultPrinterName() const = 0;
    virtual QStringList printerNames() const = 0;
    // Where the printer is, as the printing system describes it; "" when unknown.
    virtual QString printerLocation(const QString& name) const = 0;

    // A high-resolution printer: the one named (the system's default for
    // ""), or a PDF file when `pdfFile` is not empty.
    virtual std::shared_ptr<QPrinter> makePrinter(const QString& name, const QString& pdfFile) const = 0;
    virtual QString printerName(const QPrinter& printer) const = 0;
    virtual void setPrinterName(QPrinter& printer, const QString& name) const = 0;
    virtual QString outputFileName(const QPrinter& printer) const = 0;
    virtual bool printsToPdf(const QPrinter& printer) const = 0;
    virtual QPagedPaintDevice& paintDevice(QPrinter& printer) const = 0;
};

class NetworkModule {
public:
    virtual ~NetworkModule() = default;

    // Qt's reachability where a backend exists; "unknown" counts as
    // connected, a fetch then decides.
    virtual bool internetConnected() const = 0;

    // Fetches the first `wanted` bytes of `url` in the background; the whole
    // fetch, connecting included, ends after `timeoutMs`. `done` gets exactly
    // `wanted` bytes of a successful answer (status 200 or 206), fewer after
    // any failure; at most `wanted` bytes are ever kept. The fetch is a child
    // of `owner` (when given) and deletes itself when done.
    virtual void fetchStart(QObject* owner, const QUrl& url, int timeoutMs, int wanted,
                            std::function<void(const QByteArray&)> done) const = 0;
};

// The function every module exports: its one interface object, which lives
// as long as the process.
inline constexpr const char* kModuleEntryName = "odavo_module_interface";
using ModuleEntry = void* (*)();

// The file names of the modules.
inline constexpr const char* kPrintingModuleFile = "libodavo-print.so";
inline constexpr const char* kNetworkModuleFile = "libodavo-network.so";

// The interface object of the module file `file` (one of the names above),
// looked for beside the installed program, then in this build; nullptr after
// a log line naming the file and the loader's reason. A module once loaded
// stays loaded: its objects live as long as the process.
void* LoadOwnModule(const char* file);

// The module, loaded on the first call; nullptr (after the log line) when it
// cannot be loaded.
const PrintingModule* Printing();
const NetworkModule* Networking();

// The message shown when printing cannot be loaded.
std::string PrintingMissingText();

}  // namespace odavo
