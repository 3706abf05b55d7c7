/*
 * Holds the free-space values of an analysis, stores them as a versioned record and turns them
 * into the CFreeSpace object that the adsorbed-quantity calculation takes. Values arrive through
 * ReadBody or TakeSettings, and freespaceType then selects which of them MakeFreeSpaceSource uses.
 * ReadBody converts the kinds of older records, while WriteBody writes only the current layout.
 * The owner and the sample tube are borrowed pointers and must stay alive while this object uses
 * them.
 */
#include "gasads/CGasCollFreespace.h"

#include "foundation/BinaryIO.h"
#include "foundation/CCoordSubset.h"
#include "foundation/ParamXml.h"
#include "numeric/CPoAndT.h"
#include "reports/CReportParamTable.h"

// m_owner is set before the body runs because SetDefaults asks the owner for an option.
CGasCollFreespace::CGasCollFreespace(CCoordSubset* owner) : m_owner(owner) { SetDefaults(); }

bool CGasCollFreespace::OptionSet(int32_t key) const
{
    // Without an owner an option counts as off.
    return m_owner && m_owner->GetSubsetOptions().GetOption(key) != 0;
}

void CGasCollFreespace::SetDefaults()
{
    enteredAnalysisFreeSpace = enteredAmbientFreeSpace = DFreespaceVolume();
    measuredAnalysisFreeSpace = measuredAmbientFreeSpace = DFreespaceVolume();
    nonIdeality = DNonIdeality();
    portVolume = DPortVolume();
    applyNonIdeality = OptionSet(OptionApplyNonIdeality) ? 1 : 0;
    tubeRecord.SetDefaults();
    quasiTable.SetDefaults();
    freespaceType = Entered;
    measuredAmbientValid = measuredAnalysisValid = measuredValue1 = measuredValue2 = useTubeRecord = measuredValue3 = 0;
    blankColdFreeSpace = 0;
}

uint32_t CGasCollFreespace::GetStreamSize() const
{
    // Seven doubles and eight 16-bit fields make 56 + 16 = 72 bytes; the 73rd is not among those
    // WriteBody puts out itself. A field added to the record must be counted here too.
    return 73 + tubeRecord.GetStreamSize() + quasiTable.GetStreamSize();
}

bool CGasCollFreespace::ReadBody(std::istream& in)
{
    // The stored version decides which fields are present; reading one that is absent would shift
    // those after it.
    const uint8_t v = GetStoredVersion();
    enteredAnalysisFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
    enteredAmbientFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
    if (v >= 3)
        nonIdeality = DNonIdeality(NBinary::GetDouble(in));
    measuredAnalysisFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
    measuredAmbientFreeSpace = DFreespaceVolume(NBinary::GetDouble(in));
    // Reading stops at the first nested part that fails. The seven 16-bit fields and a stored port
    // volume are then skipped, and the result is false.
    const bool group = bool(in) && tubeRecord.Read(in) && quasiTable.Read(in) && bool(in);
    if (group) {
        for (uint16_t* field : {&freespaceType, &measuredAmbientValid, &measuredAnalysisValid, &measuredValue1,
                                &measuredValue2, &useTubeRecord, &measuredValue3})
            *field = NBinary::Get<uint16_t>(in);
    }
    if (v >= 2)
        blankColdFreeSpace = NBinary::GetDouble(in);
    if (v < 4)
        portVolume = DPortVolume(0.0);
    else if (group)
        portVolume = DPortVolume(NBinary::GetDouble(in));
    // Before version 6 the flag is not in the record, so the owner's option decides, as in
    // SetDefaults.
    if (v >= 6)
        applyNonIdeality = NBinary::Get<uint16_t>(in);
    else
        applyNonIdeality = OptionSet(OptionApplyNonIdeality) ? 1 : 0;
    // Brings older kinds to the current numbering: a stored 1 becomes 2 (Entered) and a stored 3
    // becomes 4 (FromTube), while 0 stays Measured. It has to follow the reading of freespaceType.
    if (v < 7 && freespaceType != 0)
        ++freespaceType;
    return group && bool(in);
}

bool CGasCollFreespace::WriteBody(std::ostream& out) const
{
    // The fields carry no tags, so their order must match what ReadBody expects for the current
    // version.
    NBinary::PutDouble(out, enteredAnalysisFreeSpace.GetValue());
    NBinary::PutDouble(out, enteredAmbientFreeSpace.GetValue());
    NBinary::PutDouble(out, nonIdeality.GetValue());
    NBinary::PutDouble(out, measuredAnalysisFreeSpace.GetValue());
    NBinary::PutDouble(out, measuredAmbientFreeSpace.GetValue());
    const bool group = bool(out) && tubeRecord.Write(out) && quasiTable.Write(out) && bool(out);
    if (group)
        for (uint16_t field : {freespaceType, measuredAmbientValid, measuredAnalysisValid, measuredValue1,
                               measuredValue2, useTubeRecord, measuredValue3})
            NBinary::Put<uint16_t>(out, field);
    NBinary::PutDouble(out, blankColdFreeSpace);
    if (group)
        NBinary::PutDouble(out, portVolume.GetValue());
    NBinary::Put<uint16_t>(out, applyNonIdeality);
    return bool(out);
}

std::shared_ptr<CFreeSpace> CGasCollFreespace::MakeFreeSpaceSource(uint16_t kind, double m, double rho,
                                                                  double factor,
                                                                  const CTemperatureInfo& temperatures) const
{
    const double port = portVolume.GetValue();
    switch (kind) {
    case Measured:
    case MeasuredBefore:
    case MeasuredWithSample:
        // The ambient volume is passed before the analysis volume, the reverse of the record's
        // order.
        return std::make_shared<CMeasuredFreeSpace>(measuredAmbientFreeSpace.GetValue(),
                                                    measuredAnalysisFreeSpace.GetValue(), factor, port);
    case Entered:
    case Quasi:
        return std::make_shared<CEnteredFreeSpace>(enteredAmbientFreeSpace.GetValue(),
                                                   enteredAnalysisFreeSpace.GetValue(), factor, port);
    case FromTube: {
        // A tube given through SetSampleTube takes precedence over the one stored in the record.
        const CSampleTubeData& tube = m_sampleTube ? *m_sampleTube : tubeRecord;
        return std::make_shared<CCalculatedFreeSpace>(temperatures, tube.ambientFreeSpace.GetValue(),
                                                      tube.analysisFreeSpace.GetValue(), m, rho, factor, port);
    }
    case FromBlank:
        // The blank has a single stored volume, which is passed as both the ambient and the
        // analysis value.
        return std::make_shared<CCalculatedFreeSpace>(temperatures, blankColdFreeSpace, blankColdFreeSpace, m, rho,
                                                      factor, port);
    default:
        // NoFreeSpace and unknown kinds get zero volumes but keep the factor and port volume, so
        // the result is not null for them either.
        return std::make_shared<CFreeSpace>(0.0, 0.0, factor, port);
    }
}

void CGasCollFreespace::ComputeQuantities(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressures,
                                          double m, const CFreeSpace& freeSpace,
                                          const CTemperatureInfo& temperatures, double nonIdealityFactor,
                                          double correction) const
{
    // Works from the arguments alone: the stored volumes count only through the freeSpace that the
    // caller has built from them.
    CalcAdsorbedSplit(out, dosed, pressures, m, freeSpace, temperatures, nonIdealityFactor, correction);
}

void CGasCollFreespace::AddOwnReportRows(CReportParamTable& table) const
{
    for (uint16_t i = 0; i < quasiTable.GetCount(); ++i) {
        const CQuasiBrevikPoint& p = quasiTable.ItemAt(i);
        // Numbering starts at 1 and to_string gives six decimals, so a first pressure of 0.05
        // becomes the row "1", "0.050000". An empty table adds no rows.
        table.AddRow(CStr(std::to_string(i + 1)), CStr(std::to_string(p.pressure)));
    }
}

void CGasCollFreespace::TakeSettings(uint16_t type, double ambient, double analysis, bool applyCorrection,
                                     double factor, double port)
{
    // Replaces the choices and the entered values only; measured, blank and tube values stay and
    // apply again if the type selects them.
    freespaceType = type;
    enteredAmbientFreeSpace = DFreespaceVolume(ambient);
    enteredAnalysisFreeSpace = DFreespaceVolume(analysis);
    applyNonIdeality = applyCorrection ? 1 : 0;
    nonIdeality = DNonIdeality(factor);
    portVolume = DPortVolume(port);
}

void CGasCollFreespace::WriteParameterXml(pugi::xml_node node) const
{
    // Measured and entered volumes are both written whatever the kind, so the reader needs
    // freespaceType to tell which applied.
    WriteXmlTypedInt(node, "freespaceType", int16_t(freespaceType));
    WriteXmlTypedDouble(node, "measuredAmbientFreeSpace", measuredAmbientFreeSpace.GetValue());
    WriteXmlTypedDouble(node, "measuredAnalysisFreeSpace", measuredAnalysisFreeSpace.GetValue());
    WriteXmlTypedDouble(node, "enteredAmbientFreeSpace", enteredAmbientFreeSpace.GetValue());
    WriteXmlTypedDouble(node, "enteredAnalysisFreeSpace", enteredAnalysisFreeSpace.GetValue());
    WriteXmlTypedDouble(node, "portVolume", portVolume.GetValue());
}
