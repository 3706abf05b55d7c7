#pragma once
// The link between report objects and the windows that show them. The
// observed side (CLinkBase<T>, T being the report or the item class that
// derives from it) keeps its views in a list of nodes (CPtrDListNode), each
// holding a view, the key it is found by (the view's address for views that
// attach themselves) and whether the node owns its view. Without the unique
// flag the list only appends, so one view can be attached twice; with it a
// view is attached once and a node of the same key is replaced. The link
// base also owns a second list of link nodes, destroyed with it.
//
// It tells its views what changed with small hints; while updates are held
// it gathers the hints (each at most once, in order of arrival; hint 0
// "everything" swallows the others) and delivers them when the hold ends.
// The view side (CLinkView<T>) points back at the object it is attached to;
// when the object goes, every view it held keeps living with a null back
// pointer.

#include <algorithm>
#include <cstdint>
#include <vector>

template <class T>
class CLinkView;
template <class V, class K>
class CPtrDListNode;

// The view list: head, tail, count and the unique flag.
template <class V, class K = unsigned long>
struct CPtrDList {
    CPtrDListNode<V, K>* head = nullptr;
    CPtrDListNode<V, K>* tail = nullptr;
    uint32_t count = 0;
    uint8_t unique = 0;
};

// One attached view. A new node goes to the list's tail and owns its view
// until told otherwise; destroying it unlinks it (and deletes an owned view).
template <class V, class K = unsigned long>
class CPtrDListNode {
public:
    CPtrDListNode(CPtrDList<V, K>* owner, V* item, const K* keyValue) : list(owner), view(item)
    {
        previous = list->tail;
        if (list->tail)
            list->tail->next = this;
        else
            list->head = this;
        list->tail = this;
        ++list->count;
        if (keyValue)
            key = *keyValue;
    }
    CPtrDListNode(const CPtrDListNode&) = delete;
    CPtrDListNode& operator=(const CPtrDListNode&) = delete;

    virtual ~CPtrDListNode()
    {
        if (previous)
            previous->next = next;
        if (next)
            next->previous = previous;
        if (owned && view) {
            V* doomed = view;
            view = nullptr;
            delete doomed;
        }
        if (list->tail == this)
            list->tail = previous;
        if (list->head == this)
            list->head = next;
        --list->count;
    }
    virtual void SetKey(const K* keyValue)
    {
        if (keyValue)
            key = *keyValue;
    }

    CPtrDListNode* previous = nullptr;
    CPtrDListNode* next = nullptr;
    CPtrDList<V, K>* list;
    V* view;
    K key = 0;
    uint8_t owned = 1;
};

// An entry of the link base's second list; the link base deletes it.
class CLinkNode {
public:
    virtual ~CLinkNode() = default;
    CLinkNode* next = nullptr;
};

template <class T>
class CLinkBase {
public:
    using View = CLinkView<T>;
    using Node = CPtrDListNode<View, unsigned long>;

    CLinkBase() = default;
    CLinkBase(const CLinkBase&) = delete;
    CLinkBase& operator=(const CLinkBase&) = delete;

    // Views learn of the end through their cleared back pointer.
    virtual ~CLinkBase()
    {
        for (Node* node = m_views.head; node; node = node->next)
            if (node->view)
                node->view->EndLink();
        DestroyViewNodes();
        for (CLinkNode* node = m_links.head; node;) {
            CLinkNode* next = node->next;
            delete node;
            node = next;
        }
        m_links = {};
        DestroyViewNodes();
        m_pending.clear();
    }

    // Attaches the view (not owned); afterwards its back pointer is this.
    virtual void AttachView(View* view)
    {
        if (!view)
            return;
        Node* node = FindOrAddView(view, KeyOf(view), 0);
        node->view->m_object = static_cast<T*>(this);
    }
    // Without the unique flag: a new node. With it: the view's node when
    // there is one, else a new node in place of the first of the same key.
    Node* FindOrAddView(View* view, unsigned long key, uint8_t owned)
    {
        if (m_views.unique) {
            for (Node* node = m_views.head; node; node = node->next)
                if (node->view == view)
                    return node;
            for (Node* node = m_views.head; node; node = node->next)
                if (node->key == key) {
                    delete node;
                    break;
                }
        }
        Node* node = new Node(&m_views, view, &key);
        node->owned = owned;
        return node;
    }
    // Detaches the first node of the view (its key), or every view for null;
    // the view's back pointer is cleared. An unknown view detaches nothing.
    virtual void DetachView(View* view)
    {
        if (!view) {
            for (Node* node = m_views.head; node; node = node->next)
                if (node->view)
                    node->view->EndLink();
            DestroyViewNodes();
            return;
        }
        // A view attached twice stays attached through its other node, so
        // that its destructor still finds (and removes) that node.
        const unsigned long key = KeyOf(view);
        for (Node* node = m_views.head; node; node = node->next)
            if (node->key == key) {
                View* held = node->view;
                delete node;
                if (held && !Holds(held))
                    held->EndLink();
                return;
            }
    }
    // The view at the index, null past the end.
    virtual View* GetView(unsigned index) const
    {
        if (m_views.count == 0 || index >= m_views.count)
            return nullptr;
        Node* node = m_views.head;
        for (unsigned i = 0; i < index && node; ++i)
            node = node->next;
        return node ? node->view : nullptr;
    }
    virtual int GetViewCount() const { return int(m_views.count); }
    virtual void NotifyView(View* view, unsigned long hint) { view->OnLinkNotify(hint); }

    // The names the report windows use.
    void AddView(View* view) { AttachView(view); }
    void RemoveView(View* view) { DetachView(view); }

    void SetUniqueViews(bool unique) { m_views.unique = unique ? 1 : 0; }
    bool HasUniqueViews() const { return m_views.unique != 0; }

    // Takes the node over; it is deleted with this object.
    void AddLinkNode(CLinkNode* node)
    {
        if (!node)
            return;
        node->next = nullptr;
        if (m_links.tail)
            m_links.tail->next = node;
        else
            m_links.head = node;
        m_links.tail = node;
        ++m_links.count;
    }
    uint32_t GetLinkNodeCount() const { return m_links.count; }

    void NotifyViews(unsigned long hint)
    {
        if (m_hold == 0 && m_views.count != 0) {
            Deliver(hint);
            auto it = std::find(m_pending.begin(), m_pending.end(), hint);
            if (it != m_pending.end())
                m_pending.erase(it);
            return;
        }
        if (m_views.count == 0)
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
        if (m_views.count != 0)
            for (unsigned long hint : pending)
                Deliver(hint);
    }

    int32_t GetHoldCount() const { return m_hold; }
    const std::vector<unsigned long>& GetPendingHints() const { return m_pending; }

private:
    friend class CLinkView<T>;

    static unsigned long KeyOf(const View* view) { return reinterpret_cast<unsigned long>(view); }

    void DestroyViewNodes()
    {
        while (m_views.tail)
            delete m_views.tail;
    }
    bool Holds(const View* view) const
    {
        for (Node* node = m_views.head; node; node = node->next)
            if (node->view == view)
                return true;
        return false;
    }
    // A view that is being destroyed: every node of it goes, none deletes it.
    void ForgetView(View* view)
    {
        for (Node* node = m_views.head; node;) {
            Node* next = node->next;
            if (node->view == view) {
                node->owned = 0;
                delete node;
            }
            node = next;
        }
    }
    // Every view in order; a view that a notified view detached is skipped.
    void Deliver(unsigned long hint)
    {
        std::vector<View*> views;
        for (Node* node = m_views.head; node; node = node->next)
            views.push_back(node->view);
        for (View* view : views)
            if (view && Holds(view))
                NotifyView(view, hint);
    }

    CPtrDList<View, unsigned long> m_views;
    struct {
        CLinkNode* head = nullptr;
        CLinkNode* tail = nullptr;
        uint32_t count = 0;
    } m_links;
    std::vector<unsigned long> m_pending;
    int32_t m_hold = 0;
};

template <class T>
class CLinkView {
public:
    CLinkView() = default;
    CLinkView(const CLinkView&) = delete;
    CLinkView& operator=(const CLinkView&) = delete;
    // Leaves no node of this view behind, even one attached twice.
    virtual ~CLinkView()
    {
        if (m_object)
            static_cast<CLinkBase<T>*>(m_object)->ForgetView(this);
        m_object = nullptr;
    }

    // Detaches from the current object first.
    virtual void AttachTo(T* object)
    {
        Detach();
        if (object)
            object->AttachView(this);
    }
    virtual void Detach()
    {
        if (m_object)
            m_object->DetachView(this);
        m_object = nullptr;
    }
    virtual void OnLinkNotify(unsigned long /*hint*/) {}
    // The object let this view go (it was detached, or it is being
    // destroyed): whatever the view kept of it must go too. The object may
    // be half destroyed already, so the view must not touch it here.
    virtual void OnUnlinked() {}

    T* GetObject() const { return m_object; }

private:
    friend class CLinkBase<T>;
    void EndLink()
    {
        m_object = nullptr;
        OnUnlinked();
    }
    T* m_object = nullptr;
};
