#pragma once
// Block steps: the three block ends (repeat, recording, do-if) and the do-if
// start, whose condition is a show-if pattern over the family's condition
// inputs. A start step makes its own end; the list editor inserts and
// deletes both together.

#include "scripts/CScrAnlStep.h"
#include "scripts/CScrShowIfData.h"

// An end step: no data beyond its version byte; its kind comes from the
// start that made it (or from the kind stored before it in a step list).
class CScrAnlBlockStop : public CScrAnlStep {
public:
    explicit CScrAnlBlockStop(uint16_t kind) : m_kind(kind) {}
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream& out) const override { return bool(out); }
    bool IsEditable() const override { return false; }
    uint16_t GetStepKind() const override { return m_kind; }
    bool CanInsertAt(uint16_t, CScrAnlStep* const*, uint16_t) const override { return false; }
    const CStr& GetDescription() const override { return GetKindName(); }
    const CStr& GetDetailText() const override { return GetKindName(); }
    const CStr& GetReportText() const override { return GetKindName(); }

private:
    uint16_t m_kind;
};

class CScrAnlRepeatStop : public CScrAnlBlockStop {
public:
    using CScrAnlBlockStop::CScrAnlBlockStop;
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlRepeatStop>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    const CStr& GetKindName() const override;
    bool IsRepeatStop() const override { return true; }
};

class CScrAnlRecordStop : public CScrAnlBlockStop {
public:
    using CScrAnlBlockStop::CScrAnlBlockStop;
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlRecordStop>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    const CStr& GetKindName() const override;
    bool IsRecordStop() const override { return true; }
};

class CScrAnlDoIfStop : public CScrAnlBlockStop {
public:
    using CScrAnlBlockStop::CScrAnlBlockStop;
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlDoIfStop>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    const CStr& GetKindName() const override;
    bool IsDoIfStop() const override { return true; }
};

std::unique_ptr<CScrAnlStep> MakeRepeatStop(uint16_t kind);
std::unique_ptr<CScrAnlStep> MakeRecordStop(uint16_t kind);
std::unique_ptr<CScrAnlStep> MakeDoIfStop(uint16_t kind);

// The do-if start: the block up to its end runs only when the condition
// holds on the unit. The family subclass supplies Clone and EmitProgram.
class CScrAnlDoIfStart : public CScrAnlStep, public CScrShowIfBase {
public:
    struct SDialog {
        uint32_t textBase;    // the name of input i is text (textBase + i)
        uint32_t dialogId;    // the editor's template
        uint32_t checkId;     // the check box of the "always" flag
        uint32_t firstRadio;  // input i: radios firstRadio + 4i to + 4i + 2
    };
    CScrAnlDoIfStart(uint32_t family, uint16_t kind, uint16_t endKind, const SDialog& dialog);
    CScrAnlDoIfStart(const CScrAnlDoIfStart&) = default;

    void SetDefaults() override { m_showIf.SetDefaults(); }
    uint32_t GetStreamSize() const override { return m_showIf.GetStreamSize() + 1; }
    bool ReadBody(std::istream& in) override { return m_showIf.Read(in); }
    bool WriteBody(std::ostream& out) const override { return m_showIf.Write(out); }

    uint16_t GetStepKind() const override { return m_kind; }
    bool CanInsertAt(uint16_t count, CScrAnlStep* const* steps, uint16_t index) const override;
    std::unique_ptr<CScrAnlStep> MakeBlockEnd() const override { return MakeDoIfStop(m_endKind); }
    bool IsDoIfStart() const override { return true; }
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override;
    const CStr& GetKindName() const override;
    const CStr& GetDescription() const override;
    const CStr& GetDetailText() const override;
    const CStr& GetReportText() const override { return GetDetailText(); }

    const SDialog& GetDialog() const { return m_dialog; }

protected:
    uint16_t m_kind;
    uint16_t m_endKind;
    SDialog m_dialog;
};

// The do-if start of the 7310 family (kind 14, end kind 15, version 4).
class CScrAnlDoIfStart7310 : public CScrAnlDoIfStart {
public:
    CScrAnlDoIfStart7310();
    uint8_t GetVersion() const override { return 4; }
    bool ReadBody(std::istream& in) override;
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlDoIfStart7310>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
};
