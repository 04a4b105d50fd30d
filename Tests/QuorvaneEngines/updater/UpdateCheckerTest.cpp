/*
 * Runs the update checker against a loopback HTTPS feed, with a clock, a settings store and a
 * notification centre that the tests control. A check fetches the manifest from the feed and
 * leaves its traces in the checker, the stored dates and the notifications, which the tests read
 * back. Checks end asynchronously, so the fixture's helpers spin the event loop until the callback
 * has run or the checker reports that it is idle. The later tests take a fetched manifest on into
 * performUpdate, which works through an UpdateInstaller on the same fixture, and the last one
 * swaps the fake notification centre for a real D-Bus one.
 */
#include "updater/UpdateChecker.h"
#include "FakeNotificationCenter.h"
#include "alerts/FreedesktopNotificationCenter.h"
#include "PrivateBus.h"
#include "ResidentPages.h"
#include "preferences/Settings.h"
#include "TemporarySettings.h"
#include "texts/Text.h"
#include "TestNotificationServer.h"
#include "UpdaterFixture.h"

#include <QTcpServer>

namespace zelvix {
namespace {

using test::LoopbackWebServer;
using test::UpdaterFixture;

/// A checker against a loopback feed, with an injected clock and its own settings.
class CheckerFixture
{
public:
    explicit CheckerFixture(const QString& offeredVersion = QStringLiteral("2.0.0"))
        : installer(updater.environment())
    {
        // The archive is published first, because the feed body served next is the encoded form of
        // the manifest that publish returns for it.
        manifest = updater.publish(
            test::makeZip(test::bundleEntries(QStringLiteral("Quorvane.app"), UpdaterFixture::identifier,
                                              offeredVersion, "new program")),
            offeredVersion);
        updater.server.serve(QStringLiteral("/updates.json"), manifest.encode());
        checker = std::make_unique<UpdateChecker>(
            environment(updater.server.url(QStringLiteral("/updates.json")), updater.server.authority()));
    }

    // Builds an environment over the fixture's shared parts, so a test can run a second checker
    // with another feed or certificate authority while settings, notifications, installer and
    // clock stay the same.
    UpdateChecker::Environment environment(const QUrl& feed, const QList<QSslCertificate>& authority)
    {
        UpdateChecker::Environment environment;
        environment.manifestURL = feed;
        environment.network.caCertificates = authority;
        environment.settings = &settingsStore.settings();
        environment.notifications = &notifications;
        environment.installer = &installer;
        // The clock is read through the fixture at each call, so assigning to now moves time for a
        // checker that already exists. The lambda captures this, so the fixture has to outlive any
        // checker built from the environment.
        environment.now = [this] { return now; };
        // Against this version the default offer of 2.0.0 is newer, while an offer of 1.0 is not.
        environment.runningVersion = QStringLiteral("1.0.0");
        return environment;
    }

    Settings& settings() { return settingsStore.settings(); }
    int feedRequests() const
    {
        // Counting the requests for the feed is how the tests tell a real check from a mere
        // reminder, which fetches nothing.
        return int(updater.server.requestedPaths().count(QStringLiteral("/updates.json")));
    }

    UpdateCheckResult check(CheckReason reason) { return check(*checker, reason); }
    // Turns the callback into a return value by spinning until it has run. A wait that runs out is
    // recorded as a test failure, and value_or then hands back a default result instead of
    // throwing on the empty optional.
    static UpdateCheckResult check(UpdateChecker& checker, CheckReason reason)
    {
        std::optional<UpdateCheckResult> result;
        checker.checkNow(reason, [&](const UpdateCheckResult& r) { result = r; });
        EXPECT_TRUE(test::waitUntil([&] { return result.has_value(); }));
        return result.value_or(UpdateCheckResult{});
    }
    /// Runs the due check and lets any check it started end.
    void runDueCheck()
    {
        // checkIfDue takes no callback, so the end of a check is seen through isChecking. When
        // nothing was due, the condition already holds and the wait ends at once.
        checker->checkIfDue();
        EXPECT_TRUE(test::waitUntil([&] { return !checker->isChecking(); }));
    }

    // The order of the members matters: installer is built from updater's environment, and checker
    // holds pointers to settingsStore, notifications and installer. Being declared last, checker
    // is destroyed first, while all of these still exist.
    UpdaterFixture updater;
    test::TemporarySettings settingsStore;
    test::FakeNotificationCenter notifications;
    UpdateInstaller installer;
    UpdateManifest manifest;
    // A fixed UTC time keeps the date comparisons exact, and adding seconds to it crosses no
    // daylight-saving change.
    QDateTime now = QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);
    std::unique_ptr<UpdateChecker> checker;
};

TEST(UpdateCheckerTest, ADueCheckFetchesNotifiesAndStoresTheDates)
{
    CheckerFixture f;
    f.runDueCheck();
    EXPECT_EQ(f.feedRequests(), 1);
    EXPECT_EQ(f.checker->latestManifest(), f.manifest);
    EXPECT_EQ(f.checker->availableUpdate(), f.manifest);
    EXPECT_EQ(f.settings().lastUpdateCheckDate(), f.now);
    EXPECT_EQ(f.settings().lastUpdateReminderDate(), f.now);
    // An ASSERT, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(f.notifications.added().size(), 1u);
    EXPECT_EQ(f.notifications.added()[0].identifier, QStringLiteral("update-available-2.0.0"));

    // An hour later: neither a check nor a reminder (one went out with the check).
    f.now = f.now.addSecs(3600);
    f.runDueCheck();
    EXPECT_EQ(f.feedRequests(), 1);
    EXPECT_EQ(f.notifications.added().size(), 1u);

    // The reminder interval has passed but the check interval not: a reminder only.
    f.settings().setLastUpdateReminderDate(f.now.addSecs(-UpdateChecker::reminderIntervalSeconds));
    f.runDueCheck();
    EXPECT_EQ(f.feedRequests(), 1);
    EXPECT_EQ(f.notifications.added().size(), 2u);
    EXPECT_EQ(f.settings().lastUpdateReminderDate(), f.now);

    // A reminder date in the future (clock set back) waits for the next check.
    f.settings().setLastUpdateReminderDate(f.now.addDays(3));
    f.runDueCheck();
    EXPECT_EQ(f.notifications.added().size(), 2u);

    // A day after the check: checked again, and notified again.
    f.now = f.now.addSecs(UpdateChecker::checkIntervalSeconds);
    f.runDueCheck();
    EXPECT_EQ(f.feedRequests(), 2);
    EXPECT_EQ(f.notifications.added().size(), 3u);
}

TEST(UpdateCheckerTest, AFutureLastCheckCountsAsDueAndAutomaticChecksOffDoNothing)
{
    CheckerFixture f;
    // A date 30 days ahead gives a negative age, which a plain comparison with the interval would
    // take as too recent, putting the next check off for a month.
    f.settings().setLastUpdateCheckDate(f.now.addDays(30));
    f.runDueCheck();
    EXPECT_EQ(f.feedRequests(), 1);

    CheckerFixture off;
    off.settings().setAutoUpdateCheckEnabled(false);
    // With the setting off, neither start() nor the due check may reach the feed, yet the checker
    // still counts as started.
    off.checker->start();
    off.runDueCheck();
    EXPECT_EQ(off.feedRequests(), 0);
    EXPECT_TRUE(off.checker->isStarted());
    // A user's check still runs and notifies.
    EXPECT_TRUE(off.check(CheckReason::user).manifest);
    EXPECT_EQ(off.notifications.added().size(), 1u);
}

TEST(UpdateCheckerTest, SkippingComparesTheExactVersionText)
{
    // As numbers 2.0 and 2.0.0 are the same version, but as text they differ. Skipping "2.0"
    // therefore hides an offer of "2.0" here and leaves the offer of "2.0.0" below visible.
    CheckerFixture f(QStringLiteral("2.0"));
    f.settings().setSkippedUpdateVersion(QStringLiteral("2.0"));
    // Skipping does not stop the check: the manifest still arrives, and the skipped version is
    // held back from availableUpdate and from the notifications.
    ASSERT_TRUE(f.check(CheckReason::scheduled).manifest);
    EXPECT_FALSE(f.checker->availableUpdate());
    EXPECT_TRUE(f.notifications.added().empty());

    CheckerFixture g(QStringLiteral("2.0.0"));
    g.settings().setSkippedUpdateVersion(QStringLiteral("2.0"));
    ASSERT_TRUE(g.check(CheckReason::scheduled).manifest);
    EXPECT_TRUE(g.checker->availableUpdate());

    // The version order, unlike the skip, goes by number: 1.0 equals the running 1.0.0, so the
    // manifest is fetched but nothing is offered.
    CheckerFixture same(QStringLiteral("1.0"));
    ASSERT_TRUE(same.check(CheckReason::scheduled).manifest);
    EXPECT_FALSE(same.checker->availableUpdate());
}

TEST(UpdateCheckerTest, FailedChecksKeepTheEarlierRecordAndOnlyAUserCheckShowsTheText)
{
    CheckerFixture f;
    ASSERT_TRUE(f.check(CheckReason::user).manifest);
    const QDateTime firstCheck = f.now;

    // Serves the same good manifest under a certificate that the fixture's authority does not
    // vouch for, so the failure cannot come from the body.
    LoopbackWebServer foreign(LoopbackWebServer::Mode::https);
    foreign.serve(QStringLiteral("/updates.json"), f.manifest.encode());
    // The target of the redirect below. It would answer with a good manifest, so following the
    // redirect would show up as a successful check and as a connection here.
    LoopbackWebServer plain(LoopbackWebServer::Mode::http);
    plain.serve(QStringLiteral("/updates.json"), f.manifest.encode());
    // Well-formed JSON that is no usable manifest: the failure has to come from reading the
    // record, not from the JSON syntax.
    f.updater.server.serve(QStringLiteral("/bad.json"), QByteArray("{\"version\": 2}"));
    f.updater.server.serve(QStringLiteral("/redirect.json"),
                           LoopbackWebServer::Answer{
                               302, {}, plain.url(QStringLiteral("/updates.json")).toEncoded(), false, {}});
    f.updater.server.serve(QStringLiteral("/server-error.json"),
                           LoopbackWebServer::Answer{500, "{}", {}, false, {}});
    // The last field is the number of body bytes sent before the server holds back, so 0 sends the
    // headers alone.
    f.updater.server.serve(QStringLiteral("/stall.json"),
                           LoopbackWebServer::Answer{200, f.manifest.encode(), {}, false, qsizetype(0)});
    quint16 closedPort = 0;
    {
        // Listening on port 0 lets the system pick a free port. The probe closes at the end of
        // this block, which leaves a port number where nobody listens and a connection is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    QUrl refused(QStringLiteral("https://127.0.0.1/updates.json"));
    refused.setPort(closedPort);

    const struct
    {
        const char* name;
        QUrl feed;
        // Left empty, this would check that some error was recorded without comparing its text.
        std::optional<QString> text;
    } failures[] = {
        {"404", f.updater.server.url(QStringLiteral("/missing.json")),
         UpdateChecker::invalidResponseDescription()},
        {"500", f.updater.server.url(QStringLiteral("/server-error.json")),
         UpdateChecker::invalidResponseDescription()},
        {"bad body", f.updater.server.url(QStringLiteral("/bad.json")), t("updateErrorUnreadableFeed"_key)},
        {"refused connection", refused, t("updateErrorUnreachable"_key)},
        {"untrusted certificate", foreign.url(QStringLiteral("/updates.json")),
         t("updateErrorServerNotTrusted"_key)},
        {"https to http redirect", f.updater.server.url(QStringLiteral("/redirect.json")),
         t("updateErrorInsecureURL"_key)},
        // Headers, then silence: a time-out, not a body that fails to parse.
        {"stalls after its headers", f.updater.server.url(QStringLiteral("/stall.json")),
         t("updateErrorTimedOut"_key)},
        {"no feed configured", QUrl(), UpdateChecker::noFeedDescription()},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Time moves on before each failure, so a failed check that stored its own date would no
        // longer match firstCheck below.
        f.now = f.now.addDays(2);
        UpdateChecker::Environment environment = f.environment(failure.feed, f.updater.server.authority());
        // The stalled feed alone gets a short time-out. The other cases keep the default, so a
        // slow machine does not turn their own error into a time-out.
        if (failure.feed.path() == QStringLiteral("/stall.json"))
            environment.network.feedTimeout = std::chrono::milliseconds(400);
        UpdateChecker checker(environment);
        // The user's check comes first and leaves an error text. The scheduled check after it
        // fails in the same way and must clear that text, not just refrain from adding one.
        ASSERT_TRUE(f.check(checker, CheckReason::user).manifest.has_value() == false);
        ASSERT_TRUE(checker.lastCheckError());
        if (failure.text) {
            EXPECT_EQ(*checker.lastCheckError(), *failure.text);
        }
        EXPECT_FALSE(f.check(checker, CheckReason::scheduled).manifest);
        EXPECT_FALSE(checker.lastCheckError());
        EXPECT_EQ(f.settings().lastUpdateCheckDate(), firstCheck);
    }
    // The redirect to plain HTTP has to be refused before any connection to its target is opened.
    EXPECT_EQ(plain.connectionCount(), 0);

    // The checker that succeeded first keeps its record through a later failure.
    f.updater.server.serve(QStringLiteral("/updates.json"),
                           LoopbackWebServer::Answer{404, {}, {}, false, {}});
    // The earlier failures ran on checkers of their own; this one runs on the checker that already
    // holds a manifest, which is what could be lost.
    EXPECT_FALSE(f.check(CheckReason::scheduled).manifest);
    EXPECT_EQ(f.checker->latestManifest(), f.manifest);
    EXPECT_TRUE(f.checker->availableUpdate());
}

// A feed that never ends, fast or slow, ends the check all the same: a body past the limit at
// once (no record is that long), a trickle that never falls silent long enough for the
// transfer time-out at the check's deadline. What the check kept of either stays small.
TEST(UpdateCheckerTest, EndlessAndTricklingFeedsEndTheCheckWithTheirOwnTexts)
{
    CheckerFixture f;
    using Flow = LoopbackWebServer::Flow;
    f.updater.server.serve(QStringLiteral("/endless.json"),
                           LoopbackWebServer::Answer{200, "[", {}, true, {}, Flow::endless});
    f.updater.server.serve(QStringLiteral("/trickle.json"),
                           LoopbackWebServer::Answer{200, "[", {}, true, {}, Flow::trickle});
    // These 307,200 bytes exceed the limit of 262,144 set below, and unlike the two streams this
    // body has a known end.
    f.updater.server.serve(QStringLiteral("/announced.json"), QByteArray(300 * 1024, ' '));
    const struct
    {
        const char* name;
        QString path;
        // The trickle's deadline is short to keep the test quick; the others keep the default,
        // so that only the limit can end them.
        std::optional<std::chrono::milliseconds> deadline;
        QString text;
    } cases[] = {
        {"endless", QStringLiteral("/endless.json"), std::nullopt, t("updateErrorUnreadableFeed"_key)},
        {"longer than the limit, announced", QStringLiteral("/announced.json"), std::nullopt,
         t("updateErrorUnreadableFeed"_key)},
        {"trickling", QStringLiteral("/trickle.json"), std::chrono::milliseconds(800),
         t("updateErrorTimedOut"_key)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateChecker::Environment environment =
            f.environment(f.updater.server.url(c.path), f.updater.server.authority());
        environment.network.feedByteLimit = 256 * 1024;
        if (c.deadline)
            environment.network.feedDeadline = *c.deadline;
        UpdateChecker checker(environment);
        // Measured after the checker is built and right before the check, so the difference is
        // what the check itself took on. The bound is in kilobytes: 64 * 1024 of them are 64 MiB,
        // against a feed limit of 256 KiB.
        const long before = test::residentAnonymousKilobytes();
        const UpdateCheckResult result = f.check(checker, CheckReason::user);
        EXPECT_FALSE(result.manifest);
        EXPECT_EQ(result.error, c.text);
        // The text given to the callback and the one kept by the checker have to agree.
        EXPECT_EQ(checker.lastCheckError(), c.text);
        EXPECT_FALSE(checker.isChecking());
        // The bound is loose on purpose (allocator and TLS buffers vary): a check that read on
        // would hold hundreds of megabytes by the time the default deadline came.
        EXPECT_LT(test::residentAnonymousKilobytes() - before, 64 * 1024);
    }
    // Shows that the first case really met the limit: a stream that stopped short of 262,144 bytes
    // would have tested something else.
    EXPECT_GT(f.updater.server.streamedBytes(), 256 * 1024) << "the endless feed sent past the limit";
}

TEST(UpdateCheckerTest, CheckFailuresReadInTheInterfaceLanguage)
{
    struct Case
    {
        AppLanguage language;
        // A function pointer, not a finished string, because the text has to be looked up after
        // the loop has set the language.
        QString (*text)();
        const char* expected;
    };
    const Case cases[] = {
        {AppLanguage::english, &UpdateChecker::noFeedDescription, "No update feed is configured."},
        {AppLanguage::polish, &UpdateChecker::noFeedDescription, "Nie skonfigurowano źródła aktualizacji."},
        {AppLanguage::english, &UpdateChecker::invalidResponseDescription,
         "The update feed returned an unexpected response."},
        {AppLanguage::polish, &UpdateChecker::invalidResponseDescription,
         "Źródło aktualizacji zwróciło nieoczekiwaną odpowiedź."},
        {AppLanguage::english, &UpdateChecker::noUpdateAvailableDescription, "No update is currently available."},
        {AppLanguage::russian, &UpdateChecker::noUpdateAvailableDescription, "Сейчас обновлений нет."},
    };
    for (const Case& c : cases) {
        // The descriptions are static and belong to no checker, so they follow the shared settings
        // and not the fixture's own store.
        Settings::shared().setLanguage(c.language);
        EXPECT_EQ(c.text(), QString::fromUtf8(c.expected)) << AppLanguages::rawValue(c.language).toStdString();
    }
    // The shared settings outlive this test, so the language goes back to English for the tests
    // that expect English texts.
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST(UpdateCheckerTest, PerformUpdateMirrorsTheStagesAndRunsOnce)
{
    CheckerFixture f;
    std::optional<QString> noUpdate;
    // Without an earlier check there is nothing to install. The completion runs before
    // performUpdate returns, which is why the next line reads the result without waiting.
    f.checker->performUpdate([](const UpdateProgress&) {},
                             [&](const std::optional<QString>& e) { noUpdate = e; });
    EXPECT_EQ(noUpdate, UpdateChecker::noUpdateAvailableDescription());

    ASSERT_TRUE(f.check(CheckReason::scheduled).manifest);
    QList<UpdateProgress> stages;
    int completions = 0;
    // Starts with a text, so that the empty value expected below can only come from the
    // completion.
    std::optional<QString> error = QStringLiteral("not called");
    f.checker->performUpdate([&](const UpdateProgress& p) { stages.append(p); },
                             [&](const std::optional<QString>& e) {
                                 ++completions;
                                 error = e;
                             });
    // Called while the first run is still going: the second call is dropped, and neither of its
    // callbacks may run.
    f.checker->performUpdate([&](const UpdateProgress&) { ADD_FAILURE() << "second run"; },
                             [&](const std::optional<QString>&) { ADD_FAILURE() << "second run"; });
    ASSERT_TRUE(test::waitUntil([&] { return completions == 1; }));
    EXPECT_FALSE(error);
    EXPECT_FALSE(f.checker->isUpdating());
    // After a success the last stage stays visible, whereas a failed update clears the progress.
    EXPECT_EQ(f.checker->updateProgress(), UpdateProgress::of(UpdateProgress::Stage::relaunching));
    ASSERT_FALSE(stages.isEmpty());
    EXPECT_EQ(stages.first(), UpdateProgress::downloading(0));
    EXPECT_EQ(stages.last(), UpdateProgress::of(UpdateProgress::Stage::relaunching));
    EXPECT_EQ(f.updater.installedProgram(), "new program");
    EXPECT_EQ(f.updater.launched.size(), 1);
}

TEST(UpdateCheckerTest, AFailedUpdateClearsTheProgressAndKeepsTheText)
{
    CheckerFixture f;
    ASSERT_TRUE(f.check(CheckReason::scheduled).manifest);
    // Replaces the archive after the check, so the manifest still carries the hash of the good one
    // and the download, though complete, fails the comparison.
    f.updater.server.serve(QStringLiteral("/update.zip"), QByteArray("tampered"));
    std::optional<QString> error;
    bool done = false;
    f.checker->performUpdate([](const UpdateProgress&) {},
                             [&](const std::optional<QString>& e) {
                                 error = e;
                                 done = true;
                             });
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    EXPECT_EQ(error, UpdateInstallError(UpdateInstallError::Kind::hashMismatch).description());
    EXPECT_EQ(f.checker->updateError(), error);
    EXPECT_FALSE(f.checker->updateProgress());
    EXPECT_EQ(f.updater.installedProgram(), "old program");
}

TEST(UpdateCheckerTest, AnAvailableUpdateIsOneNotificationOnTheDesktopServer)
{
    test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    test::TestNotificationServer server(bus.address());
    ASSERT_TRUE(server.isServing());
    const QString clientName = QStringLiteral("update-notification-client");
    ASSERT_TRUE(QDBusConnection::connectToBus(bus.address(), clientName).isConnected());
    {
        // The inner block ends the lives of the centre and the checker before the connection they
        // use is closed by name below.
        FreedesktopNotificationCenter center{QDBusConnection(clientName)};
        CheckerFixture f;
        UpdateChecker::Environment environment = f.environment(
            f.updater.server.url(QStringLiteral("/updates.json")), f.updater.server.authority());
        // The fixture's own checker still points at the fake centre, so a second checker is built
        // to report to the real one.
        environment.notifications = &center;
        UpdateChecker checker(environment);
        // The expected summary and body are English, so the language is set before the check that
        // sends them.
        Settings::shared().setLanguage(AppLanguage::english);
        ASSERT_TRUE(f.check(checker, CheckReason::scheduled).manifest);
        ASSERT_TRUE(test::waitUntil([&] { return server.shown().size() == 1; }));
        EXPECT_EQ(server.shown()[0].summary, QStringLiteral("Zelvix: update available"));
        EXPECT_EQ(server.shown()[0].body, QStringLiteral("Version 2.0.0 is ready to install."));
        // The reminder is not due yet: nothing more is shown.
        checker.checkIfDue();
        // That nothing arrives cannot be waited for, so the event loop runs for a fixed time in
        // which a stray notification would show up.
        test::spinFor(std::chrono::milliseconds(100));
        EXPECT_EQ(server.shown().size(), 1u);
        EXPECT_TRUE(test::PrivateBus::answersArrived(center));
    }
    QDBusConnection::disconnectFromBus(clientName);
}

} // namespace
} // namespace zelvix
