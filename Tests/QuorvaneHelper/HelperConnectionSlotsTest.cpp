// How the daemon shares its serving threads among the users who connect.
#include "HelperConnectionSlots.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zelvix;

namespace {

constexpr uid_t alice = 1000;
constexpr uid_t bob = 1001;
constexpr uid_t carol = 1002;

AcceptedConnection from(uid_t uid)
{
    AcceptedConnection connection;
    connection.uid = uid;
    return connection;
}

const HelperConnectionLimits small{/*total*/ 4, /*perUser*/ 2, /*waitingPerUser*/ 3, /*waitingTotal*/ 5};

} // namespace

TEST(HelperConnectionSlotsTest, OneUsersConnectionsNeverTakeAnotherUsersPlace)
{
    HelperConnectionSlots shared(small);
    EXPECT_TRUE(shared.offer(from(alice)).has_value());
    EXPECT_TRUE(shared.offer(from(alice)).has_value());
    // Alice's share is taken: her next ones wait, up to her queue's length, then are refused.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(shared.offer(from(alice)).has_value());
    EXPECT_EQ(shared.served(alice), 2);
    EXPECT_EQ(shared.waiting(alice), small.waitingPerUser);
    // Bob is served at once all the same.
    EXPECT_TRUE(shared.offer(from(bob)).has_value());
    EXPECT_EQ(shared.served(bob), 1);

    // One of Alice's ends: her own waiting connection takes the slot.
    const auto next = shared.finished(alice);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->uid, alice);
    EXPECT_EQ(shared.served(alice), 2);
    EXPECT_EQ(shared.waiting(alice), small.waitingPerUser - 1);
    // Bob's ending lets in no one of Alice's: she still has her full share.
    EXPECT_FALSE(shared.finished(bob).has_value());
    EXPECT_EQ(shared.served(bob), 0);
}

TEST(HelperConnectionSlotsTest, AFreedSlotGoesToTheWaitingUserWithTheFewestServed)
{
    HelperConnectionSlots shared(small);
    // Alice and Bob take all four shared between them.
    for (uid_t uid : {alice, alice, bob, bob})
        ASSERT_TRUE(shared.offer(from(uid)).has_value());
    // Alice's waits first, Carol's later.
    EXPECT_FALSE(shared.offer(from(alice)).has_value());
    EXPECT_FALSE(shared.offer(from(carol)).has_value());
    EXPECT_EQ(shared.waiting(carol), 1);

    // Bob's slot frees: Carol, served nowhere yet, goes before Alice who came earlier.
    auto next = shared.finished(bob);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->uid, carol);
    // Then, with Alice at her share, the next free slot is no one's but hers to wait for.
    next = shared.finished(bob);
    EXPECT_FALSE(next.has_value());
    next = shared.finished(alice);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->uid, alice);
    EXPECT_EQ(shared.waiting(alice), 0);
}

TEST(HelperConnectionSlotsTest, TheWaitingRoomIsBoundedInAll)
{
    HelperConnectionSlots shared(small);
    for (uid_t uid : {alice, alice, bob, bob})
        ASSERT_TRUE(shared.offer(from(uid)).has_value());
    // Five may wait in all, whoever they belong to.
    const std::vector<uid_t> waiting = {alice, alice, alice, bob, bob};
    for (uid_t uid : waiting)
        EXPECT_FALSE(shared.offer(from(uid)).has_value());
    EXPECT_FALSE(shared.offer(from(carol)).has_value());
    EXPECT_EQ(shared.waiting(carol), 0) << "refused, not waiting";
    EXPECT_EQ(shared.waiting(alice) + shared.waiting(bob), 5);
}
