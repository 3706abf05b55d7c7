#include "instrument/CInstInit7310.h"

#include <algorithm>

#include "services/CInstLog.h"
#include "services/CProgramSettings.h"
#include "services/RestartRegistration.h"
#include "foundation/CTimeStamp.h"
#include "instrument/CInitStartupType.h"
#include "instrument/UnitWindows.h"
#include "foundation/CIniFile.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "forms/CMMFormDialog.h"
#include "foundation/CLogger.h"
#include "instrument/CCommInstInitDialog.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstInitStartup.h"
#include "instrument/CInstrument.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/demo/CDemoPhysical7310.h"
#include "instrument/link/CCommDataLink.h"
#include "instrument/channels/CManualSrc.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "files/CDirectory.h"
#include "files/ContainerBlock.h"
#include "files/SFileHeader.h"
#include "platform/os/FileHold.h"
#include "platform/os/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>

namespace {

// The item-text ranges every analyzer unit names its item codes with.
const SItemRange kUnitItemRanges[6] = {
    {0, 24, 32160}, {200, 234, 32200}, {100, 105, 30020}, {300, 306, 30008}, {1000, 1019, 32270}, {1100, 1120, 32310},
};

std::vector<CInstInit7310*>& StartedUnits()
{
    static std::vector<CInstInit7310*> units;
    return units;
}

// "%s is in use by another program, which holds its state file %s. The unit
// is not started here."
constexpr int kTextUnitInUse = 32443;

// The state files the started units hold, by unit number: one program at a
// time keeps a unit's state, from its start to its close.
std::map<uint16_t, std::unique_ptr<plat::FileHold>>& HeldStateFiles()
{
    static std::map<uint16_t, std::unique_ptr<plat::FileHold>> held;
    return held;
}

// The failure of the first block of the open container whose header is not
// where its directory entry says (each part of the unit would tell it when
// it reads its own block); 0 when every block is in place.
int DamagedBlock(const CSubsetFile& file)
{
    const CDirectory* directory = file.GetDirectory();
    std::ifstream in(file.GetNativePath(), std::ios::binary);
    if (!directory || !in)
        return 0;
    const uint64_t size = NContainer::StreamSize(in);
    for (const uint16_t id : file.GetSubsetIds()) {
        if (id >= NContainer::kFirstSegmentId)
            continue; // (segments carry no block header)
        const SDirEntry entry = directory->Find(id);
        const int code = NContainer::ReadBlock(in, size, id, entry.offset, entry.length, nullptr);
        if (code != CSubsetFile::ErrNotFound) // (1001: the header is whole, no reader was given)
            return code;
    }
    return 0;
}

// A state file that is there but holds no container the program can read is
// told once (each part of the unit that keeps its state in it would tell
// it again) and kept aside under a name no later damage takes; the unit
// starts without its saved state.
void SetAsideDamagedStateFile(const CFileSpec& file)
{
    const std::string path = file.GetNativePath();
    const auto size = plat::SizeAndLastWriteTimeNs(path);
    if (!size || size->size == 0)
        return;
    int error = 0;
    {
        // The container's own message would be a second one for this file.
        const CQuietFileErrors quiet;
        CSubsetFile probe(CFileManager::GetApp(), file, HubKey(), 3);
        if (probe.IsOpen())
            error = DamagedBlock(probe);
        else
            error = probe.GetLastError() ? probe.GetLastError() : int(CSubsetFile::ErrHeader);
    }
    if (error == 0)
        return;
    std::string kept = path + ".damaged";
    for (int n = 2; plat::FileExists(kept); ++n)
        kept = path + ".damaged-" + std::to_string(n);
    plat::RenameFile(path, kept);
    CUserMessage().FileErrorForSpec(error, file);
}

// Takes the unit's state file for this program, made (empty) when there is
// none yet: false when another program holds it.
bool HoldStateFile(uint16_t unitNumber, const CFileSpec& file)
{
    const std::string path = file.GetNativePath();
    if (path.empty() || !file.FolderExists())
        return true; // nothing is kept for the unit
    auto hold = std::make_unique<plat::FileHold>();
    plat::FileHold::Result result = plat::FileHold::Result::Failed;
    for (int attempt = 0; attempt < 2 && result != plat::FileHold::Result::Held; ++attempt) {
        if (!plat::FileExists(path)) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0)
                ::close(fd);
        }
        result = hold->Take(path);
        if (result == plat::FileHold::Result::HeldByAnother)
            return false;
        // Checked once held: what another program left is not read while
        // it still writes. A damaged file set aside leaves none, and the
        // new one made in its place is taken.
        if (result == plat::FileHold::Result::Held) {
            SetAsideDamagedStateFile(file);
            if (!plat::FileExists(path)) {
                hold->Release();
                result = plat::FileHold::Result::Failed;
            }
        }
    }
    // A file system without locks (or a file that cannot be written) holds
    // nothing: the unit starts as it did without the hold.
    if (result == plat::FileHold::Result::Held)
        HeldStateFiles()[unitNumber] = std::move(hold);
    return true;
}

CInstInit7310::SystemFactory& UnitSystemFactory()
{
    static CInstInit7310::SystemFactory factory;
    return factory;
}

CInstInit7310::UnitAttacher& UnitAttacherHook()
{
    static CInstInit7310::UnitAttacher attacher;
    return attacher;
}

CInstInit7310::HandOverHandler& UnitHandOverHandler()
{
    static CInstInit7310::HandOverHandler handler;
    return handler;
}

CInstInit7310::Asker& UnitStartAsker()
{
    static CInstInit7310::Asker asker;
    return asker;
}

// The connect dialog's texts of the start-up channel.
constexpr uint16_t kStartupStatusText = 2170, kStartupSecondText = 2171, kStartupThirdText = 2172;

} // namespace

// ---- the set of started units ---------------------------------------------

const std::vector<CInstInit7310*>& CInstInit7310::Units() { return StartedUnits(); }

CInstInit7310* CInstInit7310::FindUnit(uint16_t unitNumber)
{
    for (CInstInit7310* unit : StartedUnits())
        if (unit && unit->GetUnitNumber() == unitNumber)
            return unit;
    return nullptr;
}

void CInstInit7310::DropUnit(uint16_t unitNumber)
{
    CInstInit7310* unit = FindUnit(unitNumber);
    if (!unit)
        return;
    CInitStartupType* kind = GetUnitKind(0);
    if (unit->m_system && kind->FindSlot(unit->m_system) >= 0)
        kind->RemoveUnit(unit->m_system, false); // deletes the system and this start-up
    else
        unit->Drop();
}

void CInstInit7310::Drop()
{
    if (!m_system) {
        delete this;
        return;
    }
    CInstrumentSystemBase* system = m_system;
    m_system = nullptr;
    const bool lastPlace = system->GetStartup() == this && SystemCount() == 1;
    delete system; // takes this object with it when it held the last place
    if (!lastPlace)
        delete this;
}

void CInstInit7310::CloseAllUnits()
{
    ::CloseAllUnits();
    while (!StartedUnits().empty())
        StartedUnits().front()->Drop();
}

void CInstInit7310::SetHandOverHandler(HandOverHandler handler) { UnitHandOverHandler() = std::move(handler); }
void CInstInit7310::SetAskerForTesting(Asker asker) { UnitStartAsker() = std::move(asker); }
void CInstInit7310::SetSystemFactory(SystemFactory factory) { UnitSystemFactory() = std::move(factory); }
void CInstInit7310::SetUnitAttacher(UnitAttacher attacher) { UnitAttacherHook() = std::move(attacher); }

namespace {
CInstInit7310::AnalysisControllerMaker& AnalysisControllerMakerHook()
{
    static CInstInit7310::AnalysisControllerMaker maker;
    return maker;
}
} // namespace

void CInstInit7310::SetAnalysisControllerMaker(AnalysisControllerMaker maker)
{
    AnalysisControllerMakerHook() = std::move(maker);
}

const CInstInit7310::AnalysisControllerMaker& CInstInit7310::GetAnalysisControllerMaker()
{
    return AnalysisControllerMakerHook();
}

void CInstInit7310::AttachUnitToSystem(CInstInit7310* startup, CInstrumentSystemBase* system, CInstrument* unit)
{
    if (UnitAttacherHook())
        UnitAttacherHook()(startup, system, unit);
    else
        MakeUnitWindows(system, unit);
}

int ConfiguredAnalyzerUnits()
{
    int count = 0;
    CProgramSettings::Get().GetProgramProfile().GetInt(CStr(u"private"), CStr(u"Units"), count, 0);
    return std::clamp(count, 0, CInstInit7310::kMaxUnits);
}

void StartUnit(uint16_t unitNumber)
{
    if (unitNumber == 0 || unitNumber > ConfiguredAnalyzerUnits()) {
        ReleaseRestartRegistration(); // the start-up activity ends here
        return;
    }
    if (CInstInit7310::FindUnit(unitNumber))
        return;
    // Construction only starts the link; every outcome arrives later
    // through the message loop and the timers. The object belongs to its
    // instrument system from here on.
    new CInstInit7310(unitNumber);
}

// ---- start-up object ----------------------------------------------------------

long CInstInit7310::SerialNumberValue(const CStr& serial)
{
    std::string text = serial.ToUtf8();
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 100000000L)
            break;
    }
    return value;
}

CInstInit7310::CInstInit7310(uint16_t unitNumber) : m_unitNumber(unitNumber)
{
    StartedUnits().push_back(this);
    m_timer.SetHandler(this);
    m_system = UnitSystemFactory() ? UnitSystemFactory()(this) : new CInstrumentSystemBase(this);
    m_config = std::make_shared<CInstConfig7310>(unitNumber, 1);
    m_config->SetItemRanges(6, kUnitItemRanges);
    m_system->SetConfiguration(m_config, 0);
    OpenDialog();
    if (!HoldStateFile(unitNumber, m_config->GetSstFile())) {
        // Another program (a second palisor on this program folder, here or
        // on another computer) runs the unit: it is not started here.
        CUserMessage().Warning(CStr(wformat(CStr(kTextUnitInUse)) % GetUnitName() %
                                    m_config->GetSstFile().GetFullPath()));
        m_mode = ModeFailed;
        m_timer.Start(kNextUnitMs);
        return;
    }

    if (m_config->IsDemoSerial()) {
        m_physical = new CDemoPhysical7310(m_config);
        BuildLinkStack();
        return;
    }
    if (SerialNumberValue(m_config->GetSerial()) <= kLastNonNetworkSerial) {
        ShowMessage(TextSerialNotUsable);
        FailStartup();
        return;
    }
    m_tcp = new CCommPhysicalTCP(this);
    m_physical = m_tcp;
    m_mode = ModeConnecting;
    m_timer.Start(kConnectWarningMs);
    CStr model(u"7310"), serial, address, local;
    m_config->ReadUnitString(CStr(u"Model"), model, CStr(u"7310"), nullptr, 0);
    m_config->ReadUnitString(CStr(u"Serial"), serial, CStr(u""), nullptr, 0);
    m_config->ReadUnitString(CStr(u"TCPAddr"), address, CStr(u""), nullptr, 0);
    m_config->ReadUnitString(CStr(u"PCIP"), local, CStr(u""), nullptr, 0);
    m_tcp->Configure(CStr(u"7310"), serial, address, kTcpPort, local);
    m_tcp->Announce();
}

CInstInit7310::~CInstInit7310()
{
    CloseDialog();
    delete m_init;
    m_init = nullptr;
    // The unit object before the link it talks over.
    if (m_config)
        m_config->SetManualSource(nullptr);
    m_unit.reset();
    m_manual.reset();
    delete m_startup;
    m_startup = nullptr;
    delete m_link;
    m_link = nullptr;
    if (m_tcp)
        m_tcp->DetachNotify();
    delete m_physical;
    m_physical = nullptr;
    m_tcp = nullptr;
    m_timer.Stop();
    HeldStateFiles().erase(m_unitNumber);
    auto& units = StartedUnits();
    units.erase(std::remove(units.begin(), units.end(), this), units.end());
}

void CInstInit7310::BuildLinkStack()
{
    m_link = new CCommDataLink(m_physical);
    m_manual = std::make_shared<CCommManualFE>(m_link);
    m_startup = new CInstInitStartup(m_link, this, m_config, m_system);
    m_startup->SetControlIds(kStartupStatusText, kStartupSecondText, kStartupThirdText);
    m_startup->CheckFirmware(false);
}

void CInstInit7310::OnConnected(CCommPhysicalTCP* endpoint)
{
    (void)endpoint;
    m_mode = ModeIdle;
    m_timer.Stop();
    if (m_tcp)
        m_tcp->DetachNotify();
    SetStatusText(TextConnecting);
    BuildLinkStack();
}

void CInstInit7310::OnFailed(CCommPhysicalTCP* endpoint, int code)
{
    (void)endpoint, (void)code;
    if (IsHandedOver()) {
        if (m_tcp)
            m_tcp->DetachNotify();
        OnUnitLost();
        return;
    }
    if (m_tcp)
        m_tcp->DetachNotify();
    SetStatusText(TextLinkFailed);
    FailStartup();
}

void CInstInit7310::OnTimeOut()
{
    if (m_mode == ModeFailed) {
        if (m_lost && IsHandedOver()) {
            // Every system on this object is told; the last one to go takes
            // this object with it.
            for (CInstrumentSystemBase* system : Systems())
                if (system)
                    system->UnitLost(false, true);
            return;
        }
        uint16_t next = static_cast<uint16_t>(m_unitNumber + 1);
        bool startNext = !m_lost;
        Drop(); // this object is gone from here on
        if (startNext)
            StartUnit(next);
        else
            ReleaseRestartRegistration(); // no unit starts after a lost one: the start-up activity ends
        return;
    }
    if (m_mode == ModeConnecting)
        SetStatusText(TextNoConnection);
}

void CInstInit7310::ShowMessage(int textId)
{
    CUserMessage m;
    m.Warning(CStr(wformat(CStr(textId)) % GetUnitName()));
}

void CInstInit7310::SetStatusText(int textId)
{
    if (!textId)
        return;
    m_statusTexts.push_back(textId);
    if (CCommInstInitDialog* dialog = GetDialog())
        dialog->SetFieldText(CCommInstInitDialog::FieldStatus, CStr(textId));
}

void CInstInit7310::ShowVersions(const CStr& boot, const CStr& application)
{
    if (CCommInstInitDialog* dialog = GetDialog()) {
        dialog->SetFieldText(CCommInstInitDialog::FieldBootVersion, boot);
        dialog->SetFieldText(CCommInstInitDialog::FieldApplicationVersion, application);
    }
}

void CInstInit7310::OpenDialog()
{
    CloseDialog();
    plat::Window* parent = CLogger::MainWindow();
    m_dialogOwner = CModelessOwner::Create(new CCommInstInitDialog(this, parent), parent);
    SetStatusText(TextConnecting);
}

void CInstInit7310::CloseDialog()
{
    if (CCommInstInitDialog* dialog = GetDialog())
        dialog->ForgetOwner();
    m_dialogOwner.reset();
}

CCommInstInitDialog* CInstInit7310::GetDialog() const
{
    if (!m_dialogOwner)
        return nullptr;
    auto* dialog = static_cast<CCommInstInitDialog*>(m_dialogOwner->GetDialog());
    return dialog && dialog->IsCreated() ? dialog : nullptr;
}

plat::Window* CInstInit7310::GetDialogWindow() { return GetDialog(); }

CStr CInstInit7310::GetUnitName() { return m_config ? m_config->GetDisplayName() : CStr(); }

void CInstInit7310::StartupFinished(bool succeeded)
{
    if (m_init)
        return;
    if (!succeeded) {
        FailStartup();
        return;
    }
    m_init = new CInstInitInit7310(m_manual, this, m_system, m_config);
    m_manual->RequestStatus(m_init);
}

int CInstInit7310::FirmwareQuestionText(const char* unitVersion, const char* imageVersion)
{
    if (unitVersion && std::string(unitVersion).rfind("7310P", 0) == 0)
        return TextProFirmwareQuestion;
    return CCommInstInitBase::FirmwareQuestionText(unitVersion, imageVersion);
}

void CInstInit7310::OnUnitLost()
{
    // Reported by the watchdog or the link: once the caller has returned,
    // the unit's systems report it lost (warning 1989) and it is removed
    // with its menu. No other unit starts after it.
    if (m_lost)
        return;
    m_lost = true;
    m_mode = ModeFailed;
    m_timer.Start(kNextUnitMs);
}

bool CInstInit7310::AskYesNo(const CStr& text, plat::Window* owner)
{
    if (UnitStartAsker())
        return UnitStartAsker()(text);
    return CCommInstInitBase::AskYesNo(text, owner);
}

void CInstInit7310::FailStartup()
{
    ShowMessage(TextStartFailed);
    m_mode = ModeFailed;
    m_timer.Start(kNextUnitMs);
}

CInstrument* CInstInit7310::MakeUnit(std::shared_ptr<CCommManualFE> manual, const SStatusReply* reply)
{
    m_unit = std::make_unique<CInstrument>(this, std::move(manual), reply, m_config);
    return m_unit.get();
}

void CInstInit7310::CompleteStartup(bool ok)
{
    if (!ok) {
        FailStartup();
        return;
    }
    CInitStartupType* kind = GetUnitKind(0);
    kind->AddUnit(m_unitNumber - 1, m_system, kind->GetMenuBase() ? kind->GetMenuBase() : UnitMenuBase);
    m_handedOver = 1;
    CloseDialog();
    if (UnitHandOverHandler())
        UnitHandOverHandler()(this);
    const CStr started(wformat(CStr(TextUnitStarted)) % GetUnitName());
    if (const auto& log = m_system->GetInstLog())
        log->WriteEntry(CTimeStamp(), started);
    CUserMessage m;
    m.Log(started);
    StartUnit(static_cast<uint16_t>(m_unitNumber + 1));
}

// ---- initialiser --------------------------------------------------------------

const CInstInitInit7310::SOptionByte CInstInitInit7310::kOptionBytes[6] = {
    {&SManualStatus::has10Torr, 0}, {&SManualStatus::has1Torr, 1},    {&SManualStatus::has100mTorr, 2},
    {&SManualStatus::optionFlag1, 4}, {&SManualStatus::optionFlag2, 5}, {&SManualStatus::hasPo, 6},
};

CInstInitInit7310::CInstInitInit7310(std::shared_ptr<CCommManualFE> manual, CInstInit7310* owner,
                                     CInstrumentSystemBase* system, std::shared_ptr<CInstConfig7310> config)
    : m_owner(owner), m_system(system), m_config(std::move(config)), m_manual(std::move(manual))
{
    m_bridge.init = this;
}

CInstInitInit7310::~CInstInitInit7310()
{
    if (IsSubscribed())
        Unsubscribe();
}

void CInstInitInit7310::OnStatusReply(const SStatusReply* reply)
{
    if (!reply || m_owner->GetUnit())
        return;
    CInstrument* unit = m_owner->MakeUnit(m_manual, reply);
    for (const SOptionByte& option : kOptionBytes)
        m_config->SetOptionFlag(option.optionFlag, reply->manual.*option.field ? 1 : 0);
    m_config->SetManualSource(unit->GetManualSource());
    CInstInit7310::AttachUnitToSystem(m_owner, m_system, unit);
    if (CScrCommTransport* script = unit->GetScriptTransport()) {
        Rebind(script);
        Subscribe();
        script->SendInit();
    }
}

void CInstInitInit7310::OnStatusEnd()
{
    Unsubscribe();
    // Calibration data: a demo unit always counts as complete.
    AskStatus();
    if (CInstrument* unit = m_owner->GetUnit())
        unit->StartWatchdog();
}

void CInstInitInit7310::AskStatus()
{
    if (CInstrument* unit = m_owner->GetUnit())
        if (CDevice7310* device = unit->GetDevice())
            device->RequestStatus(&m_bridge);
}

void CInstInitInit7310::OnDeviceStatusReply(const uint8_t* reply)
{
    const uint8_t runState = reply ? reply[0] : 0;
    CInstrument* unit = m_owner->GetUnit();
    CDevice7310* device = unit ? unit->GetDevice() : nullptr;
    switch (m_state) {
    case StateFirstStatus: {
        // The unit's analysis controllers.
        CInstInit7310::RecoveryStep recover;
        if (const auto& make = CInstInit7310::GetAnalysisControllerMaker())
            recover = make(m_system, unit);
        const bool busy = m_config->IsBusy() != 0;
        bool ok = true;
        if (runState == RunRunning && !busy) {
            CStr question(wformat(CStr(CInstInit7310::TextAskEndAnalysis)) % m_config->GetDisplayName());
            if (m_owner->AskYesNo(question, nullptr)) {
                m_owner->SetStatusText(CInstInit7310::TextEndingAnalysis);
                if (device)
                    device->CancelAnalysis();
                m_config->SetBusy();
                m_state = StateEndingAnalysis;
            } else {
                m_state = StateDone;
                ok = false;
            }
        } else if (runState == RunEnded && !busy) {
            m_state = StateEndingAnalysis;
        } else {
            // An analysis wizard left in a state while the unit went idle
            // finishes its sample.
            if (busy && runState != RunRunning && runState != RunEnded && recover)
                recover();
            m_state = StateDone;
        }
        if (m_state != StateDone && m_owner->GetUnit())
            AskStatus();
        m_owner->CompleteStartup(ok);
        return;
    }
    case StateEndingAnalysis:
        if (runState == RunEnded || runState == RunIdle) {
            if (device)
                device->AcknowledgeEnd();
            m_state = StateAwaitingUnit;
        }
        break;
    case StateAwaitingUnit:
        if (m_config->IsBusy())
            m_config->ClearBusy();
        m_state = StateDone;
        break;
    default:
        return;
    }
    if (m_state != StateDone && m_owner->GetUnit())
        AskStatus();
}
