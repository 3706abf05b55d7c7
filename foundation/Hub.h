#pragma once
// The notification hub: in-process registration, notification and voting
// among the objects that work on the same file or subset. A participant
// (CBaseMMI) registers under a key with a mode; the others under that key
// can be notified, asked, and vote on new registrations.
// Answers to requests: 0 refuse, 1 accept, 2 no opinion.

#include <cstdint>
#include <list>
#include <memory>
#include <sstream>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

struct HubKey {
    int32_t id = 0;
    CStr text;

    HubKey() = default;
    HubKey(int32_t i, const CStr& t) : id(i), text(t) {}
    bool IsNull() const { return id == 0 && text.IsEmpty(); }
    // Ids equal and texts equal (case-sensitive).
    bool operator==(const HubKey& other) const { return id == other.id && text.Equals(other.text); }
    bool operator!=(const HubKey& other) const { return !(*this == other); }
    static const HubKey& Null();
};

class CBaseMMI;

struct HubRegistration {
    HubKey key;
    int32_t mode = 0;
    CBaseMMI* owner = nullptr;
    // Tells this registration from a later one of the same owner and key
    // (an owner destroyed and another created at its address).
    uint64_t serial = 0;
};

class CBaseRequest {
public:
    enum Code { CodeRegister = 0, CodeData = 1, CodeStatusQuery = 4, CodeStatusChange = 5 };
    enum Carrier { CarrierPlain = 0, CarrierData = 1, CarrierCode = 4 };

    CBaseRequest(int32_t code, int32_t type, int32_t carrier) : m_code(code), m_type(type), m_carrier(carrier) {}
    virtual ~CBaseRequest() = default;

    int32_t m_code;
    int32_t m_type;
    int32_t m_carrier;
};

class CodeRequest : public CBaseRequest {
public:
    CodeRequest(uint16_t capacity, int32_t code);
    void SetCodes(uint16_t value, int n, const int32_t* codes);

    uint16_t m_value = 0;
    uint16_t m_count = 0;
    uint16_t m_capacity;
    std::unique_ptr<int32_t[]> m_codes;
};

// The request that travels with the vote before a subset is read: a holder
// that answers 1 has written its copy of the subset into the stream.
class CDataRequest : public CBaseRequest {
public:
    CDataRequest() : CBaseRequest(CodeData, 1, CarrierData) {}
    // Created on first use; both positions back at the start.
    std::iostream& GetStream();
    bool HasStream() const { return m_stream != nullptr; }

private:
    std::shared_ptr<std::stringstream> m_stream;
};

class Hub {
public:
    Hub() = default;
    Hub(const Hub&) = delete;
    Hub& operator=(const Hub&) = delete;
    // Drops the registrations without telling the owners.
    virtual ~Hub();

    virtual CBaseMMI* Notify(CBaseMMI* sender, const HubKey& key, intptr_t argument);
    virtual int Ask(CBaseMMI* sender, const HubKey& key, CBaseRequest* request);
    virtual int Vote(CBaseMMI* sender, const HubKey& key, CBaseRequest* request);

    // Mode 0 registers nothing; a refused vote returns the null key.
    HubKey Register(CBaseMMI* owner, int32_t id, const CStr& text, int32_t mode);
    void Unregister(CBaseMMI* owner, const HubKey& key);
    void UnregisterAll(CBaseMMI* owner);
    bool SetMode(CBaseMMI* owner, const HubKey& key, int32_t mode);
    int32_t GetMode(CBaseMMI* owner, const HubKey& key) const;
    bool IsRegistered(CBaseMMI* owner, const HubKey& key) const;
    HubKey FindKey(int32_t id, const CStr& text) const;
    void GetKeysOf(CBaseMMI* owner, std::vector<HubKey>& keys) const;

    const std::list<HubRegistration>& Registrations() const { return m_registrations; }

private:
    HubRegistration* Find(CBaseMMI* owner, const HubKey& key);
    const HubRegistration* Find(CBaseMMI* owner, const HubKey& key) const;
    // The other participants of the key that are told or asked, by serial.
    std::vector<uint64_t> Targets(CBaseMMI* sender, const HubKey& key) const;
    // The owner of the registration with this serial while it still exists.
    CBaseMMI* StillRegistered(uint64_t serial) const;

    std::list<HubRegistration> m_registrations;
    uint64_t m_nextSerial = 1;
};

class CBaseMMI {
public:
    explicit CBaseMMI(Hub* hub) : m_hub(hub) {}
    CBaseMMI(const CBaseMMI&) = delete;
    CBaseMMI& operator=(const CBaseMMI&) = delete;
    // Removes every registration of this owner from its hub.
    virtual ~CBaseMMI();
    virtual void OnNotify(const HubKey& /*key*/, intptr_t /*argument*/) {}
    virtual int OnRequest(const HubKey& /*key*/, CBaseRequest* /*request*/) { return 2; }

    HubKey Register(int32_t id, const CStr& text, int32_t mode);
    Hub* GetHub() const { return m_hub; }

protected:
    Hub* m_hub;
};

// A participant that is also a stored data object: the subsets and the
// parts of a subset file.
class CFileMMI : public CBaseMMI, public CDataContainer {
public:
    explicit CFileMMI(Hub* hub) : CBaseMMI(hub) {}
    int OnRequest(const HubKey& /*key*/, CBaseRequest* /*request*/) override { return 2; }
    virtual uint16_t GetSubsetId() const = 0;
};
