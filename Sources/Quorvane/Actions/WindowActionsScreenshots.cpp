#include "WindowActionsScreenshots.h"

#include "BatteryHealthScreenModel.h"
#include "HungAppsSnapshot.h"
#include "MenuBarView.h"
#include "ProcessTable.h"
#include "QuickItemSearch.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace zelvix {
namespace {

using QuickItemSearch::findItem;

/// A laptop battery in good health on its charger: the screen's full layout.
BatteryHealthInfo sampleBattery()
{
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
        char sleep[] = "/bin/sleep";
        char seconds[] = "600";
        char* argv[] = {sleep, seconds, nullptr};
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
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    StoppedChild(const StoppedChild&) = delete;
    StoppedChild& operator=(const StoppedChild&) = delete;

    /// The child as the dashboard state hands a process row to QML; empty until it stopped.
    QVariantMap row() const
    {
        if (m_pid <= 0)
            return {};
        platform::ProcessTable& table = platform::ProcessTable::system();
        const auto record = table.process(m_pid);
        if (!record || (record->state != 'T' && record->state != 't'))
            return {};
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

class Run : public std::enable_shared_from_this<Run>
{
public:
    Run(QQuickView* window, QString directory, std::function<void()> done)
        : m_window(window), m_directory(std::move(directory)), m_done(std::move(done))
    {
    }

    void add(int delayMilliseconds, std::function<void()> step)
    {
        m_steps.push_back({delayMilliseconds, std::move(step)});
    }

    void next()
    {
        if (m_index >= m_steps.size()) {
            if (m_done)
                m_done();
            return;
        }
        const auto& [delay, step] = m_steps[m_index++];
        QTimer::singleShot(delay, m_window, [self = shared_from_this(), step = step] {
            step();
            self->next();
        });
    }

    void saveAs(const QString& name) const
    {
        const QString path = m_directory + QLatin1Char('/') + name;
        const QImage image = m_window->grabWindow();
        if (image.isNull() || !image.save(path))
            qWarning("Could not save %s", qPrintable(path));
    }
    QQuickItem* find(const QString& objectName) const { return findItem(m_window->rootObject(), objectName); }

    /// Clicks the middle of `item` as a user would, through the window.
    void click(QQuickItem* item) const
    {
        if (!item)
            return;
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const QPointF global = m_window->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &release);
    }

    /// Scrolls the tools list to a maintenance row and taps it, which asks for confirmation.
    void askFromRow(const QString& key) const
    {
        QQuickItem* row = find(QStringLiteral("actionRow_") + key);
        QQuickItem* list = find(QStringLiteral("toolsList"));
        auto* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
        if (!row || !content) {
            qWarning("Could not find the maintenance row %s", qPrintable(key));
            return;
        }
        const double top = row->mapToItem(content, QPointF(0, 0)).y();
        const double end = std::max(0.0, list->property("contentHeight").toDouble() - list->height());
        list->setProperty("contentY", std::clamp(top - 60.0, 0.0, end));
        click(row);
    }

    /// Closes the open confirmation with its cancel button.
    void cancelConfirmation() const
    {
        for (QQuickItem* cancel :
             QuickItemSearch::findItems(m_window->contentItem(), QStringLiteral("confirmationCancel"))) {
            if (cancel->isVisible())
                click(cancel);
        }
    }

    QQuickView* m_window;
    QString m_directory;
    std::function<void()> m_done;
    std::vector<std::pair<int, std::function<void()>>> m_steps;
    std::size_t m_index = 0;
    std::unique_ptr<StoppedChild> m_child;
    std::unique_ptr<HungAppsSnapshot> m_hung;
};

} // namespace

void WindowActionsScreenshots::save(QQuickView* window, const QString& directory, std::function<void()> done)
{
    auto* view = window && window->rootObject() ? window->rootObject()->findChild<MenuBarView*>() : nullptr;
    if (!view) {
        if (done)
            done();
        return;
    }
    auto run = std::make_shared<Run>(window, directory, std::move(done));
    Run* r = run.get();
    const QString hardware = QString::fromUtf8("Sprzęt & Sieć");

    // Xvfb runs the springs on the basic render loop's clock: give the tab strip time to settle.
    r->add(0, [view] { view->setSelectedTab(MenuBarView::Tab::tools); });
    r->add(4000, [r] { r->saveAs(QStringLiteral("tools-tab.png")); });

    r->add(0, [view] { view->setShowCommandPalette(true); });
    r->add(500, [r] {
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
        r->m_hung = std::make_unique<HungAppsSnapshot>(QVariantList{row});
        banner->setProperty("viewModel", QVariant::fromValue<QObject*>(r->m_hung.get()));
    });
    r->add(1500, [r] {
        r->saveAs(QStringLiteral("hung-apps-banner.png"));
        if (QQuickItem* banner = r->find(QStringLiteral("hungAppsBanner")))
            banner->setProperty("viewModel",
                                r->m_window->rootContext()->contextProperty(QStringLiteral("viewModel")));
        r->m_child.reset();
    });

    // The confirmations asked before the Trash is emptied and before Docker is pruned, in
    // English and in Polish, over the tools tab's maintenance rows.
    const AppLanguage language = Settings::shared().language();
    r->add(0, [view] { view->setSelectedTab(MenuBarView::Tab::tools); });
    r->add(1500, [r] {
        if (QQuickItem* tools = r->find(QStringLiteral("toolsTab")))
            tools->setProperty("toolsSearchQuery", QStringLiteral("akcje"));
    });
    for (const auto& [key, name] : {std::pair{"emptyTrash", "trash"}, std::pair{"pruneDocker", "docker"}}) {
        for (const auto& [shown, code] :
             {std::pair{AppLanguage::english, "en"}, std::pair{AppLanguage::polish, "pl"}}) {
            r->add(500, [r, shown, key = QString::fromLatin1(key)] {
                Settings::shared().setLanguage(shown);
                r->askFromRow(key);
            });
            r->add(1200, [r, file = QStringLiteral("confirmation-%1-%2.png")
                                        .arg(QLatin1String(name), QLatin1String(code))] {
                r->saveAs(file);
                r->cancelConfirmation();
            });
        }
    }
    r->add(300, [r, view, language] {
        Settings::shared().setLanguage(language);
        if (QQuickItem* tools = r->find(QStringLiteral("toolsTab")))
            tools->setProperty("toolsSearchQuery", QString());
        view->setSelectedTab(MenuBarView::Tab::dashboard);
    });
    run->next();
}

} // namespace zelvix
