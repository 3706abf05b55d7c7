#pragma once
// The state display: long-lived objects (transports of the instrument link
// and the like) derive from CDebugShowStateItem and can write their state
// to the diagnostic output on request. Items are listed, up to 100, in one
// list that exists from CreateDebugShowState to DestroyDebugShowState.

#include <functional>
#include <ostream>
#include <string>

#include "foundation/CStr.h"

class CDebugShowStateItem {
public:
    CDebugShowStateItem();
    virtual ~CDebugShowStateItem();
    CDebugShowStateItem(const CDebugShowStateItem&) = delete;
    CDebugShowStateItem& operator=(const CDebugShowStateItem&) = delete;

    virtual const CStr* GetStateName() const = 0;
    virtual void DumpState(std::ostream& out) = 0;
};

class CDebugShowState {
public:
    static constexpr int MaxItems = 100;

    CDebugShowState();

    bool Add(CDebugShowStateItem* item);     // false when full
    void Remove(CDebugShowStateItem* item);  // not listed: nothing changes
    int GetCount() const { return m_count; }
    CDebugShowStateItem* GetItem(int index) const;
    int GetEventId() const { return m_eventId; }

    // The event handler: writes the header line and every item's name and
    // state to the diagnostic output in one piece. Answers 1 (handled).
    int OnShowStatus();
    // The text OnShowStatus writes.
    std::string BuildDump() const;

private:
    friend void CreateDebugShowState(int eventId);
    short m_count = 0;
    CDebugShowStateItem* m_items[MaxItems] = {};
    int m_eventId = 0;
};

// The list, or null outside its lifetime.
CDebugShowState* GetDebugShowState();
// Makes the list once; the main window's event server calls
// CDebugShowState::OnShowStatus for the event id (see
// SetDebugShowStateSubscriber).
void CreateDebugShowState(int eventId);
void DestroyDebugShowState();

// How the list hooks itself to the event of the main window: called once by
// CreateDebugShowState with the event id and the handler to call.
using DebugShowStateSubscriber = std::function<void(int eventId, std::function<int()> handler)>;
void SetDebugShowStateSubscriber(DebugShowStateSubscriber subscriber);
// The diagnostic output (standard error unless set).
void SetDebugOutput(std::function<void(const std::string&)> sink);
