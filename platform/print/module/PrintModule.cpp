/*
 * Implements the print module's interfaces with Qt's printer and preview classes. The program
 * obtains the single module object through plat_print_module, asks it for printers, and paints on
 * the device each one exposes. In a preview control runs the other way: Qt's dialog requests a
 * paint, its printer is wrapped for the moment, and the program's PreviewPages draws on it.
 */
#include "platform/print/module/PrintModule.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

namespace plat::printmodule {

namespace {

QString ToQString(const std::u16string& s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }

// A printer the module made (owned) or one a preview lent (not owned).
class QtPrinter final : public Printer {
public:
    explicit QtPrinter(QPrinter* printer) : m_printer(printer) {}
    // m_printer reads m_own, so m_own must stay declared first: members are initialised in order
    // of declaration.
    QtPrinter() : m_own(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_printer(m_own.get()) {}

    QPrinter& Get() { return *m_printer; }
    QPaintDevice* Device() override { return m_printer; }
    // Pixels at the printer's own resolution: a printable area of 8 by 10 inches at 600 dpi gives
    // 4800 by 6000.
    QRect PageRect() const override { return m_printer->pageLayout().paintRectPixels(m_printer->resolution()); }
    bool IsNative() const override { return m_printer->outputFormat() == QPrinter::NativeFormat; }
    std::string PdfFile() const override
    {
        return m_printer->outputFormat() == QPrinter::PdfFormat ? m_printer->outputFileName().toStdString()
                                                                : std::string();
    }
    bool NewPage() override { return m_printer->newPage(); }
    bool Abort() override { return m_printer->abort(); }

private:
    // Empty for a lent printer, so destroying the wrapper leaves the preview's printer alone.
    std::unique_ptr<QPrinter> m_own;
    QPrinter* m_printer;
};

class QtModule final : public Module {
public:
    std::vector<std::u16string> AvailablePrinters() override
    {
        std::vector<std::u16string> out;
        for (const QString& name : QPrinterInfo::availablePrinterNames())
            out.push_back(name.toStdU16String());
        return out;
    }

    std::u16string DefaultPrinterName() override { return QPrinterInfo::defaultPrinterName().toStdU16String(); }

    bool IsInstalled(const std::u16string& printerName) override
    {
        // Qt answers a null info object for a name it does not know.
        return !QPrinterInfo::printerInfo(ToQString(printerName)).isNull();
    }

    std::unique_ptr<Printer> MakePrinter(const Target& target) override
    {
        auto made = std::make_unique<QtPrinter>();
        QPrinter& printer = made->Get();
        if (!target.outputFile.empty()) {
            // The format is set outright, so a path without a .pdf ending still gets a PDF. With
            // neither file nor name, Qt's default printer stays selected.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(target.outputFile));
        } else if (!target.printerName.empty()) {
            printer.setPrinterName(ToQString(target.printerName));
        }
        // A count of 0 or less becomes 1, and an orientation other than 1 or 2 leaves the
        // printer's own.
        printer.setCopyCount(target.copies > 0 ? target.copies : 1);
        if (target.orientation == 1 || target.orientation == 2)
            printer.setPageOrientation(target.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        return made;
    }

    void RunPreview(QWidget* parent, PreviewPages& pages, bool drawOnly) override
    {
        // The dialog owns its printer (a printer must outlive the preview
        // that draws on it).
        QPrintPreviewDialog dialog(parent);
        // Capturing pages by reference holds because the dialog, and the connection with it, ends
        // before this method returns.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&pages](QPrinter* target) {
            QtPrinter lent(target);
            pages.Draw(lent);
        });
        if (drawOnly) {
            // updatePreview raises paintRequested at once, so Draw has finished on return.
            if (auto* widget = dialog.findChild<QPrintPreviewWidget*>())
                widget->updatePreview();
            return;
        }
        // Blocks until the window closes; Draw may run again meanwhile, for instance after a
        // change of page layout.
        dialog.exec();
    }
};

} // namespace

} // namespace plat::printmodule

// The header gives this C linkage, so the loader can find it by its plain name.
plat::printmodule::Module* plat_print_module()
{
    static plat::printmodule::QtModule* module = new plat::printmodule::QtModule;
    return module;
}
