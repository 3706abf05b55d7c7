#include "gasads/conditions/CGasAdsFreespace.h"

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "reports/CReportParamTable.h"

CGasAdsFreespace::CGasAdsFreespace(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

void CGasAdsFreespace::SetDefaults()
{
    freeSpaceType = 0;
    measureFlag = 1;
    evacuationTime = DEvacuationTime(0.1);
    outgasOn = 0;
    outgasDuration = DOutgasDuration();
    ambientFreeSpace = DFreespaceVolume(DefaultAmbient);
    analysisFreeSpace = DFreespaceVolume(DefaultAnalysis);
    evacuationTime2 = DEvacuationTime(0.1);
    ambientFreeSpace2 = DFreespaceVolume(DefaultAmbient);
    analysisFreeSpace2 = DFreespaceVolume(DefaultAnalysis);
}

namespace {
// A value of the oldest records that shows outside its formatter's range
// takes the default.
template <class Q>
Q FreespaceWithinRange(const Q& value, const Q& fallback)
{
    const TFormatter<double>* f = value.GetFormatter();
    const double shown = f->ToDisplayRounded(value.GetValue());
    if (!(shown >= f->ToDisplayRounded(f->GetMinValue())) || shown > f->ToDisplayRounded(f->GetMaxValue()))
        return fallback;
    return value;
}
} // namespace

bool CGasAdsFreespace::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    freeSpaceType = NBinary::Get<uint16_t>(in);
    measureFlag = NBinary::Get<int16_t>(in);
    if (version >= 4) {
        evacuationTime = DEvacuationTime(NBinary::GetDouble(in));
        outgasOn = NBinary::Get<int16_t>(in);
        outgasDuration = DOutgasDuration(NBinary::GetDouble(in));
        ambientFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
        analysisFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
        evacuationTime2 = DEvacuationTime(NBinary::GetDouble(in));
        ambientFreeSpace2 = DFreespaceVolume(NBinary::GetDouble(in));
        analysisFreeSpace2 = DFreespaceVolume(NBinary::GetDouble(in));
    } else {
        // The kinds 1 to 6 of these versions are 2 to 7 now.
        if (freeSpaceType != 0)
            freeSpaceType = EnumFreeSpaceType(freeSpaceType + 1);
        evacuationTime = DEvacuationTime(NBinary::GetDouble(in));
        ambientFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
        analysisFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
        outgasOn = NBinary::Get<int16_t>(in);
        outgasDuration = DOutgasDuration(double(NBinary::Get<uint16_t>(in)));
        evacuationTime2 = DEvacuationTime(0.1);
        ambientFreeSpace2 = DFreespaceVolume(DefaultAmbient);
        analysisFreeSpace2 = DFreespaceVolume(DefaultAnalysis);
    }
    if (version == 1) {
        evacuationTime = FreespaceWithinRange(evacuationTime, DEvacuationTime(0.1));
        outgasDuration = FreespaceWithinRange(outgasDuration, DOutgasDuration());
        ambientFreeSpace = FreespaceWithinRange(ambientFreeSpace, DFreespaceVolume(DefaultAmbient));
        analysisFreeSpace = FreespaceWithinRange(analysisFreeSpace, DFreespaceVolume(DefaultAnalysis));
    }
    if (version == 3 || version == 4)
        NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CGasAdsFreespace::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, freeSpaceType);
    NBinary::Put<int16_t>(out, measureFlag);
    NBinary::PutDouble(out, evacuationTime.GetValue());
    NBinary::Put<int16_t>(out, outgasOn);
    NBinary::PutDouble(out, outgasDuration.GetValue());
    NBinary::PutDouble(out, ambientFreeSpace.GetValue());
    NBinary::PutDouble(out, analysisFreeSpace.GetValue());
    NBinary::PutDouble(out, evacuationTime2.GetValue());
    NBinary::PutDouble(out, ambientFreeSpace2.GetValue());
    NBinary::PutDouble(out, analysisFreeSpace2.GetValue());
    return bool(out);
}

DFreespaceVolume CGasAdsFreespace::GetEnteredAmbientFreeSpace() const
{
    return freeSpaceType == 1 ? ambientFreeSpace2 : ambientFreeSpace;
}

DFreespaceVolume CGasAdsFreespace::GetEnteredAnalysisFreeSpace() const
{
    return freeSpaceType == 1 ? analysisFreeSpace2 : analysisFreeSpace;
}

int CGasAdsFreespace::GetEditorTemplateId() const
{
    if (IsOptionSet(OptionPlainAnalysis))
        return 5279;
    return IsOptionSet(OptionSecondMeasured) ? 5491 : 5294;
}

CReportDataItemBase* CGasAdsFreespace::AddToReport(CReportTypeData* report, CReportModel& model,
                                                   CReportDataItemBase* previous, bool titleShown) const
{
    const bool plainAnalysis = IsOptionSet(OptionPlainAnalysis);
    const bool altLabels = IsOptionSet(OptionAltLabels);
    CReportParamTable table;
    CReportParamTable::Create(table, titleShown, report, previous, CStr(6730), 75, 775, model);
    auto caption = [&table](int id) { table.AddRow(CStr(id), CStr()); };
    switch (freeSpaceType) {
    case 0:
        caption(6687);
        if (!plainAnalysis) {
            table.AddYesNoRow(6695, measureFlag != 0);
            AddValueRowById(table, 6671, evacuationTime);
            table.AddYesNoRow(6696, outgasOn != 0);
            if (outgasOn)
                AddValueRowById(table, 6697, outgasDuration);
        }
        break;
    case 1:
        caption(8249);
        AddValueRowById(table, 6671, evacuationTime2);
        AddValueRowById(table, 8250, ambientFreeSpace2);
        AddValueRowById(table, 8251, analysisFreeSpace2);
        break;
    case 2:
        caption(6692);
        if (!plainAnalysis)
            AddValueRowById(table, altLabels ? 6720 : 6693, ambientFreeSpace);
        AddValueRowById(table, altLabels ? 6721 : 6694, analysisFreeSpace);
        break;
    case 3: caption(6690); break;
    case 4:
    case 5: caption(6691); break;
    case 6: caption(6700); break;
    case 7: caption(6701); break;
    default: break;
    }
    table.Release();
    return previous;
}

void CGasAdsFreespace::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto pair = [id](int a, int b) { return AssignLabelPair(id(a), id(b)); };
    auto plain = [](long long v) { return CStr(std::to_string(v)); };
    auto quantity = FormattedVisit<double>();
    using F = CGasAdsFreespace;
    RegisterMetaType<F>(
        id(8692),
        {MakeMemberEntry(IntegerVisit<uint16_t>([](long long v) { return FreeSpaceTypeText(EnumFreeSpaceType(v)); }),
                         id(3465), OffsetOf<F>(&F::freeSpaceType)),
         MakeMemberEntry(IntegerVisit<int16_t>(plain), id(8715), OffsetOf<F>(&F::measureFlag)),
         MakeMemberEntry(quantity, id(8672), OffsetOf<F>(&F::evacuationTime)),
         MakeMemberEntry(IntegerVisit<int16_t>(plain), id(8716), OffsetOf<F>(&F::outgasOn)),
         MakeMemberEntry(quantity, id(8717), OffsetOf<F>(&F::outgasDuration)),
         MakeMemberEntry(quantity, id(8701), OffsetOf<F>(&F::ambientFreeSpace)),
         MakeMemberEntry(quantity, id(8700), OffsetOf<F>(&F::analysisFreeSpace)),
         MakeMemberEntry(quantity, id(8718), OffsetOf<F>(&F::evacuationTime2)),
         MakeMemberEntry(quantity, pair(8701, 3462), OffsetOf<F>(&F::ambientFreeSpace2)),
         MakeMemberEntry(quantity, pair(8700, 3462), OffsetOf<F>(&F::analysisFreeSpace2))});
}
