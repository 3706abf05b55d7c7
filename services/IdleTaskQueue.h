#pragma once
// Idle-time task queues: small rings of task slots that the application
// steps while the message loop is idle. A queue finishes one task step by
// step before it moves on to the next slot; destroying a queue cancels what
// it still holds.

#include <cstdint>
#include <functional>
#include <vector>

// A queued task. RunStep does one step and answers the task that occupies
// the slot from then on: itself to go on, another task to chain, or null
// when the work is done. Cancel tells it that it will never run again.
class IdleTask {
public:
    virtual ~IdleTask() = default;
    virtual IdleTask* RunStep() = 0;
    virtual void Cancel() = 0;
};

using QueueEntry = IdleTask*;

// The slot table of a queue: ten entries, null by default.
class CIntrFuncPtrTable {
public:
    explicit CIntrFuncPtrTable(size_t count) : m_entries(count, nullptr) {}
    size_t Count() const { return m_entries.size(); }
    // An index outside the table reads the default entry (null).
    QueueEntry Get(size_t index) const { return index < m_entries.size() ? m_entries[index] : nullptr; }
    void Set(size_t index, QueueEntry entry)
    {
        if (index < m_entries.size())
            m_entries[index] = entry;
    }
    void ResetToDefaults() { std::fill(m_entries.begin(), m_entries.end(), nullptr); }

private:
    std::vector<QueueEntry> m_entries;
};

class IdleTaskQueue {
public:
    explicit IdleTaskQueue(int32_t id);
    ~IdleTaskQueue();
    IdleTaskQueue(const IdleTaskQueue&) = delete;
    IdleTaskQueue& operator=(const IdleTaskQueue&) = delete;

    static constexpr uint16_t Slots = 10;

    // Puts a task into the slot at the write index (the queue owns nothing:
    // the task lives until it answers null or is cancelled). False when the
    // ring is full (one slot stays free to tell full from empty).
    bool Add(IdleTask* task);
    // Queues a function that runs once; the queue owns its wrapper.
    bool Add(std::function<void()> task);

    // One step: 0 when the queue is empty, else 1 (also for a nested call
    // while a step of this queue runs, which does nothing).
    int Step();
    // Cancels every queued task once, in ring order, and empties the queue.
    void Drain();
    bool IsEmpty() const { return m_read == m_write; }
    int32_t GetId() const { return m_id; }
    uint16_t ReadIndex() const { return m_read; }
    uint16_t WriteIndex() const { return m_write; }
    QueueEntry SlotAt(uint16_t index) const { return m_table.Get(index); }

private:
    int32_t m_id;
    uint16_t m_read = 0;
    uint16_t m_write = 0;
    CIntrFuncPtrTable m_table{Slots};
    int16_t m_busy = 0;
};

// One step of every registered queue that holds work; 1 when any did work.
int RunIdleQueues();
size_t IdleQueueCount();
