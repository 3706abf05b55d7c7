/*
 * Keeps subscriptions in order of arrival and dispatches an event by walking a copy of that list
 * backwards. Entries are shared, so one that a handler unsubscribes, even its own, stays alive
 * until the dispatch ends. The removed mark carries the news from RemoveHandler to a dispatch
 * already running.
 */
#include "forms/CEventServer.h"

#include <algorithm>

void CEventServer::Subscribe(int kind, const void* owner, Handler handler, uint32_t firstId, uint32_t lastId)
{
    auto e = std::make_shared<Entry>();
    e->firstId = firstId;
    e->lastId = lastId;
    e->handler = std::move(handler);
    e->kind = kind;
    e->owner = owner;
    m_entries.push_back(std::move(e));
}

int CEventServer::FireEvent(plat::Window* sender, int kind, uint32_t id, int second, int value)
{
    if (m_entries.empty() || !m_notify)
        return 0;
    // The entries that exist now; those added by a handler are not called by
    // this dispatch, and those removed by a handler are skipped.
    const std::vector<std::shared_ptr<Entry>> snapshot = m_entries;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const Entry& e = **it;
        if (e.removed || e.kind != kind)
            continue;
        // An entry for 10 to 20 takes ids 10 to 20; with last id 0 it takes just 10. A raised id 0
        // reaches every entry of the kind.
        const bool match = e.firstId == 0 || e.firstId == id || id == 0 || (e.firstId < id && id <= e.lastId);
        if (!match || !e.handler)
            continue;
        zEvent ev;
        if (id != 0) {
            ev.id = id;
            ev.second = second;
        } else {
            ev.id = e.firstId;
            ev.second = static_cast<int>(e.lastId);
        }
        ev.sender = sender;
        ev.value = value;
        ev.server = this;
        if (int answer = e.handler(&ev))
            return answer;
    }
    return 0;
}

void CEventServer::RemoveHandler(const void* owner, const Handler&, int kind, uint32_t id)
{
    auto gone = [&](const std::shared_ptr<Entry>& e) {
        if (e->kind != kind || e->owner != owner)
            return false;
        if (kind == EventFrame && e->firstId != id)
            return false;
        // Must be marked before the erase, because a running dispatch still holds the entry in its
        // copy.
        e->removed = true;
        return true;
    };
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), gone), m_entries.end());
}
