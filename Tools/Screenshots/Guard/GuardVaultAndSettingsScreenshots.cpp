#include "GuardVaultAndSettingsScreenshots.h"

#include "AutoScanScheduler.h"
#include "DashboardPalette.h"
#include "guard/VaultAndSettings/GuardFolderVault.h"
#include "GuardHostServices.h"
#include "GuardSentence.h"
#include "GuardPreferences.h"
#include "GuardSettingsModel.h"
#include "GuardSettingsScreen.h"
#include "GuardViewModel.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "ScreenshotRun.h"
#include "ScreenshotWait.h"
#include "SignatureEngine.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace zelvix {
namespace {

constexpr int kSettleMilliseconds = 700;
constexpr int kWidth = 486;
constexpr int kMargin = 12;
constexpr int kVaultHeight = 600;
constexpr int kSettingsHeight = 700;
constexpr int kPageOverlap = 60;

struct SampleFile
{
    const char* name;
    /// A finding title as the kit keeps it, so each language words it.
    GuardSentence threat;
    FindingCategory category;
    int bytes;
};

/// Oldest first: the vault lists the newest first.
QList<SampleFile> sampleFiles()
{
    return {
        {"com.adobe.update.helper.plist",
         GuardSentence::of(GuardPhraseKind::titleUnsignedSystemService, {QStringLiteral("com.adobe.update.helper")}),
         FindingCategory::userLaunchAgent, 1843},
        {"Faktura_VAT_2025-03_korekta_ostateczna.pdf.command",
         GuardSentence::of(GuardPhraseKind::titleDetectionInFile,
                           {QStringLiteral("Shell.Dropper.Disguised"),
                            QStringLiteral("Faktura_VAT_2025-03_korekta_ostateczna.pdf.command")}),
         FindingCategory::malwareSignature, 48213},
        {"com.google.keystone.agent.plist",
         GuardSentence::of(GuardPhraseKind::titleOrphanedEntry, {QStringLiteral("com.google.keystone.agent")}),
         FindingCategory::userLaunchAgent, 731},
    };
}

/// One language's captures: its own folder, vault, engine, controller and preferences.
class GuardShots : public std::enable_shared_from_this<GuardShots>
{
public:
    GuardShots(ScreenshotTarget target, ScreenshotRun::Next done)
        : m_target(std::move(target)), m_done(std::move(done))
    {
    }

    void start()
    {
        QDir().mkpath(home() + QStringLiteral("/Downloads"));
        m_services = std::make_unique<GuardHostServices>(platform::HostPaths(QStringLiteral("/"), home()));
        m_vault =
            std::make_unique<GuardFolderVault>(m_folder.filePath(QStringLiteral("data")),
                                               platform::HostPaths(QStringLiteral("/"), home()), *m_services);
        m_engine = std::make_unique<GuardEngine>(
            m_vault->wiring(*m_services, m_folder.filePath(QStringLiteral("data/guard_allowlist.json"))));
        GuardEnvironment environment;
        environment.engine = GuardEngineCalls::forEngine(*m_engine);
        environment.validateBatch = [](const QList<QUrl>&) {};
        m_controller = std::make_unique<GuardViewModel>(environment);
        m_defaults = std::make_unique<platform::UserDefaults>(
            QStringLiteral("com.zelvix.app"), m_folder.filePath(QStringLiteral("defaults.plist")));
        m_preferences = std::make_unique<GuardPreferences>(*m_defaults);
        m_scheduler = std::make_unique<AutoScanScheduler>(*m_preferences);
        m_signatures = std::make_unique<SignatureEngine>(
            platform::HostPaths(m_folder.filePath(QStringLiteral("root")), home()));

        if (!show(QStringLiteral("GuardQuarantineView.qml"), kVaultHeight)) {
            finish();
            return;
        }
        shoot(QStringLiteral("guard-vault-empty"), [self = shared_from_this()] { self->fillVault(); });
    }

private:
    QString home() const { return m_folder.filePath(QStringLiteral("home")); }

    void fillVault()
    {
        for (const SampleFile& sample : sampleFiles()) {
            const QString path = home() + QStringLiteral("/Downloads/") + QString::fromUtf8(sample.name);
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(sample.bytes, '#'));
            file.close();
            try {
                m_vault->manager().isolate(QUrl::fromLocalFile(path), sample.threat,
                                           sample.category);
            } catch (const std::exception&) {
            }
        }
        m_controller->refreshQuarantineList();
        ScreenshotWait::until(
            [self = shared_from_this()] { return self->m_controller->quarantinedItems().size() == 3; },
            [self = shared_from_this()] {
                self->shoot(QStringLiteral("guard-vault"), [self] {
                    const QString first =
                        self->m_controller->quarantinedItems().first().id.toString(QUuid::WithoutBraces);
                    self->m_screen->setProperty("expandedRecordID", first);
                    self->shoot(QStringLiteral("guard-vault-expanded"), [self] { self->showSettings(); });
                });
            });
    }

    void showSettings()
    {
        m_preferences->setEntropyThreshold(7.6);
        m_preferences->setMaxQuarantineAgeDays(28);
        m_preferences->addToWhitelist(home() + QStringLiteral("/Projekty/skrypty"));
        m_preferences->addToWhitelist(QStringLiteral("/opt/zaufane"));
        m_settings = std::make_unique<GuardSettingsModel>(*m_preferences, *m_scheduler, *m_signatures);
        m_settings->chooseFrequency(AutoScanFrequency::daily);
        m_controller->settings()->refreshHardeningPosture();
        if (!show(QStringLiteral("GuardSettingsView.qml"), kSettingsHeight)) {
            finish();
            return;
        }
        ScreenshotWait::until(
            [self = shared_from_this()] { return self->m_controller->settings()->hardeningRecord().has_value(); },
            [self = shared_from_this()] { self->shootSettingsPage(1); });
    }

    /// The scroll one window at a time, each page overlapping the last by a little.
    void shootSettingsPage(int page)
    {
        const qreal step = kSettingsHeight - kPageOverlap;
        QQuickItem* scroll = QuickItemSearch::findItem(m_screen.get(), QStringLiteral("settingsScroll"));
        if (!scroll) {
            finish();
            return;
        }
        const qreal bottom =
            std::max<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height());
        scroll->setProperty("contentY", std::min((page - 1) * step, bottom));
        shoot(QStringLiteral("guard-settings-%1").arg(page), [self = shared_from_this(), page, step, bottom] {
            if ((page - 1) * step >= bottom)
                self->finish();
            else
                self->shootSettingsPage(page + 1);
        });
    }

    /// Shows the screen in a window of its own, the controller (and the settings state) given
    /// before any binding runs, so the shared ones are never made.
    bool show(const QString& file, int screenHeight)
    {
        m_screen.reset();
        m_window = std::make_unique<QQuickWindow>();
        m_window->setColor(DashboardPalette::backgroundTop());
        QQmlComponent component(&m_engineQml, QUrl(QStringLiteral("qrc:/zelvix/qml/Guard/") + file));
        QVariantMap initial{{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(m_controller.get())}};
        if (m_settings)
            initial.insert(QStringLiteral("settings"), QVariant::fromValue<QObject*>(m_settings.get()));
        QObject* made = component.createWithInitialProperties(initial);
        m_screen.reset(qobject_cast<QQuickItem*>(made));
        if (!m_screen) {
            qWarning() << "Could not load" << file << component.errors();
            delete made;
            return false;
        }
        m_screen->setParentItem(m_window->contentItem());
        m_screen->setPosition(QPointF(kMargin, kMargin));
        m_screen->setSize(QSizeF(kWidth - 2 * kMargin, screenHeight));
        m_window->resize(kWidth, screenHeight + 2 * kMargin);
        m_window->show();
        return true;
    }

    void shoot(const QString& name, std::function<void()> then)
    {
        QTimer::singleShot(kSettleMilliseconds, [self = shared_from_this(), name, then = std::move(then)] {
            self->m_target.save(self->m_window->grabWindow(), name);
            then();
        });
    }

    void finish()
    {
        m_screen.reset();
        m_window.reset();
        m_done();
    }

    ScreenshotTarget m_target;
    ScreenshotRun::Next m_done;
    QTemporaryDir m_folder;
    std::unique_ptr<GuardHostServices> m_services;
    std::unique_ptr<GuardFolderVault> m_vault;
    std::unique_ptr<GuardEngine> m_engine;
    std::unique_ptr<GuardViewModel> m_controller;
    std::unique_ptr<platform::UserDefaults> m_defaults;
    std::unique_ptr<GuardPreferences> m_preferences;
    std::unique_ptr<AutoScanScheduler> m_scheduler;
    std::unique_ptr<SignatureEngine> m_signatures;
    std::unique_ptr<GuardSettingsModel> m_settings;
    QQmlEngine m_engineQml;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_screen;
};

} // namespace

void GuardVaultAndSettingsScreenshots::add(ScreenshotRun& run)
{
    registerQmlTypes();
    run.captureAsync(ScreenshotCoverage::everyLanguage,
                     [](const ScreenshotTarget& target, ScreenshotRun::Next next) {
                         std::make_shared<GuardShots>(target, std::move(next))->start();
                     });
}

} // namespace zelvix
