/*
 * Fills the header of a report from the sample, its collected data, its analysis conditions and
 * its tube. Fill is the way in: it writes the common cells, then the label and value pairs, the
 * notes and the degas table. One option, the equilibration lines, switches between two sets of
 * pairs, and AddPairs passes it on so that the free space part uses the same set. The sample's
 * parts may be absent, and then zeros, empty texts or default quantities take their place. The
 * private steps rely on the check for a sample made in Fill.
 */
#include "gasads/reports/CGasAdsReportHeader.h"

#include <algorithm>

#include "services/CAccountInfo.h"
#include "services/CDefaults.h"
#include "services/COptionKeyNotify.h"
#include "adsorptives/ChemiQuantities.h"
#include "files/CSubsetFile.h"
#include "foundation/CTimeStamp.h"
#include "foundation/Format.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/reports/CReportOptionsSubset.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/conditions/GasAdsCondQuantities.h"
#include "gasads/conditions/GasAdsQuantities.h"
#include "numeric/DPoPress.h"
#include "platform/app/Application.h"
#include "reports/CReportHeaderData.h"
#include "samples/CReportOptionsBase.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"

namespace gas_report_header_cpp {
constexpr int kHdCompactPath = 54;
// A sample entered by hand is the one this header treats as imported: it shows unit number 0 and
// gets the imported note.
constexpr uint16_t kHdStatusImported = CSampleBase::StatusEnteredByHand;

constexpr int kHdTextSeconds = 1451, kHdTextMinutes = 1452, kHdTextYes = 1480, kHdTextNo = 1481, kHdTextNotePrefix = 1496;
constexpr int kHdTextSampleFile = 2183, kHdTextImported = 2549, kHdTextQuasiFreeSpace = 6690;
constexpr int kHdTextStarted = 6864, kHdTextAdsorptive = 6865, kHdTextCompleted = 6866, kHdTextBathTemperature = 6867;
constexpr int kHdTextReportTime = 6870, kHdTextThermalTranspiration = 6871, kHdTextSampleMass = 6872;
constexpr int kHdTextWarmFreeSpace = 6873, kHdTextColdFreeSpace = 6874, kHdTextEdited = 6875;
constexpr int kHdTextEquilibration = 6876, kHdTextDose = 6877, kHdTextNone = 6890, kHdTextDensity = 6900;
constexpr int kHdTextDegassedInPlace = 6901, kHdTextMethodValue = 6911, kHdTextEvacuationRate = 6921;
constexpr int kHdTextPo = 6930, kHdTextFreeSpaceKind = 6937, kHdTextFreeSpace = 6940, kHdTextEquilibrationTime = 6941;
constexpr int kHdTextModel = 6942, kHdTextAmbientFreeSpace = 8149, kHdTextAnalysisFreeSpace = 8150;
constexpr int kHdTextUser = 8823;
constexpr int kHdTextStep = 8325, kHdTextTarget = 8326, kHdTextRamp = 8327, kHdTextSoak = 8328;

CStr HdText(int id) { return CStr(id); }

CStr HdYesNo(bool on) { return CStr(on ? kHdTextYes : kHdTextNo); }

// Empty when no application object exists.
CStr HdProgramName()
{
    if (auto* app = plat::Application::Instance())
        return CStr::FromUtf8(app->Name());
    return CStr();
}
} // namespace gas_report_header_cpp
using namespace gas_report_header_cpp;

// Case matters: 'T' and 't' reach different models. The three lowercase letters share one text
// that ends in the letter itself, and a letter not listed, including the '\0' used when there are
// no data, gets the default text.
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
    case 't': return CStr(wformat(u"7470 %c") % char16_t(letter));
    default: return CStr(u"INTERNAL: Not Brevik");
    }
}

// The application name stored with the collected data comes first, since it tells what took the
// data. The document's type label stands in when there are no data or the name is empty, and
// without a document the text is empty.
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

// The equilibration option is read from the adsorptive when the analysis conditions have one, and
// that answer is final even if the document's own setting differs. Other keys, and a sample
// without an adsorptive, use the document. With no document the answer is false.
bool CGasAdsReportHeader::IsOptionSet(int32_t key) const
{
    CSampleBase* document = m_sample ? m_sample->GetDocument() : nullptr;
    if (key == OptionEquilibrationLines)
        if (CGasAdsAnalysisCond* conditions = m_sample ? m_sample->GetAnalysisConditions() : nullptr)
            if (conditions->adsorptive)
                return conditions->adsorptive->GetSubsetOptions().GetOption(key) != 0;
    return document && document->GetSubsetOptions().GetOption(key) != 0;
}

void CGasAdsReportHeader::FillCommon(CReportHeaderData* header)
{
    if (!header || !m_sample)
        return;
    CSampleBase* document = m_sample->GetDocument();
    if (CReportOptionsBase* options = m_sample->GetReportOptions()) {
        header->SetHeaderText(options->GetTitleText());
        header->SetTopTextShown(options->IsTitleShown());
        CFileSpec graphic(options->GetGraphicFile());
        // A graphic that is not at its stored path is looked for under the same file name in the
        // program folder.
        if (!graphic.FileExists())
            if (const CDefaults* defaults = CDefaults::Get()) {
                CFileSpec beside;
                beside.SetFolder(defaults->GetProgramFolder());
                beside.SetFileName(graphic.GetFileName());
                graphic = beside;
            }
        // The name is checked as well, because an empty one would leave just the program folder as
        // the path. The option to show the logo counts only when the file is there.
        if (!graphic.GetFileName().IsEmpty() && graphic.FileExists()) {
            header->SetImageFile(graphic.GetFullPath());
            header->SetLogoShown(options->IsGraphicShown());
            header->SetImageSize(options->GetBitmapHeight().GetValue(), options->GetBitmapWidth().GetValue());
        } else {
            header->SetLogoShown(false);
        }
    }
    header->SetProgramCell(RemoveMarkerText(HdProgramName()));
    const uint16_t status = document ? document->GetStatus() : 0;
    const CollectedDataBase* data = document ? document->GetCollectedData() : nullptr;
    // The unit number is 0 for an imported sample or a missing document. The port number is 0
    // unless the option asks for it and there are collected data.
    header->SetInstrumentCell(GetInstrumentText(m_sample), document ? document->GetSerialNumber() : CStr(),
                              status == kHdStatusImported || !document ? 0 : document->GetUnitNumber(),
                              data && IsOptionSet(OptionPortNumber) ? data->GetPortNumber() : 0);
    header->SetPageCell(1);
    // The first prompt is written in any case; prompts 2 to 4 are left out when they are switched
    // off.
    if (const CSampleInformationBase* info = document ? document->GetSampleInformation() : nullptr) {
        header->SetInfoCells(info->GetPrompt(1), info->GetDescriptionAt(1));
        for (int prompt = 2; prompt <= 4; ++prompt)
            if (!info->IsPromptOff(prompt))
                header->SetInfoCells(info->GetPrompt(prompt), info->GetDescriptionAt(prompt));
    }
    header->SetSampleCell(m_sample->GetFileSpec().GetCompactPath(kHdCompactPath), HdText(kHdTextSampleFile));
}

// Does nothing without a header or a sample, which lets the steps below use m_sample without a
// check of their own.
void CGasAdsReportHeader::Fill(CReportHeaderData* header)
{
    if (!header || !m_sample)
        return;
    FillCommon(header);
    AddPairs(*header);
    AddNotes(*header);
    AddDegasSteps(*header);
}

void CGasAdsReportHeader::AddPairs(CReportHeaderData& header)
{
    CSampleBase* document = m_sample->GetDocument();
    const CSampleInformationBase* info = document ? document->GetSampleInformation() : nullptr;
    // Collected data of another class give null here, and the pairs below then print zero values.
    auto* data = document ? dynamic_cast<CGasAdsCollectedData*>(document->GetCollectedData()) : nullptr;
    const CGasAdsAnalysisCond* conditions = m_sample->GetAnalysisConditions();
    const bool equilibrationLines = IsOptionSet(OptionEquilibrationLines);

    // A newly made time stamp serves as the report time further down. This one is cleared so that
    // a sample without a document does not show that time as its start.
    CTimeStamp start;
    start.Clear();
    if (document)
        start = document->GetStartTime();
    header.AddInfoPair(HdText(kHdTextStarted), start.FormatLocale());
    header.AddInfoPair(HdText(kHdTextAdsorptive), conditions && conditions->adsorptive
                                                  ? conditions->adsorptive->GetAdsorptiveName()
                                                  : CStr());
    header.AddInfoPair(HdText(kHdTextCompleted), document ? document->GetEndTimeText() : CStr());
    // The bath temperature gives way to the equilibration setting in the other set. There the
    // interval method prints the first interval in seconds and the value method its value in
    // minutes; another method, or no conditions, adds no pair.
    if (!equilibrationLines) {
        header.AddInfoPair(HdText(kHdTextBathTemperature),
                           FormatValueAndUnit(DBathTemp(data ? data->GetTemperature() : 0.0)));
    } else if (conditions) {
        const CGasAdsAnalysisEquil& equilibration = conditions->equilibration;
        if (equilibration.analysisMethod == CGasAdsAnalysisEquil::MethodInterval)
            header.AddInfoPair(HdText(kHdTextEquilibrationTime),
                               CStr(wformat(u"%d %s") % int(equilibration.intervals[0].interval) % HdText(kHdTextSeconds)));
        else if (equilibration.analysisMethod == CGasAdsAnalysisEquil::MethodValue)
            header.AddInfoPair(HdText(kHdTextMethodValue),
                               CStr(wformat(u"%d %s") % int(equilibration.methodValue) % HdText(kHdTextMinutes)));
    }
    // Left as constructed, the stamp gives the time at which the header is filled.
    CTimeStamp now;
    header.AddInfoPair(HdText(kHdTextReportTime), now.FormatLocale());
    if (COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts))
        header.AddInfoPair(HdText(kHdTextUser), GetUserLevelText());
    // The second place where the sets differ: Po in one, the thermal transpiration correction in
    // the other. Report options of another class read as "no" for the correction.
    if (equilibrationLines) {
        header.AddInfoPair(HdText(kHdTextPo), FormatValueAndUnit(DPoPress(data ? data->GetPoValue() : 0.0)));
    } else {
        const auto* options = dynamic_cast<const CReportOptionsSubset*>(m_sample->GetReportOptions());
        header.AddInfoPair(HdText(kHdTextThermalTranspiration), HdYesNo(options && options->GetUseThermTransCorrection()));
    }
    header.AddInfoPair(HdText(kHdTextSampleMass), FormatValueAndUnit(info ? info->GetSampleMass().mass : DSampleMass()));
    AddFreeSpacePairs(header, equilibrationLines);
}

// Writes the free space and the pairs after it. The equilibration set prints the cold volume alone
// and returns early; the other set chooses its lines by which of the two volumes is not zero.
void CGasAdsReportHeader::AddFreeSpacePairs(CReportHeaderData& header, bool equilibrationLines)
{
    CSampleBase* document = m_sample->GetDocument();
    const CSampleInformationBase* info = document ? document->GetSampleInformation() : nullptr;
    auto* data = document ? dynamic_cast<CGasAdsCollectedData*>(document->GetCollectedData()) : nullptr;
    const CGasAdsAnalysisCond* conditions = m_sample->GetAnalysisConditions();
    // Both start at zero, so a sample without data takes the branch for no free space below.
    double warm = 0.0, cold = 0.0;
    CStr kind;
    if (data) {
        data->GetFreeSpaceValues(0, warm, cold);
        kind = data->GetFreeSpacePart().GetKindText();
    }
    const CStr density = FormatValueAndUnit(info ? info->GetSampleMass().density : DSampleDensity());

    if (equilibrationLines) {
        header.AddInfoPair(HdText(kHdTextFreeSpace), FormatValueAndUnit(DFreespaceVolume(cold)));
        header.AddInfoPair(HdText(kHdTextFreeSpaceKind), kind);
        header.AddInfoPair(HdText(kHdTextDensity), density);
        header.AddInfoPair(HdText(kHdTextEvacuationRate),
                           FormatValueAndUnit(DEvacRateMin(conditions ? conditions->preparation.evacRatePerMinute : 0.0)));
        header.AddInfoPair(HdText(kHdTextModel), GetModelText(data ? data->GetInstrumentTypeLetter() : '\0'));
        return;
    }

    // Chooses the wording of the labels only; the values are the same under either pair of names.
    const bool alternative = data && data->UsesCurrentModelLabels();
    const int warmLabel = alternative ? kHdTextAmbientFreeSpace : kHdTextWarmFreeSpace;
    const int coldLabel = alternative ? kHdTextAnalysisFreeSpace : kHdTextColdFreeSpace;
    // Zero means that a volume is not there. With a warm volume both lines appear and the kind
    // follows the warm one. With warm 0 and cold 50 there is just the cold line, and the kind
    // moves to it. With both zero the two lines carry text 6690 instead of a number, under the
    // standard labels.
    if (warm != 0.0) {
        header.AddInfoPair(HdText(warmLabel), CStr(wformat(u"%s %s") % FormatValueAndUnit(DFreespaceVolume(warm)) % kind));
        header.AddInfoPair(HdText(coldLabel), FormatValueAndUnit(DFreespaceVolume(cold)));
    } else if (cold != 0.0) {
        const DFreespaceVolume volume(cold);
        header.AddInfoPair(HdText(coldLabel),
                           CStr(wformat(u"%s %s %s") % volume.GetFieldText() % volume.GetUnitsText() % kind));
    } else {
        header.AddInfoPairIds(kHdTextWarmFreeSpace, kHdTextQuasiFreeSpace);
        header.AddInfoPairIds(kHdTextColdFreeSpace, kHdTextQuasiFreeSpace);
    }

    // Without conditions both ends stay 0 and the pair shows a single 0. Ends of 10 and 30 give
    // "10 to 30" and the seconds text, while 10 and 10 give one 10.
    uint16_t shortest = 0, longest = 0;
    if (conditions)
        conditions->GetEquilibrationIntervalRange(shortest, longest);
    header.AddInfoPair(HdText(kHdTextEquilibration),
                       longest != shortest
                           ? CStr(wformat(u"%d to %d %s") % int(shortest) % int(longest) % HdText(kHdTextSeconds))
                           : CStr(wformat(u"%d %s") % int(shortest) % HdText(kHdTextSeconds)));
    // A dose of exactly 0 means that none was set, so a word is printed in place of a zero amount.
    const double dose = conditions ? conditions->GetDoseAmount() : 0.0;
    header.AddInfoPair(HdText(kHdTextDose), dose == 0.0 ? HdText(kHdTextNone) : FormatValueAndUnit(DLowPressDose(dose)));
    header.AddInfoPair(HdText(kHdTextDensity), density);
    // Any option word other than 0 counts as degassed in place. AddDegasSteps tests the same word,
    // so the table appears only where this line says yes.
    header.AddInfoPair(HdText(kHdTextDegassedInPlace), HdYesNo(info && info->GetOptionWord() != 0));
}

// Writes the sample's comment, then one line if the sample counts as imported and one if its
// record flag is set. Both lines can appear together.
void CGasAdsReportHeader::AddNotes(CReportHeaderData& header)
{
    CSampleBase* document = m_sample->GetDocument();
    if (!document)
        return;
    if (const CSampleInformationBase* info = document->GetSampleInformation())
        header.SetNoteLine(info->GetComment());
    if (document->GetStatus() == kHdStatusImported)
        header.AddCommentLine(CStr(HdText(kHdTextNotePrefix), HdText(kHdTextImported)));
    if (document->GetRecordFlag())
        header.AddCommentLine(CStr(HdText(kHdTextNotePrefix), HdText(kHdTextEdited)));
}

// Adds the table of degas steps when the sample was degassed in place and has a tube of type 0 or
// 2; otherwise the header gets no table at all.
void CGasAdsReportHeader::AddDegasSteps(CReportHeaderData& header)
{
    CSampleBase* document = m_sample->GetDocument();
    const CSampleTube* tube = m_sample->GetSampleTube();
    const CSampleInformationBase* info = document ? document->GetSampleInformation() : nullptr;
    if (!tube || !info || info->GetOptionWord() == 0)
        return;
    const uint16_t type = tube->GetData().tubeType;
    if (type != 0 && type != 2)
        return;
    // The column count is set before the cells, which are then added by column number.
    header.SetPrepColumns(4);
    // The unit goes into the target and ramp headings, so the rows below can print bare values.
    const CStr unit = DTemperature().GetUnitsText();
    header.AddPrepCell(0, HdText(kHdTextStep));
    header.AddPrepCell(1, CStr(wformat(HdText(kHdTextTarget)) % unit));
    header.AddPrepCell(2, CStr(wformat(HdText(kHdTextRamp)) % unit));
    header.AddPrepCell(3, HdText(kHdTextSoak));
    // The degas conditions as the sample's file holds them.
    const CDegasCond degas(document);
    // Each pass adds one cell to each of the four columns, which keeps the rows level. Steps are
    // stored from 0 and shown from 1, so index 0 is printed as step 1. With no steps the headings
    // stand alone.
    for (uint16_t i = 0; i < degas.GetStepTable().GetCount(); ++i) {
        header.AddPrepCell(0, CStr(wformat(u"%d") % (i + 1)));
        header.AddPrepCell(1, degas.GetStepSoakTemp(i).GetValueText());
        header.AddPrepCell(2, degas.GetStepRampRate(i).GetValueText());
        header.AddPrepCell(3, degas.GetStepSoakTime(i).GetValueText());
    }
}
