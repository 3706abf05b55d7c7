#pragma once
// The print module: Qt Print Support (the printers, the print preview)
// behind a few abstract classes, built as libprintmodule.so beside the
// programs. platform/print loads it on the first print-related call, so that
// the programs start without the print support library.
//
// The one entry point is the factory below; everything else crosses as
// virtual calls. The program paints on the module's printers as on any
// paint device (a QPainter calls the device's own virtual functions), and
// the module calls back into the program only through the interfaces the
// program hands it. Every call runs on the user-interface thread.

#include <memory>
#include <string>
#include <vector>

#include <QRect>

class QPaintDevice;
class QWidget;

#define PLAT_PRINT_MODULE_FILE "libprintmodule.so"

namespace plat::printmodule {

// Where a printer's pages go.
struct Target {
    std::u16string printerName; // empty: the default printer
    std::string outputFile;     // a PDF file in place of the printer when not empty
    int copies = 1;
    int orientation = 0;        // 0 the printer's own, 1 portrait, 2 landscape
};

// A printer (or a PDF file, or a preview's page set) to paint on.
class Printer {
public:
    virtual ~Printer() = default;
    virtual QPaintDevice* Device() = 0;
    // The printable part of the page in device pixels.
    virtual QRect PageRect() const = 0;
    // Whether the pages go to a printer in its own format (not to PDF).
    virtual bool IsNative() const = 0;
    // The PDF file the pages go to; empty for a printer or a preview.
    virtual std::string PdfFile() const = 0;
    // Ends the page under way and starts the next one.
    virtual bool NewPage() = 0;
    // Drops the job under way.
    virtual bool Abort() = 0;
};

// The program's pages of a print preview, drawn whenever the preview asks.
class PreviewPages {
public:
    virtual void Draw(Printer& printer) = 0;

protected:
    ~PreviewPages() = default;
};

class Module {
public:
    virtual ~Module() = default;
    virtual std::vector<std::u16string> AvailablePrinters() = 0;
    // Empty when there is none.
    virtual std::u16string DefaultPrinterName() = 0;
    virtual bool IsInstalled(const std::u16string& printerName) = 0;
    // A printer at the printer's high resolution, aimed at the target.
    virtual std::unique_ptr<Printer> MakePrinter(const Target& target) = 0;
    // The preview window over parent (may be null), shown modally; with
    // drawOnly its pages are drawn once and nothing is shown.
    virtual void RunPreview(QWidget* parent, PreviewPages& pages, bool drawOnly) = 0;
};

} // namespace plat::printmodule

extern "C" {

// The module's one object, made on the first call; it lives as long as
// the process.
__attribute__((visibility("default"))) plat::printmodule::Module* plat_print_module();

}
