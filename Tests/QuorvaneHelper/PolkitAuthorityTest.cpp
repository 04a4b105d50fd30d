// The daemon's polkit client against an authority of the test's own on a private bus.
#include "PolkitAuthority.h"
#include "FakePolkitService.h"
#include "HelperActions.h"
#include "PrivateSystemBus.h"
#include "ProcessHandle.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <future>
#include <sys/socket.h>
#include <unistd.h>

using namespace zelvix;
using Answer = test::FakePolkitService::Answer;
using Decision = AuthorizationDecision;

namespace {

/// A connected pair standing for the caller's connection: the daemon's end and the caller's.
struct CallerConnection
{
    int daemonEnd = -1;
    int callerEnd = -1;

    CallerConnection()
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) == 0) {
            daemonEnd = ends[0];
            callerEnd = ends[1];
        }
    }
    ~CallerConnection()
    {
        hangUp();
        if (daemonEnd >= 0)
            ::close(daemonEnd);
    }
    void hangUp()
    {
        if (callerEnd >= 0)
            ::close(callerEnd);
        callerEnd = -1;
    }
};

class PolkitAuthorityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        m_previous = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        m_hadPrevious = qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_bus.address().toUtf8());
    }
    void TearDown() override
    {
        if (m_hadPrevious)
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_previous);
        else
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }

    test::PrivateSystemBus m_bus;
    PolkitAuthority m_authority;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

const AuthorizationSubject caller{4242, 987654321, 1000};

} // namespace

TEST_F(PolkitAuthorityTest, AsksForTheCallingProcessAndLetsPolkitAskTheUser)
{
    test::FakePolkitService polkit(m_bus.address());
    polkit.answer(HelperActions::flushDNS, Answer::notAuthorized);
    polkit.answer(HelperActions::vaultMove, Answer::challenge);
    polkit.answer(HelperActions::vaultRestore, Answer::unknownAction);
    ASSERT_TRUE(polkit.start());
    CallerConnection connection;

    const struct
    {
        QString action;
        Decision decision;
    } cases[] = {
        {HelperActions::purgeMemory, Decision::authorized},
        {HelperActions::flushDNS, Decision::notAuthorized},
        // Needs a password nobody typed: not authorised.
        {HelperActions::vaultMove, Decision::notAuthorized},
        // polkit's error for an action it does not know is a refusal, never a pass.
        {HelperActions::vaultRestore, Decision::notAuthorized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(m_authority.check(caller, c.action, connection.daemonEnd), c.decision);
        const std::string log = ::testing::internal::GetCapturedStderr();
        // Every refusal leaves a line in the daemon's log, naming the action and the caller.
        if (c.decision == Decision::authorized)
            EXPECT_EQ(log, "");
        else
            EXPECT_NE(log.find(c.action.toStdString() + ", pid 4242, uid 1000); the request is refused"),
                      std::string::npos)
                << log;
    }
    const auto checks = polkit.checks();
    ASSERT_EQ(checks.size(), qsizetype(std::size(cases)));
    QStringList cancellationIds;
    for (qsizetype i = 0; i < checks.size(); ++i) {
        EXPECT_EQ(checks[i].subjectKind, QStringLiteral("unix-process"));
        EXPECT_EQ(checks[i].pid, quint32(caller.pid));
        EXPECT_EQ(checks[i].startTime, caller.startTime);
        EXPECT_EQ(checks[i].uid, qint32(caller.uid));
        EXPECT_EQ(checks[i].actionId, cases[i].action);
        EXPECT_EQ(checks[i].flags, 1u) << "AllowUserInteraction";
        cancellationIds << checks[i].cancellationId;
    }
    cancellationIds.removeDuplicates();
    EXPECT_EQ(cancellationIds.size(), checks.size()) << "each check can be withdrawn on its own";
    EXPECT_TRUE(polkit.cancellations().isEmpty());
}

TEST_F(PolkitAuthorityTest, WithoutAnAuthorityEveryRequestIsRefused)
{
    CallerConnection connection;
    // A bus on which nobody owns polkit's name.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(m_authority.check(caller, HelperActions::purgeMemory, connection.daemonEnd),
              Decision::unavailable);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no polkit authority answered"), std::string::npos) << log;
    // No bus at all.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/zelvix-test-bus");
    EXPECT_EQ(m_authority.check(caller, HelperActions::purgeMemory, connection.daemonEnd),
              Decision::unavailable);
}

TEST_F(PolkitAuthorityTest, APendingCheckHoldsUpNoOtherAndIsWithdrawnWhenItsCallerGoes)
{
    test::FakePolkitService polkit(m_bus.address());
    // As while a password dialog is open.
    polkit.answer(HelperActions::vaultMove, Answer::hold);
    ASSERT_TRUE(polkit.start());
    CallerConnection waiting;
    CallerConnection other;

    auto pending = std::async(std::launch::async, [&] {
        return m_authority.check(caller, HelperActions::vaultMove, waiting.daemonEnd);
    });
    ASSERT_TRUE(polkit.waitForChecks(1));
    EXPECT_EQ(m_authority.check(caller, HelperActions::purgeMemory, other.daemonEnd), Decision::authorized);
    EXPECT_EQ(pending.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    waiting.hangUp();
    EXPECT_EQ(pending.get(), Decision::callerGone);
    ASSERT_TRUE(polkit.waitForCancellations(1));
    EXPECT_EQ(polkit.cancellations(), QList<QString>{polkit.checks().at(0).cancellationId});
}

TEST_F(PolkitAuthorityTest, NamesTheCallerByItsProcessDescriptorWherePolkitTakesOne)
{
    const platform::ProcessHandle self = platform::ProcessHandle::open(::getpid());
    ASSERT_TRUE(self.isValid());
    AuthorizationSubject subject = caller;
    subject.pid = ::getpid();
    subject.pidfd = self.descriptor();

    const struct
    {
        const char* version;
        bool descriptorPassed;
    } cases[] = {
        {"124", true},
        {"126.1", true},
        {"122", false},
        {"0.105", false},
        // A polkit that does not say which it is.
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(PolkitAuthority::takesProcessDescriptor(c.version), c.descriptorPassed);
        test::FakePolkitService polkit(m_bus.address());
        polkit.reportVersion(QString::fromLatin1(c.version));
        ASSERT_TRUE(polkit.start());
        CallerConnection connection;
        EXPECT_EQ(m_authority.check(subject, HelperActions::purgeMemory, connection.daemonEnd),
                  Decision::authorized);
        // Without a descriptor of the caller, the check goes by pid and start time.
        EXPECT_EQ(m_authority.check(caller, HelperActions::purgeMemory, connection.daemonEnd),
                  Decision::authorized);
        const auto checks = polkit.checks();
        ASSERT_EQ(checks.size(), 2);
        // The descriptor names this very process; pid, start time and uid travel beside it.
        EXPECT_EQ(checks[0].pidfdProcess, c.descriptorPassed ? int(::getpid()) : -1);
        EXPECT_EQ(checks[0].pid, quint32(::getpid()));
        EXPECT_EQ(checks[0].startTime, caller.startTime);
        EXPECT_EQ(checks[0].uid, qint32(caller.uid));
        EXPECT_EQ(checks[1].pidfdProcess, -1);
        EXPECT_EQ(checks[1].pid, quint32(caller.pid));
    }
}
