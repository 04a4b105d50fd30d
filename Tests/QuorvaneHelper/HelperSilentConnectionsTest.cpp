// How the daemon keeps connections that have not spoken yet.
#include "HelperSilentConnections.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

using namespace zelvix;
using Clock = HelperSilentConnections::Clock;
using namespace std::chrono_literals;

namespace {

/// A connection of `uid` accepted at `at`, with a live socket whose other end the test keeps.
struct Connected
{
    AcceptedConnection accepted;
    int peer = -1;
};

Connected connectionOf(uid_t uid, Clock::time_point at)
{
    int ends[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    return {AcceptedConnection{platform::PacketSocket(ends[0]), uid, 0, at}, ends[1]};
}

/// True when the daemon's end of `peer` was closed.
bool closedFor(int peer)
{
    char byte;
    return ::recv(peer, &byte, 1, MSG_DONTWAIT) == 0;
}

} // namespace

TEST(HelperSilentConnectionsTest, PastTheBoundTheOldestSilentOneIsClosedWhateverItsAccount)
{
    const Clock::time_point start = Clock::now();
    HelperSilentConnections silent(10min, 3);
    std::vector<int> peers;
    std::vector<int> descriptors;
    // Three accounts, one connection each, then a fourth account's: the first goes.
    for (uid_t uid = 2000; uid < 2004; ++uid) {
        Connected connected = connectionOf(uid, start + std::chrono::seconds(uid - 2000));
        peers.push_back(connected.peer);
        descriptors.push_back(connected.accepted.socket.descriptor());
        silent.add(std::move(connected.accepted));
    }
    EXPECT_EQ(silent.size(), 3);
    EXPECT_TRUE(closedFor(peers[0]));
    EXPECT_FALSE(closedFor(peers[1]));
    EXPECT_EQ(silent.descriptors(), (std::vector<int>{descriptors[1], descriptors[2], descriptors[3]}));

    // The one that spoke is handed over, the one that hung up closed, the rest kept.
    const auto speaking = silent.take({descriptors[3]}, {descriptors[1]}, start + 5s);
    ASSERT_EQ(speaking.size(), 1u);
    EXPECT_EQ(speaking.front().uid, 2003u);
    EXPECT_TRUE(closedFor(peers[1]));
    EXPECT_EQ(silent.size(), 1);
    for (const int peer : peers)
        ::close(peer);
}

TEST(HelperSilentConnectionsTest, AConnectionIsClosedWhenItsTimeToSpeakRunsOut)
{
    const Clock::time_point start = Clock::now();
    HelperSilentConnections silent(1000ms);
    EXPECT_EQ(silent.nextDeadlineIn(start), -1);
    Connected early = connectionOf(1000, start);
    Connected late = connectionOf(1001, start + 600ms);
    silent.add(std::move(early.accepted));
    silent.add(std::move(late.accepted));
    EXPECT_EQ(silent.nextDeadlineIn(start + 250ms), 750);
    EXPECT_EQ(silent.nextDeadlineIn(start + 5s), 0);

    EXPECT_TRUE(silent.take({}, {}, start + 1200ms).empty());
    EXPECT_TRUE(closedFor(early.peer));
    EXPECT_FALSE(closedFor(late.peer));
    EXPECT_EQ(silent.nextDeadlineIn(start + 1200ms), 400);
    ::close(early.peer);
    ::close(late.peer);
}
