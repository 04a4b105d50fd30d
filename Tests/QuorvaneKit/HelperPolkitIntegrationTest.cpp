// The real daemon asking the system's real polkit daemon, on a private bus, for a client
// run by an ordinary user.
#include "FakePolkitService.h"
#include "HelperConnectionHandler.h"
#include "HelperPrinters.h"
#include "HelperProbeRunner.h"
#include "HelperRequest.h"
#include "PacketSocket.h"
#include "TestDaemon.h"
#include "TestPolkit.h"
#include "TreeSnapshot.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zelvix;
using Method = HelperProtocol::Method;

namespace {

const QString vault = QStringLiteral("/var/lib/zelvix/QuarantineVault");

// What the user's desktop session would decide, for the test's user: the purge allowed,
// the DNS flush refused. Everything else follows the installed policy's defaults.
const QByteArray sessionRules = R"(polkit.addRule(function(action, subject) {
  if (subject.user != "nobody")
    return polkit.Result.NOT_HANDLED;
  if (action.id == "com.zelvix.helper.purge-memory")
    return polkit.Result.YES;
  if (action.id == "com.zelvix.helper.flush-dns")
    return polkit.Result.NO;
  return polkit.Result.NOT_HANDLED;
});
)";

/// The installed policy without one of its actions, as an outdated policy file would be.
QByteArray policyWithout(const QString& actionId)
{
    QString policy = QString::fromUtf8(test::TestPolkit::installedPolicy());
    policy.remove(QRegularExpression(QStringLiteral("  <action id=\"") +
                                         QRegularExpression::escape(actionId) +
                                         QStringLiteral("\">.*?</action>\n"),
                                     QRegularExpression::DotMatchesEverythingOption));
    return policy.toUtf8();
}

QString step(Method method, const QStringList& arguments, quint64 id, int revision = HelperWire::textRevision)
{
    return QString::fromUtf8(HelperRequest{id, method, arguments, revision}.encode());
}

class HelperPolkitIntegrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::TestDaemon::canAdmitClients())
            GTEST_SKIP() << test::TestDaemon::cannotAdmitClientsReason;
        if (!test::TestPolkit::canRun())
            GTEST_SKIP() << test::TestPolkit::cannotRunReason;
        ::chmod(QFile::encodeName(m_programs.path()).constData(), 0755);
        // The client is the genuine application for the peer check, though nobody runs
        // it: a root-owned copy laid out as installed (0711, in a root-owned folder, which
        // also makes it not dumpable from exec on), named by the daemon's record, mapping
        // only its own file and the system's libraries, started with a clean environment.
        m_application = test::installProbe(m_programs.path(), QStringLiteral("Quorvane"));
        m_daemon.trust(m_application);
        for (const char* tool : {"/usr/sbin/purge", "/usr/bin/resolvectl", "/usr/bin/mdutil"})
            m_daemon.addTool(QString::fromLatin1(tool),
                             "touch '" + QFile::encodeName(marker(QString::fromLatin1(tool))) + "'");
        m_daemon.writeFile(QStringLiteral("/proc/self/mountinfo"), "20 1 8:1 / / rw - ext4 /dev/x rw\n");
        m_daemon.writeFile(QStringLiteral("/Library/LaunchDaemons/job.plist"), "job");
    }

    QString marker(const QString& tool) const
    {
        return m_daemon.root() + QStringLiteral("/ran-") + tool.section(QLatin1Char('/'), -1);
    }

    test::ProbeRun runAsNobody(const QStringList& steps)
    {
        test::ProbeLaunch launch{m_application, steps};
        launch.asNobody = true;
        return test::runProbe(m_daemon.socketPath(), launch);
    }

    QTemporaryDir m_programs;
    QString m_application;
    test::TestDaemon m_daemon;
};

QByteArray outcome(quint64 id, bool success, std::optional<QString> text = std::nullopt)
{
    return HelperResponse::outcome(id, success, std::move(text)).encode();
}

} // namespace

TEST_F(HelperPolkitIntegrationTest, EachRequestIsCarriedOutOnlyAsPolkitDecidesForTheCallingProcess)
{
    test::TestPolkit polkit(policyWithout(QStringLiteral("com.zelvix.helper.reindex-volume")),
                            {{QStringLiteral("50-session.rules"), sessionRules}});
    ASSERT_TRUE(polkit.start());
    m_daemon.useSystemBus(polkit.bus().address());
    ASSERT_TRUE(m_daemon.start());
    m_daemon.openToOtherUsers();

    const QString denied = HelperConnectionHandler::notAuthorizedText;
    const test::ProbeRun run = runAsNobody({
        step(Method::helperVersion, {}, 1),
        step(Method::purgeMemory, {}, 2),   // allowed
        step(Method::flushDNSCache, {}, 3), // refused
        // Needs the administrator's password, and no agent is there to ask for it.
        step(Method::quarantineSystemPersistenceFile,
             {QStringLiteral("/Library/LaunchDaemons/job.plist"), vault + QStringLiteral("/job.plist")}, 4),
        // An action polkit does not know.
        step(Method::reindexVolume, {QStringLiteral("/")}, 5),
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.replies,
              (QByteArrayList{R"({"id":1,"version":"4"})", outcome(2, true), outcome(3, false, denied),
                              outcome(4, false, denied), outcome(5, false, denied)}));
    EXPECT_TRUE(QFile::exists(marker(QStringLiteral("/usr/sbin/purge"))));
    EXPECT_FALSE(QFile::exists(marker(QStringLiteral("/usr/bin/resolvectl"))));
    EXPECT_FALSE(QFile::exists(marker(QStringLiteral("/usr/bin/mdutil"))));
    EXPECT_TRUE(QFile::exists(m_daemon.hostPath(QStringLiteral("/Library/LaunchDaemons/job.plist"))));
    EXPECT_FALSE(QFile::exists(m_daemon.hostPath(vault + QStringLiteral("/job.plist"))));
}

TEST_F(HelperPolkitIntegrationTest, WhenPolkitIsGoneNothingIsCarriedOut)
{
    test::TestPolkit polkit(test::TestPolkit::installedPolicy(),
                            {{QStringLiteral("50-session.rules"), sessionRules}});
    ASSERT_TRUE(polkit.start());
    m_daemon.useSystemBus(polkit.bus().address());
    ASSERT_TRUE(m_daemon.start());
    m_daemon.openToOtherUsers();
    polkit.stop();

    const test::ProbeRun run =
        runAsNobody({step(Method::helperVersion, {}, 1), step(Method::purgeMemory, {}, 2),
                     step(Method::purgeMemory, {}, 3, HelperWire::currentRevision)});
    EXPECT_EQ(run.exitCode, 0);
    // A client that reads sentences gets the refusal's kind beside the same Polish text.
    HelperResponse told = HelperResponse::outcome(3, false, HelperConnectionHandler::noAuthorityText);
    told.sentence = GuardSentence::of(GuardPhraseKind::helperNoAuthority);
    EXPECT_EQ(run.replies,
              (QByteArrayList{R"({"id":1,"version":"4"})",
                              outcome(2, false, HelperConnectionHandler::noAuthorityText), told.encode()}));
    EXPECT_FALSE(QFile::exists(marker(QStringLiteral("/usr/sbin/purge"))));
}

TEST(HelperPendingAuthorizationTest, AWaitingCallerHoldsUpNoOneAndNothingIsDoneOnceItIsGone)
{
    if (!test::TestDaemon::canAdmitClients())
        GTEST_SKIP() << test::TestDaemon::cannotAdmitClientsReason;
    using platform::PacketSocket;
    test::PrivateSystemBus bus;
    test::FakePolkitService polkit(bus.address());
    // As while polkit's dialog waits for a password.
    polkit.answer(QStringLiteral("com.zelvix.helper.vault-move"), test::FakePolkitService::Answer::hold);
    ASSERT_TRUE(polkit.start());
    test::TestDaemon daemon;
    daemon.useSystemBus(bus.address());
    daemon.trustThisTestProgram();
    daemon.writeFile(QStringLiteral("/Library/LaunchDaemons/job.plist"), "job");
    daemon.addTool(QStringLiteral("/usr/sbin/purge"), "exit 0");
    ASSERT_TRUE(daemon.start());
    const auto before = test::snapshotTree(daemon.root());

    PacketSocket waiting = PacketSocket::connectTo(daemon.socketPath());
    ASSERT_TRUE(waiting.send(HelperRequest{
        1,
        Method::quarantineSystemPersistenceFile,
        {QStringLiteral("/Library/LaunchDaemons/job.plist"), vault + QStringLiteral("/job.plist")}}
                                 .encode()));
    ASSERT_TRUE(polkit.waitForChecks(1));
    // The daemon asked for this very process.
    const auto asked = polkit.checks().at(0);
    EXPECT_EQ(asked.subjectKind, QStringLiteral("unix-process"));
    EXPECT_EQ(asked.pid, quint32(::getpid()));
    EXPECT_EQ(asked.uid, qint32(::geteuid()));
    QFile stat(QStringLiteral("/proc/self/stat"));
    ASSERT_TRUE(stat.open(QIODevice::ReadOnly));
    const QByteArray fields = stat.readAll();
    EXPECT_EQ(asked.startTime, fields.mid(fields.lastIndexOf(')') + 2).split(' ').at(19).toULongLong());
    EXPECT_EQ(asked.flags, 1u);

    // Another caller is served meanwhile.
    PacketSocket other = PacketSocket::connectTo(daemon.socketPath());
    ASSERT_TRUE(other.send(HelperRequest{2, Method::purgeMemory, {}}.encode()));
    const auto answered = other.receive(1 << 20, std::chrono::seconds(30));
    ASSERT_EQ(answered.status, PacketSocket::ReceiveStatus::packet);
    EXPECT_EQ(HelperResponse::decode(answered.data), HelperResponse::outcome(2, true, std::nullopt));

    // The waiting caller gives up: its check is withdrawn and nothing is moved.
    waiting.close();
    ASSERT_TRUE(polkit.waitForCancellations(1));
    EXPECT_EQ(polkit.cancellations(), QList<QString>{asked.cancellationId});
    // And the daemon goes on serving.
    PacketSocket after = PacketSocket::connectTo(daemon.socketPath());
    ASSERT_TRUE(after.send(HelperRequest{3, Method::helperVersion, {}}.encode()));
    ASSERT_EQ(after.receive(1 << 20, std::chrono::seconds(30)).status, PacketSocket::ReceiveStatus::packet);
    EXPECT_EQ(test::snapshotTree(daemon.root()), before);
    EXPECT_TRUE(daemon.isRunning());
}
