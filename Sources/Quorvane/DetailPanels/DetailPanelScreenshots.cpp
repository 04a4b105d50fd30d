#include "DetailPanelScreenshots.h"

#include "DashboardPalette.h"
#include "DetailFlyoutPanel.h"
#include "DetailFlyoutWindow.h"
#include "MenuBarView.h"
#include "QuickItemSearch.h"
#include "Settings.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTimer>

#include <memory>
#include <vector>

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

class Run : public std::enable_shared_from_this<Run>
{
public:
    Run(QQuickView* window, MenuBarView* view, QString directory, std::function<void()> done)
        : m_window(window), m_view(view), m_directory(std::move(directory)), m_done(std::move(done)),
          m_language(Settings::shared().language()), m_position(window->position())
    {
        fillSampleBattery(m_sample);
    }

    void add(int delayMilliseconds, std::function<void()> step)
    {
        m_steps.push_back({delayMilliseconds, std::move(step)});
    }

    void next()
    {
        if (m_index >= m_steps.size()) {
            Settings::shared().setLanguage(m_language);
            m_window->setPosition(m_position);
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

    QQuickItem* find(const QString& objectName) const
    {
        return QuickItemSearch::findItem(m_window->rootObject(), objectName);
    }

    void save(const QImage& image, const QString& name) const
    {
        const QString path = m_directory + QLatin1Char('/') + name;
        if (image.isNull() || !image.save(path))
            qWarning("Could not save %s", qPrintable(path));
    }

    /// The window and the flyout as they stand on the screen, on a plain desktop.
    QImage windowWithFlyout() const
    {
        auto* flyout = dynamic_cast<DetailFlyoutWindow*>(DetailFlyoutPanel::shared().panel());
        if (!flyout)
            return {};
        const QRect host = m_window->geometry();
        const QRect panel = flyout->frame();
        const QRect all = host.united(panel).adjusted(-24, -24, 24, 24);
        QImage image(all.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(DashboardPalette::backgroundBottom().darker(160));
        QPainter painter(&image);
        painter.drawImage(host.topLeft() - all.topLeft(), m_window->grabWindow());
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

    QQuickView* m_window;
    MenuBarView* m_view;
    QString m_directory;
    std::function<void()> m_done;
    AppLanguage m_language;
    QPoint m_position;
    QQmlPropertyMap m_sample;
    std::vector<std::pair<int, std::function<void()>>> m_steps;
    std::size_t m_index = 0;
};

} // namespace

void DetailPanelScreenshots::save(QQuickView* window, const QString& directory, std::function<void()> done)
{
    auto* view = window && window->rootObject() ? window->rootObject()->findChild<MenuBarView*>() : nullptr;
    if (!view) {
        if (done)
            done();
        return;
    }
    auto run = std::make_shared<Run>(window, view, directory, std::move(done));
    Run* r = run.get();
    QObject* viewModel =
        window->rootContext()->contextProperty(QStringLiteral("viewModel")).value<QObject*>();

    // Room on the left for the flyout, as beside a window under a tray icon on the right.
    r->add(0, [r] {
        if (QScreen* screen = r->m_window->screen()) {
            const QRect area = screen->availableGeometry();
            r->m_window->setPosition(area.right() - r->m_window->width() - 40, area.top() + 8);
        }
        r->m_view->setSelectedTab(MenuBarView::Tab::dashboard);
    });
    for (AppLanguage language : {AppLanguage::english, AppLanguage::polish}) {
        const QString suffix = QLatin1Char('-') + AppLanguages::rawValue(language) + QStringLiteral(".png");
        r->add(300, [r, language] {
            Settings::shared().setLanguage(language);
            r->showSampleFans();
        });
        r->add(600, [r] { r->scrollToFans(); });
        r->add(1200, [r, suffix] {
            // The dashboard's own refresh may have drawn its (absent) fans meanwhile.
            r->showSampleFans();
            r->save(r->m_window->grabWindow(), QStringLiteral("dashboard-fans") + suffix);
            if (QQuickItem* scroller = r->find(QStringLiteral("dashboardScroller")))
                scroller->setProperty("contentY", 0);
            DetailFlyoutPanel::shared().show(DetailPanelKind::battery, &r->m_sample);
            r->m_view->setSelectedDetail(QStringLiteral("battery"));
        });
        r->add(1500, [r, suffix, viewModel] {
            r->save(r->windowWithFlyout(), QStringLiteral("detail-flyout-battery") + suffix);
            DetailFlyoutPanel::shared().show(DetailPanelKind::cpu, viewModel);
            r->m_view->setSelectedDetail(QStringLiteral("cpu"));
        });
        r->add(1200, [r, suffix] {
            r->save(r->windowWithFlyout(), QStringLiteral("detail-flyout-placeholder") + suffix);
            DetailFlyoutPanel::shared().hide(true);
            r->m_view->setSelectedDetail(QString());
        });
    }
    // The fan card follows the dashboard state again.
    r->add(500, [r, viewModel] {
        if (QQuickItem* fans = r->find(QStringLiteral("fanSection"))) {
            fans->setProperty("fans", viewModel ? viewModel->property("fans") : QVariant(QVariantList()));
            fans->setProperty("thermalLevel", viewModel ? viewModel->property("thermalLevel") : QVariant());
        }
    });
    run->next();
}

} // namespace zelvix
