#include "services/IdleTaskQueue.h"

#include <algorithm>
#include <memory>

namespace {
std::vector<IdleTaskQueue*>& QueueRegistry()
{
    static std::vector<IdleTaskQueue*> registry;
    return registry;
}

// A function queued as a task: it runs once and then deletes itself.
class OneShotIdleTask : public IdleTask {
public:
    explicit OneShotIdleTask(std::function<void()> function) : m_function(std::move(function)) {}
    IdleTask* RunStep() override
    {
        std::unique_ptr<OneShotIdleTask> self(this);
        m_function();
        return nullptr;
    }
    void Cancel() override { delete this; }

private:
    std::function<void()> m_function;
};
} // namespace

IdleTaskQueue::IdleTaskQueue(int32_t id) : m_id(id) { QueueRegistry().push_back(this); }

IdleTaskQueue::~IdleTaskQueue()
{
    auto& registry = QueueRegistry();
    auto it = std::find(registry.begin(), registry.end(), this);
    if (it != registry.end())
        registry.erase(it);
    Drain();
}

bool IdleTaskQueue::Add(IdleTask* task)
{
    const uint16_t next = uint16_t((m_write + 1) % Slots);
    if (!task || next == m_read)
        return false;
    m_table.Set(m_write, task);
    m_write = next;
    return true;
}

bool IdleTaskQueue::Add(std::function<void()> task)
{
    if (!task)
        return false;
    auto* wrapper = new OneShotIdleTask(std::move(task));
    if (Add(static_cast<IdleTask*>(wrapper)))
        return true;
    delete wrapper;
    return false;
}

int IdleTaskQueue::Step()
{
    if (m_read == m_write)
        return 0;
    if (m_busy)
        return 1;
    m_busy = 1;
    if (IdleTask* task = m_table.Get(m_read))
        m_table.Set(m_read, task->RunStep());
    else
        m_read = uint16_t((m_read + 1) % Slots);
    m_busy = 0;
    return 1;
}

void IdleTaskQueue::Drain()
{
    for (uint16_t i = m_read; i != m_write; i = uint16_t((i + 1) % Slots)) {
        if (IdleTask* task = m_table.Get(i)) {
            m_table.Set(i, nullptr);
            task->Cancel();
        }
    }
    m_read = m_write;
}

int RunIdleQueues()
{
    int did = 0;
    // The length is read again after each step: a task may make or destroy
    // queues.
    for (size_t i = 0; i < QueueRegistry().size(); ++i) {
        IdleTaskQueue* queue = QueueRegistry()[i];
        if (!queue->IsEmpty() && queue->Step())
            did = 1;
    }
    return did;
}

size_t IdleQueueCount() { return QueueRegistry().size(); }
