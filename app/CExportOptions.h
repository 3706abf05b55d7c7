#pragma once
// Export options: six on/off choices and one 16-bit word that decide what a
// document puts into a report, kept in the profile as one packed number
// ("ExportFlags": option n at bit n, the word in bits 16 to 31, bits 6 to 15
// always 0), together with the report destination keys "ExportDest",
// "ExportDirectory", "ExportType" and "ExportCopies" (section "private").
// Also the export options dialog and the batch-report action of the main
// frame.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "forms/CMMFormDialog.h"
#include "foundation/FilePath.h"

class CReportDest;
class CReportModel;
class CDataContainer;

class CExportOptions {
public:
    static constexpr int OptionCount = 6;

    virtual ~CExportOptions() = default;
    virtual void ReadProfile(CReportDest& destination);
    virtual void WriteProfile(const CReportDest& destination);
    virtual void ReadFlags();
    virtual void WriteFlags();
    virtual void OnFlagsRead() {}
    // Before writing: the word is never stored.
    virtual void OnWritingFlags() { word = 0; }

    uint32_t Pack() const;
    void Unpack(uint32_t packed);

    std::array<uint8_t, OptionCount> options{};
    int16_t word = 0;

    // The destination kind the file subsystem keeps for the run.
    static uint16_t GetCurrentDestinationKind();
    static void SetCurrentDestinationKind(uint16_t kind);
};

// The export options dialog: check boxes 125, 124, 120, 122, 123 and 121 for
// options 0 to 5 over the given template.
class CExportOptionsEditor : public CMessageFormDlg {
public:
    static constexpr int ControlOf[CExportOptions::OptionCount] = {125, 124, 120, 122, 123, 121};

    CExportOptionsEditor(CReportDest& destination, CExportOptions& options, bool enableOptions, bool tie,
                         int templateId, const CStr& caption = CStr());
    bool OnInitDialog() override;
    bool CanClose() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;

    // Whether box 121 is shown (tie: only while box 120 is checked).
    void UpdateTiedBox();
    short& Flag(int option) { return m_flags[size_t(option)]; }

private:
    CReportDest& m_destination;
    CExportOptions& m_options;
    bool m_enableOptions;
    bool m_tie;
    std::array<short, CExportOptions::OptionCount> m_flags{};
};

// Reads the saved options, sets the dialog defaults when the saved ones are
// not used, runs the dialog and saves on OK when they are.
// Tests: runs the editor in place of the modal run (nullptr restores it).
void SetExportEditorRunnerForTesting(std::function<bool(CExportOptionsEditor& editor)> runner);
bool EditExportOptions(CReportDest& destination, CExportOptions& options, bool useSaved, bool enableOptions,
                       bool tie, int templateId, const CStr& caption);

struct SExportFileKinds {
    bool any = false;
    bool sample = false;
    bool methodOrSample = false;
};
SExportFileKinds ClassifyExportFiles(const std::vector<CFileSpec>& files);

using BatchReportAction =
    std::function<bool(const std::vector<CFileSpec>& files, CReportDest& destination, CExportOptions& options)>;
BatchReportAction MakeBatchReportAction(int templateId, const CStr& caption);
bool RunBatchReport(const std::vector<CFileSpec>& files, CReportDest& destination, CExportOptions& options,
                    int templateId, const CStr& caption);

// What the batch report needs of the sample objects and of the report
// window, as seams until those exist in the program:
//  - opening a data file as its document (null when it cannot be opened);
//  - the report window opened on a model for a destination and a file.
namespace NReportSeams {
using DocumentOpener = std::function<std::unique_ptr<CDataContainer>(const CFileSpec& file)>;
void SetDocumentOpener(DocumentOpener opener);
bool IsDocumentOpenerSet();
std::unique_ptr<CDataContainer> OpenSubsetFile(const CFileSpec& file);

using ReportFrameOpener = std::function<void(plat::Window* parent, std::shared_ptr<CReportModel> model,
                                             const CReportDest& destination, const CFileSpec& file)>;
void SetReportFrameOpener(ReportFrameOpener opener);
bool IsReportFrameOpenerSet();
void OpenReportFrame(plat::Window* parent, std::shared_ptr<CReportModel> model, const CReportDest& destination,
                     const CFileSpec& file);
} // namespace NReportSeams
