#include "EventWait.h"
#include "FakeStatusNotifierWatcher.h"
#include "QuorvaneApp.h"
#include "ResidentPages.h"
#include "preferences/Settings.h"
#include "desktop/StatusItemPresenter.h"
#include "TrayIconRenderer.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QQuickView>
#include <QScreen>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

using namespace zelvix;
using zelvix::test::FakeStatusNotifierWatcher;
using zelvix::test::waitUntil;

namespace {

/// One drawing an item offers: IconPixmap's width, height and ARGB bytes in network order.
struct OfferedPixmap
{
    int width = 0;
    int height = 0;
    QByteArray argb;
};

QList<OfferedPixmap> offeredPixmaps(const QDBusArgument& argument)
{
    QList<OfferedPixmap> result;
    argument.beginArray();
    while (!argument.atEnd()) {
        OfferedPixmap pixmap;
        argument.beginStructure();
        argument >> pixmap.width >> pixmap.height >> pixmap.argb;
        argument.endStructure();
        result.append(pixmap);
    }
    argument.endArray();
    return result;
}

/// The ToolTip property is an icon name, its pixmaps, a title and a body; the text is the
/// title and the body.
QString tooltipText(const QDBusArgument& argument)
{
    QString iconName, title, body;
    argument.beginStructure();
    argument >> iconName;
    offeredPixmaps(argument);
    argument >> title >> body;
    argument.endStructure();
    return body.isEmpty() ? title : title + QLatin1Char('\n') + body;
}

/// Our drawing as the protocol carries it.
QByteArray networkArgb(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const quint32 pixel = qToBigEndian(quint32(argb.pixel(x, y)));
            bytes.append(reinterpret_cast<const char*>(&pixel), sizeof pixel);
        }
    return bytes;
}

class StatusNotifierTrayX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        ASSERT_FALSE(address.isEmpty());
        m_watcher = new FakeStatusNotifierWatcher;
        m_watcher->moveToThread(&m_thread);
        m_thread.start();
        QDBusConnection watcherBus = QDBusConnection::connectToBus(address, kWatcherConnection);
        ASSERT_TRUE(watcherBus.registerObject(QStringLiteral("/StatusNotifierWatcher"), m_watcher,
                                              QDBusConnection::ExportAllSlots |
                                                  QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(watcherBus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")))
            << watcherBus.lastError().message().toStdString();
        ASSERT_TRUE(QDBusConnection::connectToBus(address, kHostConnection).isConnected());
    }

    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(kHostConnection);
        QDBusConnection::disconnectFromBus(kWatcherConnection);
        m_thread.quit();
        m_thread.wait();
        delete m_watcher;
    }

    /// One property of the item, read as a host reads it; asynchronously, since the item
    /// answers on this thread.
    std::optional<QDBusArgument> itemProperty(const FakeStatusNotifierWatcher::Item& item,
                                              const QString& name) const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(item.service, item.path,
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << name;
        QDBusPendingCall pending = QDBusConnection(kHostConnection).asyncCall(get);
        if (!waitUntil([&] { return pending.isFinished(); }))
            return std::nullopt;
        const QDBusMessage reply = pending.reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments().first().value<QDBusVariant>().variant().value<QDBusArgument>();
    }

    static inline const QString kWatcherConnection = QStringLiteral("status-notifier-watcher");
    static inline const QString kHostConnection = QStringLiteral("status-notifier-host");
    QThread m_thread;
    FakeStatusNotifierWatcher* m_watcher = nullptr;
};

} // namespace

// With a watcher and a host on the session bus, Qt's tray goes through a StatusNotifierItem:
// the application registers an item that offers the host the renderer's own drawing at every
// size it draws (the protocol carries none above 64 px), so the host never scales a figure,
// and the full status text as the tooltip.
TEST_F(StatusNotifierTrayX11Test, ItemOffersEveryDrawnSizeAndTheStatusTextAsTooltip)
{
    Settings::shared().setHasSeenWelcomeScreen(true);
    Settings::shared().setHasCompletedOnboarding(true);
    ZelvixApp app;
    Settings::shared().setMenuBarStatsEnabled(true);
    app.show();
    ASSERT_TRUE(waitUntil([&] { return !m_watcher->items().isEmpty(); }));
    EXPECT_EQ(app.popup(), nullptr) << "with a tray the window waits for a click";
    const FakeStatusNotifierWatcher::Item item = m_watcher->items().first();
    ASSERT_TRUE(waitUntil([&] { return app.statusItemContent().text.has_value(); }));

    // The figures change every few seconds. The item is redrawn on this thread, so answers
    // read while the content stayed the same belong to that content.
    StatusItemContent content;
    QString tooltip;
    QList<OfferedPixmap> offered;
    ASSERT_TRUE(waitUntil([&] {
        content = app.statusItemContent();
        const std::optional<QDBusArgument> tip = itemProperty(item, QStringLiteral("ToolTip"));
        const std::optional<QDBusArgument> icon = itemProperty(item, QStringLiteral("IconPixmap"));
        if (!tip || !icon)
            return false;
        tooltip = tooltipText(*tip);
        offered = offeredPixmaps(*icon);
        return tooltip == StatusItemPresenter::tooltip(content) && content == app.statusItemContent();
    }));
    ASSERT_TRUE(content.text.has_value());
    EXPECT_TRUE(tooltip.contains(*content.text)) << tooltip.toStdString();

    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    QList<int> drawn;
    for (int side : TrayIconRenderer::sides(std::nullopt, ratio))
        if (side <= 64)
            drawn.append(side);
    QList<int> offeredSides;
    for (const OfferedPixmap& pixmap : offered) {
        offeredSides.append(pixmap.width);
        EXPECT_EQ(pixmap.height, pixmap.width);
        EXPECT_EQ(pixmap.argb,
                  networkArgb(TrayIconRenderer::render(content, pixmap.width, TrayInk::lightWithDarkEdge())))
            << "the drawing of " << pixmap.width << " px";
    }
    std::sort(offeredSides.begin(), offeredSides.end());
    EXPECT_EQ(offeredSides, drawn);
}

// A window opened from the tray and closed again leaves the application as small as before
// it opened: its scene and engine go, and so do the mapped pages of the drawing and script
// code it ran, which the next opening maps again.
TEST_F(StatusNotifierTrayX11Test, ClosedWindowHandsBackTheCodePagesItsScreensUsed)
{
    Settings::shared().setHasSeenWelcomeScreen(true);
    Settings::shared().setHasCompletedOnboarding(true);
    ZelvixApp app;
    app.show();
    ASSERT_TRUE(waitUntil([&] { return !m_watcher->items().isEmpty(); }));

    app.togglePopup();
    ASSERT_NE(app.popup(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return app.popup() && app.popup()->isExposed(); }));
    const long open = zelvix::test::residentFileKilobytes();
    ASSERT_GT(open, 0);

    app.togglePopup();
    ASSERT_TRUE(waitUntil([&] { return app.popup() == nullptr; }));
    const long closed = zelvix::test::residentFileKilobytes();
    EXPECT_LT(closed, open / 2) << "open " << open << " kB, closed " << closed << " kB";

    // The next opening finds every page it needs.
    app.togglePopup();
    ASSERT_TRUE(waitUntil([&] { return app.popup() && app.popup()->isExposed(); }));
    EXPECT_FALSE(app.popup()->grabWindow().isNull());
}
