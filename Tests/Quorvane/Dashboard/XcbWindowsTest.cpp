/*
 * Checks the list of top-level windows against a real X server started for the test. The test acts
 * as an X client: it creates windows with chosen process ids, classes and host names, names one as
 * active on the root window, then asks the source what it sees. Without Xvfb or a display number
 * the server's name stays empty and the test is skipped.
 */
#include "XcbTestAtoms.h"
#include "XcbTopLevelWindowSource.h"

#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace zelvix {
namespace {

/// An X server of the test's own (Xvfb picks a free display and prints its number).
class TestDisplay
{
public:
    TestDisplay()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return;
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("320x240x24")});
        if (!m_server.waitForStarted(5000))
            return;
        // The number may arrive in pieces, so reading waits for the whole line. A server that ends
        // or stays silent for 10 seconds leaves the name empty.
        while (!m_server.canReadLine()) {
            if (!m_server.waitForReadyRead(10000))
                return;
        }
        // The line "99" becomes the display name ":99".
        m_name = ":" + m_server.readLine().trimmed();
    }
    // Asks the server to end first, which lets it remove its lock file and socket, and kills it
    // only after 5 seconds. The last wait reaps it.
    ~TestDisplay()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
    const QByteArray& name() const { return m_name; }

private:
    QProcess m_server;
    QByteArray m_name;
};

using test::internAtom;

// Creates a 10 by 10 window carrying the three properties that tell whose it is: process id, class
// and host. The requests may still sit in xcb's buffer on return, so the caller must make a round
// trip before another client looks.
xcb_window_t createWindow(xcb_connection_t* c, xcb_screen_t* screen, uint32_t pid, const QByteArray& windowClass,
                          const QByteArray& machine)
{
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, internAtom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                        &pid);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(windowClass.size()), windowClass.constData());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8,
                        uint32_t(machine.size()), machine.constData());
    xcb_map_window(c, window);
    return window;
}

TEST(XcbTopLevelWindowSourceTest, ListsTheWindowsOfThisMachineAndTheFocusedOne)
{
    TestDisplay display;
    if (display.name().isEmpty())
        GTEST_SKIP() << "no Xvfb";
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display.name().constData(), &screenNumber);
    ASSERT_FALSE(xcb_connection_has_error(c));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const QByteArray host = QSysInfo::machineHostName().toUtf8();

    // WM_CLASS holds two strings, each closed by a zero byte. The length is given because
    // QByteArray would otherwise stop at the first zero: 6 + 1 + 6 + 1 = 14.
    const xcb_window_t mine = createWindow(c, screen, 4242, QByteArray("sleepy\0Sleepy\0", 14), host);
    // Two windows that must be left out: one from another host, and one from this host that claims
    // process 1.
    createWindow(c, screen, 4343, QByteArray("far\0Far\0", 8), QByteArray("elsewhere.example"));
    createWindow(c, screen, 1, QByteArray("init\0Init\0", 10), host);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, internAtom(c, "_NET_ACTIVE_WINDOW"),
                        XCB_ATOM_WINDOW, 32, 1, &mine);
    // Waiting for a reply sends the buffered requests, and the server handles one client's
    // requests in order, so the source's own connection will see them all.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // all of it is processed

    XcbTopLevelWindowSource source(display.name());
    const auto windows = source.windows();
    ASSERT_TRUE(windows);
    ASSERT_EQ(windows->owners.size(), 1);
    EXPECT_EQ(windows->owners.front().pid, 4242);
    // The second string of the class property, not the instance name "sleepy" before it.
    EXPECT_EQ(windows->owners.front().windowClass, QStringLiteral("Sleepy"));
    EXPECT_EQ(windows->activePid, 4242);
    xcb_disconnect(c);

    // With no server on that display the result is empty, which differs from a list without
    // windows.
    EXPECT_FALSE(XcbTopLevelWindowSource(QByteArray(":9999")).windows());
}

} // namespace
} // namespace zelvix
