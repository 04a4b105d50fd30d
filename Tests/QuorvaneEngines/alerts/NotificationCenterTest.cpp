/*
 * Runs the freedesktop notification centre against a test server on a private D-Bus and checks
 * both what the server is sent and what comes back. The fixture owns the bus and the client
 * connection and builds the centre on first use, while a test starts its own server if it needs
 * one. Requests leave through add and answers arrive while the event loop runs, so tests wait on a
 * completion flag, the server's records or the delivered list before they look at results. Action
 * signals travel the other way and end as copies in the recording delegate. Teardown drops the
 * centre before the connection it was built on.
 */
#include "EventWait.h"
#include "alerts/FreedesktopNotificationCenter.h"
#include "PrivateBus.h"
#include "TestNotificationServer.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

#include <atomic>

namespace zelvix {
namespace {

using test::TestNotificationServer;
using test::waitUntil;

class RecordingDelegate : public NotificationCenterDelegate
{
public:
    NotificationPresentationOptions willPresent(const NotificationRequest&) override
    {
        return NotificationPresentationOption::banner | NotificationPresentationOption::sound;
    }
    // Keeps a copy, so a test can read the response after this call has returned. The completion
    // handler runs before returning, so no response is left pending.
    void didReceive(const NotificationResponse& response, std::function<void()> completionHandler) override
    {
        responses.push_back(response);
        completionHandler();
    }
    std::vector<NotificationResponse> responses;
};

// Only the identifier follows the argument: hungRequest("hung-7") still carries pid 4242 in its
// user info. The sound is left unset, which is what the silence hint test depends on.
NotificationRequest hungRequest(const QString& identifier = QStringLiteral("hung-4242"))
{
    NotificationRequest request;
    request.identifier = identifier;
    request.content.title = QStringLiteral("Unresponsive Applications");
    request.content.body = QStringLiteral("Editor is not responding. You can force quit it or ignore.");
    request.content.categoryIdentifier = QStringLiteral("HUNG_APP_CATEGORY");
    request.content.userInfo = {4242, QStringLiteral("Editor")};
    return request;
}

// The category identifier has to equal the one in hungRequest, or the request would find no
// actions. The order of the two actions is also the order expected in the server's flat action
// list.
std::vector<NotificationCategory> hungCategory()
{
    return {{QStringLiteral("HUNG_APP_CATEGORY"),
             {{QStringLiteral("FORCE_QUIT_ACTION"), QStringLiteral("Force Quit"), true},
              {QStringLiteral("IGNORE_ACTION"), QStringLiteral("Ignore"), false}}}};
}

// A private bus, a test server on its own connection, and the centre on a second one,
// as the application talks to the desktop's server.
class NotificationCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so it has to cope
        // with a half-built fixture.
        ASSERT_FALSE(m_bus.address().isEmpty()) << m_bus.error().toStdString();
        // Qt keeps bus connections by name for the whole process, and connectToBus with a name in
        // use hands back the old connection. Counting up gives each test its own:
        // notification-client-1, then notification-client-2.
        static std::atomic<int> counter{0};
        m_clientName = QStringLiteral("notification-client-") + QString::number(++counter);
        QDBusConnection client = QDBusConnection::connectToBus(m_bus.address(), m_clientName);
        ASSERT_TRUE(client.isConnected());
    }
    void TearDown() override
    {
        // The pointer is still null when SetUp failed or the test never called center().
        if (m_center) {
            EXPECT_TRUE(test::PrivateBus::answersArrived(*m_center));
        }
        // The centre goes first because it was built on this connection; a QDBusConnection object
        // that is still alive keeps the link open even after disconnectFromBus.
        m_center.reset();
        QDBusConnection::disconnectFromBus(m_clientName);
    }

    // Builds the centre on the first call, so a test can put its server on the bus beforehand.
    // Delegate and categories are set before the caller gets the reference, so no request can be
    // added without them. Later calls return the same object.
    FreedesktopNotificationCenter& center()
    {
        if (!m_center) {
            m_center = std::make_unique<FreedesktopNotificationCenter>(QDBusConnection(m_clientName));
            m_center->setDelegate(&m_delegate);
            m_center->setNotificationCategories(hungCategory());
        }
        return *m_center;
    }

    test::PrivateBus m_bus;
    QString m_clientName;
    // Declared before m_center, so it is destroyed after it: the centre is given a plain pointer
    // to this delegate. The bus, declared first, goes last of all.
    RecordingDelegate m_delegate;
    std::unique_ptr<FreedesktopNotificationCenter> m_center;
};

TEST_F(NotificationCenterTest, ShowsTitleBodyCategoryActionsAndSilenceHint)
{
    TestNotificationServer server(m_bus.address());
    ASSERT_TRUE(server.isServing());
    // The outer optional tells whether the callback has run, the inner one whether it brought an
    // error. Empty means no answer yet, an engaged outer with an empty inner means success, and
    // both engaged means failure with a text.
    std::optional<std::optional<QString>> outcome;
    center().add(hungRequest(), [&](const std::optional<QString>& error) { outcome = error; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->has_value());

    const auto shown = server.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].appName, QStringLiteral("Zelvix"));
    EXPECT_EQ(shown[0].summary, QStringLiteral("Unresponsive Applications"));
    EXPECT_EQ(shown[0].body, QStringLiteral("Editor is not responding. You can force quit it or ignore."));
    // The protocol takes actions as one flat list of identifier and label pairs, so two actions
    // become four strings. The boolean of each action does not appear in it.
    EXPECT_EQ(shown[0].actions,
              (QStringList{QStringLiteral("FORCE_QUIT_ACTION"), QStringLiteral("Force Quit"),
                           QStringLiteral("IGNORE_ACTION"), QStringLiteral("Ignore")}));
    EXPECT_EQ(shown[0].hints.value(QStringLiteral("suppress-sound")), QVariant(true));
    EXPECT_FALSE(shown[0].hints.contains(QStringLiteral("sound-name")));
    // In the notification protocol, -1 leaves the time on screen to the server.
    EXPECT_EQ(shown[0].expireTimeout, -1);
    EXPECT_EQ(center().deliveredIdentifiers(), QStringList{QStringLiteral("hung-4242")});
}

TEST_F(NotificationCenterTest, DefaultSoundNamesTheThemeSoundAndNoCategoryHasNoActions)
{
    TestNotificationServer server(m_bus.address());
    NotificationRequest request;
    request.identifier = NotificationRequest::makeIdentifier();
    request.content.title = QStringLiteral("Low Battery");
    request.content.body = QStringLiteral("Only 20% battery remaining. Connect your power adapter.");
    request.content.sound = NotificationSound::defaultSound;
    // Without a completion callback the server's own record is the only thing to wait for.
    center().add(request);
    ASSERT_TRUE(waitUntil([&] { return server.shown().size() == 1; }));
    const auto shown = server.shown().front();
    EXPECT_TRUE(shown.actions.isEmpty());
    EXPECT_EQ(shown.hints.value(QStringLiteral("sound-name")),
              QVariant(QStringLiteral("message-new-instant")));
    EXPECT_FALSE(shown.hints.contains(QStringLiteral("suppress-sound")));
    EXPECT_EQ(request.identifier.size(), 36);
    EXPECT_EQ(request.identifier, request.identifier.toUpper());
}

TEST_F(NotificationCenterTest, SameIdentifierReplacesTheNotificationOnScreen)
{
    TestNotificationServer server(m_bus.address());
    center().add(hungRequest());
    // The server's number has come back once the centre counts it delivered.
    ASSERT_TRUE(
        waitUntil([&] { return center().deliveredIdentifiers().size() == 1 && server.shown().size() == 1; }));
    center().add(hungRequest());
    ASSERT_TRUE(waitUntil([&] { return server.shown().size() == 2; }));
    const auto shown = server.shown();
    // The server records both calls, so shown() has two entries although one notification is on
    // screen. The second call names the first one's number, and the server keeps that number for
    // the replacement.
    EXPECT_EQ(shown[1].replacesId, shown[0].id);
    EXPECT_EQ(shown[1].id, shown[0].id);
    EXPECT_EQ(server.onScreen().size(), 1u);
}

TEST_F(NotificationCenterTest, RemovingDeliveredClosesItOnTheServer)
{
    TestNotificationServer server(m_bus.address());
    bool done = false;
    center().add(hungRequest(), [&](const auto&) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    const uint id = server.shown().front().id;
    // The second identifier was never added. It must be passed over without a close call, which
    // the comparison with a list of exactly one number proves.
    center().removeDeliveredNotifications({QStringLiteral("hung-4242"), QStringLiteral("hung-1")});
    ASSERT_TRUE(waitUntil([&] { return server.closed() == std::vector<uint>{id}; }));
    EXPECT_TRUE(server.onScreen().empty());
    EXPECT_TRUE(center().deliveredIdentifiers().isEmpty());
}

TEST_F(NotificationCenterTest, RemovingBeforeTheServerAnsweredStillClosesIt)
{
    TestNotificationServer server(m_bus.address());
    bool done = false;
    // One finished delivery comes first on purpose. After it, an add followed at once by a removal
    // does reach the server and has to be closed again; without it, as in the next test, the same
    // two calls show nothing.
    center().add(hungRequest(QStringLiteral("first")), [&](const auto&) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));

    center().add(hungRequest());
    // There is no wait after the add, so the centre has no server number for this request yet. It
    // has to remember the removal and close the notification once the number arrives.
    center().removeDeliveredNotifications({QStringLiteral("hung-4242")});
    ASSERT_TRUE(waitUntil([&] { return server.shown().size() == 2 && server.closed().size() == 1; }));
    // The second entry shown is the removed one, so its number must be the one closed, and "first"
    // stays delivered.
    EXPECT_EQ(server.closed().front(), server.shown().back().id);
    EXPECT_EQ(center().deliveredIdentifiers(), QStringList{QStringLiteral("first")});
}

TEST_F(NotificationCenterTest, RemovingWhileTheServerIsStillAskedShowsNothing)
{
    TestNotificationServer server(m_bus.address());
    std::optional<std::optional<QString>> outcome;
    center().add(hungRequest(), [&](const std::optional<QString>& error) { outcome = error; });
    center().removeDeliveredNotifications({QStringLiteral("hung-4242")});
    // Checked without waiting: the callback has already run, with an error, by the time the
    // removal returns.
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->has_value());
    // There is no event to wait for when nothing should happen, so the loop runs for 200 ms to
    // give a stray notification time to appear.
    test::spinFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(server.shown().empty());
}

TEST_F(NotificationCenterTest, ActionInvokedReachesTheDelegateWithUserInfo)
{
    TestNotificationServer server(m_bus.address());
    bool done = false;
    center().add(hungRequest(), [&](const auto&) { done = true; });
    // The second notification carries the same user info, so the response can be told apart only
    // by its identifier. It also shows later that just the answered one is forgotten.
    NotificationRequest other = hungRequest(QStringLiteral("hung-7"));
    center().add(other);
    ASSERT_TRUE(waitUntil([&] { return done && server.shown().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return center().deliveredIdentifiers().size() == 2; }));

    // The requests were added in order, so the front entry is hung-4242.
    server.invokeAction(server.shown().front().id, QStringLiteral("FORCE_QUIT_ACTION"));
    ASSERT_TRUE(waitUntil([&] { return m_delegate.responses.size() == 1; }));
    const NotificationResponse& response = m_delegate.responses.front();
    EXPECT_EQ(response.requestIdentifier, QStringLiteral("hung-4242"));
    EXPECT_EQ(response.actionIdentifier, QStringLiteral("FORCE_QUIT_ACTION"));
    EXPECT_EQ(response.categoryIdentifier, QStringLiteral("HUNG_APP_CATEGORY"));
    EXPECT_EQ(response.userInfo, (NotificationSubject{4242, QStringLiteral("Editor")}));
    // The server closed it after the answer; the centre forgot it.
    ASSERT_TRUE(
        waitUntil([&] { return center().deliveredIdentifiers() == QStringList{QStringLiteral("hung-7")}; }));
}

TEST_F(NotificationCenterTest, SignalsAboutOtherApplicationsNotificationsAreIgnored)
{
    TestNotificationServer server(m_bus.address());
    // Called only to build the centre, so that it exists when the signal is sent. Nothing was
    // added, so 999 cannot be a number it knows.
    center();
    server.invokeAction(999, QStringLiteral("FORCE_QUIT_ACTION"));
    test::spinFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(m_delegate.responses.empty());
}

TEST_F(NotificationCenterTest, BodyIsEscapedForServersThatReadMarkup)
{
    // The capability list names body-markup, which is what makes the centre escape the text. The
    // ampersand of the body is escaped once, and those brought in by the escaped angle brackets
    // are not escaped again.
    TestNotificationServer server(
        m_bus.address(), {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")});
    NotificationRequest request = hungRequest();
    request.content.body = QStringLiteral("a<b> & c is not responding.");
    center().add(request);
    ASSERT_TRUE(waitUntil([&] { return server.shown().size() == 1; }));
    EXPECT_EQ(server.shown().front().body, QStringLiteral("a&lt;b&gt; &amp; c is not responding."));
}

TEST_F(NotificationCenterTest, WithoutServerDeliveryFailsAndPermissionIsDenied)
{
    std::optional<std::optional<QString>> outcome;
    // No server is started in this test, so the add has nobody to answer it. The callback must
    // still run, with an error, and the request must not count as delivered.
    center().add(hungRequest(), [&](const std::optional<QString>& error) { outcome = error; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->has_value());
    EXPECT_TRUE(center().deliveredIdentifiers().isEmpty());

    std::optional<NotificationAuthorizationStatus> status;
    center().getAuthorizationStatus([&](NotificationAuthorizationStatus s) { status = s; });
    ASSERT_TRUE(waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, NotificationAuthorizationStatus::denied);
}

TEST_F(NotificationCenterTest, ARunningServerCountsAsPermission)
{
    TestNotificationServer server(m_bus.address());
    std::optional<NotificationAuthorizationStatus> status;
    // No request is added first: the server being on the bus is enough for the authorized answer.
    center().getAuthorizationStatus([&](NotificationAuthorizationStatus s) { status = s; });
    ASSERT_TRUE(waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, NotificationAuthorizationStatus::authorized);
}

} // namespace
} // namespace zelvix
