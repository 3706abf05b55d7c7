#pragma once
// One step of an analysis script. A step is a persistent object of its own
// kind (version byte and body); it describes itself, edits itself, appends
// its part of the instrument program and takes part in the block structure
// (repeat, recording and do-if blocks) through the six block predicates.
//
// Text operations answer a reference to a process-wide text object that the
// next text call of the same group overwrites: callers copy the text.

#include <cstdint>
#include <memory>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

namespace plat {
class Window;
}
class CScrScriptBase;
class CScrRecordingSets;
class CScrDataPrompt;
struct SScrDataPromptParams;

// The one process-wide empty text.
const CStr& GetScrEmptyText();

class CScrAnlStep : public CDataContainer {
public:
    CScrAnlStep() = default;
    CScrAnlStep(const CScrAnlStep&) = default;
    CScrAnlStep& operator=(const CScrAnlStep&) = default;

    bool IsEditable() const override { return true; }

    virtual uint16_t GetStepKind() const = 0;
    virtual std::unique_ptr<CScrAnlStep> Clone() const = 0;
    virtual void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) = 0;
    virtual bool CanInsertAt(uint16_t count, CScrAnlStep* const* steps, uint16_t index) const;
    virtual bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew);
    virtual bool EditInList(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew,
                            CScrAnlStep* const* steps, uint16_t position);
    virtual void RegisterRecording(CScrRecordingSets& sets);
    virtual void UnregisterRecording(CScrRecordingSets& sets);
    virtual bool IsRecordingConsistent(CScrRecordingSets& sets) const;
    virtual const CStr& GetRecordingName() const;
    virtual const CStr& GetKindName() const = 0;
    virtual const CStr& GetDescription() const;
    virtual const CStr& GetDetailText() const;
    virtual const CStr& GetReportText() const;
    virtual bool IsRecordStart() const { return false; }
    virtual bool IsRecordStop() const { return false; }
    virtual bool IsRepeatStart() const { return false; }
    virtual bool IsRepeatStop() const { return false; }
    virtual bool IsDoIfStart() const { return false; }
    virtual bool IsDoIfStop() const { return false; }
    virtual std::unique_ptr<CScrAnlStep> MakeBlockEnd() const { return nullptr; }
    virtual uint16_t CountEvents() const { return 0; }
    virtual const CStr& GetEventText(uint16_t event) const;
    virtual const CStr& GetDataPromptText(uint16_t parameter) const;
    virtual std::shared_ptr<CScrDataPrompt> CreateDataPrompt(const SScrDataPromptParams& params);
    virtual bool GetWaitSeconds(double& seconds) const;
    virtual bool GetWaitMinutes(double& minutes) const;

    bool IsBlockStart() const { return IsRecordStart() || IsRepeatStart() || IsDoIfStart(); }
    bool IsBlockEnd() const { return IsRecordStop() || IsRepeatStop() || IsDoIfStop(); }
};

// The shared text objects of the step kinds: one for the wait, repeat,
// recording, store-recording and comment steps, one for the degas, elevator
// and furnace steps.
CStr& ScrWaitGroupText();
CStr& ScrDeviceGroupText();
