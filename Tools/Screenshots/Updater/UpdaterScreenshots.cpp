/*
 * Photographs the update card as an offer, during a download and after a failure, once per
 * language. Each image gets a CardShot, which puts a checker into a preview state, binds a banner
 * model to it and loads the card in a separate window. The window is shown, left to settle,
 * resized to the card's height, left to settle again and then saved. A CardShot is kept alive only
 * by its pending timers, and it must call its completion callback on every path for the run to go
 * on.
 */
#include "UpdaterScreenshots.h"

#include "DashboardPalette.h"
#include "QmlRegistration.h"
#include "ScreenshotRun.h"
#include "preferences/Settings.h"
#include "UpdateBannerModel.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateInstaller.h"
#include "UrlOpener.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <memory>

namespace zelvix {
namespace {

// Spent twice per card, before measuring and again after resizing, so an image takes at least 1800
// ms.
constexpr int kSettleMilliseconds = 900;

/// Opens nothing: a screenshot never leaves the machine.
class NoUrlOpener final : public UrlOpener
{
protected:
    bool openChecked(const QUrl&) override { return false; }
};

// Version 2.4.0 is newer than the 2.3.1 that start() gives as the running version, so the card has
// an update to offer.
UpdateManifest sampleManifest()
{
    UpdateManifest manifest;
    manifest.version = QStringLiteral("2.4.0");
    manifest.build = 240;
    manifest.downloadURL = QUrl(QStringLiteral("https://127.0.0.1/Zelvix-2.4.0.zip"));
    manifest.changelogURL = QUrl(QStringLiteral("https://127.0.0.1/changes"));
    manifest.minimumSystemVersion = QStringLiteral("13.0");
    manifest.publishedAt = QStringLiteral("2026-12-01");
    manifest.highlights = QStringList{
        QStringLiteral("Faster disk scans with lower memory use"),
        QStringLiteral("The update card shows every stage of an update"),
        QStringLiteral("Signed updates: the publisher's signature and the digest are checked before install"),
    };
    return manifest;
}

/// The card in one state and one language, in a window of its own.
class CardShot : public std::enable_shared_from_this<CardShot>
{
public:
    CardShot(QString name, std::optional<UpdateProgress> progress, std::optional<QString> error,
             ScreenshotTarget target, ScreenshotRun::Next done)
        : m_name(std::move(name)), m_progress(progress), m_error(std::move(error)),
          m_target(std::move(target)), m_done(std::move(done))
    {
    }

    // Must be called on an object already owned by a shared_ptr, as shared_from_this() needs one.
    // The model is made after showPreview(), so it starts from a checker already in the wanted
    // state.
    void start()
    {
        UpdateChecker::Environment environment;
        environment.settings = &Settings::shared();
        environment.installer = &m_installer;
        environment.now = [] { return QDateTime::currentDateTimeUtc(); };
        environment.runningVersion = QStringLiteral("2.3.1");
        m_checker = std::make_unique<UpdateChecker>(environment);
        m_checker->showPreview(sampleManifest(), m_progress, m_error ? m_error : std::optional<QString>());
        m_model = std::make_unique<UpdateBannerModel>(*m_checker, Settings::shared(), m_opener);

        m_view = std::make_unique<QQuickView>();
        m_view->setColor(DashboardPalette::backgroundTop());
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setSource(QUrl(QStringLiteral("qrc:/zelvix/qml/Updater/UpdateBannerView.qml")));
        QQuickItem* root = m_view->rootObject();
        // A card that fails to load saves no image but still finishes, so the run is not left
        // waiting.
        if (!root) {
            qWarning("Could not load the update card");
            finish();
            return;
        }
        root->setProperty("model", QVariant::fromValue<QObject*>(m_model.get()));
        // The width is final and the height provisional: the root is sized to the window, so text
        // wraps at 486 before fit() reads the height it needs.
        m_view->resize(486, 200);
        m_view->show();
        QTimer::singleShot(kSettleMilliseconds, [self = shared_from_this()] { self->fit(); });
    }

private:
    void fit()
    {
        QQuickItem* root = m_view->rootObject();
        m_view->resize(486, int(root->implicitHeight()));
        // The grab waits once more so that the card is drawn at its new height.
        QTimer::singleShot(kSettleMilliseconds, [self = shared_from_this()] {
            self->m_target.save(self->m_view->grabWindow(), self->m_name);
            self->finish();
        });
    }

    // Closes the window before handing over, so this card's window is gone when the next capture
    // begins.
    void finish()
    {
        m_view.reset();
        m_done();
    }

    QString m_name;
    std::optional<UpdateProgress> m_progress;
    std::optional<QString> m_error;
    ScreenshotTarget m_target;
    ScreenshotRun::Next m_done;
    // The checker points to the installer, the model refers to the checker and the opener, and the
    // view shows the model. Destruction runs from the last member up, so each goes before what it
    // uses; keep this order.
    UpdateInstaller m_installer{UpdateInstaller::Environment{}};
    NoUrlOpener m_opener;
    std::unique_ptr<UpdateChecker> m_checker;
    std::unique_ptr<UpdateBannerModel> m_model;
    std::unique_ptr<QQuickView> m_view;
};

} // namespace

void UpdaterScreenshots::add(ScreenshotRun& run)
{
    // Has to come before any card is loaded, since its QML may use the registered types.
    registerQmlTypes();
    struct State
    {
        const char* name;
        std::optional<UpdateProgress> progress;
        bool failed;
    };
    const State states[] = {
        {"update-card-offer", std::nullopt, false},
        {"update-card-downloading", UpdateProgress::downloading(0.42), false},
        {"update-card-failure", std::nullopt, true},
    };
    for (const State& state : states) {
        // The state is captured by copy because the array is gone once add() returns, while the
        // captures run later. Its name stays valid as it points to a string literal.
        run.captureAsync(ScreenshotCoverage::everyLanguage, [state](const ScreenshotTarget& target,
                                                                    ScreenshotRun::Next next) {
            // The error text is the interface language's, so it is made per language.
            std::optional<QString> error;
            if (state.failed)
                error = UpdateInstallError(UpdateInstallError::Kind::hashMismatch).description();
            // This temporary pointer is dropped at the end of the statement; from then on the
            // timer set in start() holds the card.
            std::make_shared<CardShot>(QString::fromLatin1(state.name), state.progress, error, target,
                                       std::move(next))
                ->start();
        });
    }
}

} // namespace zelvix
