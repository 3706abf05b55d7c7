/*
 * Holds the backfill settings that end an analysis: two flags and a gas name, with their defaults,
 * record, report rows and member descriptions. The gas has two sources: the name stored here, or,
 * when a subset option of the owner is set, the linked adsorptive data. The record holds the
 * stored name in either case; the option affects only the report.
 */
#include "gasads/conditions/CGasAdsAnalysisBackf.h"

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "reports/CReportParamTable.h"

namespace {
constexpr int32_t kBackfOptAdsorptive = 1047;
const char16_t kBackfDefaultGas[] = u"N2";
const char16_t kBackfHelium[] = u"He";
} // namespace

CGasAdsAnalysisBackf::CGasAdsAnalysisBackf(CCoordSubset* owner, CTermBackfillAdsorptiveData* backfillGas)
    : CLinkSubsetOptions(owner), m_backfillGas(backfillGas)
{
    // A virtual call inside a constructor runs this class's own version, so a derived class's
    // defaults would not be applied here.
    SetDefaults();
}

void CGasAdsAnalysisBackf::SetDefaults()
{
    terminationFlag = 1;
    backfillOn = 1;
    backfillGasName = CStr(kBackfDefaultGas);
}

bool CGasAdsAnalysisBackf::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    terminationFlag = NBinary::Get<uint16_t>(in);
    backfillOn = NBinary::Get<uint16_t>(in);
    // Version 1 stores a 16-bit choice in place of a name: 0 gives He, any other value N2. Version
    // 2 has a narrow name of fixed length.
    if (version <= 1)
        backfillGasName = CStr(NBinary::Get<uint16_t>(in) == 0 ? kBackfHelium : kBackfDefaultGas);
    else if (version == 2)
        backfillGasName.ReadNarrow(in, NarrowNameBytes);
    else
        backfillGasName.Read(in);
    return bool(in);
}

bool CGasAdsAnalysisBackf::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, terminationFlag);
    NBinary::Put<uint16_t>(out, backfillOn);
    backfillGasName.Write(out);
    return bool(out);
}

CReportDataItemBase* CGasAdsAnalysisBackf::AddReportRows(CReportTypeData* report, CReportModel& model,
                                                         CReportDataItemBase* previous, bool titleShown) const
{
    // With the option set, the table gets another title, the termination row is dropped and the
    // gas name comes from the linked data, or is empty without a link.
    const bool adsorptive = IsOptionSet(kBackfOptAdsorptive);
    CReportParamTable table;
    CReportParamTable::Create(table, titleShown, report, previous, CStr(adsorptive ? 8264 : 6711), 75, 775, model);
    if (!adsorptive)
        table.AddYesNoRow(6712, terminationFlag != 0);
    table.AddYesNoRow(6713, backfillOn != 0);
    // The gas is listed only when backfilling is on.
    if (backfillOn)
        table.AddRowId(6714, adsorptive ? (m_backfillGas ? m_backfillGas->GetName() : CStr()) : backfillGasName);
    table.Release();
    return previous;
}

void CGasAdsAnalysisBackf::RegisterMeta()
{
    static bool done = false;
    // Later calls return here, so the type is registered once.
    if (done)
        return;
    done = true;
    using namespace NMeta;
    using B = CGasAdsAnalysisBackf;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    RegisterMetaType<B>(id(8693), {MakeMemberEntry(BoolVisit<uint16_t>(), id(3541), OffsetOf<B>(&B::terminationFlag)),
                                   MakeMemberEntry(BoolVisit<uint16_t>(), id(3542), OffsetOf<B>(&B::backfillOn)),
                                   MakeMemberEntry(StringVisit(), id(3469), OffsetOf<B>(&B::backfillGasName))});
}
