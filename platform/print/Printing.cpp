/*
 * Runs print jobs and previews for a print client, and the dialog that chooses where a job goes. A
 * job starts in RunPrintCommand or RunPrintPreview, the client's prepare step settles the
 * PrinterSettings, and RunPrintSteps then drives begin, pages and end on a printer object from the
 * loaded module. An output file in the settings takes precedence over a printer name. The module
 * pointer, the print-to-file path, the page total and the hooks are process-wide values held in
 * function-local statics without locking, so the calls belong on one thread.
 */
#include "platform/print/Printing.h"
#include "platform/os/Files.h"
#include "platform/os/Library.h"
#include "platform/os/RunLock.h"
#include "platform/window/MessageBox.h"
#include "platform/print/PrintModuleLoader.h"
#include "platform/print/module/PrintModule.h"

#include <algorithm>
#include <cmath>

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QPainter>
#include <QString>
#include <QWidget>

#include "platform/filedialog/FileDialog.h"
#include "platform/text/NumberText.h"
#include "platform/window/Controls.h"

namespace plat {

namespace {

// Process-wide path that SetPrintToFile sets; empty means that jobs go to printers. The static is
// built on the first call, so code that runs during start-up may use it too.
std::string& PrintToFileTarget()
{
    static std::string path;
    return path;
}

// Only RunPrintCommand adds to this, and only after a job has succeeded.
long long& PrintedPagesTotal()
{
    static long long pages = 0;
    return pages;
}

PrintDialog::AskPdfName& PdfNameAsker()
{
    static PrintDialog::AskPdfName ask;
    return ask;
}

PreviewHook& PrintPreviewHookSlot()
{
    static PreviewHook hook;
    return hook;
}

std::u16string PrintU16(const QString& s) { return s.toStdU16String(); }

// The print module, loaded by the first print-related call (again by a
// later one while it is missing). Never unloaded: the print support
// library stays until the process ends.
struct LoadedPrintModule {
    // The module pointer below leads to code inside this library, so it is good only while the
    // library stays loaded.
    Library library;
    std::string file; // empty: the program's own
    printmodule::Module* module = nullptr;
};

// The object comes from new and is never deleted, so its destructor does not run at exit and the
// module pointer stays usable during shutdown.
LoadedPrintModule& PrintModuleSlot()
{
    static LoadedPrintModule* loaded = new LoadedPrintModule;
    return *loaded;
}

// The module; nullptr without a usable one.
printmodule::Module* PrintModule()
{
    LoadedPrintModule& m = PrintModuleSlot();
    // A module already found ends the test at once. While it is null, each call tries again: load
    // the file, look up the factory by its unmangled name, call it. A failure at any stage leaves
    // nullptr, which the callers treat as having no printer.
    if (!m.module && m.library.Load(m.file.empty() ? Library::PathBesideProgramFile(PLAT_PRINT_MODULE_FILE) : m.file))
        if (auto make = m.library.Entry<decltype(&plat_print_module)>("plat_print_module"))
            m.module = make();
    return m.module;
}

// A printer aimed at the settings' target; nullptr without the module.
std::unique_ptr<printmodule::Printer> MakePrinter(const PrinterSettings& settings)
{
    printmodule::Module* module = PrintModule();
    if (!module)
        return nullptr;
    // Copied field by field into the module's own type, which keeps the module independent of
    // PrinterSettings. A setting added there reaches the printer only if it is copied here as
    // well.
    printmodule::Target target;
    target.printerName = settings.printerName;
    target.outputFile = settings.outputFile;
    target.copies = settings.copies;
    target.orientation = settings.orientation;
    return module->MakePrinter(target);
}

// Tells why the file at path is not written (errno err; a run holds it).
void TellRefusedFile(const std::string& path, Window* owner, int err = kErrorHeldByRun)
{
    MessageBoxRequest r;
    r.owner = owner;
    r.icon = MsgIcon::Exclamation;
    // A held file gets the run lock's own wording; any other error reads as the path, a colon and
    // the system's text. strerror answers in the locale's encoding, hence fromLocal8Bit.
    r.text = err == kErrorHeldByRun ? RunLock::RefusalText(path)
                                    : PrintU16(QString::fromStdString(path) + QStringLiteral(": ") +
                                               QString::fromLocal8Bit(std::strerror(err)));
    ShowMessageBox(r);
}

// Runs begin, the pages and end on a printer; answers the pages drawn, or
// -1 when the printer does not start.
int RunPrintSteps(PrintClient& client, PrintInfo& info, printmodule::Printer& printer)
{
    // Shared by the print command and the preview. The preview may run it several times over the
    // same info, so drawRect, continuePrinting and newPage are set afresh on each run, while
    // minPage and maxPage keep what the last run left.
    QPainter painter;
    if (!painter.begin(printer.Device()))
        return -1;
    int printed = 0;
    {
        // The DC draws through the painter, so this block destroys it before painter.end().
        DC dc(&painter);
        DeviceCaps caps;
        caps.printing = true;
        // A printer lent by the preview can report the native format too, so the preview flag is
        // tested as well.
        caps.rasterPrinter = !info.preview && printer.IsNative();
        dc.SetDeviceCaps(caps);
        const QRect page = printer.PageRect();
        // Only the size of the page rectangle is kept: Qt puts a printer's origin at the corner of
        // the printable area, so the client draws from 0, 0 whatever the margins are.
        info.drawRect = {0, 0, page.width(), page.height()};
        info.continuePrinting = true;
        // Counts the page being ended; the loop below counts the last one after OnPrint returns. A
        // client that calls this twice in a single print step thus gives 2 + 1 = 3 pages.
        info.newPage = [&] {
            printer.NewPage();
            ++printed;
        };
        client.OnBeginPrinting(dc, info);
        // The limits are read again on each turn, so OnBeginPrinting may lower maxPage; with 0 no
        // page is drawn and the answer is 0. A step that clears continuePrinting while drawing
        // page 3 still has that page counted.
        for (int p = info.minPage; p <= info.maxPage && info.continuePrinting; ++p) {
            // The printer starts with its first page open, so a page break comes only between
            // pages. Asking for one before the first would put out a blank sheet.
            if (printed > 0)
                printer.NewPage();
            info.currentPage = p;
            client.OnPrint(dc, info);
            ++printed;
        }
        client.OnEndPrinting(dc, info);
        // The function holds references to this call's locals, while info lives on in the caller.
        info.newPage = nullptr;
    }
    // Abort must come while the job is still under way, hence before painter.end().
    if (printed == 0 && !info.preview)
        printer.Abort();
    painter.end();
    // A file target of no pages is not left behind as a blank page.
    return printed;
}

// The preview's pages: the steps of the job, whenever the preview asks.
struct PreviewSteps final : printmodule::PreviewPages {
    // Both references point at objects in RunPrintPreview, which outlive the preview call.
    PrintClient& client;
    PrintInfo& info;
    int pages = 0;
    PreviewSteps(PrintClient& c, PrintInfo& i) : client(c), info(i) {}
    void Draw(printmodule::Printer& printer) override
    {
        const int drawn = RunPrintSteps(client, info, printer);
        // Replaced, not added to: a preview of 5 pages that is drawn twice still reports 5. A
        // printer that did not start counts as 0 pages.
        pages = drawn < 0 ? 0 : drawn;
    }
};

} // namespace

bool IsPrintModuleLoaded() { return PrintModuleSlot().module != nullptr; }

// Has no effect once a module is loaded, since PrintModule then no longer looks at the file.
void SetPrintModuleFile(const std::string& file) { PrintModuleSlot().file = file; }

// The begin and end steps are optional for a client; without them the page limits stay as the
// prepare step left them.
void PrintClient::OnBeginPrinting(DC&, PrintInfo&) {}
void PrintClient::OnEndPrinting(DC&, PrintInfo&) {}

std::vector<std::u16string> AvailablePrinters()
{
    printmodule::Module* module = PrintModule();
    return module ? module->AvailablePrinters() : std::vector<std::u16string>();
}

std::u16string DefaultPrinterName()
{
    printmodule::Module* module = PrintModule();
    return module ? module->DefaultPrinterName() : std::u16string();
}

// The previous path is handed back so that a caller can restore it afterwards.
std::string SetPrintToFile(const std::string& path)
{
    std::string previous = PrintToFileTarget();
    PrintToFileTarget() = path;
    return previous;
}

// A reference to the live value: a later SetPrintToFile changes what the holder sees.
const std::string& GetPrintToFile() { return PrintToFileTarget(); }

// With a print-to-file target set, the printer name stays empty and the module is not loaded here.
// Copies stay 1 and orientation 0.
PrinterSettings DefaultPrinterSettings()
{
    PrinterSettings settings;
    if (!PrintToFileTarget().empty())
        settings.outputFile = PrintToFileTarget();
    else
        settings.printerName = DefaultPrinterName();
    return settings;
}

bool CanPrintTo(const PrinterSettings& settings)
{
    // Files and printers alike are written through the module.
    printmodule::Module* module = PrintModule();
    if (!module)
        return false;
    // Whether the file can be written is not asked here; RunPrintCommand finds that out when it
    // opens the replacement.
    if (!settings.outputFile.empty())
        return true;
    // Without an output file, DefaultPrinterSettings leaves the name empty just when there is no
    // default printer, so an empty name is refused rather than passed on.
    if (settings.printerName.empty())
        return false;
    return module->IsInstalled(settings.printerName);
}

// --- the print dialog --------------------------------------------------------

PrintDialog::PrintDialog(int templateId) : Dialog(templateId) { m_settings = DefaultPrinterSettings(); }

bool PrintDialog::OnInitDialog()
{
    const bool answer = Dialog::OnInitDialog();
    // Each control is optional, so one class serves templates with and without them.
    if (auto* list = GetDlgItemAs<ComboBox>(PrinterListId)) {
        list->ResetContent();
        if (!m_settings.outputFile.empty() && m_settings.outputFile == GetPrintToFile()) {
            list->SetCurSel(list->AddString(PrintU16(QString::fromStdString(m_settings.outputFile))));
        } else {
            for (const std::u16string& name : AvailablePrinters()) {
                const int row = list->AddString(name);
                if (m_settings.outputFile.empty() && name == m_settings.printerName)
                    list->SetCurSel(row);
            }
            const int pdf = list->AddString(PdfFileEntry);
            // The value 1 marks this row for PdfChosen and ReadPrinterChoice. They go by the mark
            // and not by the text, so a printer that happens to be called the same is not mistaken
            // for it.
            list->SetItemData(pdf, 1);
            // A file, or no printer to choose (none installed, or the one
            // asked for is gone): the PDF file is offered.
            if (!m_settings.outputFile.empty() || list->GetCurSel() < 0)
                list->SetCurSel(pdf);
        }
    }
    if (auto* copies = GetDlgItemAs<Edit>(CopiesId))
        copies->SetText(PrintU16(QString::number(m_settings.copies)));
    auto* portrait = GetDlgItemAs<Button>(PortraitId);
    auto* landscape = GetDlgItemAs<Button>(LandscapeId);
    if (portrait && landscape) {
        // Orientation 0 is shown as portrait. After OK, ReadPrinterChoice reads the buttons back
        // and stores 1 for it.
        portrait->SetCheck(m_settings.orientation == 2 ? 0 : 1);
        landscape->SetCheck(m_settings.orientation == 2 ? 1 : 0);
    }
    return answer;
}

bool PrintDialog::PdfChosen() const
{
    auto* list = GetDlgItemAs<ComboBox>(PrinterListId);
    return list && list->GetCurSel() >= 0 && list->GetItemData(list->GetCurSel()) == 1;
}

void PrintDialog::SetPdfNameAsker(AskPdfName ask) { PdfNameAsker() = std::move(ask); }

// Takes a printer row into the settings; the PDF row and the print-to-file row leave name and file
// as they are. Picking a printer clears the output file, because a file left there would win over
// the printer name.
void PrintDialog::ReadPrinterChoice()
{
    if (auto* list = GetDlgItemAs<ComboBox>(PrinterListId))
        if (list->GetCurSel() >= 0 && list->GetItemData(list->GetCurSel()) != 1 &&
            !(m_settings.outputFile == GetPrintToFile() && !m_settings.outputFile.empty())) {
            m_settings.printerName = list->GetLBText(list->GetCurSel());
            m_settings.outputFile.clear();
        }
    auto* portrait = GetDlgItemAs<Button>(PortraitId);
    auto* landscape = GetDlgItemAs<Button>(LandscapeId);
    if (portrait && landscape)
        m_settings.orientation = landscape->GetCheck() == 1 ? 2 : 1;
    if (auto* copies = GetDlgItemAs<Edit>(CopiesId)) {
        int n = 1;
        // Unreadable text leaves the earlier number in place. OnOK has already checked the box, so
        // this matters to other callers.
        if (ReadCopies(copies->GetText(), n))
            m_settings.copies = n;
    }
}

bool PrintDialog::ReadCopies(const std::u16string& text, int& copies)
{
    // A count is written plainly: no exponent.
    if (text.find_first_of(u"eE") != std::u16string::npos)
        return false;
    double value = 0;
    // Not-a-number fails the floor comparison, and the range test comes before the conversion to
    // int, so the conversion cannot overflow. A value of 2.5 is refused (floor gives 2), as are 0
    // and 10000; copies is written only on success.
    if (!ParseLocaleNumber(text, value) || value != std::floor(value) || value < 1 || value > MaxCopies)
        return false;
    copies = int(value);
    return true;
}

bool PrintDialog::CheckCopies()
{
    auto* copies = GetDlgItemAs<Edit>(CopiesId);
    // A template without a copies box has nothing to refuse, so OK goes through in the print
    // set-up.
    if (!copies)
        return true;
    int n = 0;
    const bool reads = ReadCopies(copies->GetText(), n);
    if (reads)
        copies->ClearBackground();
    else
        copies->SetBackground(RefusedColor);
    return reads;
}

bool PrintDialog::OnCommand(int id, int code, Window* ctrl)
{
    if (id == CopiesId && code == Notify::Change) {
        CheckCopies();
        return true;
    }
    return Dialog::OnCommand(id, code, ctrl);
}

// The settings are untouched until all checks have passed, and each early return skips
// Dialog::OnOK, which leaves the dialog open. The order is copies, file name, run lock, then the
// remaining controls.
void PrintDialog::OnOK()
{
    // Copies that are no number keep the dialog open, the box marked.
    if (!CheckCopies()) {
        if (auto* copies = GetDlgItemAs<Edit>(CopiesId)) {
            copies->SetFocus();
            copies->SetSel(0, -1);
        }
        return;
    }
    if (PdfChosen() && m_askPdfName) {
        std::string name;
        const std::string proposed = m_settings.outputFile.empty() ? m_pdfProposal : m_settings.outputFile;
        // The extension is spelled as the proposal spells it (a program whose
        // file types are upper case proposes "*.PDF").
        const bool upper = proposed.size() >= 4 && proposed.compare(proposed.size() - 4, 4, ".PDF") == 0;
        const std::string extension = upper ? ".PDF" : ".pdf";
        if (PdfNameAsker()) {
            name = PdfNameAsker()(proposed);
        } else {
            FileDialog ask;
            ask.SetMode(FileDialog::Mode::Save);
            if (upper)
                ask.SetTypes({{u"PDF files (*.PDF)", u"*.PDF"}});
            else
                ask.SetTypes({{u"PDF files (*.pdf)", u"*.pdf"}});
            // It starts in the proposed file's folder, its name in the box.
            const size_t slash = proposed.rfind('/');
            if (slash != std::string::npos)
                ask.SetFolder(PrintU16(QString::fromStdString(proposed.substr(0, slash + 1))));
            ask.SetFileName(PrintU16(QString::fromStdString(slash == std::string::npos ? proposed : proposed.substr(slash + 1))));
            if (ask.Run(this) == 1 && !ask.Results().empty())
                name = QString::fromStdU16String(ask.Results().front()).toStdString();
        }
        if (name.empty())
            return;  // no file: the dialog stays
        // The search starts at the last slash, so a dot in a folder name does not count:
        // "/a.b/report" becomes "/a.b/report.pdf", while "/a.b/report.txt" stays as typed.
        if (name.find('.', name.rfind('/') == std::string::npos ? 0 : name.rfind('/')) == std::string::npos)
            name += extension;
        // A file that a run holds is not printed over: the dialog stays.
        if (RunLock::RefusesChange(ResolveLinks(name))) {
            TellRefusedFile(name, this);
            return;
        }
        // Stored before ReadPrinterChoice, which does not touch the file while the PDF row is
        // selected.
        m_settings.outputFile = name;
    }
    ReadPrinterChoice();
    Dialog::OnOK();
}

bool RunPrintSetup(int templateId, PrinterSettings& settings, Window* parent)
{
    PrintDialog dialog(templateId);
    dialog.SetAsksForPdfName(false);
    // Must come before DoModal: OnInitDialog fills the controls from these settings, and the
    // constructor has put the defaults there.
    dialog.Settings() = settings;
    if (dialog.DoModal(parent) != IDOK)
        return false;
    settings = dialog.Settings();
    return true;
}

// --- the jobs ------------------------------------------------------------------

bool DoPreparePrinting(PrintInfo& info, Window* parent)
{
    // A dialog that is not shown still supplies its settings, so a client can preset a direct job
    // through it. A preview passes without a printer, as it prints nothing.
    if (info.direct || info.preview || !info.dialog) {
        info.settings = info.dialog ? info.dialog->Settings() : DefaultPrinterSettings();
        return info.preview || CanPrintTo(info.settings);
    }
    if (info.dialog->DoModal(parent) != IDOK)
        return false;
    info.settings = info.dialog->Settings();
    // OK alone is not enough: the PDF row accepted without a name, or a printer that has gone,
    // still ends the job here.
    return CanPrintTo(info.settings);
}

int RunPrintCommand(PrintClient& client, Window* parent, bool direct)
{
    PrintInfo info;
    info.direct = direct;
    if (!client.OnPreparePrinting(info))
        return -1;
    // A PDF file is written beside the one it replaces and put in its place
    // once whole; a job of no pages leaves the old one (or none).
    std::unique_ptr<ReplacementFile> pdf;
    // A copy, because its output file is redirected below; info.settings keeps the name the user
    // chose for the messages.
    PrinterSettings settings = info.settings;
    if (!settings.outputFile.empty()) {
        if (RunLock::RefusesChange(ResolveLinks(settings.outputFile))) {
            TellRefusedFile(settings.outputFile, parent);
            return -1;
        }
        pdf = std::make_unique<ReplacementFile>(settings.outputFile);
        if (!pdf->IsReady()) {
            // errno may be 0 here, and its text would then describe success, so EIO stands in.
            TellRefusedFile(settings.outputFile, parent, errno ? errno : EIO);
            return -1;
        }
        settings.outputFile = pdf->Path();
    }
    int printed = -1;
    {
        // The inner block destroys the printer before Commit, so that nothing still has the PDF
        // open when it is put in place.
        const std::unique_ptr<printmodule::Printer> printer = MakePrinter(settings);
        if (!printer)
            return -1;
        printed = RunPrintSteps(client, info, *printer);
    }
    // A failed commit answers -1 although pages were drawn, and they do not enter the total.
    if (pdf && printed > 0 && !pdf->Commit()) {
        TellRefusedFile(info.settings.outputFile, parent, errno ? errno : EIO);
        return -1;
    }
    if (printed > 0)
        PrintedPagesTotal() += printed;
    return printed;
}

int RunPrintPreview(PrintClient& client, Window* parent)
{
    PrintInfo info;
    info.preview = true;
    if (!client.OnPreparePrinting(info))
        return -1;
    printmodule::Module* module = PrintModule();
    if (!module)
        return -1;
    PreviewSteps steps(client, info);
    if (PrintPreviewHookSlot()) {
        // With drawOnly the pages are drawn before the call returns, so steps.pages is final when
        // the hook gets it.
        module->RunPreview(parent ? parent->Widget() : nullptr, steps, true);
        PrintPreviewHookSlot()(steps.pages);
        return steps.pages;
    }
    module->RunPreview(parent ? parent->Widget() : nullptr, steps, false);
    return steps.pages;
}

long long PrintedPageCount() { return PrintedPagesTotal(); }

void SetPreviewHook(PreviewHook hook) { PrintPreviewHookSlot() = std::move(hook); }

} // namespace plat
