#include "DetailPanelScreenshots.h"

#include "DashboardPalette.h"
#include "DetailFlyoutPanel.h"
#include "DetailFlyoutWindow.h"
#include "MenuBarView.h"
#include "ProcessDetailListModel.h"
#include "QuickItemSearch.h"
#include "ScreenshotRun.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQmlPropertyMap>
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
void fillSampleBattery(QQmlPropertyMap& state)
{
    state.insert(QStringLiteral("battery"), QVariantMap{
                                                {QStringLiteral("percentage"), 76},
                                                {QStringLiteral("isCharging"), true},
                                                {QStringLiteral("minutesRemaining"), 48},
                                            });
    state.insert(QStringLiteral("batteryHealth"), QVariantMap{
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
                                                  });
}

QVariantList sampleFans()
{
    return {QVariantMap{{QStringLiteral("name"), QStringLiteral("Fan 1")}, {QStringLiteral("rpm"), 2480}},
            QVariantMap{{QStringLiteral("name"), QStringLiteral("Fan 2")}, {QStringLiteral("rpm"), 3315}}};
}

/// What the steps share: the window, its position before the run and the sample battery.
struct FlyoutState
{
    QQuickView* window = nullptr;
    MenuBarView* view = nullptr;
    QObject* viewModel = nullptr;
    QPoint position;
    QQmlPropertyMap sample;

    QQuickItem* find(const QString& objectName) const
    {
        return QuickItemSearch::findItem(window->rootObject(), objectName);
    }

    /// The window and the flyout as they stand on the screen, on a plain desktop.
    QImage windowWithFlyout() const
    {
        auto* flyout = dynamic_cast<DetailFlyoutWindow*>(DetailFlyoutPanel::shared().panel());
        if (!flyout)
            return {};
        const QRect host = window->geometry();
        const QRect panel = flyout->frame();
        const QRect all = host.united(panel).adjusted(-24, -24, 24, 24);
        QImage image(all.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(DashboardPalette::backgroundBottom().darker(160));
        QPainter painter(&image);
        painter.drawImage(host.topLeft() - all.topLeft(), window->grabWindow());
        painter.drawImage(panel.topLeft() - all.topLeft(), flyout->view()->grabWindow());
        return image;
    }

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

    /// The processor page scrolled to its process table, then the inspector of its first
    /// process; then `then`, with the page back at its top.
    static void captureProcessTable(const std::shared_ptr<FlyoutState>& self, const ScreenshotTarget& target,
                                    std::function<void()> then)
    {
        const QPointer<QQuickItem> scroller = findInFlyout(QStringLiteral("detailScroller"));
        const QPointer<QQuickItem> list = findInFlyout(QStringLiteral("cpuProcessList"));
        if (scroller && list) {
            const auto* content = scroller->property("contentItem").value<QQuickItem*>();
            const qreal y = content ? list->mapToItem(content, QPointF(0, 0)).y() : 0;
            const qreal bottom = scroller->property("contentHeight").toReal() - scroller->height();
            scroller->setProperty("contentY", qBound<qreal>(0, y - 12, qMax<qreal>(0, bottom)));
        }
        QTimer::singleShot(900, self->window, [self, target, list, scroller, then = std::move(then)] {
            target.save(self->windowWithFlyout(), QStringLiteral("detail-flyout-cpu-processes"));
            // The list stands in a loader; its model is the table's own.
            QObject* table = list ? list->property("item").value<QObject*>() : nullptr;
            auto* model =
                table ? qobject_cast<ProcessDetailListModel*>(table->property("model").value<QObject*>())
                      : nullptr;
            if (!model || model->processes().isEmpty()) {
                then();
                return;
            }
            model->inspect(model->processes().constFirst().toMap());
            QTimer::singleShot(900, self->window, [self, target, model = QPointer(model), scroller, then] {
                if (QQuickWindow* inspector = inspectorWindow())
                    target.save(inspector->grabWindow(), QStringLiteral("process-inspector"));
                if (model)
                    model->closeInspector();
                if (scroller)
                    scroller->setProperty("contentY", 0);
                then();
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
                DetailFlyoutPanel::shared().show(DetailPanelKind::battery, &self->sample);
                self->view->setSelectedDetail(QStringLiteral("battery"));
                QTimer::singleShot(1500, self->window, [self, target, next] {
                    target.save(self->windowWithFlyout(), QStringLiteral("detail-flyout-battery"));
                    DetailFlyoutPanel::shared().show(DetailPanelKind::cpu, self->viewModel);
                    self->view->setSelectedDetail(QStringLiteral("cpu"));
                    QTimer::singleShot(1200, self->window, [self, target, next] {
                        target.save(self->windowWithFlyout(), QStringLiteral("detail-flyout-cpu"));
                        captureProcessTable(self, target, [self, target, next] {
                            DetailFlyoutPanel::shared().show(DetailPanelKind::memory, self->viewModel);
                            self->view->setSelectedDetail(QStringLiteral("memory"));
                            QTimer::singleShot(1200, self->window, [self, target, next] {
                                target.save(self->windowWithFlyout(), QStringLiteral("detail-flyout-memory"));
                                DetailFlyoutPanel::shared().hide(true);
                                self->view->setSelectedDetail(QString());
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
    state->viewModel = window->rootContext()->contextProperty(QStringLiteral("viewModel")).value<QObject*>();
    fillSampleBattery(state->sample);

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
            fans->setProperty("fans", viewModel ? viewModel->property("fans") : QVariant(QVariantList()));
            fans->setProperty("thermalLevel", viewModel ? viewModel->property("thermalLevel") : QVariant());
        }
        state->window->setPosition(state->position);
    });
}

} // namespace zelvix
