#pragma once
// The comment step: a line of text in a script. It writes nothing into the
// program but takes one event number, whose text is its own.

#include "scripts/CScrAnlStep.h"

class CScrAnlCommentStep : public CScrAnlStep {
public:
    CScrAnlCommentStep() { SetDefaults(); }

    void SetDefaults() override { m_text = CStr(32574); }
    uint32_t GetStreamSize() const override { return uint32_t(m_text.GetStreamSize()) + 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    uint16_t GetStepKind() const override { return 12; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CScrAnlCommentStep>(*this); }
    void EmitProgram(CScrScriptBase&, uint16_t, CScrRecordingSets&) override {}
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override;
    const CStr& GetKindName() const override;
    const CStr& GetDescription() const override;
    const CStr& GetDetailText() const override { return GetDescription(); }
    const CStr& GetReportText() const override { return GetDescription(); }
    uint16_t CountEvents() const override { return 1; }
    const CStr& GetEventText(uint16_t) const override { return m_text; }

    CStr m_text;
};
