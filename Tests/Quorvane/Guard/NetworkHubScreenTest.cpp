// The network group's sections and the process tree offscreen over the sample controller and a
// stand-in administrator prompt: what they show, how their buttons answer and what they ask of
// the controller and the prompt.

#include "AddressBlockTable.h"
#include "BlockedHostsState.h"
#include "EventWait.h"
#include "RecordingPrivilegedOperations.h"
#include "HubScreenSteps.h"
#include "InLanguage.h"
#include "NetworkHubRecordBuilders.h"
#include "PrivacyHubSampleController.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

class NetworkHubScreenTest : public ::testing::Test
{
protected:
    // Builds the small file tree the blocker reads. The assertions are fatal, and a fatal failure
    // here makes the framework skip the test body, so no test runs on half a fixture.
    void SetUp() override
    {
        registerQmlTypes();
        // The expected texts are English, so the language is fixed before any screen is loaded.
        Settings::shared().setLanguage(AppLanguage::english);
        ASSERT_TRUE(QDir().mkpath(root.path() + "/etc"));
        // Opening a file for writing does not create missing folders, so both folders come before
        // the files below.
        ASSERT_TRUE(QDir().mkpath(root.path() + "/usr/sbin"));
        QFile hosts(root.path() + "/etc/hosts");
        ASSERT_TRUE(hosts.open(QIODevice::WriteOnly));
        // Just the tagged line counts as a block: the connection tests start from a title ending
        // in (1) with tracker.example, and localhost is not listed.
        hosts.write("127.0.0.1 localhost\n0.0.0.0 tracker.example # Zelvix Guard\n");
        hosts.close();
        QFile nft(root.path() + AddressBlockTable::nftTool);
        ASSERT_TRUE(nft.open(QIODevice::WriteOnly));
        nft.close();
        // The tool's file is empty, so nothing but its presence and its execute permission can
        // matter to a test.
        nft.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }

    // Opens the harness on one section, named by its case name as in menuItem_dnsIntegrity.
    // Whatever the controller should show at first has to be set before this call. A failed load
    // is reported here with the QML warnings and also returned, so that the caller can stop with
    // ASSERT_TRUE.
    bool load(QmlLoadChecker& checker, const char* section)
    {
        const QString harness =
            QUrl::fromLocalFile(QStringLiteral(ZELVIX_GUARD_TEST_QML "/PrivacyHubHarness.qml")).toString();
        const bool loaded =
            checker.loadWithProperties(harness, {{"testController", QVariant::fromValue<QObject*>(&controller)},
                                   {"testHostBlocker", QVariant::fromValue<QObject*>(&configuration)}});
        EXPECT_TRUE(loaded) << checker.warnings().join('\n').toStdString();
        QmlLoadChecker::settle();
        clickAndSettle(find(checker, "quickMenuButton"));
        clickAndSettle(find(checker, QStringLiteral("menuItem_") + section));
        // Calls recorded while the menu was used are dropped, so the exact comparisons with
        // controller.calls count just what the test itself pressed.
        controller.clearCalls();
        return loaded;
    }
    // Reaches the list's state object through a property of the open network section. It is null
    // when that section is not found, and callers use the result unchecked, so call it only after
    // load has opened "network".
    QObject* blockedHosts(const QmlLoadChecker& checker) const
    {
        QQuickItem* section = find(checker, "networkSection");
        return section ? section->property("blockedHosts").value<QObject*>() : nullptr;
    }
    // Gathers every item with the name below the root. Cards repeat the same inner names, so tests
    // pick a card by index here and then search inside it with findItem.
    QList<QQuickItem*> all(const QmlLoadChecker& checker, const QString& name) const
    {
        return QuickItemSearch::findItems(checker.root(), name);
    }
    // Changes to the controller's fields are made first and announced together here; settling lets
    // the bindings catch up before the next expectation.
    void republish()
    {
        controller.publish();
        QmlLoadChecker::settle();
    }
    // A missing item reads as an empty string, so a comparison with a real text fails instead of
    // the test crashing.
    static QString text(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
    static void expectNoWarnings(const QmlLoadChecker& checker)
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    PrivacyHubSampleController controller;
    QTemporaryDir root;
    RecordingPrivilegedOperations privileged;
    // Kept last: it takes the root's path and the address of the recorder, and members are built
    // in the order they are declared and destroyed in reverse. It is also built before SetUp runs,
    // when the hosts file does not exist yet, so the list cannot come from its constructor alone.
    HostBlockerConfiguration configuration{
        HostBlockerEnvironment{platform::HostPaths(root.path(), QStringLiteral("/nonexistent")), &privileged,
                               root.path() + QStringLiteral("/data/blocked_addresses.json")}};
};

TEST_F(NetworkHubScreenTest, DNSSectionBeforeAndAfterAReportAndItsFlush)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker, "dnsIntegrity"));
    // Without a report there is nothing to say about the hosts file or the resolvers, so both stay
    // hidden while the card below is already there.
    EXPECT_FALSE(shown(find(checker, "dnsStatusLine")));
    EXPECT_FALSE(shown(find(checker, "resolverList")));
    {
        // Polish holds just inside these braces; the status line and the severity label further
        // down are expected in English again.
        const InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(text(findItem(find(checker, "dnsCleanCard"), "cleanCardText")),
                  QString::fromUtf8("Plik /etc/hosts oraz zapytania sieciowe DNS zachowują pełną integralność."));
    }

    NetworkIntegrityReport report;
    report.hostsFileClean = false;
    report.activeDNSServers = {"127.0.0.2", "127.0.0.3"};
    // The domain carries markup on purpose. The title must show the tags as typed, which is why
    // its text format is checked as well as its text.
    report.threats = {integrityThreat("<b>x</b>", ThreatSeverity::high)};
    controller.network()->setNetworkIntegrityReport(report);
    republish();
    EXPECT_EQ(text(find(checker, "dnsStatusLine")),
              QString::fromUtf8("/etc/hosts status: Modifications detected • DNS resolvers: 2"));
    EXPECT_EQ(all(checker, "resolverChip").size(), 2);
    const QList<QQuickItem*> threats = all(checker, "dnsThreatCard");
    ASSERT_EQ(threats.size(), 1);
    EXPECT_EQ(text(findItem(threats[0], "threatTitle")), "Przekierowanie domeny <b>x</b>");
    EXPECT_EQ(findItem(threats[0], "threatTitle")->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(text(findItem(threats[0], "threatLabel")), "High");
    EXPECT_FALSE(shown(find(checker, "dnsCleanCard")));

    // The screen asks the engine itself, and the button waits while it flushes.
    clickAndSettle(find(checker, "flushDNSButton"));
    EXPECT_EQ(controller.engineCalls(), QStringList{"flushDNSCache"});
    // The engine and the controller record separately: the flush appears in the first list, and
    // this one must stay empty.
    EXPECT_TRUE(controller.calls.isEmpty()) << controller.calls.join(' ').toStdString();
    // The fake engine holds its answer until the test gives one, so the waiting state lasts as
    // long as these checks need.
    EXPECT_FALSE(find(checker, "flushDNSButton")->isEnabled());
    EXPECT_TRUE(shown(find(checker, "flushSpinner")));
    clickAndSettle(find(checker, "flushDNSButton"));
    EXPECT_EQ(controller.engineCalls().size(), 1) << "a second press while flushing does nothing";
    // A failed flush only clears the flag: the report stays, and no audit is asked.
    ASSERT_EQ(controller.fakeEngine->dnsFlushes.size(), 1);
    // The answer does arrive, but it carries false, which is the failure case. The button must
    // come back even so, or the user could never try again.
    controller.fakeEngine->dnsFlushes.last().succeed(false);
    republish();
    EXPECT_EQ(controller.engineCalls().size(), 1);
    EXPECT_TRUE(find(checker, "flushDNSButton")->isEnabled());
    EXPECT_EQ(all(checker, "dnsThreatCard").size(), 1);

    // The same report with no resolvers: the list hides on an empty list too, not just before the
    // first report.
    report.activeDNSServers.clear();
    controller.network()->setNetworkIntegrityReport(report);
    republish();
    EXPECT_FALSE(shown(find(checker, "resolverList")));
    expectNoWarnings(checker);
}

TEST_F(NetworkHubScreenTest, ConnectionCardsExpandOneAtATimeAndBlockThroughThePrompt)
{
    QList<NetworkConnectionItem> sockets;
    // 45 sockets exceed what the screen draws: the title counts 45, while 30 cards are made.
    for (int i = 0; i < 45; ++i)
        sockets.append(connection(100 + i, QStringLiteral("proc%1").arg(i)));
    sockets[0].processName = QStringLiteral("<b>x</b>");
    // Socket 1 has no program path and no single remote address. Its card must offer neither
    // reveal nor block, yet still show the remote text.
    sockets[1].executablePath.clear();
    sockets[1].remoteAddress = QStringLiteral("*");
    controller.activeNetworkSockets = GuardNetworkSocketList(sockets);

    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker, "network"));
    // The hosts file is read in the background, so the count is awaited rather than read once.
    ASSERT_TRUE(waitUntil([&] { return text(find(checker, "blockedHostsTitle")).endsWith("(1)"); }));
    EXPECT_EQ(text(find(checker, "blockedHostText")), "tracker.example");
    EXPECT_EQ(text(find(checker, "networkTitle")),
              QString::fromUtf8("Network Connections & IP Blocking (45)"));
    const QList<QQuickItem*> cards = all(checker, "connectionCard");
    ASSERT_EQ(cards.size(), 30);
    EXPECT_EQ(text(findItem(cards[0], "connectionProcess")), "<b>x</b>");
    EXPECT_EQ(findItem(cards[0], "connectionProcess")->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_FALSE(shown(findItem(cards[1], "blockButton")));
    EXPECT_FALSE(shown(findItem(cards[1], "revealButton")));
    EXPECT_TRUE(shown(findItem(cards[1], "connectionRemote")));

    // Opening card 3 closes card 2, and a second press on card 3 closes it too, so at most one
    // card is open and none is a valid state.
    clickAndSettle(findItem(cards[2], "expandButton"));
    EXPECT_TRUE(shown(findItem(cards[2], "connectionDetails")));
    clickAndSettle(findItem(cards[3], "expandButton"));
    EXPECT_FALSE(shown(findItem(cards[2], "connectionDetails")));
    EXPECT_TRUE(shown(findItem(cards[3], "connectionDetails")));
    clickAndSettle(findItem(cards[3], "expandButton"));
    EXPECT_FALSE(shown(findItem(cards[3], "connectionDetails")));

    // The add row stays as it was while a card blocks its remote address.
    clickAndSettle(find(checker, "addHostButton"));
    EXPECT_TRUE(shown(find(checker, "addHostRow")));
    clickAndSettle(findItem(cards[2], "blockButton"));
    ASSERT_TRUE(waitUntil([&] { return text(find(checker, "blockedHostsTitle")).endsWith("(2)"); }));
    EXPECT_TRUE(shown(find(checker, "addHostRow")));
    ASSERT_EQ(privileged.requests.size(), 1u);
    EXPECT_EQ(privileged.requests[0].method, HelperProtocol::Method::setBlockedAddresses);
    // The request carries the list of addresses alone. tracker.example is blocked at this moment
    // as well but is not among the arguments, because host names and addresses are kept apart.
    EXPECT_EQ(privileged.requests[0].arguments, QStringList{"127.0.0.34"});

    // A typed host: the row closes and the host is listed once the prompt has answered.
    blockedHosts(checker)->setProperty("newHostEntry", QStringLiteral(" ads.example "));
    clickAndSettle(find(checker, "addHostConfirm"));
    EXPECT_FALSE(shown(find(checker, "addHostRow")));
    ASSERT_TRUE(waitUntil([&] { return all(checker, "blockedHostRow").size() == 3; }));
    QStringList rows;
    for (QQuickItem* row : all(checker, "blockedHostRow"))
        rows.append(text(findItem(row, "blockedHostText")));
    EXPECT_EQ(rows, (QStringList{"tracker.example", "ads.example", "127.0.0.34"}));

    clickAndSettle(findItem(cards[2], "revealButton"));
    clickAndSettle(findItem(find(checker, "networkRefresh"), "scanButton"));
    // This is the whole list since load, so expanding, blocking and adding a host made no call to
    // the controller.
    EXPECT_EQ(controller.calls, (QStringList{"revealPath(/usr/bin/proc2)", "refreshPrivacyAndNetwork()"}));
    expectNoWarnings(checker);
}

TEST_F(NetworkHubScreenTest, ANewSampleChangesTheCardsInPlace)
{
    QList<NetworkConnectionItem> sockets;
    for (int i = 0; i < 3; ++i)
        sockets.append(connection(100 + i, QStringLiteral("proc%1").arg(i)));
    controller.activeNetworkSockets = GuardNetworkSocketList(sockets);
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker, "network"));
    const QList<QQuickItem*> before = all(checker, "connectionCard");
    ASSERT_EQ(before.size(), 3);
    // An open card is the state that would be lost if the cards were rebuilt; it is checked again
    // after the new sample.
    clickAndSettle(findItem(before[1], "expandButton"));

    // The next sample: the first connection's program changed and a fourth connection came.
    sockets[0].processName = QStringLiteral("renamed");
    sockets.append(connection(200, QStringLiteral("newcomer")));
    controller.activeNetworkSockets = GuardNetworkSocketList(sockets);
    republish();
    const QList<QQuickItem*> after = all(checker, "connectionCard");
    ASSERT_EQ(after.size(), 4);
    // Only pointers are compared, and the items are then read through the new list. Replaced cards
    // would fail here without a deleted one being used.
    EXPECT_EQ(after.mid(0, 3), before) << "the cards that were shown are the same objects";
    EXPECT_EQ(text(findItem(after[0], "connectionProcess")), "renamed");
    EXPECT_EQ(text(findItem(after[3], "connectionProcess")), "newcomer");
    EXPECT_TRUE(shown(findItem(after[1], "connectionDetails")));
    expectNoWarnings(checker);
}

TEST_F(NetworkHubScreenTest, NoConnectionsWhileARefreshRunsAndAnUnblockFromTheList)
{
    // Set before load, so the first drawing already sees a running refresh with no sockets and the
    // empty card speaks of scanning.
    controller.isLoadingPrivacyNetwork = true;
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker, "network"));
    EXPECT_TRUE(shown(findItem(find(checker, "networkRefresh"), "scanSpinner")));
    EXPECT_EQ(text(findItem(find(checker, "networkEmptyCard"), "cleanCardText")),
              QString::fromUtf8("Scanning network connections..."));
    // The blocked list does not depend on the scan: its row appears while the spinner is still on.
    ASSERT_TRUE(waitUntil([&] { return all(checker, "blockedHostRow").size() == 1; }));

    // A cancelled prompt changes nothing and shows nothing.
    privileged.outcome = {PrivilegedOperations::Outcome::Status::cancelled, std::nullopt};
    clickAndSettle(find(checker, "unblockButton"));
    // Waiting for one row would prove nothing, since there is one already. The end of the work is
    // awaited instead, and the row is counted after it.
    ASSERT_TRUE(waitUntil([&] { return !blockedHosts(checker)->property("isWorking").toBool(); }));
    EXPECT_EQ(all(checker, "blockedHostRow").size(), 1);
    privileged.outcome = PrivilegedOperations::Outcome::done();
    clickAndSettle(find(checker, "unblockButton"));
    ASSERT_TRUE(waitUntil([&] { return shown(find(checker, "noBlockedHosts")); }));
    EXPECT_TRUE(controller.calls.isEmpty()) << controller.calls.join(' ').toStdString();
    // One request for the cancelled press and one for the accepted one: a cancelled prompt is not
    // asked again by itself.
    EXPECT_EQ(privileged.requests.size(), 2u);
    expectNoWarnings(checker);
}

TEST_F(NetworkHubScreenTest, ProcessTreeCapsFiltersExpandsAndActsThroughTheController)
{
    QList<ProcessTreeNode> nodes;
    // Nodes 0 and 1 are suspicious and node 5 alone uses the processor. 120 nodes exceed the 50
    // cards drawn, so the counter reads "50 / 120".
    for (int i = 0; i < 120; ++i)
        nodes.append(process(1000 + i, QStringLiteral("p%1").arg(i), i == 5 ? 55.5 : 0, i, i < 2));
    nodes[1].executablePath.clear();
    nodes[0].name = QStringLiteral("<b>x</b>");
    nodes[0].parentName = QStringLiteral("bash");
    controller.processTreeNodes = GuardProcessNodeList(nodes);

    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker, "processTree"));
    EXPECT_EQ(text(find(checker, "processTitle")), QString::fromUtf8("Process Tree & Anomalies (120)"));
    EXPECT_EQ(text(find(checker, "processCount")), "50 / 120");
    QList<QQuickItem*> cards = all(checker, "processCard");
    ASSERT_EQ(cards.size(), 50);
    EXPECT_EQ(text(findItem(cards[0], "processName")), "<b>x</b>");
    EXPECT_EQ(findItem(cards[0], "processName")->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_TRUE(shown(findItem(cards[0], "anomalyBadge")));
    EXPECT_TRUE(shown(findItem(cards[0], "parentLine")));
    EXPECT_FALSE(shown(findItem(cards[2], "parentLine")));
    EXPECT_EQ(findItem(cards[1], "processPath")->property("fullText").toString(),
              QString::fromUtf8("(no path)"));
    EXPECT_FALSE(shown(findItem(cards[1], "revealButton")));
    EXPECT_FALSE(shown(findItem(cards[1], "virusTotalButton")));
    // Ending a process needs no path, so this button stays where reveal and the lookup are hidden.
    EXPECT_TRUE(shown(findItem(cards[1], "killButton")));
    EXPECT_EQ(text(findItem(cards[5], "processCpu")), "CPU 55.5%");

    clickAndSettle(findItem(cards[0], "expandButton"));
    EXPECT_TRUE(shown(findItem(cards[0], "processDetails")));
    EXPECT_EQ(text(findItem(cards[0], "processReason")),
              QString::fromUtf8("Proces uruchomiony z katalogu tymczasowego"));
    clickAndSettle(findItem(cards[2], "expandButton"));
    EXPECT_FALSE(shown(findItem(cards[0], "processDetails")));
    EXPECT_TRUE(shown(findItem(cards[2], "noAnomalies")));

    clickAndSettle(findItem(cards[0], "killButton"));
    clickAndSettle(findItem(cards[0], "virusTotalButton"));
    clickAndSettle(findItem(cards[0], "revealButton"));
    clickAndSettle(findItem(find(checker, "processRefresh"), "scanButton"));
    // Presses are recorded in order, and the card of process 1000 still answers after its kill,
    // because the sample controller does not take the node away.
    EXPECT_EQ(controller.calls, (QStringList{"terminateProcess(1000)", "openVirusTotalForProcess(1000)",
                                             "revealPath(/usr/bin/p0)", "refreshProcessTree()"}));

    clickAndSettle(find(checker, "suspiciousFilter"));
    // The filter changes the first number and leaves the total: 2 of 120.
    EXPECT_EQ(text(find(checker, "processCount")), "2 / 120");
    EXPECT_EQ(all(checker, "processCard").size(), 2);

    // The filter from above is still on, so with the last marks gone the list is empty because of
    // the filter, and a card says so with the full count.
    for (ProcessTreeNode& node : nodes) {
        node.isSuspicious = false;
        node.suspiciousReasons.clear();
    }
    controller.processTreeNodes = GuardProcessNodeList(nodes);
    republish();
    EXPECT_TRUE(shown(find(checker, "noSuspiciousCard")));
    EXPECT_EQ(text(find(checker, "noSuspiciousText")),
              QString::fromUtf8("None of the 120 detected processes shows anomalies."));

    // No nodes at all is a different case from none left by the filter: with the filter still on,
    // the empty card must show the running analysis.
    controller.processTreeNodes = GuardProcessNodeList();
    controller.isLoadingProcessTree = true;
    republish();
    EXPECT_EQ(text(findItem(find(checker, "processEmptyCard"), "cleanCardText")),
              QString::fromUtf8("Analyzing the process tree and signatures..."));
    EXPECT_TRUE(shown(findItem(find(checker, "processRefresh"), "scanSpinner")));
    expectNoWarnings(checker);
}

} // namespace
} // namespace zelvix::test
