/*
 * Keeps each queue's tasks in a ring and lists the living queues in one registry, which
 * RunIdleQueues walks, one task per queue.
 */
#include "app/IdleTaskQueue.h"

#include <algorithm>

namespace {
std::vector<IdleTaskQueue*>& QueueRegistry()
{
    static std::vector<IdleTaskQueue*> registry;
    return registry;
}
} // namespace

IdleTaskQueue::IdleTaskQueue(int id) : m_id(id), m_slots(Slots) { QueueRegistry().push_back(this); }

IdleTaskQueue::~IdleTaskQueue()
{
    auto& r = QueueRegistry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool IdleTaskQueue::Add(std::function<void()> task)
{
    // One slot stays free to tell full from empty, so 10 slots hold 9 tasks.
    size_t next = (m_write + 1) % Slots;
    if (next == m_read || !task)
        return false;
    m_slots[m_write] = std::move(task);
    m_write = next;
    return true;
}

int IdleTaskQueue::Step()
{
    if (IsEmpty())
        return 0;
    // Taken out before it runs, so the task may queue another.
    auto task = std::move(m_slots[m_read]);
    m_slots[m_read] = nullptr;
    m_read = (m_read + 1) % Slots;
    task();
    return 1;
}

int RunIdleQueues()
{
    int did = 0;
    // A copy, as a task may register a queue meanwhile.
    const auto queues = QueueRegistry();
    for (IdleTaskQueue* q : queues)
        if (!q->IsEmpty())
            did |= q->Step();
    return did;
}

size_t IdleQueueCount() { return QueueRegistry().size(); }
