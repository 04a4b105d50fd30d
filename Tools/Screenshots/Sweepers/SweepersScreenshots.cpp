#include "SweepersScreenshots.h"

#include "MenuBarView.h"
#include "QuickItemSearch.h"
#include "ScreenshotFiles.h"
#include "ScreenshotRun.h"
#include "SpotlightIndexDoctorScreenModel.h"
#include "SystemCachesCleanerScreenModel.h"
#include "TimeMachineExclusionScreenModel.h"

#include "linux/FreedesktopCacheRefresher.h"

#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace zelvix {
namespace {

/// A home of the run's own: two crash reports of 3 MB a month old and a thumbnail cache.
struct PrivateHome
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-screenshot-XXXXXX")};

    /// Puts the reports and a thumbnail in place (again, after a refresh removed them).
    void stock() const
    {
        const QString reports = home() + QStringLiteral("/Library/Logs/DiagnosticReports");
        QDir().mkpath(reports);
        QDir().mkpath(cache() + QStringLiteral("/thumbnails/normal"));
        makeFile(reports + QStringLiteral("/Finder-2024-05-01-101500.ips"), 1200000);
        makeFile(reports + QStringLiteral("/Mail-2024-05-02-091200.crash"), 1800000);
        makeFile(cache() + QStringLiteral("/thumbnails/normal/0a1b2c.png"), 4096);
    }

    /// A month old.
    static void makeFile(const QString& path, std::int64_t size)
    {
        ScreenshotFiles::makeSparseFile(path, size, 30);
    }

    QString home() const { return dir.path() + QStringLiteral("/home"); }
    QString cache() const { return dir.path() + QStringLiteral("/cache"); }
};

/// What the captures share: the window, the private home and the cache card they pressed.
class Run : public std::enable_shared_from_this<Run>
{
public:
    explicit Run(QQuickView* window)
        : m_window(window),
          m_desktopCaches(platform::ToolRunner::system(), platform::HostPaths::real(), m_home.cache())
    {
    }

    QQuickItem* find(const QString& objectName) const
    {
        return QuickItemSearch::findItem(m_window->rootObject(), objectName);
    }

    /// Runs `action` after `milliseconds` on the main thread, keeping the run alive.
    void after(int milliseconds, std::function<void(Run&)> action)
    {
        QTimer::singleShot(milliseconds, m_window,
                           [self = shared_from_this(), action = std::move(action)] { action(*self); });
    }

    /// One language's five images, each once its card has read this machine; then `next`.
    void captureLanguage(const ScreenshotTarget& target, ScreenshotRun::Next next)
    {
        const auto save = [target](Run& r, const QString& name) {
            target.save(r.m_window->grabWindow(), name);
        };
        // Each card is made anew when the search brings it back, so it reads this machine again.
        search(QStringLiteral("spotlight"));
        after(3000, [save, target, next](Run& r) {
            save(r, QStringLiteral("sweeper-spotlight"));
            r.rebuildIndex();
            r.after(2000, [save, target, next](Run& r) {
                save(r, QStringLiteral("sweeper-spotlight-rebuild"));
                r.search(QStringLiteral("time machine"));
                r.after(3000, [save, target, next](Run& r) {
                    save(r, QStringLiteral("sweeper-timemachine"));
                    r.toggleFirstCandidate();
                    r.after(1500, [save, target, next](Run& r) {
                        save(r, QStringLiteral("sweeper-timemachine-toggle"));
                        r.search(QStringLiteral("bufor"));
                        r.after(1500, [target, next](Run& r) {
                            r.refreshCaches();
                            r.after(8000, [target, next](Run& r) {
                                r.saveCacheCard(target, QStringLiteral("sweeper-cache"));
                                next();
                            });
                        });
                    });
                });
            });
        });
    }

    void search(const QString& query) const
    {
        if (QQuickItem* tools = find(QStringLiteral("toolsTab")))
            tools->setProperty("toolsSearchQuery", query);
    }

    /// The state object of the card in the tools list's section `identifier`.
    template <typename Model> Model* cardModel(const QString& identifier) const
    {
        QQuickItem* section = find(QStringLiteral("toolSection_") + identifier);
        auto* card = section ? section->property("item").value<QQuickItem*>() : nullptr;
        return card ? qobject_cast<Model*>(card->property("model").value<QObject*>()) : nullptr;
    }

    /// Presses the re-index button, as the user would.
    void rebuildIndex() const
    {
        if (auto* model = cardModel<SpotlightIndexDoctorScreenModel>(QStringLiteral("spotlight")))
            model->rebuildIndex();
    }

    /// Presses the first row's toggle, as the user would.
    void toggleFirstCandidate() const
    {
        auto* model = cardModel<TimeMachineExclusionScreenModel>(QStringLiteral("timemachine"));
        if (model && !model->candidates().empty())
            model->toggleExclusion(model->candidates().front().id);
    }

    /// Gives the cache card a cleaner over the private home, then presses its button.
    void refreshCaches()
    {
        QQuickItem* section = find(QStringLiteral("toolSection_cache"));
        auto* card = section ? section->property("item").value<QQuickItem*>() : nullptr;
        if (!card) {
            qWarning("No system caches card to press");
            return;
        }
        m_home.stock();
        SystemCachesDeepCleaner::Environment env;
        env.paths = platform::HostPaths(QStringLiteral("/"), m_home.home());
        env.runner = &platform::ToolRunner::system();
        env.desktopCaches = &m_desktopCaches;
        env.now = [] { return SystemCachesDeepCleaner::Clock::now(); };
        SystemCachesCleanerScreenModel::Services services;
        services.cleaner = std::make_shared<const SystemCachesDeepCleaner>(env);
        services.playCleanCompleteSound = [] {};
        auto* model = new SystemCachesCleanerScreenModel(services, card);
        card->setProperty("model", QVariant::fromValue<QObject*>(model));
        model->cleanAll();
        m_cleaning = model;
    }

    /// Saves the cache card once its refresh has ended.
    void saveCacheCard(const ScreenshotTarget& target, const QString& name) const
    {
        if (m_cleaning && m_cleaning->isCleaning())
            qWarning("The system caches refresh had not ended when %s was taken", qPrintable(name));
        target.save(m_window->grabWindow(), name);
    }

private:
    QQuickView* m_window;
    PrivateHome m_home;
    platform::FreedesktopCacheRefresher m_desktopCaches;
    QPointer<SystemCachesCleanerScreenModel> m_cleaning;
};

} // namespace

void SweepersScreenshots::add(ScreenshotRun& run, QQuickView* window)
{
    auto* view = window && window->rootObject() ? window->rootObject()->findChild<MenuBarView*>() : nullptr;
    if (!view)
        return;
    auto state = std::make_shared<Run>(window);
    run.step(0, [view] { view->setSelectedTab(MenuBarView::Tab::tools); });
    run.captureAsync(ScreenshotCoverage::everyLanguage,
                     [state](const ScreenshotTarget& target, ScreenshotRun::Next next) {
                         state->captureLanguage(target, std::move(next));
                     });
    run.step(0, [state, view] {
        state->search(QString());
        view->setSelectedTab(MenuBarView::Tab::dashboard);
    });
}

} // namespace zelvix
