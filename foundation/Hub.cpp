#include "foundation/Hub.h"

#include <algorithm>

const HubKey& HubKey::Null()
{
    static const HubKey null;
    return null;
}

CodeRequest::CodeRequest(uint16_t capacity, int32_t code)
    : CBaseRequest(code, 1, CarrierCode), m_capacity(capacity), m_codes(new int32_t[capacity]())
{
}

void CodeRequest::SetCodes(uint16_t value, int n, const int32_t* codes)
{
    m_value = value;
    int take = std::clamp(n, 0, int(m_capacity));
    if (!codes)
        take = 0;
    std::copy(codes, codes + take, m_codes.get());
    m_count = uint16_t(take);
}

std::iostream& CDataRequest::GetStream()
{
    if (!m_stream)
        m_stream = std::make_shared<std::stringstream>(std::ios::in | std::ios::out | std::ios::binary);
    m_stream->clear();
    m_stream->seekg(0);
    m_stream->seekp(0);
    return *m_stream;
}

Hub::~Hub() { m_registrations.clear(); }

HubRegistration* Hub::Find(CBaseMMI* owner, const HubKey& key)
{
    for (auto& r : m_registrations)
        if (r.owner == owner && r.key == key)
            return &r;
    return nullptr;
}

const HubRegistration* Hub::Find(CBaseMMI* owner, const HubKey& key) const
{
    for (const auto& r : m_registrations)
        if (r.owner == owner && r.key == key)
            return &r;
    return nullptr;
}

HubKey Hub::Register(CBaseMMI* owner, int32_t id, const CStr& text, int32_t mode)
{
    if (mode == 0)
        return HubKey();
    HubKey key(id, text);
    CBaseRequest request(CBaseRequest::CodeRegister, mode, CBaseRequest::CarrierPlain);
    if (Vote(owner, key, &request) == 0)
        return HubKey();
    if (HubRegistration* r = Find(owner, key))
        r->mode = mode;
    else
        m_registrations.push_back({key, mode, owner, m_nextSerial++});
    return key;
}

void Hub::Unregister(CBaseMMI* owner, const HubKey& key)
{
    for (auto it = m_registrations.begin(); it != m_registrations.end(); ++it)
        if (it->owner == owner && it->key == key) {
            m_registrations.erase(it);
            return;
        }
}

void Hub::UnregisterAll(CBaseMMI* owner)
{
    m_registrations.remove_if([owner](const HubRegistration& r) { return r.owner == owner; });
}

bool Hub::SetMode(CBaseMMI* owner, const HubKey& key, int32_t mode)
{
    HubRegistration* r = Find(owner, key);
    if (!r)
        return false;
    r->mode = mode;
    return true;
}

int32_t Hub::GetMode(CBaseMMI* owner, const HubKey& key) const
{
    const HubRegistration* r = Find(owner, key);
    return r ? r->mode : 0;
}

bool Hub::IsRegistered(CBaseMMI* owner, const HubKey& key) const { return Find(owner, key) != nullptr; }

HubKey Hub::FindKey(int32_t id, const CStr& text) const
{
    HubKey key(id, text);
    for (const auto& r : m_registrations)
        if (r.key == key)
            return key;
    return HubKey();
}

void Hub::GetKeysOf(CBaseMMI* owner, std::vector<HubKey>& keys) const
{
    for (const auto& r : m_registrations)
        if (r.owner == owner)
            keys.push_back(r.key);
}

std::vector<uint64_t> Hub::Targets(CBaseMMI* sender, const HubKey& key) const
{
    std::vector<uint64_t> targets;
    for (const auto& r : m_registrations)
        if (r.owner != sender && r.mode != 2 && r.key == key)
            targets.push_back(r.serial);
    return targets;
}

CBaseMMI* Hub::StillRegistered(uint64_t serial) const
{
    for (const auto& r : m_registrations)
        if (r.serial == serial)
            return r.owner;
    return nullptr;
}

CBaseMMI* Hub::Notify(CBaseMMI* sender, const HubKey& key, intptr_t argument)
{
    if (!IsRegistered(sender, key))
        return nullptr;
    // Collected first, since a participant may register or leave while
    // notified; each is called only while its registration still exists, so
    // one destroyed by an earlier callback is never called.
    for (uint64_t serial : Targets(sender, key))
        if (CBaseMMI* t = StillRegistered(serial))
            t->OnNotify(key, argument);
    return sender;
}

int Hub::Ask(CBaseMMI* sender, const HubKey& key, CBaseRequest* request)
{
    if (!IsRegistered(sender, key))
        return 0;
    return Vote(sender, key, request);
}

int Hub::Vote(CBaseMMI* sender, const HubKey& key, CBaseRequest* request)
{
    int result = 2;
    for (uint64_t serial : Targets(sender, key)) {
        CBaseMMI* v = StillRegistered(serial);
        if (!v)
            continue;
        int answer = v->OnRequest(key, request);
        if (answer == 0)
            return 0;
        if (answer == 1)
            result = 1;
    }
    return result;
}

CBaseMMI::~CBaseMMI()
{
    if (m_hub)
        m_hub->UnregisterAll(this);
}

HubKey CBaseMMI::Register(int32_t id, const CStr& text, int32_t mode)
{
    if (!m_hub)
        return HubKey();
    return m_hub->Register(this, id, text, mode);
}
