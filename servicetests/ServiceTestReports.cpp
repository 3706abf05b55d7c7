/*
 * Gives the scripts subsystem the makers it needs for one- and two-variable statistics, tables,
 * graphs and summary reports, and gives the simple sample editor its sub-editor and page for
 * report options. Each maker is a lambda without captures, so it depends on nothing that must
 * outlive the installation. Installing and removing are mirror images and must name the same
 * kinds. The installed flag changes last in both.
 */
#include "servicetests/ServiceTestReports.h"

#include "scripts/CScrRptItem.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrSimpleSampleEditor.h"
#include "scripts/CScrReportOpt.h"
#include "servicetests/ScrReportEditors.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRpt2DStat.h"
#include "servicetests/CScrRptGraph.h"
#include "servicetests/CScrRptSummary.h"

namespace {
bool& Installed()
{
    static bool installed = false;
    return installed;
}
} // namespace

void InstallServiceTestReports()
{
    SetScriptReportItemMaker(CScrRptItem::Stat1D, [](uint32_t family) -> std::unique_ptr<CScrRptItem> {
        return std::make_unique<CScrRpt1DStat>(family);
    });
    SetScriptReportItemMaker(CScrRptItem::Stat2D, [](uint32_t family) -> std::unique_ptr<CScrRptItem> {
        return std::make_unique<CScrRpt2DStat>(family);
    });
    SetScriptReportItemMaker(CScrRptItem::Table, [](uint32_t family) -> std::unique_ptr<CScrRptItem> {
        return std::make_unique<CScrRptTable>(family);
    });
    SetScriptReportItemMaker(CScrRptItem::Graph, [](uint32_t family) -> std::unique_ptr<CScrRptItem> {
        return std::make_unique<CScrRptGraph>(family);
    });
    SetScriptSummaryReportMaker([](uint32_t family) -> std::unique_ptr<CScrRpt> {
        return std::make_unique<CScrRptSummary>(family);
    });
    CScrSimpleSampleEditor::SetReportOptionsSubEditorMaker([](CMMBaseView& view, CScrSample& sample) -> CSubEditor* {
        // A sample without report options gets no sub-editor.
        CScrReportOpt* options = sample.GetReportOptions();
        return options ? options->CreateNoviceSubEditor(&view) : nullptr;
    });
    CScrSimpleSampleEditor::SetReportOptionsPageMaker([](CContainer& container, CScrSample& sample) {
        // The result tells the caller whether a page was added; without options none is made.
        CScrReportOpt* options = sample.GetReportOptions();
        if (!options)
            return false;
        // The container owns its pages.
        new CScrReportOptEditor(options, &container);
        return true;
    });
    Installed() = true;
}

// Every maker set by the installation is replaced by null here, so a kind added there needs its
// line here as well.
void RemoveServiceTestReports()
{
    SetScriptReportItemMaker(CScrRptItem::Stat1D, nullptr);
    SetScriptReportItemMaker(CScrRptItem::Stat2D, nullptr);
    SetScriptReportItemMaker(CScrRptItem::Table, nullptr);
    SetScriptReportItemMaker(CScrRptItem::Graph, nullptr);
    SetScriptSummaryReportMaker(nullptr);
    CScrSimpleSampleEditor::SetReportOptionsSubEditorMaker(nullptr);
    CScrSimpleSampleEditor::SetReportOptionsPageMaker(nullptr);
    Installed() = false;
}

bool ServiceTestReportsInstalled()
{
    // The last test builds a summary report of family 0 just to compare it with null. The chain
    // stops at the first failure, so that happens only when the flag and all four item makers are
    // there.
    return Installed() && HasScriptReportItemMaker(CScrRptItem::Stat1D) &&
           HasScriptReportItemMaker(CScrRptItem::Stat2D) && HasScriptReportItemMaker(CScrRptItem::Table) &&
           HasScriptReportItemMaker(CScrRptItem::Graph) && MakeScriptReport(CScrRpt::SummaryReport, 0) != nullptr;
}
