/*
 * Keeps one process-wide list of objects that can describe themselves, and writes their
 * descriptions out when an event asks for it. Items enter and leave the list through their base
 * constructor and destructor, so the list holds plain pointers and owns none of them. The
 * subscriber has to be set before the list is created, because creation is the moment it is
 * called; the output sink is looked up at each dump and can change at any time.
 */
#include "foundation/CDebugShowState.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

std::unique_ptr<CDebugShowState>& TheList()
{
    static std::unique_ptr<CDebugShowState> list;
    return list;
}
DebugShowStateSubscriber& Subscriber()
{
    static DebugShowStateSubscriber subscriber;
    return subscriber;
}
std::function<void(const std::string&)>& Output()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}

} // namespace

CDebugShowStateItem::CDebugShowStateItem()
{
    // An item built while no list exists is not added later when one is created.
    if (CDebugShowState* list = GetDebugShowState())
        list->Add(this);
}

CDebugShowStateItem::~CDebugShowStateItem()
{
    if (CDebugShowState* list = GetDebugShowState())
        list->Remove(this);
}

CDebugShowState::CDebugShowState() = default;

bool CDebugShowState::Add(CDebugShowStateItem* item)
{
    if (!item || m_count >= MaxItems)
        return false;
    m_items[m_count++] = item;
    return true;
}

void CDebugShowState::Remove(CDebugShowStateItem* item)
{
    auto end = m_items + m_count;
    auto it = std::find(m_items, end, item);
    if (it == end)
        return;
    // Closing the gap keeps the order of the rest: A, B, C without B becomes A, C, null.
    std::copy(it + 1, end, it);
    m_items[--m_count] = nullptr;
}

CDebugShowStateItem* CDebugShowState::GetItem(int index) const
{
    return index >= 0 && index < m_count ? m_items[index] : nullptr;
}

std::string CDebugShowState::BuildDump() const
{
    std::ostringstream out;
    out << "CDebugShowState::OnShowStatus\n";
    for (int i = 0; i < m_count; ++i) {
        CDebugShowStateItem* item = m_items[i];
        // A null name still gets its own, empty line.
        const CStr* name = item->GetStateName();
        out << (name ? name->GetNarrow() : std::string()) << "\n";
        item->DumpState(out);
    }
    return out.str();
}

int CDebugShowState::OnShowStatus()
{
    const std::string text = BuildDump();
    if (Output())
        Output()(text);
    else
        std::cerr << text << std::flush;
    return 1;
}

CDebugShowState* GetDebugShowState() { return TheList().get(); }

void CreateDebugShowState(int eventId)
{
    if (TheList())
        return;
    TheList() = std::make_unique<CDebugShowState>();
    TheList()->m_eventId = eventId;
    // The handler looks the list up when the event arrives instead of holding a pointer, so an
    // event after DestroyDebugShowState answers 0.
    if (Subscriber())
        Subscriber()(eventId, [] { return TheList() ? TheList()->OnShowStatus() : 0; });
}

void DestroyDebugShowState() { TheList().reset(); }

void SetDebugShowStateSubscriber(DebugShowStateSubscriber subscriber) { Subscriber() = std::move(subscriber); }
void SetDebugOutput(std::function<void(const std::string&)> sink) { Output() = std::move(sink); }
