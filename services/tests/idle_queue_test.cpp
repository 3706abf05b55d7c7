/*
 * Tests the ring of idle tasks, through Step on one queue and through RunIdleQueues on all
 * registered ones. A task answers a step with the task that is to hold its slot next: itself to go
 * on, another to hand over, or null to finish. A finished task's slot takes one more step that
 * only moves the read index, so a one-step task needs two calls to leave. Queues are counted
 * process-wide, so one that outlived its test would disturb the counts the others expect.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>

#include "services/IdleTaskQueue.h"

namespace idle_queue_test {

namespace {

// A task that runs a given number of steps, logging each step and cancel.
struct CountingTask : IdleTask {
    CountingTask(int name, int steps, std::vector<int>& log) : name(name), left(steps), log(log) {}
    IdleTask* RunStep() override
    {
        log.push_back(name);
        // With steps = 3, left goes 2, 1, 0: two answers of this, then next, which is null unless
        // a test chains a task.
        return --left > 0 ? this : next;
    }
    void Cancel() override
    {
        ++cancelled;
        // The negative name tells a cancel from a step in the same log, so a name must not be 0.
        log.push_back(-name);
    }
    int name;
    int left;
    // Shared by the tasks of a test, so that the order across tasks shows; it must outlive them.
    std::vector<int>& log;
    IdleTask* next = nullptr;
    int cancelled = 0;
};

TEST(IdleTaskQueues, ATaskReturningItselfRunsOncePerIdleCallThenTheSlotIsPassed)
{
    std::vector<int> log;
    IdleTaskQueue queue(2);
    CountingTask a(1, 3, log), b(2, 1, log);
    ASSERT_TRUE(queue.Add(&a));
    ASSERT_TRUE(queue.Add(&b));
    // Three steps of a, one step to pass its emptied slot, then b.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RunIdleQueues(), 1);
        EXPECT_EQ(queue.ReadIndex(), 0);
    }
    EXPECT_EQ(log, (std::vector<int>{1, 1, 1}));
    // Runs no task: it passes the slot that a left empty, yet counts as work.
    EXPECT_EQ(RunIdleQueues(), 1);
    EXPECT_EQ(queue.ReadIndex(), 1);
    EXPECT_EQ(RunIdleQueues(), 1);
    EXPECT_EQ(RunIdleQueues(), 1);
    EXPECT_EQ(log, (std::vector<int>{1, 1, 1, 2}));
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(RunIdleQueues(), 0);
}

TEST(IdleTaskQueues, AChainedTaskTakesOverTheSlot)
{
    std::vector<int> log;
    IdleTaskQueue queue(4);
    CountingTask a(1, 1, log), c(3, 2, log);
    a.next = &c;
    queue.Add(&a);
    while (RunIdleQueues()) {}
    EXPECT_EQ(log, (std::vector<int>{1, 3, 3}));
}

// A task whose step runs the queues again, as a modal loop would.
struct ReentrantTask : IdleTask {
    IdleTaskQueue* queue = nullptr;
    // Neither 0 nor 1, so a nested step that was never made can't pass for an answer.
    int nested = -1;
    uint16_t readBefore = 0, readAfter = 0;
    IdleTask* slotAfter = nullptr;
    IdleTask* RunStep() override
    {
        readBefore = queue->ReadIndex();
        nested = queue->Step();
        readAfter = queue->ReadIndex();
        slotAfter = queue->SlotAt(readBefore);
        return nullptr;
    }
    void Cancel() override {}
};

TEST(IdleTaskQueues, ANestedStepAnswersOneAndChangesNothing)
{
    IdleTaskQueue queue(8);
    ReentrantTask task;
    task.queue = &queue;
    queue.Add(&task);
    EXPECT_EQ(queue.Step(), 1);
    EXPECT_EQ(task.nested, 1);
    EXPECT_EQ(task.readAfter, task.readBefore);
    EXPECT_EQ(task.slotAfter, &task); // still in its slot while it runs
}

TEST(IdleTaskQueues, DestroyingAQueueCancelsItsTasksOnceEachInRingOrder)
{
    std::vector<int> log;
    // Declared before the queue, so that the tasks are still alive if a failed assertion returns
    // early and the queue's destruction cancels them.
    std::vector<std::unique_ptr<CountingTask>> tasks;
    auto queue = std::make_unique<IdleTaskQueue>(2);
    // Move the ring's start near its end so that the tasks wrap around.
    for (int i = 0; i < 8; ++i) {
        queue->Add([] {});
        // The first step runs the task and the second passes its slot, so eight rounds leave the
        // read index at 8.
        queue->Step();
        queue->Step();
    }
    ASSERT_EQ(queue->ReadIndex(), 8);
    for (int i = 1; i <= 5; ++i) {
        tasks.push_back(std::make_unique<CountingTask>(i, 10, log));
        ASSERT_TRUE(queue->Add(tasks.back().get()));
    }
    queue->Step(); // task 1 runs once and stays
    log.clear();
    queue.reset();
    EXPECT_EQ(log, (std::vector<int>{-1, -2, -3, -4, -5}));
    for (auto& t : tasks)
        EXPECT_EQ(t->cancelled, 1);
}

TEST(IdleTaskQueues, ATaskDestroyingAnotherQueueDoesNotReadPastTheRegistry)
{
    const size_t before = IdleQueueCount();
    auto first = std::make_unique<IdleTaskQueue>(2);
    auto second = std::make_unique<IdleTaskQueue>(4);
    bool ran = false;
    first->Add([&] { second.reset(); ran = true; });
    EXPECT_EQ(RunIdleQueues(), 1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(IdleQueueCount(), before + 1);
    // Passes the slot of the finished lambda in first; only the call after it finds nothing to do.
    EXPECT_EQ(RunIdleQueues(), 1);
    EXPECT_EQ(RunIdleQueues(), 0);
}

TEST(IdleTaskQueues, RingMatchesAQueueModel)
{
    IdleTaskQueue queue(7);
    std::deque<int> model;
    std::vector<int> ran;
    std::mt19937 random(2026);
    int next = 0;
    bool slotPending = false; // a finished task's empty slot still to pass
    for (int i = 0; i < 50000; ++i) {
        if (random() % 3) {
            const int value = next++;
            const bool added = queue.Add([&ran, value] { ran.push_back(value); });
            // An emptied slot takes up room until it is passed, and the ring accepts at most Slots
            // - 1 entries, so both count towards a refusal.
            const size_t used = model.size() + (slotPending ? 1 : 0);
            ASSERT_EQ(added, used < IdleTaskQueue::Slots - 1) << i;
            if (added)
                model.push_back(value);
        } else {
            ran.clear();
            const bool empty = model.empty() && !slotPending;
            ASSERT_EQ(queue.Step(), empty ? 0 : 1) << i;
            // The step that passes a slot must not run the next task as well.
            if (slotPending) {
                slotPending = false;
                ASSERT_TRUE(ran.empty());
            } else if (!model.empty()) {
                ASSERT_EQ(ran, std::vector<int>{model.front()}) << i;
                model.pop_front();
                slotPending = true;
            }
        }
        ASSERT_EQ(queue.IsEmpty(), model.empty() && !slotPending);
    }
}

TEST(IdleTaskQueues, NoQueuesOrOnlyEmptyOnesReportNoWork)
{
    EXPECT_EQ(RunIdleQueues(), 0);
    IdleTaskQueue a(2), b(4);
    EXPECT_EQ(RunIdleQueues(), 0);
}

} // namespace

} // namespace idle_queue_test
