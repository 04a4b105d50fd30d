/*
 * Checks the notice shown while a helper call waits for authorisation: its wording in each
 * language, and its way from the calling thread to the notification centre. The language comes
 * from the shared settings, which the first test changes and leaves on English. The second test
 * depends on the main thread's event queue being processed by hand.
 */
#include "helperlink/HelperAuthorizationNotice.h"
#include "../../Quorvane/Alerts/FakeNotificationCenter.h"
#include "preferences/Settings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <thread>

using namespace zelvix;

TEST(HelperAuthorizationNoticeTest, SaysWhatTheApplicationWaitsForInTheInterfaceLanguage)
{
    const struct
    {
        AppLanguage language;
        const char* title;
        const char* body;
    } cases[] = {
        {AppLanguage::english, "Waiting for authorization",
         "Zelvix is waiting for the system to authorize this operation. If a password dialog is open, enter "
         "your password to continue."},
        {AppLanguage::polish, "Oczekiwanie na autoryzację",
         "Zelvix czeka, aż system zezwoli na tę operację. Jeśli otwarte jest okno hasła, wpisz hasło, aby "
         "kontynuować."},
    };
    for (const auto& c : cases) {
        Settings::shared().setLanguage(c.language);
        const NotificationRequest request = HelperAuthorizationNotice::request();
        EXPECT_EQ(request.content.title, QString::fromUtf8(c.title));
        EXPECT_EQ(request.content.body, QString::fromUtf8(c.body));
        EXPECT_EQ(request.content.sound, NotificationSound::none);
    }
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST(HelperAuthorizationNoticeTest, ShowsTheNoticeWhileACallWaitsAndTakesItAwayAfter)
{
    test::FakeNotificationCenter center;
    const auto notice = HelperAuthorizationNotice::through(center);
    // The client tells from its own thread; the centre hears it on the main thread.
    std::thread([&notice] {
        notice(true);
        notice(false);
    }).join();
    // Both calls have returned, yet the centre has heard nothing: they are only queued until the
    // main thread processes its events.
    EXPECT_TRUE(center.added().empty());
    QCoreApplication::processEvents();

    ASSERT_EQ(center.added().size(), 1u);
    // Added and removed are recorded separately, so the notice still shows as added after it has
    // been withdrawn by its identifier.
    EXPECT_EQ(center.added()[0], HelperAuthorizationNotice::request());
    EXPECT_EQ(center.removed(), QStringList{HelperAuthorizationNotice::request().identifier});
}
