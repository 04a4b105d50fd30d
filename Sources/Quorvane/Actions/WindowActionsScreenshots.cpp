/*
 * Drives the real window through a timed list of steps and saves a PNG after each change of view.
 * Steps alternate between changing the interface through its properties and saving the picture
 * once it has had time to settle. Sample battery data and a deliberately stopped child process
 * stand in for states the host may not offer. The run object owns the child and the snapshot
 * across steps, because the banner keeps using the snapshot after the step that made it.
 */
#include "WindowActionsScreenshots.h"

#include "BatteryHealthScreenModel.h"
#include "HungAppsSnapshot.h"
#include "MenuBarView.h"
#include "ProcessTable.h"
#include "ScreenshotSteps.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>

#include <memory>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; passing it on gives the child the same
// environment.
extern char** environ;

namespace zelvix {
namespace {

/// A laptop battery in good health on its charger: the screen's full layout.
BatteryHealthInfo sampleBattery()
{
    // The figures agree with each other: 4382 of 5103 mAh is 85.9 percent, shown as 86.
    BatteryHealthInfo info;
    info.hasBattery = true;
    info.currentChargePercent = 76;
    info.maxCapacityMAh = 4382;
    info.designCapacityMAh = 5103;
    info.healthPercentage = 86;
    info.cycleCount = 312;
    info.designCycleCount = 1000;
    info.temperatureCelsius = 31.4;
    info.voltageVolts = 12.61;
    info.isCharging = true;
    info.isPluggedIn = true;
    info.adapterWatts = 96;
    return info;
}

/// A child that sleeps and, once stopped, answers nothing; killed and reaped when this goes.
class StoppedChild
{
public:
    StoppedChild()
    {
        // posix_spawn takes its arguments as non-const char pointers, so these are writable arrays
        // rather than string literals.
        char sleep[] = "/bin/sleep";
        char seconds[] = "600";
        char* argv[] = {sleep, seconds, nullptr};
        // The pid is unspecified after a failed spawn; -1 marks that there is no child for the
        // other methods.
        if (posix_spawn(&m_pid, sleep, nullptr, nullptr, argv, environ) != 0)
            m_pid = -1;
    }
    /// Stops it; given a moment after the start, it has loaded its program by then.
    void stop()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGSTOP);
    }
    ~StoppedChild()
    {
        // The test matters: kill with -1 would signal every process this user may signal. SIGKILL
        // also ends a stopped process, and waitpid then removes the zombie it leaves.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would kill and reap the same pid a second time.
    StoppedChild(const StoppedChild&) = delete;
    StoppedChild& operator=(const StoppedChild&) = delete;

    /// The child as the dashboard state hands a process row to QML; empty until it stopped.
    QVariantMap row() const
    {
        if (m_pid <= 0)
            return {};
        platform::ProcessTable& table = platform::ProcessTable::system();
        const auto record = table.process(m_pid);
        // T is a stopped process and t one stopped by a tracer; in other states the signal has not
        // taken effect yet, so no row is given.
        if (!record || (record->state != 'T' && record->state != 't'))
            return {};
        // With 16 GB in the machine and 4 GB resident, the row says 25 percent; an unknown total
        // gives 0 instead of dividing by zero.
        const double total = double(table.physicalMemoryBytes());
        return {
            {QStringLiteral("id"), record->pid},
            {QStringLiteral("name"), record->name},
            {QStringLiteral("cpuPercent"), 0.0},
            {QStringLiteral("memoryPercent"),
             total > 0 ? double(record->residentBytes) / total * 100.0 : 0.0},
            {QStringLiteral("memoryBytes"), qulonglong(record->residentBytes)},
        };
    }

private:
    pid_t m_pid = -1;
};

/// The run's steps and the stopped child the hung-applications banner shows.
struct Run : ScreenshotSteps
{
    using ScreenshotSteps::ScreenshotSteps;

    // Declared before the snapshot, so the snapshot is destroyed first and the child after it.
    std::unique_ptr<StoppedChild> m_child;
    std::unique_ptr<HungAppsSnapshot> m_hung;
};

} // namespace

void WindowActionsScreenshots::save(QQuickView* window, const QString& directory, std::function<void()> done)
{
    // Takes the callback before it is moved into the run below, since without a view there will be
    // no run.
    MenuBarView* view = ScreenshotSteps::menuBarViewOrDone(window, done);
    if (!view)
        return;
    auto run = std::make_shared<Run>(window, directory, std::move(done));
    // The steps capture this plain pointer: a shared pointer kept inside the run's own steps would
    // form a cycle and the run would never be freed.
    Run* r = run.get();
    const QString hardware = QString::fromUtf8("Sprzęt & Sieć");

    // Xvfb runs the springs on the basic render loop's clock: give the tab strip time to settle.
    r->add(0, [view] { view->setSelectedTab(MenuBarView::Tab::tools); });
    r->add(4000, [r] { r->saveAs(QStringLiteral("tools-tab.png")); });

    r->add(0, [view] { view->setShowCommandPalette(true); });
    r->add(500, [r] {
        // A part that is not found is skipped and the run goes on, so the picture is still saved,
        // without the search.
        if (QQuickItem* palette = r->find(QStringLiteral("commandPalette"))) {
            if (QObject* state = palette->property("paletteState").value<QObject*>())
                state->setProperty("searchText", QStringLiteral("ram"));
        }
    });
    r->add(900, [r, view] {
        r->saveAs(QStringLiteral("command-palette.png"));
        view->setShowCommandPalette(false);
    });

    r->add(500, [r, hardware] {
        if (QQuickItem* tools = r->find(QStringLiteral("toolsTab")))
            tools->setProperty("selectedToolsCategory", hardware);
    });
    r->add(1500, [r] {
        r->saveAs(QStringLiteral("battery-health.png"));
        QQuickItem* section = r->find(QStringLiteral("toolSection_battery"));
        auto* screen = section ? section->property("item").value<QQuickItem*>() : nullptr;
        if (screen) {
            // The first picture shows the host's own record. The replacement model gets canned
            // services, so the second one looks the same on any machine and never switches the
            // power mode; the screen is its parent and deletes it.
            BatteryHealthScreenModel::Services services;
            services.fetch = [] { return sampleBattery(); };
            services.isLowPowerModeEnabled = [] { return false; };
            services.setLowPowerMode = [](bool) { return false; };
            screen->setProperty(
                "model", QVariant::fromValue<QObject*>(new BatteryHealthScreenModel(services, screen)));
        }
    });
    r->add(1000, [r] {
        r->saveAs(QStringLiteral("battery-health-sample.png"));
        if (QQuickItem* tools = r->find(QStringLiteral("toolsTab")))
            tools->setProperty("selectedToolsCategory", QString::fromUtf8("Wszystkie"));
    });

    // The hung-applications banner over a child that stopped answering.
    r->add(0, [r] { r->m_child = std::make_unique<StoppedChild>(); });
    // The pause before this step lets the child load its program before it is stopped.
    r->add(300, [r, view] {
        r->m_child->stop();
        view->setSelectedTab(MenuBarView::Tab::dashboard);
    });
    r->add(800, [r] {
        const QVariantMap row = r->m_child->row();
        QQuickItem* banner = r->find(QStringLiteral("hungAppsBanner"));
        if (row.isEmpty() || !banner) {
            qWarning("Could not stop a child for the hung-applications banner");
            return;
        }
        // The snapshot has no parent, so the run must hold it for as long as the banner's property
        // points at it.
        r->m_hung = std::make_unique<HungAppsSnapshot>(QVariantList{row});
        banner->setProperty("viewModel", QVariant::fromValue<QObject*>(r->m_hung.get()));
    });
    r->add(1500, [r] {
        r->saveAs(QStringLiteral("hung-apps-banner.png"));
        // Puts the window's own view model back before the run, and the snapshot with it, goes
        // away.
        if (QQuickItem* banner = r->find(QStringLiteral("hungAppsBanner")))
            banner->setProperty("viewModel",
                                r->window()->rootContext()->contextProperty(QStringLiteral("viewModel")));
        r->m_child.reset();
    });
    run->start();
}

} // namespace zelvix
