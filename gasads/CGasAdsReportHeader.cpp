/*
 * Fills the header of a gas adsorption report from a sample: title and logo, program and
 * instrument cells, label and value pairs, notes and degas steps. Fill runs the parts in that
 * order, with FillCommon first, and checks the header and the sample once for the private steps
 * after it. The equilibration option divides the pairs into two sets, chosen in AddPairs and
 * handed on to AddFreeSpacePairs. A document, its data or its conditions may be absent; the code
 * then falls back on empty texts, zeros or fewer pairs.
 */
#include "gasads/CGasAdsReportHeader.h"

#include <algorithm>

#include "app/CAccountInfo.h"
#include "app/CDefaults.h"
#include "app/COptionKeyNotify.h"
#include "chemisorption/ChemiQuantities.h"
#include "files/CSubsetFile.h"
#include "foundation/CTimeStamp.h"
#include "foundation/Format.h"
#include "gasads/CDegasCond.h"
#include "gasads/CGasAdsAnalysisCond.h"
#include "gasads/CGasAdsCollectedData.h"
#include "gasads/CReportOptionsSubset.h"
#include "gasads/CSampleTube.h"
#include "gasads/GasAdsCondQuantities.h"
#include "gasads/GasAdsQuantities.h"
#include "numeric/DPoPress.h"
#include "platform/app/Application.h"
#include "reports/CReportHeaderData.h"
#include "samples/CReportOptionsBase.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"

namespace gas_report_header_cpp {
constexpr int kCompactPath = 54;
// A second name for the entered-by-hand status. Samples with it show unit number 0 in the
// instrument cell and get an extra comment line.
constexpr uint16_t kStatusImported = CSampleBase::StatusEnteredByHand;

constexpr int kTextSeconds = 1451, kTextMinutes = 1452, kTextYes = 1480, kTextNo = 1481, kTextNotePrefix = 1496;
constexpr int kTextSampleFile = 2183, kTextImported = 2549, kTextQuasiFreeSpace = 6690;
constexpr int kTextStarted = 6864, kTextAdsorptive = 6865, kTextCompleted = 6866, kTextBathTemperature = 6867;
constexpr int kTextReportTime = 6870, kTextThermalTranspiration = 6871, kTextSampleMass = 6872;
constexpr int kTextWarmFreeSpace = 6873, kTextColdFreeSpace = 6874, kTextEdited = 6875;
constexpr int kTextEquilibration = 6876, kTextDose = 6877, kTextNone = 6890, kTextDensity = 6900;
constexpr int kTextDegassedInPlace = 6901, kTextMethodValue = 6911, kTextEvacuationRate = 6921;
constexpr int kTextPo = 6930, kTextFreeSpaceKind = 6937, kTextFreeSpace = 6940, kTextEquilibrationTime = 6941;
constexpr int kTextModel = 6942, kTextAmbientFreeSpace = 8149, kTextAnalysisFreeSpace = 8150;
constexpr int kTextUser = 8823;
// The target and ramp texts are format strings that take the temperature unit; AddDegasSteps fills
// them in.
constexpr int kTextStep = 8325, kTextTarget = 8326, kTextRamp = 8327, kTextSoak = 8328;

CStr Text(int id) { return CStr(id); }

CStr YesNo(bool on) { return CStr(on ? kTextYes : kTextNo); }

// Gives an empty text while no application object exists, so a header can still be built then.
CStr ProgramName()
{
    if (auto* app = plat::Application::Instance())
        return CStr::FromUtf8(app->Name());
    return CStr();
}
} // namespace gas_report_header_cpp
using namespace gas_report_header_cpp;

// Case matters: 'T' gives "7420C", while 't' gives "7470 t". Other letters reach the default text,
// and so does the '\0' that AddFreeSpacePairs passes when there is no collected data.
CStr CGasAdsReportHeader::GetModelText(char letter)
{
    switch (letter) {
    case 'L': return CStr(u"7435");
    case 'M': return CStr(u"7430");
    case 'N': return CStr(u"7415");
    case 'S': return CStr(u"7425");
    case 'T': return CStr(u"7420C");
    case 'U': return CStr(u"7420");
    case 'V': return CStr(u"7410");
    case 'a':
    case 'p':
    // The cast makes the letter a UTF-16 character to fit the u"" format.
    case 't': return CStr(wformat(u"7470 %c") % char16_t(letter));
    default: return CStr(u"INTERNAL: Not Brevik");
    }
}

// Prefers the application name recorded with the collected data and falls back on the label of the
// document's type if there is no data or the name is empty. Without a document the text is empty.
CStr CGasAdsReportHeader::GetInstrumentText(IGasAdsHeaderSample* sample)
{
    CSampleBase* document = sample ? sample->GetDocument() : nullptr;
    if (!document)
        return CStr();
    if (const CollectedDataBase* data = document->GetCollectedData())
        if (!data->GetApplicationName().IsEmpty())
            return data->GetApplicationName();
    return GetTypeLabel(*document);
}

bool CGasAdsReportHeader::IsOptionSet(int32_t key) const
{
    CSampleBase* document = m_sample ? m_sample->GetDocument() : nullptr;
    // This one key is looked up in the adsorptive's own options when the conditions have an
    // adsorptive. Otherwise it falls through to the document's options like the other keys, and
    // without a document the answer is false.
    if (key == OptionEquilibrationLines)
        if (CGasAdsAnalysisCond* conditions = m_sample ? m_sample->GetAnalysisConditions() : nullptr)
            if (conditions->adsorptive)
                return conditions->adsorptive->GetSubsetOptions().GetOption(key) != 0;
    return document && document->GetSubsetOptions().GetOption(key) != 0;
}

// Checks its arguments itself, so it can also be called without Fill. If the sample has no report
// options, the title and logo settings of the header are not touched.
void CGasAdsReportHeader::FillCommon(CReportHeaderData* header)
{
    if (!header || !m_sample)
        return;
    CSampleBase* document = m_sample->GetDocument();
    if (CReportOptionsBase* options = m_sample->GetReportOptions()) {
        header->SetHeaderText(options->GetTitleText());
        header->SetTopTextShown(options->IsTitleShown());
        CFileSpec graphic(options->GetGraphicFile());
        // If the graphic is not at its stored path, a file of the same name in the program folder
        // is tried instead. Without defaults to name that folder, the stored path stands.
        if (!graphic.FileExists())
            if (const CDefaults* defaults = CDefaults::Get()) {
                CFileSpec beside;
                beside.SetFolder(defaults->GetProgramFolder());
                beside.SetFileName(graphic.GetFileName());
                graphic = beside;
            }
        // The test is repeated because the path may have just been replaced. The logo is shown
        // only if the file exists and the options ask for it; the else branch turns it off
        // explicitly.
        if (!graphic.GetFileName().IsEmpty() && graphic.FileExists()) {
            header->SetImageFile(graphic.GetFullPath());
            header->SetLogoShown(options->IsGraphicShown());
            header->SetImageSize(options->GetBitmapHeight().GetValue(), options->GetBitmapWidth().GetValue());
        } else {
            header->SetLogoShown(false);
        }
    }
    header->SetProgramCell(RemoveMarkerText(ProgramName()));
    const uint16_t status = document ? document->GetStatus() : 0;
    const CollectedDataBase* data = document ? document->GetCollectedData() : nullptr;
    // The conditional operators bind last: the unit number is 0 for an imported status or if there
    // is no document, and the port number is 0 unless there is data and the port option is set.
    header->SetInstrumentCell(GetInstrumentText(m_sample), document ? document->GetSerialNumber() : CStr(),
                              status == kStatusImported || !document ? 0 : document->GetUnitNumber(),
                              data && IsOptionSet(OptionPortNumber) ? data->GetPortNumber() : 0);
    header->SetPageCell(1);
    if (const CSampleInformationBase* info = document ? document->GetSampleInformation() : nullptr) {
        // The first prompt is set without a test; only prompts 2 to 4 can be switched off.
        header->SetInfoCells(info->GetPrompt(1), info->GetDescriptionAt(1));
        for (int prompt = 2; prompt <= 4; ++prompt)
            if (!info->IsPromptOff(prompt))
                header->SetInfoCells(info->GetPrompt(prompt), info->GetDescriptionAt(prompt));
    }
    // The path is shortened with kCompactPath as the limit, so the cell may not show the full
    // path.
    header->SetSampleCell(m_sample->GetFileSpec().GetCompactPath(kCompactPath), Text(kTextSampleFile));
}

void CGasAdsReportHeader::Fill(CReportHeaderData* header)
{
    if (!header || !m_sample)
        return;
    FillCommon(header);
    AddPairs(*header);
    AddNotes(*header);
    AddDegasSteps(*header);
}

// Relies on Fill for a sample that is not null. The pairs reach the header in the order of the
// calls, so moving a call changes the sequence of the header.
void CGasAdsReportHeader::AddPairs(CReportHeaderData& header)
{
    CSampleBase* document = m_sample->GetDocument();
    const CSampleInformationBase* info = document ? document->GetSampleInformation() : nullptr;
    // The cast gives null for collected data of another kind as well as for none, and the values
    // below then fall back on 0.0.
    auto* data = document ? dynamic_cast<CGasAdsCollectedData*>(document->GetCollectedData()) : nullptr;
    const CGasAdsAnalysisCond* conditions = m_sample->GetAnalysisConditions();
    const bool equilibrationLines = IsOptionSet(OptionEquilibrationLines);

    CTimeStamp start;
    // Cleared so that the start pair does not show the time of construction when there is no
    // document; the report time further down uses a stamp just as it is constructed.
    start.Clear();
    if (document)
        start = document->GetStartTime();
    header.AddInfoPair(Text(kTextStarted), start.FormatLocale());
    header.AddInfoPair(Text(kTextAdsorptive), conditions && conditions->adsorptive
                                                  ? conditions->adsorptive->GetAdsorptiveName()
                                                  : CStr());
    header.AddInfoPair(Text(kTextCompleted), document ? document->GetEndTimeText() : CStr());
    if (!equilibrationLines) {
        header.AddInfoPair(Text(kTextBathTemperature),
                           FormatValueAndUnit(DBathTemp(data ? data->GetTemperature() : 0.0)));
    } else if (conditions) {
        const CGasAdsAnalysisEquil& equilibration = conditions->equilibration;
        // The interval method shows only the first interval, in seconds, and the value method
        // shows minutes. With another method, or without conditions, no pair is added, so the
        // header has one pair fewer.
        if (equilibration.analysisMethod == CGasAdsAnalysisEquil::MethodInterval)
            header.AddInfoPair(Text(kTextEquilibrationTime),
                               CStr(wformat(u"%d %s") % int(equilibration.intervals[0].interval) % Text(kTextSeconds)));
        else if (equilibration.analysisMethod == CGasAdsAnalysisEquil::MethodValue)
            header.AddInfoPair(Text(kTextMethodValue),
                               CStr(wformat(u"%d %s") % int(equilibration.methodValue) % Text(kTextMinutes)));
    }
    CTimeStamp now;
    header.AddInfoPair(Text(kTextReportTime), now.FormatLocale());
    if (COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts))
        header.AddInfoPair(Text(kTextUser), GetUserLevelText());
    // The Po value takes the place that the thermal transpiration answer has in the other set.
    if (equilibrationLines) {
        header.AddInfoPair(Text(kTextPo), FormatValueAndUnit(DPoPress(data ? data->GetPoValue() : 0.0)));
    } else {
        // Report options of another type, or none at all, give null here and print as "no".
        const auto* options = dynamic_cast<const CReportOptionsSubset*>(m_sample->GetReportOptions());
        header.AddInfoPair(Text(kTextThermalTranspiration), YesNo(options && options->GetUseThermTransCorrection()));
    }
    header.AddInfoPair(Text(kTextSampleMass), FormatValueAndUnit(info ? info->GetSampleMass().mass : DSampleMass()));
    AddFreeSpacePairs(header, equilibrationLines);
}

// Ends the list of pairs that AddPairs began. warm and cold start at zero, so a sample without
// collected data takes the same path as one whose two volumes are zero.
void CGasAdsReportHeader::AddFreeSpacePairs(CReportHeaderData& header, bool equilibrationLines)
{
    CSampleBase* document = m_sample->GetDocument();
    const CSampleInformationBase* info = document ? document->GetSampleInformation() : nullptr;
    auto* data = document ? dynamic_cast<CGasAdsCollectedData*>(document->GetCollectedData()) : nullptr;
    const CGasAdsAnalysisCond* conditions = m_sample->GetAnalysisConditions();
    double warm = 0.0, cold = 0.0;
    CStr kind;
    if (data) {
        data->GetFreeSpaceValues(0, warm, cold);
        kind = data->GetFreeSpacePart().GetKindText();
    }
    const CStr density = FormatValueAndUnit(info ? info->GetSampleMass().density : DSampleDensity());

    // This set shows the cold volume only, with the kind in a pair of its own, and returns before
    // the intervals, the dose and the degas answer are reached.
    if (equilibrationLines) {
        header.AddInfoPair(Text(kTextFreeSpace), FormatValueAndUnit(DFreespaceVolume(cold)));
        header.AddInfoPair(Text(kTextFreeSpaceKind), kind);
        header.AddInfoPair(Text(kTextDensity), density);
        header.AddInfoPair(Text(kTextEvacuationRate),
                           FormatValueAndUnit(DEvacRateMin(conditions ? conditions->preparation.evacRatePerMinute : 0.0)));
        header.AddInfoPair(Text(kTextModel), GetModelText(data ? data->GetInstrumentTypeLetter() : '\0'));
        return;
    }

    // The data decides which pair of labels goes with the measured volumes; without data the warm
    // and cold labels are used.
    const bool alternative = data && data->UsesCurrentModelLabels();
    const int warmLabel = alternative ? kTextAmbientFreeSpace : kTextWarmFreeSpace;
    const int coldLabel = alternative ? kTextAnalysisFreeSpace : kTextColdFreeSpace;
    // The kind is printed once, behind the first volume shown: the warm one if it is not zero,
    // otherwise the cold one. If both are zero, a fixed text replaces the numbers.
    if (warm != 0.0) {
        header.AddInfoPair(Text(warmLabel), CStr(wformat(u"%s %s") % FormatValueAndUnit(DFreespaceVolume(warm)) % kind));
        header.AddInfoPair(Text(coldLabel), FormatValueAndUnit(DFreespaceVolume(cold)));
    } else if (cold != 0.0) {
        const DFreespaceVolume volume(cold);
        header.AddInfoPair(Text(coldLabel),
                           CStr(wformat(u"%s %s %s") % volume.GetFieldText() % volume.GetUnitsText() % kind));
    } else {
        header.AddInfoPairIds(kTextWarmFreeSpace, kTextQuasiFreeSpace);
        header.AddInfoPairIds(kTextColdFreeSpace, kTextQuasiFreeSpace);
    }

    // Both stay 0 without conditions, and the equal values then print as a single 0 with the unit.
    uint16_t shortest = 0, longest = 0;
    if (conditions)
        conditions->GetEquilibrationIntervalRange(shortest, longest);
    // A range is printed only if the two differ: 10 and 30 give "10 to 30" and the unit, 10 and 10
    // give just "10" and the unit.
    header.AddInfoPair(Text(kTextEquilibration),
                       longest != shortest
                           ? CStr(wformat(u"%d to %d %s") % int(shortest) % int(longest) % Text(kTextSeconds))
                           : CStr(wformat(u"%d %s") % int(shortest) % Text(kTextSeconds)));
    const double dose = conditions ? conditions->GetDoseAmount() : 0.0;
    // A dose of exactly zero, which also stands for absent conditions, prints as the "none" text
    // instead of a number.
    header.AddInfoPair(Text(kTextDose), dose == 0.0 ? Text(kTextNone) : FormatValueAndUnit(DLowPressDose(dose)));
    header.AddInfoPair(Text(kTextDensity), density);
    header.AddInfoPair(Text(kTextDegassedInPlace), YesNo(info && info->GetOptionWord() != 0));
}

// The imported and edited lines are independent of each other, so a sample can get both, in this
// order, behind its own comment.
void CGasAdsReportHeader::AddNotes(CReportHeaderData& header)
{
    CSampleBase* document = m_sample->GetDocument();
    if (!document)
        return;
    if (const CSampleInformationBase* info = document->GetSampleInformation())
        header.SetNoteLine(info->GetComment());
    if (document->GetStatus() == kStatusImported)
        header.AddCommentLine(CStr(Text(kTextNotePrefix), Text(kTextImported)));
    if (document->GetRecordFlag())
        header.AddCommentLine(CStr(Text(kTextNotePrefix), Text(kTextEdited)));
}

void CGasAdsReportHeader::AddDegasSteps(CReportHeaderData& header)
{
    CSampleBase* document = m_sample->GetDocument();
    const CSampleTube* tube = m_sample->GetSampleTube();
    const CSampleInformationBase* info = document ? document->GetSampleInformation() : nullptr;
    // The option word is the same value that AddFreeSpacePairs prints as degassed in place. At 0
    // there is no step table, not even its headings.
    if (!tube || !info || info->GetOptionWord() == 0)
        return;
    const uint16_t type = tube->GetData().tubeType;
    // Only tube types 0 and 2 get the table; the others leave the header without prep columns.
    if (type != 0 && type != 2)
        return;
    // The column count is set before a cell is added. The four headings then form the first row,
    // with the unit placed in the target and ramp headings.
    header.SetPrepColumns(4);
    const CStr unit = DTemperature().GetUnitsText();
    header.AddPrepCell(0, Text(kTextStep));
    header.AddPrepCell(1, CStr(wformat(Text(kTextTarget)) % unit));
    header.AddPrepCell(2, CStr(wformat(Text(kTextRamp)) % unit));
    header.AddPrepCell(3, Text(kTextSoak));
    // The degas conditions as the sample's file holds them.
    const CDegasCond degas(document);
    // Each step adds one cell to all four columns, which keeps the rows level. Steps are numbered
    // from 1, so index 0 prints as "1"; with an empty step table only the headings remain.
    for (uint16_t i = 0; i < degas.GetStepTable().GetCount(); ++i) {
        header.AddPrepCell(0, CStr(wformat(u"%d") % (i + 1)));
        header.AddPrepCell(1, degas.GetStepSoakTemp(i).GetValueText());
        header.AddPrepCell(2, degas.GetStepRampRate(i).GetValueText());
        header.AddPrepCell(3, degas.GetStepSoakTime(i).GetValueText());
    }
}
