// The printing module: Qt's print support behind the program's own interface.
#include "ui/own_modules.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace odavo {
namespace {

class QtPrinting final : public PrintingModule {
public:
    QString defaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QString printerLocation(const QString& name) const override { return QPrinterInfo::printerInfo(name).location(); }

    // A PDF file name wins over a printer name; with both empty the printer stays at Qt's default.
    // High resolution gives the finer device coordinates that painting code scales to.
    std::shared_ptr<QPrinter> makePrinter(const QString& name, const QString& pdfFile) const override
    {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        if (!pdfFile.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdfFile);
        } else if (!name.isEmpty()) {
            printer->setPrinterName(name);
        }
        return printer;
    }
    QString printerName(const QPrinter& printer) const override { return printer.printerName(); }
    void setPrinterName(QPrinter& printer, const QString& name) const override { printer.setPrinterName(name); }
    QString outputFileName(const QPrinter& printer) const override { return printer.outputFileName(); }
    bool printsToPdf(const QPrinter& printer) const override { return printer.outputFormat() == QPrinter::PdfFormat; }
    // A QPrinter is itself the paged paint device, so painting goes straight onto the printer or
    // PDF.
    QPagedPaintDevice& paintDevice(QPrinter& printer) const override { return printer; }
};

}  // namespace
}  // namespace odavo

extern "C" Q_DECL_EXPORT void* odavo_module_interface()
{
    // Same entry point as the network module, here handing out the PrintingModule interface of a
    // single static instance.
    static odavo::QtPrinting printing;
    return static_cast<odavo::PrintingModule*>(&printing);
}
