#pragma once
// How the free space of a gas-adsorption analysis is obtained (eight
// kinds) and the values of the kinds that have them: kind 0 an evacuation
// time, a yes/no option and an outgas period; kind 1 an evacuation time and
// two volumes; kind 2 two entered volumes (warm and cold). A part of the
// analysis conditions, stored inside their stream; its page is
// CGasAdsFreespaceEditor.
//
// Record, version 5 (63 bytes with the version byte): freeSpaceType u16,
// measureFlag i16, evacuationTime f64, outgasOn i16, outgasDuration,
// ambientFreeSpace, analysisFreeSpace, evacuationTime2, ambientFreeSpace2,
// analysisFreeSpace2 (f64). Versions 1 to 3 hold the kinds 1 to 6 one lower
// and a whole-second outgas period; versions 3 and 4 end with a spare word.

#include <cstdint>

#include "adsorptives/CLinkSubsetOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/Editor.h"
#include "foundation/CDataContainer.h"
#include "gasads/conditions/GasAdsCondQuantities.h"
#include "gasads/conditions/GasAdsServices.h"
#include "adsorptives/InstQuantities.h"

class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

class CGasAdsFreespace : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr uint8_t CurrentVersion = 5;
    static constexpr uint32_t RecordSize = 63;
    static constexpr double DefaultAmbient = 16.0;
    static constexpr double DefaultAnalysis = 45.0;
    // Options of the document's option table.
    static constexpr int32_t OptionPlainAnalysis = 1031;
    static constexpr int32_t OptionSecondMeasured = 1043;
    static constexpr int32_t OptionAltLabels = 7180;

    explicit CGasAdsFreespace(CCoordSubset* owner = nullptr);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return RecordSize; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    DFreespaceVolume GetEnteredAmbientFreeSpace() const;
    DFreespaceVolume GetEnteredAnalysisFreeSpace() const;

    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                     bool titleShown = true) const;

    // The page's template: 5279 with option 1031, 5491 with option 1043,
    // else 5294.
    int GetEditorTemplateId() const;

    static void RegisterMeta();

    EnumFreeSpaceType freeSpaceType = 0;
    int16_t measureFlag = 1;
    DEvacuationTime evacuationTime{0.1};
    int16_t outgasOn = 0;
    DOutgasDuration outgasDuration;
    DFreespaceVolume ambientFreeSpace{DefaultAmbient};
    DFreespaceVolume analysisFreeSpace{DefaultAnalysis};
    DEvacuationTime evacuationTime2{0.1};
    DFreespaceVolume ambientFreeSpace2{DefaultAmbient};
    DFreespaceVolume analysisFreeSpace2{DefaultAnalysis};
};

// The free-space page of the analysis-conditions editors.
class CGasAdsFreespaceEditor : public CMMIEditor {
public:
    CGasAdsFreespaceEditor(int templateId, Hub* hub, CGasAdsFreespace& freeSpace, CContainer* container,
                           const CFileSpec& file = CFileSpec());
    ~CGasAdsFreespaceEditor() override;

private:
    bool HasControl(int id);

    CGasAdsFreespace& m_freeSpace;
};
