/*
 * Copies one collected sample into the record that reports read. Fill must run before the getters
 * give measured data, and it leaves the difference isotherm empty.
 */
#include "chemisorption/CAD.h"

#include "chemisorption/CAnalysisConditions.h"
#include "chemisorption/CChemStatSampleInfo.h"
#include "chemisorption/CollectedData.h"
#include "gasads/CBackfillAdsorptiveData.h"

CAD::CAD() : m_first(nullptr), m_repeat(nullptr), m_difference(nullptr)
{
    m_first.RemoveAll();
    m_repeat.RemoveAll();
    m_difference.RemoveAll();
}

int CAD::Fill(const CAnalysisConditions* conditions, const CollectedData& data)
{
    // Without conditions the gas name keeps its previous value, as do the metals without sample
    // information.
    if (conditions)
        m_gasName = const_cast<CAnalysisConditions*>(conditions)->GetAnalysisGas().GetName();
    m_temperatureK = data.GetAnalysisTemperature() + double(273.15f);
    if (const CChemStatSampleInfo* info = data.GetSampleInformation())
        m_metals.AssignAll(info->GetMetalTable());
    m_first.AssignFromChemStat(data.GetFirstIsotherm());
    m_repeat.AssignFromChemStat(data.GetRepeatIsotherm());
    m_difference.RemoveAll();
    // One non-blank row in the first isotherm is enough for Ok; repeat data alone gives
    // NothingToShow.
    for (uint16_t i = 0; i < m_first.GetCount(); ++i)
        if (!m_first.GetAt(i).IsBlank())
            return Ok;
    return NothingToShow;
}

bool CAD::HasRepeatData() const
{
    for (uint16_t i = 0; i < m_repeat.GetCount(); ++i)
        if (m_repeat.GetAt(i).m_values[4] != 0)
            return true;
    return false;
}
