#pragma once
// Idle-time task queues: rings of task slots that the application steps
// while the message loop is idle. (Only the registry and the step that the
// application drives are here; the queues' tasks come with their owners.)

#include <cstdint>
#include <functional>
#include <vector>

class IdleTaskQueue {
public:
    explicit IdleTaskQueue(int id);
    ~IdleTaskQueue();
    IdleTaskQueue(const IdleTaskQueue&) = delete;
    IdleTaskQueue& operator=(const IdleTaskQueue&) = delete;

    // Queues a task (false when the ring is full).
    bool Add(std::function<void()> task);
    // Runs one task; 0 when the queue was empty.
    int Step();
    bool IsEmpty() const { return m_read == m_write; }

    static constexpr size_t Slots = 10;

private:
    int m_id;
    size_t m_read = 0;
    size_t m_write = 0;
    std::vector<std::function<void()>> m_slots;
};

// One step of every registered queue that holds work; 1 when any did work.
int RunIdleQueues();
size_t IdleQueueCount();
