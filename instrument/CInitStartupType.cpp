#include "instrument/CInitStartupType.h"
#include "instrument/InstScriptFamilies.h"

#include <map>
#include <mutex>

#include "services/CInstLog.h"
#include "services/IMainFrame.h"
#include "services/CProgramSettings.h"
#include "services/RestartRegistration.h"
#include "foundation/CIniFile.h"
#include "foundation/CTimeStamp.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstrumentManager.h"
#include "instrument/CInstrumentSystemBase.h"
#include "platform/mdibar/MdiBar.h"

namespace unit_kinds {

std::map<const CInstConfigBase*, int>& ConfigurationKinds()
{
    static std::map<const CInstConfigBase*, int> kinds;
    return kinds;
}

CloseQuestion& CloseQuestionOverride()
{
    static CloseQuestion question;
    return question;
}

bool AskCloseQuestion(const CStr& text)
{
    if (CloseQuestionOverride())
        return CloseQuestionOverride()(text);
    return CUserMessage().AskYesNo(text, IMainFrame::Get()) == 0;
}

IMainFrame* UnitMainFrame() { return IMainFrame::Get(); }

// Writes a text formatted with the unit's display name into its log.
void LogUnitText(CInstrumentSystemBase* system, int textId)
{
    const CStr text(wformat(CStr(textId)) % system->GetUnitDisplayName());
    if (const auto& log = system->GetInstLog())
        log->WriteEntry(CTimeStamp(), text);
    CUserMessage().Log(text);
}

} // namespace unit_kinds

// ---- the kind objects ---------------------------------------------------------

CInitStartupType::CInitStartupType() { m_slots.fill(nullptr); }

CInitStartupType::~CInitStartupType() = default;

void CInitStartupType::StartUnits(StepFunction step, PreparationStep preparation, uint16_t maximum)
{
    m_maximum = maximum;
    int count = 0;
    CProgramSettings::Get().GetProgramProfile().GetInt(CStr(u"private"), GetCountKey(), count, 0);
    m_count = static_cast<uint16_t>(std::clamp(count, 0, static_cast<int>(maximum)));
    if (preparation)
        preparation();
    if (m_count > 0) {
        AcquireRestartRegistration();
        if (step)
            step(1);
    }
}

void CInitStartupType::SetDeferredStart(DeferredStart function, int32_t menuBase)
{
    m_deferredStart = function;
    m_menuBase = menuBase;
}

void CInitStartupType::RunDeferredStart(int kind)
{
    if (m_deferredStart)
        m_deferredStart(kind);
}

CInstrumentSystemBase* CInitStartupType::GetUnit(int index) const
{
    return index >= 0 && index < Slots ? m_slots[static_cast<size_t>(index)] : nullptr;
}

int CInitStartupType::OccupiedSlots() const
{
    int n = 0;
    for (auto* s : m_slots)
        n += s ? 1 : 0;
    return n;
}

int CInitStartupType::FindSlot(const CInstrumentSystemBase* system) const
{
    for (int i = 0; i < std::min<int>(m_maximum, Slots); ++i)
        if (system && m_slots[static_cast<size_t>(i)] == system)
            return i;
    return -1;
}

int CInitStartupType::MenuPosition(int index) const
{
    int position = 1;
    for (int i = 0; i < index && i < Slots; ++i)
        position += m_slots[static_cast<size_t>(i)] ? 1 : 0;
    if (IMainFrame* main = unit_kinds::UnitMainFrame())
        if (plat::mdibar::IsActiveChildMaximized(*main))
            ++position;
    return position;
}

void CInitStartupType::CloseUnits()
{
    for (auto& slot : m_slots) {
        if (!slot)
            continue;
        CInstrumentSystemBase* system = slot;
        unit_kinds::LogUnitText(system, TextUnitClosed);
        slot = nullptr;
        delete system;
    }
}

void CInitStartupAnalyzer::AddUnit(int index, CInstrumentSystemBase* system, int menuBase)
{
    if (index < 0 || index >= std::min<int>(m_maximum, Slots) || !system)
        return;
    m_slots[static_cast<size_t>(index)] = system;
    system->AddToMenu(static_cast<uint16_t>(index + 1), MenuPosition(index), menuBase + index);
    if (IMainFrame* main = unit_kinds::UnitMainFrame())
        plat::mdibar::RedrawMenuBar(*main);
}

void CInitStartupAnalyzer::RemoveUnit(CInstrumentSystemBase* system, bool closeWhenNoneLeft)
{
    const int index = FindSlot(system);
    if (index >= 0) {
        CInitStartupType* kind = FindUnitKind(system->GetConfiguration().get());
        if (kind && kind->FindSlot(system) == index)
            system->RemoveFromMenu(kind->MenuPosition(index));
        m_slots[static_cast<size_t>(index)] = nullptr;
    }
    delete system;
    if (closeWhenNoneLeft && OccupiedSlots() == 0)
        if (IMainFrame* main = unit_kinds::UnitMainFrame())
            main->CloseWithMessage(TextAllUnitsLost);
}

CStr CInitStartupAnalyzer::FormatSectionName(int number) const { return CStr(wformat(u"Unit %d") % number); }

void CInitStartupPrepUnit::AddUnit(int index, CInstrumentSystemBase* system, int menuBase)
{
    if (index < 0 || index >= Slots || !system)
        return;
    m_slots[static_cast<size_t>(index)] = system;
    system->AddToMenu(static_cast<uint16_t>(index + 1), index, menuBase + index);
}

void CInitStartupPrepUnit::RemoveUnit(CInstrumentSystemBase* system, bool)
{
    for (int i = 0; i < Slots; ++i)
        if (system && m_slots[static_cast<size_t>(i)] == system) {
            int empty = 0;
            for (int j = 0; j <= i; ++j)
                empty += m_slots[static_cast<size_t>(j)] ? 0 : 1;
            system->RemoveFromMenu(i - empty);
            m_slots[static_cast<size_t>(i)] = nullptr;
        }
    delete system;
}

CStr CInitStartupPrepUnit::FormatSectionName(int number) const { return CStr(wformat(u"QuellonPrep %d") % number); }

// ---- the kind table and the program's calls -----------------------------------

CInitStartupType* GetUnitKind(int index)
{
    static std::once_flag once;
    static std::shared_ptr<CInitStartupType> kinds[2];
    std::call_once(once, [] {
        kinds[0] = std::make_shared<CInitStartupAnalyzer>();
        kinds[1] = std::make_shared<CInitStartupPrepUnit>();
    });
    return index == 0 || index == 1 ? kinds[index].get() : nullptr;
}

CInitStartupType* FindUnitKind(const CInstConfigBase* configuration)
{
    auto& kinds = unit_kinds::ConfigurationKinds();
    auto it = kinds.find(configuration);
    return GetUnitKind(it == kinds.end() ? 0 : it->second);
}

void RegisterUnitKind(const CInstConfigBase* configuration, int kind)
{
    if (configuration)
        unit_kinds::ConfigurationKinds()[configuration] = kind;
}

void ForgetUnitKind(const CInstConfigBase* configuration) { unit_kinds::ConfigurationKinds().erase(configuration); }

void PostDeferredStart(CInitStartupType::DeferredStart function, int kind, int32_t menuBase)
{
    CInitStartupType* unitKind = GetUnitKind(kind);
    if (!unitKind)
        return;
    unitKind->SetDeferredStart(function, menuBase);
    // The shell's start routine of the kind runs the deferred start.
    ScheduleInstrumentStartOf([](int index, int) {
        if (CInitStartupType* k = GetUnitKind(index))
            k->RunDeferredStart(index);
    }, kind, menuBase);
}

void StartAnalyzerUnits(int kind)
{
    // The script families are set up before any unit is made.
    OnInstrumentManagerStart();
    if (CInitStartupType* unitKind = GetUnitKind(kind))
        unitKind->StartUnits(&StartUnit, nullptr, CInstInit7310::kMaxUnits);
}

// The question of what runs: a test of its own name when tests alone run.
static int CloseQuestionText()
{
    if (RestartHolders(RestartHolder::Other) > 0)
        return TextUnitsBusyClose;
    if (RestartHolders(RestartHolder::UserTest) > 0)
        return TextUserTestBusyClose;
    if (RestartHolders(RestartHolder::ServiceTest) > 0)
        return TextServiceTestBusyClose;
    if (RestartHolders(RestartHolder::ScheduledDiagnostic) > 0)
        return TextDiagnosticBusyClose;
    return TextUnitsBusyClose;
}

bool CanCloseUnits(int textId)
{
    for (int k = 0; k < 2; ++k) {
        CInitStartupType* kind = GetUnitKind(k);
        if (kind->OccupiedSlots() == 0 || !IsRestartRegistered())
            continue;
        return unit_kinds::AskCloseQuestion(CStr(textId ? textId : CloseQuestionText()));
    }
    return true;
}

void CloseAllUnits()
{
    for (int k = 0; k < 2; ++k)
        GetUnitKind(k)->CloseUnits();
    ReleaseRestartCounter();
}

void SetCloseQuestionForTesting(CloseQuestion question) { unit_kinds::CloseQuestionOverride() = std::move(question); }
