#include "instrument/CCommStartupFE.h"

#include <cstring>
#include <ctime>

#include "instrument/link/LinkFrame.h"
#include "platform/os/Files.h"

using NLinkFrame::GetU32;
using NLinkFrame::PutU32;

namespace {
constexpr int kWaitMs = 1000;
} // namespace

bool ParseDottedAddress(const char* text, uint8_t out[4])
{
    if (!text)
        return false;
    const char* p = text;
    for (int part = 0; part < 4; ++part) {
        unsigned value = 0;
        while (*p >= '0' && *p <= '9') {
            value = (value * 10 + static_cast<unsigned>(*p - '0')) % 256;
            ++p;
        }
        out[part] = static_cast<uint8_t>(value);
        if (part < 3) {
            if (*p != '.')
                return false;
            ++p;
        }
    }
    return true;
}

CCommStartupFE::CCommStartupFE(CCommDataLink* link) : CCommStartupBase(link)
{
    CCommMonitor::Register(link);
    m_time = static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)) & 0xFFFFFFFFu);
    PutU32(m_timeBytes, m_time);
    m_wait.owner = this;
    m_wait.timer.SetHandler(&m_wait);
}

CCommStartupFE::~CCommStartupFE() { m_wait.timer.Stop(); }

void CCommStartupFE::RequestBoot()
{
    m_bootPending = true;
    m_startPending = false;
    SendMessage(MsgBoot, nullptr, 0);
}

void CCommStartupFE::RequestApplicationStart()
{
    m_startPending = true;
    m_bootPending = false;
    SendMessage(MsgStart, nullptr, 0);
}

void CCommStartupFE::RequestStartRecord() { SendMessage(MsgAskRecord, nullptr, 0); }

void CCommStartupFE::SendTime() { SendMessage(MsgTime, m_timeBytes, sizeof m_timeBytes); }

bool CCommStartupFE::SendAddresses(const char* first, const char* second)
{
    uint8_t a[4], b[4];
    if (!ParseDottedAddress(first, a) || !ParseDottedAddress(second, b))
        return false;
    std::memcpy(m_addresses, a, 4);
    std::memcpy(m_addresses + 4, b, 4);
    return SendMessage(MsgAddresses, m_addresses, sizeof m_addresses);
}

void CCommStartupFE::SendFile(const CStr& path, uint8_t kind)
{
    m_file.reset();
    m_fileHeader[0] = kind;
    std::string native = plat::ResolvePathNoCase(path.ToUtf8());
    auto file = std::make_unique<std::ifstream>(native, std::ios::binary);
    if (!*file || plat::IsFolder(native)) {
        PutU32(m_fileHeader + 1, 0);
        OnFileStarted(path, kind, 0);
        OnFileDone(kind, 2);
        return;
    }
    file->seekg(0, std::ios::end);
    std::streamoff size = file->tellg();
    m_fileSize = size > 0 ? static_cast<uint64_t>(size) : 0;
    if (m_fileSize > 0xFFFFFFFFull)
        m_fileSize = 0xFFFFFFFFull;
    m_file = std::move(file);
    PutU32(m_fileHeader + 1, static_cast<uint32_t>(m_fileSize));
    SendMessage(MsgFileHeader, m_fileHeader, sizeof m_fileHeader);
    OnFileStarted(path, kind, static_cast<uint32_t>(m_fileSize));
}

void CCommStartupFE::OnFileRequest()
{
    uint32_t offset = GetU32(m_blockRequest);
    uint32_t length = GetU32(m_blockRequest + 4);
    if (!m_file)
        return; // no transfer under way
    // The unit chooses the part; only bytes the file holds are read and sent.
    uint64_t available = offset < m_fileSize ? m_fileSize - offset : 0;
    if (length > available)
        length = static_cast<uint32_t>(available);
    auto block = std::make_unique<uint8_t[]>(length ? length : 1);
    if (length > 0) {
        m_file->clear();
        m_file->seekg(static_cast<std::streamoff>(offset));
        m_file->read(reinterpret_cast<char*>(block.get()), length);
        std::streamsize got = m_file->gcount();
        if (got < static_cast<std::streamsize>(length))
            std::memset(block.get() + got, 0, length - static_cast<size_t>(got));
    }
    const uint8_t* data = block.get();
    m_blocks.push_back(std::move(block));
    if (!SendMessage(MsgFileBlock, data, length)) {
        // The send queue is full: the block is not kept (the unit asks
        // for the part again).
        ReleaseBlock(data);
        return;
    }
    OnFileProgress(offset, length);
}

void CCommStartupFE::ReleaseBlock(const uint8_t* data)
{
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it)
        if (it->get() == data) {
            m_blocks.erase(it);
            return;
        }
}

void CCommStartupFE::ReleaseSentData(uint8_t id, const uint8_t* data, uint32_t)
{
    if (id == MsgFileBlock)
        ReleaseBlock(data);
}

void CCommStartupFE::ReleaseDroppedData(uint8_t id, const uint8_t* data, uint32_t)
{
    if (id == MsgFileBlock)
        ReleaseBlock(data);
}

void CCommStartupFE::WaitThenRestart()
{
    m_bootPending = false;
    m_startPending = false;
    m_wait.timer.Start(kWaitMs);
}

uint8_t* CCommStartupFE::GetReceiveBuffer(uint8_t id, uint32_t size)
{
    uint8_t* area = nullptr;
    uint32_t capacity = 0;
    switch (id) {
    case MsgUnitRecord: area = m_unitRecord; capacity = sizeof m_unitRecord; break;
    case MsgFileRequest: area = m_blockRequest; capacity = sizeof m_blockRequest; break;
    case MsgFileEnd: area = &m_fileResult; capacity = 1; break;
    case MsgReport: area = m_report; capacity = sizeof m_report; break;
    case MsgStartRecord: area = m_startRecord; capacity = sizeof m_startRecord; break;
    case MsgAnswer15: area = m_answer15; capacity = sizeof m_answer15; break;
    case MsgLongRecord: area = m_longRecord; capacity = sizeof m_longRecord; break;
    case MsgSession: area = m_sessionId; capacity = sizeof m_sessionId; break;
    default: return nullptr;
    }
    // A message announced larger than its area is refused; a shorter one
    // leaves the rest of the area zero.
    if (size > capacity)
        return nullptr;
    std::memset(area, 0, capacity);
    return area;
}

void CCommStartupFE::OnMessage(uint8_t id, uint8_t* data, uint32_t)
{
    switch (id) {
    case MsgBootAccepted:
    case MsgStartAccepted:
        if (GetLink())
            GetLink()->StartReset();
        return;
    default: break;
    }
    if (!data)
        return; // refused or empty: nothing was received into an area
    switch (id) {
    case MsgUnitRecord: OnUnitRecord(m_unitRecord); break;
    case MsgStartRecord: OnStartRecord(m_startRecord); break;
    case MsgLongRecord: OnLongStartRecord(m_longRecord); break;
    case MsgReport: OnUnitReport(m_report); break;
    case MsgAnswer15: OnAnswer15(); break;
    case MsgSession: OnSessionId(GetU32(m_sessionId)); break;
    case MsgFileRequest: OnFileRequest(); break;
    case MsgFileEnd:
        m_file.reset();
        OnFileDone(m_fileHeader[0], m_fileResult);
        break;
    default: break;
    }
}

void CCommStartupFE::OnLinkRestarted()
{
    if (!m_bootPending && !m_startPending) {
        m_restartHandled = true;
        m_wait.timer.Stop();
        OnLinkReady();
        return;
    }
    CCommDataLink* link = GetLink();
    if (link && link->IsBypassed()) {
        m_restartHandled = true;
        m_wait.timer.Stop();
        if (m_bootPending) {
            m_bootPending = m_startPending = false;
            OnBootEntered();
        } else {
            m_bootPending = m_startPending = false;
            OnApplicationStarted();
        }
        return;
    }
    m_restartHandled = false;
    m_wait.timer.Start(kWaitMs);
}

void CCommStartupFE::OnWaitTimer()
{
    if (m_restartHandled)
        return;
    if (m_bootPending) {
        m_bootPending = m_startPending = false;
        m_restartHandled = true;
        OnBootEntered();
    } else if (m_startPending) {
        m_bootPending = m_startPending = false;
        m_restartHandled = true;
        OnApplicationStarted();
    } else if (GetLink() && !GetLink()->IsBypassed()) {
        GetLink()->StartReset();
    }
}
