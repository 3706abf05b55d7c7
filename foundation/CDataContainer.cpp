/*
 * Turns objects into bytes and back, with a fallback to defaults when a read fails. A versioned
 * container writes one version byte ahead of its body and checks it before the body is read.
 * Snapshots reuse that same path: each is the object's own Write output kept in memory, and
 * restoring one is an ordinary Read of it.
 */
#include "foundation/CDataContainer.h"

#include <sstream>

#include "foundation/BinaryIO.h"

bool CBaseDataContainer::Read(std::istream& in)
{
    if (ReadBody(in))
        return true;
    SetDefaults();
    return false;
}

bool CBaseDataContainer::Write(std::ostream& out) const { return WriteBody(out); }

CDataContainer::CDataContainer(const CDataContainer& other)
    : CBaseDataContainer(other), NMeta::IsDataContainer(other), m_version(other.m_version)
{
}

CDataContainer& CDataContainer::operator=(const CDataContainer& other)
{
    if (this != &other) {
        // The snapshots held here belong to the content being replaced, so they go. DropSnapshot
        // is virtual, and an override must still shorten the stack or this loop does not end.
        while (!m_snapshots.empty())
            DropSnapshot();
        m_version = other.m_version;
    }
    return *this;
}

CDataContainer::~CDataContainer() { m_snapshots.clear(); }

std::weak_ptr<const void> CDataContainer::GetLifetime() const
{
    // Only this object owns the token, so the weak pointers expire with it.
    if (!m_lifetime)
        m_lifetime = std::make_shared<const char>('\0');
    return m_lifetime;
}

bool CDataContainer::Read(std::istream& in)
{
    m_version = NBinary::Get<uint8_t>(in);
    // Zero is refused outright. With GetVersion() at 3, a stored 2 passes at once, while a stored
    // 4 passes only if AcceptsVersion(4) agrees.
    if (m_version != 0 && in && (GetVersion() >= m_version || AcceptsVersion(m_version))) {
        if (ReadBody(in))
            return true;
    }
    SetDefaults();
    return false;
}

bool CDataContainer::Write(std::ostream& out) const
{
    m_version = GetVersion();
    out.put(static_cast<char>(m_version));
    return WriteBody(out);
}

void CDataContainer::PushSnapshot()
{
    std::ostringstream mem(std::ios::binary);
    Write(mem);
    std::string all = mem.str();
    auto snap = std::make_unique<Snapshot>();
    snap->size = GetStreamSize();
    // GetStreamSize decides the length: longer output is cut here, shorter output is padded with
    // zero bytes below.
    snap->bytes.assign(all.begin(), all.begin() + std::min<size_t>(all.size(), snap->size));
    snap->bytes.resize(snap->size);
    m_snapshots.push_back(std::move(snap));
}

void CDataContainer::RestoreSnapshot()
{
    if (m_snapshots.empty())
        return;
    // The snapshot stays on the stack after restoring; DropSnapshot is what removes it.
    const Snapshot& s = *m_snapshots.back();
    std::istringstream in(std::string(s.bytes.begin(), s.bytes.end()), std::ios::binary);
    Read(in);
}

void CDataContainer::ClearSnapshots() { m_snapshots.clear(); }

void CDataContainer::DropSnapshot()
{
    if (!m_snapshots.empty())
        m_snapshots.pop_back();
}

std::string BytesThatReadBack(const CBaseDataContainer& record, CBaseDataContainer& into,
                              const std::function<bool()>& same)
{
    std::ostringstream out(std::ios::binary);
    record.Write(out);
    std::string written = out.str();
    std::istringstream in(written, std::ios::binary);
    // good() rejects a reader that ran past the end, the position rejects one that left bytes
    // over, and same() runs last because it needs `into` filled.
    const bool readBack = into.Read(in) && in.good()
                          && in.tellg() == std::streampos(std::streamoff(written.size())) && same();
    return readBack ? written : std::string();
}
