/*
 * Wraps standard locks and threads so that results come back as codes. CMutex compares its stored
 * owner with CurrentThreadId, which counts from 1 and so leaves 0 to mean that nobody holds it.
 * CDetachedThread runs its body on a thread of its own and frees itself through a reference count.
 */
#include "userreports/NThread.h"

#include <chrono>
#include <climits>
#include <system_error>
#include <thread>

namespace NThread {

uint32_t CurrentThreadId()
{
    static std::atomic<uint32_t> next{1};
    thread_local uint32_t id = next.fetch_add(1);
    return id;
}

int32_t CMutex::Lock(uint32_t timeoutMs)
{
    uint32_t self = CurrentThreadId();
    // Only the calling thread stores its own id, so a match means it holds the mutex; locking a
    // std::timed_mutex again would be undefined.
    if (m_owner.load() == self)
        return 2;
    try {
        if (timeoutMs == kInfinite)
            m_mutex.lock();
        else if (!m_mutex.try_lock_for(std::chrono::milliseconds(timeoutMs)))
            return 4;
    } catch (...) {
        return 5;
    }
    m_owner.store(self);
    return 0;
}

void CMutex::Unlock()
{
    // Cleared while still locked; afterwards it could wipe out the id of the next holder.
    m_owner.store(0);
    m_mutex.unlock();
}

CSemaphore::CSemaphore(int32_t initial, int32_t maximum)
    : m_count(initial), m_maximum(maximum == 0 ? INT_MAX : maximum)
{
}

int32_t CSemaphore::Wait()
{
    std::unique_lock lock(m_mutex);
    // The condition is tested again after each wake-up, so a spurious one does not take the count
    // below 0.
    m_signal.wait(lock, [this] { return m_count > 0; });
    --m_count;
    return 0;
}

int32_t CSemaphore::Post()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_count >= m_maximum)
            return 4;
        ++m_count;
    }
    m_signal.notify_one();
    return 0;
}

int ThreadPriorityOfKind(uint32_t priorityKind)
{
    switch (priorityKind) {
    case 0: return -2;
    case 1: return -1;
    case 3: return 1;
    case 4: return 2;
    default: return 0;
    }
}

CDetachedThread::CDetachedThread() { m_record.owner = this; }

CDetachedThread::~CDetachedThread() = default;

int32_t CDetachedThread::Start(uint32_t priorityKind, uint32_t /*stackSize*/)
{
    std::lock_guard lock(m_recordLock);
    (void)ThreadPriorityOfKind(priorityKind);
    try {
        std::thread thread(&CDetachedThread::ThreadMain, this);
        thread.detach();
    } catch (const std::system_error&) {
        // ThreadMain has not run, so the object is not deleted and stays with the caller.
        return 1;
    }
    m_record.started = true;
    // The thread waits for the record lock before it changes the state, so
    // "running" is always set before "finished".
    int32_t created = 0;
    m_record.state.compare_exchange_strong(created, 1);
    return 0;
}

int CDetachedThread::ThreadMain(CDetachedThread* thread)
{
    int code = -1;
    if (thread->m_record.state.load() == 3) {
        try {
            thread->OnExit();
        } catch (...) {
        }
    } else {
        try {
            code = thread->Run();
        } catch (...) {
            code = -1;
        }
        try {
            thread->OnExit();
        } catch (...) {
        }
        std::lock_guard lock(thread->m_recordLock);
        thread->m_record.state.store(3);
    }
    // The count starts at 1, so 1 - 1 = 0 deletes the object. The lock above has left its scope by
    // then, which matters because its mutex is a member.
    if (thread->m_record.references.fetch_sub(1) - 1 < 1)
        delete thread;
    return code;
}

} // namespace NThread
