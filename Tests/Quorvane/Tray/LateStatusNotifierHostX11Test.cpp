#include "EventWait.h"
#include "QuorvaneApp.h"
#include "TrayHostProcess.h"
#include "TraylessStart.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QQuickView>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::test::TrayHostProcess;
using zelvix::test::waitUntil;

namespace {

/// The watcher's registered items, read as a panel reads them; empty while there is no watcher.
QStringList registeredItems()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("RegisteredStatusNotifierItems");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant().toStringList();
}

} // namespace

// A panel that starts after the application (the login race): until it is there the window is
// an ordinary one on screen; once a real watcher and a real host run on the session bus, the
// icon registers with them and the ordinary window gives way to the tray. When the panel
// ends, the window comes back, and a panel started again gets the icon again.
TEST(LateStatusNotifierHostX11Test, AHostStartedAfterTheAppGetsTheItem)
{
    ZelvixApp app;
    ASSERT_NO_FATAL_FAILURE(test::showWithoutTray(app));

    for (int panelStart = 0; panelStart < 2; ++panelStart) {
        SCOPED_TRACE(panelStart == 0 ? "first panel" : "panel started again");
        auto watcher = std::make_unique<TrayHostProcess>(QStringLiteral("status-notifier-watcher"), QStringList{});
        ASSERT_TRUE(watcher->started());
        // The host registers with the watcher, so it starts once the watcher is there.
        ASSERT_TRUE(waitUntil(
            [] {
                return QDBusConnection::sessionBus()
                    .interface()
                    ->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"))
                    .value();
            },
            std::chrono::minutes(2)));
        auto host = std::make_unique<TrayHostProcess>(QStringLiteral("gtk-sni-tray-standalone"),
                                                      QStringList{QStringLiteral("--top"), QStringLiteral("--size"),
                                                                  QStringLiteral("24")});
        ASSERT_TRUE(host->started());
        ASSERT_TRUE(waitUntil([&] { return !registeredItems().isEmpty(); }, std::chrono::minutes(2)));
        ASSERT_NE(app.trayIcon(), nullptr);
        EXPECT_EQ(app.popup(), nullptr) << "the ordinary window gave way to the tray";

        host->stop();
        watcher->stop();
        ASSERT_TRUE(waitUntil([&] { return app.trayIcon() == nullptr && app.popup() != nullptr; },
                              std::chrono::minutes(2)));
    }
}
