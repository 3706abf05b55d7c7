#pragma once
// Script families: one process-wide descriptor per family (0 the 7310
// family, 1 the degas-accessory family) with its name, step-set revision,
// step prototypes (indexed by kind code), recordable channels and the
// condition inputs a do-if block can test.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/CStr.h"

#include "scripts/CScrAnlStep.h"

struct CScrChannelDesc {
    uint16_t nameId = 0;
    uint16_t unitId = 0;
    uint16_t width = 0;
    uint16_t decimals = 0;
    uint32_t exponent = 0; // non-zero: shown in exponent form
};

// The display units a channel offers: count 0, 1 or 2; the unit ids and
// factors are given only when the count is 2.
struct SScrUnitChoice {
    uint32_t count = 0;
    const uint16_t* unitIds = nullptr;
    const double* factors = nullptr;
};

class CScrFamily {
public:
    explicit CScrFamily(uint32_t index) : m_index(index) {}
    CScrFamily(const CScrFamily&) = delete;
    CScrFamily& operator=(const CScrFamily&) = delete;
    ~CScrFamily();

    uint32_t GetIndex() const { return m_index; }
    const CStr& GetName() const { return m_name; }
    uint16_t GetRevision() const { return m_revision; }
    uint16_t GetKindCount() const { return m_kindCount; }
    // The prototype of a kind; none for an unknown kind or an empty slot.
    const CScrAnlStep* GetPrototype(uint16_t kind) const;
    uint16_t GetChannelCount() const { return m_channelCount; }
    const CScrChannelDesc* GetChannel(uint16_t channel) const;
    const SScrUnitChoice* GetUnitChoice(uint16_t channel) const;
    const std::map<uint16_t, uint32_t>& GetConditionInputs() const { return m_inputs; }

private:
    friend void SetFamilySteps(CScrFamily&, const CStr&, uint16_t, uint16_t, std::vector<std::unique_ptr<CScrAnlStep>>);
    friend void SetFamilyChannels(CScrFamily&, uint16_t, const CScrChannelDesc*, const SScrUnitChoice*);
    friend void AddConditionInput(CScrFamily&, uint16_t, uint32_t);
    friend void ReleaseScriptFamilies();

    uint32_t m_index;
    uint16_t m_channelCount = 0;
    const CScrChannelDesc* m_channels = nullptr;
    const SScrUnitChoice* m_unitChoices = nullptr;
    std::map<uint16_t, uint32_t> m_inputs;
    CStr m_name;
    uint16_t m_revision = 0;
    uint16_t m_kindCount = 0;
    std::vector<std::unique_ptr<CScrAnlStep>> m_prototypes;
};

// Family 1 for index 1, else family 0.
CScrFamily& GetScriptFamily(uint32_t index);
CStr GetScriptSampleFilter(uint32_t family);
CStr GetScriptConditionsFilter(uint32_t family);
CStr GetScriptReportOptionsFilter(uint32_t family);
uint32_t GetScriptSampleFileKind(uint32_t family);

// Registers the family's sample document kinds, then stores its steps.
void SetFamilySteps(CScrFamily& family, const CStr& name, uint16_t revision, uint16_t kindCount,
                    std::vector<std::unique_ptr<CScrAnlStep>> prototypes);
void SetFamilyChannels(CScrFamily& family, uint16_t count, const CScrChannelDesc* channels,
                       const SScrUnitChoice* unitChoices);
// An index that is already there keeps its first text.
void AddConditionInput(CScrFamily& family, uint16_t input, uint32_t textId);
// The text of the i-th condition input in index order; empty out of range.
CStr GetConditionInputName(uint32_t family, uint32_t i);
const CScrAnlStep* FindDoIfPrototype(uint32_t family);
// A channel's value in its display format (width, decimals, exponent form)
// with the shown decimal sign; empty for a channel outside the table.
CStr FormatChannelValue(uint16_t channel, uint32_t family, double value);

// Sets up family 0 (once per run; later calls do nothing while its
// prototypes are held).
void Register7310Family();
// Makes the prototypes of kinds 0 to 5, 12, 14 and 15 into the array.
void FillStepPrototypes7310(std::vector<std::unique_ptr<CScrAnlStep>>& prototypes);
// Deletes the prototypes of both families; their kind counts become 0.
void ReleaseScriptFamilies();

// Hooks for the kinds and services that other parts of the scripts
// subsystem add: a maker per prototype slot of family 0 (a slot without a
// maker stays empty, and a stored step of that kind is refused like an
// unknown kind), the registration of a family's sample document kinds and
// the show-if condition-count history.
using ScrPrototypeMaker = std::function<std::unique_ptr<CScrAnlStep>()>;
void SetStepPrototypeMaker7310(uint16_t kind, ScrPrototypeMaker maker);
void SetRegisterScriptSampleKindsHook(std::function<void(uint32_t family)> hook);
void SetShowIfHistoryHook(std::function<void(uint32_t family, const std::vector<uint16_t>& history)> hook);
bool HasRegisterScriptSampleKindsHook();
bool HasShowIfHistoryHook();
