// The collected data outside its file: the report block every
// gas-adsorption report starts with, the XML parameters, the pressure
// captions and the member description.

#include <iomanip>
#include <sstream>

#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "foundation/ParamXml.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "reports/CReportParamTable.h"
#include "samples/DPressureRel.h"
#include "adsorptives/CAdsorptiveDataSubset.h"

namespace gas_coll_report_cpp {
constexpr int kTextStart = 7012;
constexpr int kTextEnd = 7013;
constexpr int kTextInstrumentType = 7014;
constexpr int kTextUnit = 7015;
constexpr int kTextSerial = 7016;
constexpr int kTextRecorded = 7019;
constexpr int kTextFreeSpaceTitle = 6730;
constexpr int kTextPortVolume = 8148;
constexpr int kTextAnalysisWithSample = 8252;
constexpr int kTextQuasiAnalysis = 6690;
constexpr int kTextCollectedPoCaption = 6255;
constexpr int kTextRelativeCaption = 6455;
constexpr int kTextAbsoluteCaption = 6453;
} // namespace gas_coll_report_cpp
using namespace gas_coll_report_cpp;

// The two switches select just the parts around the pressure table. That table is added in any
// case, and its last item is returned as the place for the caller's next one.
CReportDataItemBase* CGasAdsCollectedData::AddToReport(CReportTypeData* report, CReportModel& model,
                                                       const SCollectedReportSwitches& switches,
                                                       CReportDataItemBase* previous)
{
    if (switches.header) {
        CReportParamTable table;
        CReportParamTable::Create(table, switches.title, report, previous, CStr(), 75, 775, model);
        table.AddRowId(kTextStart, GetStartTimeText());
        table.AddRowId(kTextEnd, GetEndTimeText());
        table.AddRowId(kTextInstrumentType, CStr(wformat(u"%c") % char16_t(GetInstrumentTypeLetter())));
        table.AddRowId(kTextUnit, CStr(std::to_string(GetUnitNumber())));
        table.AddRowId(kTextSerial, GetSerialNumber());
        table.AddYesNoRow(kTextRecorded, GetRecordFlag() != 0);
        table.Release();
    }
    if (switches.analysis) {
        previous = m_poAndT.AddToReport(report, model, previous, switches.title);
        previous = AddFreeSpaceReport(report, model, switches.title, previous);
        previous = m_freeSpace.AddTablesToReport(report, model, previous, switches.title);
    }
    // Takes the current correction setting into the points before the table lists them; after
    // AddToReport it would come too late. Without report options the correction counts as off.
    Recompute(m_reportOptions && m_reportOptions->GetUseThermTransCorrection());
    return m_pressTable.AddToReport(report, model, previous, m_info && m_info->GetOptionWord() != 0);
}

// Writes the method row first, then the ambient and analysis volumes as far as the free-space type
// calls for them. The type decides which rows are possible, while the options choose the labels
// and may leave out the ambient row.
CReportDataItemBase* CGasAdsCollectedData::AddFreeSpaceReport(CReportTypeData* report, CReportModel& model,
                                                              bool titleShown, CReportDataItemBase* previous) const
{
    CReportParamTable table;
    CReportParamTable::Create(table, titleShown, report, previous, CStr(kTextFreeSpaceTitle), 75, 775, model);
    const bool currentLabels = UsesCurrentModelLabels();
    const bool simple = OptionSet(OptionSimpleQuantities);
    const CStr ambientLabel(currentLabels ? 6720 : 6693);
    // The current-model label wins over the simple one: with both conditions true, text 6721 is
    // used and not 8252.
    const CStr analysisLabel(currentLabels ? 6721 : simple ? kTextAnalysisWithSample : 6694);
    double ambient = DFreespaceVolume().GetValue(), analysis = DFreespaceVolume().GetValue();
    GetFreeSpaceValues(1, ambient, analysis);
    auto method = [&](int textId) { table.AddRow(CStr(), CStr(textId)); };
    auto ambientRow = [&] { table.AddValueWithUnitsRow(ambientLabel, DFreespaceVolume(ambient)); };
    auto analysisRow = [&](const CStr& label) { table.AddValueWithUnitsRow(label, DFreespaceVolume(analysis)); };
    switch (m_freeSpace.freespaceType) {
    case 0:
    case 1:
    case 2:
        // Type 0 names method 6687, type 1 names 8249 and type 2 names 6692. Type 1 keeps its
        // ambient row even with simple quantities; types 0 and 2 lose it then.
        method(m_freeSpace.freespaceType == 0 ? 6687 : m_freeSpace.freespaceType == 1 ? 8249 : 6692);
        if (m_freeSpace.freespaceType == 1 || !simple)
            ambientRow();
        analysisRow(analysisLabel);
        break;
    case 3:
        analysisRow(CStr(kTextQuasiAnalysis));
        break;
    case 4:
    case 5:
        method(6691);
        if (!simple)
            ambientRow();
        analysisRow(analysisLabel);
        if (OptionSet(OptionPortVolume))
            table.AddValueWithUnitsRow(CStr(kTextPortVolume), m_freeSpace.portVolume);
        break;
    case 6:
        method(6700);
        analysisRow(CStr(kTextAnalysisWithSample));
        break;
    case 7:
        method(6701);
        break;
    // An unknown type leaves the table without rows, and it is still released below.
    default:
        break;
    }
    table.Release();
    return previous;
}

void CGasAdsCollectedData::WriteXml(pugi::xml_node node) const
{
    // Reuses a node that is already there, so the parameters join it instead of starting a second
    // sampleInformation.
    pugi::xml_node info = node.child("sampleInformation");
    if (!info)
        info = node.append_child("sampleInformation");
    AddXmlStringParam(info, "modelID", GetModelId());
    AddXmlStringParam(info, "serialNumber", GetSerialNumber());
    WriteXmlTypedInt(info, "portNumber", int16_t(GetPortNumber()));
    // False just when both hold: the option for non-ideal quantities is set and the free-space
    // part applies the non-ideality. Either one alone still gives true.
    AddXmlBoolParam(info, "useCompressibility",
                    !(OptionSet(OptionNonIdealQuantities) && m_freeSpace.applyNonIdeality));
    AddXmlBoolParam(info, "useFullFPI", OptionSet(OptionFullFpi));
    m_poAndT.WriteParameterXml(info);
    m_freeSpace.WriteParameterXml(info);
    // Reads the flag through m_compressibility, so that part has to exist before writing.
    // ImportHishRecord sets the flag to 1.
    AddXmlBoolParam(info, "useFSCorrection", m_compressibility->flag != 0);
    // 0.0 is written when no correction applies: the report options are missing or have it
    // switched off.
    WriteXmlTypedDouble(info, "thermTransThreshold",
                        m_reportOptions && m_reportOptions->GetUseThermTransCorrection() ? ThermalTranspirationThreshold
                                                                                    : 0.0);
    // The effective factor is written and not the raw member, which is what the meta description
    // shows. The same holds for nonidealityCorrection below.
    WriteXmlTypedDouble(info, "freeSpaceFactor", NGasAdsProfile::EffectiveFreeSpaceFactor(m_freeSpaceFactor));
    WriteXmlTypedDouble(info, "nonidealityFactor", GetNonidealityFactor());
    WriteXmlTypedDouble(info, "nonidealityCorrection",
                        NGasAdsProfile::EffectiveNonidealityCorrection(m_nonidealityCorrection));
}

// The sample's report source passes its error codes here as kind, so 1, 2 and 3 have to keep their
// meaning. Any other number gives an empty text.
CStr CGasAdsCollectedData::GetPressureCaption(int kind) const
{
    switch (kind) {
    case 1: {
        const DPoPress po(GetPoValue());
        return CStr(wformat(CStr(kTextCollectedPoCaption)) % FormatValueAndUnit(po));
    }
    case 2:
        return CStr(wformat(CStr(kTextRelativeCaption)) % RelativePressureSymbol());
    case 3:
        return CStr(kTextAbsoluteCaption);
    default:
        return CStr();
    }
}

void CGasAdsCollectedData::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a nested or repeated call returns at once and nothing is
    // registered twice.
    done = true;
    RegisterCollectedDataBaseMeta();
    CGasCollPressTable::RegisterMeta();
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    using C = CGasAdsCollectedData;
    // A part held through an owning pointer, described by its own type.
    auto owned = [](auto getter) -> VisitFunction {
        // The getter runs at the visit, on the whole object, which is why such entries are
        // registered with offset 0. The pointer may be null by then, and an empty child stands in
        // so that the member stays listed.
        return [getter](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
            const void* object = d.address ? getter(static_cast<const C*>(d.address)) : nullptr;
            if (!object) {
                AddEmptyChildValue(d, parent);
                return parent;
            }
            return NestedVisit<std::remove_pointer_t<decltype(getter(nullptr))>>()(SMemberDesc{object, d.label},
                                                                                  parent);
        };
    };
    VisitFunction spectra = [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const DoubleMatrix& m = *static_cast<const DoubleMatrix*>(d.address);
        const CStr label = d.label ? d.label() : CStr();
        // A 2 by 3 matrix gives the text rows=2 cols=3, after the label and a blank when there is
        // a label.
        CStr text(wformat(u"rows=%u cols=%u") % m.GetRows() % m.GetColumns());
        if (!label.IsEmpty())
            text = CStr(label).Append(CStr(u" ")).Append(text);
        STypeValue value(text, text, d.label);
        for (uint32_t r = 0; r < m.GetRows(); ++r) {
            std::ostringstream row;
            // The classic locale keeps a point as the decimal mark and adds no digit grouping; a
            // decimal comma could not be told from the commas between the values.
            row.imbue(std::locale::classic());
            // Rows are numbered from 1 and a comma follows each value, the last one too: a first
            // row of 0.5 and 0.25 starts with 1: and goes on with 0.5,0.25 and a closing comma.
            row << std::setprecision(14) << (r + 1) << ":";
            for (uint32_t c = 0; c < m.GetColumns(); ++c)
                row << m.At(r, c) << ",";
            const CStr rowText(row.str());
            value.members.emplace_back(rowText, rowText, d.label);
        }
        parent.members.push_back(std::move(value));
        return parent;
    };
    VisitFunction masses = [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const DoubleArray& a = *static_cast<const DoubleArray*>(d.address);
        STypeValue value(CStr(), CStr(), d.label);
        for (uint32_t i = 0; i < a.GetCount(); ++i) {
            const CStr text = ClassicNumberText(a[i], 14, true);
            // Elements are labelled from 0, unlike the rows of the spectra, which count from 1.
            STypeValue element(text, text, LabelFunctionFromText(CStr(std::to_string(i))));
            value.members.push_back(std::move(element));
        }
        parent.members.push_back(std::move(value));
        return parent;
    };
    // An entry with OffsetOf gets the member's own address, one with offset 0 the object's. A
    // visit function has to match the address it is given, as the ones above cast it without a
    // check.
    RegisterMetaType<CGasAdsCollectedData>(
        id(3438),
        {MakeMemberEntry(NestedVisit<CollectedDataBase>(), EmptyLabel(), 0),
         MakeMemberEntry(NestedVisit<CGasCollPressTable>(), id(8695), OffsetOf<C, CGasCollPressTable>(&C::m_pressTable)),
         MakeMemberEntry(NestedVisit<CGasCollPoAndT>(), id(8680), OffsetOf<C, CGasCollPoAndT>(&C::m_poAndT)),
         MakeMemberEntry(NestedVisit<CGasCollFreespace>(), id(8692), OffsetOf<C, CGasCollFreespace>(&C::m_freeSpace)),
         MakeMemberEntry(NumberVisit<double>(6), id(8764), OffsetOf<C, double>(&C::m_freeSpaceFactor)),
         MakeMemberEntry(NumberVisit<double>(6), id(3484), OffsetOf<C, double>(&C::m_nonidealityCorrection)),
         MakeMemberEntry(StringVisit(), id(3492), OffsetOf<C, CStr>(&C::m_fpiFileName)),
         MakeMemberEntry(spectra, MakeLabelPair(id(3476), id(3523)), OffsetOf<C, DoubleMatrix>(&C::m_spectra)),
         MakeMemberEntry(masses, MakeLabelPair(id(3476), id(3522)), OffsetOf<C, DoubleArray>(&C::m_spectraX)),
         MakeMemberEntry(owned([](const C* c) { return c ? c->m_compressibility.get() : nullptr; }), id(3498), 0),
         MakeMemberEntry(owned([](const C* c) { return c ? c->m_collectedAdsorptive.get() : nullptr; }), id(8684),
                         0)});
}

namespace {
// The comma makes the value true whatever the call gives. What counts is the side effect during
// initialisation, which hands RegisterMeta over for registration; the guard inside RegisterMeta
// covers a direct call as well.
const bool gasAdsCollectedDataMetaRegistered =
    (NMeta::DeferMetaTypeRegistration(&CGasAdsCollectedData::RegisterMeta), true);
} // namespace
