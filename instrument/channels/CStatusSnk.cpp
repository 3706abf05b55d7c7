#include "instrument/channels/CStatusSnk.h"

#include "instrument/channels/CStatusSrc.h"

CStatusSnk::~CStatusSnk() { Unsubscribe(); }

void CStatusSnk::Subscribe(CStatusSrc* source)
{
    Unsubscribe();
    m_source = source;
    Subscribe();
}

void CStatusSnk::Subscribe()
{
    if (!m_source || m_subscribed)
        return;
    m_subscribed = 1;
    m_source->Add(this);
    m_source->SendAll(this);
}

void CStatusSnk::Unsubscribe()
{
    if (m_subscribed && m_source)
        m_source->Remove(this);
    m_subscribed = 0;
}
