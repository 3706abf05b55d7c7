// The reports of a script sample: the selected script reports under their
// header, the check summary over their limit checks, and the file report.

#include <memory>
#include <vector>

#include "foundation/Format.h"
#include "foundation/CTimeStamp.h"
#include "platform/app/Application.h"
#include "reports/CReportFont.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "samples/CSampleLog.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrCheckSummary.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrReportOpt.h"
#include "scripts/CScrRpt.h"
#include "scripts/CScrSampleInfo.h"

namespace ScrSampleReportTexts {
constexpr int kReportHeader = 2202;
constexpr int kRunStart = 2207;
constexpr int kRunEnd = 2208;
constexpr int kRunAt = 2209;
constexpr int kStoppedLabel = 2530;
constexpr int kStoppedAt = 2531;
constexpr int kStoppedEarly = 2534;
constexpr int kSampleFile = 2183;
constexpr int kSummaryTitle = 2710;
constexpr int kFileReportTitle = 2092;
constexpr int kFileReportHeader = 2070;
constexpr int kCompactPathChars = 54;
constexpr int32_t kTableLeft = 75;
constexpr int32_t kTableRight = 775;
constexpr int32_t kSummaryTitleSize = 18;

CStr ProgramName()
{
    if (auto* app = plat::Application::Instance())
        return CStr::FromUtf8(app->Name());
    return CStr();
}

CStr Now()
{
    CTimeStamp now;
    return now.FormatLocale();
}

// A prompt as a header label: with its colon, as the header's other labels
// ("Started:", "Sample file:"). The service tests' prompts are stored
// without one ("Test", "Operator").
CStr HeaderLabel(const CStr& prompt)
{
    const std::u16string& text = prompt.Text();
    if (text.empty() || text.back() == u':')
        return prompt;
    return CStr(text + u":");
}
} // namespace ScrSampleReportTexts

std::vector<SScrReportEntry> CScrSample::GetReportEntries() const
{
    std::vector<SScrReportEntry> entries;
    if (!m_reportOptions)
        return entries;
    for (const std::unique_ptr<CScrRpt>& report : m_reportOptions->GetReports())
        entries.push_back({report->GetName(), report->IsSelected(), m_data && report->HasShownItems(*m_data)});
    return entries;
}

void CScrSample::GenerateReports(CReportModel& model)
{
    BuildCheckSummary(model);
    if (!m_reportOptions || !m_data)
        return;
    std::vector<std::unique_ptr<CScrRpt>>& reports = m_reportOptions->GetReports();
    for (const SScrPlannedReport& planned : PlanScrReports(GetReportEntries())) {
        CReportTypeData* report = model.AddReport(planned.title);
        if (!report)
            return;
        BuildReportHeader(report, planned.withNote);
        reports[planned.index]->Generate(report, model, nullptr, m_reportOptions->GetRecordingSets(), *m_data,
                                         GetSampleLog());
    }
}

void CScrSample::BuildReportHeader(CReportTypeData* report, bool withNote)
{
    using namespace ScrSampleReportTexts;
    CReportHeaderData* header = report ? report->AddHeaderItem() : nullptr;
    if (!header)
        return;
    header->SetTopTextShown(true);
    header->SetHeaderText(CStr(kReportHeader));
    header->SetProgramCell(ProgramName());
    header->SetInstrumentCell(m_data ? m_data->GetInstrumentText() : CStr(), CStr(), 0, 0);
    header->SetPageCell(1);
    if (m_info) {
        header->SetInfoCells(HeaderLabel(m_info->GetPrompt(1)), m_info->GetDescriptionAt(1));
        for (int prompt = 2; prompt <= 3; ++prompt)
            if (m_info->IsPromptOff(prompt) == 0)
                header->SetInfoCells(HeaderLabel(m_info->GetPrompt(prompt)), m_info->GetDescriptionAt(prompt));
    }
    CTimeStamp start = m_data ? m_data->GetRunStartTime() : CTimeStamp();
    CTimeStamp end = m_data ? m_data->GetRunEndTime() : CTimeStamp();
    header->AddInfoPair(CStr(kRunStart), start.FormatLocale());
    header->AddInfoPair(CStr(kRunEnd), end.FormatLocale());
    // A stopped test says so, with where it stopped when its log tells.
    if (GetStatus() == StatusStopped)
        header->AddInfoPair(CStr(kStoppedLabel), StopText());
    header->AddInfoPair(CStr(kRunAt), Now());
    header->SetSampleCell(GetFileSpec().GetCompactPath(kCompactPathChars), CStr(kSampleFile));
    header->SetNoteLine(withNote && m_info ? m_info->GetComment() : CStr());
}

CStr CScrSample::StopNote(const CStr& where)
{
    if (where.IsEmpty())
        return CStr(ScrSampleReportTexts::kStoppedEarly);
    return CStr(wformat(CStr(ScrSampleReportTexts::kStoppedAt)) % where);
}

CStr CScrSample::StopText() const
{
    // The stop's own line in the log (the last one, should there be more).
    const std::u16string format = CStr(ScrSampleReportTexts::kStoppedAt).Text();
    const std::u16string head = format.substr(0, format.find(u"%s"));
    if (const auto log = GetSampleLog()) {
        const auto& entries = log->GetEntries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->m_text.Text().starts_with(head))
                return it->m_text;
    }
    return CStr(ScrSampleReportTexts::kStoppedEarly);
}

void CScrSample::BuildCheckSummary(CReportModel& model)
{
    using namespace ScrSampleReportTexts;
    if (!m_reportOptions || !m_data)
        return;
    std::vector<SScrCheckResult> results;
    std::vector<std::unique_ptr<CScrRpt>>& reports = m_reportOptions->GetReports();
    for (const std::unique_ptr<CScrRpt>& report : reports)
        if (report->IsSelected() && report->HasShownItems(*m_data))
            results.push_back(report->EvaluateOutcome(m_reportOptions->GetRecordingSets(), *m_data));
    const std::vector<SScrSummaryTable> tables = PlanScrCheckSummary(results);
    if (tables.empty())
        return;
    CReportTypeData* report = model.AddReport(CStr(kSummaryTitle));
    if (!report)
        return;
    BuildReportHeader(report, true);

    CReportTextData* title = report->AddTextItem();
    if (!title)
        return;
    CReportFont font = title->GetFont();
    SReportFontStyle style = font.GetEffective();
    style.size = kSummaryTitleSize;
    style.style = uint8_t(style.style | CReportFont::Bold);
    font.m_own = style;
    font.m_shared = 0;
    title->SetFont(font);
    title->ClearLinks();
    title->SetText(CStr(kSummaryTitle));
    title->SetRect(30, 0, kTableRight, 20, false);
    title->SetCentered();

    CReportDataItemBase* previous = title;
    for (const SScrSummaryTable& planned : tables) {
        CReportParamTable table;
        CreateChainedParamTable(table, report, previous, planned.title, kTableLeft, kTableRight, model);
        if (planned.narrow) {
            table.SetNarrowLabels(true);
            table.SetCenteredValues(true);
        }
        for (const auto& [label, value] : planned.rows)
            table.AddRow(label, value);
        previous = table.GetTable();
        table.Release();
    }
}

CReportDataItemBase* CScrSample::AddFileReportParts(CReportTypeData* report, CReportModel& model,
                                                    const CStr& sampleLabel, CReportDataItemBase* previous)
{
    using namespace ScrSampleReportTexts;
    CReportHeaderData* header = report->AddHeaderItem();
    if (header) {
        header->SetTopTextShown(true);
        header->SetHeaderText(CStr(kFileReportHeader));
        header->SetLogoShown(false);
        header->SetProgramCell(ProgramName());
        header->SetInstrumentCell(m_data ? m_data->GetInstrumentText() : CStr(), CStr(), 0, 0);
        if (m_info)
            header->SetInfoCells(HeaderLabel(m_info->GetPrompt(1)), m_info->GetDescriptionAt(1));
        header->SetSampleCell(GetFileSpec().GetCompactPath(kCompactPathChars), sampleLabel);
        header->AddInfoPair(CStr(kRunAt), Now());
    }
    // A new report's parts follow its header.
    CReportDataItemBase* last = previous ? previous : header;
    auto chain = [&](CDataContainer* part) {
        if (part)
            last = static_cast<CReportDataItemBase*>(part->AddReportSection(report, &model, last));
    };
    chain(m_info.get());
    chain(m_conditions.get());
    chain(m_reportOptions.get());
    const uint16_t status = GetStatus();
    if (status != StatusNoData && status != 32 && status != 64)
        chain(m_data.get());
    if (std::shared_ptr<CSampleLog> log = GetSampleLog())
        last = log->BuildReport(report, model, last);
    return last;
}

void CScrSample::AddFileReport(CReportModel& model)
{
    using namespace ScrSampleReportTexts;
    const CStr title(wformat(u"%s  :  %s") % CStr(kFileReportTitle) % GetFileSpec().GetFileName());
    model.SetTitle(title);
    CReportTypeData* report = model.AddReport(title);
    if (!report)
        return;
    AddFileReportParts(report, model, CStr(kSampleFile), nullptr);
}

CReportDataItemBase* CScrSample::AddToReport(CReportTypeData* report, CReportModel& model, void* /*exportOptions*/,
                                             CReportDataItemBase* previous)
{
    if (!report)
        return previous;
    return AddFileReportParts(report, model, CStr(), previous);
}

int CScrSample::AddToReport(void* item, void* model, void* exportOptions, int row)
{
    if (!item || !model)
        return row;
    AddToReport(static_cast<CReportTypeData*>(item), *static_cast<CReportModel*>(model), exportOptions, nullptr);
    return row + 1;
}
