#include "EventWait.h"
#include "QuorvaneApp.h"
#include "TrayHostProcess.h"
#include "TraylessStart.h"
#include "XcbDisplay.h"

#include <QQuickView>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <vector>
#include <unistd.h>

using namespace zelvix;
using zelvix::test::TrayHostProcess;
using zelvix::test::waitUntil;

namespace {

using xcb::Reply;

/// Whether a window of this process hangs below another program's window rather than the
/// root: where an XEmbed tray puts the icon it took in. On a connection of its own.
bool ownWindowIsEmbedded()
{
    const xcb::Display display{QByteArray()};
    if (!display.isOpen())
        return false;
    xcb_connection_t* connection = display.connection();
    const xcb_atom_t pidAtom = display.existingAtom("_NET_WM_PID");
    if (pidAtom == XCB_ATOM_NONE)
        return false;
    // Every window below the root's children, each asked whose it is.
    std::vector<xcb_window_t> level{display.root()};
    for (int depth = 0; depth < 8 && !level.empty(); ++depth) {
        std::vector<xcb_window_t> next;
        for (xcb_window_t window : level) {
            const Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
            if (!tree)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                next.push_back(children[i]);
                if (depth == 0)
                    continue;
                const Reply<xcb_get_property_reply_t> pid(xcb_get_property_reply(
                    connection,
                    xcb_get_property(connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                    nullptr));
                if (pid && xcb_get_property_value_length(pid.get()) == 4 &&
                    *static_cast<const uint32_t*>(xcb_get_property_value(pid.get())) == uint32_t(::getpid()))
                    return true;
            }
        }
        level = std::move(next);
    }
    return false;
}

} // namespace

// An XEmbed tray that starts after the application takes the icon in, and the ordinary window
// shown meanwhile gives way; when the tray ends, the window is back.
TEST(LateXEmbedTrayX11Test, ATrayStartedAfterTheAppTakesTheIcon)
{
    ZelvixApp app;
    ASSERT_NO_FATAL_FAILURE(test::showWithoutTray(app));
    EXPECT_FALSE(ownWindowIsEmbedded());

    auto tray = std::make_unique<TrayHostProcess>(
        QStringLiteral("trayer"), QStringList{QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--SetDockType"),
                                              QStringLiteral("true")});
    ASSERT_TRUE(tray->started());
    ASSERT_TRUE(waitUntil([&] { return app.trayIcon() != nullptr && ownWindowIsEmbedded(); }, std::chrono::minutes(2)));
    EXPECT_EQ(app.popup(), nullptr) << "the ordinary window gave way to the tray";

    tray->stop();
    ASSERT_TRUE(waitUntil([&] { return app.trayIcon() == nullptr && app.popup() != nullptr; }, std::chrono::minutes(2)));
}
