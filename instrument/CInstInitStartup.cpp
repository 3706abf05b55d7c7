#include "instrument/CInstInitStartup.h"

#include <cstring>
#include <fstream>

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/link/LinkFrame.h"
#include "platform/os/Files.h"

using NLinkFrame::GetU16;
using NLinkFrame::GetU32;

namespace {
enum {
    kTextTransfer1 = 2350, kTextCannotOpen = 2351, kTextStillDiffers = 2355, kTextFault1 = 2356,
    kTextFault2 = 2357, kTextFault3 = 2358, kTextWarning1 = 2359, kTextWarning2 = 2360, kTextUnitFailed = 2362,
    kTextSerialMismatch = 2364, kTextUpdating = 2372, kTextStartingApp = 2373, kTextSendingImage = 2374,
    kTextAskingRecord = 2375, kTextMatches = 2376, kTextReport1 = 2020, kTextReport2 = 2021,
};
constexpr size_t kCrcPiece = 2048;

// A fixed-size text field of a record (up to its first zero byte).
CStr FieldText(const uint8_t* p, size_t size)
{
    size_t n = 0;
    while (n < size && p[n])
        ++n;
    return CStr::FromUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
}
} // namespace

CInstInitStartup::CInstInitStartup(CCommDataLink* link, CCommInstInitBase* owner,
                                   std::shared_ptr<CInstConfigBase> config, void* instrumentSystem)
    : CCommStartupFE(link), CInstConfigData(config), m_owner(owner), m_config(std::move(config)),
      m_system(instrumentSystem)
{
    CInstConfigData::Register();
    m_questionTimer.SetHandler(this);
}

CInstInitStartup::~CInstInitStartup() { m_questionTimer.Stop(); }

void CInstInitStartup::SetControlIds(uint16_t addressField, uint16_t addressButton, uint16_t boardIdButton)
{
    m_addressField = addressField;
    m_addressButton = addressButton;
    m_boardIdButton = boardIdButton;
}

void CInstInitStartup::Fail(int textId)
{
    if (textId)
        m_owner->ShowMessage(textId);
    m_finished = true;
    m_owner->StartupFinished(false);
}

void CInstInitStartup::CheckFirmware(bool startApplication)
{
    m_firmwareSent = false;
    m_firmwareFile = m_config ? m_config->GetFile(CInstConfigBase::FileFirmware) : CFileSpec();
    std::memset(m_firmwareVersion, 0, sizeof m_firmwareVersion);

    std::string path = plat::ResolvePathNoCase(m_firmwareFile.GetNativePath());
    std::ifstream file(path, std::ios::binary);
    if (!file || plat::IsFolder(path)) {
        Fail(kTextCannotOpen);
        return;
    }
    m_firmwareCrc = 0;
    uint8_t piece[kCrcPiece];
    uint64_t size = 0;
    for (;;) {
        file.read(reinterpret_cast<char*>(piece), kCrcPiece);
        std::streamsize got = file.gcount();
        if (got <= 0)
            break;
        m_firmwareCrc = UpdateCrc16(piece, static_cast<size_t>(got), m_firmwareCrc);
        size += static_cast<uint64_t>(got);
    }
    // The version record: the u32 at offset 8 points at the 32-byte version
    // text, counted from the image's load address.
    file.clear();
    uint8_t pointer[4] = {};
    if (size >= 12) {
        file.seekg(8);
        file.read(reinterpret_cast<char*>(pointer), 4);
        uint32_t at = GetU32(pointer);
        if (at >= kVersionBase && at - kVersionBase < size) {
            uint64_t offset = at - kVersionBase;
            file.seekg(static_cast<std::streamoff>(offset));
            file.read(m_firmwareVersion, sizeof m_firmwareVersion);
        }
    }
    m_firmwareVersion[sizeof m_firmwareVersion - 1] = 0;
    file.close();

    if (startApplication) {
        m_owner->SetStatusText(kTextStartingApp);
        RequestApplicationStart();
    } else {
        WaitThenRestart();
    }
}

void CInstInitStartup::OnLinkReady()
{
    m_owner->SetStatusText(kTextAskingRecord);
    RequestStartRecord();
}

void CInstInitStartup::OnApplicationStarted()
{
    m_owner->SetStatusText(kTextAskingRecord);
    RequestStartRecord();
}

void CInstInitStartup::StoreVersions(const uint8_t* boot, const uint8_t* application)
{
    CStr b = FieldText(boot, 32), a = FieldText(application, 32);
    if (m_config) {
        m_config->SetBootVersion(b);
        m_config->SetApplicationVersion(a);
    }
    m_owner->ShowVersions(b, a);
}

bool CInstInitStartup::TextEqualsTrimmed(const CStr& a, const CStr& b)
{
    CStr x(a), y(b);
    x.Trim();
    y.Trim();
    return x.Left(4).Equals(y.Left(4));
}

bool CInstInitStartup::CheckSerial(const uint8_t* firstLine)
{
    if (!m_config || m_config->IsDemoSerial())
        return true;
    if (TextEqualsTrimmed(FieldText(firstLine + 28, 4), m_config->GetSerial()))
        return true;
    Fail(kTextSerialMismatch);
    return false;
}

void CInstInitStartup::OnLongStartRecord(const uint8_t* record)
{
    std::memcpy(m_startRecord, record, kStartRecordSize);
    std::memcpy(m_unitRecord + kUnitTextOffset, record + kStartRecordSize, kTextLines * kTextLineSize);
    if (!CheckSerial(m_unitRecord + kUnitTextOffset))
        return;
    OnStartRecord(m_startRecord);
}

void CInstInitStartup::ActOnMatch(uint32_t state)
{
    m_owner->SetStatusText(kTextMatches);
    switch (state) {
    case 0: RequestStartRecord(); break;
    case 1: SendMessage(MsgReady, nullptr, 0); break;
    case 2: Fail(kTextUnitFailed); break;
    default: break;
    }
}

void CInstInitStartup::ActOnMismatch()
{
    if (m_firmwareSent) {
        Fail(kTextStillDiffers);
        return;
    }
    m_questionTimer.Start(kQuestionDelayMs);
}

void CInstInitStartup::OnStartRecord(const uint8_t* record)
{
    std::memcpy(m_unitAddresses, record + 76, 8);
    StoreVersions(record + 12, record + 44);
    if (GetU32(record + 4) == 0) {
        OnBootEntered();
        return;
    }
    if ((GetU32(record + 8) & 0xFFFF) == m_firmwareCrc)
        ActOnMatch(GetU32(record));
    else
        ActOnMismatch();
}

void CInstInitStartup::OnUnitRecord(const uint8_t* record)
{
    std::memcpy(m_unitAddresses, record + 81, 8);
    StoreVersions(record + 17, record + 49);
    if (!CheckSerial(record + kUnitTextOffset))
        return;
    uint8_t flags = record[3];
    bool fault = false;
    if (flags & 0x02) {
        m_owner->ShowMessage(kTextFault1);
        fault = true;
    }
    if ((flags & 0x04) && GetU32(record + 5) <= 0x400000) {
        m_owner->ShowMessage(kTextFault2);
        fault = true;
    }
    if (flags & 0x08) {
        m_owner->ShowMessage(kTextFault3);
        fault = true;
    }
    if (flags & 0x10)
        m_owner->ShowMessage(kTextWarning1);
    if (flags & 0x20)
        m_owner->ShowMessage(kTextWarning2);
    if (fault) {
        Fail(0);
        return;
    }
    if (record[1] == 0) {
        OnBootEntered();
        return;
    }
    if (std::strncmp(reinterpret_cast<const char*>(record + 49), m_firmwareVersion, 32) == 0)
        ActOnMatch(record[0]);
    else
        ActOnMismatch();
}

void CInstInitStartup::OnTimeOut()
{
    char unitVersion[33] = {};
    std::memcpy(unitVersion, m_unitRecord + 49, 32);
    int textId = m_owner->FirmwareQuestionText(unitVersion, m_firmwareVersion);
    CStr text(wformat(CStr(textId)) % m_owner->GetUnitName());
    plat::Window* owner = m_owner->GetDialogWindow();
    if (m_owner->AskYesNo(text, owner)) {
        m_owner->SetStatusText(kTextUpdating);
        RequestBoot();
    } else {
        Fail(0);
    }
}

void CInstInitStartup::OnBootEntered()
{
    m_owner->SetStatusText(kTextSendingImage);
    SendFile(m_firmwareFile.GetFullPath(), 1);
}

void CInstInitStartup::OnFileDone(uint8_t, uint8_t result)
{
    if (result == 0) {
        m_owner->SetStatusText(kTextStartingApp);
        m_firmwareSent = true;
        RequestApplicationStart();
        return;
    }
    Fail(result >= 1 && result <= 4 ? kTextTransfer1 + result - 1 : kTextTransfer1 + 4);
}

void CInstInitStartup::OnUnitReport(const uint8_t* r)
{
    if (r[0] + r[3] + r[4] + r[9] + r[14] != 0) {
        CUserMessage().Log(CStr(wformat(CStr(kTextReport1)) % r[0] % GetU16(r + 1) % r[3] % r[4] % GetU32(r + 5)));
        CUserMessage().Log(CStr(wformat(CStr(kTextReport2)) % r[9] % GetU32(r + 10) % r[14] % GetU32(r + 15)));
        SendMessage(MsgReportLogged, nullptr, 0);
    }
    SendTime();
}

void CInstInitStartup::OnAnswer15() { SendTime(); }

void CInstInitStartup::OnSessionId(uint32_t id)
{
    if (m_config)
        m_config->UpdateUnitStartId(id);
    m_finished = true;
    m_owner->StartupFinished(true);
}

bool CInstInitStartup::IsLinkLost(int consecutiveTimeouts)
{
    bool lost = m_owner->CheckLostUnit(static_cast<uint32_t>(consecutiveTimeouts));
    if (lost)
        m_owner->ReleaseConnectDialog();
    return lost;
}
