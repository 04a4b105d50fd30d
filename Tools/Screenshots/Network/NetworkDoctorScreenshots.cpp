#include "NetworkDoctorScreenshots.h"

#include "network/DNSResolverTable.h"
#include "MenuBarView.h"
#include "NetworkDoctorSample.h"
#include "NetworkDoctorScreenModel.h"
#include "network/NetworkDoctorService.h"
#include "QuickItemSearch.h"
#include "ScreenshotRun.h"

#include <QFuture>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

namespace zelvix {
namespace {

/// A doctor that answers a fixed report at once and whose repairs work as told.
class SampleNetworkDoctor final : public NetworkDoctorService
{
public:
    QFuture<NetworkDoctorReport> runDiagnostics() override
    {
        return QtFuture::makeReadyFuture(NetworkDoctorSample::wifiReport(
            DNSResolverTable::publicAddresses(), {12.4, 18.9, 24.6, 31.2, std::nullopt}));
    }
    bool flushDNS() override { return fixesWork; }
    bool renewDHCP(const QString&) override { return fixesWork; }
    bool flushARPCache() override { return fixesWork; }

    std::atomic<bool> fixesWork{true};
};

struct Run : std::enable_shared_from_this<Run>
{
    QQuickView* window = nullptr;
    MenuBarView* view = nullptr;
    std::optional<ScreenshotTarget> target;
    ScreenshotRun::Next languageDone;
    bool liveShown = false;
    SampleNetworkDoctor doctor;

    QQuickItem* find(const char* name) const
    {
        return QuickItemSearch::findItem(window->rootObject(), QString::fromLatin1(name));
    }
    void save(const QString& name) const { target->save(window->grabWindow(), name); }
    /// Runs `step` after `milliseconds`, keeping the run alive.
    void after(int milliseconds, std::function<void(Run&)> step)
    {
        QTimer::singleShot(milliseconds, window,
                           [self = shared_from_this(), step = std::move(step)] { step(*self); });
    }

    /// One language's images (the language is already set); then `done`.
    void captureLanguage(const ScreenshotTarget& languageTarget, ScreenshotRun::Next done)
    {
        target = languageTarget;
        languageDone = std::move(done);
        view->setSelectedTab(MenuBarView::Tab::tools);
        after(1500, [](Run& r) {
            if (QQuickItem* tools = r.find("toolsTab"))
                tools->setProperty("selectedToolsCategory", QString::fromUtf8("Sprzęt & Sieć"));
            // The first language also shows what this machine measures (loopback only).
            r.after(800, [](Run& r) { r.liveShown ? r.showSample() : r.showLive(); });
        });
    }

    void finishLanguage()
    {
        view->setSelectedTab(MenuBarView::Tab::dashboard);
        if (languageDone)
            std::exchange(languageDone, nullptr)();
    }

    /// Scrolls the tools list so that the network section is at its top.
    void scrollToSection(QQuickItem* section)
    {
        if (QQuickItem* list = find("toolsList")) {
            const qreal bottom =
                std::max<qreal>(0, list->property("contentHeight").toReal() - list->height());
            list->setProperty("contentY", std::min(section->y(), bottom));
        }
    }

    void showLive(int waited = 0)
    {
        QQuickItem* section = find("toolSection_network");
        auto* screen = section ? section->property("item").value<QQuickItem*>() : nullptr;
        auto* model = screen ? screen->property("model").value<NetworkDoctorScreenModel*>() : nullptr;
        // The pings end within two seconds; give a busy machine some more.
        if (model && model->isLoading() && waited < 10000) {
            after(250, [waited](Run& r) { r.showLive(waited + 250); });
            return;
        }
        if (section)
            scrollToSection(section);
        after(800, [](Run& r) {
            r.save(QStringLiteral("network-doctor-live"));
            r.liveShown = true;
            r.showSample();
        });
    }

    void showSample()
    {
        QQuickItem* section = find("toolSection_network");
        auto* screen = section ? section->property("item").value<QQuickItem*>() : nullptr;
        if (!screen) {
            qWarning("The network doctor is not in the tools tab");
            finishLanguage();
            return;
        }
        // Messages stay until the next one, so the capture cannot miss them.
        auto* model = new NetworkDoctorScreenModel(
            doctor, [](auto, auto, auto) {}, screen);
        screen->setProperty("model", QVariant::fromValue<QObject*>(model));
        doctor.fixesWork = true;
        if (QQuickItem* report = find("reportView"))
            report->setProperty("contentY", 0);
        model->refreshReport();
        model->runFix(int(NetworkDoctorPresenter::Fix::flushDNS));
        after(1200, [section](Run& r) {
            r.scrollToSection(section);
            r.after(800, [](Run& r) {
                r.save(QStringLiteral("network-doctor"));
                r.showRepairs();
            });
        });
    }

    void showRepairs()
    {
        QQuickItem* section = find("toolSection_network");
        auto* screen = section ? section->property("item").value<QQuickItem*>() : nullptr;
        auto* model = screen ? screen->property("model").value<NetworkDoctorScreenModel*>() : nullptr;
        if (QQuickItem* report = find("reportView"))
            report->setProperty("contentY", std::max<qreal>(0, report->property("contentHeight").toReal() -
                                                                   report->height()));
        if (model) {
            doctor.fixesWork = false;
            model->runFix(int(NetworkDoctorPresenter::Fix::renewDHCP));
        }
        after(1200, [](Run& r) {
            r.save(QStringLiteral("network-doctor-repairs"));
            if (QQuickItem* tools = r.find("toolsTab"))
                tools->setProperty("selectedToolsCategory", QString::fromUtf8("Wszystkie"));
            if (QQuickItem* list = r.find("toolsList"))
                list->setProperty("contentY", 0);
            r.finishLanguage();
        });
    }
};

} // namespace

void NetworkDoctorScreenshots::add(ScreenshotRun& run, QQuickView* window)
{
    auto* view = window && window->rootObject() ? window->rootObject()->findChild<MenuBarView*>() : nullptr;
    if (!view)
        return;
    auto state = std::make_shared<Run>();
    state->window = window;
    state->view = view;
    run.captureAsync(ScreenshotCoverage::everyLanguage,
                     [state](const ScreenshotTarget& target, ScreenshotRun::Next next) {
                         state->captureLanguage(target, std::move(next));
                     });
}

} // namespace zelvix
