#pragma once
// Repeat and recording steps. The repeat start repeats the steps up to its
// end a fixed number of times or until a pressure or vacuum slope has
// fallen to a limit; the record start records a named set of channels at a
// fixed interval until its end; the store-recording step stores one sample
// of a named set.

#include "scripts/CScrAnlRecordData.h"
#include "scripts/CScrAnlStep.h"
#include "scripts/DScr7310WaitPressure.h"

class CScrAnlRepeatStart : public CScrAnlStep {
public:
    CScrAnlRepeatStart() { SetDefaults(); }
    // Every count, mode, gauge and test value back to its default; the
    // slopes stay.
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 37; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }
    uint16_t GetStepKind() const override { return 1; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlRepeatStart>(*this); }
    bool IsRepeatStart() const override { return true; }
    std::unique_ptr<CScrAnlStep> MakeBlockEnd() const override;
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override;
    const CStr& GetKindName() const override;
    const CStr& GetDescription() const override;
    const CStr& GetDetailText() const override { return GetDescription(); }
    const CStr& GetReportText() const override { return GetDescription(); }

    uint16_t m_count = 1;
    uint16_t m_pressureLimitCount = 1;
    uint16_t m_vacuumLimitCount = 1;
    uint16_t m_mode = 0;
    uint16_t m_pressureGauge = 0;
    uint16_t m_vacuumGauge = 0;
    uint16_t m_pressureTestTime = 1;
    uint16_t m_pressureTestCount = 11;
    DScr7310PressSlope m_pressureSlope;
    uint16_t m_vacuumTestTime = 1;
    uint16_t m_vacuumTestCount = 11;
    DScr7310VacSlope m_vacuumSlope;
};

// What the record-start and store-recording steps share: the selection,
// its registry operations and the editor's channel rules.
class CScrAnlRecordingStep : public CScrAnlStep {
public:
    CScrAnlRecordingStep(uint32_t channelCount, const uint16_t* codes, const CStr& defaultName)
        : m_selection(0, channelCount, codes, defaultName)
    {
    }
    void RegisterRecording(CScrRecordingSets& sets) override { m_selection.Register(sets); }
    void UnregisterRecording(CScrRecordingSets& sets) override { m_selection.Unregister(sets); }
    bool IsRecordingConsistent(CScrRecordingSets& sets) const override { return m_selection.IsConsistent(sets); }
    const CStr& GetRecordingName() const override { return m_selection.m_name; }

    CScrAnlRecordData m_selection;

    // The editor's fields of the step's own values besides the selection.
    virtual void AddOwnFields(class CMMFormDialog& dialog) = 0;
    // The step's own values besides the selection, for Cancel.
    virtual void CopyOwnValues(const CScrAnlRecordingStep& from) = 0;
    virtual int GetEditorTemplate() const = 0;

protected:
    // The editor of both kinds (templates 32042 and 32043).
    bool EditRecording(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew);
};

class CScrAnlRecordStart : public CScrAnlRecordingStep {
public:
    CScrAnlRecordStart();
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return m_selection.GetStreamSize() + 9; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 9; }
    uint16_t GetStepKind() const override { return 3; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlRecordStart>(*this); }
    bool IsRecordStart() const override { return true; }
    std::unique_ptr<CScrAnlStep> MakeBlockEnd() const override;
    bool CanInsertAt(uint16_t count, CScrAnlStep* const* steps, uint16_t index) const override;
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override
    {
        return EditRecording(parent, mayChange, sets, isNew);
    }
    const CStr& GetKindName() const override;
    const CStr& GetDescription() const override;
    const CStr& GetDetailText() const override;
    const CStr& GetReportText() const override { return GetDetailText(); }

    double m_interval = 1.0;

    void AddOwnFields(CMMFormDialog& dialog) override;
    void CopyOwnValues(const CScrAnlRecordingStep& from) override;
    int GetEditorTemplate() const override { return 32042; }
};

class CScrAnlStoreRecording : public CScrAnlRecordingStep {
public:
    CScrAnlStoreRecording();
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 7; }
    uint16_t GetStepKind() const override { return 5; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlStoreRecording>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override
    {
        return EditRecording(parent, mayChange, sets, isNew);
    }
    const CStr& GetKindName() const override;
    const CStr& GetDescription() const override;
    const CStr& GetDetailText() const override;
    const CStr& GetReportText() const override { return GetDetailText(); }
    const CStr& GetDataPromptText(uint16_t parameter) const override;

    CStr m_channelNames[3]; // channels 17, 18 and 19

    void AddOwnFields(CMMFormDialog& dialog) override;
    void CopyOwnValues(const CScrAnlRecordingStep& from) override;
    int GetEditorTemplate() const override { return 32043; }
};
