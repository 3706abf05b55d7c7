#include "platform/testing/HeldMessages.h"

#include <QCoreApplication>
#include <QPointer>

#include <vector>

#include "platform/window/Hook.h"

namespace plat {

struct HeldMessages::Impl : QObject {
    struct Held {
        QPointer<QObject> receiver;
        uintptr_t wParam;
        intptr_t lParam;
        std::function<bool()> stillMeant;
    };
    unsigned msg = 0;
    bool holding = true;
    std::vector<Held> held;

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (!holding || ev->type() != MessageEvent::EventType())
            return false;
        auto* m = static_cast<MessageEvent*>(ev);
        if (m->msg != msg)
            return false;
        held.push_back({obj, m->wParam, m->lParam, m->stillMeant});
        return true;
    }
};

HeldMessages::HeldMessages(unsigned msg) : m_impl(std::make_unique<Impl>())
{
    m_impl->msg = msg;
    QCoreApplication::instance()->installEventFilter(m_impl.get());
}

HeldMessages::~HeldMessages() { Release(); }

size_t HeldMessages::Count() const { return m_impl->held.size(); }
uintptr_t HeldMessages::WParam(size_t i) const { return m_impl->held.at(i).wParam; }
intptr_t HeldMessages::LParam(size_t i) const { return m_impl->held.at(i).lParam; }

bool HeldMessages::StillMeant(size_t i) const
{
    const Impl::Held& h = m_impl->held.at(i);
    return !h.stillMeant || h.stillMeant();
}

void HeldMessages::Release()
{
    if (!m_impl->holding)
        return;
    m_impl->holding = false;
    QCoreApplication::instance()->removeEventFilter(m_impl.get());
    for (Impl::Held& h : m_impl->held)
        if (h.receiver)
            QCoreApplication::postEvent(h.receiver, new MessageEvent(m_impl->msg, h.wParam, h.lParam, h.stillMeant));
    m_impl->held.clear();
}

} // namespace plat
