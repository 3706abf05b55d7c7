/*
 * Checks the ring of idle tasks against a plain deque under random adds and steps, and that one
 * idle pass runs one task from each queue with work.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "app/IdleTaskQueue.h"

namespace {

TEST(IdleTaskQueues, RingMatchesAQueueModel)
{
    IdleTaskQueue queue(7);
    std::deque<int> model;
    std::vector<int> ran;
    std::mt19937 random(2026);
    int next = 0;
    for (int i = 0; i < 50000; ++i) {
        // Two adds for each step on average keep the ring near full, so refused adds are tested
        // often.
        if (random() % 3) {
            const int value = next++;
            const bool added = queue.Add([&ran, value] { ran.push_back(value); });
            // One slot of the ring stays free to tell full from empty.
            ASSERT_EQ(added, model.size() < IdleTaskQueue::Slots - 1) << i;
            if (added)
                model.push_back(value);
        } else {
            ran.clear();
            ASSERT_EQ(queue.Step(), model.empty() ? 0 : 1) << i;
            if (!model.empty()) {
                ASSERT_EQ(ran, std::vector<int>{model.front()}) << i;
                model.pop_front();
            }
        }
        ASSERT_EQ(queue.IsEmpty(), model.empty());
    }
}

TEST(IdleTaskQueues, RunIdleQueuesStepsEveryQueueWithWork)
{
    IdleTaskQueue a(1), b(2), c(3);
    int ranA = 0, ranB = 0;
    a.Add([&] { ++ranA; });
    a.Add([&] { ++ranA; });
    b.Add([&] { ++ranB; });
    // The result is 1 although two tasks ran: it says that there was work, not how much.
    EXPECT_EQ(RunIdleQueues(), 1);
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(ranB, 1);
    EXPECT_EQ(RunIdleQueues(), 1);
    EXPECT_EQ(ranA, 2);
    EXPECT_EQ(RunIdleQueues(), 0);
}

} // namespace
