/*
 * Exercises the event server through its public calls: listeners are subscribed by event kind and
 * id, FireEvent is called, and the log and the returned number show who was asked and in what
 * order. Listener is the recorder used throughout; listeners of one test write into the same log,
 * so the order of its entries is the order of the calls. Each test builds its own server or menu
 * and passes a null sender, so nothing is carried from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/CEventServer.h"

namespace events_test {

namespace {

// Borrows the log, which must outlive the last call. An entry reads name:id/second, so id 7
// without a second value gives "newer:7/0".
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    int answer = 0;
    int Handle(zEvent* e)
    {
        log->push_back(name + ":" + std::to_string(e->id) + "/" + std::to_string(e->second));
        return answer;
    }
};

} // namespace

TEST(EventServer, NewestIsAskedFirstAndFirstNonZeroAnswerEnds)
{
    std::vector<std::string> log;
    CEventServer server;
    Listener older{&log, "older", 0}, newer{&log, "newer", 0};
    server.SubscribeClick(&older, &Listener::Handle, 7);
    server.SubscribeClick(&newer, &Listener::Handle, 7);
    EXPECT_EQ(server.FireEvent(nullptr, EventClick, 7), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"newer:7/0", "older:7/0"}));

    log.clear();
    // With 5 as its answer the newer listener ends the walk: FireEvent returns that 5 and the
    // older one leaves no entry.
    newer.answer = 5;
    EXPECT_EQ(server.FireEvent(nullptr, EventClick, 7), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"newer:7/0"}));
}

TEST(EventServer, IdMatchingByRangeAndWildcards)
{
    struct Case {
        uint32_t first, last, raised;
        bool called;
    };
    // A last id of 0 stands for the single id in first, so {100, 0} takes 100 but not 101. With
    // both at 0 the entry is a wildcard, and a raised id of 0 reaches even the range 5 to 9.
    const Case cases[] = {
        {100, 120, 100, true}, {100, 120, 101, true}, {100, 120, 120, true},
        {100, 120, 99, false}, {100, 120, 121, false}, {100, 0, 100, true},
        {100, 0, 101, false},  {0, 0, 4711, true},     {5, 9, 0, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        CEventServer server;
        Listener l{&log, "l"};
        server.SubscribeMenuCommand(&l, &Listener::Handle, c.first, c.last);
        server.FireEvent(nullptr, EventMenuCommand, c.raised, 3);
        EXPECT_EQ(!log.empty(), c.called) << c.first << "-" << c.last << " raised " << c.raised;
    }
    // Raised with id 0: the entry's first id and last id are delivered.
    std::vector<std::string> log;
    CEventServer server;
    Listener l{&log, "l"};
    server.SubscribeMenuCommand(&l, &Listener::Handle, 5, 9);
    // The 77 given here does not arrive: the last id of the range, 9, takes its place.
    server.FireEvent(nullptr, EventMenuCommand, 0, 77);
    EXPECT_EQ(log, (std::vector<std::string>{"l:5/9"}));
}

TEST(EventServer, KindsDisabledNotificationsAndDoubleSubscription)
{
    std::vector<std::string> log;
    CEventServer server;
    // Answers 1, so a click delivered to one of these entries by mistake would show as a non-zero
    // result.
    Listener l{&log, "l", 1};
    server.SubscribeSpin(&l, &Listener::Handle, 0);
    server.SubscribeSelChange(&l, &Listener::Handle, 3);
    server.SubscribeSelChange(&l, &Listener::Handle, 3);
    EXPECT_EQ(server.FireEvent(nullptr, EventClick, 3), 0); // another kind
    // Back to 0, or the first of the two equal entries would end the dispatch and the log would
    // hold one line.
    l.answer = 0;
    server.FireEvent(nullptr, EventSelChange, 3);
    EXPECT_EQ(log.size(), 2u); // subscribed twice, called twice
    server.EnableNotifications(false);
    log.clear();
    EXPECT_EQ(server.FireEvent(nullptr, EventSelChange, 3), 0);
    EXPECT_TRUE(log.empty());
}

TEST(EventServer, RemoveHandlerByOwnerAndKind)
{
    std::vector<std::string> log;
    CEventServer server;
    Listener a{&log, "a"}, b{&log, "b"};
    server.SubscribeMenuCommand(&a, &Listener::Handle, 1001);
    server.SubscribeMenuCommand(&a, &Listener::Handle, 1002);
    server.SubscribeMenuCommand(&b, &Listener::Handle, 1001);
    server.SubscribeFrame(&a, &Listener::Handle, FrameEventClose);
    server.SubscribeFrame(&a, &Listener::Handle, FrameEventDestroy);

    // For menu commands the id 1001 does not narrow the removal; the owner does, which is why b
    // keeps its entry for the same id.
    server.RemoveHandler(&a, &Listener::Handle, EventMenuCommand, 1001);
    server.FireEvent(nullptr, EventMenuCommand, 1002);
    server.FireEvent(nullptr, EventMenuCommand, 1001);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1001/0"})); // both of a's commands are gone

    log.clear();
    // For the frame kind the id does count, unlike the menu commands above.
    server.RemoveHandler(&a, &Listener::Handle, EventFrame, FrameEventClose);
    server.FireEvent(nullptr, EventFrame, FrameEventClose);
    server.FireEvent(nullptr, EventFrame, FrameEventDestroy);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2/0"})); // only the close entry went
    server.RemoveHandler(&b, &Listener::Handle, EventClick, 0); // not there: nothing happens
    EXPECT_EQ(server.SubscriberCount(), 2u);
}

TEST(EventServer, HandlersChangingTheListDuringADispatch)
{
    CEventServer server;
    std::vector<std::string> log;
    Listener late{&log, "late"}, victim{&log, "victim"};
    int owner = 0;
    // Subscribed first and therefore asked last, so the handler below can remove it before its
    // turn comes.
    server.SubscribeClick(&victim, &Listener::Handle, 1);
    server.Subscribe(EventClick, &owner, [&](zEvent*) {
        server.RemoveHandler(&victim, &Listener::Handle, EventClick, 1);
        server.SubscribeClick(&late, &Listener::Handle, 1);
        return 0;
    }, 1);
    EXPECT_EQ(server.FireEvent(nullptr, EventClick, 1), 0);
    EXPECT_TRUE(log.empty()); // the removed entry is not called, the new one not yet
    // The changing handler runs again and subscribes late a second time, but that entry has to
    // wait too, so the log holds one line and not two.
    server.FireEvent(nullptr, EventClick, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"late:1/0"}));
}

TEST(EventServer, MenuCarriesItsOwnServer)
{
    zMenu menu;
    std::vector<std::string> log;
    Listener l{&log, "menu"};
    menu.SubscribeMenuInit(&l, &Listener::Handle);
    menu.FireEvent(nullptr, EventMenuInit, 0);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(menu.IsValid());
}

} // namespace events_test
