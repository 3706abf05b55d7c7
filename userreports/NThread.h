#pragma once
// Small thread, mutex and semaphore wrappers over the standard thread
// library, answering with fixed return codes instead of throwing.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace NThread {

constexpr uint32_t kInfinite = 0xFFFFFFFFu;

// A small number for the calling thread, unique in the process, never 0.
uint32_t CurrentThreadId();

// A mutex that knows which thread took it through this wrapper.
class CMutex {
public:
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    // 0 acquired; 2 the caller holds it already (no second acquisition,
    // no wait); 4 time-out; 5 any other failure.
    int32_t Lock(uint32_t timeoutMs = kInfinite);
    void Unlock();
    uint32_t GetOwner() const { return m_owner.load(); }

private:
    std::atomic<uint32_t> m_owner{0};
    std::timed_mutex m_mutex;
};

// Holds a mutex for its scope; releases only what it took itself, so a lock
// taken again by the holding thread leaves the outer hold in place.
class CScopedLock {
public:
    explicit CScopedLock(CMutex& mutex) : m_mutex(mutex), m_result(mutex.Lock(kInfinite)) {}
    ~CScopedLock()
    {
        if (m_result == 0)
            m_mutex.Unlock();
    }
    CScopedLock(const CScopedLock&) = delete;
    CScopedLock& operator=(const CScopedLock&) = delete;
    int32_t Result() const { return m_result; }

private:
    CMutex& m_mutex;
    int32_t m_result;
};

class CSemaphore {
public:
    // A maximum of 0 stands for 2147483647.
    CSemaphore(int32_t initial, int32_t maximum);
    CSemaphore(const CSemaphore&) = delete;
    CSemaphore& operator=(const CSemaphore&) = delete;
    // Infinite wait: 0 signalled.
    int32_t Wait();
    // 0 done; 4 the count is at its maximum already.
    int32_t Post();

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
    int32_t m_count;
    int32_t m_maximum;
};

class CDetachedThread;

struct SThreadRecord {
    CDetachedThread* owner = nullptr;
    std::atomic<int32_t> references{1};
    bool started = false;
    std::atomic<int32_t> state{0}; // 0 created, 1 running, 3 finished
    uint32_t threadId = 0;
};

// The scheduling priority (-2 .. +2) of a priority kind 0 .. 4; any other
// kind is normal (0).
int ThreadPriorityOfKind(uint32_t priorityKind);

// A thread that nobody joins: when its body has ended, the object deletes
// itself (so it must be made with new and left alone while it runs).
class CDetachedThread {
public:
    CDetachedThread();
    virtual ~CDetachedThread();
    CDetachedThread(const CDetachedThread&) = delete;
    CDetachedThread& operator=(const CDetachedThread&) = delete;

    // The thread body; its result is the thread's exit code.
    virtual int Run() = 0;
    virtual void OnIdle() {}
    // Called on the thread after Run.
    virtual void OnExit() {}

    // 0 started; 1 the thread could not be created; 2 priority or resume
    // failed. The standard library gives no stack size or priority; the
    // default stack and the inherited priority are used.
    int32_t Start(uint32_t priorityKind, uint32_t stackSize);
    int32_t GetState() const { return m_record.state.load(); }

    static int ThreadMain(CDetachedThread* thread);

private:
    SThreadRecord m_record;
    std::mutex m_recordLock;
};

} // namespace NThread
