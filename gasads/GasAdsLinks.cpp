/*
 * Plugs the gas-adsorption classes into links through which other code creates, reads, copies and
 * edits degas conditions and opens stored isotherms. InstallGasAdsLinks fills the link structures
 * with small functions and hands them over. The functions capture nothing, so they depend only on
 * their arguments. Opened isotherm samples are wrapped in an adapter that owns the sample and
 * keeps the isotherm filled from it.
 */
#include "gasads/GasAdsLinks.h"

#include "adsorptives/DegasConditionsLink.h"
#include "adsorptives/GasAdsIsothermLink.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/editors/CNoviceDegasCondEditor.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/GAD.h"
#include "operation/CCommQuellon.h"
#include "operation/DegasStationLinks.h"

namespace gas_ads_links_cpp {
// A gas-adsorption sample with collected data, read for its isotherm.
class CStoredIsothermSample final : public CGasAdsIsothermSample {
public:
    // Takes over the sample, which must be non-null and have collected data, because the accessors
    // dereference both without a check.
    explicit CStoredIsothermSample(std::unique_ptr<CGasAdsSample> sample) : m_sample(std::move(sample)) {}

    CStr GetName() const override { return m_sample->GetName(); }
    double GetTemperature() const override { return Data().GetTemperature(); }
    int GetAdsorptionPointCount() const override { return Data().GetAdsorptionPointCount(); }
    // Fills m_isotherm, which KeptPoints then returns; until this has run KeptPoints gives an
    // isotherm without the sample's points.
    int FillIsotherm() override { return m_sample->GetCollectedData()->FillIsotherm(m_isotherm); }
    const CPressureTableBase& KeptPoints() const override { return m_isotherm.KeptPoints(); }
    CStr GetPressureCaption(int kind) const override { return Data().GetPressureCaption(kind); }

private:
    const CGasAdsCollectedData& Data() const { return *m_sample->GetCollectedData(); }

    std::unique_ptr<CGasAdsSample> m_sample;
    GAD m_isotherm;
};

// The degas values of the conditions in their order, internal units.
SDegasValues ReadDegasValues(const CDegasCond& conditions)
{
    // GetValue gives plain numbers without unit or formatter, so the receiver has to know the
    // internal unit of each field. The heating ramp and target go into prepRampRate and
    // secondTarget, the evacuation ones into rampRate and firstTarget.
    SDegasValues v;
    v.rampRate = conditions.m_evacRampRate.GetValue();
    v.firstTarget = conditions.m_evacTargetTemp.GetValue();
    v.evacRate = conditions.m_evacRate.GetValue();
    v.unrestrictedEvac = conditions.m_unrestrictedEvac.GetValue();
    v.vacuumLevel = conditions.m_vacuumLevel.GetValue();
    v.evacTime = conditions.m_evacTime.GetValue();
    v.prepRampRate = conditions.m_heatRampRate.GetValue();
    v.secondTarget = conditions.m_heatTargetTemp.GetValue();
    v.soakTime = conditions.m_soakTime.GetValue();
    v.holdPressure = conditions.m_holdPressure.GetValue();
    // The signed 16-bit members are converted to unsigned; a negative stored value would come out
    // as a large number, -1 as 65535.
    v.backfillCheck = static_cast<uint16_t>(conditions.m_backfill);
    v.backfillChoice = static_cast<uint16_t>(conditions.m_backfillType);
    return v;
}
} // namespace gas_ads_links_cpp
using namespace gas_ads_links_cpp;

void InstallGasAdsLinks()
{
    SDegasConditionsLink degas;
    degas.makeChild = [](CCoordSubset* parent) -> std::unique_ptr<CCoordSubset> {
        return std::make_unique<CDegasCond>(parent, CDegasCond::SubsetId);
    };
    degas.openFile = [](Hub* hub, const CFileSpec& file, int mode) { return CreateDegasCond(hub, file, mode); };
    degas.addPicker = [](CCoordSubset* conditions, CMMBaseView* view, uint32_t comboId, uint32_t staticId) {
        // Conditions of another type, or a null pointer, fail the cast and no picker is added.
        if (auto* cond = dynamic_cast<CDegasCond*>(conditions))
            CreateNoviceDegasCondEditor(cond, view, comboId, staticId);
    };
    SetDegasConditionsLink(std::move(degas));

    // What the degas accessory does with a port's degas conditions.
    SetStationDegasConditionsMaker([](Hub* hub, const CFileSpec& file, int mode) {
        // The conditions are shared: the last holder of the pointer deletes them.
        return std::make_shared<CDegasCond>(hub, file, mode);
    });
    SetStationDegasConditionsSaver([](CDegasCond& conditions) { conditions.WriteTo(CFileSpec()); });
    SetStationDegasConditionsReader(
        [](CDegasCond& conditions, const CFileSpec& file, int mode) { conditions.ReadFrom(file, mode); });
    SetStationDegasConditionsCopier([](CDegasCond& to, const CDegasCond& from) { to.CopyFrom(from); });
    SetStationDegasValuesReader(&ReadDegasValues);
    SetStationDegasEditorMaker([](CDegasCond* conditions, CMMBaseView* view, uint32_t comboId) -> CSubEditor* {
        // The last argument is the label's control id; 0 means that the picker comes without a
        // label.
        return CreateNoviceDegasCondEditor(conditions, view, comboId, 0);
    });

    SGasAdsIsothermLink isotherms;
    isotherms.open = [](const CFileSpec& file, int mode) -> std::unique_ptr<CGasAdsIsothermSample> {
        std::unique_ptr<CGasAdsSample> sample = CreateGasAdsSample(file, mode);
        // This check upholds what CStoredIsothermSample relies on. A sample that is missing, not
        // open or without collected data is reported as null, and the unique_ptr releases it on
        // return.
        if (!sample || !sample->IsOpen() || !sample->GetCollectedData())
            return nullptr;
        return std::make_unique<CStoredIsothermSample>(std::move(sample));
    };
    SetGasAdsIsothermLink(std::move(isotherms));
}
