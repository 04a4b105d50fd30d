// What the network group's sections and the process tree show, by tables over the records the
// controller publishes, taken from the values QML holds as the screens hand them on.

#include "guard/DNSIntegrityPresenter.h"
#include "GuardNetworkIntegrityItem.h"
#include "GuardNetworkSocketList.h"
#include "GuardProcessNodeList.h"
#include "guard/GuardVisibilityPresenter.h"
#include "guard/NetworkConnectionsPresenter.h"
#include "NetworkHubRecordBuilders.h"
#include "guard/ProcessTreePresenter.h"
#include "preferences/Settings.h"
#include "ThroughQml.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

// Takes the DNS section through its three inputs: no report yet, a report with findings, and a
// default report. The second argument of content() is the flush in progress, and it must reach
// isFlushing independently of what the report says.
TEST(DNSIntegrityPresenterTest, StatusLineResolversThreatsAndTheFlush)
{
    // With no report there is no status line, yet the clean card still shows, because that card
    // depends on the absence of threats rather than on the presence of a report.
    const DNSIntegrityContent none = DNSIntegrityPresenter::content(std::nullopt, false);
    EXPECT_FALSE(none.statusLine.has_value());
    EXPECT_FALSE(none.showsResolvers);
    EXPECT_TRUE(none.showsCleanCard);
    EXPECT_FALSE(none.isFlushing);

    NetworkIntegrityReport modified;
    modified.hostsFileClean = false;
    // The resolver figure in the status line is the length of this list, so two entries must read
    // as "DNS resolvers: 2".
    modified.activeDNSServers = {"127.0.0.2", "127.0.0.3"};
    modified.threats = {integrityThreat("apple.com", ThreatSeverity::critical),
                        integrityThreat("clamav.net", ThreatSeverity::info)};
    // Read back from what the controller publishes, as the screen gets it.
    const auto published = throughQml(GuardNetworkIntegrityItem(modified)).record();
    // Stops here if the round trip lost the report; otherwise the presenter would take its
    // no-report path and every later expectation would fail for a misleading reason.
    ASSERT_TRUE(published.has_value());
    const DNSIntegrityContent shown = DNSIntegrityPresenter::content(published, true);
    EXPECT_EQ(shown.statusLine,
              QString::fromUtf8("/etc/hosts status: Modifications detected • DNS resolvers: 2"));
    EXPECT_TRUE(shown.showsResolvers);
    EXPECT_EQ(shown.resolvers, modified.activeDNSServers);
    // The size must hold before the indexed reads below, since reading past the end of a QList is
    // undefined.
    ASSERT_EQ(shown.threats.size(), 2);
    EXPECT_EQ(shown.threats[0].id, "apple.com");
    EXPECT_EQ(shown.threats[0].severity, (SeverityBadge{"Critical", Tint::red}));
    // Severity changes the wording of the badge but not its colour here: an info threat is as red
    // as the critical one above.
    EXPECT_EQ(shown.threats[1].severity, (SeverityBadge{"Info", Tint::red}));
    EXPECT_FALSE(shown.showsCleanCard);
    EXPECT_TRUE(shown.isFlushing);

    // Relies on the defaults of a new report: hosts file clean, no resolvers and no threats.
    // Changing those defaults changes what this part tests.
    NetworkIntegrityReport clean;
    const DNSIntegrityContent quiet = DNSIntegrityPresenter::content(clean, false);
    EXPECT_EQ(quiet.statusLine, QString::fromUtf8("/etc/hosts status: Clean • DNS resolvers: 0"));
    EXPECT_FALSE(quiet.showsResolvers);
    EXPECT_TRUE(quiet.showsCleanCard);
}

TEST(NetworkConnectionsPresenterTest, ThirtyCardsOfFortyFiveAndCountersOverAll)
{
    // The 45 sockets are laid out so that each counter gets a different figure: indexes 0 to 2 are
    // suspicious, 40 to 44 listen, and the other 40 keep the builder's established state. The
    // three suspicious ones are therefore also counted as active.
    QList<NetworkConnectionItem> sockets;
    for (int i = 0; i < 45; ++i) {
        NetworkConnectionItem item = connection(100 + i, QStringLiteral("proc%1").arg(i));
        item.isSuspicious = i < 3;
        if (i >= 40)
            item.state = NetworkSocketState::listen;
        sockets.append(item);
    }
    const auto published = throughQml(GuardNetworkSocketList(sockets)).records();
    // Compares whole records in order, so a field dropped or a row moved on the way through QML
    // stops the test before the presenter is judged on damaged input.
    ASSERT_EQ(published, sockets);
    const NetworkConnectionsContent c = NetworkConnectionsPresenter::content(published, false);
    EXPECT_EQ(c.title, QString::fromUtf8("Network Connections & IP Blocking (45)"));
    // Cards stop at 30 and keep the input order, hence proc0 to proc29, while the title above
    // still gives the full 45.
    ASSERT_EQ(c.cards.size(), 30);
    EXPECT_EQ(c.cards.first().processName, "proc0");
    EXPECT_EQ(c.cards.last().processName, "proc29");
    // The counters run over all sockets, not just the cards. The listening ones sit past index 29,
    // so counting the visible cards alone would give 0 instead of 5.
    EXPECT_EQ(c.badges, (QList<HubStat>{
                            {"exclamationmark.triangle.fill", "3", "Suspicious", Tint::red},
                            {"ear.fill", "5", QString::fromUtf8("Listening"), Tint::orange},
                            {"link", "40", "Active", Tint::accent},
                        }));

    // An empty list while loading and an empty list after loading differ only in the flag, which
    // picks between the scanning text and the nothing-found text. The suspicious badge stays in
    // the row at zero and turns from red to green.
    const NetworkConnectionsContent empty = NetworkConnectionsPresenter::content({}, true);
    EXPECT_EQ(empty.badges.first().tint, Tint::green);
    EXPECT_EQ(empty.badges.first().value, "0");
    EXPECT_EQ(empty.emptyText, QString::fromUtf8("Scanning network connections..."));
    EXPECT_TRUE(empty.isLoading);
    EXPECT_EQ(NetworkConnectionsPresenter::content({}, false).emptyText,
              QString::fromUtf8("No active network connections to analyze"));
}

TEST(NetworkConnectionsPresenterTest, RemoteTextBlockButtonRevealAndVerdicts)
{
    struct Case
    {
        const char* name;
        // An absent address and an empty one are separate inputs: nullopt means there is no remote
        // end, while an empty string is a present value that still produces text.
        std::optional<QString> remote;
        std::optional<qint64> port;
        std::optional<QString> remoteText;
        std::optional<QString> blockHost;
    };
    // The remote text needs both address and port, whatever they hold, so an empty address with
    // port 443 gives ":443" and "*" with port 0 gives "*:0". The block host ignores the port and
    // needs only an address that is neither empty nor "*", which is why the address without a port
    // has no text but can still be blocked.
    const Case cases[] = {
        {"address and port", QStringLiteral("127.0.0.34"), 443, QStringLiteral("127.0.0.34:443"),
         QStringLiteral("127.0.0.34")},
        {"no remote end", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"empty address", QString(), 443, QStringLiteral(":443"), std::nullopt},
        {"any address", QStringLiteral("*"), 0, QStringLiteral("*:0"), std::nullopt},
        {"address without port", QStringLiteral("127.0.0.11"), std::nullopt, std::nullopt,
         QStringLiteral("127.0.0.11")},
        {"bracketed IPv6, brackets kept", QStringLiteral("[2001:db8::1]"), 443,
         QStringLiteral("[2001:db8::1]:443"), QStringLiteral("[2001:db8::1]")},
    };
    for (const Case& c : cases) {
        const NetworkConnectionCard card =
            NetworkConnectionsPresenter::card(connection(7, "curl", c.remote, c.port));
        EXPECT_EQ(card.remoteText, c.remoteText) << c.name;
        EXPECT_EQ(card.blockHost, c.blockHost) << c.name;
        // The tooltip quotes the host, so it is compared only in rows that expect one;
        // dereferencing the empty optional would be undefined.
        if (c.blockHost) {
            EXPECT_EQ(card.blockToolTip, "Add " + *c.blockHost + " to the blocklist (/etc/hosts)");
        }
    }

    // One record combines the card's edge cases: no remote end, no path, UDP, and a suspicious
    // flag set against a trusted verdict.
    NetworkConnectionItem listening =
        connection(9, "sshd", std::nullopt, std::nullopt, NetworkSocketState::listen);
    listening.executablePath.clear();
    listening.protocolType = NetworkSocketProtocol::udp;
    listening.isSuspicious = true;
    // Suspicious with an empty list of reasons: the card must then carry no reason at all, rather
    // than an empty one.
    listening.suspiciousReasons = QList<GuardSentence>{};
    listening.verdict = NetworkFirewallVerdict::trustedSystem;
    const NetworkConnectionCard card = NetworkConnectionsPresenter::card(listening);
    EXPECT_EQ(card.executablePath, "");
    EXPECT_EQ(card.icon, "exclamationmark.triangle.fill");
    EXPECT_EQ(card.verdictTint, Tint::accent) << "the suspicious icon keeps the verdict's colour";
    EXPECT_EQ(card.protocolText, "UDP");
    EXPECT_EQ(card.protocolTint, Tint::orange);
    // The builder derives the local port from the pid as 40000 + pid, so pid 9 gives 40009.
    EXPECT_EQ(card.localText, "127.0.0.1:40009");
    EXPECT_EQ(card.stateText, "LISTEN");
    EXPECT_EQ(card.pidText, "PID 9");
    EXPECT_FALSE(card.reason.has_value());

    // Each verdict has its own tint, so swapping two of them in the presenter fails here.
    const std::pair<NetworkFirewallVerdict, Tint> verdicts[] = {
        {NetworkFirewallVerdict::trustedSystem, Tint::accent},
        {NetworkFirewallVerdict::trustedDeveloper, Tint::green},
        {NetworkFirewallVerdict::untrustedAlert, Tint::yellow},
        {NetworkFirewallVerdict::suspiciousThreat, Tint::red},
    };
    for (const auto& [verdict, tint] : verdicts)
        EXPECT_EQ(NetworkConnectionsPresenter::verdictTint(verdict), tint);

    // One card at a time: a second chevron moves the expansion, the same one closes it.
    using NetworkConnectionsPresenter::toggledExpansion;
    EXPECT_EQ(toggledExpansion(std::nullopt, "a"), QString("a"));
    EXPECT_EQ(toggledExpansion(QString("a"), "b"), QString("b"));
    EXPECT_EQ(toggledExpansion(QString("b"), "b"), std::nullopt);
}

// Flags the first `suspicious` nodes and numbers pids from 1000. Processor and memory figures stay
// 0, so these nodes bring up no badge besides the anomalies one.
QList<ProcessTreeNode> manyNodes(int count, int suspicious)
{
    QList<ProcessTreeNode> nodes;
    for (int i = 0; i < count; ++i)
        nodes.append(process(1000 + i, QStringLiteral("p%1").arg(i), 0, 0, i < suspicious));
    return nodes;
}

TEST(ProcessTreePresenterTest, FiftyCardsTheFilterAndTheStates)
{
    // Without the filter the list stops at 50 cards, but the title, the right side of the count
    // and the anomalies badge cover all 120 nodes. Sixty suspicious nodes are used because that is
    // more than the cap: a badge counted from the cards could not reach 60.
    const ProcessTreeContent all = ProcessTreePresenter::content(manyNodes(120, 60), false, false);
    EXPECT_EQ(all.title, QString::fromUtf8("Process Tree & Anomalies (120)"));
    EXPECT_EQ(all.cards.size(), 50);
    EXPECT_EQ(all.countText, "50 / 120");
    EXPECT_EQ(all.listState, ProcessTreeContent::ListState::cards);
    EXPECT_EQ(all.filterText, "All processes");
    EXPECT_EQ(all.filterIcon, "exclamationmark.triangle");
    EXPECT_EQ(all.badges.first(), (HubStat{"exclamationmark.triangle.fill", "60", "Anomalies", Tint::red}));

    const ProcessTreeContent filtered = ProcessTreePresenter::content(manyNodes(120, 60), false, true);
    EXPECT_EQ(filtered.cards.size(), 60) << "the filter has no cap";
    EXPECT_EQ(filtered.countText, "60 / 120");
    EXPECT_EQ(filtered.filterText, "Suspicious only");
    EXPECT_TRUE(filtered.filterOn);

    // A filter that matches nothing is a state of its own, distinct from an empty tree: the
    // message names the 120 processes that were looked at.
    const ProcessTreeContent none = ProcessTreePresenter::content(manyNodes(120, 0), false, true);
    EXPECT_EQ(none.listState, ProcessTreeContent::ListState::noSuspicious);
    EXPECT_EQ(none.noSuspiciousText,
              QString::fromUtf8("None of the 120 detected processes shows anomalies."));
    EXPECT_EQ(none.countText, "0 / 120");

    // With no nodes the anomalies badge remains, green at 0, and the total memory line is absent
    // rather than showing 0 MB.
    const ProcessTreeContent empty = ProcessTreePresenter::content({}, false, false);
    EXPECT_EQ(empty.listState, ProcessTreeContent::ListState::empty);
    EXPECT_EQ(empty.emptyText, QString::fromUtf8("No processes recorded."));
    EXPECT_EQ(empty.badges,
              (QList<HubStat>{{"exclamationmark.triangle.fill", "0", "Anomalies", Tint::green}}));
    EXPECT_EQ(empty.countText, "0 / 0");
    EXPECT_EQ(empty.title, QString::fromUtf8("Process Tree & Anomalies (0)"));
    EXPECT_FALSE(empty.totalMemoryText.has_value());
    EXPECT_EQ(ProcessTreePresenter::content({}, true, false).emptyText,
              QString::fromUtf8("Analyzing the process tree and signatures..."));
}

TEST(ProcessTreePresenterTest, TopBadgesTiesAndThresholdsInTheCLocaleForm)
{
    // The user's locale writes a comma; the figures keep the point.
    const QLocale previous;
    // A default-constructed QLocale takes the current default, so `previous` has to be created
    // before this call for the last line of the test to restore the right one.
    QLocale::setDefault(QLocale(QStringLiteral("pl_PL")));
    struct Case
    {
        double topCpu;
        qint64 topMemory;
        QString cpuValue;
        Tint cpuTint;
        QString memoryValue;
        Tint memoryTint;
    };
    // Both limits are exclusive: 80.0% and 1024 MB keep the accent tint, 80.1% and 1025 MB turn
    // orange. The last row shows the rounding to one decimal, 12.345 becoming "12.3%".
    const Case cases[] = {
        {80.0, 1024, "80.0%", Tint::accent, "1024 MB", Tint::accent},
        {80.1, 1025, "80.1%", Tint::orange, "1025 MB", Tint::orange},
        {12.345, 1, "12.3%", Tint::accent, "1 MB", Tint::accent},
    };
    for (const Case& c : cases) {
        // The first two processes tie on both figures and the third stays below them, so the
        // badges must name "first". Index 0 is the anomalies badge, followed by processor and
        // memory.
        const QList<HubStat> badges = ProcessTreePresenter::statBadges(
            {process(1, "first", c.topCpu, c.topMemory), process(2, "second", c.topCpu, c.topMemory),
             process(3, "low", 1, 0)});
        ASSERT_EQ(badges.size(), 3);
        EXPECT_EQ(badges[1], (HubStat{"cpu", c.cpuValue, "first", c.cpuTint})) << "the earlier of equals";
        EXPECT_EQ(badges[2], (HubStat{"memorychip", c.memoryValue, "first", c.memoryTint}));
    }
    // A top value of 0 gives no badge, which leaves only the anomalies one.
    EXPECT_EQ(ProcessTreePresenter::statBadges({process(1, "idle"), process(2, "idle2")}).size(), 1)
        << "no processor or memory badge when every value is 0";
    EXPECT_EQ(ProcessTreePresenter::content({process(1, "a", 0, 700), process(2, "b", 0, 300)}, false, false)
                  .totalMemoryText,
              QString::fromUtf8("Total RAM: 1000 MB"));

    struct CardCase
    {
        double cpu;
        qint64 memory;
        std::optional<QString> cpuText;
        Tint cpuTint;
        std::optional<QString> memoryText;
        Tint memoryTint;
        bool showsUsage;
    };
    // Cards use lower limits than the badges, again exclusive: 50% and 500 MB. A zero figure has
    // no text, but 0.04 is not zero and so shows as "CPU 0.0%". Usage is shown as soon as either
    // figure has text, and hidden only in the row where both are 0.
    const CardCase cards[] = {
        {50.0, 500, "CPU 50.0%", Tint::secondary, "500 MB", Tint::secondary, true},
        {50.1, 501, "CPU 50.1%", Tint::orange, "501 MB", Tint::orange, true},
        {0, 12, std::nullopt, Tint::secondary, "12 MB", Tint::secondary, true},
        {0.04, 0, "CPU 0.0%", Tint::secondary, std::nullopt, Tint::secondary, true},
        {0, 0, std::nullopt, Tint::secondary, std::nullopt, Tint::secondary, false},
    };
    for (const CardCase& c : cards) {
        const ProcessCard card = ProcessTreePresenter::card(process(5, "x", c.cpu, c.memory));
        EXPECT_EQ(card.cpuText, c.cpuText) << c.cpu;
        EXPECT_EQ(card.cpuTint, c.cpuTint) << c.cpu;
        EXPECT_EQ(card.memoryText, c.memoryText) << c.memory;
        EXPECT_EQ(card.memoryTint, c.memoryTint) << c.memory;
        EXPECT_EQ(card.showsUsage, c.showsUsage) << c.cpu << " " << c.memory;
    }
    QLocale::setDefault(previous);
}

TEST(ProcessTreePresenterTest, MemoryNamesItsUnitInTheInterfaceLanguage)
{
    // The language is held in settings shared by the whole test program, so it is switched only
    // while the texts are being built.
    Settings::shared().setLanguage(AppLanguage::russian);
    const ProcessCard card = ProcessTreePresenter::card(process(5, "x", 0, 512));
    // value_or turns a missing total into an empty string, which fails the endsWith check below
    // instead of dereferencing an empty optional.
    const QString total =
        ProcessTreePresenter::content({process(1, "a", 0, 700), process(2, "b", 0, 300)}, false, false)
            .totalMemoryText.value_or(QString());
    // English comes back before the expectations run. The card and the total are finished strings
    // by now, so they keep the Russian unit.
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(card.memoryText, QString::fromUtf8("512 МБ"));
    EXPECT_TRUE(total.endsWith(QString::fromUtf8(": 1000 МБ"))) << total.toStdString();
}

TEST(ProcessTreePresenterTest, PathParentSignatureAndSuspicion)
{
    ProcessTreeNode bare = process(42, "kworker");
    bare.executablePath.clear();
    // A parent name that is present but empty and one that is absent, tested after the reset
    // below, must both leave out the parent line even though ppid is set. Only a real name brings
    // it in, with the ppid in brackets.
    bare.parentName = QString();
    bare.ppid = 2;
    const ProcessCard pathless = ProcessTreePresenter::card(bare);
    EXPECT_EQ(pathless.pathText, "(no path)");
    EXPECT_FALSE(pathless.hasPath);
    EXPECT_FALSE(pathless.parentText.has_value()) << "an empty parent name has no line";
    bare.parentName.reset();
    EXPECT_FALSE(ProcessTreePresenter::card(bare).parentText.has_value());
    bare.parentName = QStringLiteral("kthreadd");
    EXPECT_EQ(ProcessTreePresenter::card(bare).parentText, QString::fromUtf8("↑ kthreadd (2)"));

    // A calm process takes its icon tint from the signature status, accent for this one, while the
    // signature badge has its own green tint. The arguments are joined with single spaces.
    ProcessTreeNode trusted = process(7, "Finder");
    trusted.codeSignStatus = CodeSignStatus::appleSystem;
    trusted.arguments = {"-psn", "0_42"};
    const ProcessCard calm = ProcessTreePresenter::card(trusted);
    EXPECT_EQ(calm.icon, "app.dashed");
    EXPECT_EQ(calm.iconTint, Tint::accent);
    EXPECT_EQ(calm.signature.tint, Tint::green);
    EXPECT_DOUBLE_EQ(calm.signatureOpacity, 0.8);
    EXPECT_EQ(calm.argumentsText, QString("-psn 0_42"));
    EXPECT_EQ(calm.pidText, "PID 7");

    // Only the flag changes on the same node, so the new icon and the red tint come from suspicion
    // alone, overriding the signature's accent.
    trusted.isSuspicious = true;
    const ProcessCard alarmed = ProcessTreePresenter::card(trusted);
    EXPECT_EQ(alarmed.icon, "exclamationmark.triangle.fill");
    EXPECT_EQ(alarmed.iconTint, Tint::red) << "whatever its signature";
    EXPECT_FALSE(ProcessTreePresenter::card(process(8, "y")).argumentsText.has_value());

    using ProcessTreePresenter::toggledExpansion;
    EXPECT_EQ(toggledExpansion(std::nullopt, 5), 5);
    EXPECT_EQ(toggledExpansion(5, 6), 6);
    EXPECT_EQ(toggledExpansion(6, 6), std::nullopt);

    // Read back from the controller's published form.
    EXPECT_EQ(
        throughQml(GuardProcessNodeList(QList<ProcessTreeNode>{bare, trusted})).records()
            .value(1)
            .arguments,
        trusted.arguments);
}

} // namespace
} // namespace zelvix::test

namespace zelvix::test {
namespace {

// What a run that cannot read other users' processes says: not examined, never clean.
TEST(GuardVisibilityPresenterTest, OtherUsersAreNotExaminedWithoutTheRights)
{
    // The expected texts are English, so the language is set explicitly instead of relying on what
    // an earlier test left behind.
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(GuardVisibilityPresenter::otherUsersNote(true), std::nullopt);
    EXPECT_EQ(GuardVisibilityPresenter::otherUsersNote(false),
              QStringLiteral("Other users' processes and sockets: not examined"));

    // The same pathless node gives two different texts: "not examined" when other users' processes
    // cannot be read, and "(no path)" when they can and there really is none. Neither counts as
    // having a path.
    ProcessTreeNode foreign = process(42, "cupsd");
    foreign.executablePath.clear();
    EXPECT_EQ(ProcessTreePresenter::card(foreign, false).pathText, QStringLiteral("not examined"));
    EXPECT_FALSE(ProcessTreePresenter::card(foreign, false).hasPath);
    EXPECT_EQ(ProcessTreePresenter::card(foreign, true).pathText, QStringLiteral("(no path)"));

    // The last argument of content() has to reach both the note for the whole list and each card's
    // path text; passing it to only one would make the screen contradict itself.
    const ProcessTreeContent tree = ProcessTreePresenter::content({foreign}, false, false, false);
    EXPECT_EQ(tree.notExaminedText, QStringLiteral("Other users' processes and sockets: not examined"));
    EXPECT_EQ(tree.cards.value(0).pathText, QStringLiteral("not examined"));
    EXPECT_EQ(ProcessTreePresenter::content({foreign}, false, false, true).notExaminedText, std::nullopt);
    EXPECT_EQ(NetworkConnectionsPresenter::content({}, false, false).notExaminedText,
              QStringLiteral("Other users' processes and sockets: not examined"));
    EXPECT_EQ(NetworkConnectionsPresenter::content({}, false, true).notExaminedText, std::nullopt);

    // Checks that the text follows the current language, then returns to English because the
    // setting outlives this test.
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(GuardVisibilityPresenter::missingPathText(false), QStringLiteral("nie zbadano"));
    Settings::shared().setLanguage(AppLanguage::english);
}

} // namespace
} // namespace zelvix::test
