#include "scripts/CScrFamily.h"

#include <array>

#include "foundation/Format.h"
#include "foundation/ShownNumber.h"
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrAnlDegasSetServoStep.h"
#include "scripts/CScrAnlDegasSetTempStep.h"
#include "scripts/CScrAnlMoveElevatorStep.h"
#include "scripts/CScrAnlSetChemiRampStep.h"
#include "scripts/CScrAnlSetChemiTempStep.h"
#include "scripts/CScrAnlStep.h"
#include "scripts/CScrAnlWaitStep.h"
#include "scripts/CScrAnlDoIfStart.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "scripts/CScrShowIfData.h"
#include "scripts/NScrSetValves.h"

namespace {
constexpr uint16_t kKinds7310 = 17;

struct SHooks {
    std::array<ScrPrototypeMaker, kKinds7310> makers;
    std::function<void(uint32_t)> registerKinds;
    std::function<void(uint32_t, const std::vector<uint16_t>&)> showIfHistory;
};

SHooks& FamilyHooks()
{
    static SHooks hooks;
    return hooks;
}

const uint16_t kUnitsA[2] = {1140, 1189};
const double kFactorsA[2] = {1.0, 1000.0};
const uint16_t kUnitsB[2] = {1189, 1140};
const double kFactorsB[2] = {1.0, 0.001};

const CScrChannelDesc kChannels7310[20] = {
    {32520, 1140, 8, 2, 0},  {32521, 1140, 8, 4, 0},  {32522, 1140, 8, 6, 0},  {32523, 1140, 10, 5, 0},
    {32524, 1189, 10, 4, 0}, {32525, 1126, 5, 2, 0},  {32526, 1189, 4, 0, 0},  {32527, 1140, 4, 0, 0},
    {32528, 1140, 8, 2, 0},  {32529, 1189, 4, 0, 0},  {32530, 1126, 3, 0, 0},  {32531, 1126, 3, 0, 0},
    {32532, 1126, 6, 1, 0},  {32533, 1126, 6, 1, 0},  {32534, 1126, 6, 1, 0},  {32535, 1140, 8, 2, 0},
    {32536, 1100, 2, 0, 0},  {32538, 1140, 10, 4, 0}, {32539, 1189, 5, 2, 1},  {32542, 1126, 6, 2, 0},
};

constexpr SScrUnitChoice A{2, kUnitsA, kFactorsA};
constexpr SScrUnitChoice B{2, kUnitsB, kFactorsB};
constexpr SScrUnitChoice One{1, nullptr, nullptr};
constexpr SScrUnitChoice None{0, nullptr, nullptr};

const SScrUnitChoice kUnitChoices7310[20] = {A, A, A, A, A, One, B, A, A, B, One, One, One, One, One, A, None, A, B, One};

CScrFamily& Family(uint32_t index)
{
    static CScrFamily families[2] = {CScrFamily(0), CScrFamily(1)};
    return families[index == 1 ? 1 : 0];
}
} // namespace

CScrFamily::~CScrFamily() = default;

const CScrAnlStep* CScrFamily::GetPrototype(uint16_t kind) const
{
    return kind < m_kindCount && kind < m_prototypes.size() ? m_prototypes[kind].get() : nullptr;
}

const CScrChannelDesc* CScrFamily::GetChannel(uint16_t channel) const
{
    return channel < m_channelCount && m_channels ? &m_channels[channel] : nullptr;
}

const SScrUnitChoice* CScrFamily::GetUnitChoice(uint16_t channel) const
{
    return channel < m_channelCount && m_unitChoices ? &m_unitChoices[channel] : nullptr;
}

CScrFamily& GetScriptFamily(uint32_t index) { return Family(index); }

CStr GetScriptSampleFilter(uint32_t family) { return CStr(family == 1 ? u"*.SVT-093" : u"*.SVT"); }
CStr GetScriptConditionsFilter(uint32_t family) { return CStr(family == 1 ? u"*.SAC-093" : u"*.SAC"); }
CStr GetScriptReportOptionsFilter(uint32_t family) { return CStr(family == 1 ? u"*.SRO-093" : u"*.SRO"); }
uint32_t GetScriptSampleFileKind(uint32_t family) { return family == 1 ? 1620 : 1050; }

void SetFamilySteps(CScrFamily& family, const CStr& name, uint16_t revision, uint16_t kindCount,
                    std::vector<std::unique_ptr<CScrAnlStep>> prototypes)
{
    if (FamilyHooks().registerKinds)
        FamilyHooks().registerKinds(family.m_index);
    family.m_name = name;
    family.m_revision = revision;
    prototypes.resize(kindCount);
    family.m_prototypes = std::move(prototypes);
    family.m_kindCount = kindCount;
}

void SetFamilyChannels(CScrFamily& family, uint16_t count, const CScrChannelDesc* channels,
                       const SScrUnitChoice* unitChoices)
{
    family.m_channelCount = count;
    family.m_channels = channels;
    family.m_unitChoices = unitChoices;
}

void AddConditionInput(CScrFamily& family, uint16_t input, uint32_t textId) { family.m_inputs.emplace(input, textId); }

CStr GetConditionInputName(uint32_t family, uint32_t i)
{
    const auto& inputs = GetScriptFamily(family).GetConditionInputs();
    if (i >= inputs.size())
        return CStr();
    auto it = inputs.begin();
    std::advance(it, i);
    return CStr(int(it->second));
}

const CScrAnlStep* FindDoIfPrototype(uint32_t family)
{
    const CScrFamily& f = GetScriptFamily(family);
    for (uint16_t k = 0; k < f.GetKindCount(); ++k)
        if (const CScrAnlStep* p = f.GetPrototype(k); p && p->IsDoIfStart())
            return p;
    return nullptr;
}

CStr FormatChannelValue(uint16_t channel, uint32_t family, double value)
{
    const CScrChannelDesc* c = GetScriptFamily(family).GetChannel(channel);
    if (!c)
        return CStr();
    return ShownNumber(value, c->exponent ? 'e' : 'f', c->decimals, c->width);
}

void FillStepPrototypes7310(std::vector<std::unique_ptr<CScrAnlStep>>& prototypes)
{
    if (prototypes.size() < kKinds7310)
        prototypes.resize(kKinds7310);
    prototypes[0] = std::make_unique<CScrAnlWaitStep>();
    prototypes[12] = std::make_unique<CScrAnlCommentStep>();
    prototypes[1] = std::make_unique<CScrAnlRepeatStart>();
    prototypes[2] = MakeRepeatStop(2);
    prototypes[3] = std::make_unique<CScrAnlRecordStart>();
    prototypes[4] = MakeRecordStop(4);
    prototypes[5] = std::make_unique<CScrAnlStoreRecording>();
    prototypes[14] = std::make_unique<CScrAnlDoIfStart7310>();
    prototypes[15] = MakeDoIfStop(15);
    // A maker set for a slot takes its place.
    for (uint16_t kind : {1, 2, 3, 4, 5, 14, 15})
        if (FamilyHooks().makers[kind])
            prototypes[kind] = FamilyHooks().makers[kind]();
}

void Register7310Family()
{
    CScrFamily& family = Family(0);
    if (family.GetKindCount() != 0)
        return;
    SetShowIfHistory(0, {0, 4});
    if (FamilyHooks().showIfHistory)
        FamilyHooks().showIfHistory(0, {0, 4});
    std::vector<std::unique_ptr<CScrAnlStep>> prototypes(kKinds7310);
    prototypes[6] = std::make_unique<CScrAnlDegasSetServoStep>();
    prototypes[7] = std::make_unique<CScrAnlDegasSetTempStep>();
    auto elevator = std::make_unique<CScrAnlMoveElevatorStep>();
    elevator->SetPosition(2);
    prototypes[10] = std::move(elevator);
    prototypes[11] = std::make_unique<CScrAnlSetChemiRampStep>();
    prototypes[16] = std::make_unique<CScrAnlSetChemiTempStep>();
    prototypes[8] = NScrSetValves::MakeSetValvesStep(std::make_shared<CScrDegSetValvesConfig>());
    prototypes[9] = NScrSetValves::MakeSetValvesStep(std::make_shared<CScrAnlSetValvesConfig>());
    prototypes[13] = NScrSelectValve::MakeSelectValveStep(std::make_shared<CScrAnlSelectValveConfig>());
    // A maker set for a slot takes its place.
    for (uint16_t kind : {8, 9, 13})
        if (FamilyHooks().makers[kind])
            prototypes[kind] = FamilyHooks().makers[kind]();
    FillStepPrototypes7310(prototypes);
    SetFamilySteps(family, CStr(u"7310"), 1, kKinds7310, std::move(prototypes));
    SetFamilyChannels(family, 20, kChannels7310, kUnitChoices7310);
}

void ReleaseScriptFamilies()
{
    for (uint32_t i : {0u, 1u}) {
        CScrFamily& f = Family(i);
        f.m_prototypes.clear();
        f.m_kindCount = 0;
    }
}

void SetStepPrototypeMaker7310(uint16_t kind, ScrPrototypeMaker maker)
{
    if (kind < kKinds7310)
        FamilyHooks().makers[kind] = std::move(maker);
}

void SetRegisterScriptSampleKindsHook(std::function<void(uint32_t)> hook) { FamilyHooks().registerKinds = std::move(hook); }
bool HasRegisterScriptSampleKindsHook() { return bool(FamilyHooks().registerKinds); }
bool HasShowIfHistoryHook() { return bool(FamilyHooks().showIfHistory); }

void SetShowIfHistoryHook(std::function<void(uint32_t, const std::vector<uint16_t>&)> hook)
{
    FamilyHooks().showIfHistory = std::move(hook);
}
