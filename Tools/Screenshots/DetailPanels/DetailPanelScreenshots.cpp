#include "DetailPanelScreenshots.h"

#include "FlyoutImage.h"

#include "DashboardFanItem.h"
#include "DashboardProcessItem.h"
#include "DashboardRecords.h"
#include "DashboardStateStandIn.h"
#include "DetailFlyoutPanel.h"
#include "DetailFlyoutWindow.h"
#include "HungAppsSnapshot.h"
#include "MenuBarView.h"
#include "ProcessDetailListModel.h"
#include "QuickItemSearch.h"
#include "ScreenshotRun.h"
#include "StoppedChild.h"

#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

namespace zelvix {
namespace {

/// A laptop on its charger with a healthy battery: the battery page's full layout.
// The stand-in takes its process rows as fixture values.
QVariantList asVariants(const QList<DashboardProcessItem>& rows)
{
    QVariantList list;
    for (const DashboardProcessItem& row : rows)
        list << QVariant::fromValue(row);
    return list;
}

DashboardStateStandIn* makeSampleBattery()
{
    auto* state = new DashboardStateStandIn;
    state->battery = QVariantMap{
        {QStringLiteral("percentage"), 76},
        {QStringLiteral("isCharging"), true},
        {QStringLiteral("minutesRemaining"), 48},
    };
    state->batteryHealth = QVariantMap{
        {QStringLiteral("health"), QStringLiteral("Good")},
        {QStringLiteral("condition"), QString()},
        {QStringLiteral("cycleCount"), 312},
        {QStringLiteral("designCycleCount"), 1000},
        {QStringLiteral("temperatureCelsius"), 31.4},
        {QStringLiteral("designCapacityMAh"), 5103},
        {QStringLiteral("maxCapacityMAh"), 4382},
        {QStringLiteral("amperageMA"), 2150},
        {QStringLiteral("voltageMV"), 12610},
        {QStringLiteral("isOnAC"), true},
    };
    return state;
}

QVariant sampleFans()
{
    return QVariant::fromValue(QList<DashboardFanItem>{DashboardFanItem(FanReading{QStringLiteral("Fan 1"), 2480}),
                                                       DashboardFanItem(FanReading{QStringLiteral("Fan 2"), 3315})});
}

/// What the steps share: the window, its position before the run, the sample battery and the
/// stopped child the processor page's hung banner shows.
struct FlyoutState
{
    QQuickView* window = nullptr;
    MenuBarView* view = nullptr;
    QObject* viewModel = nullptr;
    QPoint position;
    std::unique_ptr<DashboardStateStandIn> sample{makeSampleBattery()};
    std::unique_ptr<StoppedChild> child;

    QQuickItem* find(const QString& objectName) const
    {
        return QuickItemSearch::findItem(window->rootObject(), objectName);
    }

    QImage windowWithFlyout() const { return zelvix::windowWithFlyout(window); }

    /// The fan card over two sample fans; it comes in once, the first time.
    void showSampleFans() const
    {
        if (QQuickItem* fans = find(QStringLiteral("fanSection"))) {
            fans->setProperty("thermalLevel", QStringLiteral("nominal"));
            fans->setProperty("fans", sampleFans());
        }
    }

    /// Scrolls the dashboard so that the fan card stands in the middle of the window.
    void scrollToFans() const
    {
        QQuickItem* scroller = find(QStringLiteral("dashboardScroller"));
        QQuickItem* fans = find(QStringLiteral("fanSection"));
        if (!scroller || !fans)
            return;
        const auto* content = scroller->property("contentItem").value<QQuickItem*>();
        const qreal y = content ? fans->mapToItem(content, QPointF(0, 0)).y() : 0;
        scroller->setProperty("contentY", qMax<qreal>(0, y - scroller->height() / 2));
    }

    /// An item of the flyout's current page.
    static QQuickItem* findInFlyout(const QString& objectName)
    {
        auto* flyout = dynamic_cast<DetailFlyoutWindow*>(DetailFlyoutPanel::shared().panel());
        return flyout ? QuickItemSearch::findItem(flyout->rootView(), objectName) : nullptr;
    }

    static QQuickWindow* inspectorWindow()
    {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->objectName() == QLatin1String("processInspectorWindow") && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        }
        return nullptr;
    }

    /// Scrolls the processor page so that its process table stands at the top.
    static void scrollToList()
    {
        QQuickItem* scroller = findInFlyout(QStringLiteral("detailScroller"));
        QQuickItem* list = findInFlyout(QStringLiteral("cpuProcessList"));
        if (!scroller || !list)
            return;
        const auto* content = scroller->property("contentItem").value<QQuickItem*>();
        const qreal y = content ? list->mapToItem(content, QPointF(0, 0)).y() : 0;
        const qreal bottom = scroller->property("contentHeight").toReal() - scroller->height();
        scroller->setProperty("contentY", qBound<qreal>(0, y - 12, qMax<qreal>(0, bottom)));
    }

    /// The processor page scrolled to its process table, then the inspector of its first
    /// process, the table's states (`captureTableStates`); then `then`, with the page back at
    /// its top.
    static void captureProcessTable(const std::shared_ptr<FlyoutState>& self, const ScreenshotTarget& target,
                                    std::function<void()> then)
    {
        const QPointer<QQuickItem> scroller = findInFlyout(QStringLiteral("detailScroller"));
        const QPointer<QQuickItem> list = findInFlyout(QStringLiteral("cpuProcessList"));
        scrollToList();
        const auto done = [scroller, then = std::move(then)] {
            if (scroller)
                scroller->setProperty("contentY", 0);
            then();
        };
        QTimer::singleShot(900, self->window, [self, target, list, done] {
            target.save(self->windowWithFlyout(), QStringLiteral("detail-flyout-cpu-processes"));
            // The list stands in a loader; its model is the table's own.
            const QPointer<QObject> table = list ? list->property("item").value<QObject*>() : nullptr;
            const QPointer<ProcessDetailListModel> model =
                table ? qobject_cast<ProcessDetailListModel*>(table->property("model").value<QObject*>())
                      : nullptr;
            if (!model || model->processes().isEmpty()) {
                done();
                return;
            }
            captureInspector(self, target, model, model->processes().constFirst(),
                             QStringLiteral("process-inspector"), [self, target, table, model, done] {
                                 captureTableStates(self, target, table, model, done);
                             });
        });
    }

    /// The inspector of `row`, saved as `name`; then `then`, with the inspector closed.
    static void captureInspector(const std::shared_ptr<FlyoutState>& self, const ScreenshotTarget& target,
                                 const QPointer<ProcessDetailListModel>& model, const DashboardProcessItem& row,
                                 const QString& name, std::function<void()> then)
    {
        model->inspect(row);
        QTimer::singleShot(900, self->window, [target, model, name, then = std::move(then)] {
            if (QQuickWindow* inspector = inspectorWindow())
                target.save(inspector->grabWindow(), name);
            if (model)
                model->closeInspector();
            then();
        });
    }

    /// The table with the background pill chosen (its rejuvenate banner), with a search typed,
    /// and over the stopped child with the issues pill chosen (the hung banner, the child's
    /// row and its inspector); then `then`, with the table as it was.
    static void captureTableStates(const std::shared_ptr<FlyoutState>& self, const ScreenshotTarget& target,
                                   const QPointer<QObject>& table,
                                   const QPointer<ProcessDetailListModel>& model, std::function<void()> then)
    {
        model->setSelectedFilter(ProcessCategoryFilter::Background);
        QTimer::singleShot(900, self->window, [self, target, table, model, then = std::move(then)] {
            scrollToList();
            target.save(self->windowWithFlyout(), QStringLiteral("detail-flyout-cpu-background"));
            if (!model || !table) {
                then();
                return;
            }
            model->setSelectedFilter(ProcessCategoryFilter::All);
            // The start of the busiest process's name, so that the search finds something.
            const QList<DashboardProcessItem> processes = model->processes();
            model->setFilterQuery(processes.isEmpty() ? QStringLiteral("quorvane")
                                                      : processes.constFirst().name().left(4).toLower());
            QTimer::singleShot(900, self->window, [self, target, table, model, then] {
                scrollToList();
                target.save(self->windowWithFlyout(), QStringLiteral("detail-flyout-cpu-search"));
                if (!model || !table) {
                    then();
                    return;
                }
                model->setFilterQuery(QString());
                const QVariantMap hungRow = self->child ? self->child->row() : QVariantMap();
                if (hungRow.isEmpty()) {
                    qWarning("Could not stop a child for the processor page's hung banner");
                    then();
                    return;
                }
                const QPointer<DashboardStateStandIn> hung =
                    makeHungAppsSnapshot(asVariants(model->processes()), {hungRow}, table);
                table->setProperty("viewModel", QVariant::fromValue<QObject*>(hung));
                model->setSelectedFilter(ProcessCategoryFilter::Issues);
                QTimer::singleShot(900, self->window, [self, target, table, model, hung, hungRow, then] {
                    scrollToList();
                    target.save(self->windowWithFlyout(), QStringLiteral("detail-flyout-cpu-hung"));
                    const auto restore = [self, table, model, hung, then] {
                        if (model)
                            model->setSelectedFilter(ProcessCategoryFilter::All);
                        if (table)
                            table->setProperty("viewModel", QVariant::fromValue<QObject*>(self->viewModel));
                        if (hung)
                            hung->deleteLater();
                        then();
                    };
                    if (!model) {
                        restore();
                        return;
                    }
                    captureInspector(self, target, model,
                                     DashboardProcessItem(DashboardRecords::processFromMap(hungRow)),
                                     QStringLiteral("process-inspector-hung"), restore);
                });
            });
        });
    }

    /// One language's images, each after its screen has settled; then `next`.
    void captureLanguage(const std::shared_ptr<FlyoutState>& self, const ScreenshotTarget& target,
                         ScreenshotRun::Next next) const
    {
        showSampleFans();
        QTimer::singleShot(600, window, [self, target, next] {
            self->scrollToFans();
            QTimer::singleShot(1200, self->window, [self, target, next] {
                // The dashboard's own refresh may have drawn its (absent) fans meanwhile.
                self->showSampleFans();
                target.save(self->window->grabWindow(), QStringLiteral("dashboard-fans"));
                if (QQuickItem* scroller = self->find(QStringLiteral("dashboardScroller")))
                    scroller->setProperty("contentY", 0);
                DetailFlyoutPanel::shared().show(DetailPanelKind::battery, self->sample.get());
                self->view->setSelectedDetail(DetailPanelKind::battery);
                QTimer::singleShot(1500, self->window, [self, target, next] {
                    target.save(self->windowWithFlyout(), QStringLiteral("detail-flyout-battery"));
                    DetailFlyoutPanel::shared().show(DetailPanelKind::cpu, self->viewModel);
                    self->view->setSelectedDetail(DetailPanelKind::cpu);
                    QTimer::singleShot(1200, self->window, [self, target, next] {
                        target.save(self->windowWithFlyout(), QStringLiteral("detail-flyout-cpu"));
                        captureProcessTable(self, target, [self, target, next] {
                            DetailFlyoutPanel::shared().show(DetailPanelKind::memory, self->viewModel);
                            self->view->setSelectedDetail(DetailPanelKind::memory);
                            QTimer::singleShot(1200, self->window, [self, target, next] {
                                target.save(self->windowWithFlyout(), QStringLiteral("detail-flyout-memory"));
                                DetailFlyoutPanel::shared().hide(true);
                                self->view->setSelectedDetail(std::nullopt);
                                QTimer::singleShot(300, self->window, next);
                            });
                        });
                    });
                });
            });
        });
    }
};

} // namespace

void DetailPanelScreenshots::add(ScreenshotRun& run, QQuickView* window)
{
    auto* view = window && window->rootObject() ? window->rootObject()->findChild<MenuBarView*>() : nullptr;
    if (!view)
        return;
    auto state = std::make_shared<FlyoutState>();
    state->window = window;
    state->view = view;
    state->viewModel = window->rootObject()->property("viewModel").value<QObject*>();

    // A child to stop for the processor page's hung banner; stopped once it has loaded.
    run.step(0, [state] { state->child = std::make_unique<StoppedChild>(); });
    run.step(300, [state] { state->child->stop(); });
    // Room on the left for the flyout, as beside a window under a tray icon on the right.
    run.step(0, [state] {
        state->position = state->window->position();
        if (QScreen* screen = state->window->screen()) {
            const QRect area = screen->availableGeometry();
            state->window->setPosition(area.right() - state->window->width() - 40, area.top() + 8);
        }
        state->view->setSelectedTab(MenuBarView::Tab::dashboard);
    });
    run.captureAsync(ScreenshotCoverage::everyLanguage,
                     [state](const ScreenshotTarget& target, ScreenshotRun::Next next) {
                         state->captureLanguage(state, target, std::move(next));
                     });
    // The fan card follows the dashboard state again, and the window goes back in place.
    run.step(500, [state] {
        if (QQuickItem* fans = state->find(QStringLiteral("fanSection"))) {
            QObject* viewModel = state->viewModel;
            fans->setProperty("fans", viewModel ? viewModel->property("fans") : QVariant::fromValue(QList<DashboardFanItem>()));
            fans->setProperty("thermalLevel", viewModel ? viewModel->property("thermalLevel") : QStringLiteral("unknown"));
        }
        state->window->setPosition(state->position);
        state->child.reset();
    });
}

} // namespace zelvix
