/*
 * Gathers what the reports of one sample need and writes them into a report model. The constructor
 * does the whole job in a fixed order: it builds the CAD of the sample, then the CADs of the
 * overlay files named in the options, and runs Generate last and only when a model was passed.
 * Problems met on the way collect in m_messages, which Generate turns into a report placed ahead
 * of the others. The CADs sit in the base list and are handed to the report types as that list,
 * while m_overlays keeps the overlay samples behind them alive.
 */
#include "chemisorption/reports/CChemStatReportGen.h"

#include "services/CDefaults.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/reports/CChemStatReportType.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/documents/CollectedData.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "foundation/CTimeStamp.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeBase.h"
#include "reports/CReportTypeData.h"

namespace report_gen_cpp {
constexpr int kOverlayReadMode = 3;
constexpr int kGenCompactPath = 54;

// Gives an empty string when there is no application instance; FillHeader uses the result both as
// a header cell and to compare with the name of the collecting program.
CStr ProgramName()
{
    if (auto* app = plat::Application::Instance())
        return CStr::FromUtf8(app->Name());
    return CStr();
}

// Ties the wait cursor to a scope, so the early return inside the loop of Generate also ends it.
class WaitCursor {
public:
    WaitCursor() { plat::Application::BeginWaitCursor(); }
    ~WaitCursor() { plat::Application::EndWaitCursor(); }
};
} // namespace report_gen_cpp
using namespace report_gen_cpp;

CChemStatReportGen::CChemStatReportGen(CChemStatSample* sample, CReportModel* model) : m_sample(sample)
{
    // Without a sample or its data the object stays an empty list with no messages, and the model
    // is not touched.
    if (!sample || !sample->GetData())
        return;
    auto cad = std::make_unique<CAD>(sample);
    // A nonzero code leaves a message but does not by itself stop the work: the CAD is still used
    // unless the code is NothingToShow.
    const int code = sample->GetData()->FillCAD(*cad);
    if (code != 0)
        AddMessage(LoadResult, nullptr, CStr(), code);
    // Nothing to show for the main sample ends everything here: no overlay is opened and Generate
    // does not run, so a message just added can only be read through GetMessages.
    if (code == CAD::NothingToShow)
        return;
    // The list takes over the raw pointer. The main sample goes in first, so it has index 0, which
    // the report types treat differently from overlays.
    Append(cad.release());
    CChemStatReportOptions* options = sample->GetReportOptions();
    for (int i = 0; options && i < Overlays; ++i) {
        const CStr name = options->GetOverlayFile(uint16_t(i));
        if (name.IsEmpty())
            continue;
        // The stored name is tried as it stands first, and only when no such file exists is it
        // resolved against the location of the sample's own file.
        CFileSpec overlayFile(name);
        if (!overlayFile.FileExists())
            overlayFile.MakeAbsolute(sample->GetFileSpec());
        if (!overlayFile.FileExists()) {
            AddMessage(MissingOverlay, nullptr, overlayFile.GetFullPath(), 0);
            continue;
        }
        std::unique_ptr<CChemStatSample> overlay(
            dynamic_cast<CChemStatSample*>(NewChemStatSample(overlayFile, kOverlayReadMode)));
        // An overlay that exists but cannot be opened as a chemisorption sample, or has no data,
        // is passed over without a message.
        if (!overlay || !overlay->IsOpen() || !overlay->GetData())
            continue;
        auto overlayCad = std::make_unique<CAD>(overlay.get());
        const int overlayCode = overlay->GetData()->FillCAD(*overlayCad);
        // An overlay with nothing to show adds a message but no CAD, so list positions need not
        // match overlay slots. With slots 0 and 2 giving CADs and slot 1 none, the list holds the
        // sample at 0 and the overlays at 1 and 2.
        if (overlayCode == CAD::NothingToShow) {
            AddMessage(LoadResult, overlay.get(), CStr(), overlayCode);
        } else {
            Append(overlayCad.release());
        }
        // The CAD points into this sample, so the sample must live as long as the list does.
        m_overlays[size_t(i)] = std::move(overlay);
    }
    if (model)
        Generate(*model);
}

// Members are destroyed before the base class. Without the explicit Clear, the samples in
// m_overlays would be gone while the CADs in the base list still pointed into them.
CChemStatReportGen::~CChemStatReportGen()
{
    // The CADs point into their samples: they go first.
    Clear();
}

// Which arguments count depends on the kind: MissingOverlay and NoContent use text, LoadResult
// uses overlay and code. An unknown kind leaves the message empty, and empty messages are not
// stored.
void CChemStatReportGen::AddMessage(int kind, const CChemStatSample* overlay, const CStr& text, int code)
{
    CStr message;
    switch (kind) {
    case MissingOverlay: message = CStr(wformat(CStr(2629)) % text); break;
    case NoContent: message = CStr(6456) + CStr(u"  ") + CStr(wformat(CStr(6458)) % text); break;
    case LoadResult:
        // The path line is written for overlays only; a null overlay means the message is about
        // the main sample.
        if (overlay)
            message = CStr(u"\n") + CStr(2183) + CStr(u" ") + overlay->GetFileSpec().GetFullPath() + CStr(u"\n");
        message = message + CollectedData::DescribeReportRecordError(code) + CStr(u"\n");
        break;
    default: break;
    }
    if (!message.IsEmpty())
        m_messages.push_back(message);
}

void CChemStatReportGen::Generate(CReportModel& model)
{
    CChemStatReportOptions* options = m_sample->GetReportOptions();
    if (!options)
        return;
    struct Selected {
        CChemStatReportType* type;
        bool initialised;
    };
    // InitReport runs once for each selected type, before any report is added, because the check
    // for empty types below needs the counts and its messages must be in the list when the message
    // report is written.
    std::vector<Selected> selected;
    // The selected types in list order, leaving out those whose program
    // switch is off wherever they stand.
    for (int i = 0; CReportTypeBase* chosen = options->GetSelectedReport(i); ++i)
        if (auto* type = dynamic_cast<CChemStatReportType*>(chosen); type && type->IsEnabled())
            selected.push_back({type, type->InitReport(*this)});
    for (const Selected& s : selected)
        if (s.type->GetReportCount() == 0)
            AddMessage(NoContent, nullptr, s.type->GetErrorTitle(), 0);
    // Set by AddMessageReport when it could not create its report or header; no further report is
    // tried then.
    bool stop = false;
    if (!m_messages.empty())
        AddMessageReport(model, stop);
    if (stop)
        return;
    WaitCursor wait;
    for (const Selected& s : selected) {
        // A type whose InitReport failed still gets one sub-report, whatever its count. So with a
        // count of 0 an initialised type yields just the NoContent message, while a failed one
        // yields the message and sub-report 0.
        const int subReports = s.initialised ? s.type->GetReportCount() : 1;
        for (int j = 0; j < subReports; ++j) {
            CReportTypeData* report = model.AddReport(s.type->GetSubReportName(j));
            CReportHeaderData* header = report ? report->AddHeaderItem() : nullptr;
            // A report or header that cannot be made ends the whole run, not just the current
            // type.
            if (!header)
                return;
            FillHeader(*header);
            s.type->GenerateSubReport(j, m_sample, *report, *this, model, nullptr);
        }
    }
}

void CChemStatReportGen::AddMessageReport(CReportModel& model, bool& stop)
{
    CReportTypeData* report = model.AddReport(CStr(8118));
    CReportHeaderData* header = report ? report->AddHeaderItem() : nullptr;
    if (!header) {
        stop = true;
        return;
    }
    FillHeader(*header);
    // The texts go into a column with a fixed id, one entry per message in the order they arose,
    // and the table is then built on that column.
    CDataSetColumn* column = model.FindOrAddColumn(MessageColumn);
    for (const CStr& message : m_messages)
        column->AddText(message);
    AddMessageTable(*report, CStr(5072), *column);
}

// Each part of the sample may be null. Cells that depend on a missing part are left out, left
// empty or filled from another part, so the header can be made for an incomplete sample.
void CChemStatReportGen::FillHeader(CReportHeaderData& header) const
{
    CChemStatReportOptions* options = m_sample->GetReportOptions();
    CChemStatSampleInfo* info = m_sample->GetInfo();
    CollectedData* data = m_sample->GetData();
    CAnalysisConditions* conditions = m_sample->GetConditions();
    if (options) {
        header.SetTopTextShown(options->IsTitleShown());
        header.SetHeaderText(options->IsTitleShown() ? options->GetTitleText() : CStr());
        CFileSpec graphic(options->GetGraphicFile());
        // When the graphic is not found where the options say, the same file name is looked for
        // beside the profile file. Only the folder changes, and the new path is used without a
        // further check.
        if (!graphic.FileExists())
            if (const CDefaults* defaults = CDefaults::Get()) {
                CFileSpec beside(defaults->GetProfileSpec());
                beside.SetFileName(graphic.GetFileName().IsEmpty() ? options->GetGraphicFile()
                                                                   : graphic.GetFileName());
                graphic = beside;
            }
        header.SetImageFile(graphic.GetFullPath());
        header.SetLogoShown(options->IsGraphicShown());
        header.SetImageSize(options->GetBitmapHeight().GetValue(), options->GetBitmapWidth().GetValue());
    }
    const CStr program = ProgramName();
    header.SetProgramCell(program);
    const uint16_t status = m_sample->GetStatus();
    if (data && status != CSampleBase::StatusEnteredByHand && status != CSampleBase::StatusNoData) {
        // The program that collected the data is named once: not again above
        // the unit's line when it is this program.
        const CStr collector = data->GetApplicationName();
        header.SetInstrumentCell(collector.CompareNoCase(program) == 0 ? CStr() : collector, data->GetSerialNumber(),
                                 data->GetUnitNumber(), data->GetPortNumber());
    }
    header.SetPageCell(1);
    if (info) {
        header.SetInfoCells(info->GetPrompt(1), info->GetDescriptionAt(1));
        // Prompt 1 is written unconditionally above; prompts 2 to 4 appear only when they are not
        // switched off.
        for (int prompt = 2; prompt <= 4; ++prompt)
            if (info->IsPromptOff(prompt) == 0)
                header.SetInfoCells(info->GetPrompt(prompt), info->GetDescriptionAt(prompt));
    }
    header.SetSampleCell(m_sample->GetFileSpec().GetCompactPath(kGenCompactPath), CStr());
    if (data) {
        header.AddInfoPair(CStr(6864), data->GetStartTimeText());
        header.AddInfoPair(CStr(13330), conditions ? conditions->GetAnalysisGas().GetAdsorptiveName() : CStr());
        header.AddInfoPair(CStr(6866), data->GetEndTimeText());
        // The analysis temperature comes from the conditions when there are any, otherwise from
        // the collected data.
        header.AddInfoPair(CStr(13331), conditions ? FormatValueAndUnit(conditions->GetTemperature().GetAnalysisTemperature())
                                                   : FormatValueAndUnit(DBathTemp(data->GetAnalysisTemperature())));
        CTimeStamp now;
        header.AddInfoPair(CStr(6870), now.FormatLocale());
        if (conditions)
            header.AddInfoPair(CStr(6876), FormatValueAndUnit(conditions->GetEquilibrationInterval()));
        if (info)
            header.AddInfoPair(CStr(6872), FormatValueAndUnit(info->GetSampleMass().mass));
        if (conditions) {
            const DDoseIncrement dose = conditions->GetDoseIncrement();
            // Compares the formatted texts and not the numbers, so a dose increment whose text
            // equals that of 0.0 counts as zero and is replaced by text 6890.
            const bool zero = dose.GetValueText().Equals(DDoseIncrement(0.0).GetValueText());
            header.AddInfoPair(CStr(6877), zero ? CStr(6890) : FormatValueAndUnit(dose));
        }
        const CChemStatCollFreespace& freeSpace = data->GetCollectedFreeSpace();
        // A measured first value takes precedence; the type is looked at only when it was not
        // measured.
        const int label = freeSpace.IsFirstMeasured() ? 13332 : freeSpace.GetType() != 0 ? 13333 : 13334;
        header.AddInfoPair(CStr(label), FormatValueAndUnit(freeSpace.GetFirstValue()));
        if (freeSpace.IsSecondValueInUse())
            header.AddInfoPair(CStr(13335), FormatValueAndUnit(freeSpace.GetSecondValue()));
        // Missing options give the same text as options without a filler rod.
        header.AddInfoPair(CStr(13340), CStr(options && options->UsesFillerRod() ? 1480 : 1481));
        if (data->GetRecordFlag())
            header.AddCommentLine(CStr(6875));
    }
    // Stands outside the data block, so the comment is printed for a sample without data too.
    if (info)
        header.SetNoteLine(info->GetComment());
}
