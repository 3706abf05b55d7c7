#pragma once
// The choice of the surface area behind a thickness reference file
// ("*.THK", template 5278): the BET or Langmuir area of the sample's report
// types, or a typed area. OK writes the file (one line per isotherm point:
// relative pressure, a tab, statistical thickness); a file that cannot be
// written is reported and the dialog stays open.

#include <cstdint>
#include <functional>
#include <memory>

#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMFormDialog.h"
#include "foundation/FilePath.h"

class CMMRadioField;
class CReportListBase;
class GAD;

class SurfaceAreaSelector : public CMessageFormDlg {
public:
    static constexpr int TemplateId = 5278;
    static constexpr int TextNoData = 7361;
    enum EAreaType : int32_t { BetArea = 0, LangmuirArea = 1, EnteredArea = 2 };
    enum : uint32_t { BetButton = 100, LangmuirButton = 101, EnteredButton = 102, BetText = 103,
                      LangmuirText = 104, EnteredEdit = 105 };

    // What the selector reads of the active sample: a second copy of it,
    // read from its file. The gas-adsorption sample document installs the
    // loader; without one (or without an active sample) only the typed area
    // can be chosen and nothing can be written.
    struct SSample {
        CFileSpec file;
        uint16_t status = 0;
        uint16_t pointCount = 0;
        CReportListBase* reports = nullptr;
        // Builds and fills the sample's report data record.
        std::function<bool(GAD&)> fillReportData;
        std::shared_ptr<void> owner;
    };
    using SampleLoader = std::function<std::unique_ptr<SSample>()>;
    static void SetSampleLoader(SampleLoader loader);

    SurfaceAreaSelector(plat::Window* parent, const CFileSpec& target);
    ~SurfaceAreaSelector() override;

    bool AttachFields() override;
    bool CanClose() override;
    int OnAreaTypeChanged(zEvent* event = nullptr);

    double GetBetArea() const { return m_betArea.GetValue(); }
    double GetLangmuirArea() const { return m_langmuirArea.GetValue(); }
    EAreaType GetAreaType() const { return m_areaType; }
    void SetAreaType(EAreaType type) { m_areaType = type; }
    DSurfaceArea& EnteredAreaValue() { return m_enteredArea; }

    // Writes the thickness lines of the record's first `count` points for
    // the area (through a temporary beside the target); the error code of a
    // failed write in `error`.
    static bool WriteThicknessFile(const CFileSpec& target, const GAD& data, uint16_t count, double area,
                                   int& error);

private:
    void ComputeAreas();

    DSurfaceArea m_betArea{0.0};
    DSurfaceArea m_langmuirArea{0.0};
    DSurfaceArea m_enteredArea;
    bool m_hasBet = false;
    bool m_hasLangmuir = false;
    EAreaType m_areaType = BetArea;
    CMMRadioField* m_radio = nullptr;
    std::unique_ptr<SSample> m_sample;
    CFileSpec m_target;
};

// The active document window's gas-adsorption sample, read again from its
// file (open mode 3); none when the active window holds another document or
// the file does not open.
std::unique_ptr<SurfaceAreaSelector::SSample> LoadActiveGasAdsSample();
// Start-up: the selector reads the active sample.
void InstallSurfaceAreaSelector();
