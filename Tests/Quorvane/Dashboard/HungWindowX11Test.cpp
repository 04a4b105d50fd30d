// The window manager's ping on an X server of the test's own (run-under-xvfb): a real window
// whose event loop answers, and one whose event loop is blocked, as the small client program
// makes them.

#include "ApplicationPinger.h"
#include "DashboardFakes.h"
#include "HungApplicationProbe.h"
#include "UnresponsiveAppDetector.h"
#include "XcbDisplay.h"
#include "XcbTestAtoms.h"
#include "XcbTopLevelWindowSource.h"
#include "XcbWindowPinger.h"
#include "linux/DesktopRunningApplicationList.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

/// One window of the client program; ended with the object.
class PingClient
{
public:
    // Blocks until the client prints its window id, which it does after the server has answered a
    // request sent behind the mapping, so the window and its properties exist by then. If the
    // program does not start within 5 s, or sends nothing for 10 s, the id stays 0.
    explicit PingClient(const char* mode)
    {
        m_process.start(QStringLiteral(ZELVIX_PING_WINDOW_CLIENT), {QString::fromLatin1(mode)});
        if (!m_process.waitForStarted(5000))
            return;
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return;
        }
        m_window = m_process.readLine().trimmed().toUInt();
    }
    ~PingClient()
    {
        // Killing needs no cooperation from a client that has stopped reading its events, and the
        // wait lets QProcess see the end before it is destroyed.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    std::uint32_t window() const { return m_window; }
    qint32 pid() const { return qint32(m_process.processId()); }

private:
    QProcess m_process;
    std::uint32_t m_window = 0;
};

/// The session bus is not what these tests ask; any bus name answers at once.
class AnsweringBus final : public platform::ApplicationPinger
{
public:
    void ping(const QString&, std::function<void()> answered) override { answered(); }
    bool answersWithin(const QString&, std::chrono::milliseconds) override { return true; }
};

// The pid and the window are given separately, so that a test can also pair a made-up pid with a
// window that does not exist.
platform::RunningApplication windowApplication(qint32 pid, std::uint32_t window)
{
    platform::RunningApplication app;
    app.pid = pid;
    app.localizedName = QStringLiteral("PingClient");
    app.pingWindow = window;
    return app;
}

// Measures one whole check, from asking to the finished future. The 20 s limit lies far above the
// 1 s time-outs used here; if it passes, the expectation fails and result() still blocks until
// there is an answer.
bool probe(const platform::RunningApplication& app, UnresponsiveAppDetector::Pingers pingers, double timeout,
           qint64* elapsedMs)
{
    QElapsedTimer clock;
    clock.start();
    QFuture<bool> answer = UnresponsiveAppDetector::isUnresponsive(app, timeout, pingers);
    EXPECT_TRUE(waitUntil([&] { return answer.isFinished(); }, 20s));
    *elapsedMs = clock.elapsed();
    return answer.result();
}

class HungWindowX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clients are fixture members and have already been started when this runs. A window
        // id of 0 means that a client never reported one, and the assertions then stop the test
        // before its body.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under run-under-xvfb";
        ASSERT_NE(answering.window(), 0u);
        ASSERT_NE(blocked.window(), 0u);
    }

    PingClient answering{"answer"};
    PingClient blocked{"block"};
    AnsweringBus bus;
    XcbWindowPinger windows;
};

TEST_F(HungWindowX11Test, AnAnsweringWindowIsResponsiveAndABlockedOneHungWithinTheTimeOut)
{
    const UnresponsiveAppDetector::Pingers pingers{bus, windows};
    qint64 elapsed = 0;
    // The application carries the real window id, so the client's own event loop has to answer.
    // The elapsed time is written anew by each probe and must be checked before the next one.
    EXPECT_FALSE(probe(windowApplication(answering.pid(), answering.window()), pingers, 1.0, &elapsed));
    EXPECT_LT(elapsed, 1000) << "decided by the answer, not by the time-out";
    // Qt sends its answer with other event masks than GTK: it is heard as well.
    PingClient qtStyle("answer-structure");
    ASSERT_NE(qtStyle.window(), 0u);
    EXPECT_FALSE(probe(windowApplication(qtStyle.pid(), qtStyle.window()), pingers, 1.0, &elapsed));
    EXPECT_TRUE(windows.answersWithin(qtStyle.window(), 5s));
    EXPECT_TRUE(probe(windowApplication(blocked.pid(), blocked.window()), pingers, 1.0, &elapsed));
    // Silence can be told from a slow answer only once the full 1.0 s has passed, so a shorter
    // time would mean the window was judged too early.
    EXPECT_GE(elapsed, 1000);

    // The blocking form, as the alerts monitor's worker uses it, agrees.
    EXPECT_TRUE(windows.answersWithin(answering.window(), 5s));
    // The blocked client stays silent however long one waits, so a short limit is enough here,
    // while the windows expected to answer get 5 s.
    EXPECT_FALSE(windows.answersWithin(blocked.window(), 300ms));
    // A window that no longer exists cannot be hung.
    EXPECT_TRUE(windows.answersWithin(0x7ffffff0, 5s));
    EXPECT_FALSE(probe(windowApplication(4242, 0x7ffffff0), pingers, 1.0, &elapsed));
}

TEST_F(HungWindowX11Test, TheWindowListTellsWhichWindowsTakeThePing)
{
    // A window of another process that offers no protocols.
    xcb::Display display({});
    ASSERT_TRUE(display.isOpen());
    xcb_connection_t* c = display.connection();
    const xcb_window_t plain = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, plain, display.root(), 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    // The window belongs to this test's own connection; the property alone ties it to pid 4343,
    // which is a made-up number.
    const uint32_t plainPid = 4343;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, plain, internAtom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32,
                        1, &plainPid);
    xcb_map_window(c, plain);
    // Requests are only queued until they are flushed. Waiting for this reply makes sure the
    // server has handled the ones before it, so the window is there when the list is read. The
    // reply is allocated by xcb and has to be freed.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const auto listed = XcbTopLevelWindowSource().windows();
    ASSERT_TRUE(listed);
    // Gives an empty optional for a pid that is not listed, so the assertions below can stop the
    // test before anything is dereferenced.
    auto owner = [&](qint32 pid) {
        const auto it = std::find_if(listed->owners.begin(), listed->owners.end(),
                                     [pid](const auto& o) { return o.pid == pid; });
        return it == listed->owners.end() ? std::optional<platform::TopLevelWindows::Owner>() : *it;
    };
    ASSERT_TRUE(owner(blocked.pid()));
    EXPECT_EQ(owner(blocked.pid())->window, blocked.window());
    EXPECT_TRUE(owner(blocked.pid())->acceptsPing);
    // The client sets WM_CLASS to two strings, pingclient and PingClient; the class is the second
    // one.
    EXPECT_EQ(owner(blocked.pid())->windowClass, QStringLiteral("PingClient"));
    ASSERT_TRUE(owner(4343));
    EXPECT_EQ(owner(4343)->window, plain);
    // Unlike the client's window, this one never had WM_PROTOCOLS set.
    EXPECT_FALSE(owner(4343)->acceptsPing);
}

// The running applications as the desktop lists them, asked as the alerts monitor and the
// dashboard ask them: only the blocked window's application is hung.
TEST_F(HungWindowX11Test, TheAlertsProbeAndTheDashboardFindTheBlockedApplication)
{
    // An empty folder keeps the applications installed on the machine out of the result.
    QTemporaryDir noEntries;
    XcbTopLevelWindowSource windowList;
    platform::DesktopRunningApplicationList::Facilities facilities;
    // Passed as a plain pointer; the window list is declared before everything that uses it here
    // and is therefore destroyed after it.
    facilities.windows = &windowList;
    facilities.applicationFolders = {noEntries.path()};
    auto applications = std::make_shared<platform::DesktopRunningApplicationList>(facilities);

    std::vector<platform::RunningApplication> listed = applications->runningApplications();
    auto find = [&](qint32 pid) {
        return std::find_if(listed.begin(), listed.end(), [pid](const auto& a) { return a.pid == pid; });
    };
    ASSERT_NE(find(blocked.pid()), listed.end());
    EXPECT_EQ(find(blocked.pid())->pingWindow, blocked.window());
    EXPECT_EQ(find(answering.pid())->pingWindow, answering.window());

    const UnresponsiveAppDetector::Pingers pingers{bus, windows};
    const auto silent = HungApplicationProbe::unresponsiveApplications(*applications, pingers, 1000ms);
    // The answering client runs as well, so a size of one also shows that it was not taken for
    // hung.
    ASSERT_EQ(silent.size(), 1u);
    EXPECT_EQ(silent.front().pid, blocked.pid());
    EXPECT_EQ(silent.front().name, QStringLiteral("PingClient"));

    DashboardFakes fakes;
    // The sampled rows hold just an unrelated process with pid 10, so the blocked client can reach
    // the hung list only by way of the application list and the check set below.
    fakes.collectors->setProcesses({row(10, QStringLiteral("shell"))});
    DashboardEnvironment env = fakes.environment();
    env.applications = applications;
    env.isUnresponsive = [pingers](const platform::RunningApplication& app, double timeout) {
        return UnresponsiveAppDetector::isUnresponsive(app, timeout, pingers);
    };
    DashboardViewModel model(env);
    QElapsedTimer clock;
    clock.start();
    model.refreshNow();
    // The check needs its 1 s time-out to pass before the blocked window counts as hung, so the
    // result cannot be read straight after the refresh.
    ASSERT_TRUE(waitUntil([&] { return !model.unresponsiveProcesses().empty(); }, 20s));
    EXPECT_EQ(model.unresponsiveProcessIDs(), QSet<qint32>{blocked.pid()});
    EXPECT_EQ(model.unresponsiveProcesses().front().name, QStringLiteral("PingClient"));
}

} // namespace
} // namespace zelvix::test
