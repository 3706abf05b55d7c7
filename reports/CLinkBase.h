#pragma once
// The link between report objects and the windows that show them. The
// observed side (CLinkBase<T>, T being the report or the item class that
// derives from it) keeps its views in order and tells them what changed with
// small hints; while updates are held it gathers the hints (each at most
// once, in order of arrival; hint 0 "everything" swallows the others) and
// delivers them when the hold ends. The view side (CLinkView<T>) is attached
// to at most one object at a time; views are never owned by what they show.

#include <algorithm>
#include <cstdint>
#include <vector>

template <class T>
class CLinkView;

template <class T>
class CLinkBase {
public:
    CLinkBase() = default;
    CLinkBase(const CLinkBase&) = delete;
    CLinkBase& operator=(const CLinkBase&) = delete;

    // Views learn of the end through their cleared object.
    virtual ~CLinkBase()
    {
        for (CLinkView<T>* view : m_views)
            view->m_object = nullptr;
        m_views.clear();
        m_pending.clear();
    }

    // Appends the view (no duplicate check: AttachTo detaches first).
    virtual void AddView(CLinkView<T>* view)
    {
        if (!view)
            return;
        m_views.push_back(view);
        view->m_object = static_cast<T*>(this);
    }
    // Removes one view, or every view for nullptr; an unknown view is ignored.
    virtual void RemoveView(CLinkView<T>* view)
    {
        if (!view) {
            std::vector<CLinkView<T>*> views;
            views.swap(m_views);
            for (CLinkView<T>* v : views)
                v->m_object = nullptr;
            return;
        }
        auto it = std::find(m_views.begin(), m_views.end(), view);
        if (it == m_views.end())
            return;
        view->m_object = nullptr;
        m_views.erase(it);
    }
    virtual CLinkView<T>* GetView(int index) const
    {
        return index >= 0 && size_t(index) < m_views.size() ? m_views[size_t(index)] : nullptr;
    }
    virtual int GetViewCount() const { return int(m_views.size()); }
    virtual void NotifyView(CLinkView<T>* view, unsigned long hint) { view->OnLinkNotify(hint); }

    void NotifyViews(unsigned long hint)
    {
        if (m_hold == 0 && !m_views.empty()) {
            Deliver(hint);
            auto it = std::find(m_pending.begin(), m_pending.end(), hint);
            if (it != m_pending.end())
                m_pending.erase(it);
            return;
        }
        if (m_views.empty())
            return;
        if (hint == 0)
            m_pending.clear();
        if (std::find(m_pending.begin(), m_pending.end(), 0ul) != m_pending.end())
            return;
        if (std::find(m_pending.begin(), m_pending.end(), hint) == m_pending.end())
            m_pending.push_back(hint);
    }

    void BeginUpdate() { ++m_hold; }
    void EndUpdate()
    {
        if (m_hold > 0)
            --m_hold;
        if (m_hold != 0)
            return;
        std::vector<unsigned long> pending;
        pending.swap(m_pending);
        if (!m_views.empty())
            for (unsigned long hint : pending)
                Deliver(hint);
    }

    int32_t GetHoldCount() const { return m_hold; }
    const std::vector<unsigned long>& GetPendingHints() const { return m_pending; }

private:
    // Every view in order; a view that a notified view removed is skipped.
    void Deliver(unsigned long hint)
    {
        std::vector<CLinkView<T>*> views = m_views;
        for (CLinkView<T>* view : views)
            if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
                NotifyView(view, hint);
    }

    std::vector<CLinkView<T>*> m_views;
    std::vector<unsigned long> m_pending;
    int32_t m_hold = 0;
};

template <class T>
class CLinkView {
public:
    CLinkView() = default;
    CLinkView(const CLinkView&) = delete;
    CLinkView& operator=(const CLinkView&) = delete;
    virtual ~CLinkView() { Detach(); }

    virtual void AttachTo(T* object)
    {
        Detach();
        if (object)
            object->AddView(this);
    }
    virtual void Detach()
    {
        if (m_object)
            m_object->RemoveView(this);
        m_object = nullptr;
    }
    virtual void OnLinkNotify(unsigned long /*hint*/) {}

    T* GetObject() const { return m_object; }

private:
    friend class CLinkBase<T>;
    T* m_object = nullptr;
};
