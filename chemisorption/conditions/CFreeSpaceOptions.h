#pragma once
// The free-space settings of the analysis conditions: mode 0 (measured by
// the unit) or 1 (entered), a pair of values for each mode (the second of a
// pair used only with option 4113), and the evacuation time of the
// measured mode (hours).
//
// Record, version 4 (43 bytes): mode i16, values 1 to 4, evacuation time
// (f64). Versions 1 to 3 are read.

#include "adsorptives/CLinkSubsetOptions.h"
#include "chemisorption/editors/ChemiFields.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/Editor.h"
#include "foundation/CDataContainer.h"

class CContainer;
class CMMRadioField;

class CFreeSpaceOptions : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr uint8_t Version = 4;
    enum EMode : int16_t { Measured = 0, Entered = 1 };

    explicit CFreeSpaceOptions(CCoordSubset* owner);
    CFreeSpaceOptions& operator=(const CFreeSpaceOptions& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 43; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }
    void* AddReportSection(void* report, void* model, void* previous) override;

    int16_t GetMode() const { return m_mode; }
    int16_t& Mode() { return m_mode; }
    DManualFreespace GetFirstCurrent() const { return m_mode == Entered ? m_values[2] : m_values[0]; }
    DManualFreespace GetSecondCurrent() const { return m_mode == Entered ? m_values[3] : m_values[1]; }
    void SetFirstCurrent(const DManualFreespace& value) { (m_mode == Entered ? m_values[2] : m_values[0]) = value; }
    void SetSecondCurrent(const DManualFreespace& value) { (m_mode == Entered ? m_values[3] : m_values[1]) = value; }
    // Values 1 to 4.
    DManualFreespace GetValue(int n) const { return m_values[(n - 1) & 3]; }
    DManualFreespace& Value(int n) { return m_values[(n - 1) & 3]; }
    DEvacuationTime GetEvacuationTime() const { return m_evacuationTime; }
    DEvacuationTime& EvacuationTime() { return m_evacuationTime; }

private:
    int16_t m_mode = Measured;
    DManualFreespace m_values[4];
    DEvacuationTime m_evacuationTime;
};

// The free-space page of the conditions editor (template 13020).
class CFreeSpaceEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 13020;
    CFreeSpaceEditor(CContainer* container, CFreeSpaceOptions& options, CCoordSubset* document);
    void UpdateAllFields() override;
    CMMRadioField* GetModeField() const { return m_mode; }
    uint16_t GetLockMask() const { return m_lockMask; }

private:
    int OnModeClicked(zEvent* event);
    void ApplyVisibility();

    CFreeSpaceOptions& m_options;
    uint16_t m_lockMask;
    CMMRadioField* m_mode = nullptr;
    CShowByRadio m_shown;
    std::vector<CMMField*> m_unused;
};
