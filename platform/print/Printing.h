#pragma once
// Printing of a view: the print command runs four steps of a print client
// (prepare, begin, print one page, end) against the chosen printer, and the
// print preview runs the same steps against a preview page set. The client
// chooses the printer in its own print dialog (a dialog template with a
// printer list and a copies field) or, for a direct print or a preview,
// takes the default printer.
//
// Where no printer is installed, or for unattended runs and tests, every
// job can be sent to a PDF file instead (SetPrintToFile).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/DC.h"
#include "platform/window/Dialog.h"
#include "platform/window/Geometry.h"

namespace plat {

// The printer a job goes to: its name (empty: the default printer), the
// number of copies the printer makes, a PDF file that takes the place of
// the printer when not empty, and the page orientation (0 the printer's
// own, 1 portrait, 2 landscape).
struct PrinterSettings {
    std::u16string printerName;
    int copies = 1;
    std::string outputFile;
    int orientation = 0;
};

// The installed printers, and the default one (empty when there is none).
std::vector<std::u16string> AvailablePrinters();
std::u16string DefaultPrinterName();
// Sends every print job to the PDF file at path (empty: to the printers
// again). Answers the previous path.
std::string SetPrintToFile(const std::string& path);
const std::string& GetPrintToFile();
// The settings of a job that does not ask: the print-to-file target when
// set, else the default printer.
PrinterSettings DefaultPrinterSettings();
// Whether a job with these settings has somewhere to go.
bool CanPrintTo(const PrinterSettings& settings);

// The platform's print dialog: a dialog template that may hold a printer
// list (combo box PrinterListId), a copies field (edit CopiesId) and the
// orientation (radio buttons PortraitId and LandscapeId). The list shows
// the installed printers and, last, "PDF file" (or only the print-to-file
// target while one is set) with the settings' choice selected; OK takes the
// choice into the settings. OK with "PDF file" chosen asks for the file's
// name (a Save As dialog for "*.pdf"); cancelling that keeps the dialog open.
// The copies are a whole number of 1 to MaxCopies read as the user's locale
// writes numbers (ParseLocaleNumber: "1.000" is a thousand under German
// numbers, blanks before and after it are dropped); any other text marks the
// box as it is typed, and OK then leaves the dialog open with the box marked.
// The same dialog on a template without copies is the print set-up.
class PrintDialog : public Dialog {
public:
    static constexpr int PrinterListId = 1139, CopiesId = 1154, PortraitId = 1056, LandscapeId = 1057;
    // The list entry that sends the job to a PDF file.
    static constexpr const char16_t* PdfFileEntry = u"PDF file";
    static constexpr int MaxCopies = 9999;
    // The background of a copies box whose text is no number of copies.
    static constexpr Color RefusedColor = Rgb(255, 0, 0);
    // The number of copies a typed text gives; false for any other text.
    static bool ReadCopies(const std::u16string& text, int& copies);

    explicit PrintDialog(int templateId);
    PrinterSettings& Settings() { return m_settings; }
    const PrinterSettings& Settings() const { return m_settings; }

    bool OnInitDialog() override;
    // Takes the printer choice into the settings; called by OnOK.
    void ReadPrinterChoice();
    void OnOK() override;
    bool OnCommand(int id, int code, Window* ctrl) override;
    // Asks for the PDF file's name (empty: cancelled); tests replace it.
    using AskPdfName = std::function<std::string(const std::string& proposed)>;
    static void SetPdfNameAsker(AskPdfName ask);
    // The print set-up chooses no file: OK takes "PDF file" without a name.
    void SetAsksForPdfName(bool ask) { m_askPdfName = ask; }
    // The file the PDF name dialog proposes while the settings name none
    // (a path; its folder is where the dialog starts).
    void SetPdfProposal(const std::string& path) { m_pdfProposal = path; }

private:
    bool PdfChosen() const;
    // Marks the copies box when its text is no number of copies (clears
    // the mark otherwise); true when it reads.
    bool CheckCopies();
    bool m_askPdfName = true;
    std::string m_pdfProposal;
    PrinterSettings m_settings;
};

// The print set-up: the dialog of the template (printer list and
// orientation) over the settings; true with the settings taken on OK,
// false (nothing changed, nothing shown) on Cancel.
bool RunPrintSetup(int templateId, PrinterSettings& settings, Window* parent);

// The state of one print job as the steps see it. Pages are numbered from
// 1; the begin step sets the last page once it knows how many there are.
struct PrintInfo {
    bool direct = false;          // no dialog: the default printer
    bool preview = false;         // drawn for the print preview
    int minPage = 1;
    int maxPage = 65535;
    int currentPage = 1;          // the page the print step draws
    bool continuePrinting = true; // a step may end the job early
    Rect drawRect;                // the printable page in device pixels
    // Set by the print command for its print steps: ends the page under way
    // and starts the next one, for a client that prints its whole document
    // in one print step (the pages count as printed).
    std::function<void()> newPage;
    // The client's print dialog, shown by DoPreparePrinting unless the job
    // is direct or a preview; owned by the job.
    std::unique_ptr<PrintDialog> dialog;
    PrinterSettings settings;     // where the job goes
};

class PrintClient {
public:
    virtual ~PrintClient() = default;
    // Answers false to drop the job; most clients call DoPreparePrinting.
    virtual bool OnPreparePrinting(PrintInfo& info) = 0;
    virtual void OnBeginPrinting(DC& dc, PrintInfo& info);
    virtual void OnPrint(DC& dc, PrintInfo& info) = 0;
    virtual void OnEndPrinting(DC& dc, PrintInfo& info);
};

// The platform's preparation: a direct job or a preview takes the default
// printer settings; otherwise the job's dialog runs modally over parent
// (without a dialog the default settings are taken). False when the dialog
// is cancelled or no printer can take the job (a preview always can).
bool DoPreparePrinting(PrintInfo& info, Window* parent);

// The print command: prepare; then on the chosen printer begin, one print
// step for every page from the first to the last page (the begin step may
// lower the last page, to 0 for nothing), end. Answers the pages printed,
// or -1 when the job did not start.
int RunPrintCommand(PrintClient& client, Window* parent, bool direct);

// Pages sent to printers (or the print-to-file target) by this process so
// far; previews do not count.
long long PrintedPageCount();

// The print preview: prepare (as a preview), then the steps drawing the
// pages of the preview window, which shows modally. Answers the pages the
// preview holds, or -1 when it did not start.
int RunPrintPreview(PrintClient& client, Window* parent);
// Tests and unattended runs: while a hook is set, the preview is drawn
// once and handed to the hook (the number of pages) instead of being shown.
using PreviewHook = std::function<void(int pages)>;
void SetPreviewHook(PreviewHook hook);

} // namespace plat
