#include "gasads/GasAdsLinks.h"

#include "adsorptives/DegasConditionsLink.h"
#include "adsorptives/GasAdsIsothermLink.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/GAD.h"

namespace gas_ads_links_cpp {
// A gas-adsorption sample with collected data, read for its isotherm.
class CStoredIsothermSample final : public CGasAdsIsothermSample {
public:
    explicit CStoredIsothermSample(std::unique_ptr<CGasAdsSample> sample) : m_sample(std::move(sample)) {}

    CStr GetName() const override { return m_sample->GetName(); }
    double GetTemperature() const override { return Data().GetTemperature(); }
    int GetAdsorptionPointCount() const override { return Data().GetAdsorptionPointCount(); }
    int FillIsotherm() override { return m_sample->GetCollectedData()->FillIsotherm(m_isotherm); }
    const CPressureTableBase& KeptPoints() const override { return m_isotherm.KeptPoints(); }
    CStr GetPressureCaption(int kind) const override { return Data().GetPressureCaption(kind); }

private:
    const CGasAdsCollectedData& Data() const { return *m_sample->GetCollectedData(); }

    std::unique_ptr<CGasAdsSample> m_sample;
    GAD m_isotherm;
};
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
        if (auto* cond = dynamic_cast<CDegasCond*>(conditions))
            CreateNoviceDegasCondEditor(cond, view, comboId, staticId);
    };
    SetDegasConditionsLink(std::move(degas));

    SGasAdsIsothermLink isotherms;
    isotherms.open = [](const CFileSpec& file, int mode) -> std::unique_ptr<CGasAdsIsothermSample> {
        std::unique_ptr<CGasAdsSample> sample = CreateGasAdsSample(file, mode);
        if (!sample || !sample->IsOpen() || !sample->GetCollectedData())
            return nullptr;
        return std::make_unique<CStoredIsothermSample>(std::move(sample));
    };
    SetGasAdsIsothermLink(std::move(isotherms));
}
