/*
 * Drives the tools tab through a queue of steps, once per language, and saves pictures along the
 * way. `save` fills the queue of a `Run`, which finds the cards by name in the QML tree and acts
 * on their models directly instead of clicking. The cache card gets a new model whose cleaner
 * works on a temporary directory owned by the run, so the run has to outlive that refresh. The
 * last step puts the language, the search and the tab back.
 */
#include "SweepersScreenshots.h"

#include "AppLanguage.h"
#include "MenuBarView.h"
#include "ScreenshotSteps.h"
#include "Settings.h"
#include "SpotlightIndexDoctorScreenModel.h"
#include "SystemCachesCleanerScreenModel.h"
#include "TimeMachineExclusionScreenModel.h"

#include "linux/FreedesktopCacheRefresher.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace zelvix {
namespace {

/// A home of the run's own: two crash reports of 3 MB a month old and a thumbnail cache.
struct PrivateHome
{
    // `QTemporaryDir` replaces the `XXXXXX` with random characters and removes the directory with
    // its content when this object is destroyed.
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

    // Creates or empties the file and gives it a length without writing any data. Both its times
    // are then set back by 30 * 86400 = 2,592,000 seconds; this comes last because resizing would
    // move the modification time to now. If the file cannot be opened, nothing is made and nothing
    // is logged; if only the resize fails, the empty file is still aged.
    static void makeFile(const QString& path, off_t size)
    {
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        if (::ftruncate(fd, size) != 0)
            qWarning("Could not size %s", qPrintable(path));
        // A month old.
        const struct timespec times[2] = {{::time(nullptr) - 30 * 86400, 0},
                                          {::time(nullptr) - 30 * 86400, 0}};
        ::futimens(fd, times);
        ::close(fd);
    }

    QString home() const { return dir.path() + QStringLiteral("/home"); }
    QString cache() const { return dir.path() + QStringLiteral("/cache"); }
};

/// The run's steps, its private home and the cache card it pressed.
class Run : public ScreenshotSteps
{
public:
    Run(QQuickView* window, QString directory, std::function<void()> done)
        : ScreenshotSteps(window, std::move(directory), std::move(done)),
          m_desktopCaches(platform::ToolRunner::system(), platform::HostPaths::real(), m_home.cache())
    {
    }

    // Writes the query straight into the tab's property; without a tools tab in the scene it does
    // nothing.
    void search(const QString& query) const
    {
        if (QQuickItem* tools = find(QStringLiteral("toolsTab")))
            tools->setProperty("toolsSearchQuery", query);
    }

    /// The state object of the card in the tools list's section `identifier`.
    template <typename Model> Model* cardModel(const QString& identifier) const
    {
        // Two hops: the section's `item` is the card, and the card's `model` is the state object.
        // A missing section, a missing card or a model of another type gives null, so callers have
        // to check.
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
        // The emptiness check guards `front()`, which is undefined on an empty vector. The steps
        // call this once per language, so two successful toggles of the same first row cancel each
        // other out.
        auto* model = cardModel<TimeMachineExclusionScreenModel>(QStringLiteral("timemachine"));
        if (model && !model->candidates().empty())
            model->toggleExclusion(model->candidates().front().id);
    }

    /// Gives the cache card a cleaner over the private home, then presses its button.
    void refreshCaches()
    {
        // Finds the card itself and not its model as `cardModel` does, since the model is about to
        // be replaced.
        QQuickItem* section = find(QStringLiteral("toolSection_cache"));
        auto* card = section ? section->property("item").value<QQuickItem*>() : nullptr;
        if (!card) {
            qWarning("No system caches card to press");
            return;
        }
        // The files have to be in place before `cleanAll` starts its background work.
        m_home.stock();
        // The home and the cache directory are the run's own, while commands go through the
        // system's tool runner.
        SystemCachesDeepCleaner::Environment env;
        env.paths = platform::HostPaths(QStringLiteral("/"), m_home.home());
        env.runner = &platform::ToolRunner::system();
        // A bare pointer into this run, which therefore has to live until the cleaner's background
        // work has ended.
        env.desktopCaches = &m_desktopCaches;
        env.now = [] { return SystemCachesDeepCleaner::Clock::now(); };
        SystemCachesCleanerScreenModel::Services services;
        services.cleaner = std::make_shared<const SystemCachesDeepCleaner>(env);
        services.playCleanCompleteSound = [] {};
        // The card is the parent, so the model goes when the card is destroyed.
        auto* model = new SystemCachesCleanerScreenModel(services, card);
        // Stored as a `QObject*`, the type `cardModel` reads back from this property.
        card->setProperty("model", QVariant::fromValue<QObject*>(model));
        model->cleanAll();
        m_cleaning = model;
    }

    /// Saves the cache card once its refresh has ended.
    void saveCacheCard(const QString& name) const
    {
        // A refresh still running is only logged, and the picture is taken all the same. A null
        // `m_cleaning`, with no card found or the card gone, gives no warning.
        if (m_cleaning && m_cleaning->isCleaning())
            qWarning("The system caches refresh had not ended when %s was taken", qPrintable(name));
        saveAs(name);
    }

private:
    // Has to stay declared before `m_desktopCaches`: members are initialised in order of
    // declaration, and the constructor calls `m_home.cache()` to build the refresher.
    PrivateHome m_home;
    platform::FreedesktopCacheRefresher m_desktopCaches;
    // Turns null by itself when the model is deleted along with its card.
    QPointer<SystemCachesCleanerScreenModel> m_cleaning;
};

} // namespace

void SweepersScreenshots::save(QQuickView* window, const QString& directory, std::function<void()> done)
{
    // Reads `done`, so it has to come before `done` is moved into the run.
    MenuBarView* view = ScreenshotSteps::menuBarViewOrDone(window, done);
    if (!view)
        return;
    auto run = std::make_shared<Run>(window, directory, std::move(done));
    // The run itself holds the steps, so they capture a bare pointer: a shared one would make the
    // run own itself and keep it from being freed.
    Run* r = run.get();
    // Read while the queue is built, before any step has changed the language.
    const AppLanguage languageBefore = Settings::shared().language();
    r->add(0, [view] { view->setSelectedTab(MenuBarView::Tab::tools); });
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::polish}) {
        // Copied into the steps that name a file, because the loop's variables are gone by the
        // time those steps run.
        const QString code = AppLanguages::rawValue(language);
        r->add(0, [language] { Settings::shared().setLanguage(language); });
        // Each card is made anew when the search brings it back, so it reads this machine again.
        r->add(500, [r] { r->search(QStringLiteral("spotlight")); });
        r->add(3000, [r, code] { r->saveAs(QStringLiteral("sweeper-spotlight-%1.png").arg(code)); });
        r->add(0, [r] { r->rebuildIndex(); });
        r->add(2000, [r, code] { r->saveAs(QStringLiteral("sweeper-spotlight-rebuild-%1.png").arg(code)); });
        r->add(0, [r] { r->search(QStringLiteral("time machine")); });
        r->add(3000, [r, code] { r->saveAs(QStringLiteral("sweeper-timemachine-%1.png").arg(code)); });
        r->add(0, [r] { r->toggleFirstCandidate(); });
        r->add(1500, [r, code] { r->saveAs(QStringLiteral("sweeper-timemachine-toggle-%1.png").arg(code)); });
        r->add(0, [r] { r->search(QStringLiteral("bufor")); });
        r->add(1500, [r] { r->refreshCaches(); });
        // The largest wait in the queue, since the refresh runs real tools; `saveCacheCard` logs
        // when it was too short.
        r->add(8000, [r, code] { r->saveCacheCard(QStringLiteral("sweeper-cache-%1.png").arg(code)); });
    }
    // Added after the loop, so it runs behind the steps of both languages.
    r->add(0, [r, view, languageBefore] {
        Settings::shared().setLanguage(languageBefore);
        r->search(QString());
        view->setSelectedTab(MenuBarView::Tab::dashboard);
    });
    run->start();
}

} // namespace zelvix
