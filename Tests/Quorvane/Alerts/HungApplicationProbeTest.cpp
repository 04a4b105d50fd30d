/*
 * Runs the hung application probe against a made-up application list and two scripted pingers, one
 * for bus names and one for windows. The pingers note whom they were asked about and stay silent
 * for chosen targets, so the test can check both who was asked and who was reported. Applications
 * that must be skipped are mostly given silent targets, so asking them by mistake would show up in
 * the result too.
 */
#include "ApplicationPinger.h"
#include "HungApplicationProbe.h"
#include "WindowPinger.h"
#include "fake/FakeRunningApplicationList.h"

#include <QMutex>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
using platform::ActivationPolicy;
using platform::RunningApplication;

/// Names in `silent` never answer; every other name answers at once. Records who was asked.
class ScriptedPinger final : public platform::ApplicationPinger
{
public:
    explicit ScriptedPinger(QSet<QString> silent) : m_silent(std::move(silent)) {}

    // Answers even for silent names; the script applies to answersWithin() only.
    void ping(const QString&, std::function<void()> answered) override { answered(); }
    bool answersWithin(const QString& busName, std::chrono::milliseconds) override
    {
        // The lock lets the pinger be asked from several threads at once. It is mutable because
        // asked() is const and has to take it too.
        const QMutexLocker locker(&m_lock);
        // Noted before the answer is decided, so silent names count as asked.
        m_asked.insert(busName);
        return !m_silent.contains(busName);
    }
    QSet<QString> asked() const
    {
        const QMutexLocker locker(&m_lock);
        return m_asked;
    }

private:
    QSet<QString> m_silent;
    mutable QMutex m_lock;
    QSet<QString> m_asked;
};

/// Windows in `silent` never answer the window manager's ping; every other one answers.
class ScriptedWindowPinger final : public platform::WindowPinger
{
public:
    explicit ScriptedWindowPinger(QSet<std::uint32_t> silent) : m_silent(std::move(silent)) {}

    void ping(std::uint32_t, std::function<void()> answered) override { answered(); }
    // The timeout is ignored: a silent window fails at once, so the test does not wait out the
    // 1000 ms it passes.
    bool answersWithin(std::uint32_t window, std::chrono::milliseconds) override
    {
        const QMutexLocker locker(&m_lock);
        m_asked.insert(window);
        return !m_silent.contains(window);
    }
    QSet<std::uint32_t> asked() const
    {
        const QMutexLocker locker(&m_lock);
        return m_asked;
    }

private:
    QSet<std::uint32_t> m_silent;
    mutable QMutex m_lock;
    QSet<std::uint32_t> m_asked;
};

RunningApplication application(qint32 pid, std::optional<QString> name, std::optional<QString> busName)
{
    RunningApplication app;
    app.pid = pid;
    // Made different from the localized name, for example proc12 for pid 12, so a result shows
    // which of the two names was used.
    app.processName = QStringLiteral("proc%1").arg(pid);
    app.localizedName = std::move(name);
    app.busName = std::move(busName);
    return app;
}

TEST(HungApplicationProbe, OnlyRegularRunningApplicationsThatCanBeAskedAreAskedAndSilentOnesReturned)
{
    auto frozen = application(10, QStringLiteral("Frozen"), QStringLiteral("org.example.Frozen"));
    auto calm = application(11, QStringLiteral("Calm"), QStringLiteral("org.example.Calm"));
    // Without a localized name it must still be asked, and is reported under a fallback name.
    auto nameless = application(12, std::nullopt, QStringLiteral("org.example.Nameless"));
    auto stopped = application(13, QStringLiteral("Paused"), QStringLiteral("org.example.Paused"));
    // A stopped process cannot answer, which does not make it hung, so it must not be asked.
    stopped.isStopped = true;
    auto helper = application(14, QStringLiteral("Helper"), QStringLiteral("org.example.Helper"));
    // Accessory applications are not regular ones and are left out, even though this one would be
    // silent.
    helper.activationPolicy = ActivationPolicy::accessory;
    // With neither a bus name nor a window there is no way to ask it, so it must not be reported
    // as hung.
    auto unreachable = application(15, QStringLiteral("Quiet"), std::nullopt);
    // With a window that takes the window manager's ping, the window is asked, not the bus
    // (whose library answers even while the main loop is stuck).
    auto stuckWindow = application(16, QStringLiteral("Stuck"), QStringLiteral("org.example.Stuck"));
    // Its bus name is not in the silent set below, so asking the bus would wrongly make it look
    // alive.
    stuckWindow.pingWindow = 0x600001;
    // Having no bus name does not exclude an application whose window can be asked.
    auto windowOnly = application(17, QStringLiteral("Drawing"), std::nullopt);
    windowOnly.pingWindow = 0x600002;
    // This program itself: its own loop is busy asking, so it is never asked.
    auto self = application(qint32(::getpid()), QStringLiteral("Zelvix"), QStringLiteral("org.example.Self"));
    self.pingWindow = 0x600003;

    platform::FakeRunningApplicationList list;
    list.setApplications({frozen, calm, nameless, stopped, helper, unreachable, stuckWindow, windowOnly, self});
    ScriptedPinger bus({QStringLiteral("org.example.Frozen"), QStringLiteral("org.example.Nameless"),
                        QStringLiteral("org.example.Paused"), QStringLiteral("org.example.Helper")});
    // Window 0x600003 belongs to this process and is silent, so asking it would add a fourth
    // result. Window 0x600002 is absent and therefore answers.
    ScriptedWindowPinger windows({0x600001, 0x600003});

    auto silent = HungApplicationProbe::unresponsiveApplications(list, {bus, windows}, 1000ms);

    // Pid 16 has a bus name too but is missing here, which shows that the window replaces the bus
    // and is not asked in addition.
    EXPECT_EQ(bus.asked(), (QSet<QString>{QStringLiteral("org.example.Frozen"), QStringLiteral("org.example.Calm"),
                                          QStringLiteral("org.example.Nameless")}));
    EXPECT_EQ(windows.asked(), (QSet<std::uint32_t>{0x600001, 0x600002}));
    // The order is the order of completion; compare as a set.
    std::sort(silent.begin(), silent.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    // Five applications were asked, pids 10, 11, 12, 16 and 17. Of these 11 and 17 answered, which
    // leaves three.
    ASSERT_EQ(silent.size(), 3u);
    EXPECT_EQ(silent[0].pid, 10);
    EXPECT_EQ(silent[0].name, QStringLiteral("Frozen"));
    EXPECT_EQ(silent[1].pid, 12);
    // The fallback is this fixed word and not the process name proc12.
    EXPECT_EQ(silent[1].name, QStringLiteral("App"));
    EXPECT_EQ(silent[2].pid, 16);
    EXPECT_EQ(silent[2].name, QStringLiteral("Stuck"));
}

} // namespace
} // namespace zelvix
