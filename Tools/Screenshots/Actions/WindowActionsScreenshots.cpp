/*
 * Queues the steps that bring a live window into one state after another and take a picture of
 * each: the tools tab, the command palette, the battery screen, two confirmations and the
 * hung-applications banner. The steps share one WindowState through a shared pointer held in their
 * lambdas, so it lasts as long as a step needs it. Order matters: a state is set up by the steps
 * before its capture, and the next part starts from whatever the earlier steps left behind. Set-up
 * for heavy states is queued only when the run has a language that takes them.
 */
#include "WindowActionsScreenshots.h"

#include "BatteryHealthScreenModel.h"
#include "HungAppsSnapshot.h"
#include "MenuBarView.h"
#include "QuickItemSearch.h"
#include "ScreenshotRun.h"
#include "StoppedChild.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace zelvix {
namespace {

using QuickItemSearch::findItem;

/// A laptop battery in good health on its charger: the screen's full layout.
BatteryHealthInfo sampleBattery()
{
    // The figures agree with each other: 4382 of 5103 mAh is 85.87 percent, which rounds to the
    // health of 86.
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

/// What the steps share: the window, and the stopped child with the banner's snapshot of it.
struct WindowState
{
    // Not owned. find() and click() use it unchecked, so add() sets it before any step is queued.
    QQuickView* window = nullptr;
    std::unique_ptr<StoppedChild> child;
    // Owned here because the banner gets only a bare pointer: the snapshot has to live for as long
    // as the banner's viewModel points at it.
    std::unique_ptr<DashboardStateStandIn> hung;

    QQuickItem* find(const QString& objectName) const { return findItem(window->rootObject(), objectName); }

    /// Clicks the middle of `item` as a user would, through the window.
    void click(QQuickItem* item) const
    {
        // A null item sends no event, so a failed lookup does no harm here.
        if (!item)
            return;
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const QPointF global = window->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        // The buttons argument is the state after the event: left still held on the press, none on
        // the release.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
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
        // Measured inside the list's content, so the value does not depend on the current scroll
        // position.
        const double top = row->mapToItem(content, QPointF(0, 0)).y();
        // Content shorter than the list gives 0, which keeps the clamp's upper bound from falling
        // below its lower one.
        const double end = std::max(0.0, list->property("contentHeight").toDouble() - list->height());
        // Leaves 60 pixels above the row where the range allows. With content 2000 high in a list
        // 700 high the range is 0 to 1300: a row at 500 scrolls to 440, one at 40 to 0, one at
        // 1500 to 1300.
        list->setProperty("contentY", std::clamp(top - 60.0, 0.0, end));
        // Comes after the scrolling, because click() computes the position in the window from
        // where the row is now.
        click(row);
    }

    /// Closes the open confirmation with its cancel button.
    void cancelConfirmation() const
    {
        // Starts at the window's content item, the parent of the root object, so items placed
        // beside the root are found too. Several buttons may carry the name; only visible ones are
        // clicked.
        for (QQuickItem* cancel :
             QuickItemSearch::findItems(window->contentItem(), QStringLiteral("confirmationCancel"))) {
            if (cancel->isVisible())
                click(cancel);
        }
    }
};

} // namespace

// Queues nothing at all unless the window has a loaded root object with a MenuBarView somewhere
// below it.
void WindowActionsScreenshots::add(ScreenshotRun& run, QQuickView* window)
{
    auto* view = window && window->rootObject() ? window->rootObject()->findChild<MenuBarView*>() : nullptr;
    if (!view)
        return;
    auto state = std::make_shared<WindowState>();
    state->window = window;
    const QString hardware = QString::fromUtf8("Sprzęt & Sieć");
    const bool heavyStates = !run.options().languagesFor(ScreenshotCoverage::heavyState).isEmpty();

    // Xvfb runs the springs on the basic render loop's clock: give the tab strip time to settle.
    run.step(0, [view] { view->setSelectedTab(MenuBarView::Tab::tools); });
    run.step(3000, {});
    run.captureWindow(window, QStringLiteral("tools-tab"));

    if (heavyStates) {
        run.step(0, [view] { view->setShowCommandPalette(true); });
        run.step(500, [state] {
            if (QQuickItem* palette = state->find(QStringLiteral("commandPalette"))) {
                if (QObject* paletteState = palette->property("paletteState").value<QObject*>())
                    paletteState->setProperty("searchText", QStringLiteral("ram"));
            }
        });
        run.captureWindow(window, QStringLiteral("command-palette"), ScreenshotCoverage::heavyState, 900);
        run.step(0, [view] { view->setShowCommandPalette(false); });
    }

    run.step(500, [state, hardware] {
        if (QQuickItem* tools = state->find(QStringLiteral("toolsTab")))
            tools->setProperty("selectedToolsCategory", hardware);
    });
    run.captureWindow(window, QStringLiteral("battery-health"), ScreenshotCoverage::everyLanguage, 1500);
    if (heavyStates) {
        run.step(0, [state] {
            QQuickItem* section = state->find(QStringLiteral("toolSection_battery"));
            auto* screen = section ? section->property("item").value<QQuickItem*>() : nullptr;
            if (!screen)
                return;
            BatteryHealthScreenModel::Services services;
            services.fetch = [] { return sampleBattery(); };
            services.isLowPowerModeEnabled = [] { return false; };
            services.setLowPowerMode = [](bool) { return false; };
            // The new model is a child of the screen item and is destroyed with it. Its services
            // return fixed values, so the picture does not depend on the host's battery.
            screen->setProperty(
                "model", QVariant::fromValue<QObject*>(new BatteryHealthScreenModel(services, screen)));
        });
        run.captureWindow(window, QStringLiteral("battery-health-sample"), ScreenshotCoverage::heavyState);
    }
    // Leaves the hardware category again, in every run, before the later steps look for the
    // maintenance rows.
    run.step(0, [state] {
        if (QQuickItem* tools = state->find(QStringLiteral("toolsTab")))
            tools->setProperty("selectedToolsCategory", QString::fromUtf8("Wszystkie"));
    });

    // The confirmations asked before the Trash is emptied and before Docker is pruned, over the
    // tools tab's maintenance rows.
    if (heavyStates) {
        run.step(0, [state] {
            if (QQuickItem* tools = state->find(QStringLiteral("toolsTab")))
                tools->setProperty("toolsSearchQuery", QStringLiteral("akcje"));
        });
        for (const auto& [key, name] : {std::pair{"emptyTrash", "trash"}, std::pair{"pruneDocker", "docker"}}) {
            run.captureAsync(ScreenshotCoverage::heavyState,
                             [state, key = QString::fromLatin1(key), name = QString::fromLatin1(name)](
                                 const ScreenshotTarget& target, ScreenshotRun::Next next) {
                                 // The chain is ask, wait 1200 ms, save, cancel, wait 300 ms, then
                                 // next. Calling next last keeps the following capture from
                                 // starting over an open confirmation. If the row is not found,
                                 // the picture is still saved and the run still goes on.
                                 state->askFromRow(key);
                                 QTimer::singleShot(1200, state->window, [state, target, name, next] {
                                     target.save(state->window->grabWindow(), QStringLiteral("confirmation-") + name);
                                     state->cancelConfirmation();
                                     QTimer::singleShot(300, state->window, next);
                                 });
                             });
        }
        run.step(0, [state] {
            if (QQuickItem* tools = state->find(QStringLiteral("toolsTab")))
                tools->setProperty("toolsSearchQuery", QString());
        });
    }

    // The hung-applications banner over a child that stopped answering.
    run.step(0, [view] { view->setSelectedTab(MenuBarView::Tab::dashboard); });
    // The switch to the dashboard is queued before this return, so runs without heavy states end
    // on that tab too.
    if (!heavyStates)
        return;
    run.step(0, [state] { state->child = std::make_unique<StoppedChild>(); });
    run.step(300, [state] { state->child->stop(); });
    // Creating, stopping and reading the child are separate steps in this order, since the later
    // two dereference the child made by the first.
    run.step(800, [state] {
        const QVariantMap row = state->child->row();
        QQuickItem* banner = state->find(QStringLiteral("hungAppsBanner"));
        if (row.isEmpty() || !banner) {
            qWarning("Could not stop a child for the hung-applications banner");
            return;
        }
        // With no other processes given, the snapshot's process list holds just this one row.
        state->hung.reset(makeHungAppsSnapshot({}, {row}));
        banner->setProperty("viewModel", QVariant::fromValue<QObject*>(state->hung.get()));
    });
    run.captureWindow(window, QStringLiteral("hung-apps-banner"), ScreenshotCoverage::heavyState, 1500);
    // The banner goes back to the root's own view model before the child is released.
    run.step(0, [state] {
        if (QQuickItem* banner = state->find(QStringLiteral("hungAppsBanner")))
            banner->setProperty("viewModel", state->window->rootObject()->property("viewModel"));
        state->child.reset();
    });
}

} // namespace zelvix
