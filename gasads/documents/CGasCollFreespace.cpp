/*
 * Holds the free-space data of one collected sample and turns it into what a reduction needs.
 * SetDefaults, ReadBody, InitFromConditions or a legacy import fills the fields; freespaceType
 * then decides which of them MakeFreeSpaceSource uses. GetFreeSpace also depends on the tube
 * attached through SetSampleTube, a link that is neither stored nor copied. QuasiCorrection
 * combines GetFreeSpace with the quasi-equilibrium table to correct measured amounts.
 */
#include "gasads/documents/CGasCollFreespace.h"

#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "foundation/ParamXml.h"
#include "gasads/conditions/GasAdsServices.h"
#include "gasads/documents/HIshFileData.h"
#include "numeric/CPoAndT.h"
#include "numeric/GasAmount.h"
#include "reportdescriptions/PoTable.h"

namespace gas_coll_freespace_cpp {
constexpr double kFreeSpaceK = NGasAmount::StandardTemperature;

// A single-precision value times K, as a single-precision product.
double TimesK(double value) { return double(float(value) * float(kFreeSpaceK)); }
} // namespace gas_coll_freespace_cpp
using namespace gas_coll_freespace_cpp;

// The base takes the owner before the body runs, and SetDefaults needs that because it asks an
// option for applyNonIdeality. A virtual call in a constructor reaches this class's own
// SetDefaults, not one of a derived class.
CGasCollFreespace::CGasCollFreespace(CCoordSubset* owner) : CLinkSubsetOptions(owner), tubeRecord(owner)
{
    SetDefaults();
}

// m_sampleTube is not taken over, so a copy starts with no tube. Until SetSampleTube is called on
// it, GetNonIdeality returns the stored factor and a copy of kind FromTube works with the entered
// volumes.
CGasCollFreespace::CGasCollFreespace(const CGasCollFreespace& other)
    : CDataContainer(), CLinkSubsetOptions(other), tubeRecord(other.tubeRecord)
{
    CopyValues(other);
}

CGasCollFreespace& CGasCollFreespace::operator=(const CGasCollFreespace& other)
{
    if (this != &other)
        CopyValues(other);
    return *this;
}

// The field list is kept by hand. A new stored field belongs here, in SetDefaults, GetStreamSize,
// ReadBody and WriteBody, and in either CopyMeasuredData or CopySettings; otherwise a copy or a
// save loses it.
void CGasCollFreespace::CopyValues(const CGasCollFreespace& other)
{
    freespaceType = other.freespaceType;
    enteredAnalysisFreeSpace = other.enteredAnalysisFreeSpace;
    enteredAmbientFreeSpace = other.enteredAmbientFreeSpace;
    applyNonIdeality = other.applyNonIdeality;
    nonIdeality = other.nonIdeality;
    measuredAmbientValid = other.measuredAmbientValid;
    measuredAnalysisValid = other.measuredAnalysisValid;
    measuredAnalysisFreeSpace = other.measuredAnalysisFreeSpace;
    measuredAmbientFreeSpace = other.measuredAmbientFreeSpace;
    measuredValue1 = other.measuredValue1;
    measuredValue2 = other.measuredValue2;
    useTubeRecord = other.useTubeRecord;
    tubeRecord = other.tubeRecord;
    quasiTable = other.quasiTable;
    measuredValue3 = other.measuredValue3;
    blankColdFreeSpace = other.blankColdFreeSpace;
    portVolume = other.portVolume;
}

int CGasCollFreespace::GetKindTitleId() const
{
    if (IsOptionSet(OptionSimpleQuantities))
        return 5462;
    return IsOptionSet(OptionPortVolume) ? 5461 : 5455;
}

void CGasCollFreespace::SetDefaults()
{
    enteredAnalysisFreeSpace = enteredAmbientFreeSpace = DFreespaceVolume();
    measuredAnalysisFreeSpace = measuredAmbientFreeSpace = DFreespaceVolume();
    nonIdeality = DNonIdeality();
    portVolume = DPortVolume();
    applyNonIdeality = IsOptionSet(OptionApplyNonIdeality) ? 1 : 0;
    tubeRecord.SetDefaults();
    quasiTable.SetDefaults();
    freespaceType = Entered;
    measuredAmbientValid = measuredAnalysisValid = measuredValue1 = measuredValue2 = useTubeRecord = measuredValue3 = 0;
    blankColdFreeSpace = 0;
}

uint32_t CGasCollFreespace::GetStreamSize() const
{
    // Seven doubles (56 bytes) and eight 16-bit fields (16 bytes) make the 72 bytes that WriteBody
    // puts out itself; the remaining byte lies outside the body. The two nested records add their
    // own sizes.
    return 73 + tubeRecord.GetStreamSize() + quasiTable.GetStreamSize();
}

bool CGasCollFreespace::FileTypeIs7310() const
{
    const CSubsetFile* file = GetOwner() ? GetOwner()->GetRootFile() : nullptr;
    return file && file->GetAttributeText(0).Text() == u"7310";
}

bool CGasCollFreespace::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    enteredAnalysisFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
    enteredAmbientFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
    if (v >= 3)
        nonIdeality = DNonIdeality(NBinary::GetDouble(in));
    measuredAnalysisFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
    measuredAmbientFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
    const bool group = bool(in) && tubeRecord.Read(in) && quasiTable.Read(in);
    // These fields follow the two nested records, so their position is known only if both were
    // read in full. The order in the list is the stream order and must match WriteBody.
    if (group && in) {
        for (uint16_t* field : {&freespaceType, &measuredAmbientValid, &measuredAnalysisValid, &measuredValue1,
                                &measuredValue2, &useTubeRecord, &measuredValue3})
            *field = NBinary::Get<uint16_t>(in);
    }
    if (v >= 2)
        blankColdFreeSpace = NBinary::GetDouble(in);
    if (v < 4) {
        portVolume = DPortVolume(0.0);
    } else if (group) {
        portVolume = DPortVolume(NBinary::GetDouble(in));
    }
    if (v == 4) {
        // Version 4 kept the free spaces with the port volume in them.
        if (IsOptionSet(OptionPortVolume))
            portVolume = DPortVolume(PortVolumeOffset(portVolume.GetValue()));
        // The subtraction needs the corrected port volume, so it comes after the offset. With a
        // corrected port volume of 2, a stored measured free space of 30 becomes 28.
        const double port = portVolume.GetValue();
        // An entered volume that shows as the formatter's default is left alone, so a default
        // stays a default. The measured volumes below have no such exception.
        for (DFreespaceVolume* entered : {&enteredAnalysisFreeSpace, &enteredAmbientFreeSpace})
            if (entered->DiffersAsShown(entered->GetFormatter()->GetDefaultValue()))
                *entered = DFreespaceVolume(entered->GetValue() - port);
        measuredAnalysisFreeSpace = DFreespaceVolume(measuredAnalysisFreeSpace.GetValue() - port);
        measuredAmbientFreeSpace = DFreespaceVolume(measuredAmbientFreeSpace.GetValue() - port);
    }
    // Version 5 has this field only in files of type 7310, so the file type must be known before
    // two more bytes are taken. Otherwise the option supplies the value and the stream is not
    // touched.
    if (v >= 6 || (v == 5 && FileTypeIs7310()))
        applyNonIdeality = NBinary::Get<uint16_t>(in);
    else
        applyNonIdeality = IsOptionSet(OptionApplyNonIdeality) ? 1 : 0;
    // An old 1 becomes 2 (Entered) and an old 4 becomes 5 (FromBlank), while 0 stays Measured.
    // Running this on a version-7 record would move every kind but 0 to a wrong number.
    if (v < 7 && freespaceType != 0)
        ++freespaceType;
    return group && bool(in);
}

bool CGasCollFreespace::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, enteredAnalysisFreeSpace.GetValue());
    NBinary::PutDouble(out, enteredAmbientFreeSpace.GetValue());
    NBinary::PutDouble(out, nonIdeality.GetValue());
    NBinary::PutDouble(out, measuredAnalysisFreeSpace.GetValue());
    NBinary::PutDouble(out, measuredAmbientFreeSpace.GetValue());
    const bool group = bool(out) && tubeRecord.Write(out) && quasiTable.Write(out);
    if (group && out)
        for (uint16_t field : {freespaceType, measuredAmbientValid, measuredAnalysisValid, measuredValue1,
                               measuredValue2, useTubeRecord, measuredValue3})
            NBinary::Put<uint16_t>(out, field);
    NBinary::PutDouble(out, blankColdFreeSpace);
    if (group)
        NBinary::PutDouble(out, portVolume.GetValue());
    NBinary::Put<uint16_t>(out, applyNonIdeality);
    return bool(out);
}

double CGasCollFreespace::GetNonIdeality() const
{
    if (freespaceType == FromTube && m_sampleTube && m_sampleTube->tubeType == CSampleTubeData::Tube7310)
        return m_sampleTube->GetNonIdeality().GetValue();
    return nonIdeality.GetValue();
}

// The volumes come from the first source that applies: the recorded tube, the blank, the entered
// values if no tube is attached, then the attached tube. Only FromBlank is tested by kind, so with
// a tube attached the Quasi kind takes the tube's volumes too. Both volumes stay 0 if the last
// branch meets an analysis temperature of 0.
CFreeSpace CGasCollFreespace::GetFreeSpace(double m, double rho, double f, const CTemperatureInfo& T,
                                           bool reference) const
{
    const double ta = T.GetAmbientTemperature();
    const double tx = T.GetAnalysisTemperature();
    const double port = portVolume.GetValue();
    double warm = 0, cold = 0;
    if (reference && useTubeRecord) {
        FreeSpaceFromZoneVolumes(warm, cold, tubeRecord.GetWarmZoneVolume(), tubeRecord.GetColdZoneVolume(), tx);
    } else if (freespaceType == FromBlank) {
        FreeSpaceLessSample(warm, cold, m, rho, tx, blankColdFreeSpace);
    } else if (!m_sampleTube) {
        warm = enteredAmbientFreeSpace.GetValue();
        cold = enteredAnalysisFreeSpace.GetValue();
    } else if (m_sampleTube->tubeType == CSampleTubeData::Tube7600) {
        // Without a positive density the divisor is 1, so 0.5 g counts as 0.5 cm3. The branch
        // below treats the same case as a sample without volume.
        FreeSpaceFromTubeVolumes(warm, cold, m_sampleTube->GetWarmZoneVolume(), m_sampleTube->GetColdZoneVolume(),
                                 m / (rho > 0 ? rho : 1.0), tx);
    } else if (tx != 0) {
        // The sample displaces gas, so its volume comes off both free spaces, each scaled by its
        // own temperature. With m = 2 and rho = 4 the volume is 0.5; at ta = 300 and tx = 75 the
        // warm side loses 0.5 * kFreeSpaceK / 300 and the cold side four times as much. An ambient
        // temperature of 0 skips the warm correction and so avoids a division by zero.
        const double s = (rho > 0 ? m / rho : 0.0) * kFreeSpaceK;
        warm = m_sampleTube->warmFreeSpace.GetValue() - (ta != 0 ? s / ta : 0.0);
        cold = m_sampleTube->coldFreeSpace.GetValue() - s / tx;
    }
    return CFreeSpace(warm, cold, f, port);
}

std::shared_ptr<CFreeSpace> CGasCollFreespace::MakeFreeSpaceSource(uint16_t kind, double m, double rho, double f,
                                                                  const CTemperatureInfo& T) const
{
    const double port = portVolume.GetValue();
    switch (kind) {
    case Measured:
    case MeasuredBefore:
    case MeasuredWithSample:
        return std::make_shared<CMeasuredFreeSpace>(measuredAmbientFreeSpace.GetValue(),
                                                    measuredAnalysisFreeSpace.GetValue(), f, port);
    case Entered:
    case Quasi:
        return std::make_shared<CEnteredFreeSpace>(enteredAmbientFreeSpace.GetValue(),
                                                   enteredAnalysisFreeSpace.GetValue(), f, port);
    case FromTube:
    case FromBlank:
        // GetFreeSpace looks at freespaceType and not at kind, so a caller asking for FromTube or
        // FromBlank must pass the kind this object has. The shorter overload does that.
        return std::make_shared<CFreeSpace>(GetFreeSpace(m, rho, f, T, false));
    default:
        return std::make_shared<CFreeSpace>(0.0, 0.0, f, port);
    }
}

// Takes from each amount the gas held in the free space and the scaled share of the reference,
// then divides by the mass. out is emptied before the inputs are read, so it must not be the same
// array as amounts or pressures.
void CGasCollFreespace::QuasiCorrection(DoubleArray& out, const DoubleArray& amounts, const DoubleArray& pressures,
                                        const std::vector<uint32_t>& times, double m, double rho, double f,
                                        const CTemperatureInfo& T, double D, double E) const
{
    out.Resize(0);
    if (freespaceType != Quasi || quasiTable.GetCount() == 0)
        return;
    if (m == 0) {
        CUserMessage().Log(CStr(u"Quasi-equilibrium free space: the sample mass is 0; no amounts are corrected."));
        return;
    }
    const double tx = T.GetAnalysisTemperature();
    const double port = portVolume.GetValue();
    const CFreeSpace f1 = GetFreeSpace(m, rho, f, T, false);
    // Differs from f1 only when useTubeRecord is set; otherwise both calls take the same branch.
    const CFreeSpace f2 = GetFreeSpace(m, rho, f, T, true);
    const uint32_t n = amounts.GetCount();
    // Results gather in a local array so that a return from inside the loop leaves out empty and
    // not half filled.
    DoubleArray corrected;
    corrected.Resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        // A point without a pressure counts as 0 and one without a time as minute 0, which keeps
        // shorter arrays from being read past their end. At p = 0 the ratio is 0 and only nFree is
        // subtracted.
        const double p = i < pressures.GetCount() ? pressures[i] : 0.0;
        const uint32_t t = i < times.size() ? times[i] : 0;
        const double nFree = FreeSpaceGasSplit(f1.GetValue(false) + port, f1.GetColdValue(false) + port, p, tx, D, E,
                                               f1.GetFactor());
        // Milliseconds become whole minutes, rounded down: 90000 gives 1. The cap must come before
        // the narrowing, since the largest 32-bit time is 71582 minutes and would wrap to 6046.
        const uint16_t minutes = uint16_t(std::min<uint32_t>(t / 60000u, 0xFFFFu));
        const double pq = quasiTable.PressureAtTime(minutes);
        const double nRef = FreeSpaceGasSplit(f2.GetValue(false) + port, f2.GetColdValue(false) + port, pq, tx, D, E,
                                              f2.GetFactor());
        const double denominator = (pq * D + 1) * pq;
        // One unusable divisor ends the whole correction, not just this point. Besides pq = 0, a
        // product pq * D of -1 also leads here.
        if (denominator == 0) {
            CUserMessage().Log(CStr(wformat(u"Quasi-equilibrium free space: the reference pressure at minute %u is "
                                            u"0; no amounts are corrected.") %
                                    unsigned(minutes)));
            return;
        }
        // With D = 0 this is p / pq. For p = 200, pq = 100, aq = 5, nRef = 3, nFree = 4, an amount
        // of 10 and m = 0.5, the ratio is 2, the part subtracted is 2 * 2 + 4 = 8 and the result
        // is 4.
        const double ratio = ((p * D + 1) * p) / denominator;
        const double aq = quasiTable.DoseAmountAtTime(minutes);
        corrected[i] = (amounts[i] - ((aq - nRef) * ratio + nFree)) / m;
    }
    out = corrected;
}

// The cold value precedes the warm one here, the reverse of the CFreeSpace constructor; swapped
// arguments would still compile.
void CGasCollFreespace::InitFromConditions(uint16_t kind, double cold, double warm, bool applyCorrection,
                                           double factor, double port)
{
    applyNonIdeality = applyCorrection ? 1 : 0;
    enteredAnalysisFreeSpace = DFreespaceVolume(cold);
    enteredAmbientFreeSpace = DFreespaceVolume(warm);
    nonIdeality = DNonIdeality(factor);
    freespaceType = kind;
    // MakeFreeSpaceSource reads the measured pair for this kind, so the volumes must be stored
    // there as well as in the entered pair.
    if (kind == MeasuredBefore) {
        measuredAnalysisFreeSpace = DFreespaceVolume(cold);
        measuredAmbientFreeSpace = DFreespaceVolume(warm);
    }
    if (IsOptionSet(OptionPortVolume))
        portVolume = DPortVolume(PortVolumeOffset(port));
}

// This list and the one in CopySettings do not overlap and together cover CopyValues, so calling
// both has the effect of an assignment. The result is always 0.
int CGasCollFreespace::CopyMeasuredData(const CGasCollFreespace& other)
{
    measuredAmbientValid = other.measuredAmbientValid;
    measuredAnalysisValid = other.measuredAnalysisValid;
    measuredAnalysisFreeSpace = other.measuredAnalysisFreeSpace;
    measuredAmbientFreeSpace = other.measuredAmbientFreeSpace;
    measuredValue1 = other.measuredValue1;
    measuredValue2 = other.measuredValue2;
    quasiTable = other.quasiTable;
    measuredValue3 = other.measuredValue3;
    blankColdFreeSpace = other.blankColdFreeSpace;
    return 0;
}

void CGasCollFreespace::CopySettings(const CGasCollFreespace& other)
{
    freespaceType = other.freespaceType;
    enteredAnalysisFreeSpace = other.enteredAnalysisFreeSpace;
    enteredAmbientFreeSpace = other.enteredAmbientFreeSpace;
    applyNonIdeality = other.applyNonIdeality;
    nonIdeality = other.nonIdeality;
    useTubeRecord = other.useTubeRecord;
    tubeRecord = other.tubeRecord;
    portVolume = other.portVolume;
}

// --- legacy imports -------------------------------------------------------------------

void CGasCollFreespace::ImportCommon()
{
    // The imports call this first. ImportMgd depends on that order, because it sets
    // blankColdFreeSpace itself afterwards.
    blankColdFreeSpace = 0.0;
    quasiTable.Clear();
    measuredValue3 = 0;
    portVolume = DPortVolume(0.0);
}

void CGasCollFreespace::ImportMgd(const CLegacyRecordView& record)
{
    ImportCommon();
    measuredAmbientValid = measuredAnalysisValid = 1;
    measuredAmbientFreeSpace = DFreespaceVolume(0.0);
    measuredValue1 = measuredValue2 = 0;
    // With the flag off the cold free space is 0; with it on, a recorded 0.05 becomes 38. This
    // import leaves freespaceType as it was.
    measuredAnalysisFreeSpace = DFreespaceVolume(record.Flag(0x104) ? record.F32(0x2194) * 760.0 : 0.0);
    blankColdFreeSpace = record.F32(0x20D6);
}

void CGasCollFreespace::ImportHIsh(const HIshFileData& data)
{
    ImportCommon();
    freespaceType = Measured;
    measuredAmbientValid = measuredAnalysisValid = 1;
    measuredAnalysisFreeSpace = DFreespaceVolume(data.coldFreeSpace);
    measuredAmbientFreeSpace = DFreespaceVolume(data.warmFreeSpace);
    measuredValue1 = measuredValue2 = 0;
    applyNonIdeality = 0;
}

void CGasCollFreespace::ImportSi(const CLegacyRecordView& record)
{
    ImportCommon();
    freespaceType = Measured;
    // A first byte of 4 turns both valid flags off and leaves the measured volumes untouched.
    // WriteParameterXml then exports the entered volumes in their place, and GetKindText picks
    // text 8267.
    if (record.Byte(0) == 4) {
        measuredAmbientValid = measuredAnalysisValid = 0;
        return;
    }
    measuredAmbientValid = measuredAnalysisValid = 1;
    measuredAnalysisFreeSpace = DFreespaceVolume(TimesK(record.F32(0xC5)));
    measuredAmbientFreeSpace = DFreespaceVolume(0.0);
    measuredValue1 = measuredValue2 = 0;
}

void CGasCollFreespace::ImportSk(const CLegacyRecordView& record)
{
    ImportCommon();
    freespaceType = Measured;
    measuredAmbientValid = measuredAnalysisValid = 1;
    measuredAnalysisFreeSpace = DFreespaceVolume(TimesK(record.F32(0xC5)));
    measuredAmbientFreeSpace = DFreespaceVolume(0.0);
    measuredValue1 = measuredValue2 = 0;
}

void CGasCollFreespace::ImportSm(const CLegacyRecordView& record)
{
    ImportCommon();
    // Both conditions must hold. If one fails the kind becomes Entered, whereas ImportSi keeps
    // Measured with the flags off.
    const bool measured = record.Byte(0) != 4 && record.Flag(0x2AD);
    measuredAmbientValid = measuredAnalysisValid = measured ? 1 : 0;
    if (!measured) {
        freespaceType = Entered;
        return;
    }
    freespaceType = Measured;
    measuredAnalysisFreeSpace = DFreespaceVolume(TimesK(record.F32(0xC5)));
    measuredAmbientFreeSpace = DFreespaceVolume(TimesK(record.F32(0x6C1)));
    measuredValue1 = measuredValue2 = 0;
}

// --- exports --------------------------------------------------------------------------

void CGasCollFreespace::WriteParameterXml(pugi::xml_node info) const
{
    pugi::xml_node list = AddXmlSelectList(info, "freespaceType");
    const uint16_t k = freespaceType;
    AddXmlListItem(list, "measured", "Measured", k == Measured || k == MeasuredBefore || k == MeasuredWithSample);
    AddXmlListItem(list, "entered", "Entered", k == Entered);
    AddXmlListItem(list, "calculated", "Calculated", k == FromTube);
    // Each side falls back on its own: with only the ambient flag set, this element carries the
    // measured volume and the next one the entered volume.
    WriteXmlTypedDouble(info, "measuredAmbientFreeSpace",
                        (measuredAmbientValid ? measuredAmbientFreeSpace : enteredAmbientFreeSpace).GetValue());
    WriteXmlTypedDouble(info, "measuredAnalysisFreeSpace",
                        (measuredAnalysisValid ? measuredAnalysisFreeSpace : enteredAnalysisFreeSpace).GetValue());
    WriteXmlTypedDouble(info, "enteredAmbientFreeSpace", enteredAmbientFreeSpace.GetValue());
    WriteXmlTypedDouble(info, "enteredAnalysisFreeSpace", enteredAnalysisFreeSpace.GetValue());
    WriteXmlTypedDouble(info, "portVolume", portVolume.GetValue());
}

CStr CGasCollFreespace::GetKindText() const
{
    switch (freespaceType) {
    case Measured:
    case MeasuredBefore:
    case MeasuredWithSample:
        return CStr(measuredAmbientValid && measuredAnalysisValid ? 6934 : 8267);
    case Entered:
        return CStr(6935);
    case Quasi:
        return CStr(6690);
    case FromTube:
    case FromBlank:
        return CStr(6936);
    case NoFreeSpace:
        return CStr(6701);
    default:
        return CStr();
    }
}

CReportDataItemBase* CGasCollFreespace::AddTablesToReport(CReportTypeData* report, CReportModel& model,
                                                          CReportDataItemBase* previous, bool titleShown) const
{
    // The returned item is the predecessor for the next table, so previous has to be passed on
    // from call to call.
    previous = quasiTable.AddReportTable(report, model, previous, titleShown ? 1 : 0);
    return tubeRecord.AddToReport(report, model, previous);
}

void CGasCollFreespace::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterSampleTubeMeta();
    using namespace NMeta;
    using Q = CQuasiBrevikPoint;
    RegisterMetaType<Q>(EmptyLabel(), {MakeDoubleMember(&Q::doseAmount, LabelFunctionFromTextId(7132)),
                                       MakeDoubleMember(&Q::pressure, LabelFunctionFromTextId(7131)),
                                       MakeIntegerMember<uint16_t>(&Q::elapsedTime, LabelFunctionFromTextId(7130))});
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto pair = [id](int a, int b) { return MakeLabelParenthesized(id(a), id(b)); };
    using F = CGasCollFreespace;
    auto at = [](auto member) { return OffsetOf<F>(member); };
    auto volume = FormattedVisit<double>();
    auto number = NumberVisit<uint16_t>(0);
    const LabelFunction none = EmptyLabel();
    // The entries stand in the order in which WriteBody stores the fields. Values are reached by
    // offset, so the visit of an entry must match the real type of its field.
    RegisterMetaType<F>(
        id(8692),
        {MakeMemberEntry(volume, pair(3460, 8700), at(&F::enteredAnalysisFreeSpace)),
         MakeMemberEntry(volume, pair(3460, 8701), at(&F::enteredAmbientFreeSpace)),
         MakeMemberEntry(volume, id(3484), at(&F::nonIdeality)),
         MakeMemberEntry(volume, none, at(&F::measuredAnalysisFreeSpace)),
         MakeMemberEntry(volume, none, at(&F::measuredAmbientFreeSpace)),
         MakeMemberEntry(NestedVisit<CSampleTubeData>(), none, at(&F::tubeRecord)),
         MakeRowTableMember<CQuasiBrevikPoint, CQuasiBrevikTable>(&F::quasiTable, none),
         MakeMemberEntry(IntegerVisit<uint16_t>([](long long v) { return FreeSpaceTypeText(EnumFreeSpaceType(v)); }),
                         id(3465), at(&F::freespaceType)),
         MakeMemberEntry(number, none, at(&F::measuredAmbientValid)),
         MakeMemberEntry(number, none, at(&F::measuredAnalysisValid)),
         MakeMemberEntry(number, none, at(&F::measuredValue1)),
         MakeMemberEntry(number, none, at(&F::measuredValue2)),
         MakeMemberEntry(number, none, at(&F::useTubeRecord)),
         MakeMemberEntry(number, none, at(&F::measuredValue3)),
         MakeMemberEntry(NumberVisit<double>(6), none, at(&F::blankColdFreeSpace)),
         MakeMemberEntry(volume, none, at(&F::portVolume)),
         MakeMemberEntry(number, pair(3526, 3484), at(&F::applyNonIdeality))});
}
