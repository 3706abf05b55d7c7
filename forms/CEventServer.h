#pragma once
// Event dispatch of the form framework: announcers (fields, views, frames,
// the main window's menu) raise events; subscribers bind a member function
// for one event kind and a range of ids. Handlers are asked newest first and
// the first non-zero answer ends the dispatch.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/window/Frame.h"

namespace plat { class Window; }

class CEventServer;

// The record a handler gets; valid only during the call.
struct zEvent {
    uint32_t id = 0;                 // the raised id, or the entry's first id for id 0
    plat::Window* sender = nullptr;  // the window that raised it
    int second = 0;                  // the sender's second value, or the entry's last id for id 0
    int value = 0;                   // reserved (0)
    CEventServer* server = nullptr;  // the dispatching server
};

// Event kinds.
enum EEventKind {
    EventClick = 1,
    EventSpin = 2,
    EventSelChange = 3,
    EventCommit = 4,
    EventDblClick = 5,
    EventCheckToggled = 7,
    EventMenuInit = 8,
    EventMenuCommand = 9,
    EventWindowMessage = 10,
    EventFrame = 11,
    EventTextChanged = 12,
};

// Ids of kind-11 events.
constexpr uint32_t FrameEventClose = 16;
constexpr uint32_t FrameEventDestroy = 2;

class CEventServer {
public:
    using Handler = std::function<int(zEvent*)>;

    CEventServer() = default;
    virtual ~CEventServer() = default;
    CEventServer(const CEventServer&) = delete;
    CEventServer& operator=(const CEventServer&) = delete;

    // Appends an entry; firstId 0 subscribes to every id of the kind; a
    // lastId above firstId covers the range.
    void Subscribe(int kind, const void* owner, Handler handler, uint32_t firstId, uint32_t lastId = 0);
    template <class T>
    void Subscribe(int kind, T* owner, int (T::*fn)(zEvent*), uint32_t firstId, uint32_t lastId = 0)
    {
        Subscribe(kind, static_cast<const void*>(owner), [owner, fn](zEvent* e) { return (owner->*fn)(e); },
                  firstId, lastId);
    }
    // One subscribe operation per kind.
    template <class T> void SubscribeClick(T* o, int (T::*f)(zEvent*), uint32_t a, uint32_t b = 0) { Subscribe(EventClick, o, f, a, b); }
    template <class T> void SubscribeSpin(T* o, int (T::*f)(zEvent*), uint32_t a, uint32_t b = 0) { Subscribe(EventSpin, o, f, a, b); }
    template <class T> void SubscribeSelChange(T* o, int (T::*f)(zEvent*), uint32_t a, uint32_t b = 0) { Subscribe(EventSelChange, o, f, a, b); }
    template <class T> void SubscribeCommit(T* o, int (T::*f)(zEvent*), uint32_t a, uint32_t b = 0) { Subscribe(EventCommit, o, f, a, b); }
    template <class T> void SubscribeDblClick(T* o, int (T::*f)(zEvent*), uint32_t a, uint32_t b = 0) { Subscribe(EventDblClick, o, f, a, b); }
    template <class T> void SubscribeCheckToggled(T* o, int (T::*f)(zEvent*), uint32_t a, uint32_t b = 0) { Subscribe(EventCheckToggled, o, f, a, b); }
    template <class T> void SubscribeMenuInit(T* o, int (T::*f)(zEvent*)) { Subscribe(EventMenuInit, o, f, 0, 0); }
    template <class T> void SubscribeMenuCommand(T* o, int (T::*f)(zEvent*), uint32_t a, uint32_t b = 0) { Subscribe(EventMenuCommand, o, f, a, b); }
    template <class T> void SubscribeMessage(T* o, int (T::*f)(zEvent*), uint32_t a, uint32_t b = 0) { Subscribe(EventWindowMessage, o, f, a, b); }
    template <class T> void SubscribeFrame(T* o, int (T::*f)(zEvent*), uint32_t a) { Subscribe(EventFrame, o, f, a, 0); }
    template <class T> void SubscribeTextChanged(T* o, int (T::*f)(zEvent*), uint32_t a, uint32_t b = 0) { Subscribe(EventTextChanged, o, f, a, b); }

    // Calls the matching handlers newest first; answers the first non-zero
    // answer, or 0.
    int FireEvent(plat::Window* sender, int kind, uint32_t id, int second = 0, int value = 0);

    // Removes every entry of the owner with that kind (for kind 11 only those
    // with first id == id). The handler names the subscription being undone
    // and takes no part in the comparison.
    void RemoveHandler(const void* owner, const Handler& handler, int kind, uint32_t id);
    template <class T>
    void RemoveHandler(T* owner, int (T::*)(zEvent*), int kind, uint32_t id)
    {
        RemoveHandler(static_cast<const void*>(owner), Handler(), kind, id);
    }

    void EnableNotifications(bool enable) { m_notify = enable; }
    bool NotificationsEnabled() const { return m_notify; }
    size_t SubscriberCount() const { return m_entries.size(); }

private:
    struct Entry {
        uint32_t firstId;
        uint32_t lastId;
        Handler handler;
        int kind;
        const void* owner;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
    bool m_notify = true;
};

// A menu that is also an announcer: the main window's menu bar raises menu
// events (kinds 8 and 9) on it.
class zMenu : public CEventServer {
public:
    zMenu() = default;
    explicit zMenu(plat::MenuRef menu) : m_menu(menu) {}
    plat::MenuRef& Menu() { return m_menu; }
    const plat::MenuRef& Menu() const { return m_menu; }
    void Attach(plat::MenuRef menu) { m_menu = menu; }
    bool IsValid() const { return m_menu.IsValid(); }

private:
    plat::MenuRef m_menu;
};
