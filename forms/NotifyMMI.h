#pragma once
// The small adapter through which a window object takes part in the hub: it
// carries a back pointer to its owner and forwards the hub's two callbacks
// to the owner's handlers (OnDataNotify and OnDataRequest).

#include "foundation/Hub.h"

template <class T>
class NotifyMMI : public CBaseMMI {
public:
    NotifyMMI(Hub* hub, T* owner) : CBaseMMI(hub), m_owner(owner) {}
    ~NotifyMMI() override
    {
        if (m_hub)
            m_hub->UnregisterAll(this);
    }
    void OnNotify(const HubKey& key, intptr_t argument) override
    {
        if (m_owner)
            m_owner->OnDataNotify(key, argument);
    }
    int OnRequest(const HubKey& key, CBaseRequest* request) override
    {
        return m_owner ? m_owner->OnDataRequest(key, request) : 2;
    }
    T* GetOwner() const { return m_owner; }
    void SetHub(Hub* hub) { m_hub = hub; }

private:
    T* m_owner;
};
