#pragma once
// The degas conditions of a sample (subset 725, record "DgCond"; also the
// root of its own "*.DEG" file, one per port of the degas accessory): the
// description, the degas type, the table of heating steps, the evacuation
// settings, the single heating step, the hold pressure and the backfill.
// The instrument family of the document (its subset options) decides the
// layout, that is which members the editor and the report show.
//
// Record, version 7 (little-endian), after the version byte:
//   description (string record), the step table's own record,
//   degas type i16, evacuation ramp rate, evacuation target temperature,
//   evacuation rate, unrestricted evacuation, vacuum level, evacuation
//   time, heating ramp rate, heating target temperature (f64),
//   soak time u16, hold pressure f64, backfill i16, backfill type i16.
// Versions 1 to 6 are read: versions 2 to 4 hold the description as 51
// narrow bytes, versions 1 and 2 have no fixed fields, versions 3 to 5 hold
// the vacuum level in the unit a thousand times smaller, version 3 has no
// backfill type, version 6 ends with two i16 values that are skipped.

#include <cstdint>

#include "files/CCoordSubset.h"
#include "foundation/CStr.h"
#include "gasads/conditions/CDegasTable.h"
#include "gasads/conditions/GasAdsQuantities.h"

class CReportDataItemBase;
class CReportModel;
class CReportTypeData;
class CMMBaseView;
class CNoviceDegasCondEditor;

namespace NDegasCond {
enum EBackfillType : int16_t { BackfillFirst = 0, BackfillSecond = 1 };
CStr BackfillTypeText(long long value);
} // namespace NDegasCond

class CDegasCond : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 725;
    static constexpr uint8_t CurrentVersion = 7;
    static constexpr int NarrowDescriptionBytes = 51;
    // Subset options of the document's instrument family.
    static constexpr int32_t OptionStepTable = 3072, OptionEvacuation = 3073, OptionShowHeating = 3074,
                             Option7600Line = 3076;
    // Editor templates by layout.
    static constexpr int TemplateByLayout[4] = {5051, 5052, 5050, 5053};

    // A child of a sample or method document.
    explicit CDegasCond(CCoordSubset* parent, uint16_t subsetId = SubsetId);
    // The root of a degas-conditions file.
    CDegasCond(Hub* hub, const CFileSpec& file, int mode, uint16_t subsetId = SubsetId);
    ~CDegasCond() override;
    CDegasCond(const CDegasCond&) = delete;
    CDegasCond& operator=(const CDegasCond&) = delete;

    uint16_t GetSubsetId() const override { return m_subsetId; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }
    int WriteToFile(CSubsetFile* file) override;
    CStr GetName() const override { return m_description; }
    void SetName(const CStr& text) override { m_description = text; }
    // Opens the conditions editor in the template of the layout; 0 when the
    // template does not exist.
    uint16_t Edit(void* container) override;
    void* AddReportSection(void* report, void* model, void* previous) override;
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model,
                                     CReportDataItemBase* previous) const;

    // The values of another conditions object; the subset id and the links
    // stay.
    void CopyFrom(const CDegasCond& other);

    // 0: no step table (option 3072 off); 1: step table and evacuation
    // (3072 and 3073); 2: step table, no evacuation options; 3: the same on
    // the 7600 line.
    int GetDegasLayout() const;
    bool Is7600Line() const;
    int GetBackfillTextId() const;

    // Step i (below the step count): its soak temperature, its ramp rate as
    // the degas type selects it, its soak time.
    DSoakTemp GetStepSoakTemp(uint16_t i) const { return m_pStepTable->GetEntry(i).m_soakTemp; }
    TFormattedNumeric<double> GetStepRampRate(uint16_t i) const;
    UISoakTime GetStepSoakTime(uint16_t i) const { return m_pStepTable->GetEntry(i).m_soakTime; }

    CDegasTable& GetStepTable() { return *m_pStepTable; }
    const CDegasTable& GetStepTable() const { return *m_pStepTable; }

    static void RegisterMeta();

    uint16_t m_subsetId;
    CStr m_description;
    int16_t m_degasType = 0;
    CDegasTable* m_pStepTable = nullptr; // owned, always present
    DQDRampRate m_evacRampRate;
    DQDTempTarget m_evacTargetTemp;
    DQDEvacRate m_evacRate;
    DQDUnresEvac m_unrestrictedEvac;
    DVacLevelStd m_vacuumLevel;
    DQDEvacTime m_evacTime;
    DPrepRampRate m_heatRampRate;
    DQDTempTarget m_heatTargetTemp;
    UISoakTime m_soakTime;
    DQDHoldPress m_holdPressure;
    int16_t m_backfill = 0;
    int16_t m_backfillType = NDegasCond::BackfillFirst;

private:
    void Construct();
    void SetOldFixedFields();
    void ReadFixedFields(std::istream& in, uint8_t version);
};

// The subset factory's creator of id 725: the conditions of a file opened
// through the application's file manager.
CCoordSubset* CreateDegasCond(Hub* hub, const CFileSpec& file, int mode);

// The compact degas selector of the sample set-up pages: a picker of degas
// files on the combo control, with its label on the static control (0:
// none). The view owns it.
CNoviceDegasCondEditor* CreateNoviceDegasCondEditor(CDegasCond* cond, CMMBaseView* view, uint32_t comboId,
                                                    uint32_t staticId);
