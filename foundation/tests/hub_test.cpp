// The notification hub: registration with a vote, notification, asking and
// voting among the participants of one key.

#include <gtest/gtest.h>

#include "foundation/Hub.h"

namespace hub_test {

namespace {

class Participant : public CBaseMMI {
public:
    // The default answer 2 objects to nothing, so a plain participant lets later ones register
    // under the same key; 0 refuses them.
    Participant(Hub* hub, int answer = 2) : CBaseMMI(hub), answer(answer) {}
    int OnRequest(const HubKey&, CBaseRequest* request) override
    {
        ++asked;
        lastCode = request->m_code;
        lastType = request->m_type;
        return answer;
    }
    void OnNotify(const HubKey&, intptr_t argument) override
    {
        ++notified;
        lastArgument = argument;
    }
    int answer;
    int asked = 0;
    int notified = 0;
    // The start value is -1 because 0 is a real code: a registration's vote arrives with code 0.
    int lastCode = -1;
    int lastType = -1;
    intptr_t lastArgument = 0;
};

const CStr kPath(u"/data/a.smp");

TEST(Hub, RefusedRegistrationReturnsTheNullKey)
{
    Hub hub;
    Participant a(&hub, 0), b(&hub);
    // No one else holds the key yet, so a's own answer 0 does not stand in its way; it counts when
    // b tries to join.
    HubKey key = a.Register(501, kPath, 1);
    EXPECT_EQ(HubKey(501, kPath), key);
    EXPECT_TRUE(b.Register(501, kPath, 1).IsNull());
    EXPECT_EQ(0, a.lastCode);
    EXPECT_EQ(1, a.lastType);  // the mode being registered
    EXPECT_FALSE(hub.IsRegistered(&b, key));
    EXPECT_TRUE(a.Register(501, kPath, 0).IsNull());  // mode 0 registers nothing
}

TEST(Hub, ReregisteringChangesTheModeInPlace)
{
    Hub hub;
    Participant a(&hub), b(&hub);
    HubKey key = a.Register(501, kPath, 1);
    b.Register(501, kPath, 1);
    // A second Register by the same owner must not add an entry: the list stays at two and a keeps
    // its place at the front.
    a.Register(501, kPath, 4);
    ASSERT_EQ(2u, hub.Registrations().size());
    EXPECT_EQ(&a, hub.Registrations().front().owner);
    EXPECT_EQ(4, hub.GetMode(&a, key));
    EXPECT_TRUE(hub.SetMode(&b, key, 9));
    EXPECT_EQ(9, hub.GetMode(&b, key));
    EXPECT_FALSE(hub.SetMode(&b, HubKey(1, kPath), 9));
}

TEST(Hub, ModeTwoIsNeitherNotifiedNorAsked)
{
    Hub hub;
    Participant quiet(&hub, 0), sender(&hub), other(&hub);
    HubKey key = quiet.Register(7, kPath, 2);
    sender.Register(7, kPath, 1);  // quiet would refuse, but is not asked
    other.Register(7, kPath, 1);
    // Notify returns the sender when it is registered under the key. An unregistered sender gets
    // nullptr and nobody is told, so other's count stays at 1 below.
    EXPECT_EQ(&sender, hub.Notify(&sender, key, 42));
    EXPECT_EQ(0, quiet.notified);
    EXPECT_EQ(0, quiet.asked);
    EXPECT_EQ(1, other.notified);
    EXPECT_EQ(42, other.lastArgument);
    EXPECT_EQ(0, sender.notified);
    Participant stranger(&hub);
    EXPECT_EQ(nullptr, hub.Notify(&stranger, key, 1));
    EXPECT_EQ(1, other.notified);
    CBaseRequest request(4, 1, 0);
    EXPECT_EQ(0, hub.Ask(&stranger, key, &request));
}

TEST(Hub, VoteResults)
{
    // Each row holds the voters' answers, the result, and how often the last voter was asked. In
    // {2, 1, 2} the single 1 decides over both 2s; a 0 outweighs the 1s beside it; with no voters
    // the result is 2.
    struct Case {
        std::vector<int> answers;
        int result;
        int askedLast;
    } cases[] = {{{2, 1, 2}, 1, 1}, {{1, 0, 1}, 0, 0}, {{}, 2, 0}, {{2, 2}, 2, 1}, {{1, 3}, 1, 1}};
    for (const auto& c : cases) {
        Hub hub;
        std::vector<std::unique_ptr<Participant>> voters;
        for (int answer : c.answers) {
            voters.push_back(std::make_unique<Participant>(&hub, answer));
            hub.Register(voters.back().get(), 3, kPath, 1);
            voters.back()->asked = 0;
        }
        // Registrations voted among themselves; count only this vote.
        for (auto& v : voters)
            v->asked = 0;
        // This sender never registers, yet Vote still gives a result, whereas Ask returns 0 to a
        // stranger.
        Participant sender(&hub);
        CBaseRequest request(5, 1, 0);
        EXPECT_EQ(c.result, hub.Vote(&sender, HubKey(3, kPath), &request));
        if (!voters.empty()) {
            EXPECT_EQ(c.askedLast, voters.back()->asked);
        }
    }
}

TEST(Hub, KeysDifferInCase)
{
    Hub hub;
    Participant a(&hub);
    a.Register(1, kPath, 1);
    EXPECT_TRUE(hub.FindKey(1, CStr(u"/DATA/A.SMP")).IsNull());
    EXPECT_FALSE(hub.FindKey(1, kPath).IsNull());
    EXPECT_NE(HubKey(1, kPath), HubKey(1, CStr(u"/DATA/A.SMP")));
}

TEST(Hub, DestroyedParticipantLeavesTheHub)
{
    Hub hub;
    {
        // The inner block ends a's life while the hub still exists, so the list can be checked
        // after the destructor has run.
        Participant a(&hub);
        a.Register(1, kPath, 1);
        a.Register(2, kPath, 1);
        std::vector<HubKey> keys;
        hub.GetKeysOf(&a, keys);
        EXPECT_EQ(2u, keys.size());
    }
    EXPECT_TRUE(hub.Registrations().empty());
}

TEST(Requests, CodeRequestKeepsAtMostItsCapacity)
{
    CodeRequest request(4, 4);
    EXPECT_EQ(4, request.m_carrier);
    EXPECT_EQ(0, request.m_codes[3]);
    int32_t codes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Ten codes are offered to a request with room for four: 1 to 4 are kept and m_count says 4,
    // not 10.
    request.SetCodes(77, 10, codes);
    EXPECT_EQ(4, request.m_count);
    EXPECT_EQ(77, request.m_value);
    EXPECT_EQ(4, request.m_codes[3]);
}

TEST(Requests, DataRequestStreamStartsAtTheBeginning)
{
    CDataRequest request;
    EXPECT_FALSE(request.HasStream());
    request.GetStream() << "abc";
    std::string text;
    request.GetStream() >> text;
    EXPECT_EQ("abc", text);
    EXPECT_EQ(1, request.m_carrier);
}

} // namespace

namespace {

// A participant whose callback takes another participant of the same key out
// of the hub: by destroying it (a view that closes a sibling when told of a
// change), or by unregistering it and keeping it alive, so that a call on it
// is seen without a sanitizer.
class Remover : public CBaseMMI {
public:
    Remover(Hub* hub, bool destroy) : CBaseMMI(hub), destroy(destroy) {}
    bool destroy;
    // Deleted by Remove when destroy is set; otherwise the test still owns it.
    Participant* victim = nullptr;
    void OnNotify(const HubKey&, intptr_t) override { Remove(); }
    int OnRequest(const HubKey&, CBaseRequest*) override
    {
        Remove();
        return 2;
    }
    void Remove()
    {
        // Later registrations under the key already call OnRequest here, before a victim is
        // chosen; the null check makes those calls do nothing.
        if (!victim)
            return;
        if (destroy)
            delete victim;
        else
            m_hub->UnregisterAll(victim);
        victim = nullptr;
    }
};

} // namespace

TEST(Hub, ParticipantRemovedByAnEarlierCallbackIsNotCalled)
{
    for (bool destroy : {false, true})
        for (bool vote : {false, true}) {
            SCOPED_TRACE(std::string(vote ? "vote" : "notify") + (destroy ? ", destroyed" : ", unregistered"));
            Hub hub;
            Participant sender(&hub);
            HubKey key = sender.Register(501, kPath, 1);
            Remover remover(&hub, destroy);
            remover.Register(501, kPath, 1);
            // Registered after the remover and before the participant called after, so the removal
            // happens while the hub still has both of them to reach.
            auto* victim = new Participant(&hub);
            victim->Register(501, kPath, 1);
            Participant after(&hub);
            after.Register(501, kPath, 1);
            // Set only now, since the vote on after's registration would otherwise remove the
            // victim too early.
            remover.victim = victim;
            victim->asked = after.asked = 0;   // the registrations' own votes
            if (vote) {
                CBaseRequest request(CBaseRequest::CodeStatusQuery, 1, CBaseRequest::CarrierPlain);
                EXPECT_EQ(2, hub.Ask(&sender, key, &request));
                EXPECT_EQ(1, after.asked);
                // A destroyed victim's counters can't be read, so that case relies on the other
                // checks.
                if (!destroy) {
                    EXPECT_EQ(0, victim->asked);
                }
            } else {
                EXPECT_EQ(&sender, hub.Notify(&sender, key, 7));
                EXPECT_EQ(1, after.notified);
                if (!destroy) {
                    EXPECT_EQ(0, victim->notified);
                }
            }
            if (!destroy)
                delete victim;
            // Sender, remover and after remain in both modes.
            EXPECT_EQ(3u, hub.Registrations().size());
        }
}

} // namespace hub_test
